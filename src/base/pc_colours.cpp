// PC text-mode colours mapped onto 8-, 16- and 256-colour terminals.
#include "base/pc_colours.h"

#include <array>

namespace hostelry {

namespace {

// PC colour -> ANSI colour: black, blue, green, cyan, red, magenta, brown,
// light grey; the bright half in the same order.
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// PC colour -> xterm 256-colour palette, nearest to the VGA palette:
// 0x00/0xAA/0x55/0xFF levels taken to the cube's 0/175/95/255 and the greys
// to the grey ramp. Brown (0xAA5500) is cube colour 130.
constexpr std::array<int, 16> k256OfPc = {16,  19,  34,  37,  124, 127, 130, 248,
                                          240, 63,  83,  87,  203, 207, 227, 231};

}  // namespace

int terminalColourNumber(int pcColour, int terminalColours) {
  pcColour &= 15;
  if (terminalColours >= 256) return k256OfPc[pcColour];
  int ansi = kAnsiOfPc[pcColour & 7];
  if (terminalColours >= 16 && pcColour >= 8) ansi += 8;
  return ansi;
}

TerminalColour terminalColour(int pcForeground, int pcBackground, int terminalColours) {
  TerminalColour shown;
  shown.blink = pcForeground >= 16;
  const int foreground = pcForeground & 15;
  const int background = pcBackground & 7;
  if (terminalColours < 8) {
    shown.foreground = -1;
    shown.background = -1;
    shown.bold = foreground >= 8;
    shown.reverse = background != 0;
    return shown;
  }
  shown.foreground = terminalColourNumber(foreground, terminalColours);
  shown.background = terminalColourNumber(background, terminalColours);
  shown.bold = terminalColours < 16 && foreground >= 8;
  return shown;
}

}  // namespace hostelry
