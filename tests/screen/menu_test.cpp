// The menu screen: layout and colours, navigation over the blank item, the
// key table, Escape and Backspace, the speed keys and the closing tones.
#include "screen/menu.h"

#include <gtest/gtest.h>

#include "support/scripted_backend.h"

namespace hostelry {
namespace {

using namespace hostelry::testing;

// The program's twelve items: labels 1..9, item 10 blank, 11 and 12.
struct MenuFixture : ::testing::Test {
  ScriptedBackend keys;
  Console console{&keys};
  MarkupState state;
  MarkupPrinter printer{console, state};
  MenuScreen menu;

  void fill(const char* classLabel = "Middle class", const char* sizeLabel = "Small") {
    resetMenuItems(menu, printer);
    menu.title = "The Wandering Goat";
    const char* labels[] = {"Entrance", "Layout", "Food", "Lodging", "Gossip", classLabel,
                            sizeLabel,  "Kaledia", "Vespers", "", "New Inn", "Quit"};
    for (int i = 1; i <= 12; ++i) {
      menu.items[static_cast<size_t>(i)].label = labels[i - 1];
      menu.items[static_cast<size_t>(i)].description = i <= 9 ? "description " + std::to_string(i) : "";
      menu.items[static_cast<size_t>(i)].returnCode = static_cast<int16_t>(i);
    }
  }

  // Runs the menu with these keys and returns the choice.
  int run(std::vector<Key> pressed) {
    for (const Key& k : pressed) keys.press(k);
    runMenuScreen(menu, printer);
    EXPECT_EQ(keys.keysLeft(), 0u);
    return menu.menuChoice;
  }
};

TEST_F(MenuFixture, DrawsTitleItemsAndPaneInTheirColours) {
  fill();
  run({kEnterKey});
  EXPECT_EQ(menu.labelColumnWidth, 12);
  EXPECT_EQ(menu.paneLeft, 24);
  // Title centred on row 1 in yellow.
  const Text title = console.rowText(1);
  EXPECT_EQ(title.find("The Wandering Goat"), 29u);  // column 30
  EXPECT_EQ(console.cell(1, 30), (Cell{'T', 14, 0}));
  // Items from row 3, brown on black; the highlighted one yellow on brown.
  EXPECT_EQ(console.rowText(4).substr(0, 10), " 2. Layout");
  EXPECT_EQ(console.cell(4, 2), (Cell{'2', 6, 0}));
  EXPECT_EQ(console.cell(3, 5), (Cell{'E', 14, 6}));
  // The highlight bar is labelColumnWidth + 6 wide: " 1. " + 12 + two blanks.
  EXPECT_EQ(console.cell(3, 18).background, 6);
  EXPECT_EQ(console.cell(3, 19).background, 0);
  // Item 10 is left blank, items 11 and 12 are one column wider.
  EXPECT_EQ(console.rowText(12), Text(80, ' '));
  EXPECT_EQ(console.rowText(13).substr(0, 11), " 11. New In");
  // The pane shows the highlighted item's description in light grey.
  EXPECT_EQ(console.rowText(3).substr(23, 13), "description 1");
  EXPECT_EQ(console.cell(3, 24).foreground, 7);
}

// A pointer on the screen finds the item by its row, left of the pane.
TEST_F(MenuFixture, ItemAtACellIsTheItemOfItsRowLeftOfThePane) {
  fill();
  EXPECT_EQ(menuItemAt(menu, 3, 1), 0) << "before the menu is drawn";
  run({kEnterKey});
  struct Case { int row, column, item; };
  for (const Case& c : {Case{3, 1, 1}, Case{4, 23, 2}, Case{4, 24, 0}, Case{11, 5, 9}, Case{12, 2, 0},
                        Case{13, 2, 11}, Case{14, 10, 12}, Case{1, 30, 0}, Case{2, 1, 0}, Case{15, 1, 0},
                        Case{3, 0, 0}})
    EXPECT_EQ(menuItemAt(menu, c.row, c.column), c.item) << "row " << c.row << " column " << c.column;
  resetMenuItems(menu, printer);
  EXPECT_EQ(menuItemAt(menu, 3, 1), 0) << "after the tables' reset";
}

// A pointer highlights without choosing, and shows the item's description;
// a blank or missing item, like item 8 whose number is Backspace's code,
// changes nothing.
TEST_F(MenuFixture, APointerHighlightsAnItemWithoutChoosingIt) {
  struct Case { int item; int highlighted; };
  for (const Case& c : {Case{4, 4}, Case{8, 8}, Case{10, 1}, Case{13, 1}, Case{0, 1}, Case{12, 12}}) {
    fill();
    EXPECT_EQ(run({pointerKey(c.item), kEnterKey}), c.highlighted) << c.item;
  }
  fill();
  run({pointerKey(3), pointerKey(5), kEscapeKey});
  EXPECT_EQ(menu.menuChoice, 0);
  EXPECT_EQ(menu.highlighted, 5);
  EXPECT_EQ(console.rowText(3).substr(23, 13), "description 5");
  EXPECT_EQ(console.cell(7, 5), (Cell{'G', 14, 6}));
}

// A choice key ends the run with its choice, whatever item is highlighted;
// choice numbers past one byte come through whole.
TEST_F(MenuFixture, AChoiceKeyEndsTheRunWithItsChoice) {
  for (int choice : {603, 800, 907, 2, 12000}) {
    fill();
    EXPECT_EQ(run({kDownKey, choiceKey(choice)}), choice);
    EXPECT_EQ(menu.highlighted, 2) << choice;
  }
  EXPECT_NE(choiceKey(603), pointerKey(6));
}

TEST_F(MenuFixture, NarrowerLabelsMoveThePaneLeft) {
  fill("Low class", "Large");
  run({kEnterKey});
  EXPECT_EQ(menu.labelColumnWidth, 9);
  EXPECT_EQ(menu.paneLeft, 21);
}

TEST_F(MenuFixture, ArrowsAndLettersPassOverTheBlankItemAndWrap) {
  struct Case { int from; Key key; int to; };
  for (const Case& c : {Case{9, kDownKey, 11}, Case{11, kUpKey, 9}, Case{12, kDownKey, 1},
                        Case{1, kUpKey, 12}, Case{3, "p", 4}, Case{3, "H", 2}, Case{5, kLeftKey, 5}}) {
    fill();
    menu.previousChoice = static_cast<int16_t>(c.from);
    EXPECT_EQ(run({c.key, kEnterKey}), c.to) << c.from;
  }
}

// Every move from every item, down and up, by arrow and by letter: item 10
// is blank and passed over, and the ends wrap round.
TEST_F(MenuFixture, EveryMoveFromEveryItem) {
  struct Move { int from, down, up; };
  const Move moves[] = {{1, 2, 12}, {2, 3, 1},  {3, 4, 2},  {4, 5, 3},   {5, 6, 4},  {6, 7, 5},
                        {7, 8, 6},  {8, 9, 7},  {9, 11, 8}, {11, 12, 9}, {12, 1, 11}};
  for (const Move& m : moves) {
    for (const Key& key : {kDownKey, Key("p"), Key("P"), kUpKey, Key("h"), Key("H")}) {
      const bool down = key == kDownKey || key == "p" || key == "P";
      fill();
      menu.previousChoice = static_cast<int16_t>(m.from);
      EXPECT_EQ(run({key, kEnterKey}), down ? m.down : m.up) << "from item " << m.from << (down ? " down" : " up");
    }
  }
}

TEST_F(MenuFixture, FunctionKeysAndTheirCharactersChooseAtOnce) {
  struct Case { Key key; int choice; };
  for (const Case& c : {Case{functionKey(4), 4}, Case{">", 4}, Case{";", 1}, Case{"a", 7}, Case{"C", 9},
                        Case{functionKey(11), 11}, Case{functionKey(12), 12}, Case{"\x86", 12}}) {
    fill();
    EXPECT_EQ(run({c.key}), c.choice);
    EXPECT_EQ(menu.highlighted, c.choice);
  }
  // F10 and "D" name the blank item 10: nothing happens.
  fill();
  EXPECT_EQ(run({functionKey(10), "d", kEscapeKey}), 0);
}

TEST_F(MenuFixture, EscapeAndBackspaceLeaveWithZeroAndTheClosingTones) {
  for (const Key& k : {kEscapeKey, kBackspaceKey}) {
    fill();
    keys = ScriptedBackend();
    EXPECT_EQ(run({k}), 0);
    ASSERT_EQ(keys.tones().size(), 3u);  // the click, then 600 Hz and 400 Hz
    EXPECT_EQ(keys.tones()[1].first, 600);
    EXPECT_EQ(keys.tones()[2].first, 400);
  }
}

TEST_F(MenuFixture, HighlightingAnItemWithoutDescriptionClearsThePane) {
  fill();
  menu.previousChoice = 9;
  run({kDownKey, kEnterKey});
  EXPECT_EQ(console.rowText(3).substr(23), Text(57, ' '));
}

TEST_F(MenuFixture, SpeedKeyTypesItsMessageFromColumnOneOfTheItemRow) {
  fill("Low class", "Large");
  menu.previousChoice = 2;
  run({"+", kEnterKey});
  EXPECT_EQ(state.pacingDelay, 4);
  // Typed over row 4 from column 1 ...
  bool typed = false;
  for (const Text& screen : keys.screens())
    typed = typed || screen.substr(3 * 81, 19) == "increasing speed...";
  EXPECT_TRUE(typed);
  // ... then the next pass drew the item over its start; the rest stays.
  EXPECT_EQ(console.rowText(4).substr(0, 10), " 2. Layout");
  EXPECT_EQ(console.rowText(4).substr(15, 5), "d... ");
  // At the slowest speed "-" has no effect and shows no message.
  fill();
  state.pacingDelay = 26;
  console.clearScreen();
  run({"-", kEnterKey});
  EXPECT_EQ(console.rowText(4).find("speed"), Text::npos);
}

TEST_F(MenuFixture, ALongDescriptionNeverScrollsTheItems) {
  fill();
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "line " + std::to_string(i) + "^";
  menu.items[1].description = longText;
  run({kEnterKey});
  EXPECT_EQ(console.rowText(3).substr(0, 12), " 1. Entrance");
  EXPECT_EQ(console.rowText(24).substr(23, 7), "line 21");
  EXPECT_EQ(console.rowText(25), Text(80, ' '));
}

// The actions of S, R and U as a main program would give them.
struct FakeActions : MenuActions {
  int saves = 0;
  bool undoable = false;
  Text saveInn() override { return "Saved inn " + std::to_string(++saves) + " to hostelry-inns.md"; }
  Text recipeLine() override { return Text(90, 'r'); }
  bool canUndo() const override { return undoable; }
};

TEST_F(MenuFixture, SaveAndRecipeKeysWriteRowTwentyFiveUntilTheNextKey) {
  FakeActions actions;
  menu.actions = &actions;
  fill();
  run({"S", "s", "R", kDownKey, kEnterKey});
  EXPECT_EQ(actions.saves, 2);
  const std::vector<Text>& screens = keys.screens();
  ASSERT_GE(screens.size(), 5u);
  auto row = [](const Text& screen, int r) { return screen.substr(static_cast<size_t>(r - 1) * 81, 80); };
  auto upper = [](const Text& screen) { return screen.substr(0, 24 * 81); };
  // Before S, after S, after s, after R, after Down: each present shows the
  // screen before a key is read.
  const size_t first = screens.size() - 5;
  EXPECT_EQ(row(screens[first], 25), Text(80, ' '));
  EXPECT_EQ(row(screens[first + 1], 25), "Saved inn 1 to hostelry-inns.md" + Text(49, ' '));
  EXPECT_EQ(row(screens[first + 2], 25), "Saved inn 2 to hostelry-inns.md" + Text(49, ' '));
  EXPECT_EQ(row(screens[first + 3], 25), Text(80, 'r'));  // cut at column 80
  EXPECT_EQ(row(screens[first + 4], 25), Text(80, ' '));  // the next key blanked it
  for (size_t i = first + 1; i <= first + 3; ++i) EXPECT_EQ(upper(screens[i]), upper(screens[first])) << i;
  EXPECT_EQ(console.cell(25, 1), (Cell{' ', 7, 0}));
  EXPECT_EQ(menu.menuChoice, 2);
}

// A failed save says why at its end: a message wider than the row gives up
// its middle (a long path), never the reason.
TEST_F(MenuFixture, ASaveMessageTooWideForTheRowKeepsItsReason) {
  struct FailingSave : FakeActions {
    Text saveInn() override {
      return "Cannot write /home/someone/campaigns/the long road north/notes/inns/The Rook's Nest.md: "
             "No space left on device";
    }
  } actions;
  menu.actions = &actions;
  fill();
  keys.press("s");
  EXPECT_THROW(runMenuScreen(menu, printer), std::logic_error);
  const Text row = console.rowText(25);
  EXPECT_EQ(row.substr(0, 32), "Cannot write /home/someone/campa");
  EXPECT_EQ(row.substr(32, 3), "...");
  EXPECT_EQ(row.substr(80 - 23), "No space left on device");
  EXPECT_NE(row.find("Nest.md: No space left on device"), Text::npos) << row;
}

TEST_F(MenuFixture, TheMessageIsLightGreyOnBlack) {
  FakeActions actions;
  menu.actions = &actions;
  fill();
  keys.press("s");
  // The scripted keys run out while the message stands.
  EXPECT_THROW(runMenuScreen(menu, printer), std::logic_error);
  EXPECT_EQ(console.rowText(25).substr(0, 11), "Saved inn 1");
  for (int column : {1, 11, 80}) EXPECT_EQ(console.cell(25, column).foreground, 7) << column;
  for (int column : {1, 11, 80}) EXPECT_EQ(console.cell(25, column).background, 0) << column;
}

TEST_F(MenuFixture, UndoEndsTheRunOnlyWhenThereIsAChoiceToUndo) {
  FakeActions actions;
  menu.actions = &actions;
  fill();
  EXPECT_EQ(run({"U", "u", kEnterKey}), 1);  // nothing to undo: U does nothing
  actions.undoable = true;
  fill();
  EXPECT_EQ(run({"u"}), MenuScreen::kUndo);
  fill();
  EXPECT_EQ(run({"U"}), MenuScreen::kUndo);
}

TEST_F(MenuFixture, DigitsChooseItemsOneToNine) {
  for (int n = 1; n <= 9; ++n) {
    fill();
    EXPECT_EQ(run({Key(1, static_cast<char>('0' + n))}), n);
  }
  fill();
  EXPECT_EQ(run({"0", kEnterKey}), 1);  // 0 means nothing
}

// The keys are told apart as read: an extended key whose scan code is the
// code of S, R, U or a digit keeps its meaning, which is none.
TEST_F(MenuFixture, ExtendedKeysWithTheSameCodesDoNothing) {
  FakeActions actions;
  actions.undoable = true;
  menu.actions = &actions;
  fill();
  EXPECT_EQ(run({extendedKey('S'), extendedKey('R'), extendedKey('U'), extendedKey('5'), kEnterKey}), 1);
  EXPECT_EQ(actions.saves, 0);
  EXPECT_EQ(console.rowText(25), Text(80, ' '));
}

}  // namespace
}  // namespace hostelry
