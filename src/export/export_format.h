// The table of the formats that --print writes inns in.
//
// text is plain UTF-8, ansi the same page in the screen's colours, markdown a
// page for notes and wikis, json one object per line for scripts, html one
// page to read and print (the game master's), players-handout the same page
// for the players, foundry a journal entry per line for Foundry VTT,
// foundry-module a Foundry module of the whole run (a folder, with --out). Each inn is written as soon as it is rolled, with a
// separator before every inn but the first, so a long --count run streams.
//
// Each row is one format: the word that names it (--format, the page), its
// file extension and media type, what --help says of it, the function that
// writes an inn's document in it and whether its prose is wrapped. The
// caller builds an inn's document once, for everything it writes of it. The
// command line, --help, the completions and the page all read the table; a
// new format is a new value of ExportFormat, its writer and its row.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_document.h"

namespace hostelry {

enum class ExportFormat { Text, Ansi, Markdown, Json, Html, PlayersHandout, Foundry, Svg, Png, Uvtt, FoundryModule };

// Pixels to the square of a battle map image, when nothing asks another.
inline constexpr int kDefaultMapPixels = 100;

// How a format's writer writes one inn of a document: the width to wrap
// prose at (kNoWrap: each paragraph on one line), the pixels to a square of
// a battle map image, and the inn's place in what is being written (1: it
// starts the output, as each file of its own does; a later inn starts with
// the format's separator).
struct ExportOptions {
  int width = kNoWrap;
  int mapPixels = kDefaultMapPixels;
  long position = 1;
  int floor = 0;  // which floor a map shows: 0 the ground floor, 1 the one above, ...
};

struct ExportFormatRow {
  ExportFormat format;
  std::string_view word;       // "markdown": --format markdown, and the page's name for it
  std::string_view extension;  // ".md"
  std::string_view mediaType;  // "text/markdown; charset=utf-8"
  std::string_view help;       // what --help says after the word, or empty
  // One inn, ended by a line end; for the inns after the first of a run it
  // starts with the format's separator (html: the first starts the page).
  std::string (*write)(const InnDocument& document, const ExportOptions& options);
  // What follows the last inn of a run.
  std::string (*writeEnd)();
  // Its prose is wrapped to the terminal's width (the page's: its export
  // width) unless --wrap asks another; the other formats keep each
  // paragraph on one line unless --wrap asks.
  bool wrapsProse = false;
  // Bytes for a file, not text for a terminal (png).
  bool binary = false;
  // One whole file per inn, which inns cannot follow on the same output
  // (the maps: an image, one SVG document, one JSON object).
  bool oneInnPerFile = false;
  // Its pixels to the square can be chosen (--grid-px).
  bool takesMapPixels = false;
  // One folder for the whole run, written only with --out (a Foundry
  // module): write gives the game master's journal entry of an inn.
  bool wholeFolder = false;
  // It maps one floor of the building, the ground floor unless --floor
  // names another.
  bool mapsOneFloor = false;
};

// Every format, in the order --help and the errors list them.
extern const std::span<const ExportFormatRow> kExportFormats;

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

// The width a format's prose is wrapped at: the width --wrap asks for when
// it asks one; else the screen's for a format that wraps prose, and none
// for the others. The terminal and the page both ask this.
int proseWidth(const ExportFormatRow& row, std::optional<int> asked, int screenWidth);

// One inn of a document in the format, as its row writes it.
std::string exportInn(ExportFormat format, const InnDocument& document, const ExportOptions& options);

// What follows the last inn of a run (the end of the html page).
std::string exportEnd(ExportFormat format);

}  // namespace hostelry
