// The floor map as a vector drawing, for print and for the handouts.
//
// Top down, in black on white so that it prints cleanly in black and white:
// thick walls, the door's gap with its leaf swung into the room, windows as
// a thin break in the wall, each kind of furniture its own shape, fires as
// a warm flame with a dark outline, a faint five-foot grid on the floor, a
// scale bar and a legend that names only what this map holds. It is drawn
// from the same model as the battle map, ten units to the square, and
// prints at 6 mm to the square, so the largest map fits A4 and Letter. The legend's labels are measured with a table of the widest
// sans-serif letters and flow into as many rows as they need.
#pragma once

#include <string>

#include "export/floor_map.h"

namespace hostelry {

// The SVG document: an XML declaration when standalone, then one <svg>
// element. title (UTF-8) names the drawing for screen readers. The drawing
// refers to nothing (no href, no url()), its one id (the title's) ends in
// idSuffix (letters, digits and "-") and its classes begin "hm-", so that a
// page may hold several maps beside its own styles and still fetch nothing.
// grid says whether the floor shows the five-foot grid.
std::string mapSvg(const FloorMap& map, const std::string& title, bool standalone = true,
                   const std::string& idSuffix = "", bool grid = true);

}  // namespace hostelry
