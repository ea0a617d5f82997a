// Start-up, the menu's items and the dispatch of the user's choice.
#include "app/main_program.h"

#include "data/data_digest.h"
#include "generators/inn_steps.h"
#include "inn/choices_table.h"
#include "inn/sections.h"
#include "inn/settings_table.h"

namespace hostelry {

MainProgram::MainProgram(Console& console, SeededRandom& random, DataFiles files, SettingOverrides overrides)
    : console_(console),
      random_(random),
      files_(std::move(files)),
      overrides_(overrides),
      printer_(console, markupState_) {
  menu_.actions = this;
}

void MainProgram::startUp() {
  markupState_.pacingDelay = 7;
  markupState_.baseColour = 7;

  // Cleared and seeded on both sides of the mode switch. The switch resets
  // the grid and the colours, so only the second clear leaves the screen
  // blank in the mode the program runs in, and only the second seeding
  // decides the first inn's draws (and the seed its exports name). The first
  // pair keeps start-up in the order it has always had; a --seed run seeds
  // both times with the same seed, so it draws the same either way.
  console_.clearScreen();
  random_.seedRandomFromClock();
  console_.setTextMode();
  console_.clearScreen();
  random_.seedRandomFromClock();

  settings_.locality = kLocalitySetting.startValue;
  settings_.timeOfDay = kTimeSetting.startValue;
  settings_.innSize = static_cast<int16_t>(floorValue(4 * random_.randomUnit()) + 1);
  settings_.innClass = static_cast<int16_t>(floorValue(2 * random_.randomUnit()) + 1);
  for (const SettingRow& row : kSettingsTable)
    if (const std::optional<int16_t>& given = overrides_.*row.override) settings_.*row.field = *given;

  generateInn();
  console_.clearScreen();

  recipe_.seed = random_.currentSeed();
  recipe_.settings = settings_;
  // What rolled the inn, so that its recipe can tell when it is rolled
  // again by another version or on other tables.
  recipe_.version = HOSTELRY_VERSION;
  recipe_.innNamesDigest = dataFileDigest(files_.innNames());
  recipe_.menuDigest = dataFileDigest(files_.menu());
  recipe_.choices.clear();
  history_.clear();
}

void MainProgram::generateInn() {
  console_.clearScreen();
  GeneratorContext g = context();
  generateNameAndEstablishment(g);
  generatePatronsAndGossip(g);
  generateFood(g);
  generateLodging(g);
}

void MainProgram::fillMenu() {
  menu_.title = inn_.text.innName;
  menu_.items = menuItems();
}

std::array<MenuItem, MenuScreen::kItems + 1> MainProgram::menuItems() const {
  const std::string prefix = kSettingPrefix;
  std::array<MenuItem, MenuScreen::kItems + 1> items{};
  auto set = [&items](int i, MarkupText label, MarkupText description) {
    MenuItem& item = items[static_cast<size_t>(i)];
    item.label = std::move(label);
    item.description = std::move(description);
    item.returnCode = static_cast<int16_t>(i);
  };
  for (const SectionRow& section : kSections) set(section.item, section.heading, sectionText(section, inn_.text));
  for (const SettingRow& row : kSettingsTable)
    set(row.item, Text(row.labels[static_cast<size_t>(settings_.*row.field)]), prefix + std::string(row.help));
  set(kUnusedItem, "", "");
  set(kNewInnChoice, "New Inn", "");
  set(kQuitItem, "Quit", "");
  return items;
}

bool MainProgram::runTurn() {
  resetMenuItems(menu_, printer_);
  fillMenu();
  runMenuScreen(menu_, printer_);
  resetMenuItems(menu_, printer_);
  if (menu_.menuChoice == MenuScreen::kUndo) {
    undo();
    return true;
  }
  return choose(menu_.menuChoice);
}

bool MainProgram::choose(int choice) {
  menu_.previousChoice = static_cast<int16_t>(choice);
  if (isInnChoice(choice)) {
    if (keepHistory_) history_.push_back(Before{inn_, settings_, random_.state()});
    recipe_.choices.push_back(static_cast<int16_t>(choice));
  }
  return dispatch(choice);
}

void MainProgram::replay(const std::vector<int16_t>& choices) {
  for (int16_t choice : choices) choose(choice);
}

bool MainProgram::undo() {
  if (history_.empty()) return false;
  Before& before = history_.back();
  inn_ = std::move(before.inn);
  settings_ = before.settings;
  random_.restore(before.random);
  history_.pop_back();
  menu_.previousChoice = recipe_.choices.back();
  recipe_.choices.pop_back();
  return true;
}

bool MainProgram::dispatch(int choice) {
  if (choice == kQuitItem) return false;
  const ChoiceRow* row = findChoice(choice);
  if (!row) return true;  // 0 (Escape, Backspace): the menu is shown again
  switch (row->action) {
    case ChoiceAction::RollSection: rollSection(row->choice); break;
    case ChoiceAction::StepSetting:
      stepSetting(settings_, *row->setting);
      generateInn();
      break;
    case ChoiceAction::NewInn: generateInn(); break;
  }
  return true;
}

void MainProgram::rollSection(int section) {
  GeneratorContext g = context();
  switch (section) {
    case kEntranceChoice:
      generateNameAndEstablishment(g);
      generatePatronsAndGossip(g);
      break;
    case kLayoutChoice: generateEstablishment(g); break;
    case kFoodChoice: generateFood(g); break;
    case kLodgingChoice: generateLodging(g); break;
    case kGossipChoice: generateGossip(g); break;
    default: break;
  }
}

}  // namespace hostelry
