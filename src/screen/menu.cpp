// The menu screen's drawing, keys and choice.
#include "screen/menu.h"

#include <algorithm>

#include "base/part_colours.h"

namespace hostelry {

namespace {

constexpr int kFirstItemRow = 3;
constexpr int kItemsBottom = 15;      // the title and the items are cleared down to here
constexpr int kTitleWidth = 79;       // the title is centred in this many columns
constexpr int kPaneRight = 79;
constexpr int kPaneBottom = 20;       // the pane is cleared down to here
constexpr int kTextBottom = 24;       // a long description is cut below this row

// Reduced keys: the last character of the key, upper-cased.
constexpr char kDown = 'P';
constexpr char kUp = 'H';
constexpr char kEnter = 13;
constexpr char kEscape = 27;
constexpr char kBackspace = 8;
constexpr int kFirstFunctionKey = 59;  // F1; F10 is 68
constexpr int kLastFunctionKey = 68;
constexpr int kF11 = 133;
constexpr int kF12 = 134;
constexpr int kF11Item = 11;
constexpr int kF12Item = 12;

MarkupText itemText(const MenuScreen& menu, int i) {
  return "~" + numberText(i) + ". " + menu.items[static_cast<size_t>(i)].label;
}

bool isBlank(const MenuScreen& menu, int i) {
  return menu.items[static_cast<size_t>(i)].state == MenuScreen::kBlank;
}

void drawItem(const MenuScreen& menu, MarkupPrinter& printer, int i, int foreground, int background) {
  printer.console().setColor(foreground, background);
  printer.state().baseColour = static_cast<int16_t>(foreground);
  printer.console().locate(i + 2, 1);
  printer.printMarkup(itemText(menu, i));
}

// The pane: cleared to row 20 (and further down when the last description ran
// on below it), then the description, cut before it could scroll the screen.
void drawDescription(MenuScreen& menu, MarkupPrinter& printer) {
  const int bottom = std::max<int>(kPaneBottom, menu.paneBottomWritten);
  printer.clearWindow(menu.paneLeft, menu.descriptionTop, kPaneRight, bottom);
  printer.state().baseColour = kPaneColour;
  printer.printMarkup(menu.items[static_cast<size_t>(menu.highlighted)].description);
  menu.paneBottomWritten = static_cast<int16_t>(printer.lowestRowWritten());
}

// A line end that never scrolls the screen: on the last scrolling row it
// returns to column 1 of that row instead.
void endLine(Console& console) {
  if (console.cursorRow() >= Console::kScrollRows)
    console.locate(console.cursorRow(), 1);
  else
    console.printLine("");
}

void choose(MenuScreen& menu, int item) {
  if (item <= menu.itemCount && !isBlank(menu, item)) {
    menu.highlighted = static_cast<int16_t>(item);
    menu.menuChoice = menu.items[static_cast<size_t>(item)].returnCode;
  }
}

// A message on row 25 in light grey on black, cut at column 80; rows 1 to 24
// and the cursor stay as they are.
void showMessage(Console& console, const Text& message) {
  console.putText(MenuScreen::kMessageRow, 1, Text(Console::kColumns, ' '), kPaneColour, 0);
  console.putText(MenuScreen::kMessageRow, 1, message, kPaneColour, 0);
}

// A save's message: what was done and where, then why when it failed. One
// wider than the row keeps its start and its end, the reason, and gives up
// the middle, where a long path stands.
Text fitSaveMessage(const Text& message) {
  constexpr size_t kWidth = Console::kColumns;
  constexpr size_t kKeptStart = 32;
  const Text gap = "...";
  if (message.size() <= kWidth) return message;
  return message.substr(0, kKeptStart) + gap + message.substr(message.size() - (kWidth - kKeptStart - gap.size()));
}

// The keys that ask the main program, as typed (either case).
constexpr char kSaveKey = 'S';
constexpr char kRecipeKey = 'R';
constexpr char kUndoKey = 'U';

// The second byte of a pointer key and of a choice key, which no scan code has.
constexpr char kPointerMark = '\xFF';
constexpr char kChoiceMark = '\xFE';

bool isLetterKey(const Key& key, char upper) {
  return key.size() == 1 && (key[0] == upper || key[0] == upper - 'A' + 'a');
}

// The keys that ask the main program, tested on the key as read; whether the
// key was one of them. An extended key (NUL and a scan code) never is.
bool actOnActionKey(MenuScreen& menu, Console& console, const Key& key, bool& messageShown) {
  if (key.size() == 3 && key[0] == '\0' && key[1] == kPointerMark) {
    const int item = static_cast<unsigned char>(key[2]);
    if (item >= 1 && item <= menu.itemCount && !isBlank(menu, item)) menu.highlighted = static_cast<int16_t>(item);
    return true;
  }
  if (key.size() == 4 && key[0] == '\0' && key[1] == kChoiceMark) {
    menu.menuChoice = static_cast<int16_t>(static_cast<unsigned char>(key[2]) << 8 | static_cast<unsigned char>(key[3]));
    return true;
  }
  if (isLetterKey(key, kSaveKey) || isLetterKey(key, kRecipeKey)) {
    if (menu.actions) {
      showMessage(console,
                  isLetterKey(key, kSaveKey) ? fitSaveMessage(menu.actions->saveInn()) : menu.actions->recipeLine());
      messageShown = true;
    }
    return true;
  }
  if (isLetterKey(key, kUndoKey)) {
    if (!menu.actions) return true;
    if (menu.actions->canUndo()) {
      menu.menuChoice = MenuScreen::kUndo;
    } else {
      showMessage(console, kNothingToUndo);
      messageShown = true;
    }
    return true;
  }
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
    choose(menu, key[0] - '0');
    return true;
  }
  return false;
}

void moveHighlight(MenuScreen& menu, int step) {
  int i = menu.highlighted;
  do {
    i += step;
    if (i > menu.itemCount) i = 1;
    if (i < 1) i = menu.itemCount;
  } while (isBlank(menu, i) && i != menu.highlighted);
  menu.highlighted = static_cast<int16_t>(i);
}

void actOnKey(MenuScreen& menu, const Key& key) {
  const int reduced = static_cast<unsigned char>(upperCase(Text(1, key.back()))[0]);
  if (reduced == kDown) {
    moveHighlight(menu, +1);
  } else if (reduced == kUp) {
    moveHighlight(menu, -1);
  } else if (reduced == kEnter) {
    menu.menuChoice = menu.items[static_cast<size_t>(menu.highlighted)].returnCode;
  } else if (reduced == kEscape || reduced == kBackspace) {
    menu.menuChoice = 0;
  } else if (reduced >= kFirstFunctionKey && reduced <= kLastFunctionKey) {
    choose(menu, reduced - (kFirstFunctionKey - 1));
  } else if (reduced == kF11) {
    choose(menu, kF11Item);
  } else if (reduced == kF12) {
    choose(menu, kF12Item);
  }
}

}  // namespace

void resetMenuItems(MenuScreen& menu, MarkupPrinter& printer) {
  for (int i = 1; i <= MenuScreen::kItems; ++i) menu.items[static_cast<size_t>(i)] = MenuItem{};
  menu.itemCount = 0;
  menu.labelColumnWidth = 0;
  menu.title.clear();
  printer.console().setColor(printer.state().baseColour, 0);
}

void runMenuScreen(MenuScreen& menu, MarkupPrinter& printer) {
  Console& console = printer.console();
  MarkupState& state = printer.state();

  // Nothing the menu prints may scroll the title and the items away.
  printer.setBottomRow(kTextBottom);
  menu.highlighted = menu.previousChoice > 0 ? menu.previousChoice : static_cast<int16_t>(1);
  menu.lastDrawn = menu.highlighted;
  printer.clearWindow(1, 1, Console::kColumns, kItemsBottom);

  for (int i = 1; i <= MenuScreen::kItems; ++i) {
    if (!menu.items[static_cast<size_t>(i)].label.empty())
      menu.itemCount = static_cast<int16_t>(std::max<int>(menu.itemCount, i));
    else
      menu.items[static_cast<size_t>(i)].state = MenuScreen::kBlank;
  }
  for (int i = 1; i <= menu.itemCount; ++i)
    menu.labelColumnWidth = static_cast<int16_t>(
        std::max(static_cast<int>(menu.labelColumnWidth), labelWidth(menu.items[static_cast<size_t>(i)].label)));
  for (int i = 1; i <= menu.itemCount; ++i) {
    MarkupText& label = menu.items[static_cast<size_t>(i)].label;
    label += Text(static_cast<size_t>(menu.labelColumnWidth - labelWidth(label)), ' ');
  }
  menu.paneLeft = static_cast<int16_t>(menu.labelColumnWidth + MenuScreen::kPaneOffset);

  console.locate(1, 1);
  state.baseColour = kTitleColour;
  printer.printMarkup("~" + centreMarkup(menu.title, kTitleWidth));

  for (int i = 1; i <= menu.itemCount; ++i) {
    console.setColor(kItemColour, 0);
    state.baseColour = kItemColour;
    console.locate(i + 2, 1);
    if (!isBlank(menu, i)) printer.printMarkup(itemText(menu, i));
  }

  printer.clearWindow(menu.paneLeft, kFirstItemRow, kPaneRight, kItemsBottom);
  menu.descriptionTop = static_cast<int16_t>(console.cursorRow());
  if (!menu.items[static_cast<size_t>(menu.highlighted)].description.empty()) drawDescription(menu, printer);

  bool messageShown = false;
  do {
    menu.menuChoice = kNoChoice;
    endLine(console);
    drawItem(menu, printer, menu.lastDrawn, kItemColour, 0);
    drawItem(menu, printer, menu.highlighted, kHighlightColour, kHighlightBack);
    console.setColor(kItemColour, 0);
    state.baseColour = kItemColour;
    if (menu.highlighted != menu.lastDrawn) drawDescription(menu, printer);
    menu.lastDrawn = menu.highlighted;

    const Key key = printer.waitKey();
    if (messageShown) {
      showMessage(console, "");
      messageShown = false;
    }
    if (key == "+" || key == "-") {
      if (printer.adjustPacing(key)) {
        console.locate(console.cursorRow(), 1);
        printer.printPaced(key == "+" ? "increasing speed..." : "decreasing speed");
      }
    }
    if (!actOnActionKey(menu, console, key, messageShown)) actOnKey(menu, key);
  } while (menu.menuChoice == kNoChoice);

  printer.setBottomRow(0);
  console.playTone(600, 0.25);
  console.playTone(400, 0.25);
}

Key pointerKey(int item) { return Key{'\0', kPointerMark, static_cast<char>(item)}; }

Key choiceKey(int choice) {
  return Key{'\0', kChoiceMark, static_cast<char>((choice >> 8) & 0xFF), static_cast<char>(choice & 0xFF)};
}

int menuItemAt(const MenuScreen& menu, int row, int column) {
  const int item = row - (kFirstItemRow - 1);
  if (item < 1 || item > menu.itemCount || isBlank(menu, item)) return 0;
  return column >= 1 && column < menu.paneLeft ? item : 0;
}

}  // namespace hostelry
