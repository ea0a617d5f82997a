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

}  // namespace hostelry
