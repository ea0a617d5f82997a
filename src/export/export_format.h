// The formats that --print writes inns in.
//
// text is plain UTF-8, ansi the same page in the screen's colours, markdown a
// page for notes and wikis, json one object per line for scripts. Each inn
// is written as soon as it is rolled, with a separator before every inn but
// the first, so a long --count run streams.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "inn/inn.h"
#include "inn/recipe.h"
#include "inn/settings.h"

namespace hostelry {

enum class ExportFormat { Text, Ansi, Markdown, Json, Html };

// The format a --format word names, or nothing for an unknown word.
std::optional<ExportFormat> parseExportFormat(const std::string& word);

// When --color lets the ansi format use colours.
enum class ColourChoice { Auto, Always, Never };
std::optional<ColourChoice> parseColourChoice(const std::string& word);

// The format actually written: ansi falls back to text with --color=never,
// and with --color=auto when NO_COLOR is set (and not empty) or standard
// output is not a terminal; --color=always colours whatever NO_COLOR says.
ExportFormat effectiveFormat(ExportFormat asked, ColourChoice colour, bool noColorSet, bool outputIsTerminal);

// One inn in the format, ended by a line end; for the inns after the first
// of a run it starts with the separator (html: the first starts the page).
// width is the wrapping width of the prose (json and html ignore it).
std::string exportInn(ExportFormat format, const Recipe& recipe, long index, const InnSettings& settings,
                      const Inn& inn, int width);

// What follows the last inn of a run: the end of the html page, else nothing.
std::string exportEnd(ExportFormat format);

}  // namespace hostelry
