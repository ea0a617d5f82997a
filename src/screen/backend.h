// The platform's side of the console: the one narrow interface behind which
// the real terminal sits.
//
// The console model (console.h) keeps what is on screen; a Backend shows that
// grid on a device and reads its keyboard. Nothing above this interface knows
// about termios or curses: the program uses the ncurses backend under
// frontends/terminal/, the web page one under frontends/web/, tests use a
// scripted one, and print mode uses none.
#pragma once

#include <string>

namespace hostelry {

class Console;

// A key as the program sees it: "" for no key, one character (Enter 13,
// Escape 27, Backspace 8 ...), or NUL followed by the scan code of an
// extended key (Up 72, Down 80, Left 75, Right 77, F1..F10 59..68, F11 133,
// F12 134).
using Key = std::string;

class Backend {
 public:
  virtual ~Backend() = default;

  // Puts the console's grid and cursor on the device. Only what changed since
  // the last call needs to be written.
  virtual void present(const Console& console) = 0;

  // The next key; "" when none arrives within timeoutMs milliseconds
  // (0: return at once; a negative value: wait until one arrives).
  virtual Key readKey(int timeoutMs) = 0;

  // Sounds a tone, or nothing on a device without one.
  virtual void playTone(double frequencyHz, double clockTicks) = 0;

  // Gives the device back as it was found, the last screen left visible;
  // after it the backend shows and reads nothing. Safe to call more than
  // once; a device that was never taken over has nothing to give back.
  virtual void restore() {}
};

}  // namespace hostelry
