// The food generator against a small menu written for each test: the three
// shapes of the offer, the hour rules and their prefixes, left-out courses,
// early stops, "and " placement, the exact number of draws, and failures.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/failure.h"
#include "generators/inn_steps.h"
#include "inn/menu_courses.h"
#include "support/generator_run.h"
#include "support/scripted_random.h"

namespace hostelry {
namespace {

using testing::ScriptedRandom;
using testing::slot;

namespace fs = std::filesystem;

// Three entries per subsection, named by course and class: "spirits h1" is
// the first high-class spirit. Each course and class has its own names, so
// the expected texts show where every item came from.
std::string fixtureMenu(const std::vector<std::string>& courses) {
  std::string file;
  for (const std::string& course : courses) {
    std::string lower = course;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    file += course + "\r\n";
    for (const char* cls : {"high", "middle", "low"}) {
      file += std::string(cls) + " class\r\n3\r\n";
      for (int k = 1; k <= 3; ++k) file += lower + " " + cls[0] + std::to_string(k) + "\r\n";
    }
  }
  return file + "END!\r\n";
}

const std::vector<std::string> allCourses = {"SPIRITS", "DRINK", "DESSERT",
                                             "MEAT",    "BREAD", "SOUP"};

class FoodTest : public ::testing::Test, protected testing::GeneratorRun {
 protected:
  void SetUp() override {
    directory = (fs::temp_directory_path() /
                 ("hostelry-food-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
    fs::create_directories(directory);
    files = DataFiles{directory};
    writeMenu(fixtureMenu(allCourses));
  }
  void TearDown() override { fs::remove_all(directory); }

  void writeMenu(const std::string& content) {
    std::ofstream(files.menu(), std::ios::binary) << content;
  }

  // Runs generateFood and checks that every scripted draw was used.
  std::string food(const InnSettings& settingsOfRun, int crowdModifier, std::vector<double> draws,
                   const std::string& word = "inn") {
    settings = settingsOfRun;
    inn.crowdModifier = static_cast<int16_t>(crowdModifier);
    inn.establishmentWord = word;
    ScriptedRandom random(std::move(draws));
    GeneratorContext g = context(random);
    generateFood(g);
    EXPECT_EQ(random.drawsLeft(), 0u);
    return inn.text.foodText;
  }

  std::string directory;
};

// Draw values. An item is drawn with pick(k) (entry k of 3) and is followed
// by the stop test, which goes on or stops the course; the Drink and Dessert
// courses start with a draw that keeps or leaves them out.
double pick(int k) { return slot(k - 1, 3); }
constexpr double goOn = 0.99;
constexpr double stop = 0.0;
constexpr double keep = 0.99;

// Draws for one course of n items, each the first entry of its list, none stopping.
std::vector<double> items(int n) {
  std::vector<double> d;
  for (int i = 0; i < n; ++i) d.insert(d.end(), {pick(1), goOn});
  return d;
}

std::vector<double> join(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

InnSettings innSettings(int innClass, int innSize, int timeOfDay) {
  InnSettings s;
  s.innClass = static_cast<int16_t>(innClass);
  s.innSize = static_cast<int16_t>(innSize);
  s.timeOfDay = static_cast<int16_t>(timeOfDay);
  return s;
}

constexpr int prime = 1, sext = 3, nones = 4, vespers = 5, matins = 7;

struct FoodCase {
  const char* name;
  InnSettings settings;
  int crowdModifier;
  std::vector<double> draws;
  std::string expected;
};
void PrintTo(const FoodCase& c, std::ostream* os) { *os << c.name; }

class FoodShapes : public FoodTest, public ::testing::WithParamInterface<FoodCase> {};

TEST_P(FoodShapes, GivesTheOfferOfItsGrade) {
  const FoodCase& c = GetParam();
  EXPECT_EQ(food(c.settings, c.crowdModifier, c.draws), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Food, FoodShapes,
    ::testing::Values(
        FoodCase{"GradeOne", innSettings(1, 1, vespers), 2,
                 join({items(1), {keep}, items(1), {keep}, items(1), items(1), items(1), items(1)}),
                 "To drink, this little establishment serves only spirits l1, and drink l1. "
                 "For food, you have your choice of dessert l1, meat l1, bread l1, and soup l1.^"},
        FoodCase{"GradeTwo", innSettings(2, 3, vespers), 2,
                 join({items(2), {keep}, items(2), {keep}, items(2), items(2), items(2), items(2)}),
                 "The establishment offers various kinds of drinks, namely, spirits m1, "
                 "spirits l1, drink m1, and drink l1. For food, you have your choice of "
                 "dessert m1, dessert l1, meat m1, meat l1, bread m1, bread l1, soup m1, and "
                 "soup l1.^"},
        FoodCase{"GradeThree", innSettings(3, 4, prime), 1,
                 join({items(3), {keep}, items(3), {keep}, items(3), items(3), items(3), items(3)}),
                 "A menu engraved above the bar indicates the food to be had here:#E "
                 "^^Spirits: spirits h1, spirits m1, spirits l1"
                 "^Drink:   drink h1, drink m1, drink l1"
                 "^Dessert: dessert h1, dessert m1, dessert l1"
                 "^Meat:    meat h1, meat m1, meat l1"
                 "^Bread:   bread h1, bread m1, bread l1"
                 "^Soup:    soup h1, soup m1, soup l1.^"},
        // 0.1 × 4 is below one half: the Drink course is left out by the draw.
        FoodCase{"GradeThreeWithoutDrink", innSettings(3, 4, vespers), 2,
                 join({items(3), {0.1}, {keep}, items(3), items(3), items(3), items(3)}),
                 "A menu engraved above the bar indicates the food to be had here:#E "
                 "^^Spirits: spirits h1, spirits m1, spirits l1"
                 "^Dessert: dessert h1, dessert m1, dessert l1"
                 "^Meat:    meat h1, meat m1, meat l1"
                 "^Bread:   bread h1, bread m1, bread l1"
                 "^Soup:    soup h1, soup m1, soup l1.^"},
        FoodCase{"GradeThreeWithoutDrinkOrDessert", innSettings(3, 4, vespers), 2,
                 join({items(3), {0.1}, {0.1}, items(3), items(3), items(3)}),
                 "A menu engraved above the bar indicates the food to be had here:#E "
                 "^^Spirits: spirits h1, spirits m1, spirits l1"
                 "^Meat:    meat h1, meat m1, meat l1"
                 "^Bread:   bread h1, bread m1, bread l1"
                 "^Soup:    soup h1, soup m1, soup l1.^"},
        // 0.3 × 1 is below one half.
        FoodCase{"GradeOneWithoutDrink", innSettings(1, 1, vespers), 2,
                 join({items(1), {0.3}, {keep}, items(1), items(1), items(1), items(1)}),
                 "To drink, this little establishment serves only spirits l1. For food, you have "
                 "your choice of dessert l1, meat l1, bread l1, and soup l1.^"},
        // The food sentence stays when Dessert is left out.
        FoodCase{"GradeOneWithoutDessert", innSettings(1, 1, vespers), 2,
                 join({items(1), {keep}, items(1), {0.3}, items(1), items(1), items(1)}),
                 "To drink, this little establishment serves only spirits l1, and drink l1. "
                 "For food, you have your choice of meat l1, bread l1, and soup l1.^"},
        // The stop test ends Spirits and Soup after their first item; "and "
        // then stands before that item in Soup, and never in Spirits.
        FoodCase{"GradeTwoWithEarlyStops", innSettings(2, 3, vespers), 2,
                 join({{pick(2), stop}, {keep}, items(2), {keep}, items(2), items(2), items(2),
                       {pick(3), stop}}),
                 "The establishment offers various kinds of drinks, namely, spirits m2, "
                 "drink m1, and drink l1. For food, you have your choice of dessert m1, "
                 "dessert l1, meat m1, meat l1, bread m1, bread l1, and soup m3.^"},
        // Middle class, small: an item stops its course when u × 2 is below
        // 0.6, and Drink or Dessert is left out when u × 1 is below one half.
        FoodCase{"GradeTwoAtTheThresholds", innSettings(2, 1, vespers), 2,
                 join({{pick(1), 0.31}, items(1), {0.49}, {0.51}, {pick(1), 0.29}, items(2),
                       items(2), items(2)}),
                 "The establishment offers various kinds of drinks, namely, spirits m1, "
                 "spirits l1. For food, you have your choice of dessert m1, meat m1, meat l1, "
                 "bread m1, bread l1, soup m1, and soup l1.^"}),
    [](const ::testing::TestParamInfo<FoodCase>& info) { return std::string(info.param.name); });

// A listed menu records the line each course stands on, a left-out course
// leaving no line; the offers in sentences record none.
TEST_F(FoodTest, RecordsTheLineOfEachListedCourse) {
  const std::string text = food(innSettings(3, 4, vespers), 2,
                                join({items(3), {0.1}, {keep}, items(3), items(3), items(3), items(3)}));
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '^')
      lines.emplace_back();
    else
      lines.back().push_back(c);
  }
  std::vector<std::pair<int, int>> recorded;
  for (const MenuCourse& course : inn.menu) {
    recorded.emplace_back(course.course, course.line);
    ASSERT_LT(static_cast<size_t>(course.line), lines.size());
    EXPECT_EQ(lines[static_cast<size_t>(course.line)].rfind(std::string(courseNames[course.course]) + ":", 0), 0u)
        << lines[static_cast<size_t>(course.line)];
  }
  EXPECT_EQ(recorded, (std::vector<std::pair<int, int>>{{1, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}));

  food(innSettings(1, 1, vespers), 2,
       join({items(1), {keep}, items(1), {keep}, items(1), items(1), items(1), items(1)}));
  for (const MenuCourse& course : inn.menu) EXPECT_EQ(course.line, -1) << course.course;
}

TEST_F(FoodTest, HourRuleLowersTheGradeOfASmallInn) {
  // High class, medium sized, at Sext: grade 2 with the hour prefix.
  EXPECT_EQ(food(innSettings(3, 2, sext), 0,
                 join({items(2), {keep}, items(2), {keep}, items(2), items(2), items(2), items(2)})),
            "#ESince it's Sext, the selection is somewhat limited.^^#Z"
            "The establishment offers various kinds of drinks, namely, spirits m1, spirits l1, "
            "drink m1, and drink l1. For food, you have your choice of dessert m1, dessert l1, "
            "meat m1, meat l1, bread m1, bread l1, soup m1, and soup l1.^");
}

TEST_F(FoodTest, SlowHourRuleLowersTheGradeOfALargeInnAndLeavesOutDrinkAndDessert) {
  // Middle class, very large, at Nones: grade 1; both draws would keep their
  // courses, but the slow hour leaves them out all the same.
  EXPECT_EQ(food(innSettings(2, 4, nones), -1,
                 join({items(1), {keep}, {keep}, items(1), items(1), items(1)}), "tavern"),
            "#EEven though this is a large tavern, the selection will be rather limited as it is "
            "currently Nones.^^#Z"
            "To drink, this little establishment serves only spirits l1. For food, you have your "
            "choice of meat l1, bread l1, and soup l1.^");
}

TEST_F(FoodTest, SmallInnAtMatinsTakesBothRulesWithTheHourPrefix) {
  // High class drops two grades to 1.
  EXPECT_EQ(food(innSettings(3, 1, matins), -2, join({items(1), {keep}, {keep}, items(1), items(1), items(1)})),
            "#ESince it's Matins, the selection is somewhat limited.^^#Z"
            "To drink, this little establishment serves only spirits l1. For food, you have your "
            "choice of meat l1, bread l1, and soup l1.^");
}

TEST_F(FoodTest, GradeNeverFallsBelowOne) {
  // Low class, small, at Matins: both rules would take the grade to -1.
  EXPECT_EQ(food(innSettings(1, 2, matins), -2,
                 {slot(2, 3), goOn, keep, keep, pick(1), goOn, pick(1), goOn, pick(1), goOn}),
            "#ESince it's Matins, the selection is somewhat limited.^^#Z"
            "To drink, this little establishment serves only spirits l3. For food, you have your "
            "choice of meat l1, bread l1, and soup l1.^");
}

TEST_F(FoodTest, EveryRunReadsTheMenuFromItsStart) {
  // Two runs in a row give the same offer from the same draws: the file is
  // closed at the end of a run and read again from its first line.
  const auto draws = join({items(1), {keep}, items(1), {keep}, items(1), items(1), items(1), items(1)});
  const std::string first = food(innSettings(1, 1, vespers), 2, draws);
  EXPECT_EQ(food(innSettings(1, 1, vespers), 2, draws), first);
}

TEST_F(FoodTest, EntriesAreCopiedUnchanged) {
  writeMenu(
      "SPIRITS\r\nhigh class\r\n1\r\nx\r\nmiddle class\r\n1\r\nx\r\nlow class\r\n1\r\n"
      "\"gin, neat\"\r\n"
      "DRINK\r\nlow class\r\n1\r\n#Fdark ale#Z\r\n"
      "DESSERT\r\nlow class\r\n1\r\nfigs\r\nMEAT\r\nlow class\r\n1\r\np\x83t\x82\r\n"
      "BREAD\r\nlow class\r\n1\r\nrye\r\nSOUP\r\nlow class\r\n1\r\ngruel\r\nEND!\r\n");
  EXPECT_EQ(food(innSettings(1, 1, vespers), 2,
                 {0.0, goOn, keep, 0.0, goOn, keep, 0.0, goOn, 0.0, goOn, 0.0, goOn, 0.0, goOn}),
            "To drink, this little establishment serves only gin, neat, and #Fdark ale#Z. For "
            "food, you have your choice of figs, p\x83t\x82, rye, and gruel.^");
}

TEST_F(FoodTest, MissingMenuIsFileNotFound) {
  fs::remove(files.menu());
  ScriptedRandom random(std::vector<double>{});
  settings = innSettings(1, 1, vespers);
  GeneratorContext g = context(random);
  try {
    generateFood(g);
    FAIL() << "no failure";
  } catch (const ProgramFailure& f) {
    EXPECT_EQ(f.kind(), FailureKind::FileNotFound);
  }
}

TEST_F(FoodTest, MissingCourseIsADataFileErrorAndLeavesTheTextAsItWas) {
  writeMenu(fixtureMenu({"SPIRITS", "DRINK", "DESSERT", "MEAT", "BREAD"}));
  inn.text.foodText = "before";
  ScriptedRandom random(join({items(1), {keep}, items(1), {keep}, items(1), items(1), items(1)}));
  settings = innSettings(1, 1, vespers);
  GeneratorContext g = context(random);
  try {
    generateFood(g);
    FAIL() << "no failure";
  } catch (const ProgramFailure& f) {
    EXPECT_EQ(f.kind(), FailureKind::DataFileError);
  }
  EXPECT_EQ(inn.text.foodText, "before");
}

}  // namespace
}  // namespace hostelry
