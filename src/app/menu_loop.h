// The main loop: the menu screen over the inn's state.
//
// Each turn fills the menu's twelve items from the settings and the inn,
// runs the menu screen, and carries out the user's choice on the InnState:
// re-rolling one section, stepping an option (and rolling a new inn),
// rolling a new inn, undoing the last choice, or ending the program. The
// loop owns what belongs to the screen alone: the menu's tables, the
// markup printer's pacing and colours, where the next menu opens, and what
// the save key does.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "app/inn_state.h"
#include "screen/console.h"
#include "screen/markup.h"
#include "screen/menu.h"

namespace hostelry {

// The twelve items the menu shows for these settings and this inn (1-based;
// [0] unused), for the menu and for a front end that shows them in a form of
// its own.
std::array<MenuItem, MenuScreen::kItems + 1> menuItems(const InnSettings& settings, const Inn& inn);

class MenuLoop : public MenuActions {
 public:
  // What the save key does with the inn on screen; returns the message for row 25.
  using InnSaver = std::function<Text(const InnState&)>;

  MenuLoop(Console& console, InnState& state);
  MenuLoop(const MenuLoop&) = delete;
  MenuLoop& operator=(const MenuLoop&) = delete;

  // Start-up: pacing and colours, the screen cleared on both sides of the
  // switch to text mode, the state opened on the recipe's inn (InnState::open),
  // the screen cleared again; the first menu opens on the item of the
  // recipe's last choice.
  void open(const std::vector<int16_t>& then = {}, bool recipeNamesData = false);
  // One turn of the main loop; false when the user chose Quit.
  bool runTurn();
  // A choice made as the main loop makes it after a run of the menu: it
  // becomes the previous choice (where the next menu opens), then it is
  // carried out (a whole new inn on a cleared screen). False for Quit.
  bool choose(int choice);
  // Takes back the last choice; the next menu opens on its item. False,
  // changing nothing, when there is none.
  bool undo();
  // Fills the menu's title and items from the state.
  void fillMenu();

  // The menu's save, recipe and undo keys.
  Text saveInn() override { return saver_ ? saver_(state_) : Text(); }
  Text recipeLine() override { return recipeSummary(state_.recipe()); }
  bool canUndo() const override { return state_.canUndo(); }
  void setSaver(InnSaver saver) { saver_ = std::move(saver); }

  InnState& state() { return state_; }
  const InnState& state() const { return state_; }
  MenuScreen& menu() { return menu_; }
  const MenuScreen& menu() const { return menu_; }
  MarkupState& markupState() { return markupState_; }

 private:
  Console& console_;
  InnState& state_;
  MarkupState markupState_;
  MarkupPrinter printer_;
  MenuScreen menu_;
  InnSaver saver_;
};

}  // namespace hostelry
