// The inn's name and entrance: the nameless rule at its boundaries, the style,
// word and size corrections, the entrance sentence of every style, re-rolling
// the establishment, and the name file's failures, read from a small fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/failure.h"
#include "generators/inn_steps.h"
#include "support/generator_run.h"
#include "support/scripted_random.h"
#include "support/temp_files.h"

namespace hostelry {
namespace {

using testing::ScriptedRandom;
using testing::slot;
using testing::TempDir;

// The draws of the naming and the style come first and are scripted; the
// floor plan and greeting, which draw after them, get seeded values, so the
// tests hold whatever those steps draw.
class ScriptThenSeeded : public RandomSource {
 public:
  ScriptThenSeeded(std::initializer_list<double> values) : script_(values), rest_(12345u) {}
  double randomUnit() override {
    return script_.drawsLeft() > 0 ? script_.randomUnit() : rest_.randomUnit();
  }
  size_t scriptedLeft() const { return script_.drawsLeft(); }

 private:
  ScriptedRandom script_;
  SeededRandom rest_;
};

constexpr const char* kNameFile =
    "No Locale\r\n"
    "2\r\n"
    "The Grey Goose\r\n"
    "The Iron Kettle\r\n"
    "Kaledia\r\n"
    "1\r\n"
    "The Bell\r\n"
    "Volokon\r\n"
    "3\r\n"
    "Zum Krug\r\n"
    "\"Krug, Alter\"\r\n"
    "Der Hirsch\r\n"
    "END!\r\n";

int openDescriptors() {
  int n = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

MarkupText namelessTitle(const std::string& word) {
  return "#G(This " + word + " has no name; locals simply call it 'The " + word + "')#Z";
}

class NameAndEntranceTest : public ::testing::Test, protected testing::GeneratorRun {
 protected:
  void SetUp() override {
    dir.write("innname.txt", kNameFile);
    files = DataFiles{dir.path().string()};
  }

  void name(RandomSource& random) {
    GeneratorContext g = context(random);
    generateNameAndEstablishment(g);
  }
  void establish(RandomSource& random) {
    GeneratorContext g = context(random);
    generateEstablishment(g);
  }
  void set(int innClass, int innSize, int locality = 2) {
    settings.innClass = static_cast<int16_t>(innClass);
    settings.innSize = static_cast<int16_t>(innSize);
    settings.locality = static_cast<int16_t>(locality);
  }

  TempDir dir;
};

// Below and at the threshold u of each s = innSize + (1 for middle and high
// class) the inn keeps its name; above it the inn is nameless.
TEST_F(NameAndEntranceTest, NamelessRuleAtItsBoundaries) {
  struct Case {
    int innClass, innSize;
    double u;
    bool nameless;
  };
  const Case cases[] = {
      {1, 1, 0.0, true},    {1, 1, 0.999, true},                            // s = 1: always
      {2, 1, 0.06, false},  {2, 1, 0.07, true},  {3, 1, 0.06, false},       // s = 2
      {1, 2, 0.06, false},  {1, 2, 0.07, true},                             // s = 2
      {2, 2, 0.39, false},  {2, 2, 0.4, false},  {2, 2, 0.41, true},        // s = 3
      {1, 3, 0.39, false},  {1, 3, 0.41, true},  {3, 2, 0.41, true},        // s = 3
      {2, 3, 0.73, false},  {2, 3, 0.74, true},  {1, 4, 0.74, true},        // s = 4
      {2, 4, 0.999, false}, {3, 4, 0.999, false},                           // s = 5: never
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "class " << c.innClass << " size " << c.innSize
                                      << " u " << c.u);
    set(c.innClass, c.innSize, 1);  // Volokon
    ScriptThenSeeded random{slot(2, 3), c.u, 0.7};
    name(random);
    EXPECT_EQ(random.scriptedLeft(), 0u);
    if (c.nameless) {
      EXPECT_EQ(inn.namePhrase, "");
      EXPECT_EQ(inn.text.innName, namelessTitle(inn.establishmentWord));
      EXPECT_EQ(inn.text.entranceText.find("Hirsch"), std::string::npos);
    } else {
      EXPECT_EQ(inn.text.innName, "Der Hirsch");
      EXPECT_EQ(inn.namePhrase, "by the name of Der Hirsch ");
      EXPECT_NE(inn.text.entranceText.find("by the name of Der Hirsch with "), std::string::npos);
    }
  }
}

TEST_F(NameAndEntranceTest, NameComesFromTheLocalitysSection) {
  struct Case {
    int locality;
    double k;
    const char* name;
  };
  const Case cases[] = {
      {0, slot(0, 2), "The Grey Goose"}, {0, slot(1, 2), "The Iron Kettle"},
      {2, 0.0, "The Bell"},              {2, 0.999, "The Bell"},  // a count of 1
      {1, slot(0, 3), "Zum Krug"},       {1, slot(1, 3), "Krug, Alter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set(3, 4, c.locality);  // never nameless
    ScriptThenSeeded random{c.k, 0.5, 0.5};
    name(random);
    EXPECT_EQ(inn.text.innName, c.name);
    EXPECT_EQ(inn.namePhrase, std::string("by the name of ") + c.name + " ");
  }
}

TEST_F(NameAndEntranceTest, StyleWordAndSizeCorrections) {
  struct Case {
    int innClass, innSize;
    double u;
    int style;
    const char* word;
  };
  const Case cases[] = {
      {1, 1, 0.7, 1, "inn"},    {1, 1, 0.2, 2, "tavern"},  // a small smoke-filled place is an inn
      {1, 3, 0.7, 1, "inn"},    {1, 4, 0.2, 2, "inn"},
      {2, 1, 0.7, 3, "tavern"}, {2, 1, 0.2, 4, "tavern"},
      {2, 2, 0.5, 3, "inn"},    {2, 2, 0.49, 4, "inn"},
      {3, 1, 0.2, 5, "tavern"}, {3, 1, 0.7, 5, "tavern"},  // small high class: always cozy
      {3, 4, 0.7, 6, "inn"},    {3, 4, 0.2, 6, "inn"},     // very large high class: always well-run
      {3, 2, 0.7, 5, "inn"},    {3, 3, 0.2, 6, "inn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "class " << c.innClass << " size " << c.innSize
                                      << " u " << c.u);
    set(c.innClass, c.innSize);
    ScriptThenSeeded random{c.u};
    establish(random);
    EXPECT_EQ(inn.establishmentStyle, c.style);
    EXPECT_EQ(inn.establishmentWord, c.word);
  }
}

TEST_F(NameAndEntranceTest, EntranceSentenceOfEveryStyle) {
  struct Case {
    int innClass, innSize;
    double u;
    const char* namePhrase;
    const char* sentence;
  };
  const Case cases[] = {
      {1, 3, 0.7, "by the name of The Bell ",
       "You enter a large, smoke-filled inn by the name of The Bell with dirt floors covered with "
       "thick furs, and a central firepit. Stools of rough hewn log segments form a circle around "
       "the fire.^"},
      {1, 1, 0.2, "",
       "You enter a small, dirty tavern with hardwood floors and animal pelts on the walls. A "
       "hodgepodge of rickety tables and chairs are scatterred throughout.^"},
      {2, 2, 0.7, "",
       "You enter a tidy establishment with walls of plain wood and a hound sleeping beneath a long "
       "table at the middle of the room.^"},
      {2, 4, 0.2, "by the name of Zum Krug ",
       "You enter a very large, nondescript inn by the name of Zum Krug with rows of tables and "
       "chairs for dining and glass windows in the walls.^"},
      {3, 1, 0.2, "by the name of The Lamb ",
       "You enter a small, cozy tavern by the name of The Lamb with private booths, each with "
       "table-cloths and a pair of lit candles.^"},
      {3, 2, 0.2, "",
       "You enter a well-run establishment with a variety of paintings, tapestries, and stained "
       "glass windows in the walls.^"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    set(c.innClass, c.innSize);
    inn.namePhrase = c.namePhrase;
    ScriptThenSeeded random{c.u};
    establish(random);
    EXPECT_EQ(inn.text.entranceText, c.sentence);
  }
}

TEST_F(NameAndEntranceTest, NamelessSmallDirtyTavern) {
  set(1, 1, 2);
  ScriptThenSeeded random{0.0, 0.0, 0.2};
  name(random);
  EXPECT_EQ(inn.establishmentStyle, 2);
  EXPECT_EQ(inn.establishmentWord, "tavern");
  EXPECT_EQ(inn.namePhrase, "");
  EXPECT_EQ(inn.text.innName,
            "#G(This tavern has no name; locals simply call it 'The tavern')#Z");
  EXPECT_EQ(inn.text.entranceText,
            "You enter a small, dirty tavern with hardwood floors and animal pelts on the walls. "
            "A hodgepodge of rickety tables and chairs are scatterred throughout.^");
}

TEST_F(NameAndEntranceTest, RerolledEstablishmentKeepsTheName) {
  set(3, 4, 2);
  ScriptThenSeeded first{0.0, 0.5, 0.7};
  name(first);
  ScriptThenSeeded again{0.2};
  set(2, 4, 2);
  establish(again);
  EXPECT_EQ(inn.text.innName, "The Bell");
  EXPECT_EQ(inn.namePhrase, "by the name of The Bell ");
  EXPECT_EQ(inn.establishmentStyle, 4);
  EXPECT_EQ(inn.text.entranceText.rfind("You enter a very large, nondescript inn by the name of "
                                        "The Bell with rows",
                                        0),
            0u);
}

TEST_F(NameAndEntranceTest, NamelessTitleKeepsTheWordItWasBuiltWith) {
  set(1, 1, 2);  // always nameless
  ScriptThenSeeded first{0.0, 0.0, 0.7};
  name(first);
  ASSERT_EQ(inn.establishmentWord, "inn");
  ScriptThenSeeded again{0.2};
  establish(again);
  EXPECT_EQ(inn.establishmentWord, "tavern");
  EXPECT_EQ(inn.text.innName, namelessTitle("inn"));
  EXPECT_EQ(inn.namePhrase, "");
}

TEST_F(NameAndEntranceTest, NameFileIsClosedAfterEveryRun) {
  int before = openDescriptors();
  set(2, 2, 0);
  for (int i = 0; i < 3; ++i) {
    ScriptThenSeeded random{0.0, 0.0, 0.0};
    name(random);
  }
  EXPECT_EQ(openDescriptors(), before);
  set(2, 2, 3);  // no Greycloak section
  ScriptThenSeeded random{};
  EXPECT_THROW(name(random), ProgramFailure);
  EXPECT_EQ(openDescriptors(), before);
}

TEST_F(NameAndEntranceTest, NameFileFailures) {
  auto kindOf = [&](int locality, double k = 0.0) {
    set(1, 1, locality);
    ScriptThenSeeded random{k};
    try {
      name(random);
    } catch (const ProgramFailure& f) {
      return f.kind();
    }
    ADD_FAILURE() << "no failure";
    return FailureKind::IllegalFunctionCall;
  };
  // A missing section ends the program even for an inn that stays nameless.
  EXPECT_EQ(kindOf(8), FailureKind::DataFileError);
  dir.write("innname.txt", "Kaledia\r\n1\r\nThe Bell\r\n");
  EXPECT_EQ(kindOf(8), FailureKind::InputPastEndOfFile);
  dir.write("innname.txt", "Drekmir\r\n4\r\nOne\r\nTwo\r\n");
  EXPECT_EQ(kindOf(8, slot(3, 4)), FailureKind::InputPastEndOfFile);  // the list holds two
  std::filesystem::remove(dir.file("innname.txt"));
  EXPECT_EQ(kindOf(2), FailureKind::FileNotFound);
}

}  // namespace
}  // namespace hostelry
