// The inn as text in the screen's colours, for a colour terminal.
//
// The page is the text export's page; each character is written in the
// colour it has on the screen, through SGR escape sequences. The screen's
// colours are the sixteen of PC text mode, whose order is not the order of
// the ANSI colours; each is mapped as the screen maps it on a 16-colour
// terminal (brown, PC 6, is ANSI yellow, the dim shade terminals show it in),
// since those sixteen are the colours every colour terminal has. Colours
// 16..31 blink.
#pragma once

#include <string>
#include <vector>

#include "export/export_document.h"

namespace hostelry {

// The SGR sequence that selects a PC foreground colour (0..31).
std::string ansiColour(int pcColour);

// The lines as UTF-8 with colour sequences; every line that changed the
// colour ends with a reset, so no colour leaks into the next line.
std::string colouredLines(const std::vector<StyledLine>& lines);

// One inn as coloured text.
std::string innAsAnsi(const InnDocument& document, int width);

}  // namespace hostelry
