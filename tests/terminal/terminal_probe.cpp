// A small program that puts the terminal backend through its paces for the
// end-to-end tests: it draws every code page 437 glyph and the sixteen
// colours, then shows each key it reads as its bytes on the bottom row.
//   q  restores the terminal and exits with status 0
//   x  leaves through exit(3) without restoring (the at-exit guard must)
//   c  shows the cursor, h hides it again
//   t  waits 300 ms for a key and shows "timeout" if none came
//   r  writes "ROW 24" on row 24 and leaves row 25 as it is
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontends/terminal/terminal_backend.h"
#include "screen/console.h"

using hostelry::Console;
using hostelry::Key;

namespace {

void drawTestCard(Console& console) {
  console.setTextMode();
  console.setColor(14, 0);
  console.locate(1, 1);
  console.printText("TERMINAL PROBE");
  console.setColor(7, 0);
  for (int byte = 0; byte < 256; ++byte) {
    console.locate(3 + byte / 64, 1 + byte % 64);
    console.printText(std::string(1, static_cast<char>(byte)));
  }
  for (int colour = 0; colour < 16; ++colour) {
    console.locate(8, 1 + colour * 3);
    console.setColor(colour, 0);
    console.printText("C" + std::to_string(colour));
    console.locate(9, 1 + colour * 3);
    console.setColor(15, colour);
    console.printText("B" + std::to_string(colour));
  }
  console.locate(10, 1);
  console.setColor(14, 6);
  console.printText("HIGHLIGHT");
  console.setColor(16 + 15, 4);
  console.printText("BLINK");
  console.setColor(7, 0);
  console.locate(25, 1);
  console.printText("READY");
}

std::string describe(const Key& key) {
  std::string text;
  for (unsigned char byte : key) text += (text.empty() ? "" : ",") + std::to_string(byte);
  return text;
}

}  // namespace

int main() {
  auto terminal = hostelry::openTerminal();
  if (!terminal) {
    std::fputs("terminal_probe: not a usable terminal\n", stderr);
    return 2;
  }
  Console console(terminal.get());
  drawTestCard(console);
  int count = 0;
  for (;;) {
    Key key = console.readKey(-1);
    if (key == "q") break;
    if (key == "x") std::exit(3);
    if (key == "c") console.locate(12, 5, true);
    if (key == "h") console.locate(12, 5, false);
    if (key == "r") {
      console.locate(24, 1);
      console.printText("ROW 24");
      console.present();
      continue;
    }
    std::string shown = "KEY " + std::to_string(++count) + ": " + describe(key);
    if (key == "t") shown += console.readKey(300).empty() ? " timeout" : " key";
    const bool cursor = console.cursorVisible();
    console.locate(25, 1, cursor);
    console.setColor(7, 0);
    shown.resize(79, ' ');
    console.printText(shown);
    if (cursor) console.locate(12, 5, true);
  }
  terminal->restore();
  return 0;
}
