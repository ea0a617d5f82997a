// Choosing the export format and writing one inn in it.
#include "export/export_format.h"

#include <array>
#include <utility>

#include "export/ansi_export.h"
#include "export/building_map.h"
#include "export/export_document.h"
#include "export/floor_map.h"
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

constexpr std::array<std::pair<const char*, ColourChoice>, 3> kColourWords = {{
    {"auto", ColourChoice::Auto},
    {"always", ColourChoice::Always},
    {"never", ColourChoice::Never},
}};

bool later(const ExportOptions& o) { return o.position > 1; }

// The map of the floor asked for, over the ground floor's model.
FloorMap mapOf(const InnDocument& d, const ExportOptions& o) {
  return buildingMap(d.map, d.floors, o.floor);
}

}  // namespace

std::string writeText(const InnDocument& d, const ExportOptions& o) {
  return (later(o) ? textSeparator(o.width) : "") + innAsText(d, o.width);
}

std::string writeAnsi(const InnDocument& d, const ExportOptions& o) {
  return (later(o) ? textSeparator(o.width) : "") + innAsAnsi(d, o.width);
}

std::string writeMarkdown(const InnDocument& d, const ExportOptions& o) {
  return (later(o) ? markdownSeparator() : "") + innAsMarkdown(d, o.width);
}

std::string writeJson(const InnDocument& d, const ExportOptions& o) { return innAsJson(d, o.position) + "\n"; }

std::string writeHtml(const InnDocument& d, const ExportOptions& o) {
  return (later(o) ? "" : htmlPageStart(d)) + innAsHtml(d, HtmlAudience::GameMaster, HtmlMap::Shown, o.position);
}

std::string writePlayersHandout(const InnDocument& d, const ExportOptions& o) {
  return (later(o) ? "" : htmlPageStart(d)) + innAsHtml(d, HtmlAudience::Players, HtmlMap::Shown, o.position);
}

std::string writeFoundry(const InnDocument& d, const ExportOptions&) { return innAsFoundryJournal(d) + "\n"; }

// The maps: one floor of the building, the ground floor by default.
std::string writeSvg(const InnDocument& d, const ExportOptions& o) {
  const std::string title = "Floor plan of " + d.title + (o.floor == 0 ? "" : ", " + floorName(o.floor));
  return mapSvg(mapOf(d, o), title, true, "", o.mapGrid);
}

std::string writePng(const InnDocument& d, const ExportOptions& o) { return mapPng(mapOf(d, o), o.mapLook()); }

std::string writeUvtt(const InnDocument& d, const ExportOptions& o) { return mapUvtt(mapOf(d, o), o.mapLook()); }

std::string writeHtmlEnd() { return htmlPageEnd(); }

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

std::string exportEnd(ExportFormat format) {
  const ExportFormatRow& row = exportFormatRow(format);
  return row.writeEnd ? row.writeEnd() : "";
}

}  // namespace hostelry
