// The text console: a model of the 80 by 25 colour text screen.
//
// The console is a grid of 25 rows by 80 columns of cells (1-based, row
// first), each holding a code page 437 character and a colour, with a cursor
// and the current colours. Everything the program shows is drawn into this
// model by the markup printers and the menu; a Backend (backend.h) puts it on
// the real terminal and reads the keyboard. Without a backend the console is
// a pure model: keys never arrive and nothing is shown, which is what print
// mode and most tests use.
//
// Writing rules: writing past column 80 goes on at column 1 of the next row,
// but the wrap is made only when the next character is written; until then
// cursorRow and cursorColumn already report that next place. A line end or
// wrap on row 24 or 25 scrolls rows 1 to 24 up by one row and leaves the
// cursor at column 1 of row 24; row 25 never scrolls.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/text.h"
#include "screen/backend.h"

namespace hostelry {

struct Cell {
  uint8_t character = ' ';  // code page 437; NUL shows as a blank
  uint8_t foreground = 7;   // 0..31; 16 and above blink
  uint8_t background = 0;   // 0..15
  bool operator==(const Cell&) const = default;
};

class Console {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kScrollRows = 24;  // rows 1..24 scroll; row 25 does not

  explicit Console(Backend* backend = nullptr) : backend_(backend) {}

  void setBackend(Backend* backend) { backend_ = backend; }
  Backend* backend() const { return backend_; }

  // 80 by 25 colour text mode: the whole grid blank in light grey on black.
  void setTextMode();
  // Blanks rows 1..24 in the current colours; row 25 keeps its content.
  void clearScreen();
  // Row 1..25, column 1..80; otherwise "Illegal function call".
  void locate(int row, int column, std::optional<bool> cursorVisible = std::nullopt);
  // Foreground 0..31, background 0..15; a left-out background keeps its value.
  void setColor(int foreground, std::optional<int> background = std::nullopt);
  void printText(const Text& text);
  void printLine(const Text& text);
  // Writes the text into the cells of one row from the column on, in the
  // colours given, cut at column 80; the cursor and the current colours stay.
  void putText(int row, int column, const Text& text, int foreground, int background);

  int cursorRow() const;
  int cursorColumn() const;
  bool cursorVisible() const { return cursorVisible_; }
  // Whether the next character written wraps from column 80 on row 24 or 25
  // and so scrolls rows 1 to 24.
  bool nextWriteScrolls() const { return wrapPending_ && row_ >= kScrollRows; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  // The keyboard and the tone generator, through the backend.
  Key pollKey();                 // returns at once
  Key readKey(int timeoutMs);    // shows the screen first, then waits up to timeoutMs
  void playTone(double frequencyHz, double clockTicks);
  // Shows the screen on the device now.
  void present();

  const Cell& cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  // The characters of one row, 80 of them, NUL shown as a blank.
  Text rowText(int row) const;

 private:
  void lineEnd();
  void scroll();

  Backend* backend_;
  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  bool wrapPending_ = false;
  bool cursorVisible_ = false;
  uint8_t foreground_ = 7;
  uint8_t background_ = 0;
};

}  // namespace hostelry
