// The display codes of markup text.
//
// Every text the program shows or exports is markup: code page 437
// characters with a few display codes. "#" + x sets the foreground colour to
// code(x) - 64 ("#Z" restores the base colour); "^" breaks the line; "~" ends
// the text without a line end; the grave accent + x pauses paced printing.
// The codes are defined here once, for every reader of markup: the screen's
// printers, the exports and the data checker.
#pragma once

#include <cstddef>

#include "base/text.h"

namespace hostelry {

constexpr char kColourCode = '#';     // + a letter: a colour
constexpr char kRestoreColour = 'Z';  // the letter that restores the base colour
constexpr char kPauseCode = '`';      // + a letter: a pause in paced printing
constexpr char kLineBreak = '^';
constexpr char kNoLineEnd = '~';

// The colour a "#" code selects, or -1 when the code is not a colour: a "#"
// at the very end, or one whose letter gives no console colour. Such a code
// leaves the colour as it was (texts come partly from the user's data files,
// and a stray "#" must not end the program).
int colourOfCode(const MarkupText& text, size_t hashAt, int baseColour);

// How many lines the text breaks before its end: its "^" codes, those that
// a colour or pause code takes as its letter not counted. The line a text
// goes on to next is this number (the first line is 0).
int lineBreaksIn(const MarkupText& text);

}  // namespace hostelry
