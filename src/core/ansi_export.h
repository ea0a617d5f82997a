// The inn as text in the screen's colours, for a colour terminal.
//
// The page is the text export's page; each character is written in the
// colour it has on the screen, through SGR escape sequences. The screen's
// colours are the sixteen of PC text mode, whose order is not the order of
// the ANSI colours, so each is mapped to its ANSI counterpart (brown, PC 6,
// is ANSI yellow, the dim shade terminals show it in). Colours 16..31 blink.
#pragma once

#include <string>
#include <vector>

#include "core/export_document.h"

namespace hostelry {

// The SGR sequence that selects a PC foreground colour (0..31).
std::string ansiColour(int pcColour);

// The lines as UTF-8 with colour sequences; every line that changed the
// colour ends with a reset, so no colour leaks into the next line.
std::string colouredLines(const std::vector<StyledLine>& lines);

// One inn as coloured text.
std::string innAsAnsi(const InnDocument& document, int width);

}  // namespace hostelry
