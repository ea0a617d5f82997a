// The readable form of an inn, shared by the text, ANSI and Markdown exports.
//
// An exported inn is its name, a line with its settings in words and the
// command that rolls it again, and the five sections of the menu with their
// texts. The texts are markup as the generators made them; this file turns
// them into styled lines: the display codes taken out (colour codes become
// the colour of each character, pause codes and "~" vanish), "^" as line
// breaks, NUL as a blank. Prose is wrapped here to the width the caller asks
// for, never to the menu's pane; the floor plan is a picture and is never
// wrapped. Characters stay code page 437 bytes until a format writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "inn/inn.h"
#include "inn/recipe.h"
#include "inn/sections.h"
#include "inn/settings.h"

namespace hostelry {

// One character of an exported line: a code page 437 byte and the PC colour
// it is shown in (0..15; 16..31 blink, as on the screen).
struct StyledChar {
  char glyph;
  int8_t colour;
  bool operator==(const StyledChar&) const = default;
};
using StyledLine = std::vector<StyledChar>;

// What an inn whose name is still empty is called in an export.
inline constexpr const char* kNoName = "(no name)";

// The markup as lines: codes removed, "^" breaks, NUL a blank. A colour code
// sets the colour of the characters after it ("#Z" the base colour); an
// invalid one is dropped with its letter and changes nothing, as on screen.
std::vector<StyledLine> markupLines(const MarkupText& text, int baseColour);

// One line wrapped at blanks to lines of at most width characters (a word
// longer than that keeps a line of its own). Continuation lines lose their
// leading blanks; a line that starts with a label ("Drink:   ...") continues
// under the text after the label.
std::vector<StyledLine> wrapLine(const StyledLine& line, int width);

// The line's characters without colours, trailing blanks removed (cp437).
std::string lineText(const StyledLine& line);
// The line with its trailing blanks removed.
StyledLine trimLineRight(StyledLine line);
// The line with its leading blanks removed.
StyledLine trimLineLeft(const StyledLine& line);

struct ExportSection {
  const char* heading;  // "Entrance", "Layout", ...
  MarkupText text;
  bool isPicture;       // the floor plan: shown line for line, never wrapped
};

struct InnDocument {
  MarkupText name;
  Text settingsWords;         // "Middle class · Large · Kaledia · Vespers"
  Text rollCommand;           // "hostelry --seed 123 --class middle ..."
  long runIndex = 1;          // K when the command rolls the inn as the last of a --count K run
  long index = 1;             // the inn's number in a --count run
  std::array<ExportSection, kSections.size()> sections;
};

// The five sections in menu order with their texts and headings; the
// settings words name the settings the inn was rolled with, the command is
// the recipe's.
InnDocument innDocument(const Recipe& recipe, long index, const InnSettings& settings, const Inn& inn);

// The recipe's command as code page 437 (a data directory's name is UTF-8,
// usually; a byte it cannot show becomes "?").
Text recipeCommandText(const Recipe& recipe);

// The settings line: the settings in words, then how to roll the inn again
// ("roll again: COMMAND").
Text settingsLine(const InnDocument& document);
// The words before the command: "roll again: ", or "inn K of: ".
Text rollAgainWords(const InnDocument& document);

// The lines of a section ready to write: prose wrapped to the width with
// runs of empty lines cut to one, the picture as it stands; empty lines at
// the start and the end left out.
std::vector<StyledLine> sectionLines(const ExportSection& section, int width);

}  // namespace hostelry
