// The markup printers: wrapping, centring, colour codes, line breaks, the
// paced printer's flash and pauses, the speed keys and clearWindow.
#include "screen/markup.h"

#include <gtest/gtest.h>

#include "support/scripted_backend.h"

namespace hostelry {
namespace {

using testing::ScriptedBackend;

struct Screen {
  ScriptedBackend keys;
  Console console{&keys};
  MarkupState state;
  MarkupPrinter printer{console, state};
};

TEST(WrapMarkup, BreaksAtTheBlankBeforeAWordThatDoesNotFit) {
  struct Case { const char* text; int width; const char* wrapped; };
  for (const Case& c : {
           // the padding's last blank no longer fits and goes to a line of its own
           Case{"four fives", 10, "four fives^ "},
           Case{"fives fives", 10, "fives^fives  "},
           Case{"#Ffives#Z fives", 10, "#Ffives#Z^fives  "},  // codes count zero
           Case{"ab^cdefghijk lm", 10, "ab^cdefghijk^lm  "},   // "^" starts a new line count
           Case{"", 10, "  "},
           Case{"averyveryverylongword x", 5, "averyveryverylongword^x  "},
       })
    EXPECT_EQ(wrapMarkup(c.text, c.width), c.wrapped) << c.text;
}

TEST(CentreMarkup, PadsWithNulsHalvesToEven) {
  struct Case { int visible; size_t nuls; };
  for (const Case& c : {Case{20, 29}, Case{21, 28}, Case{1, 38}, Case{0, 39}}) {
    const MarkupText text(static_cast<size_t>(c.visible), 'x');
    const MarkupText centred = centreMarkup(text, 79);
    EXPECT_EQ(centred.size() - text.size(), c.nuls) << c.visible;
    EXPECT_EQ(centred.substr(c.nuls), text) << c.visible;
    EXPECT_EQ(centred.substr(0, c.nuls), MarkupText(c.nuls, '\0')) << c.visible;
  }
  // Display codes do not count: "#G(...)#Z" centres on its visible text.
  EXPECT_EQ(centreMarkup("#Gabcd#Z", 79).size() - 8, centreMarkup("abcd", 79).size() - 4);
}

TEST(LabelWidth, ColourCodesCountZero) {
  EXPECT_EQ(labelWidth("#LNo Locale#Z"), 9);
  EXPECT_EQ(labelWidth("Middle class"), 12);
}

TEST(AdjustPacing, WalksTheLadderBothWays) {
  Screen s;
  std::vector<int> slower;
  while (s.printer.adjustPacing("-")) slower.push_back(s.state.pacingDelay);
  EXPECT_EQ(slower, (std::vector<int>{11, 17, 26}));
  std::vector<int> faster;
  while (s.printer.adjustPacing("+")) faster.push_back(s.state.pacingDelay);
  EXPECT_EQ(faster, (std::vector<int>{17, 11, 7, 4, 2, 1}));
  EXPECT_FALSE(s.printer.adjustPacing("x"));
}

TEST(PrintMarkup, EmptyTextShowsTwoBlanksAndEndsTheLine) {
  Screen s;
  s.console.locate(4, 10);
  s.printer.printMarkup("");
  EXPECT_EQ(s.console.cursorRow(), 5);
  EXPECT_EQ(s.console.cursorColumn(), 1);
  EXPECT_EQ(s.console.cell(4, 10).foreground, 7);
}

TEST(PrintMarkup, ColourCodesAndRestore) {
  Screen s;
  s.state.baseColour = 7;
  s.console.locate(1, 1);
  s.printer.printMarkup("#Fab#Zcd #L#Eef#Zgh");
  EXPECT_EQ(s.console.rowText(1).substr(0, 12), "abcd efgh   ");
  const int expected[] = {6, 6, 7, 7, 7, 5, 5, 7, 7};
  for (int col = 1; col <= 9; ++col) EXPECT_EQ(s.console.cell(1, col).foreground, expected[col - 1]) << col;
}

// "#P" to "#_" select the blinking colours 16 to 31, but for "#Z" (26),
// which restores the base colour.
TEST(PrintMarkup, BlinkingColourCodesSelectColours16To31) {
  Screen s;
  s.state.baseColour = 7;
  s.console.locate(1, 1);
  std::string text;
  for (int colour = 16; colour <= 31; ++colour) text += std::string{'#', static_cast<char>('@' + colour), 'x'};
  s.printer.printMarkup(text);
  for (int colour = 16; colour <= 31; ++colour)
    EXPECT_EQ(s.console.cell(1, colour - 15).foreground, colour == 26 ? 7 : colour) << colour;
}

TEST(PrintMarkup, InvalidColourCodesAreIgnoredNotFatal) {
  Screen s;
  s.console.locate(1, 1);
  s.printer.printMarkup("a#\x7f" "b#");
  EXPECT_EQ(s.console.rowText(1).substr(0, 4), "ab  ");
  EXPECT_EQ(s.console.cell(1, 2).foreground, 7);
}

TEST(PrintMarkup, TildeLeavesTheCursorAfterTheTrailingBlanks) {
  Screen s;
  s.console.locate(2, 5);
  s.printer.printMarkup("ab~cd");
  EXPECT_EQ(s.console.cursorRow(), 2);
  EXPECT_EQ(s.console.cursorColumn(), 11);  // a b c d and two blanks
}

TEST(PrintMarkup, LineBreaksResumeAtTheStartColumnAndNothingPassesColumn78) {
  Screen s;
  s.console.locate(3, 24);
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word ";
  s.printer.printMarkup("first^" + words);
  EXPECT_EQ(s.console.cell(3, 24).character, 'f');
  EXPECT_EQ(s.console.cell(4, 24).character, 'w');
  for (int row = 3; row <= 8; ++row) {
    EXPECT_EQ(s.console.rowText(row).substr(0, 23), Text(23, ' ')) << row;
    EXPECT_EQ(s.console.rowText(row).substr(78), "  ") << row;
  }
}

TEST(PrintMarkup, NulPrintsABlank) {
  Screen s;
  s.console.locate(1, 1);
  s.printer.printMarkup(MarkupText("\0\0x", 3));
  EXPECT_EQ(s.console.rowText(1).substr(0, 3), "  x");
}

TEST(PrintMarkup, ABottomRowCutsTheTextInsteadOfScrolling) {
  Screen s;
  s.console.locate(1, 1);
  s.console.printText("title");
  s.console.locate(22, 30);
  s.printer.setBottomRow(24);
  s.printer.printMarkup("one^two^three^four^five");
  EXPECT_EQ(s.console.rowText(1).substr(0, 5), "title");
  EXPECT_EQ(s.console.rowText(24).substr(29, 5), "three");
  EXPECT_EQ(s.console.rowText(25), Text(80, ' '));
  EXPECT_EQ(s.printer.lowestRowWritten(), 24);
}

TEST(PrintMarkup, ABottomRowAlsoCutsTheConsolesOwnWrapFromColumn80) {
  // A NUL printed in column 79 passes the column-79 rule, so the next
  // character lands in column 80 and the one after it would wrap: below the
  // bottom row, or scrolling the screen when the bottom row is the last.
  for (int bottom : {20, 24}) {
    Screen s;
    s.console.locate(1, 1);
    s.console.printText("title");
    s.console.locate(bottom, 78);
    s.printer.setBottomRow(bottom);
    s.printer.printMarkup(MarkupText("x\0yz", 4));
    EXPECT_EQ(s.console.rowText(1).substr(0, 5), "title") << bottom;
    EXPECT_EQ(s.console.rowText(bottom).substr(77, 3), "x y") << bottom;
    EXPECT_EQ(s.console.rowText(bottom + 1), Text(80, ' ')) << bottom;
    EXPECT_EQ(s.printer.lowestRowWritten(), bottom) << bottom;
  }
}

// Records the colour of cell (1,1) at every keyboard poll of a pacing step.
struct PollRecorder : Backend {
  std::vector<int> shades;
  std::vector<Key> keys;  // handed out one per poll, then no key
  void present(const Console& c) override { shades.push_back(c.cell(1, 1).foreground); }
  Key readKey(int) override {
    if (keys.empty()) return Key();
    Key k = keys.front();
    keys.erase(keys.begin());
    return k;
  }
  void playTone(double, double) override {}
};

TEST(PrintPaced, FlashesDimDimBrightThenSettles) {
  PollRecorder recorder;
  Console console(&recorder);
  MarkupState state;
  state.pacingDelay = 1;  // two polls a step
  state.baseColour = 4;
  MarkupPrinter printer(console, state);
  console.locate(1, 1);
  printer.printPaced("x~");
  // x flashes dim, dim, bright; while the two trailing blanks flash beside
  // it, x has settled in colour 4
  std::vector<int> expected = {8, 8, 8, 8, 12, 12};
  expected.insert(expected.end(), 12, 4);
  EXPECT_EQ(recorder.shades, expected);
  EXPECT_EQ(console.cell(1, 1).foreground, 4);
  EXPECT_EQ(console.cell(1, 1).character, 'x');
}

TEST(PrintPaced, AFullStopWaitsOneMoreStepEachFlash) {
  PollRecorder recorder;
  Console console(&recorder);
  MarkupState state;
  state.pacingDelay = 1;
  state.baseColour = 15;  // dim 7, bright 15
  MarkupPrinter printer(console, state);
  console.locate(1, 1);
  printer.printPaced(".~");
  const std::vector<int> first(recorder.shades.begin(), recorder.shades.begin() + 12);
  EXPECT_EQ(first, (std::vector<int>{7, 7, 7, 7, 7, 7, 7, 7, 15, 15, 15, 15}));
}

TEST(PrintPaced, SpaceSkipsTheRestOfTheTextsPausesAndIsClearedAfter) {
  PollRecorder recorder;
  recorder.keys = {" "};
  Console console(&recorder);
  MarkupState state;
  MarkupPrinter printer(console, state);
  console.locate(1, 1);
  printer.printPaced("abc`Z");  // a long pause, skipped
  EXPECT_EQ(recorder.shades.size(), 1u);  // only the poll that read the space
  EXPECT_EQ(console.rowText(1).substr(0, 3), "abc");
  EXPECT_FALSE(state.skipPacing);
}

TEST(PacingStep, SpeedKeysActAndEscapePausesUntilAKey) {
  Screen s;
  s.keys.forPolls("+");
  s.keys.forPolls("\x1b");
  s.keys.press("k");  // ends the pause that Escape began
  s.printer.pacingStep();
  EXPECT_EQ(s.state.pacingDelay, 4);
  EXPECT_EQ(s.keys.keysLeft(), 0u);
  ASSERT_EQ(s.keys.tones().size(), 1u);  // waitKey clicks
  EXPECT_EQ(s.keys.tones()[0].first, 100);
}

TEST(ClearWindow, BlanksInBlackAndLeavesTheCursorTopLeft) {
  Screen s;
  s.console.locate(5, 1);
  s.console.printText(Text(80, 'x'));
  s.printer.clearWindow(5, 5, 5, 9);  // one column wide: nothing happens
  EXPECT_EQ(s.console.cell(5, 5).character, 'x');
  s.printer.clearWindow(3, 4, 10, 6);
  EXPECT_EQ(s.console.rowText(5).substr(0, 12), "xx        xx");
  EXPECT_EQ(s.console.cell(5, 3), (Cell{' ', 0, 0}));
  EXPECT_EQ(s.console.cursorRow(), 4);
  EXPECT_EQ(s.console.cursorColumn(), 3);
}

}  // namespace
}  // namespace hostelry
