// PC colours on 8-, 16- and 256-colour and monochrome terminals.
#include "base/pc_colours.h"

#include <gtest/gtest.h>

namespace hostelry {
namespace {

TEST(PcColours, PcOrderIsNotAnsiOrder) {
  // black, blue, green, cyan, red, magenta, brown, light grey
  const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 8; ++pc) {
    EXPECT_EQ(terminalColourNumber(pc, 8), ansi[pc]) << pc;
    EXPECT_EQ(terminalColourNumber(pc, 16), ansi[pc]) << pc;
    EXPECT_EQ(terminalColourNumber(pc + 8, 8), ansi[pc]) << pc + 8;
    EXPECT_EQ(terminalColourNumber(pc + 8, 16), ansi[pc] + 8) << pc + 8;
  }
}

TEST(PcColours, TwoHundredFiftySixColoursFollowThePcPalette) {
  EXPECT_EQ(terminalColourNumber(0, 256), 16);    // black, not the theme's colour 0
  EXPECT_EQ(terminalColourNumber(6, 256), 130);   // brown #AF5F00
  EXPECT_EQ(terminalColourNumber(14, 256), 227);  // yellow #FFFF5F
  EXPECT_EQ(terminalColourNumber(15, 256), 231);  // white
  EXPECT_EQ(terminalColourNumber(7, 256), 248);   // light grey from the grey ramp
  // All sixteen are distinct.
  for (int a = 0; a < 16; ++a)
    for (int b = a + 1; b < 16; ++b) EXPECT_NE(terminalColourNumber(a, 256), terminalColourNumber(b, 256));
}

TEST(PcColours, BrightBlinkAndBackgroundsPerTerminal) {
  const struct {
    int fg, bg, colours;
    TerminalColour expected;
  } cases[] = {
      // yellow on brown: the menu's highlight
      {14, 6, 256, {227, 130, false, false, false}},
      {14, 6, 16, {11, 3, false, false, false}},
      {14, 6, 8, {3, 3, true, false, false}},
      // blinking white on red; bright backgrounds show as their dark half
      {31, 12, 16, {15, 1, false, true, false}},
      {16 + 1, 9, 256, {19, 19, false, true, false}},
      // dark grey on black on 8 colours is bold black
      {8, 0, 8, {0, 0, true, false, false}},
      // monochrome: bold for bright, reverse for a coloured background
      {14, 6, 2, {-1, -1, true, false, true}},
      {7, 0, 0, {-1, -1, false, false, false}},
      {23, 8, 0, {-1, -1, false, true, false}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(terminalColour(c.fg, c.bg, c.colours), c.expected) << c.fg << " on " << c.bg << " / " << c.colours;
}

}  // namespace
}  // namespace hostelry
