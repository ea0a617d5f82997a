// The web page, behind the Backend interface.
//
// In the browser the program runs as WebAssembly inside a page (web/), which
// draws the console's 80 by 25 cells, queues the keys the user presses and
// the items the user clicks, and wakes the program when a key arrives. The
// program's blocking waits stay as they are through Asyncify: a poll without
// a wait takes a queued key or none and returns at once, without yielding to
// the browser, so a pane prints in one go; a timed poll (a pacing step) only
// runs up time on the page's clock and sleeps once that time is worth a frame
// of the browser, so pacing keeps the speed it has in a terminal; a wait for
// a key shows the screen and sleeps until the page has one. Only this folder
// knows about Emscripten and the page.
#pragma once

#include <array>
#include <cstdint>

#include "screen/backend.h"
#include "screen/console.h"

namespace hostelry {

class WebBackend final : public Backend {
 public:
  void present(const Console& console) override;
  Key readKey(int timeoutMs) override;
  // The page makes no sound: a browser lets a page play sound only after
  // the user asked for it, and the terminal program is silent too.
  void playTone(double, double) override {}

 private:
  // A key from the page's queue, or "" when there is none; never waits.
  Key takeKey();
  // Hands the page the cells presented last, if they changed since.
  void show();
  // Sleeps until the page's clock reaches due_, showing the screen first.
  void sleepUntilDue();

  // One word a cell: the glyph's code point in the low 16 bits, the
  // foreground (0..31) from bit 16, the background (0..15) from bit 21.
  std::array<uint32_t, Console::kRows * Console::kColumns> cells_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = false;
  bool changed_ = true;
  double due_ = 0;  // the page's clock (ms) up to which pacing has waited
};

}  // namespace hostelry
