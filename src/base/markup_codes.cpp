// The colour a markup colour code selects.
#include "base/markup_codes.h"

namespace hostelry {

int colourOfCode(const MarkupText& text, size_t hashAt, int baseColour) {
  if (hashAt + 1 >= text.size()) return -1;
  const char x = text[hashAt + 1];
  if (x == kRestoreColour) return baseColour;
  const int colour = static_cast<unsigned char>(x) - 64;
  return colour >= 0 && colour <= 31 ? colour : -1;
}

int lineBreaksIn(const MarkupText& text) {
  int breaks = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kColourCode || text[i] == kPauseCode)
      ++i;  // the code's letter goes with it
    else if (text[i] == kLineBreak)
      ++breaks;
  }
  return breaks;
}

}  // namespace hostelry
