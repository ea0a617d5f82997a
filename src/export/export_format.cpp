// Choosing the export format and writing one inn in it.
#include "export/export_format.h"

#include <array>
#include <utility>

#include "export/ansi_export.h"
#include "export/building_map.h"
#include "export/floor_map.h"
#include "export/export_document.h"
#include "export/foundry_export.h"
#include "export/html_export.h"
#include "export/json_export.h"
#include "export/map_image.h"
#include "export/map_svg.h"
#include "export/map_uvtt.h"
#include "export/markdown_export.h"
#include "export/text_export.h"

namespace hostelry {

namespace {

std::string nothing() { return ""; }

bool later(const ExportOptions& o) { return o.position > 1; }

std::string textInn(const InnDocument& d, const ExportOptions& o) {
  return (later(o) ? textSeparator(o.width) : "") + innAsText(d, o.width);
}

std::string ansiInn(const InnDocument& d, const ExportOptions& o) {
  return (later(o) ? textSeparator(o.width) : "") + innAsAnsi(d, o.width);
}

std::string markdownInn(const InnDocument& d, const ExportOptions& o) {
  return (later(o) ? markdownSeparator() : "") + innAsMarkdown(d, o.width);
}

std::string jsonInn(const InnDocument& d, const ExportOptions& o) { return innAsJson(d, o.position) + "\n"; }

std::string htmlInn(const InnDocument& d, const ExportOptions& o) {
  return (later(o) ? "" : htmlPageStart(d)) + innAsHtml(d, HtmlAudience::GameMaster, HtmlMap::Shown, o.position);
}

std::string playersInn(const InnDocument& d, const ExportOptions& o) {
  return (later(o) ? "" : htmlPageStart(d)) + innAsHtml(d, HtmlAudience::Players, HtmlMap::Shown, o.position);
}

std::string foundryInn(const InnDocument& d, const ExportOptions&) { return innAsFoundryJournal(d) + "\n"; }

// The maps: one floor of the building, the ground floor drawn from the
// plan's features.
FloorMap mapOf(const InnDocument& d, const ExportOptions& o) {
  return buildingMap(floorMap(d.plan.cells), d.floors, o.floor);
}

std::string svgInn(const InnDocument& d, const ExportOptions& o) {
  return mapSvg(mapOf(d, o), o.floor == 0 ? "Floor plan of " + d.title : "Floor plan of " + d.title + ", " + floorName(o.floor));
}

std::string pngInn(const InnDocument& d, const ExportOptions& o) { return mapPng(mapOf(d, o), MapLook{o.mapPixels}); }

std::string uvttInn(const InnDocument& d, const ExportOptions& o) { return mapUvtt(mapOf(d, o), MapLook{o.mapPixels}); }

constexpr std::array<std::pair<const char*, ColourChoice>, 3> kColourWords = {{
    {"auto", ColourChoice::Auto},
    {"always", ColourChoice::Always},
    {"never", ColourChoice::Never},
}};

constexpr ExportFormatRow kRows[] = {
    {ExportFormat::Text, "text", ".txt", "text/plain; charset=utf-8", "", textInn, nothing, true},
    {ExportFormat::Markdown, "markdown", ".md", "text/markdown; charset=utf-8", "", markdownInn, nothing},
    {ExportFormat::Ansi, "ansi", ".ans", "text/plain; charset=utf-8", "text in the screen's colours", ansiInn,
     nothing, true},
    {ExportFormat::Json, "json", ".json", "application/json", "one object per line", jsonInn, nothing},
    {ExportFormat::Html, "html", ".html", "text/html; charset=utf-8", "one page to read and print", htmlInn,
     htmlPageEnd},
    {ExportFormat::PlayersHandout, "players-handout", ".html", "text/html; charset=utf-8",
     "the players' page: html without settings, recipe or gossip", playersInn, htmlPageEnd},
    {ExportFormat::Foundry, "foundry", ".json", "application/json", "a journal entry for Foundry VTT per line",
     foundryInn, nothing},
    {ExportFormat::Svg, "svg", ".svg", "image/svg+xml", "the floor plan as a drawing to print", svgInn, nothing,
     false, false, true, false, false, true},
    {ExportFormat::Png, "png", ".png", "image/png", "the floor plan as a battle map image", pngInn, nothing, false,
     true, true, true, false, true},
    {ExportFormat::Uvtt, "uvtt", ".dd2vtt", "application/json",
     "the battle map with its walls, door, windows and lights for virtual tabletops", uvttInn, nothing, false,
     false, true, true, false, true},
    {ExportFormat::FoundryModule, "foundry-module", "", "inode/directory",
     "with --out DIR: a Foundry VTT module of the inns, with a scene per inn", foundryInn, nothing, false, false,
     false, true, true},
};

}  // namespace

const std::span<const ExportFormatRow> kExportFormats(kRows);

const ExportFormatRow& exportFormatRow(ExportFormat format) {
  for (const ExportFormatRow& row : kExportFormats)
    if (row.format == format) return row;
  return kExportFormats[0];
}

const ExportFormatRow* findExportFormat(std::string_view word) {
  for (const ExportFormatRow& row : kExportFormats)
    if (row.word == word) return &row;
  return nullptr;
}

std::optional<ExportFormat> parseExportFormat(const std::string& word) {
  if (const ExportFormatRow* row = findExportFormat(word)) return row->format;
  return std::nullopt;
}

std::vector<std::string> exportFormatWords() {
  std::vector<std::string> words;
  for (const ExportFormatRow& row : kExportFormats) words.emplace_back(row.word);
  return words;
}

std::optional<ColourChoice> parseColourChoice(const std::string& word) {
  for (const auto& [name, choice] : kColourWords)
    if (word == name) return choice;
  return std::nullopt;
}

std::vector<std::string> colourChoiceWords() {
  std::vector<std::string> words;
  for (const auto& [name, choice] : kColourWords) words.emplace_back(name);
  return words;
}

ExportFormat effectiveFormat(ExportFormat asked, ColourChoice colour, bool noColorSet, bool outputIsTerminal) {
  if (asked != ExportFormat::Ansi) return asked;
  // A flag given for one run overrides the environment: --color=always
  // colours even with NO_COLOR set.
  if (colour == ColourChoice::Always) return ExportFormat::Ansi;
  if (noColorSet || colour == ColourChoice::Never) return ExportFormat::Text;
  return outputIsTerminal ? ExportFormat::Ansi : ExportFormat::Text;
}

int proseWidth(const ExportFormatRow& row, std::optional<int> asked, int screenWidth) {
  if (asked) return *asked;
  return row.wrapsProse ? screenWidth : kNoWrap;
}

std::string exportInn(ExportFormat format, const InnDocument& document, const ExportOptions& options) {
  return exportFormatRow(format).write(document, options);
}

std::string exportEnd(ExportFormat format) { return exportFormatRow(format).writeEnd(); }

}  // namespace hostelry
