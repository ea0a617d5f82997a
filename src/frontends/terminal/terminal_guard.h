// The last line of defence for the terminal: restoring it when the program
// is killed by a signal or leaves through exit().
//
// While the terminal is taken over, SIGINT, SIGTERM, SIGHUP and SIGQUIT are
// caught: the handler writes the terminal's own reset sequence (leave the
// alternate screen, plain colours, visible cursor, keypad off) and puts back
// the terminal modes found at start, both with async-signal-safe calls, then
// lets the signal take its default action, so the program still dies of it
// and its parent sees that. Ctrl-Z is left to curses, which suspends with the
// terminal restored and redraws on `fg`. An exit() that skips the backend's
// destruction still restores the terminal through the handler registered
// with atexit.
//
// Signals reach no object, so this is the one place with program-wide state:
// the saved modes, the reset sequence and the backend to restore at exit.
#pragma once

#include <string>

namespace hostelry {

class TerminalBackend;

// Catches the signals, with the terminal modes of standard input as they are
// now. Installed before curses starts, so that curses leaves these signals to
// us rather than exiting with a status of its own.
void armTerminalGuard();

// The bytes that reset the terminal's screen state; set once curses knows the
// terminal type.
void setTerminalResetSequence(const std::string& sequence);

// The backend whose restore() runs if the program leaves through exit().
void guardTerminalAtExit(TerminalBackend* backend);

// Puts the signal handlers back as they were and forgets the backend.
void disarmTerminalGuard();

}  // namespace hostelry
