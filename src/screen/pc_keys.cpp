// Translation of terminal keys into PC characters and scan codes.
#include "screen/pc_keys.h"

#include "base/cp437.h"

namespace hostelry {

namespace {

Key extended(int scanCode) { return Key{'\0', static_cast<char>(scanCode)}; }

}  // namespace

Key pcKey(NamedKey key) {
  switch (key) {
    case NamedKey::Up: return extended(72);
    case NamedKey::Down: return extended(80);
    case NamedKey::Left: return extended(75);
    case NamedKey::Right: return extended(77);
    case NamedKey::Home: return extended(71);
    case NamedKey::End: return extended(79);
    case NamedKey::PageUp: return extended(73);
    case NamedKey::PageDown: return extended(81);
    case NamedKey::Insert: return extended(82);
    case NamedKey::Delete: return extended(83);
    case NamedKey::F11: return extended(133);
    case NamedKey::F12: return extended(134);
    case NamedKey::Enter: return Key(1, '\r');
    case NamedKey::Backspace: return Key(1, '\b');
    case NamedKey::Tab: return Key(1, '\t');
    case NamedKey::BackTab: return extended(15);
    default: break;
  }
  // F1..F10 are 59..68, in order.
  return extended(59 + (static_cast<int>(key) - static_cast<int>(NamedKey::F1)));
}

Key pcKeyOfCharacter(char32_t character) {
  if (character == '\n' || character == '\r') return pcKey(NamedKey::Enter);
  if (character == 8 || character == 127) return pcKey(NamedKey::Backspace);
  if (character == 0) return Key();  // Ctrl-Space: no PC key of its own
  if (character < 128) return Key(1, static_cast<char>(character));
  const int byte = unicodeToCp437(character);
  if (byte < 0) return Key();
  return Key(1, static_cast<char>(byte));
}

}  // namespace hostelry
