// The terminal's keys as curses names them, turned into PC keys.
//
// curses decodes the escape sequences of the keys terminfo describes and
// hands over a key code (KEY_UP, KEY_F(5), KEY_BTAB); the program defines
// one set of sequences itself, the arrows in the normal cursor-key mode
// beside the application mode that terminfo names. Both mappings are here,
// apart from the backend, so that they can be checked without a terminal.
#pragma once

#include <string>
#include <string_view>

#include "screen/backend.h"

namespace hostelry {

// The PC key of a curses key code (what wget_wch gives with KEY_CODE_YES);
// "" for a code that no PC key stands for.
Key pcKeyOfCursesCode(int code);

// The normal-mode sequence of an arrow whose application-mode sequence
// terminfo gives ("ESC O A" gives "ESC [ A"); "" when it is of another form.
std::string normalModeArrow(std::string_view application);

}  // namespace hostelry
