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
// new format is a new value of ExportFormat, its writer's declaration and
// its row here, and its writer (README: Adding an export format).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_document.h"
#include "export/map_image.h"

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
  // A map's look (--map-style) and whether it shows the grid (--no-grid).
  MapStyle mapStyle = MapStyle::Color;
  bool mapGrid = true;
  MapLook mapLook() const { return MapLook{mapPixels, mapStyle, mapGrid}; }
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
  // What follows the last inn of a run; null: nothing.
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
  // Its map's look can be chosen (--map-style), and its grid left out
  // (--no-grid).
  bool takesMapStyle = false;
  bool takesGridChoice = false;
  // It maps one floor of the building, the ground floor unless --floor
  // names another.
  bool mapsOneFloor = false;
};

// The writers of the rows, one for each format: each writes one inn of a
// document (export_format.cpp hands the document on to the writers of the
// formats below; a new format's writer may stand in a file of its own).
std::string writeText(const InnDocument& document, const ExportOptions& options);
std::string writeMarkdown(const InnDocument& document, const ExportOptions& options);
std::string writeAnsi(const InnDocument& document, const ExportOptions& options);
std::string writeJson(const InnDocument& document, const ExportOptions& options);
std::string writeHtml(const InnDocument& document, const ExportOptions& options);
std::string writePlayersHandout(const InnDocument& document, const ExportOptions& options);
std::string writeFoundry(const InnDocument& document, const ExportOptions& options);
std::string writeSvg(const InnDocument& document, const ExportOptions& options);
std::string writePng(const InnDocument& document, const ExportOptions& options);
std::string writeUvtt(const InnDocument& document, const ExportOptions& options);
// The end of an html page, after its last inn.
std::string writeHtmlEnd();

// Every format, in the order --help and the errors list them.
inline constexpr ExportFormatRow kExportFormats[] = {
    {ExportFormat::Text, "text", ".txt", "text/plain; charset=utf-8", "", writeText, nullptr, true},
    {ExportFormat::Markdown, "markdown", ".md", "text/markdown; charset=utf-8", "", writeMarkdown, nullptr},
    {ExportFormat::Ansi, "ansi", ".ans", "text/plain; charset=utf-8", "text in the screen's colours", writeAnsi,
     nullptr, true},
    {ExportFormat::Json, "json", ".json", "application/json", "one object per line", writeJson, nullptr},
    {ExportFormat::Html, "html", ".html", "text/html; charset=utf-8", "one page to read and print", writeHtml,
     writeHtmlEnd},
    {ExportFormat::PlayersHandout, "players-handout", ".html", "text/html; charset=utf-8",
     "the players' page: html without settings, recipe or gossip", writePlayersHandout, writeHtmlEnd},
    {ExportFormat::Foundry, "foundry", ".json", "application/json", "a journal entry for Foundry VTT per line",
     writeFoundry, nullptr},
    {ExportFormat::Svg, "svg", ".svg", "image/svg+xml", "the floor plan as a drawing to print", writeSvg, nullptr,
     false, false, true, false, false, false, true, true},
    {ExportFormat::Png, "png", ".png", "image/png", "the floor plan as a battle map image", writePng, nullptr, false,
     true, true, true, false, true, true, true},
    {ExportFormat::Uvtt, "uvtt", ".dd2vtt", "application/json",
     "the battle map with its walls, door, windows and lights for virtual tabletops", writeUvtt, nullptr, false,
     false, true, true, false, true, true, true},
    {ExportFormat::FoundryModule, "foundry-module", "", "inode/directory",
     "with --out DIR: a Foundry VTT module of the inns, with a scene per inn", writeFoundry, nullptr, false, false,
     false, true, true, true, true},
};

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
