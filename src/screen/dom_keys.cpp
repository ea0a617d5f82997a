// DOM key names to PC keys.
#include "screen/dom_keys.h"

#include <array>
#include <utility>

#include "screen/pc_keys.h"

namespace hostelry {

namespace {

constexpr std::array<std::pair<std::string_view, NamedKey>, 28> kNamedKeys = {{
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
}};

// The one code point of a UTF-8 text, or -1 when the text is not exactly one.
long singleCodePoint(std::string_view text) {
  if (text.empty()) return -1;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || text.size() != length) return -1;
  if (length == 1) return lead;
  long code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return -1;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  return code;
}

}  // namespace

Key pcKeyOfDomKey(std::string_view name) {
  if (name == "Escape" || name == "Esc") return Key(1, '\x1b');
  if (name == "Right") return pcKey(NamedKey::Right);
  for (const auto& [domName, key] : kNamedKeys) {
    if (name == domName) return pcKey(key);
  }
  const long code = singleCodePoint(name);
  if (code < 0) return Key();
  return pcKeyOfCharacter(static_cast<char32_t>(code));
}

}  // namespace hostelry
