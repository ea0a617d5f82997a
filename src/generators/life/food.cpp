// Food and drink: the inn's offer of drinks and dishes, read from "Menu.txt".
//
// The offer has a grade from 1 to 3 that starts at the inn's class and drops
// for a small inn outside the busy hours and again at a slow hour. The grade
// picks the opening and the shape: grades 1 and 2 give two sentences (drinks,
// then food), grade 3 a list with a label per course. Each of the six
// courses takes up to `menuGrade` items, the first from the class subsection
// of the grade and each further one from the next lower class; the Drink and
// Dessert courses may be left out. Every list ends with ", ", and each step
// that starts a new part of the text first cuts those two characters. The
// order of the file's reads and of their draws is the menu's read steps
// (data/read_steps.h); this step writes the text as they run.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "base/markup_codes.h"
#include "base/text.h"
#include "data/data_file.h"
#include "data/read_steps.h"
#include "generators/inn_steps.h"
#include "generators/phrases.h"
#include "inn/menu_courses.h"

namespace hostelry {
namespace {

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

// The offer's text, written as the menu's reads go: a label or the food
// sentence as each course is sought, the draw that may leave the Drink or
// Dessert course out, and after each item the draw that may end its course.
class OfferWriter : public ReadHandler {
 public:
  OfferWriter(const InnSettings& settings, int crowdModifier, int menuGrade, RandomSource& random, Text& text,
              std::vector<MenuCourse>& offer)
      : settings_(settings), crowdModifier_(crowdModifier), menuGrade_(menuGrade), random_(random), text_(text),
        offer_(offer) {}

  void sought(ReadKey key, const ReadPlace& at) override {
    if (key != ReadKey::Course) return;
    if (menuGrade_ == 3) {
      cutLast(text_, 2);
      text_ += "^" + leftText(str(courseNames[static_cast<size_t>(at.course)]) + ":      ", kLabelWidth);
    }
    if (menuGrade_ < 3 && at.course == kDessertCourse) {
      cutLast(text_, 2);
      text_ += str(kFoodSentence);
    }
  }

  void picked(const ReadPlace& at, const Text& item) override {
    if (offer_.empty() || offer_.back().course != at.course) {
      offer_.push_back(MenuCourse{static_cast<int16_t>(at.course), {}});
      // A listed course stands on the line its label has just begun.
      if (menuGrade_ == 3) offer_.back().line = static_cast<int16_t>(lineBreaksIn(text_));
    }
    item_ = item;
  }

  bool choose(ReadChoice::Kind choice, const ReadPlace& at) override {
    const double u = random_.randomUnit();
    if (choice == ReadChoice::Kind::SkipCourse) {
      // The draw is made even when the hour alone leaves the course out.
      const bool leftOut = crowdModifier_ < 0 || u * settings_.innSize < 0.5;
      if (leftOut && menuGrade_ == 3) cutLast(text_, kLeftOutLabelCut);
      return leftOut;
    }
    const bool stop = u * std::pow(2.0, settings_.innSize) < 1.0 - menuGrade_ / 5.0;
    const bool last = stop || at.counter == 1;
    if (menuGrade_ < 3 && last && (at.course == kDrinkCourse || at.course == kSoupCourse))
      text_ += str(kLastItemWord);
    text_ += item_ + str(kItemSeparator);
    offer_.back().items.push_back(item_);
    return stop;
  }

 private:
  const InnSettings& settings_;
  const int crowdModifier_;
  const int menuGrade_;
  RandomSource& random_;
  Text& text_;
  std::vector<MenuCourse>& offer_;
  Text item_;  // the entry just picked, written once its course's stop draw is made
};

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
  OfferWriter writer(settings, crowdModifier, menuGrade, g.random, text, offer);
  runReads(kMenuReads, menuGrade, menu, g.random, writer);

  menu.close();

  cutLast(text, 2);
  text += str(kOfferEnd);
  g.inn.text.foodText = text;
  g.inn.menu = std::move(offer);
  g.inn.menuGrade = static_cast<int16_t>(menuGrade);
}

}  // namespace hostelry
