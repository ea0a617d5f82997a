// The real terminal, behind the Backend interface.
//
// openTerminal takes over the terminal (raw keys, no echo, alternate
// handling of colours and line drawing) and returns the backend that shows
// the console on it; closeTerminal, or the backend's destruction, restores
// the terminal to the state it was found in. Only this folder knows about
// curses and termios.
#pragma once

#include <memory>

#include "screen/backend.h"

namespace hostelry {

class TerminalBackend : public Backend {
 public:
  // Restores the terminal (modes, cursor, colours), leaving the last screen
  // visible with the shell prompt below it. Safe to call more than once.
  virtual void restore() = 0;
};

// Takes over the terminal on standard input and output.
std::unique_ptr<TerminalBackend> openTerminal();

}  // namespace hostelry
