// Fuzz target: the markup wrapper and printers over arbitrary text.
//
// The input's first three bytes choose the printer (plain or paced), the
// row and column printing starts at, the base colour and whether a bottom row
// is set; the next byte says how many of the following bytes are keys that
// the keyboard hands the pacing steps (space, "+", "-", Escape ...); the rest
// is the text. wrapMarkup is checked on every input: it may only turn blanks
// into line breaks and append its two blanks.
//
// What counts as a clean end: with a bottom row set (as the menu screen
// prints) the printers must never fail. Without one, a line break below row
// 25 moves the cursor off the screen, which the console reports as "Illegal
// function call" by design; that ProgramFailure is a reported end, not a
// crash. Any other exception, a crash or a sanitizer report is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/failure.h"
#include "screen/console.h"
#include "screen/markup.h"

using namespace hostelry;

namespace {

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

// A keyboard that hands out the input's key bytes to the polls, then no key
// for a while, then the space bar, as an impatient user would: that bounds
// the pacing polls of one input without leaving the pauses untried. A wait
// for a key always gets Enter, so Escape in the pacing never hangs.
class FuzzKeyboard : public Backend {
 public:
  static constexpr size_t kPatience = 2000;  // idle polls before the space bar

  FuzzKeyboard(const uint8_t* keys, size_t count) : keys_(keys), count_(count) {}
  void present(const Console&) override {}
  Key readKey(int timeoutMs) override {
    if (next_ < count_) return Key(1, static_cast<char>(keys_[next_++]));
    if (timeoutMs < 0) return Key("\r");
    return ++idlePolls_ > kPatience ? Key(" ") : Key();
  }
  void playTone(double, double) override {}

 private:
  const uint8_t* keys_;
  size_t count_;
  size_t next_ = 0;
  size_t idlePolls_ = 0;
};

void checkWrap(const MarkupText& text, int width) {
  const MarkupText padded = text + "  ";
  const MarkupText wrapped = wrapMarkup(text, width);
  if (wrapped.size() != padded.size()) finding("wrapMarkup changed the length");
  for (size_t i = 0; i < padded.size(); ++i) {
    if (wrapped[i] == padded[i]) continue;
    if (wrapped[i] == '^' && padded[i] == ' ') continue;
    finding("wrapMarkup changed a character other than a blank");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const bool paced = data[0] & 1;
  const bool bottomSet = data[0] & 2;
  const int baseColour = (data[0] >> 2) % 16;
  const int row = 1 + data[1] % Console::kRows;
  const int column = 1 + data[2] % Console::kColumns;
  const size_t keyCount = std::min<size_t>(data[3] % 16, size - 4);
  const uint8_t* keys = data + 4;
  const MarkupText text(reinterpret_cast<const char*>(data + 4 + keyCount), size - 4 - keyCount);

  checkWrap(text, 78 - column);
  checkWrap(text, static_cast<int8_t>(data[2]));

  FuzzKeyboard keyboard(keys, keyCount);
  Console console(&keyboard);
  console.setTextMode();
  MarkupState state;
  state.baseColour = static_cast<int16_t>(baseColour);
  MarkupPrinter printer(console, state);
  const int bottomRow = bottomSet ? std::max(row, 1 + data[1] / Console::kRows % Console::kRows) : 0;
  printer.setBottomRow(bottomRow);
  console.locate(row, column);
  try {
    if (paced)
      printer.printPaced(text);
    else
      printer.printMarkup(text);
  } catch (const ProgramFailure& failure) {
    if (bottomSet || failure.kind() != FailureKind::IllegalFunctionCall)
      finding("the printer failed");
    return 0;
  }
  if (bottomSet) {
    // The text was cut rather than written below the bottom row or scrolled
    // the screen: the rows above the one printing began on are still blank.
    if (printer.lowestRowWritten() > bottomRow) finding("printed below the bottom row");
    for (int r = bottomRow + 1; r <= Console::kRows; ++r)
      for (int c = 1; c <= Console::kColumns; ++c)
        if (console.cell(r, c) != Cell{}) finding("a row below the bottom row was written");
    for (int r = 1; r < row; ++r)
      for (int c = 1; c <= Console::kColumns; ++c)
        if (console.cell(r, c) != Cell{}) finding("the screen scrolled");
  }
  if (paced && state.skipPacing) finding("skipPacing left set after a paced text");
  if (state.pacingDelay < 1 || state.pacingDelay > 26) finding("pacing delay off its ladder");
  return 0;
}
