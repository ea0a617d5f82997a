// The inn as one HTML page, for reading on screen and printing as a handout.
//
// The page stands alone: no script, no outside file, no web font, and a
// content security policy that allows nothing but its own style. It holds
// the name, the settings and the recipe, and the five sections under their
// headings, the floor plan followed by its map (an inline SVG drawing that
// refers to nothing outside itself). Prose flows with the page's width; a line of the floor plan is
// set in a block where every character takes exactly one cell: ASCII in the
// block's monospace font, every other glyph (line drawing, arrows) in a box
// one character wide, so the plan's columns line up whatever monospace font
// the browser falls back on for those glyphs. The colour codes of the texts
// become colours chosen to read on white paper. The print style keeps the
// floor plan whole on one page and sets a typical inn on one or two pages;
// the inns of a --count run each start a page. Every text is escaped, so a
// data file's "<script>" or "&amp;" shows as written.
//
// The same page comes in two kinds: the game master's, with everything, and
// the players' handout, which holds only what the party sees on arriving
// (the name, the entrance, the layout, the food and the lodging): no
// settings, no recipe and no gossip, left out of the file, not hidden.
#pragma once

#include <string>

#include "export/export_document.h"

namespace hostelry {

// Text (UTF-8) with <, >, &, " and ' escaped for HTML text and attributes.
std::string htmlEscape(const std::string& utf8);

// The CSS colour a PC colour (0..31) is printed in on white paper.
const char* paperColour(int pcColour);

// The start of the page, up to the body, titled with the first inn's name.
std::string htmlPageStart(const InnDocument& first);
// Who a page is for.
enum class HtmlAudience { GameMaster, Players };

// Whether the floor plan is followed by its map: a page to read or print
// shows it; a journal whose tabletop takes the battle map as a scene of its
// own keeps to the text.
enum class HtmlMap { Shown, Left };

// One inn, an article of the page; position is its place on the page,
// which keeps its map's id apart from the other inns' maps.
std::string innAsHtml(const InnDocument& document, HtmlAudience audience = HtmlAudience::GameMaster,
                      HtmlMap map = HtmlMap::Shown, long position = 1);
// The end of the page.
std::string htmlPageEnd();

}  // namespace hostelry
