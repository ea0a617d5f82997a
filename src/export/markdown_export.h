// The inn as Markdown, for campaign notes and wikis.
//
// A heading with the inn's name, the settings line with the command that
// rolls the inn again in a code span, then a second-level heading for each
// section. Prose lines become paragraphs; the lines of a listed menu (one
// line per course, "Spirits: ...") become a list with the course in bold;
// the floor plan goes into a fenced code block, where its line-drawing
// glyphs keep their columns. Characters that Markdown would read as markup
// are escaped, so entries from the data files show as written.
#pragma once

#include <string>

#include "export/export_document.h"

namespace hostelry {

// Text (UTF-8) with the characters escaped that Markdown would otherwise
// read as emphasis, links, code, HTML or, at the start of a line, as a
// heading, list, rule or quote.
std::string markdownEscape(const std::string& text);

// One inn as Markdown: each paragraph one line, or hard-wrapped at width
// (kNoWrap: not wrapped).
std::string innAsMarkdown(const InnDocument& document, int width);

// What stands between two inns of a --count run: a thematic break.
std::string markdownSeparator();

// A YAML front matter block for note vaults, to go before the page, as
// TTRPG vaults keep a place: title, type "location", the settings in words,
// seed, recipe, the version and data digests that rolled it, tags ("inn"
// and the command line's words for class, size and locality) and aliases
// (the inn's name; none for a nameless inn); every string double-quoted.
std::string markdownFrontMatter(const InnDocument& document);

// A YAML double-quoted string of a UTF-8 text.
std::string yamlString(const std::string& utf8);

}  // namespace hostelry
