// The inn as a document: decoded once, read by every export.
//
// The generators leave an inn as markup (code page 437 with display codes).
// innDocument decodes it once into a document that holds no codes at all:
// the title and the name, the settings in words, the five sections as
// paragraphs of coloured runs of UTF-8 text, the food and drink offer as
// courses with their items (as the food step recorded them), the floor plan
// as its rows of glyphs, and the recipe that rolls the inn again. The
// exports (text, ANSI, Markdown, HTML, JSON, journal entries) render this
// document; none of them reads markup.
//
// markupLines is that one decoder: colour codes become the colour of each
// character, pause codes and "~" vanish, "^" breaks a line and NUL is a
// blank. The styled lines and wrapLine below are the text pages' tools: a
// document paragraph turns back into a styled line of glyphs, which the text
// and ANSI pages wrap to the width asked for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export/floor_map.h"
#include "inn/floors.h"
#include "inn/inn.h"
#include "inn/recipe.h"
#include "inn/sections.h"
#include "inn/settings.h"

namespace hostelry {

// One character of an exported line: its glyph (a Unicode code point) and
// the PC colour it is shown in (0..15; 16..31 blink, as on the screen).
struct StyledChar {
  char32_t glyph;
  int8_t colour;
  bool operator==(const StyledChar&) const = default;
};
using StyledLine = std::vector<StyledChar>;

// What an inn whose name is still empty is called in an export.
inline constexpr const char* kNoName = "(no name)";

struct DocumentRun;

// The markup as lines of runs of one colour (UTF-8): codes removed, "^"
// breaks, NUL a blank. A colour code sets the colour of the characters after
// it ("#Z" the base colour); an invalid one is dropped with its letter and
// changes nothing, as on screen. This is the one decoder of markup.
std::vector<std::vector<DocumentRun>> markupRuns(const MarkupText& text, int baseColour);
// The same lines as styled lines, a glyph per character.
std::vector<StyledLine> markupLines(const MarkupText& text, int baseColour);

// The width that asks for no wrapping: each paragraph stays one line.
inline constexpr int kNoWrap = 0;

// One line wrapped at blanks to lines of at most width characters (a word
// longer than that keeps a line of its own). Continuation lines lose their
// leading blanks; a line that starts with a label ("Drink:   ...") continues
// under the text after the label. A width of kNoWrap or less keeps the line
// whole.
std::vector<StyledLine> wrapLine(const StyledLine& line, int width);

// The line's characters without colours, trailing blanks removed (UTF-8).
std::string lineText(const StyledLine& line);
// The line with its trailing blanks removed.
StyledLine trimLineRight(StyledLine line);
// The line with its leading blanks removed.
StyledLine trimLineLeft(const StyledLine& line);

// A stretch of text in one colour (UTF-8; colour a PC colour 0..31).
struct DocumentRun {
  std::string text;
  int colour = 7;
  bool operator==(const DocumentRun&) const = default;
};

// One paragraph: a line of the inn's text as the screen starts it on a row
// of its own, as runs of one colour each. Leading blanks are kept (a
// paragraph may be indented), trailing blanks are not; a paragraph is never
// empty, except a row of the floor plan.
struct DocumentParagraph {
  std::vector<DocumentRun> runs;
  bool gapBefore = false;  // an empty line stands between it and the one before
  int course = 0;          // in a listed menu: the course (1..6) the line lists
  bool operator==(const DocumentParagraph&) const = default;

  // The paragraph's text, all runs joined (UTF-8).
  std::string text() const;
  // The same without its leading blanks.
  std::string plainText() const;
};

struct DocumentSection {
  const char* heading;  // "Entrance", "Layout", ...
  const char* key;      // "entrance", "layout", ...: the section's name in JSON
  bool isPicture;       // the floor plan: shown line for line, never wrapped
  bool forPlayers;      // what the party sees on arriving; the gossip is the game master's
  std::vector<DocumentParagraph> paragraphs;  // a picture's lines all kept, empty ones too
  bool readAloud = false;  // read to the table as the party arrives: boxed in a handout, a quote in a note
};

// A dish or drink of the offer, as the food step drew it, decoded; colour is
// the colour its entry in the data file gives it, when it gives one.
struct DocumentItem {
  std::string text;
  std::optional<int> colour;
  bool operator==(const DocumentItem&) const = default;
};

struct DocumentCourse {
  std::string course;  // "Spirits", "Drink", ...
  std::vector<DocumentItem> items;
  bool operator==(const DocumentCourse&) const = default;
};

// The floor plan: the legend above the picture ("[]=5'") and the picture's
// rows, one glyph per column, trailing blanks cut, as the plan's cells hold
// them. Row 1 of rows is the first row below the legend's; every drawn plan
// has the same number of rows, and a plan never drawn (an inn made by hand)
// none.
struct DocumentPlan {
  std::string legend;
  std::vector<std::string> rows;
  PlanCells cells;  // the plan as drawn, each cell with its feature: what the maps are made of
};

// The settings an inn was rolled with, in the menu's words ("Middle class")
// and in the command line's ("middle").
struct DocumentSettings {
  std::string innClass, innSize, locality, timeOfDay;
  std::string innClassOption, innSizeOption, localityOption, timeOfDayOption;
};

// What the generators handed over, as they wrote it: the settings as
// numbers, the values the steps pass on and the texts in markup (code page
// 437 with display codes). The json format writes them beside the decoded
// document for scripts that roll an inn again; no export decodes them.
struct DocumentSource {
  InnSettings settings;
  int establishmentStyle = 1;
  Text establishmentWord;
  int crowdModifier = 0;
  int patronLevel = 0;
  InnText text;
};

struct InnDocument {
  // The title as the menu shows it, one entry per line of the name's markup
  // (usually one); the nameless inns' title, or kNoName for an empty name.
  std::vector<DocumentParagraph> titleLines;
  std::string title;                // the title's lines joined by blanks, plain
  std::optional<std::string> name;  // the inn's name; none for a nameless inn
  DocumentSettings settings;
  std::string settingsWords;        // "Middle class · Large · Kaledia · Vespers"
  std::string rollCommand;          // "hostelry --seed 123 --class middle ..." (UTF-8)
  // The same command without --data-dir: the inn wherever its data files
  // lie (with their digests, what names it for good, as in exported ids).
  std::string placeFreeRecipe;
  std::string version;              // the program's version, when known
  // The data files' digests and, when one --data-dir cannot name both,
  // where each was read from (inn/recipe.h).
  DataProvenance innNamesFile;
  DataProvenance menuFile;
  uint32_t seed = 0;
  long runIndex = 1;  // K when the command rolls the inn as the last of a --count K run
  long index = 1;     // the inn's number in a --count run
  std::array<DocumentSection, kSections.size()> sections;
  int menuGrade = 0;  // 3: the offer lists one course per line
  std::vector<DocumentCourse> food;
  DocumentPlan plan;
  BuildingFloors floors;  // the stairs and the rooms to let on the floors above
  // The plan in words, from its features and the map's objects: its size,
  // the door's side and what stands in it ("... 2 tables, 12 seats, 1 fire,
  // 4 windows, 1 door."); what the page's text twin and the handouts' map
  // say in place of the picture.
  std::string planDescription;
  // The building as one model on the 5-foot grid, read once from the plan's
  // features: what every map of the inn draws and the description counts.
  FloorMap map;
  DocumentSource source;
};

// The document of an inn: the recipe it was rolled from, its number in a
// --count run, the settings it was rolled with and the generators' output.
InnDocument innDocument(const Recipe& recipe, long index, const InnSettings& settings, const Inn& inn);

// The settings line: the settings in words, then how to roll the inn again
// ("roll again: COMMAND"), UTF-8.
std::string settingsLine(const InnDocument& document);
// The words before the command: "roll again: ", or "inn K of: ".
std::string rollAgainWords(const InnDocument& document);

// A paragraph as a styled line, a glyph per character.
StyledLine styledLine(const DocumentParagraph& paragraph);

// The lines of a section ready to write: prose wrapped to the width with an
// empty line where a gap stands, the picture as it stands; empty lines at
// the start and the end left out.
std::vector<StyledLine> sectionLines(const DocumentSection& section, int width);

// The name of a PC colour 0..15 ("light red"); blinking colours are named
// as their steady ones.
const char* colourName(int pcColour);

}  // namespace hostelry
