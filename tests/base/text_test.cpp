// The text and number helpers: limits, rounding and the in-place overwrite.
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/failure.h"

namespace hostelry {
namespace {

TEST(Text, CutsAndTrims) {
  EXPECT_EQ(leftText("abcdef", 2), "ab");
  EXPECT_EQ(leftText("ab", 9), "ab");
  EXPECT_EQ(rightText("abcdef", 2), "ef");
  EXPECT_EQ(rightText("ab", 9), "ab");
  EXPECT_EQ(midText("abcdef", 2, 3), "bcd");
  EXPECT_EQ(midText("abcdef", 4), "def");
  EXPECT_EQ(midText("abc", 7, 1), "");
  EXPECT_EQ(trimLeft("  a b  "), "a b  ");
  EXPECT_EQ(trimRight("  a b  "), "  a b");
  EXPECT_EQ(trimRight("\ta\t"), "\ta\t");  // blanks only, not tabs
  EXPECT_EQ(upperCase("Kaledia \x82"), "KALEDIA \x82");
  EXPECT_EQ(lowerCase("High Class"), "high class");
}

TEST(Text, ArgumentsOutsideTheirLimitsAreIllegalFunctionCalls) {
  EXPECT_THROW(leftText("a", -1), ProgramFailure);
  EXPECT_THROW(rightText("a", -1), ProgramFailure);
  EXPECT_THROW(midText("a", 0), ProgramFailure);
  EXPECT_THROW(midText("a", 1, -2), ProgramFailure);
  EXPECT_THROW(charCode(""), ProgramFailure);
  EXPECT_THROW(charText(256), ProgramFailure);
  Text t = "abc";
  EXPECT_THROW(overwriteAt(t, 0, 1, "x"), ProgramFailure);
  EXPECT_THROW(overwriteAt(t, 4, 1, "x"), ProgramFailure);
  try {
    charText(-1);
    FAIL();
  } catch (const ProgramFailure& f) {
    EXPECT_EQ(f.kind(), FailureKind::IllegalFunctionCall);
    EXPECT_EQ(failureReportLine(f.kind()).substr(0, 42), "Illegal function call in module HOSTELRY a");
  }
}

TEST(Text, OverwriteNeverChangesTheLength) {
  struct Case { const char* t; int start; int n; const char* s; const char* result; };
  for (const Case& c : {Case{"..........", 3, 99, "abc", "..abc....."},
                        Case{"..........", 9, 99, "abc", "........ab"},
                        Case{"..........", 1, 2, "abc", "ab........"},
                        Case{"..........", 5, 0, "abc", ".........."}}) {
    Text t = c.t;
    overwriteAt(t, c.start, c.n, c.s);
    EXPECT_EQ(t, c.result) << c.t << " " << c.start;
  }
}

TEST(Text, NumbersAndRounding) {
  EXPECT_EQ(numberText(5), " 5");
  EXPECT_EQ(numberText(0), " 0");
  EXPECT_EQ(numberText(-12), "-12");
  EXPECT_EQ(floorValue(2.7), 2);
  EXPECT_EQ(floorValue(-0.5), -1);
  EXPECT_EQ(toInteger(0.5), 0);
  EXPECT_EQ(toInteger(1.5), 2);
  EXPECT_EQ(toInteger(2.5), 2);
  EXPECT_EQ(toInteger(-0.5), 0);
  EXPECT_EQ(toInteger(3.5), 4);
}

}  // namespace
}  // namespace hostelry
