// Start-up, the menu's items and the dispatch of the user's choice.
#include "app/main_program.h"

#include "data/data_digest.h"
#include "generators/inn_steps.h"
#include "inn/choices_table.h"
#include "inn/sections.h"
#include "inn/settings_table.h"

namespace hostelry {

MainProgram::MainProgram(Console& console, SeededRandom& random, DataFiles files, SettingOverrides overrides,
                         std::optional<uint64_t> startDraws)
    : console_(console),
      random_(random),
      files_(std::move(files)),
      overrides_(overrides),
      startDraws_(startDraws),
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
  // A recipe's first inn may begin later in the random sequence: where a
  // New Inn of some earlier session began it.
  if (startDraws_ && *startDraws_ > random_.state().draws)
    random_.restore(RandomState{random_.currentSeed(), *startDraws_});
  const uint64_t draws = random_.state().draws;

  generateInn();
  console_.clearScreen();

  const Recipe before = recipe_;
  recipe_ = Recipe{};
  recipe_.seed = random_.currentSeed();
  recipe_.draws = draws;
  recipe_.settings = settings_;
  recipe_.dataDirectory = before.dataDirectory;
  recipe_.innNamesFrom = before.innNamesFrom;
  recipe_.menuFrom = before.menuFrom;
  // What rolled the inn, so that its recipe can tell when it is rolled
  // again by another version or on other tables.
  recipe_.version = HOSTELRY_VERSION;
  recipe_.innNamesDigest = dataFileDigest(files_.innNames());
  recipe_.menuDigest = dataFileDigest(files_.menu());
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
  menu_.previousChoice = static_cast<int16_t>(choiceItem(choice));
  if (!isInnChoice(choice)) return dispatch(choice);
  const auto recorded = static_cast<int16_t>(choice);
  const RandomState random = random_.state();
  // A whole new inn depends only on its settings and the draw count it
  // begins at (an option is stepped or set without a draw), so its recipe
  // starts afresh and the choices before it are no longer needed.
  const bool afresh = rollsNewInn(choice) && canStartAfresh(random.draws);
  std::optional<Before> before;
  if (keepHistory_) before = Before{recorded, inn_, settings_, random, std::nullopt};
  const bool going = dispatch(choice);
  if (afresh) {
    Recipe fresh = freshRecipe(recipe_, random.draws, settings_);
    if (before) before->recipe = std::move(recipe_);
    recipe_ = std::move(fresh);
  } else {
    recipe_.choices.push_back(recorded);
  }
  if (before) history_.push_back(std::move(*before));
  return going;
}

void MainProgram::replay(const std::vector<int16_t>& choices) {
  for (int16_t choice : choices) choose(choice);
}

void MainProgram::rollNextOfRun() {
  const uint64_t draws = random_.state().draws;
  generateInn();
  if (canStartAfresh(draws))
    recipe_ = freshRecipe(recipe_, draws, settings_);
  else
    ++recipe_.countIndex;
}

bool MainProgram::undo() {
  if (history_.empty()) return false;
  Before& before = history_.back();
  inn_ = std::move(before.inn);
  settings_ = before.settings;
  random_.restore(before.random);
  menu_.previousChoice = static_cast<int16_t>(choiceItem(before.choice));
  if (before.recipe)
    recipe_ = std::move(*before.recipe);
  else
    recipe_.choices.pop_back();
  history_.pop_back();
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
    case ChoiceAction::SetSetting:
      // Even to the value it has: the choice rolls a new inn all the same.
      settings_.*row->setting->field = *directSettingValue(choice);
      generateInn();
      break;
  }
  return true;
}

void MainProgram::rollSection(int section) {
  GeneratorContext g = context();
  if (const SectionRow* row = findSection(section)) runInnSteps(row->steps, g);
}

}  // namespace hostelry
