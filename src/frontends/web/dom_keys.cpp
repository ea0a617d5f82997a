// DOM key names to PC keys.
#include "frontends/web/dom_keys.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "base/cp437.h"
#include "screen/menu.h"
#include "screen/pc_keys.h"

namespace hostelry {

namespace {

constexpr std::array<std::pair<std::string_view, NamedKey>, 29> kNamedKeys = {{
    {"ArrowUp", NamedKey::Up},       {"ArrowDown", NamedKey::Down},
    {"ArrowLeft", NamedKey::Left},   {"ArrowRight", NamedKey::Right},
    {"Home", NamedKey::Home},        {"End", NamedKey::End},
    {"PageUp", NamedKey::PageUp},    {"PageDown", NamedKey::PageDown},
    {"Insert", NamedKey::Insert},    {"Delete", NamedKey::Delete},
    {"F1", NamedKey::F1},            {"F2", NamedKey::F2},
    {"F3", NamedKey::F3},            {"F4", NamedKey::F4},
    {"F5", NamedKey::F5},            {"F6", NamedKey::F6},
    {"F7", NamedKey::F7},            {"F8", NamedKey::F8},
    {"F9", NamedKey::F9},            {"F10", NamedKey::F10},
    {"F11", NamedKey::F11},          {"F12", NamedKey::F12},
    {"Enter", NamedKey::Enter},      {"Backspace", NamedKey::Backspace},
    {"Tab", NamedKey::Tab},          {"Up", NamedKey::Up},  // older browsers' names
    {"Down", NamedKey::Down},        {"Left", NamedKey::Left},
    {"Right", NamedKey::Right},
}};

}  // namespace

namespace {

// The number after a page name's word ("Item 5"), or 0 for none in 1..largest.
int numberAfter(std::string_view name, std::string_view word, int largest) {
  if (name.substr(0, word.size()) != word) return 0;
  const std::string_view digits = name.substr(word.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() || number < 1 || number > largest) return 0;
  return number;
}

}  // namespace

Key pcKeyOfDomKey(std::string_view name) {
  if (const int item = numberAfter(name, "Item ", MenuScreen::kItems)) return pointerKey(item);
  if (const int choice = numberAfter(name, "Choice ", INT16_MAX)) return choiceKey(static_cast<int16_t>(choice));
  if (name == "Escape" || name == "Esc") return Key(1, '\x1b');
  for (const auto& [domName, key] : kNamedKeys) {
    if (name == domName) return pcKey(key);
  }
  // A printable key's name is the one character it types.
  const Utf8Char c = decodeUtf8(name);
  if (c.length == 0 || c.length != name.size()) return Key();
  return pcKeyOfCharacter(c.codePoint);
}

}  // namespace hostelry
