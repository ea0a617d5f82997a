// Markup text and its printers.
//
// Every text the program shows is a MarkupText: code page 437 characters with
// a few display codes. "#" + x sets the foreground colour to code(x) - 64
// ("#Z" restores the base colour); "^" breaks the line, resuming at the
// column where printing began; "~" anywhere ends the text without a line end;
// the grave accent + x pauses the paced printer for 7 * (code(x) - 64) pacing
// steps; NUL prints a blank. The printers wrap the text to the space left on
// the line and draw it into the console model; the paced printer types it
// character by character with a brief colour flash.
//
// The printers keep no state of their own beyond MarkupState: the base
// colour each print starts in, the pacing delay the speed keys change, and
// the flag that skips the rest of a paced text's pauses.
#pragma once

#include <cstdint>

#include "base/markup_codes.h"
#include "base/text.h"
#include "screen/console.h"

namespace hostelry {

struct MarkupState {
  int16_t baseColour = 7;   // the colour each print starts in and "#Z" restores
  int16_t pacingDelay = 7;  // half the number of keyboard polls of one pacing step
  bool skipPacing = false;  // set by the space bar during a paced text
};

// The text with line breaks inserted so that it fits lines of the width.
MarkupText wrapMarkup(const MarkupText& text, int width);
// The text preceded by NULs that centre it in a field of the width.
MarkupText centreMarkup(const MarkupText& text, int width);
// The columns a menu label takes: display codes count zero.
int labelWidth(const MarkupText& text);

class MarkupPrinter {
 public:
  MarkupPrinter(Console& console, MarkupState& state) : console_(console), state_(state) {}

  Console& console() { return console_; }
  MarkupState& state() { return state_; }

  void printMarkup(const MarkupText& text);
  void printPaced(const MarkupText& text);
  // Blanks the rectangle in black on black and leaves the cursor at its top
  // left; a window one column wide or one row high is left alone.
  void clearWindow(int left, int top, int right, int bottom);
  // Waits for one key and clicks.
  Key waitKey();
  // One unit of delay, during which the speed keys, the space bar and Escape act.
  void pacingStep();
  // "+" shortens the pacing delay, "-" lengthens it; whether it changed.
  bool adjustPacing(const Key& key);

  // Cuts printed text below this row (0: no limit), so that a long text can
  // never scroll the screen: rows beyond it are not written and a line end
  // that would scroll stays on the last row.
  void setBottomRow(int row) { bottomRow_ = row; }
  // The lowest row the last print wrote to.
  int lowestRowWritten() const { return lowestRow_; }

 private:
  void print(const MarkupText& text, bool paced);
  bool nextRow(int column);  // false when the text is cut there
  void endLine();
  void putCharacter(char c);
  void flash(char c, int colour);

  Console& console_;
  MarkupState& state_;
  int bottomRow_ = 0;
  int lowestRow_ = 0;
  bool cut_ = false;
};

}  // namespace hostelry
