// The inn as plain text: for a terminal, a file or a pipe.
//
// The page is the inn's name, the settings line with the command that rolls
// the inn again, then each section under its heading, underlined: prose
// wrapped to the width, the floor plan line for line with its legend. The
// ANSI export lays out the same page and only adds the colours, so the
// layout lives here and the plain writer is one of its two writers.
#pragma once

#include <string>
#include <vector>

#include "export/export_document.h"

namespace hostelry {

// The page of one inn as styled lines, in the colours of the screen.
std::vector<StyledLine> textPage(const InnDocument& document, int width);

// The lines as UTF-8 through the glyph table, each ended by a line feed.
std::string plainLines(const std::vector<StyledLine>& lines);

// One inn as plain text.
std::string innAsText(const InnDocument& document, int width);

// What stands between two inns of a --count run.
std::string textSeparator(int width);

}  // namespace hostelry
