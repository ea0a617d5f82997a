// The floor map as a Universal VTT battle map (.dd2vtt), for tabletops.
//
// One JSON object, format 0.3: the map's size in squares and its pixels
// per square; line_of_sight, the walls along their grid lines, and
// objects_line_of_sight, what blocks movement but not sight: the partitions
// and the outline of every table, booth, fire and fireplace; portals, the
// entrance as a closed door and each window as an open portal (the
// importers make doors of closed portals and windows of open ones), all on
// grid lines; a light at each fire and fireplace; the environment; and the
// PNG battle map, base64. Every coordinate is in squares from the map's
// top-left corner, the same squares as the image's, so a wall's line runs
// through the wall's pixels, and lies inside map_size.
#pragma once

#include <string>

#include "export/floor_map.h"
#include "export/map_image.h"

namespace hostelry {

std::string mapUvtt(const FloorMap& map, const MapLook& look);

// A fire's light, as every tabletop export gives it: its range in squares
// and its colour (RGB hex digits, a warm orange).
int fireLightRange(const MapObject& fire);
inline constexpr const char* kFireLightColour = "ffb060";

// Standard base64 (RFC 4648), with padding.
std::string base64(const std::string& bytes);

}  // namespace hostelry
