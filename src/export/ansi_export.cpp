// PC colours as ANSI escape sequences, and the coloured writer.
#include "export/ansi_export.h"

#include "base/cp437.h"
#include "base/pc_colours.h"
#include "export/text_export.h"

namespace hostelry {

namespace {

// The sixteen ANSI colours every colour terminal has: the screen's mapping
// for such a terminal, written as SGR foreground codes (30..37, 90..97).
constexpr int kAnsiColours = 16;
constexpr int kSgrDark = 30;
constexpr int kSgrBright = 90;
constexpr int kBlinking = 16;  // PC colours from 16 up are the same colour, blinking
constexpr const char* kReset = "\x1b[0m";

}  // namespace

std::string ansiColour(int pcColour) {
  const int colour = pcColour & 31;
  std::string sgr = "\x1b[";
  sgr += colour >= kBlinking ? "5;" : "25;";
  const int ansi = terminalColourNumber(colour % kBlinking, kAnsiColours);
  sgr += std::to_string(ansi < 8 ? kSgrDark + ansi : kSgrBright + ansi - 8);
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
      appendUtf8(out, c.glyph);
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
