// The console model's writing, wrapping and scrolling rules.
#include "screen/console.h"

#include <stdexcept>

#include "base/failure.h"

namespace hostelry {

void Console::setTextMode() {
  foreground_ = 7;
  background_ = 0;
  for (auto& row : cells_) row.fill(Cell{});
  row_ = column_ = 1;
  wrapPending_ = false;
}

void Console::clearScreen() {
  // One blank row, copied to the others: every new inn clears the screen.
  cells_[0].fill(Cell{' ', foreground_, background_});
  for (int r = 1; r < kScrollRows; ++r) cells_[r] = cells_[0];
  row_ = column_ = 1;
  wrapPending_ = false;
}

void Console::locate(int row, int column, std::optional<bool> visible) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) failIllegalFunctionCall();
  row_ = row;
  column_ = column;
  wrapPending_ = false;
  if (visible) cursorVisible_ = *visible;
}

void Console::setColor(int foreground, std::optional<int> background) {
  if (foreground < 0 || foreground > 31) failIllegalFunctionCall();
  if (background && (*background < 0 || *background > 15)) failIllegalFunctionCall();
  foreground_ = static_cast<uint8_t>(foreground);
  if (background) background_ = static_cast<uint8_t>(*background);
}

void Console::scroll() {
  for (int r = 0; r + 1 < kScrollRows; ++r) cells_[r] = cells_[r + 1];
  cells_[kScrollRows - 1].fill(Cell{' ', foreground_, background_});
}

void Console::lineEnd() {
  wrapPending_ = false;
  column_ = 1;
  if (row_ >= kScrollRows) {
    scroll();
    row_ = kScrollRows;
  } else {
    ++row_;
  }
}

void Console::printText(const Text& text) {
  for (char c : text) {
    if (wrapPending_) lineEnd();
    cells_[row_ - 1][column_ - 1] = Cell{static_cast<uint8_t>(c), foreground_, background_};
    if (column_ == kColumns)
      wrapPending_ = true;
    else
      ++column_;
  }
}

void Console::printLine(const Text& text) {
  printText(text);
  // A wrap still pending after the last character is this line end.
  lineEnd();
}

void Console::putText(int row, int column, const Text& text, int foreground, int background) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) failIllegalFunctionCall();
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) failIllegalFunctionCall();
  for (size_t i = 0; i < text.size() && column + static_cast<int>(i) <= kColumns; ++i)
    cells_[row - 1][column - 1 + i] = Cell{static_cast<uint8_t>(text[i]), static_cast<uint8_t>(foreground),
                                           static_cast<uint8_t>(background)};
}

int Console::cursorRow() const {
  if (!wrapPending_) return row_;
  return row_ >= kScrollRows ? kScrollRows : row_ + 1;
}

int Console::cursorColumn() const { return wrapPending_ ? 1 : column_; }

Key Console::pollKey() { return backend_ ? backend_->readKey(0) : Key(); }

Key Console::readKey(int timeoutMs) {
  // Without a device no key can ever arrive: waiting for one would hang.
  if (!backend_ && timeoutMs < 0) throw std::logic_error("waiting for a key without a keyboard");
  if (!backend_) return Key();
  backend_->present(*this);
  return backend_->readKey(timeoutMs);
}

void Console::playTone(double frequencyHz, double clockTicks) {
  if (backend_) backend_->playTone(frequencyHz, clockTicks);
}

void Console::present() {
  if (backend_) backend_->present(*this);
}

Text Console::rowText(int row) const {
  Text text;
  for (const Cell& c : cells_[row - 1]) text += c.character == 0 ? ' ' : static_cast<char>(c.character);
  return text;
}

}  // namespace hostelry
