// The 16 colours of PC text mode, as a terminal can show them.
//
// A console cell carries a PC colour: foreground 0..31 (16 and above blink)
// and background 0..15. PC order is not the terminal's ANSI order (PC 1 is
// blue where ANSI 1 is red, PC 6 is brown), and terminals differ in how many
// colours they have. terminalColour picks, for the number of colours the
// terminal reports, the terminal's colour numbers and attributes that look
// most like the PC cell. It knows nothing of curses; the terminal backend
// turns the result into colour pairs and attributes.
#pragma once

namespace hostelry {

// How a cell's colours are shown on a terminal.
struct TerminalColour {
  int foreground = 7;   // terminal colour number, or -1 on a terminal without colours
  int background = 0;   // terminal colour number, or -1 on a terminal without colours
  bool bold = false;    // bright foreground by boldness (8-colour and monochrome terminals)
  bool blink = false;   // PC foreground 16..31
  bool reverse = false; // monochrome terminals: a non-black background
  bool operator==(const TerminalColour&) const = default;
};

// The terminal's colour number of each PC colour 0..15 on a terminal with
// the given number of colours: on 256 and more the nearest colour of the
// 256-colour cube and grey ramp to the PC palette (so brown is brown, not
// the terminal's yellow); on 16 the ANSI colours 0..15; on 8 the ANSI colours
// 0..7, the bright half shown as the dark half (terminalColour adds bold).
int terminalColourNumber(int pcColour, int terminalColours);

// How a PC cell of foreground 0..31 and background 0..15 shows on a terminal
// with terminalColours colours (below 8: a monochrome terminal). Backgrounds
// 8..15 show as 0..7, as on the PC with blinking enabled.
TerminalColour terminalColour(int pcForeground, int pcBackground, int terminalColours);

}  // namespace hostelry
