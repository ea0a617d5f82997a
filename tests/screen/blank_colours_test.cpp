// Blank cells take the foreground of the next glyph; glyphs and backgrounds
// never change.
#include "screen/blank_colours.h"

#include <gtest/gtest.h>

#include <string>

namespace hostelry {
namespace {

using Row = std::array<Cell, Console::kColumns>;

// A row from text and one foreground digit (hex) per column; blanks in the
// colour text stand for foreground 0. Backgrounds count up with the column.
Row makeRow(const std::string& text, const std::string& colours) {
  Row row;
  for (size_t i = 0; i < row.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    const char f = i < colours.size() ? colours[i] : ' ';
    row[i].character = static_cast<uint8_t>(c == '0' ? 0 : c);  // '0' in text: a NUL
    row[i].foreground = static_cast<uint8_t>(f == ' ' ? 0 : std::stoi(std::string(1, f), nullptr, 16));
    row[i].background = static_cast<uint8_t>(i % 8);
  }
  return row;
}

std::string foregrounds(const Row& row, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += "0123456789abcdef"[row[i].foreground & 15];
  return out;
}

struct Case {
  const char* name;
  const char* text;
  const char* colours;
  const char* expected;  // foregrounds of the first columns afterwards
  int trailing;          // foreground of column 80
};

const Case kCases[] = {
    {"GapsTakeTheNextGlyph", "ab  cd", "66  ee", "66eeee", 14},
    {"LeadingBlanksTakeTheFirstGlyph", "   x", "123e", "eeee", 14},
    {"NulIsBlank", "a00b", "6  e", "6eee", 14},
    {"RowOfBlanksIsLightGrey", "", "c", "7777", 7},
    {"GlyphsKeepTheirColours", "abc", "4e6", "4e6", 6},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BlankColoursTest : public ::testing::TestWithParam<Case> {};

TEST_P(BlankColoursTest, Foregrounds) {
  const Case& c = GetParam();
  Row row = makeRow(c.text, c.colours);
  const Row before = row;
  evenBlankForegrounds(row);
  const std::string expected = c.expected;
  EXPECT_EQ(foregrounds(row, expected.size()), expected);
  EXPECT_EQ(row[Console::kColumns - 1].foreground, c.trailing);
  for (size_t i = 0; i < row.size(); ++i) {
    EXPECT_EQ(row[i].character, before[i].character) << "column " << i + 1;
    EXPECT_EQ(row[i].background, before[i].background) << "column " << i + 1;
    if (!isBlankCell(before[i])) {
      EXPECT_EQ(row[i].foreground, before[i].foreground) << "column " << i + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, BlankColoursTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hostelry
