// Keys as a web browser names them, turned into PC keys.
//
// A browser reports each key press by the name of its key (the DOM's
// KeyboardEvent.key): one printable character ("a", "+", "é"), or a name
// such as "ArrowUp", "F5", "Enter" or "Escape". The web backend passes that
// name here and hands the program the PC key it stands for (backend.h),
// through the same tables as the terminal backend (pc_keys.h). The page
// adds two names of its own: "Item N", a click or tap on menu item N, which
// becomes the menu's pointer key, and "Choose NAME", a choice named as
// --then names it ("Choose class=high", from an option's list), which
// becomes the menu's choice key. No browser code in this file, so the
// translation can be tested anywhere.
#pragma once

#include <string_view>

#include "screen/backend.h"

namespace hostelry {

// The PC key of a DOM key name; "" for a name the program has no key for
// (Shift, Control, a dead key, a character code page 437 cannot show).
Key pcKeyOfDomKey(std::string_view name);

}  // namespace hostelry
