// DOM key names to PC keys.
#include "frontends/web/dom_keys.h"

#include <array>
#include <charconv>
#include <utility>

#include "base/cp437.h"
#include "inn/recipe.h"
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

Key pcKeyOfDomKey(std::string_view name) {
  constexpr std::string_view kItem = "Item ";
  if (name.substr(0, kItem.size()) == kItem) {
    const std::string_view number = name.substr(kItem.size());
    int item = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), item);
    if (error != std::errc() || end != number.data() + number.size() || item < 1 || item > MenuScreen::kItems)
      return Key();
    return pointerKey(item);
  }
  constexpr std::string_view kChoose = "Choose ";
  if (name.substr(0, kChoose.size()) == kChoose) {
    const std::optional<int16_t> choice = parseChoice(name.substr(kChoose.size()));
    return choice ? choiceKey(*choice) : Key();
  }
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
