// The table of the choices a recipe lists.
//
// Each row is one menu choice that changes the inn, as --then names it: its
// name (a section's name, a setting's key, "new-inn", or a setting's key and
// "=" for a direct setting, "class=high"), its menu item, what it does, and
// whether NAME*K may repeat it. The list syntax, its errors,
// --help, the completions and the menu's dispatch of settings all read this
// table; a section's choice comes from its row in the sections table, any
// other new choice is a new row here and its action in the main program.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inn/menu_items.h"
#include "inn/sections.h"
#include "inn/settings_table.h"

namespace hostelry {

enum class ChoiceAction {
  RollSection,  // rolls its section again
  StepSetting,  // steps its setting to the next value and rolls a new inn
  NewInn,       // rolls a new inn with the same settings
  SetSetting,   // sets its setting to the value after "=" and rolls a new inn
};

struct ChoiceRow {
  Choice choice{};
  std::string_view name;      // "entrance", "class", "new-inn"
  ChoiceAction action;
  const SettingRow* setting;  // the setting a StepSetting steps; else null
  std::string_view help;      // what it does, for completions
  bool repeats;               // NAME*K may repeat it
};

// The repeat syntax: NAME*K with K from 1 to kMostRepeats, and at most
// kMostChoices choices in one list. Both lie far beyond any session a person
// makes, so every recipe the program writes is one it reads back.
inline constexpr size_t kMostChoices = 1000000;
inline constexpr int kMostRepeats = 1000000;

// A direct setting is one choice per value: its number is its menu item
// times kDirectSettingFactor plus the value (class=high is 603), so that it
// fits in a choice list beside the others.
inline constexpr int kDirectSettingFactor = 100;

namespace choice_rows {

// The choices that are no section's, in menu order; the direct settings last.
inline constexpr auto kOthers = std::to_array<ChoiceRow>({
    {kInnClassChoice, kClassSetting.key, ChoiceAction::StepSetting, &kClassSetting,
     "step the class and roll a new inn", true},
    {kInnSizeChoice, kSizeSetting.key, ChoiceAction::StepSetting, &kSizeSetting,
     "step the size and roll a new inn", true},
    {kLocalityChoice, kLocalitySetting.key, ChoiceAction::StepSetting, &kLocalitySetting,
     "step the locality and roll a new inn", true},
    {kTimeOfDayChoice, kTimeSetting.key, ChoiceAction::StepSetting, &kTimeSetting,
     "step the time of day and roll a new inn", true},
    {kNewInnChoice, "new-inn", ChoiceAction::NewInn, nullptr, "roll a new inn with the same options", true},
    {kInnClassChoice, "class=", ChoiceAction::SetSetting, &kClassSetting, "set the class and roll a new inn", false},
    {kInnSizeChoice, "size=", ChoiceAction::SetSetting, &kSizeSetting, "set the size and roll a new inn", false},
    {kLocalityChoice, "locality=", ChoiceAction::SetSetting, &kLocalitySetting,
     "set the locality and roll a new inn", false},
    {kTimeOfDayChoice, "time=", ChoiceAction::SetSetting, &kTimeSetting, "set the time of day and roll a new inn",
     false},
});

// Each section's row: its choice rolls it again.
constexpr std::array<ChoiceRow, kSections.size() + kOthers.size()> allChoices() {
  std::array<ChoiceRow, kSections.size() + kOthers.size()> rows{};
  size_t n = 0;
  for (const SectionRow& section : kSections)
    rows[n++] = {section.item, section.name, ChoiceAction::RollSection, nullptr, section.help, true};
  for (const ChoiceRow& row : kOthers) rows[n++] = row;
  return rows;
}

}  // namespace choice_rows

// In menu order, which is the order --help and the errors list them: the
// sections' choices (from their rows), the options', New Inn, and the
// direct settings last.
inline constexpr std::array<ChoiceRow, kSections.size() + choice_rows::kOthers.size()> kChoicesTable =
    choice_rows::allChoices();

// The row of a choice number (a direct setting's too), or null for a number
// that is no choice.
const ChoiceRow* findChoice(int choice);
// The row a name (any letter case) names, or null; a direct setting's name
// ends in "=".
const ChoiceRow* findChoiceNamed(std::string_view name);

// The choice that sets the setting of a menu item to a value, and the value a direct
// setting's choice sets (none for other choices).
int16_t directSettingChoice(int item, int value);
std::optional<int16_t> directSettingValue(int choice);

// The names of every choice, in table order.
std::vector<std::string> choiceNames();

// "the choices are entrance, layout, ... and new-inn, each also as NAME*K
// with K from 1 to 1000000, and class=C, ... time=T to set an option": what a
// choice list may hold, for its errors.
std::string validChoicesText();

}  // namespace hostelry
