// The foreground of blank cells, chosen to keep terminal output small.
//
// A blank cell shows only its background: its foreground, and the bold and
// blink that a foreground may bring, are invisible on it. The terminal
// backend therefore gives every blank the foreground of the next glyph on its
// row (blanks after the row's last glyph take that glyph's, and a row of
// blanks only takes light grey) before it draws the row. What the user sees
// is the same, but curses no longer changes colours at each gap before a
// text or before clearing the end of a row, and a key that moves the
// highlight sends little more than the cells it changes.
#pragma once

#include <array>

#include "screen/console.h"

namespace hostelry {

// Whether a cell shows no glyph: a blank or a NUL.
inline bool isBlankCell(const Cell& cell) { return cell.character == ' ' || cell.character == 0; }

// Gives the row's blanks their foregrounds as above; glyphs and backgrounds
// stay as they are.
void evenBlankForegrounds(std::array<Cell, Console::kColumns>& row);

}  // namespace hostelry
