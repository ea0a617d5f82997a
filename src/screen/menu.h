// The menu screen: the program's only interactive screen.
//
// A title centred on row 1, a numbered column of up to twelve items from
// row 3 down, and to their right a pane with the description of the
// highlighted item. The arrow keys (or H and P) move the highlight, Enter
// chooses, F1..F12 (and the characters with the same codes) choose an item
// directly, Escape and Backspace leave with choice 0, "+" and "-" change the
// typing speed. The digits 1 to 9 choose items 1 to 9 as F1 to F9 do; a
// pointer on an item (pointerKey) highlights it without choosing it. S,
// R and U ask the main program (MenuActions): S saves the inn and R shows
// its recipe, each with a message on row 25 that the next key blanks; U
// ends the run with the choice kUndo when there is a choice to undo, and
// otherwise says on row 25 that there is none. The
// main program fills the item tables each turn, runs the screen and empties
// the tables again.
#pragma once

#include <array>
#include <cstdint>

#include "base/text.h"
#include "screen/markup.h"

namespace hostelry {

// What menuChoice holds while no choice is made yet.
inline constexpr int16_t kNoChoice = -9;

struct MenuItem {
  MarkupText label;         // empty: no item at this number
  MarkupText description;   // shown in the pane while highlighted
  int16_t returnCode = kNoChoice;  // placed in menuChoice when chosen
  int16_t state = 0;        // 0: can be chosen; 2: blank
};

// What row 25 says when U finds no choice to take back.
inline constexpr const char* kNothingToUndo = "Nothing to undo: this is the inn the session began with";

// What the save, recipe and undo keys ask of the main program.
class MenuActions {
 public:
  virtual ~MenuActions() = default;
  // S: saves the inn on screen and says how that went, for row 25.
  virtual Text saveInn() = 0;
  // R: the seed and the choices of the inn on screen, for row 25.
  virtual Text recipeLine() = 0;
  // U: whether a choice can be undone.
  virtual bool canUndo() const = 0;
};

struct MenuScreen {
  static constexpr int kItems = 12;
  static constexpr int kBlank = 2;
  static constexpr int16_t kUndo = -1;  // menuChoice after U: undo the last choice
  static constexpr int kMessageRow = 25;
  // The pane starts this many columns right of the widest label: past the
  // item number, its ". " and a margin.
  static constexpr int kPaneOffset = 12;

  MarkupText title;
  std::array<MenuItem, kItems + 1> items{};  // 1-based; items[0] unused
  int16_t itemCount = 0;
  int16_t highlighted = 1;
  int16_t lastDrawn = 1;
  int16_t labelColumnWidth = 0;
  int16_t paneLeft = kPaneOffset;
  int16_t descriptionTop = 3;
  int16_t menuChoice = kNoChoice;  // 0 for Escape/Backspace
  int16_t previousChoice = 0;   // where the next run starts its highlight
  int16_t paneBottomWritten = 0;  // lowest row the last description reached
  MenuActions* actions = nullptr;  // none: S, R and U do nothing
};

// Empties the item tables and the title; sets the console to the base colour on black.
void resetMenuItems(MenuScreen& menu, MarkupPrinter& printer);

// Draws the screen, handles keys until a choice is made, sounds the closing
// tones and returns; the result is in menu.menuChoice.
void runMenuScreen(MenuScreen& menu, MarkupPrinter& printer);

// A pointer on an item (a click or tap on the page): NUL, 0xFF, then the
// item's number. It highlights the item as the arrow keys move the
// highlight, and never chooses it; no keyboard sends it.
Key pointerKey(int item);

// A choice that no key of the menu names (a direct setting, "class=high",
// from the page's option lists): NUL, 0xFE, then the choice's number in two
// bytes, high byte first. The run of the menu ends with it as menuChoice,
// as a function key ends it with its item's; no keyboard sends it.
Key choiceKey(int choice);

// The item whose row holds this cell left of the pane (item N stands on row
// N + 2), for a pointer on the screen; 0 for any other cell, a blank item,
// or while no menu is drawn (between the tables' reset and the next run).
int menuItemAt(const MenuScreen& menu, int row, int column);

}  // namespace hostelry
