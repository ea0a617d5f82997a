// The floor map as a battle map image: the PNG a virtual tabletop shows.
//
// Drawn top down from the model on the grid, without text (a tabletop shows
// its own labels; the legend and scale bar are the SVG's): the ground, the
// floor (boards along the room's long side, or packed earth), a grid line
// every square, rugs, furniture by kind, fires with their glow, walls with
// thickness and a lit edge (stone or timber), windows and the door. The
// colour look and the print look (black on white) are one drawing under two
// palettes. Every length is a whole number of pixels reckoned in integers
// from the pixels to the square, so every build makes the same bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/floor_map.h"
#include "export/png_image.h"

namespace hostelry {

// Pixels per square: the default, and the range --grid-px accepts.
inline constexpr int kDefaultGridPixels = 100;
inline constexpr int kMinGridPixels = 50;
inline constexpr int kMaxGridPixels = 300;

// The looks a map is drawn in, one row each: the word --map-style takes and
// what it gives.
enum class MapStyle { Color, Print };
struct MapStyleRow {
  MapStyle style;
  const char* word;
  const char* help;
};
const std::vector<MapStyleRow>& mapStyleRows();

// How a map is drawn: its pixels to the square, its look, and whether a
// grid line is drawn every square.
struct MapLook {
  int pixelsPerSquare = kDefaultGridPixels;
  MapStyle style = MapStyle::Color;
  bool grid = true;
};

// The map drawn as the look asks, width by height squares.
PaletteImage mapImage(const FloorMap& map, const MapLook& look);

// The palette of a look: index i of an image is colour i.
const std::vector<Rgb>& mapPalette(MapStyle style);

// What a colour of the colour look draws, so that a reader of the image
// can tell a wall's pixels from the door's; none for a colour it never uses.
enum class MapInk { Ground, Floor, Grid, Wall, Door, Window, Furniture, Fire, Rug, Passage, Stairs };
std::optional<MapInk> mapInkOf(Rgb colour);

// The image as a PNG file.
std::string mapPng(const FloorMap& map, const MapLook& look);

}  // namespace hostelry
