// The table of the formats that --print writes inns in.
//
// text is plain UTF-8, ansi the same page in the screen's colours, markdown a
// page for notes and wikis, json one object per line for scripts, html one
// page to read and print (the game master's), players-handout the same page
// for the players, foundry a journal entry per line for Foundry VTT. Each inn is written as soon as it is rolled, with a
// separator before every inn but the first, so a long --count run streams.
//
// Each row is one format: the word that names it (--format, the page), its
// file extension and media type, what --help says of it, and the functions
// that make its text. The command line, --help, the completions and the
// page all read the table; a new format is a new value of ExportFormat and
// its row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inn/inn.h"
#include "inn/recipe.h"
#include "inn/settings.h"

namespace hostelry {

enum class ExportFormat { Text, Ansi, Markdown, Json, Html, PlayersHandout, Foundry, Svg, Png, Uvtt };
inline constexpr size_t kExportFormatCount = 10;

// Pixels to the square of a battle map image, when nothing asks another.
inline constexpr int kDefaultMapPixels = 100;

// What a format's writer is given: one inn, its recipe and its number in the
// run (index), the width to wrap prose at, and the pixels to a square of a
// battle map image.
struct ExportInput {
  const Recipe& recipe;
  long index;
  const InnSettings& settings;
  const Inn& inn;
  int width;
  int mapPixels = kDefaultMapPixels;
};

struct ExportFormatRow {
  ExportFormat format;
  std::string_view word;       // "markdown": --format markdown, and the page's name for it
  std::string_view extension;  // ".md"
  std::string_view mediaType;  // "text/markdown; charset=utf-8"
  std::string_view help;       // what --help says after the word, or empty
  // One inn, ended by a line end; for the inns after the first of a run it
  // starts with the format's separator (html: the first starts the page).
  std::string (*writeInn)(const ExportInput& input);
  // What follows the last inn of a run.
  std::string (*writeEnd)();
  // Bytes for a file, not text for a terminal (png).
  bool binary = false;
  // One whole file per inn, which inns cannot follow on the same output
  // (the maps: an image, one SVG document, one JSON object).
  bool oneInnPerFile = false;
  // Its pixels to the square can be chosen (--grid-px).
  bool takesMapPixels = false;
};

// Every format, in the order --help and the errors list them.
extern const std::array<ExportFormatRow, kExportFormatCount> kExportFormats;

// The row of a format, and the row a word names (null for an unknown word).
const ExportFormatRow& exportFormatRow(ExportFormat format);
const ExportFormatRow* findExportFormat(std::string_view word);

// The format a --format word names, or nothing for an unknown word.
std::optional<ExportFormat> parseExportFormat(const std::string& word);
// The words of every format, in table order.
std::vector<std::string> exportFormatWords();

// When --color lets the ansi format use colours.
enum class ColourChoice { Auto, Always, Never };
std::optional<ColourChoice> parseColourChoice(const std::string& word);
// The words of --color, in order.
std::vector<std::string> colourChoiceWords();

// The format actually written: ansi falls back to text with --color=never,
// and with --color=auto when NO_COLOR is set (and not empty) or standard
// output is not a terminal; --color=always colours whatever NO_COLOR says.
ExportFormat effectiveFormat(ExportFormat asked, ColourChoice colour, bool noColorSet, bool outputIsTerminal);

// One inn in the format, as its row writes it; width is the wrapping width
// of the prose (json and html ignore it), mapPixels the pixels to a square
// of a battle map image.
std::string exportInn(ExportFormat format, const Recipe& recipe, long index, const InnSettings& settings,
                      const Inn& inn, int width, int mapPixels = kDefaultMapPixels);

// What follows the last inn of a run (the end of the html page).
std::string exportEnd(ExportFormat format);

}  // namespace hostelry
