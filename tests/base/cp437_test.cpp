// The code page 437 glyph table: control codes as pictures, line drawing.
#include "base/cp437.h"

#include <gtest/gtest.h>

namespace hostelry {
namespace {

TEST(Cp437, GlyphsOfControlCodesAndLineDrawing) {
  EXPECT_EQ(cp437ToUtf8("\x10\x11\x18\x19"), "►◄↑↓");
  EXPECT_EQ(cp437ToUtf8("\x01\x1b\x7f"), "☺←⌂");
  EXPECT_EQ(cp437ToUtf8("\xc4\xb3\xda\xbf\xc0\xd9\xcd\xba\xc9\xbb\xc8\xbc"), "─│┌┐└┘═║╔╗╚╝");
  EXPECT_EQ(cp437ToUtf8("\xf4\xf5\xfa\x82"), "⌠⌡·é");
  EXPECT_EQ(cp437ToUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
  for (int b = 0; b < 256; ++b) EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(b))), b);
}

TEST(Cp437, Utf8BackToBytes) {
  EXPECT_EQ(utf8ToCp437("─►(·)é⌂ a"), std::optional<std::string>("\xc4\x10(\xfa)\x82\x7f a"));
  // ASCII stands for itself; the bytes above it come back through their glyphs.
  std::string high;
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
  EXPECT_EQ(utf8ToCp437(cp437ToUtf8(high)), high);
  EXPECT_EQ(utf8ToCp437("\x01\x7f"), std::optional<std::string>("\x01\x7f"));
  EXPECT_EQ(utf8ToCp437("€"), std::nullopt);          // no glyph in the code page
  EXPECT_EQ(utf8ToCp437("\xe2\x94"), std::nullopt);  // cut inside a character
  EXPECT_EQ(utf8ToCp437("\x82"), std::nullopt);      // a continuation byte alone
}

}  // namespace
}  // namespace hostelry
