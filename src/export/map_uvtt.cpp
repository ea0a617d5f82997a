// Writing the Universal VTT file.
#include "export/map_uvtt.h"

#include <cstdio>

#include "export/map_image.h"

namespace hostelry {

namespace {

constexpr const char* kFormatVersion = "0.3";
constexpr const char* kAmbientLight = "ffffffff";
constexpr double kQuarterTurn = 1.5707963267948966;

// A coordinate in squares, given in half squares (a centre may fall
// between two grid lines).
std::string halves(int h) { return std::to_string(h / 2) + (h % 2 ? ".5" : ""); }

std::string point(int x2, int y2) { return "{\"x\":" + halves(x2) + ",\"y\":" + halves(y2) + "}"; }
std::string point(GridPoint p) { return point(2 * p.x, 2 * p.y); }

std::string polyline(const std::vector<GridPoint>& points) {
  std::string s = "\n    [";
  for (size_t i = 0; i < points.size(); ++i) s += (i ? "," : "") + point(points[i]);
  return s + "]";
}

std::string polylines(const std::vector<std::vector<GridPoint>>& lines) {
  std::string s = "[";
  for (size_t i = 0; i < lines.size(); ++i) s += (i ? "," : "") + polyline(lines[i]);
  return s + (lines.empty() ? "]" : "\n  ]");
}

std::vector<std::vector<GridPoint>> asLines(const std::vector<GridSegment>& segments) {
  std::vector<std::vector<GridPoint>> lines;
  for (const GridSegment& s : segments) lines.push_back({s.a, s.b});
  return lines;
}

std::string portal(const GridSegment& gap, bool closed) {
  const bool upright = !gap.horizontal();
  char rotation[32];
  std::snprintf(rotation, sizeof rotation, "%.6f", upright ? kQuarterTurn : 0.0);
  return "\n    {\"position\":" + point(gap.a.x + gap.b.x, gap.a.y + gap.b.y) + ",\"bounds\":[" + point(gap.a) +
         "," + point(gap.b) + "],\"rotation\":" + rotation + ",\"closed\":" + (closed ? "true" : "false") +
         ",\"freestanding\":false}";
}

}  // namespace

// A fireplace lights the room further than a fire in a corner.
int fireLightRange(const MapObject& fire) { return fire.kind == PlanObject::Fireplace ? 5 : 4; }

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

std::string mapUvtt(const FloorMap& map, const MapLook& look) {
  std::string s = "{\n";
  s += std::string("  \"format\": ") + kFormatVersion + ",\n";
  s += "  \"resolution\": {\"map_origin\":{\"x\":0,\"y\":0},\"map_size\":{\"x\":" + std::to_string(map.width) +
       ",\"y\":" + std::to_string(map.height) + "},\"pixels_per_grid\":" + std::to_string(look.pixelsPerSquare) +
       "},\n";
  s += "  \"line_of_sight\": " + polylines(asLines(map.walls)) + ",\n";
  // What stands in the way but lets sight pass: partitions, and the
  // outline of each piece of furniture that blocks movement.
  std::vector<std::vector<GridPoint>> objects = asLines(map.partitions);
  for (const MapObject& o : map.objects)
    if (o.blocksMovement()) {
      const GridRect& r = o.squares;
      objects.push_back({{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, r.y0}});
    }
  s += "  \"objects_line_of_sight\": " + polylines(objects) + ",\n";
  s += "  \"portals\": [";
  bool first = true;
  for (PlanObject kind : {PlanObject::Door, PlanObject::Window})
    for (const MapObject* o : map.objectsOf(kind)) {
      s += (first ? "" : ",") + portal(o->span, kind == PlanObject::Door);
      first = false;
    }
  s += first ? "],\n" : "\n  ],\n";
  s += "  \"environment\": {\"baked_lighting\":false,\"ambient_light\":\"" + std::string(kAmbientLight) + "\"},\n";
  s += "  \"lights\": [";
  first = true;
  for (const MapObject& o : map.objects)
    if (o.isFire()) {
      const GridRect& r = o.squares;
      s += std::string(first ? "" : ",") + "\n    {\"position\":" + point(r.x0 + r.x1, r.y0 + r.y1) +
           ",\"range\":" + std::to_string(fireLightRange(o)) +
           ",\"intensity\":1,\"color\":\"ff" + kFireLightColour + "\",\"shadows\":true}";
      first = false;
    }
  s += first ? "],\n" : "\n  ],\n";
  s += "  \"image\": \"" + base64(mapPng(map, look)) + "\"\n}\n";
  return s;
}

}  // namespace hostelry
