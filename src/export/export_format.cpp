// Choosing the export format and writing one inn in it.
#include "export/export_format.h"

#include <array>
#include <utility>

#include "export/ansi_export.h"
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

std::string textInn(const ExportInput& in) {
  const InnDocument document = innDocument(in.recipe, in.index, in.settings, in.inn);
  return (in.index > 1 ? textSeparator(in.width) : "") + innAsText(document, in.width);
}

std::string ansiInn(const ExportInput& in) {
  const InnDocument document = innDocument(in.recipe, in.index, in.settings, in.inn);
  return (in.index > 1 ? textSeparator(in.width) : "") + innAsAnsi(document, in.width);
}

std::string markdownInn(const ExportInput& in) {
  const InnDocument document = innDocument(in.recipe, in.index, in.settings, in.inn);
  return (in.index > 1 ? markdownSeparator() : "") + innAsMarkdown(document, in.width);
}

std::string jsonInn(const ExportInput& in) { return innAsJson(in.recipe, in.index, in.settings, in.inn) + "\n"; }

std::string htmlInn(const ExportInput& in) {
  const InnDocument document = innDocument(in.recipe, in.index, in.settings, in.inn);
  return (in.index > 1 ? "" : htmlPageStart(document)) + innAsHtml(document);
}

// The maps: the floor plan alone, drawn from its features.
std::string mapTitle(const ExportInput& in) {
  const InnDocument document = innDocument(in.recipe, in.index, in.settings, in.inn);
  return "Floor plan of " + document.title;
}

std::string svgInn(const ExportInput& in) { return mapSvg(floorMap(in.inn.plan), mapTitle(in)); }

std::string pngInn(const ExportInput& in) { return mapPng(floorMap(in.inn.plan), in.mapPixels); }

std::string uvttInn(const ExportInput& in) { return mapUvtt(floorMap(in.inn.plan), in.mapPixels); }

std::string playersInn(const ExportInput& in) {
  const InnDocument document = innDocument(in.recipe, in.index, in.settings, in.inn);
  return (in.index > 1 ? "" : htmlPageStart(document)) + innAsHtml(document, HtmlAudience::Players);
}

std::string foundryInn(const ExportInput& in) {
  return innAsFoundryJournal(innDocument(in.recipe, in.index, in.settings, in.inn)) + "\n";
}

constexpr std::array<std::pair<const char*, ColourChoice>, 3> kColourWords = {{
    {"auto", ColourChoice::Auto},
    {"always", ColourChoice::Always},
    {"never", ColourChoice::Never},
}};

}  // namespace

const std::array<ExportFormatRow, kExportFormatCount> kExportFormats = {{
    {ExportFormat::Text, "text", ".txt", "text/plain; charset=utf-8", "", textInn, nothing},
    {ExportFormat::Markdown, "markdown", ".md", "text/markdown; charset=utf-8", "", markdownInn, nothing},
    {ExportFormat::Ansi, "ansi", ".ans", "text/plain; charset=utf-8", "text in the screen's colours", ansiInn,
     nothing},
    {ExportFormat::Json, "json", ".json", "application/json", "one object per line", jsonInn, nothing},
    {ExportFormat::Html, "html", ".html", "text/html; charset=utf-8", "one page to read and print", htmlInn,
     htmlPageEnd},
    {ExportFormat::PlayersHandout, "players-handout", ".html", "text/html; charset=utf-8",
     "the players' page: html without settings, recipe or gossip", playersInn, htmlPageEnd},
    {ExportFormat::Foundry, "foundry", ".json", "application/json", "a journal entry for Foundry VTT per line",
     foundryInn, nothing},
    {ExportFormat::Svg, "svg", ".svg", "image/svg+xml", "the floor plan as a drawing to print", svgInn, nothing,
     false, true},
    {ExportFormat::Png, "png", ".png", "image/png", "the floor plan as a battle map image", pngInn, nothing, true,
     true, true},
    {ExportFormat::Uvtt, "uvtt", ".dd2vtt", "application/json",
     "the battle map with its walls, door, windows and lights for virtual tabletops", uvttInn, nothing, false,
     true, true},
}};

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

std::string exportInn(ExportFormat format, const Recipe& recipe, long index, const InnSettings& settings,
                      const Inn& inn, int width, int mapPixels) {
  return exportFormatRow(format).writeInn(ExportInput{recipe, index, settings, inn, width, mapPixels});
}

std::string exportEnd(ExportFormat format) { return exportFormatRow(format).writeEnd(); }

}  // namespace hostelry
