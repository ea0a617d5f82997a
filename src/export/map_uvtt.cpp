// Writing the Universal VTT file.
#include "export/map_uvtt.h"

#include <cstdio>

#include "export/map_image.h"

namespace hostelry {

namespace {

constexpr const char* kFormatVersion = "0.3";
constexpr const char* kAmbientLight = "ffffffff";
constexpr double kQuarterTurn = 1.5707963267948966;

// A length in map units as squares: quarters, so always exact.
std::string squares(int units) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", units / static_cast<double>(FloorMap::kUnitsPerSquare));
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string point(MapPoint p) { return "{\"x\":" + squares(p.x) + ",\"y\":" + squares(p.y) + "}"; }

std::string polylines(const std::vector<MapSegment>& lines) {
  std::string s = "[";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) s += ",";
    s += "\n    [" + point(lines[i].a) + "," + point(lines[i].b) + "]";
  }
  return s + (lines.empty() ? "]" : "\n  ]");
}

std::string portal(const MapSegment& gap, bool closed) {
  const MapPoint centre{(gap.a.x + gap.b.x) / 2, (gap.a.y + gap.b.y) / 2};
  // Gaps are a whole number of half cells, so the centre is whole too.
  const bool upright = gap.a.x == gap.b.x;
  char rotation[32];
  std::snprintf(rotation, sizeof rotation, "%.6f", upright ? kQuarterTurn : 0.0);
  return "\n    {\"position\":" + point(centre) + ",\"bounds\":[" + point(gap.a) + "," + point(gap.b) +
         "],\"rotation\":" + rotation + ",\"closed\":" + (closed ? "true" : "false") + ",\"freestanding\":false}";
}

}  // namespace

// A fireplace lights the room further than a fire in a corner.
int fireLightRange(const MapFire& fire) { return fire.inWall ? 5 : 4; }

std::string base64(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                       static_cast<uint8_t>(bytes[i + 2]);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | (two ? static_cast<uint8_t>(bytes[i + 1]) << 8 : 0);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += two ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string mapUvtt(const FloorMap& map, int pixelsPerSquare) {
  std::string s = "{\n";
  s += std::string("  \"format\": ") + kFormatVersion + ",\n";
  s += "  \"resolution\": {\"map_origin\":{\"x\":0,\"y\":0},\"map_size\":{\"x\":" +
       std::to_string(FloorMap::kWidthSquares) + ",\"y\":" + std::to_string(FloorMap::kHeightSquares) +
       "},\"pixels_per_grid\":" + std::to_string(pixelsPerSquare) + "},\n";
  s += "  \"line_of_sight\": " + polylines(map.walls) + ",\n";
  s += "  \"objects_line_of_sight\": " + polylines(map.partitions) + ",\n";
  s += "  \"portals\": [";
  std::string portals;
  if (map.hasEntrance) portals += "," + portal(map.door, true);
  for (const MapDoor& d : map.roomDoors) portals += "," + portal(d.gap, true);
  for (const MapSegment& w : map.windows) portals += "," + portal(w, false);
  s += portals.empty() ? "" : portals.substr(1);
  s += "\n  ],\n";
  s += "  \"environment\": {\"baked_lighting\":false,\"ambient_light\":\"" + std::string(kAmbientLight) + "\"},\n";
  s += "  \"lights\": [";
  for (size_t i = 0; i < map.fires.size(); ++i) {
    const MapFire& f = map.fires[i];
    s += std::string(i ? "," : "") + "\n    {\"position\":" + point(f.light) +
         ",\"range\":" + std::to_string(fireLightRange(f)) +
         ",\"intensity\":1,\"color\":\"ff" + kFireLightColour + "\",\"shadows\":true}";
  }
  s += map.fires.empty() ? "],\n" : "\n  ],\n";
  s += "  \"image\": \"" + base64(mapPng(map, pixelsPerSquare)) + "\"\n}\n";
  return s;
}

}  // namespace hostelry
