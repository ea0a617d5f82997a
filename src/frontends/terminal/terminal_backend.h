// The real terminal, behind the Backend interface.
//
// openTerminal takes over the terminal on standard input and output through
// ncursesw: keys one at a time without echo, the cursor and colours under the
// program's control, the console's code page 437 glyphs drawn as Unicode. The
// backend it returns shows the console on the terminal and reads its keys;
// restore(), or the backend's destruction, gives the terminal back as it was
// found and leaves the last screen visible with the shell prompt below it.
// Fatal signals and exit() restore it too (terminal_guard.h). Only this
// folder knows about curses and termios.
#pragma once

#include <memory>

#include "screen/backend.h"

namespace hostelry {

class TerminalBackend : public Backend {
 public:
  // Restores the terminal (modes, cursor, colours), leaving the last screen
  // visible with the shell prompt below it. Safe to call more than once;
  // after it the backend shows and reads nothing.
  void restore() override = 0;
};

// Takes over the terminal on standard input and output. Returns nullptr,
// having written nothing, when they are not a terminal, or the terminal type
// ($TERM) is unknown or cannot move the cursor.
std::unique_ptr<TerminalBackend> openTerminal();

}  // namespace hostelry
