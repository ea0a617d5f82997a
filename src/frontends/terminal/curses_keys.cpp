// curses key codes and the arrows' normal-mode sequences.
#include "frontends/terminal/curses_keys.h"

#include "screen/pc_keys.h"

#include <curses.h>

namespace hostelry {

Key pcKeyOfCursesCode(int code) {
  switch (code) {
    case KEY_UP: return pcKey(NamedKey::Up);
    case KEY_DOWN: return pcKey(NamedKey::Down);
    case KEY_LEFT: return pcKey(NamedKey::Left);
    case KEY_RIGHT: return pcKey(NamedKey::Right);
    case KEY_HOME: case KEY_A1: case KEY_FIND: return pcKey(NamedKey::Home);
    case KEY_END: case KEY_C1: case KEY_SELECT: return pcKey(NamedKey::End);
    case KEY_PPAGE: case KEY_A3: return pcKey(NamedKey::PageUp);
    case KEY_NPAGE: case KEY_C3: return pcKey(NamedKey::PageDown);
    case KEY_IC: return pcKey(NamedKey::Insert);
    case KEY_DC: return pcKey(NamedKey::Delete);
    case KEY_ENTER: return pcKey(NamedKey::Enter);
    case KEY_BACKSPACE: return pcKey(NamedKey::Backspace);
    case KEY_BTAB: return pcKey(NamedKey::BackTab);
    default: break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(12))
    return pcKey(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (code - KEY_F(1))));
  return Key();  // keys the PC keyboard has no code for are dropped
}

std::string normalModeArrow(std::string_view application) {
  if (application.size() != 3 || application.substr(0, 2) != "\x1bO") return "";
  return "\x1b[" + std::string(application.substr(2));
}

}  // namespace hostelry
