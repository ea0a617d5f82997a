// The JSON string form of code page 437 texts: escapes, glyphs in UTF-8, and
// texts made only of the longest forms.
#include <gtest/gtest.h>

#include <string>

#include "export/json_export.h"

namespace hostelry {
namespace {

struct Case {
  const char* name;
  std::string cp437;
  std::string json;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class JsonString : public ::testing::TestWithParam<Case> {};

TEST_P(JsonString, WritesEachByteAsItsGlyphOrEscape) {
  EXPECT_EQ(jsonString(GetParam().cp437), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, JsonString,
    ::testing::Values(Case{"Empty", "", "\"\""},
                      Case{"Plain", "The Drunken Goose", "\"The Drunken Goose\""},
                      Case{"QuoteAndBackslash", "say \"aye\" \\ nay", "\"say \\\"aye\\\" \\\\ nay\""},
                      Case{"Nul", std::string("a\0b", 3), "\"a\\u0000b\""},
                      // 1..31 and 127 are pictures, not control characters.
                      Case{"ControlCodesAsPictures", "\x01\x0d\x1b\x7f", "\"\u263a\u266a\u2190\u2302\""},
                      // Line drawing, accents and the last byte.
                      Case{"LineDrawingAccentsLastByte", "\xc9\xcd\xbb\x82\xff",
                           "\"\u2554\u2550\u2557\u00e9\u00a0\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A long text of NULs, each of which takes six bytes, and of three-byte
// glyphs: the string must come out whole, with nothing after it.
TEST(JsonStringLength, LongTextsOfTheLongestFormsComeOutWhole) {
  const std::string nuls(5000, '\0');
  std::string expected = "\"";
  for (int i = 0; i < 5000; ++i) expected += "\\u0000";
  expected += "\"";
  EXPECT_EQ(jsonString(nuls), expected);

  const std::string blocks(3000, '\xdb');
  std::string full = "\"";
  for (int i = 0; i < 3000; ++i) full += "\u2588";
  full += "\"";
  EXPECT_EQ(jsonString(blocks), full);
}

}  // namespace
}  // namespace hostelry
