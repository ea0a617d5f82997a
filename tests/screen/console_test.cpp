// The console model: deferred wrap, scrolling of rows 1..24, range checks.
#include "screen/console.h"

#include <gtest/gtest.h>

#include "base/failure.h"

namespace hostelry {
namespace {

TEST(Console, WrapIsMadeWhenTheNextCharacterIsWritten) {
  Console console;
  console.locate(3, 79);
  console.printText("ab");
  // The cursor already reports the next place, but nothing moved yet.
  EXPECT_EQ(console.cursorRow(), 4);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(console.cell(3, 80).character, 'b');
  EXPECT_EQ(console.rowText(4), Text(80, ' '));
  console.printText("c");
  EXPECT_EQ(console.cell(4, 1).character, 'c');
  EXPECT_EQ(console.cursorColumn(), 2);
}

TEST(Console, ALineEndAfterAFullRowMovesOnlyOnce) {
  Console console;
  console.locate(5, 1);
  console.printLine(Text(80, 'x'));
  EXPECT_EQ(console.cursorRow(), 6);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(Console, LineEndOnRow24Or25ScrollsRows1To24Only) {
  for (int row : {24, 25}) {
    Console console;
    console.locate(1, 1);
    console.printText("top");
    console.locate(2, 1);
    console.printText("second");
    console.locate(25, 1);
    console.printText("status");
    console.locate(row, 1);
    console.printLine("");
    EXPECT_EQ(console.rowText(1).substr(0, 6), "second") << row;
    EXPECT_EQ(console.rowText(25).substr(0, 6), "status") << row;
    EXPECT_EQ(console.cursorRow(), 24) << row;
    EXPECT_EQ(console.cursorColumn(), 1) << row;
  }
}

TEST(Console, WrapOnRow24Scrolls) {
  Console console;
  console.locate(1, 1);
  console.printText("gone");
  console.locate(24, 80);
  console.printText("ab");
  EXPECT_EQ(console.rowText(1).substr(0, 4), "    ");
  EXPECT_EQ(console.cell(23, 80).character, 'a');
  EXPECT_EQ(console.cell(24, 1).character, 'b');
}

TEST(Console, ClearScreenKeepsRow25AndUsesCurrentColours) {
  Console console;
  console.locate(25, 1);
  console.printText("kept");
  console.setColor(3, 1);
  console.clearScreen();
  EXPECT_EQ(console.rowText(25).substr(0, 4), "kept");
  EXPECT_EQ(console.cell(10, 10), (Cell{' ', 3, 1}));
  EXPECT_EQ(console.cursorRow(), 1);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(Console, ColoursAndPlacesOutsideTheirRangesAreIllegal) {
  Console console;
  EXPECT_THROW(console.locate(0, 1), ProgramFailure);
  EXPECT_THROW(console.locate(26, 1), ProgramFailure);
  EXPECT_THROW(console.locate(1, 81), ProgramFailure);
  EXPECT_THROW(console.setColor(32), ProgramFailure);
  EXPECT_THROW(console.setColor(-1), ProgramFailure);
  EXPECT_THROW(console.setColor(7, 16), ProgramFailure);
  console.setColor(31, 15);
  console.setColor(4);  // a left-out background keeps its value
  EXPECT_EQ(console.background(), 15);
  EXPECT_EQ(console.foreground(), 4);
}

}  // namespace
}  // namespace hostelry
