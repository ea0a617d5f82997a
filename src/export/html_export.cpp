// The HTML page of an inn and its print style.
#include "export/html_export.h"

#include <array>

#include "base/cp437.h"
#include "base/part_colours.h"
#include "export/building_map.h"
#include "export/floor_map.h"
#include "export/map_svg.h"
#include "inn/menu_courses.h"

namespace hostelry {

namespace {

// The sixteen PC colours darkened where they would fade on paper (light
// grey, the texts' own colour, prints as ink; yellow as dark gold).
constexpr std::array<const char*, 16> kPaperColours = {
    "#000000", "#1f3fbf", "#1b7a1b", "#0b6e7a", "#b01c1c", "#8e1f8e", "#8a5200", "#1a1a1a",
    "#555555", "#2f5fe0", "#2e8b2e", "#0f7f8f", "#c62828", "#a02c9f", "#8a6a00", "#000000",
};

// The style of the page. Sizes are in points so that the floor plan's cell
// is the same on every printer: 10pt monospace, 1ch wide.
constexpr const char* kStyle = R"css(
:root { color-scheme: light; }
body { font-family: Georgia, "DejaVu Serif", "Liberation Serif", serif; font-size: 11pt; line-height: 1.35;
  color: #1a1a1a; background: #fff; max-width: 46em; margin: 2em auto; padding: 0 1.5em; }
h1 { font-size: 19pt; line-height: 1.2; margin: 0 0 .25em; }
h2 { font-size: 12.5pt; margin: .9em 0 .3em; padding-bottom: .1em; border-bottom: 1px solid #999;
  break-after: avoid; page-break-after: avoid; }
p { margin: 0 0 .3em; }
.settings { margin: 0; color: #333; }
.recipe { margin: .2em 0 0; font-size: 9pt; color: #333; }
.recipe code { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; overflow-wrap: anywhere; }
.course b { display: inline-block; min-width: 5.5em; }
pre.plan { font-family: "DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace; font-size: 10pt;
  line-height: 1.15; margin: .3em 0; white-space: pre; break-inside: avoid; page-break-inside: avoid; }
pre.plan .g { display: inline-block; width: 1ch; text-align: center; }
section.map { break-inside: avoid; page-break-inside: avoid; }
section.map svg { display: block; max-width: 100%; height: auto; margin: .3em 0; }
.storeys { display: flex; gap: 0 .8em; align-items: flex-start; }
.storeys > svg { flex: 3 1 0; min-width: 0; }
.floors { flex: 1 1 0; min-width: 0; }
.floors figure { margin: 0 0 .2em; }
.floors figcaption { font-weight: bold; font-size: 9pt; }
section.map .floors svg { width: 100%; margin: 0; }
.read-aloud { margin: .4em 0 .2em; padding: .45em .8em .25em; border: 1pt solid #8a7a55; border-left: 4pt solid #8a7a55;
  border-radius: 3pt; background: #f7f2e6; break-inside: avoid; page-break-inside: avoid;
  -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.read-aloud .label { margin: 0 0 .2em; font-size: 8.5pt; font-variant: small-caps; letter-spacing: .05em; color: #5a4a2a; }
article + article { break-before: page; page-break-before: always; }
@page { margin: 14mm 15mm; }
@media print {
  body { max-width: none; margin: 0; padding: 0; font-size: 10pt; line-height: 1.3; }
  h1 { font-size: 17pt; }
  h2 { font-size: 11.5pt; margin: .6em 0 .25em; }
  /* A page a column: the text as long as it is, the map in what is left. */
  article.players { display: flex; flex-direction: column; height: 100vh; overflow: hidden; }
  article.players > section { flex: none; }
  article.players > section.map, section.map.own-page { flex: 1 1 0; min-height: 0; display: flex; flex-direction: column; }
  section.map.own-page { break-before: page; page-break-before: always; height: 100vh; }
  article.players section.map svg, section.map.own-page svg { flex: 1 1 0; min-height: 0; width: 100%; height: 100%;
    max-width: none; }
  /* The floors above beside the ground floor's map, in the room it leaves. */
  article.players section.map .storeys, section.map.own-page .storeys { flex: 1 1 0; min-height: 0;
    align-items: stretch; overflow: hidden; }
  section.map .storeys > svg { flex: 3 1 0; width: auto; min-width: 0; }
  section.map .floors { display: flex; flex-direction: column; min-height: 0; overflow: hidden; }
  section.map .floors figure { flex: 1 1 0; min-height: 0; display: flex; flex-direction: column; overflow: hidden; }
  section.map .floors svg { flex: 1 1 0; min-height: 0; height: 100%; }
}
)css";

// The characters every monospace font has, one cell each.
bool isPlainAscii(char32_t c) { return c >= 0x20 && c < 0x7F; }

// The characters of a line, runs of one colour in a span unless they are
// in the base colour; in a plan every glyph beyond ASCII in a cell box.
std::string lineHtml(const StyledLine& line, int baseColour, bool plan) {
  std::string out;
  size_t i = 0;
  while (i < line.size()) {
    size_t end = i;
    while (end < line.size() && line[end].colour == line[i].colour) ++end;
    const int colour = line[i].colour;
    const bool coloured = colour != baseColour;
    if (coloured) out += std::string("<span style=\"color:") + paperColour(colour) + "\">";
    for (size_t k = i; k < end; ++k) {
      std::string glyph;
      appendUtf8(glyph, line[k].glyph);
      glyph = htmlEscape(glyph);
      if (plan && !isPlainAscii(line[k].glyph))
        out += "<span class=\"g\">" + glyph + "</span>";
      else
        out += glyph;
    }
    if (coloured) out += "</span>";
    i = end;
  }
  return out;
}

// A paragraph; a line of a listed menu keeps its course label bold.
std::string proseHtml(const DocumentParagraph& paragraph) {
  const StyledLine line = trimLineLeft(styledLine(paragraph));
  const size_t label = paragraph.course > 0 ? courseNames[static_cast<size_t>(paragraph.course)].size() + 1 : 0;
  if (label > 0 && label < line.size()) {
    const StyledLine head(line.begin(), line.begin() + static_cast<long>(label));
    const StyledLine rest = trimLineLeft(StyledLine(line.begin() + static_cast<long>(label), line.end()));
    return "<p class=\"course\"><b>" + lineHtml(head, kPaneColour, false) + "</b> " +
           lineHtml(rest, kPaneColour, false) + "</p>\n";
  }
  return "<p>" + lineHtml(line, kPaneColour, false) + "</p>\n";
}

std::string nameHtml(const InnDocument& d) {
  std::string name;
  for (const DocumentParagraph& line : d.titleLines) {
    if (!name.empty()) name += " ";
    name += lineHtml(trimLineLeft(styledLine(line)), kTitleColour, false);
  }
  return name;
}

}  // namespace

std::string htmlEscape(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

const char* paperColour(int pcColour) { return kPaperColours[static_cast<size_t>(pcColour & 15)]; }

std::string htmlPageStart(const InnDocument& first) {
  return std::string("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n") +
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
         "<title>" + htmlEscape(first.title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
}

namespace {

// The building's maps: the ground floor's, and when there are floors above,
// theirs beside it, smaller, one under the other.
std::string buildingDrawing(const InnDocument& d, long position) {
  const FloorMap& ground = d.map;
  const std::string groundMap =
      mapSvg(buildingMap(ground, d.floors, 0), "Map of " + d.title + ". " + d.planDescription, false,
             "-" + std::to_string(position));
  if (d.floors.upper.empty()) return groundMap;
  std::string out = "<div class=\"storeys\">\n" + groundMap + "<div class=\"floors\">\n";
  for (const UpperFloor& floor : d.floors.upper) {
    const std::string name = floorName(floor.level);
    out += "<figure><figcaption>" + std::string(1, static_cast<char>(name[0] - 'a' + 'A')) + name.substr(1) +
           "</figcaption>" +
           mapSvg(buildingMap(ground, d.floors, floor.level), "Map of " + d.title + ", " + name, false,
                  "-" + std::to_string(position) + "-" + floorWord(floor.level)) +
           "</figure>\n";
  }
  return out + "</div>\n</div>\n";
}

}  // namespace

std::string innAsHtml(const InnDocument& d, HtmlAudience audience, HtmlMap map, long position) {
  const bool players = audience == HtmlAudience::Players;
  const bool mapShown = map == HtmlMap::Shown && d.plan.cells.halfWidth > 0;
  std::string out = std::string("<article class=\"inn") + (players ? " players" : "") + "\">\n<h1>" + nameHtml(d) +
                    "</h1>\n";
  if (!players) {
    out += "<p class=\"settings\">" + htmlEscape(d.settingsWords) + "</p>\n";
    out += "<p class=\"recipe\">" + htmlEscape(rollAgainWords(d)) + "<code>" + htmlEscape(d.rollCommand) +
           "</code></p>\n";
  }
  std::string gameMastersMap;
  for (const DocumentSection& section : d.sections) {
    if (players && !section.forPlayers) continue;
    std::string mapDrawing = mapShown && section.isPicture ? buildingDrawing(d, position) : std::string();
    // The players see the building as a map, which takes the room left on
    // their page; the character plan is left out beside it.
    if (section.isPicture && players && mapShown) {
      out += "<section class=\"map\">\n<h2>" + std::string(section.heading) + "</h2>\n" + mapDrawing + "</section>\n";
      continue;
    }
    out += "<section>\n<h2>" + std::string(section.heading) + "</h2>\n";
    if (section.isPicture) {
      const std::vector<StyledLine> lines = sectionLines(section, 0);
      out += "<pre class=\"plan\">";
      for (size_t i = 0; i < lines.size(); ++i) out += (i > 0 ? "\n" : "") + lineHtml(lines[i], kPaneColour, true);
      out += "</pre>\n";
      // The same plan drawn as a map (when it has been drawn: an inn made
      // by hand may have no plan) follows the text, on a page of its own
      // when printed.
      gameMastersMap = std::move(mapDrawing);
    } else if (section.readAloud) {
      // What the game master reads to the table, boxed.
      out += "<div class=\"read-aloud\">\n";
      if (!players) out += "<p class=\"label\">Read aloud</p>\n";
      for (const DocumentParagraph& paragraph : section.paragraphs) out += proseHtml(paragraph);
      out += "</div>\n";
    } else {
      for (const DocumentParagraph& paragraph : section.paragraphs) out += proseHtml(paragraph);
    }
    out += "</section>\n";
  }
  if (!gameMastersMap.empty()) out += "<section class=\"map own-page\">\n<h2>Map</h2>\n" + gameMastersMap + "</section>\n";
  return out + "</article>\n";
}

std::string htmlPageEnd() { return "</body>\n</html>\n"; }

}  // namespace hostelry
