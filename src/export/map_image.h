// The floor map as a battle map image: the PNG a virtual tabletop shows.
//
// Drawn top down in flat colours, without text (a tabletop shows its own
// labels; the legend and scale bar are the SVG's): the ground, the floor
// with a faint grid of squares, the furniture, the fires, the walls with
// their joints, the partitions, the windows' panes and the door's leaf.
// Every length is a whole number of map units turned into pixels with
// integer arithmetic, so every build of the program makes the same bytes.
#pragma once

#include <string>

#include "export/floor_map.h"
#include "export/png_image.h"

namespace hostelry {

// Pixels per square: the default, and the range --grid-px accepts.
inline constexpr int kDefaultGridPixels = 100;
inline constexpr int kMinGridPixels = 50;
inline constexpr int kMaxGridPixels = 300;

// The pixel of a map coordinate (map units, a quarter of a square).
inline int mapPixel(int units, int pixelsPerSquare) {
  return units * pixelsPerSquare / FloorMap::kUnitsPerSquare;
}

// The map drawn at pixelsPerSquare pixels to the square: 22 by 15 squares.
PaletteImage mapImage(const FloorMap& map, int pixelsPerSquare);

// The image as a PNG file.
std::string mapPng(const FloorMap& map, int pixelsPerSquare);

}  // namespace hostelry
