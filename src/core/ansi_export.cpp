// PC colours as ANSI escape sequences, and the coloured writer.
#include "core/ansi_export.h"

#include <array>

#include "core/text_export.h"
#include "screen/cp437.h"

namespace hostelry {

namespace {

// The SGR foreground code of each PC colour: black, blue, green, cyan, red,
// magenta, brown, light grey, then the bright ones from dark grey to white.
constexpr std::array<int, 16> kAnsiForeground = {30, 34, 32, 36, 31, 35, 33, 37,
                                                 90, 94, 92, 96, 91, 95, 93, 97};
constexpr int kBlinking = 16;  // PC colours from 16 up are the same colour, blinking
constexpr const char* kReset = "\x1b[0m";

}  // namespace

std::string ansiColour(int pcColour) {
  const int colour = pcColour & 31;
  std::string sgr = "\x1b[";
  sgr += colour >= kBlinking ? "5;" : "25;";
  sgr += std::to_string(kAnsiForeground[static_cast<size_t>(colour % kBlinking)]);
  return sgr + "m";
}

std::string colouredLines(const std::vector<StyledLine>& lines) {
  std::string out;
  for (const StyledLine& line : lines) {
    int current = -1;
    for (const StyledChar& c : trimLineRight(line)) {
      // A blank shows no foreground: it keeps whatever colour is set.
      if (c.glyph != ' ' && c.colour != current) {
        current = c.colour;
        out += ansiColour(current);
      }
      appendUtf8(out, cp437ToUnicode(static_cast<uint8_t>(c.glyph)));
    }
    if (current >= 0) out += kReset;
    out += '\n';
  }
  return out;
}

std::string innAsAnsi(const InnDocument& document, int width) {
  return colouredLines(textPage(document, width));
}

}  // namespace hostelry
