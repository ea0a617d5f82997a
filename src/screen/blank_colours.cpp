// Blank cells take the foreground of the glyph after them.
#include "screen/blank_colours.h"

namespace hostelry {

void evenBlankForegrounds(std::array<Cell, Console::kColumns>& row) {
  constexpr uint8_t kLightGrey = 7;
  int next = -1;    // the foreground of the nearest glyph to the right
  int lastEnd = 0;  // the column after the row's last glyph (0: none)
  for (int column = Console::kColumns - 1; column >= 0; --column) {
    Cell& cell = row[static_cast<size_t>(column)];
    if (!isBlankCell(cell)) {
      if (next < 0) lastEnd = column + 1;
      next = cell.foreground;
    } else if (next >= 0) {
      cell.foreground = static_cast<uint8_t>(next);
    }
  }
  const uint8_t trailing = lastEnd > 0 ? row[static_cast<size_t>(lastEnd - 1)].foreground : kLightGrey;
  for (int column = lastEnd; column < Console::kColumns; ++column) row[static_cast<size_t>(column)].foreground = trailing;
}

}  // namespace hostelry
