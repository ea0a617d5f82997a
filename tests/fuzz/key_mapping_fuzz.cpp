// Fuzz target: the keys of both front ends, as the menu gets them.
//
// The terminal hands the program a key code that curses decoded from the
// terminal's escape sequences (KEY_UP, KEY_F(5)), or a character it read;
// the page hands it the DOM name of a key ("ArrowUp", "F5", "é"). All come
// out as the program's keys (backend.h): one character, or NUL and a scan
// code. The input's first byte says which way the rest goes:
//
//   0 mod 4: the rest is a DOM key name, through pcKeyOfDomKey;
//   1 mod 4: the rest, read as up to four bytes of a code point, is a
//            character typed on the terminal, through pcKeyOfCharacter;
//   2 mod 4: the next two bytes are a curses key code, through
//            pcKeyOfCursesCode;
//   3 mod 4: the rest is an arrow's application-mode sequence as terminfo
//            could give it, through normalModeArrow.
//
// The page's own names are keys of the menu's own: "Item N" (N from 1 to 12)
// its pointer key, "Choose NAME" (a choice as --then names one) its choice
// key, and no key for any other name so begun.
//
// A finding: a crash, a sanitizer report, an exception; a key that is no key
// of the program's (more than two bytes but the page's pointer on an item,
// NUL 0xFF N, a lone NUL, NUL and a scan code no PC key has); the pointer
// from anything but the page's "Item N" for an item 1 to 12; and any key that differs from the one this target works out
// on its own: a named key's scan code from the PC keyboard's table below, a
// character's from its code page 437 glyph (Enter, Backspace and NUL aside),
// no key for a name that is neither one of those names nor exactly one
// well-formed UTF-8 character, nor for a character code page 437 cannot show.
// A curses key code gives the key the page gives for the same key (KEY_UP
// as "ArrowUp", the keypad's corners as Home, End, PageUp and PageDown,
// Shift-Tab as scan code 15), and no key for any other code. A normal-mode
// sequence is made only of "ESC O x", as "ESC [ x".
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "inn/recipe.h"
#include "output_checks.h"
#include "frontends/terminal/curses_keys.h"
#include "frontends/web/dom_keys.h"
#include "screen/menu.h"
#include "screen/pc_keys.h"

#include <curses.h>

using namespace hostelry;
using hostelry::fuzz::finding;

namespace {

Key scan(int code) { return Key{'\0', static_cast<char>(code)}; }

// The PC keyboard's keys by their DOM names, with the scan codes the menu
// reads: arrows, the editing keys, F1 to F12, and the keys that are one
// character.
struct NamedPcKey {
  std::string_view domName;
  Key key;
};
const NamedPcKey kPcKeys[] = {
    {"ArrowUp", scan(72)},   {"ArrowDown", scan(80)}, {"ArrowLeft", scan(75)}, {"ArrowRight", scan(77)},
    {"Up", scan(72)},        {"Down", scan(80)},      {"Left", scan(75)},      {"Right", scan(77)},
    {"Home", scan(71)},      {"End", scan(79)},       {"PageUp", scan(73)},    {"PageDown", scan(81)},
    {"Insert", scan(82)},    {"Delete", scan(83)},    {"F1", scan(59)},        {"F2", scan(60)},
    {"F3", scan(61)},        {"F4", scan(62)},        {"F5", scan(63)},        {"F6", scan(64)},
    {"F7", scan(65)},        {"F8", scan(66)},        {"F9", scan(67)},        {"F10", scan(68)},
    {"F11", scan(133)},      {"F12", scan(134)},      {"Enter", "\r"},         {"Backspace", "\b"},
    {"Tab", "\t"},           {"Escape", "\x1b"},      {"Esc", "\x1b"},
};

bool isPcScanCode(unsigned char code) {
  if (code == 15) return true;  // Shift-Tab
  for (const NamedPcKey& k : kPcKeys) {
    if (k.key.size() == 2 && static_cast<unsigned char>(k.key[1]) == code) return true;
  }
  return false;
}

std::string shown(const Key& key) {
  std::string out;
  for (unsigned char c : key) out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
  return out.empty() ? "(no key)" : out;
}

// A pointer on item N of the menu (a click on the page): NUL, 0xFF, N.
bool isPointerKey(const Key& key) {
  return key.size() == 3 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == 0xFF && key[2] >= 1 && key[2] <= 12;
}

void checkWellFormed(const Key& key, const std::string& what) {
  if (isPointerKey(key)) return;
  if (key.size() > 2) finding(what + " gives a key of " + std::to_string(key.size()) + " bytes: " + shown(key));
  if (key.size() == 1 && key[0] == '\0') finding(what + " gives a lone NUL");
  if (key.size() == 2 && (key[0] != '\0' || !isPcScanCode(static_cast<unsigned char>(key[1]))))
    finding(what + " gives no PC key: " + shown(key));
}

// The key of a typed character, worked out from the glyph table by search.
Key expectedOfCharacter(long cp) {
  if (cp == '\n' || cp == '\r') return "\r";
  if (cp == 8 || cp == 127) return "\b";
  if (cp == 0) return "";
  if (cp < 128) return Key(1, static_cast<char>(cp));
  for (int byte = 1; byte < 256; ++byte) {
    if (byte >= 32 && byte < 127) continue;  // printable ASCII stands for itself
    if (static_cast<long>(cp437ToUnicode(static_cast<uint8_t>(byte))) == cp) return Key(1, static_cast<char>(byte));
  }
  return "";
}

// The page's names: whether the name is one, and then its key as worked out here.
bool pageName(std::string_view name, Key& expected) {
  if (name.rfind("Item ", 0) == 0) {
    const std::string_view number = name.substr(5);
    // A whole number (leading zeros allowed), 1 to 12.
    int item = number.empty() ? 1000 : 0;
    for (char c : number) item = c >= '0' && c <= '9' && item < 100 ? item * 10 + (c - '0') : 1000;
    expected = item >= 1 && item <= 12 ? pointerKey(item) : Key();
    return true;
  }
  if (name.rfind("Choose ", 0) == 0) {
    const Result<std::vector<int16_t>> list = parseChoiceList(name.substr(7));
    const bool one = list.ok() && list->size() == 1 && name.find('*') == std::string_view::npos;
    expected = one ? choiceKey((*list)[0]) : Key();
    return true;
  }
  return false;
}

void checkDomName(std::string_view name) {
  const Key key = pcKeyOfDomKey(name);
  const std::string what = "the DOM key \"" + std::string(name) + "\"";
  Key pageKey;
  if (pageName(name, pageKey)) {
    if (key != pageKey) finding(what + " gives " + shown(key) + ", not " + shown(pageKey));
    return;
  }
  checkWellFormed(key, what);
  Key expected;
  bool named = false;
  for (const NamedPcKey& k : kPcKeys) {
    if (k.domName == name) {
      expected = k.key;
      named = true;
    }
  }
  // "Item N": the page's pointer on item N, 1 to 12, in decimal digits.
  constexpr std::string_view kItem = "Item ";
  if (name.substr(0, kItem.size()) == kItem) {
    const std::string_view digits = name.substr(kItem.size());
    long item = 0;
    bool number = !digits.empty();
    for (size_t k = 0; number && k < digits.size(); ++k) {
      number = digits[k] >= '0' && digits[k] <= '9';
      item = std::min(item * 10 + (digits[k] - '0'), 13L);  // leading zeros and all
    }
    if (number && item >= 1 && item <= 12) expected = Key{'\0', '\xFF', static_cast<char>(item)};
    named = true;
  }
  if (!named && !name.empty()) {
    size_t i = 0;
    const long cp = fuzz::readUtf8(name, i);
    if (cp >= 0 && i == name.size()) expected = expectedOfCharacter(cp);
  }
  if (key != expected) finding(what + " gives " + shown(key) + ", not " + shown(expected));
}

void checkCharacter(const uint8_t* data, size_t size) {
  uint32_t cp = 0;
  std::memcpy(&cp, data, size < 4 ? size : 4);
  cp %= 0x110000;
  const Key key = pcKeyOfCharacter(static_cast<char32_t>(cp));
  const std::string what = "the typed character U+" + std::to_string(cp);
  checkWellFormed(key, what);
  if (key.size() >= 2) finding(what + " gives an extended key: " + shown(key));
  const Key expected = expectedOfCharacter(cp);
  if (key != expected) finding(what + " gives " + shown(key) + ", not " + shown(expected));
}

// The curses key codes of the PC keyboard's keys, each with the DOM name
// of the same key on the page.
struct CursesPcKey {
  int code;
  std::string_view domName;  // "" for Shift-Tab, which the page leaves to the browser
};
const CursesPcKey kCursesKeys[] = {
    {KEY_UP, "ArrowUp"},   {KEY_DOWN, "ArrowDown"},   {KEY_LEFT, "ArrowLeft"}, {KEY_RIGHT, "ArrowRight"},
    {KEY_HOME, "Home"},    {KEY_A1, "Home"},          {KEY_FIND, "Home"},      {KEY_END, "End"},
    {KEY_C1, "End"},       {KEY_SELECT, "End"},       {KEY_PPAGE, "PageUp"},   {KEY_A3, "PageUp"},
    {KEY_NPAGE, "PageDown"}, {KEY_C3, "PageDown"},    {KEY_IC, "Insert"},      {KEY_DC, "Delete"},
    {KEY_ENTER, "Enter"},  {KEY_BACKSPACE, "Backspace"}, {KEY_BTAB, ""},      {KEY_F(1), "F1"},
    {KEY_F(2), "F2"},      {KEY_F(3), "F3"},          {KEY_F(4), "F4"},        {KEY_F(5), "F5"},
    {KEY_F(6), "F6"},      {KEY_F(7), "F7"},          {KEY_F(8), "F8"},        {KEY_F(9), "F9"},
    {KEY_F(10), "F10"},    {KEY_F(11), "F11"},        {KEY_F(12), "F12"},
};

void checkCursesCode(const uint8_t* data, size_t size) {
  const int code = size >= 2 ? data[0] | (data[1] << 8) : size == 1 ? data[0] : 0;
  const Key key = pcKeyOfCursesCode(code);
  const std::string what = "the curses key code " + std::to_string(code);
  checkWellFormed(key, what);
  if (isPointerKey(key)) finding(what + " gives a pointer key, which no keyboard sends");
  Key expected;
  for (const CursesPcKey& k : kCursesKeys) {
    if (k.code == code) expected = k.domName.empty() ? scan(15) : pcKeyOfDomKey(k.domName);
  }
  if (key != expected) finding(what + " gives " + shown(key) + ", not " + shown(expected));
}

void checkArrowSequence(std::string_view application) {
  const std::string normal = normalModeArrow(application);
  if (normal.empty()) {
    if (application.size() == 3 && application.substr(0, 2) == "\x1bO")
      finding("no normal-mode sequence for " + shown(std::string(application)));
    return;
  }
  if (application.size() != 3 || application.substr(0, 2) != "\x1bO" || normal != "\x1b[" + std::string(1, application[2]))
    finding("the normal-mode sequence " + shown(normal) + " for " + shown(std::string(application)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] & 3) {
    case 0: checkDomName(rest); break;
    case 1: checkCharacter(data + 1, size - 1); break;
    case 2: checkCursesCode(data + 1, size - 1); break;
    default: checkArrowSequence(rest); break;
  }
  return 0;
}
