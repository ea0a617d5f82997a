// Terminal keys to PC characters and scan codes.
#include "screen/pc_keys.h"

#include <gtest/gtest.h>

namespace hostelry {
namespace {

Key scan(int code) { return Key{'\0', static_cast<char>(code)}; }

TEST(PcKeys, NamedKeysGiveTheirScanCodes) {
  const struct {
    NamedKey key;
    Key expected;
  } cases[] = {
      {NamedKey::Up, scan(72)},       {NamedKey::Down, scan(80)},      {NamedKey::Left, scan(75)},
      {NamedKey::Right, scan(77)},    {NamedKey::Home, scan(71)},      {NamedKey::End, scan(79)},
      {NamedKey::PageUp, scan(73)},   {NamedKey::PageDown, scan(81)},  {NamedKey::Insert, scan(82)},
      {NamedKey::Delete, scan(83)},   {NamedKey::F1, scan(59)},        {NamedKey::F2, scan(60)},
      {NamedKey::F9, scan(67)},       {NamedKey::F10, scan(68)},       {NamedKey::F11, scan(133)},
      {NamedKey::F12, scan(134)},     {NamedKey::BackTab, scan(15)},   {NamedKey::Enter, "\r"},
      {NamedKey::Backspace, "\b"},    {NamedKey::Tab, "\t"},
  };
  for (const auto& c : cases) EXPECT_EQ(pcKey(c.key), c.expected) << static_cast<int>(c.key);
}

TEST(PcKeys, CharactersFromTheTerminal) {
  EXPECT_EQ(pcKeyOfCharacter('\n'), "\r");
  EXPECT_EQ(pcKeyOfCharacter('\r'), "\r");
  EXPECT_EQ(pcKeyOfCharacter(127), "\b");
  EXPECT_EQ(pcKeyOfCharacter(8), "\b");
  EXPECT_EQ(pcKeyOfCharacter(27), "\x1b");
  EXPECT_EQ(pcKeyOfCharacter('q'), "q");
  EXPECT_EQ(pcKeyOfCharacter('+'), "+");
  EXPECT_EQ(pcKeyOfCharacter(U'é'), "\x82");  // code page 437 byte, not UTF-8
  EXPECT_EQ(pcKeyOfCharacter(U'\u263A'), "\x01");
  EXPECT_EQ(pcKeyOfCharacter(U'\u4E00'), "");  // no glyph in code page 437
  EXPECT_EQ(pcKeyOfCharacter(0), "");
}

}  // namespace
}  // namespace hostelry
