// Choosing the export format and writing one inn in it.
#include "export/export_format.h"

#include <array>
#include <utility>

#include "export/ansi_export.h"
#include "export/export_document.h"
#include "export/html_export.h"
#include "export/json_export.h"
#include "export/markdown_export.h"
#include "export/text_export.h"

namespace hostelry {

namespace {

constexpr std::array<std::pair<const char*, ExportFormat>, 5> kFormatWords = {{
    {"text", ExportFormat::Text},
    {"markdown", ExportFormat::Markdown},
    {"ansi", ExportFormat::Ansi},
    {"json", ExportFormat::Json},
    {"html", ExportFormat::Html},
}};

constexpr std::array<std::pair<const char*, ColourChoice>, 3> kColourWords = {{
    {"auto", ColourChoice::Auto},
    {"always", ColourChoice::Always},
    {"never", ColourChoice::Never},
}};

}  // namespace

std::optional<ExportFormat> parseExportFormat(const std::string& word) {
  for (const auto& [name, format] : kFormatWords)
    if (word == name) return format;
  return std::nullopt;
}

std::optional<ColourChoice> parseColourChoice(const std::string& word) {
  for (const auto& [name, choice] : kColourWords)
    if (word == name) return choice;
  return std::nullopt;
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
                      const Inn& inn, int width) {
  if (format == ExportFormat::Json) return innAsJson(recipe, index, settings, inn) + "\n";
  const InnDocument document = innDocument(recipe, index, settings, inn);
  const bool later = index > 1;
  switch (format) {
    case ExportFormat::Html:
      return (later ? "" : htmlPageStart(document)) + innAsHtml(document);
    case ExportFormat::Markdown:
      return (later ? markdownSeparator() : "") + innAsMarkdown(document, width);
    case ExportFormat::Ansi:
      return (later ? textSeparator(width) : "") + innAsAnsi(document, width);
    default:
      return (later ? textSeparator(width) : "") + innAsText(document, width);
  }
}

std::string exportEnd(ExportFormat format) { return format == ExportFormat::Html ? htmlPageEnd() : ""; }

}  // namespace hostelry
