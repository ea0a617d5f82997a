// Writing the floor map as SVG.
#include "export/map_svg.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "export/building_map.h"

namespace hostelry {

namespace {

constexpr int kUnit = FloorMap::kUnitsPerSquare;
constexpr double kWall = 0.8;       // a fifth of a square
constexpr int kLegendColumns = 4;
constexpr int kLegendItemWidth = 22;
constexpr double kLegendRowHeight = 4.5;
constexpr int kBandTop = FloorMap::kHeight;  // the scale bar and legend below the map

std::string num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters have no place in XML 1.0 text.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
    }
  }
  return out;
}

// A flame: an outer tongue in orange and an inner one in yellow, both with
// a dark outline, so that it reads as a flame in black and white too.
constexpr const char* kFlamePaths =
    "<path d=\"M5 .5C6.5 3 8.8 4.3 8.3 7 7.9 9 6.4 9.6 5 9.6S2.1 9 1.7 7C1.3 4.8 3 4 3.4 2.4 4.2 3.4 4.2 "
    "4.4 4.4 5 4.8 3.6 5.3 2.2 5 .5Z\" fill=\"#f07a1a\" stroke=\"#000\" stroke-width=\".6\"/>"
    "<path d=\"M5 5C5.9 6 6.6 6.8 6.3 7.8 6.1 8.6 5.5 8.9 5 8.9S3.9 8.6 3.7 7.8C3.5 6.9 4.4 6.4 5 5Z\" "
    "fill=\"#ffd34d\" stroke=\"#000\" stroke-width=\".4\"/>";

std::string lineElement(double x1, double y1, double x2, double y2, const char* cls) {
  return "<line class=\"" + std::string(cls) + "\" x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" +
         num(x2) + "\" y2=\"" + num(y2) + "\"/>";
}

std::string rectElement(double x, double y, double w, double h, const char* cls) {
  return "<rect class=\"" + std::string(cls) + "\" x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" +
         num(w) + "\" height=\"" + num(h) + "\"/>";
}

std::string ellipseElement(double cx, double cy, double rx, double ry, const char* cls) {
  return "<ellipse class=\"" + std::string(cls) + "\" cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" +
         num(rx) + "\" ry=\"" + num(ry) + "\"/>";
}

// The flame drawn at (x, y), size s across: the symbol's paths scaled in
// place (no reference to a definition, so the drawing can stand in a page
// that allows nothing to be fetched or linked).
std::string flame(double x, double y, double s) {
  return "<g transform=\"translate(" + num(x - s / 2) + " " + num(y - s / 2) + ") scale(" + num(s / 10) + ")\">" +
         kFlamePaths + "</g>";
}

// An arrow of length l from (x, y) pointing (dx, dy).
std::string arrow(double x, double y, int dx, int dy, double l, const char* cls) {
  const double tx = x + dx * l, ty = y + dy * l;
  const double hx = -dy * l * 0.35, hy = dx * l * 0.35;  // half the head's width
  const double bx = tx - dx * l * 0.45, by = ty - dy * l * 0.45;
  return "<path class=\"" + std::string(cls) + "\" d=\"M" + num(x) + " " + num(y) + "L" + num(bx) + " " +
         num(by) + "M" + num(tx) + " " + num(ty) + "L" + num(bx + hx) + " " + num(by + hy) + "L" +
         num(bx - hx) + " " + num(by - hy) + "Z\"/>";
}

std::string furniture(const MapPiece& p) {
  const MapBox& b = p.box;
  const char* cls = p.feature == PlanFeature::Table ? "hm-table" : p.feature == PlanFeature::Seat ? "hm-seat" : "hm-pelt";
  const double inset = p.feature == PlanFeature::Table ? 0.4 : 0.5;
  const double w = b.x1 - b.x0 - 2 * inset, h = b.y1 - b.y0 - 2 * inset;
  if (p.round) {
    // A stool or a round table: a circle in the box's narrower side.
    const double r = std::min(b.x1 - b.x0, b.y1 - b.y0) / 2.0 - (p.feature == PlanFeature::Table ? 0.4 : 0.2);
    return ellipseElement((b.x0 + b.x1) / 2.0, (b.y0 + b.y1) / 2.0, r, r, cls);
  }
  return rectElement(b.x0 + inset, b.y0 + inset, w, h, cls);
}

// A door: the leaf swung inwards (ix, iy) from one end of the gap, and the
// arc of its swing to the other end.
std::string door(const MapSegment& gap, int ix, int iy) {
  const MapPoint a = gap.a, b = gap.b;
  const int length = std::abs(b.x - a.x) + std::abs(b.y - a.y);
  if (length == 0) return "";  // a plan not drawn yet has no door
  const double tx = a.x + ix * length, ty = a.y + iy * length;
  const int ax = (b.x - a.x) / length, ay = (b.y - a.y) / length;
  const int sweep = ix * ay - iy * ax > 0 ? 1 : 0;
  return lineElement(a.x, a.y, tx, ty, "hm-leaf") + "<path class=\"hm-swing\" d=\"M" + num(tx) + " " + num(ty) +
         "A" + num(length) + " " + num(length) + " 0 0 " + std::to_string(sweep) + " " + num(b.x) + " " +
         num(b.y) + "\"/>";
}

// The entrance: the door swung into the building.
std::string door(const FloorMap& map) {
  constexpr std::array<std::pair<int, int>, 4> kInwards = {{{+1, 0}, {0, -1}, {-1, 0}, {0, +1}}};
  const auto [ix, iy] = kInwards[static_cast<size_t>(map.doorSide)];
  return door(map.door, ix, iy);
}

// The stairs: a box crossed by its steps.
std::string stairs(const MapBox& b) {
  std::string s = rectElement(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, "hm-stairs");
  for (int i = 1; i < 4; ++i) {
    const double y = b.y0 + (b.y1 - b.y0) * i / 4.0;
    s += lineElement(b.x0, y, b.x1, y, "hm-step");
  }
  return s;
}

// What a room holds: a rug, a bed with its pillow, a table, a chair.
std::string object(const MapObject& o) {
  const MapBox& b = o.box;
  switch (o.kind) {
    case MapObjectKind::Stairs: return stairs(b);
    case MapObjectKind::Rug: return rectElement(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, "hm-rug");
    case MapObjectKind::Bed: {
      // The pillow lies along the bed's shorter end that meets a wall: the
      // top or the bottom of the box, whichever is nearer a square's edge.
      const bool headUp = b.y0 % kUnit == 0;
      const double py = headUp ? b.y0 + 0.3 : b.y1 - 1.5;
      return rectElement(b.x0 + 0.2, b.y0 + 0.2, b.x1 - b.x0 - 0.4, b.y1 - b.y0 - 0.4, "hm-bed") +
             rectElement(b.x0 + 0.5, py, b.x1 - b.x0 - 1, 1.2, "hm-pillow");
    }
    case MapObjectKind::Table: return ellipseElement((b.x0 + b.x1) / 2.0, (b.y0 + b.y1) / 2.0, 0.9, 0.9, "hm-table");
    case MapObjectKind::Chair: return rectElement(b.x0 + 0.15, b.y0 + 0.15, b.x1 - b.x0 - 0.3, b.y1 - b.y0 - 0.3, "hm-seat");
  }
  return "";
}

std::string objectSample(MapObjectKind kind, double x, double y) {
  switch (kind) {
    case MapObjectKind::Stairs: return stairs({static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + 3, static_cast<int>(y) + 3});
    case MapObjectKind::Rug: return rectElement(x, y + 0.5, 3, 2, "hm-rug");
    case MapObjectKind::Bed: return rectElement(x + 0.5, y, 2, 3, "hm-bed") + rectElement(x + 0.8, y + 0.2, 1.4, 0.8, "hm-pillow");
    case MapObjectKind::Table: return ellipseElement(x + 1.5, y + 1.5, 1.2, 1.2, "hm-table");
    case MapObjectKind::Chair: return rectElement(x + 1, y + 1, 1, 1, "hm-seat");
  }
  return "";
}

std::string window(const MapSegment& s) {
  const bool upright = s.a.x == s.b.x;
  const double half = kWall / 2;
  if (upright) return rectElement(s.a.x - half, s.a.y, kWall, s.b.y - s.a.y, "hm-pane");
  return rectElement(s.a.x, s.a.y - half, s.b.x - s.a.x, kWall, "hm-pane");
}

// A legend item's sample, in the 3 by 3 box at (x, y).
std::string sample(PlanFeature f, double x, double y) {
  switch (f) {
    case PlanFeature::Wall: return lineElement(x, y + 1.5, x + 3, y + 1.5, "hm-wall");
    case PlanFeature::Doorway:
      return lineElement(x, y + 3, x, y, "hm-leaf") + "<path class=\"hm-swing\" d=\"M" + num(x) + " " + num(y) +
             "A3 3 0 0 1 " + num(x + 3) + " " + num(y + 3) + "\"/>";
    case PlanFeature::Window: return rectElement(x, y + 1.1, 3, kWall, "hm-pane");
    case PlanFeature::Opening:
      return lineElement(x - 0.5, y + 1.5, x + 0.7, y + 1.5, "hm-wall") +
             lineElement(x + 2.3, y + 1.5, x + 3.5, y + 1.5, "hm-wall");
    case PlanFeature::Hearth: return rectElement(x, y + 0.5, 3, 2, "hm-stone") + flame(x + 1.5, y + 1.5, 2);
    case PlanFeature::Fire: return flame(x + 1.5, y + 1.5, 3);
    case PlanFeature::Table: return rectElement(x, y + 0.5, 3, 2, "hm-table");
    case PlanFeature::Seat: return ellipseElement(x + 1.5, y + 1.5, 1, 1, "hm-seat");
    case PlanFeature::Pelt: return rectElement(x + 0.5, y, 2, 3, "hm-pelt");
    case PlanFeature::Partition: return lineElement(x, y + 1.5, x + 3, y + 1.5, "hm-partition");
    case PlanFeature::PassageMark: return arrow(x, y + 1.5, +1, 0, 3, "hm-mark");
    default: return "";
  }
}

const char* legendName(PlanFeature f) {
  switch (f) {
    case PlanFeature::Wall: return "Wall";
    case PlanFeature::Doorway: return "Door";
    case PlanFeature::Window: return "Window";
    case PlanFeature::Opening: return "Opening";
    case PlanFeature::Hearth: return "Fireplace";
    case PlanFeature::Fire: return "Fire";
    case PlanFeature::Table: return "Table";
    case PlanFeature::Seat: return "Stool or seat";
    case PlanFeature::Pelt: return "Pelt";
    case PlanFeature::Partition: return "Partition";
    case PlanFeature::PassageMark: return "Passage or alcove";
    default: return "";
  }
}

constexpr const char* kStyle =
    "<style>"
    ".hm-floor{fill:#fff;stroke:none}"
    ".hm-grid{fill:none;stroke:#c8c8c8;stroke-width:.08}"
    ".hm-wall{stroke:#000;stroke-width:.8;stroke-linecap:butt}"
    ".hm-joint{fill:#000}"
    ".hm-partition{stroke:#333;stroke-width:.4}"
    ".hm-pane{fill:#fff;stroke:#000;stroke-width:.15}"
    ".hm-leaf{stroke:#000;stroke-width:.3}"
    ".hm-swing{fill:none;stroke:#000;stroke-width:.1;stroke-dasharray:.4 .3}"
    ".hm-table{fill:#d9d9d9;stroke:#000;stroke-width:.15}"
    ".hm-seat{fill:#fff;stroke:#000;stroke-width:.15}"
    ".hm-pelt{fill:#eee;stroke:#000;stroke-width:.15;stroke-dasharray:.3 .2}"
    ".hm-stone{fill:#bdbdbd;stroke:#000;stroke-width:.15}"
    ".hm-mark,.hm-entrance{fill:#000;stroke:#000;stroke-width:.25}"
    ".hm-label{font:2.2px sans-serif;fill:#000}"
    ".hm-room{font:bold 2.4px sans-serif;fill:#555;text-anchor:middle;dominant-baseline:middle}"
    ".hm-stairs{fill:#e8e0d0;stroke:#000;stroke-width:.15}"
    ".hm-step{stroke:#000;stroke-width:.12}"
    ".hm-rug{fill:#efe3cf;stroke:#8a6d3b;stroke-width:.12;stroke-dasharray:.5 .25}"
    ".hm-bed{fill:#f4f4f4;stroke:#000;stroke-width:.15}"
    ".hm-pillow{fill:#fff;stroke:#000;stroke-width:.1}"
    ".hm-bar{fill:#000}.hm-barlight{fill:#fff;stroke:#000;stroke-width:.1}"
    "</style>";


}  // namespace

std::string mapSvg(const FloorMap& map, const std::string& title, bool standalone, const std::string& ids) {
  const int legendItems = static_cast<int>(map.present.size() + map.presentObjects.size());
  const int legendRows = (legendItems + kLegendColumns - 1) / kLegendColumns;
  const double height = kBandTop + 7 + legendRows * kLegendRowHeight + 1;
  std::string s;
  if (standalone) s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(FloorMap::kWidth) + " " +
       num(height) + "\"";
  if (standalone) s += " width=\"" + std::to_string(FloorMap::kWidth * 2) + "mm\" height=\"" + num(height * 2) + "mm\"";
  s += " role=\"img\" aria-labelledby=\"hm-title" + ids + "\">\n";
  s += "<title id=\"hm-title" + ids + "\">" + xmlEscaped(title) + "</title>\n";
  s += std::string("<defs>") + kStyle + "</defs>\n";
  s += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(FloorMap::kWidth) + "\" height=\"" + num(height) +
       "\" fill=\"#fff\"/>\n";

  // The floor and its grid of five-foot squares.
  const MapBox& b = map.building;
  s += rectElement(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, "hm-floor");
  std::string grid;
  for (int x = (b.x0 / kUnit + 1) * kUnit; x < b.x1; x += kUnit)
    grid += "M" + num(x) + " " + num(b.y0) + "V" + num(b.y1);
  for (int y = (b.y0 / kUnit + 1) * kUnit; y < b.y1; y += kUnit)
    grid += "M" + num(b.x0) + " " + num(y) + "H" + num(b.x1);
  s += "<path class=\"hm-grid\" d=\"" + grid + "\"/>\n";

  for (const MapPiece& p : map.furniture) s += furniture(p);
  for (const MapObject& o : map.objects) s += object(o);
  s += "\n";
  // A fire standing in the room burns in a ring of stones.
  for (const MapFire& f : map.fires)
    if (!f.inWall) {
      const double x = (f.box.x0 + f.box.x1) / 2.0, y = (f.box.y0 + f.box.y1) / 2.0;
      s += ellipseElement(x, y, 1.8, 1.8, "hm-stone") + flame(x, y, 3.2);
    }
  for (const MapSegment& w : map.walls) s += lineElement(w.a.x, w.a.y, w.b.x, w.b.y, "hm-wall");
  for (const MapPoint& j : map.joints) s += rectElement(j.x - kWall / 2, j.y - kWall / 2, kWall, kWall, "hm-joint");
  s += "\n";
  for (const MapSegment& p : map.partitions) s += lineElement(p.a.x, p.a.y, p.b.x, p.b.y, "hm-partition");
  for (const MapFire& f : map.fires)
    if (f.inWall) {
      const MapBox& fb = f.box;
      s += rectElement(fb.x0 + 0.2, fb.y0 + 0.2, fb.x1 - fb.x0 - 0.4, fb.y1 - fb.y0 - 0.4, "hm-stone");
      s += flame((fb.x0 + fb.x1) / 2.0, (fb.y0 + fb.y1) / 2.0, 2.6);
    }
  for (const MapSegment& w : map.windows) s += window(w);
  if (map.hasEntrance) s += door(map);
  for (const MapDoor& d : map.roomDoors) s += door(d.gap, d.dx, d.dy);
  for (const MapMark& m : map.marks)
    s += arrow((m.box.x0 + m.box.x1) / 2.0 - m.dx * 1.2, (m.box.y0 + m.box.y1) / 2.0 - m.dy * 1.2, m.dx, m.dy,
               2.4, "hm-mark");
  const MapMark& e = map.entrance;
  if (map.hasEntrance)
    s += arrow((e.box.x0 + e.box.x1) / 2.0 - e.dx * 1.5, (e.box.y0 + e.box.y1) / 2.0 - e.dy * 1.5, e.dx, e.dy, 3,
               "hm-entrance");
  for (const MapLabel& l : map.labels)
    s += "<text class=\"hm-room\" x=\"" + num(l.at.x) + "\" y=\"" + num(l.at.y) + "\">" + xmlEscaped(l.text) + "</text>";
  s += "\n";

  // The scale bar: two squares, ten feet, in five-foot halves.
  const double barY = kBandTop + 1;
  s += rectElement(kUnit, barY, kUnit, 1, "hm-bar") + rectElement(2 * kUnit, barY, kUnit, 1, "hm-barlight");
  s += "<text class=\"hm-label\" x=\"" + num(kUnit) + "\" y=\"" + num(barY + 3.6) + "\" text-anchor=\"middle\">0</text>";
  s += "<text class=\"hm-label\" x=\"" + num(2 * kUnit) + "\" y=\"" + num(barY + 3.6) +
       "\" text-anchor=\"middle\">5</text>";
  s += "<text class=\"hm-label\" x=\"" + num(3 * kUnit) + "\" y=\"" + num(barY + 3.6) +
       "\" text-anchor=\"middle\">10 ft</text>";
  s += "<text class=\"hm-label\" x=\"" + num(3 * kUnit + 4) + "\" y=\"" + num(barY + 1) +
       "\">one square is 5 ft</text>\n";

  // The legend of the features this plan holds.
  for (size_t i = 0; i < map.present.size(); ++i) {
    const double x = kUnit + static_cast<double>(i % kLegendColumns) * kLegendItemWidth;
    const double y = kBandTop + 7 + static_cast<double>(i / kLegendColumns) * kLegendRowHeight;
    s += sample(map.present[i], x, y);
    s += "<text class=\"hm-label\" x=\"" + num(x + 4.5) + "\" y=\"" + num(y + 2.3) + "\">" +
         legendName(map.present[i]) + "</text>";
  }
  for (size_t k = 0; k < map.presentObjects.size(); ++k) {
    const size_t i = map.present.size() + k;
    const double x = kUnit + static_cast<double>(i % kLegendColumns) * kLegendItemWidth;
    const double y = kBandTop + 7 + static_cast<double>(i / kLegendColumns) * kLegendRowHeight;
    s += objectSample(map.presentObjects[k], x, y);
    s += "<text class=\"hm-label\" x=\"" + num(x + 4.5) + "\" y=\"" + num(y + 2.3) + "\">" +
         mapObjectName(map.presentObjects[k]) + "</text>";
  }
  s += "\n</svg>\n";
  return s;
}

}  // namespace hostelry
