// Food and drink: the inn's offer of drinks and dishes, read from "Menu.txt".
//
// The offer has a grade from 1 to 3 that starts at the inn's class and drops
// for a small inn outside the busy hours and again at a slow hour. The grade
// picks the opening and the shape: grades 1 and 2 give two sentences (drinks,
// then food), grade 3 a list with a label per course. Each of the six
// courses takes up to `menuGrade` items, the first from the class subsection
// of the grade and each further one from the next lower class; the Drink and
// Dessert courses may be left out. Every list ends with ", ", and each step
// that starts a new part of the text first cuts those two characters.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "base/markup_codes.h"
#include "base/text.h"
#include "data/data_file.h"
#include "generators/inn_steps.h"
#include "generators/phrases.h"
#include "inn/menu_courses.h"

namespace hostelry {
namespace {

constexpr int kDrinkCourse = 2;
constexpr int kDessertCourse = 3;
constexpr int kSoupCourse = 6;

// The opening of the offer, by grade (index 0 unused).
constexpr std::array<std::string_view, 4> kOpeningByGrade = {
    "",
    "To drink, this little establishment serves only ",
    "The establishment offers various kinds of drinks, namely, ",
    "A menu engraved above the bar indicates the food to be had here:#E ^  "};

// A small inn outside its busy hours.
constexpr std::string_view kHourRuleStart = "#ESince it's ";
constexpr std::string_view kHourRuleEnd = ", the selection is somewhat limited.^^#Z";

// A large inn at a slow hour.
constexpr std::string_view kSlowHourStart = "#EEven though this is a large ";
constexpr std::string_view kSlowHourMiddle =
    ", the selection will be rather limited as it is currently ";
constexpr std::string_view kSlowHourEnd = ".^^#Z";

// Grades 1 and 2: the drinks sentence ends and the food sentence begins.
constexpr std::string_view kFoodSentence = ". For food, you have your choice of ";

// A grade-3 course label is the course name and a colon padded to this width.
constexpr int kLabelWidth = 9;
// What a left-out grade-3 course cuts of its label: all but "^" and one
// character, which the next course's label cut removes.
constexpr int kLeftOutLabelCut = 8;

constexpr std::string_view kItemSeparator = ", ";
constexpr std::string_view kLastItemWord = "and ";
constexpr std::string_view kOfferEnd = ".^";

// The text without its last n characters; all of it goes when it is shorter.
void cutLast(Text& text, int n) { text = leftText(text, std::max(0, textLength(text) - n)); }

}  // namespace

void generateFood(GeneratorContext& g) {
  const InnSettings& settings = g.settings;
  const int crowdModifier = g.inn.crowdModifier;
  const Text hourName = str(timeOfDayNames[settings.timeOfDay]);

  DataFile menu;
  menu.open(g.files.menu());

  int menuGrade = settings.innClass;
  Text text;

  // Hour rule for small inns.
  if (settings.innSize < 3 && crowdModifier < 1) {
    --menuGrade;
    text = str(kHourRuleStart) + hourName + str(kHourRuleEnd);
  }
  // Slow-hour rule; a small inn keeps the text of the hour rule.
  if (crowdModifier < 0) {
    --menuGrade;
    if (settings.innSize > 2)
      text = str(kSlowHourStart) + g.inn.establishmentWord + str(kSlowHourMiddle) + hourName +
             str(kSlowHourEnd);
  }
  if (menuGrade < 1) menuGrade = 1;

  text += str(kOpeningByGrade[menuGrade]);
  // The offer is recorded course by course as the text is built, for the
  // exports; recording draws nothing.
  std::vector<MenuCourse> offer;

  for (int course = 1; course <= kCourseCount; ++course) {
    for (;;) {
      menu.seekSection(courseKey(course));
      if (menuGrade == 3) {
        cutLast(text, 2);
        text += "^" + leftText(str(courseNames[course]) + ":      ", kLabelWidth);
      }
      if (menuGrade < 3 && course == kDessertCourse) {
        cutLast(text, 2);
        text += str(kFoodSentence);
      }
      if (course != kDrinkCourse && course != kDessertCourse) break;
      // The draw is made even when the hour alone leaves the course out.
      const double u = g.random.randomUnit();
      if (!(crowdModifier < 0 || u * settings.innSize < 0.5)) break;
      if (menuGrade == 3) cutLast(text, kLeftOutLabelCut);
      ++course;  // the next course, 3 or 4, takes this one's place
    }

    offer.push_back(MenuCourse{static_cast<int16_t>(course), {}});
    // A listed course stands on the line its label has just begun.
    if (menuGrade == 3) offer.back().line = static_cast<int16_t>(lineBreaksIn(text));
    for (int counter = menuGrade; counter >= 1; --counter) {
      menu.seekSection(classKey(counter));
      const Text item = menu.pickListItem(g.random);
      const double u = g.random.randomUnit();
      if (u * std::pow(2.0, settings.innSize) < 1.0 - menuGrade / 5.0) counter = 1;
      if (menuGrade < 3 && counter == 1 && (course == kDrinkCourse || course == kSoupCourse))
        text += str(kLastItemWord);
      text += item + str(kItemSeparator);
      offer.back().items.push_back(item);
    }
  }

  menu.close();

  cutLast(text, 2);
  text += str(kOfferEnd);
  g.inn.text.foodText = text;
  g.inn.menu = std::move(offer);
  g.inn.menuGrade = static_cast<int16_t>(menuGrade);
}

}  // namespace hostelry
