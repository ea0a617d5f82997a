// Browser key names to the PC keys the menu reads.
#include "frontends/web/dom_keys.h"

#include <gtest/gtest.h>

#include "inn/recipe.h"
#include "screen/menu.h"
#include "support/scripted_backend.h"

namespace hostelry {
namespace {

using testing::extendedKey;
using testing::functionKey;

TEST(DomKeys, NamedKeysBecomeScanCodesOrControlCharacters) {
  const struct { const char* name; Key key; } cases[] = {
      {"ArrowUp", extendedKey(72)},   {"ArrowDown", extendedKey(80)}, {"ArrowLeft", extendedKey(75)},
      {"ArrowRight", extendedKey(77)}, {"Home", extendedKey(71)},     {"PageDown", extendedKey(81)},
      {"Delete", extendedKey(83)},    {"F1", functionKey(1)},         {"F10", functionKey(10)},
      {"F11", functionKey(11)},       {"F12", functionKey(12)},       {"Enter", "\r"},
      {"Escape", "\x1b"},             {"Backspace", "\b"},            {"Tab", "\t"},
      {"Up", extendedKey(72)},        {"Right", extendedKey(77)},     {"Esc", "\x1b"},
  };
  for (const auto& c : cases) EXPECT_EQ(pcKeyOfDomKey(c.name), c.key) << c.name;
}

TEST(DomKeys, CharactersAreTheirCodePage437Byte) {
  EXPECT_EQ(pcKeyOfDomKey("a"), "a");
  EXPECT_EQ(pcKeyOfDomKey("S"), "S");
  EXPECT_EQ(pcKeyOfDomKey("+"), "+");
  EXPECT_EQ(pcKeyOfDomKey(" "), " ");
  EXPECT_EQ(pcKeyOfDomKey(";"), ";");  // acts as F1 in the menu
  EXPECT_EQ(pcKeyOfDomKey("\xC3\xA9"), "\x82");  // é
  EXPECT_EQ(pcKeyOfDomKey("\xE2\x96\x91"), "\xB0");  // ░
}

// The page's own name for a click or tap on a menu item.
TEST(DomKeys, AnItemNameIsThePointerKeyOfThatItem) {
  EXPECT_EQ(pcKeyOfDomKey("Item 1"), pointerKey(1));
  EXPECT_EQ(pcKeyOfDomKey("Item 12"), pointerKey(12));
  EXPECT_EQ(pcKeyOfDomKey("Item 8"), std::string("\0\xFF\x08", 3));
}

// The page's name for a choice from an option's list: the --then name.
TEST(DomKeys, AChooseNameIsTheChoiceKeyOfThatChoice) {
  EXPECT_EQ(pcKeyOfDomKey("Choose class=high"), choiceKey(directSettingChoice(kInnClassChoice, 3)));
  EXPECT_EQ(pcKeyOfDomKey("Choose locality=0"), choiceKey(directSettingChoice(kLocalityChoice, 0)));
  EXPECT_EQ(pcKeyOfDomKey("Choose Time=Matins"), choiceKey(directSettingChoice(kTimeOfDayChoice, 7)));
  EXPECT_EQ(pcKeyOfDomKey("Choose layout"), choiceKey(kLayoutChoice));
}

TEST(DomKeys, NamesWithoutAPcKeyGiveNoKey) {
  for (const char* name : {"Choose", "Choose ", "Choose class=posh", "Choose quit", "Choose food*2",
                           "Shift", "Control", "Dead", "Unidentified", "F13", "", "ab", "Item", "Item ",
                           "Item 0", "Item 13", "Item 2x", "Item -1", "Item 99999999999",
                           "\xE2\x82\xAC" /* € */, "\xF0\x9F\x8D\xBA" /* 🍺 */, "\xC3"}) {
    EXPECT_EQ(pcKeyOfDomKey(name), "") << name;
  }
}

}  // namespace
}  // namespace hostelry
