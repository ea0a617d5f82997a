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

TEST(Cp437, Utf8BackToCodePage437ThroughTheSameTable) {
  std::string every;
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  EXPECT_EQ(utf8ToCp437WithFolds(cp437ToUtf8(every)), every);
  std::vector<std::string> replaced;
  EXPECT_EQ(utf8ToCp437WithFolds("\u2018\u2019\u201a\u2032|\u201c\u201d\u201e\u2033|\u2013\u2014\u2212|\u2026", &replaced),
            "''''|\"\"\"\"|---|...");
  EXPECT_TRUE(replaced.empty());
  // No glyph: the euro sign, a CJK character, an emoji; then malformed bytes:
  // a lone continuation byte, a truncated sequence, a surrogate.
  EXPECT_EQ(utf8ToCp437WithFolds("\u20ac\u4e2d\U0001F37A", &replaced), "???");
  EXPECT_EQ(replaced, (std::vector<std::string>{"U+20AC", "U+4E2D", "U+1F37A"}));
  replaced.clear();
  EXPECT_EQ(utf8ToCp437WithFolds("a\x80" "b\xe2\x82" "c\xed\xa0\x80", &replaced), "a?b??c???");
  EXPECT_EQ(replaced, (std::vector<std::string>{"byte 0x80", "byte 0xE2", "byte 0x82", "byte 0xED", "byte 0xA0",
                                                "byte 0x80"}));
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
