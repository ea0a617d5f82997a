// Keys as the program sees them: PC characters and scan codes.
//
// The program reads keys as the PC keyboard gave them (backend.h): one
// character, or NUL and the scan code of an extended key. A terminal sends
// other things: a named key its driver recognised (an arrow, a function key),
// a Unicode character, or a control character (Enter as 10 or 13, Backspace
// as 8 or 127). These functions translate both into the program's keys; the
// terminal backend recognises the named keys and hands them over here. No
// curses in this file, so the tables can be tested without a terminal.
#pragma once

#include "screen/backend.h"

namespace hostelry {

enum class NamedKey {
  Up, Down, Left, Right,
  Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Enter, Backspace, Tab, BackTab,
};

// The key of a named key: NUL + scan code (Up 72, Down 80, Left 75, Right 77,
// Home 71, End 79, PageUp 73, PageDown 81, Insert 82, Delete 83, F1..F10
// 59..68, F11 133, F12 134, Shift-Tab 15), or one character (Enter 13,
// Backspace 8, Tab 9).
Key pcKey(NamedKey key);

// The key of a character typed on the terminal: Enter (10 or 13) as 13,
// Backspace (8 or 127) as 8, other ASCII as itself, other characters as their
// code page 437 byte; "" for a character code page 437 cannot show.
Key pcKeyOfCharacter(char32_t character);

}  // namespace hostelry
