// Start-up, the menu's items and the dispatch of the user's choice.
#include "app/main_program.h"

#include "app/option_help.h"
#include "generators/inn_steps.h"

namespace hostelry {

namespace {

// The menu items: the inn choices by their numbers, then the empty row and Quit.
enum Item : int {
  kEntrance = kEntranceChoice, kLayout = kLayoutChoice, kFood = kFoodChoice, kLodging = kLodgingChoice,
  kGossip = kGossipChoice, kInnClass = kInnClassChoice, kInnSize = kInnSizeChoice,
  kLocality = kLocalityChoice, kTimeOfDay = kTimeOfDayChoice,
  kUnused = 10, kNewInn = kNewInnChoice, kQuit = 12,
};

// Steps a setting to its next value, wrapping from the last to the first.
void step(int16_t& value, int first, int last) {
  value = static_cast<int16_t>(value + 1);
  if (value > last) value = static_cast<int16_t>(first);
}

}  // namespace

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

  settings_.locality = 2;
  settings_.timeOfDay = 5;
  settings_.innSize = static_cast<int16_t>(floorValue(4 * random_.randomUnit()) + 1);
  settings_.innClass = static_cast<int16_t>(floorValue(2 * random_.randomUnit()) + 1);
  if (overrides_.innClass) settings_.innClass = *overrides_.innClass;
  if (overrides_.innSize) settings_.innSize = *overrides_.innSize;
  if (overrides_.locality) settings_.locality = *overrides_.locality;
  if (overrides_.timeOfDay) settings_.timeOfDay = *overrides_.timeOfDay;

  generateInn();
  console_.clearScreen();

  recipe_.seed = random_.currentSeed();
  recipe_.settings = settings_;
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
  const InnText& text = inn_.text;
  const std::string prefix = kSettingPrefix;
  std::array<MenuItem, MenuScreen::kItems + 1> items{};
  auto set = [&items](int i, MarkupText label, MarkupText description) {
    MenuItem& item = items[static_cast<size_t>(i)];
    item.label = std::move(label);
    item.description = std::move(description);
    item.returnCode = static_cast<int16_t>(i);
  };
  set(kEntrance, "Entrance", text.entranceText + text.patronsText + text.greetingText);
  set(kLayout, "Layout", text.layoutText);
  set(kFood, "Food", text.foodText);
  set(kLodging, "Lodging", text.lodgingText);
  set(kGossip, "Gossip", text.gossipText);
  set(kInnClass, Text(innClassNames[static_cast<size_t>(settings_.innClass)]), prefix + kClassHelp);
  set(kInnSize, Text(innSizeNames[static_cast<size_t>(settings_.innSize)]), prefix + kSizeHelp);
  set(kLocality,
      settings_.locality == 0 ? Text(kNoLocaleLabel) : Text(localityNames[static_cast<size_t>(settings_.locality)]),
      prefix + kLocalityHelp);
  set(kTimeOfDay, Text(timeOfDayNames[static_cast<size_t>(settings_.timeOfDay)]), prefix + kTimeHelp);
  set(kUnused, "", "");
  set(kNewInn, "New Inn", "");
  set(kQuit, "Quit", "");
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
  GeneratorContext g = context();
  switch (choice) {
    case kEntrance:
      generateNameAndEstablishment(g);
      generatePatronsAndGossip(g);
      break;
    case kLayout: generateEstablishment(g); break;
    case kFood: generateFood(g); break;
    case kLodging: generateLodging(g); break;
    case kGossip: generateGossip(g); break;
    case kInnClass: step(settings_.innClass, 1, 3); generateInn(); break;
    case kInnSize: step(settings_.innSize, 1, 4); generateInn(); break;
    case kLocality: step(settings_.locality, 0, 8); generateInn(); break;
    case kTimeOfDay: step(settings_.timeOfDay, 1, 7); generateInn(); break;
    case kNewInn: generateInn(); break;
    case kQuit: return false;
    default: break;  // 0 (Escape, Backspace): the menu is shown again
  }
  return true;
}

}  // namespace hostelry
