// The menu's items, start-up on the screen and one turn of the main loop.
#include "app/menu_loop.h"

#include "inn/choices_table.h"
#include "inn/sections.h"
#include "inn/settings_table.h"

namespace hostelry {

std::array<MenuItem, MenuScreen::kItems + 1> menuItems(const InnSettings& settings, const Inn& inn) {
  const std::string prefix = kSettingPrefix;
  std::array<MenuItem, MenuScreen::kItems + 1> items{};
  auto set = [&items](int i, MarkupText label, MarkupText description) {
    MenuItem& item = items[static_cast<size_t>(i)];
    item.label = std::move(label);
    item.description = std::move(description);
    item.returnCode = static_cast<int16_t>(i);
  };
  for (const SectionRow& section : kSections) set(section.item, section.heading, sectionText(section, inn.text));
  for (const SettingRow& row : kSettingsTable)
    set(row.item, Text(row.labels[static_cast<size_t>(settings.*row.field)]), prefix + std::string(row.help));
  set(kUnusedItem, "", "");
  set(kNewInnChoice, "New Inn", "");
  set(kQuitItem, "Quit", "");
  return items;
}

MenuLoop::MenuLoop(Console& console, InnState& state)
    : console_(console), state_(state), printer_(console, markupState_) {
  menu_.actions = this;
}

void MenuLoop::open(const std::vector<int16_t>& then, bool recipeNamesData) {
  markupState_.pacingDelay = 7;
  markupState_.baseColour = 7;
  // The mode switch resets the grid and the colours, so only the clear
  // after it leaves the screen blank in the mode the program runs in.
  console_.clearScreen();
  console_.setTextMode();
  console_.clearScreen();
  state_.open(then, recipeNamesData);
  console_.clearScreen();
  if (!then.empty()) menu_.previousChoice = static_cast<int16_t>(choiceItem(then.back()));
}

void MenuLoop::fillMenu() {
  menu_.title = state_.inn().text.innName;
  menu_.items = menuItems(state_.settings(), state_.inn());
}

bool MenuLoop::runTurn() {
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

bool MenuLoop::choose(int choice) {
  menu_.previousChoice = static_cast<int16_t>(choiceItem(choice));
  if (choice == kQuitItem) return false;
  // A whole new inn is rolled on a cleared screen, as a failure report of
  // its data files then shows.
  if (rollsNewInn(choice)) console_.clearScreen();
  state_.choose(choice);  // 0 (Escape, Backspace) and other numbers: the menu is shown again
  return true;
}

bool MenuLoop::undo() {
  const std::optional<int16_t> undone = state_.undo();
  if (!undone) return false;
  menu_.previousChoice = static_cast<int16_t>(choiceItem(*undone));
  return true;
}

}  // namespace hostelry
