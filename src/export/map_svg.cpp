// Writing the floor map as SVG.
#include "export/map_svg.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace hostelry {

namespace {

constexpr int kUnit = 10;            // drawing units to the square
constexpr double kMillimetres = 0.6;  // a unit's printed size: 6 mm a square
constexpr double kWall = 2;          // a fifth of a square
constexpr double kFont = 3.6;        // the labels' size
constexpr double kSample = 6;        // a legend sample's box
constexpr double kLegendGap = 5;     // between two legend items
constexpr double kLegendRow = 9;     // from one legend row to the next
constexpr double kMargin = 4;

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

// How wide a label may be set in a sans-serif font, in ems: each letter at
// the width of the widest common sans-serif faces give it, so that a label
// measured here fits whichever face the reader's system picks.
double labelEms(const std::string& label) {
  double ems = 0;
  for (char c : label) {
    if (c == ' ') ems += 0.36;
    else if (std::string_view("iljft.,'").find(c) != std::string_view::npos) ems += 0.42;
    else if (c == 'r') ems += 0.48;
    else if (c == 'm' || c == 'w') ems += 1.0;
    else if (c >= 'A' && c <= 'Z') ems += c == 'W' || c == 'M' ? 1.05 : 0.82;
    else ems += 0.66;
  }
  return ems;
}

// A flame: an outer tongue in orange and an inner one in yellow, both with
// a dark outline, so that it reads as a flame in black and white too.
constexpr const char* kFlamePaths =
    "<path d=\"M5 .5C6.5 3 8.8 4.3 8.3 7 7.9 9 6.4 9.6 5 9.6S2.1 9 1.7 7C1.3 4.8 3 4 3.4 2.4 4.2 3.4 4.2 "
    "4.4 4.4 5 4.8 3.6 5.3 2.2 5 .5Z\" fill=\"#f07a1a\" stroke=\"#000\" stroke-width=\".6\"/>"
    "<path d=\"M5 5C5.9 6 6.6 6.8 6.3 7.8 6.1 8.6 5.5 8.9 5 8.9S3.9 8.6 3.7 7.8C3.5 6.9 4.4 6.4 5 5Z\" "
    "fill=\"#ffd34d\" stroke=\"#000\" stroke-width=\".4\"/>";

std::string line(double x1, double y1, double x2, double y2, const char* cls) {
  return "<line class=\"" + std::string(cls) + "\" x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) +
         "\" y2=\"" + num(y2) + "\"/>";
}

std::string rect(double x, double y, double w, double h, const char* cls, double rounded = 0) {
  return "<rect class=\"" + std::string(cls) + "\" x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) +
         "\" height=\"" + num(h) + "\"" + (rounded > 0 ? " rx=\"" + num(rounded) + "\"" : "") + "/>";
}

std::string ellipse(double cx, double cy, double rx, double ry, const char* cls) {
  return "<ellipse class=\"" + std::string(cls) + "\" cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" +
         num(rx) + "\" ry=\"" + num(ry) + "\"/>";
}

std::string text(double x, double y, const std::string& words, const char* anchor = nullptr) {
  return "<text class=\"hm-label\" x=\"" + num(x) + "\" y=\"" + num(y) + "\"" +
         (anchor ? std::string(" text-anchor=\"") + anchor + "\"" : "") + ">" + xmlEscaped(words) + "</text>";
}

// The flame drawn at (x, y), s across: the paths scaled in place (no
// reference to a definition, so the drawing can stand in a page that
// allows nothing to be fetched or linked).
std::string flame(double x, double y, double s) {
  return "<g transform=\"translate(" + num(x - s / 2) + " " + num(y - s / 2) + ") scale(" + num(s / 10) + ")\">" +
         kFlamePaths + "</g>";
}

// An arrow from (x, y), l long, pointing (dx, dy).
std::string arrow(double x, double y, int dx, int dy, double l, const char* cls) {
  const double tx = x + dx * l, ty = y + dy * l;
  const double hx = -dy * l * 0.3, hy = dx * l * 0.3;  // half the head's width
  const double bx = tx - dx * l * 0.4, by = ty - dy * l * 0.4;
  return "<path class=\"" + std::string(cls) + "\" d=\"M" + num(x) + " " + num(y) + "L" + num(bx) + " " + num(by) +
         "M" + num(tx) + " " + num(ty) + "L" + num(bx + hx) + " " + num(by + hy) + "L" + num(bx - hx) + " " +
         num(by - hy) + "Z\"/>";
}

struct Area {
  double x0, y0, x1, y1;
  double w() const { return x1 - x0; }
  double h() const { return y1 - y0; }
  double cx() const { return (x0 + x1) / 2; }
  double cy() const { return (y0 + y1) / 2; }
  Area inset(double d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
};
Area areaOf(const GridRect& r) { return {r.x0 * 1.0 * kUnit, r.y0 * 1.0 * kUnit, r.x1 * 1.0 * kUnit, r.y1 * 1.0 * kUnit}; }

std::string longTable(const Area& a) {
  const bool across = a.w() >= a.h();
  const double breadth = across ? a.h() : a.w(), bench = breadth * 0.18, gap = breadth * 0.08, end = 2;
  if (across)
    return rect(a.x0 + end, a.y0, a.w() - 2 * end, bench, "hm-seat") +
           rect(a.x0 + end, a.y1 - bench, a.w() - 2 * end, bench, "hm-seat") +
           rect(a.x0, a.y0 + bench + gap, a.w(), a.h() - 2 * (bench + gap), "hm-table");
  return rect(a.x0, a.y0 + end, bench, a.h() - 2 * end, "hm-seat") +
         rect(a.x1 - bench, a.y0 + end, bench, a.h() - 2 * end, "hm-seat") +
         rect(a.x0 + bench + gap, a.y0, a.w() - 2 * (bench + gap), a.h(), "hm-table");
}

std::string booth(const MapObject& o) {
  const Area a = areaOf(o.squares).inset(0.6);
  const double bench = 3;
  Area seat = a, table = a;
  if (o.dx > 0) seat.x0 = a.x1 - bench, table.x1 = seat.x0 - 0.8;
  else seat.x1 = a.x0 + bench, table.x0 = seat.x1 + 0.8;
  return rect(seat.x0, seat.y0, seat.w(), seat.h(), "hm-seat") +
         rect(table.x0 + 0.5, table.y0 + 0.5, table.w() - 1, table.h() - 1, "hm-table");
}

std::string firepit(const Area& a) {
  const Area ring = a.inset(0.8);
  return ellipse(ring.cx(), ring.cy(), ring.w() / 2, ring.h() / 2, "hm-stone") +
         ellipse(ring.cx(), ring.cy(), ring.w() / 2 - 1.6, ring.h() / 2 - 1.6, "hm-ash") +
         flame(ring.cx(), ring.cy(), std::min(ring.w(), ring.h()) * 0.7);
}

std::string fireplace(const MapObject& o) {
  Area a = areaOf(o.squares);
  if (o.dy > 0) a.y1 = a.y0 + 7;
  else a.y0 = a.y1 - 7;
  return rect(a.x0, a.y0, a.w(), a.h(), "hm-stone") + flame(a.cx(), a.cy(), 5.5);
}

// A box ruled across into equal bands: a rickety table's planks, the
// stairs' treads.
std::string ruled(const Area& b, int bands, const char* cls) {
  std::string s = rect(b.x0, b.y0, b.w(), b.h(), cls);
  for (int i = 1; i < bands; ++i) s += line(b.x0, b.y0 + b.h() * i / bands, b.x1, b.y0 + b.h() * i / bands, "hm-plank");
  return s;
}

std::string object(const MapObject& o) {
  const Area a = areaOf(o.squares);
  switch (o.kind) {
    case PlanObject::RicketyTable: return ruled(a.inset(1.2), 3, "hm-table");
    case PlanObject::SmallTable: {
      const Area b = a.inset(1.6);
      return rect(b.x0, b.y0, b.w(), b.h(), "hm-table");
    }
    case PlanObject::RoundTable: {
      const Area b = a.inset(1);
      return ellipse(b.cx(), b.cy(), b.w() / 2, b.h() / 2, "hm-table");
    }
    case PlanObject::LongTable: return longTable(a.inset(0.6));
    case PlanObject::Booth: return booth(o);
    case PlanObject::Stool: return ellipse(a.cx(), a.cy(), 2.2, 2.2, "hm-seat");
    case PlanObject::Pelt: {
      const Area b = a.inset(1);
      return ellipse(b.cx(), b.cy(), b.w() / 2, b.h() / 2, "hm-pelt");
    }
    case PlanObject::Firepit:
    case PlanObject::CornerFire: return firepit(a);
    case PlanObject::Fireplace: return fireplace(o);
    case PlanObject::Passage: {
      const Area b = a.inset(1);
      const double length = (o.dx ? b.w() : b.h()) - 2;
      return rect(b.x0, b.y0, b.w(), b.h(), "hm-passage") +
             arrow(b.cx() - o.dx * length / 2, b.cy() - o.dy * length / 2, o.dx, o.dy, length, "hm-mark");
    }
    // The stairs: five treads across the square.
    case PlanObject::Stairs: return ruled(a.inset(0.5), 5, "hm-stairs");
    case PlanObject::Bed: {
      // The mattress, and the pillow at its head.
      const Area b = a.inset(1);
      return rect(b.x0, b.y0, b.w(), b.h(), "hm-seat") + rect(b.x0 + 1, b.y0 + 1, b.w() - 2, 2, "hm-table");
    }
    case PlanObject::Rug: {
      const Area b = a.inset(1.2);
      return rect(b.x0, b.y0, b.w(), b.h(), "hm-pelt");
    }
    case PlanObject::TableAndChairs: {
      const Area b = a.inset(2.5);
      return rect(a.x0 + 0.8, a.cy() - 1.2, 1.6, 2.4, "hm-seat") + rect(a.x1 - 2.4, a.cy() - 1.2, 1.6, 2.4, "hm-seat") +
             ellipse(b.cx(), b.cy(), b.w() / 2, b.h() / 2, "hm-table");
    }
    default: return "";
  }
}

// The door: the leaf swung into the room from one end of the gap, and the
// arc of its swing to the other end.
std::string door(const MapObject& o) {
  const double ax = o.span.a.x * kUnit, ay = o.span.a.y * kUnit, bx = o.span.b.x * kUnit, by = o.span.b.y * kUnit;
  const double length = o.span.length() * kUnit;
  const double tx = ax + o.dx * length, ty = ay + o.dy * length;
  const int ux = o.span.horizontal() ? 1 : 0, uy = 1 - ux;
  const int sweep = o.dx * uy - o.dy * ux > 0 ? 1 : 0;
  return line(ax, ay, tx, ty, "hm-leaf") + "<path class=\"hm-swing\" d=\"M" + num(tx) + " " + num(ty) + "A" +
         num(length) + " " + num(length) + " 0 0 " + std::to_string(sweep) + " " + num(bx) + " " + num(by) + "\"/>";
}

std::string window(const MapObject& o) {
  const GridSegment& s = o.span;
  const double h = kWall / 2;
  if (s.horizontal()) return rect(s.a.x * kUnit, s.a.y * kUnit - h, s.length() * kUnit, kWall, "hm-pane");
  return rect(s.a.x * kUnit - h, s.a.y * kUnit, kWall, s.length() * kUnit, "hm-pane");
}

// One entry of the legend: what it shows and its sample, drawn in the box
// of kSample units at (x, y).
struct LegendEntry {
  std::string label;
  std::string (*sample)(double x, double y);
};

std::string wallSample(double x, double y) { return line(x, y + 3, x + 6, y + 3, "hm-wall"); }
std::string partitionSample(double x, double y) { return line(x, y + 3, x + 6, y + 3, "hm-partition"); }
std::string doorSample(double x, double y) {
  return line(x, y + 6, x, y, "hm-leaf") + "<path class=\"hm-swing\" d=\"M" + num(x) + " " + num(y) + "A6 6 0 0 1 " +
         num(x + 6) + " " + num(y + 6) + "\"/>";
}
std::string windowSample(double x, double y) { return rect(x, y + 2, 6, kWall, "hm-pane"); }

// The kinds whose sample is two squares long, as they stand on a map.
bool longSample(PlanObject kind) {
  return kind == PlanObject::LongTable || kind == PlanObject::RoundTable || kind == PlanObject::Booth ||
         kind == PlanObject::Passage;
}

std::string kindSample(PlanObject kind, double x, double y) {
  MapObject o;
  o.kind = kind;
  // A sample of one square (two for the long pieces), drawn at the origin
  // and scaled to a square of kSample units.
  o.squares = {0, 0, longSample(kind) ? 2 : 1, 1};
  o.dy = kind == PlanObject::Fireplace ? 1 : 0;
  o.dx = kind == PlanObject::Passage || kind == PlanObject::Booth ? 1 : 0;
  return "<g transform=\"translate(" + num(x) + " " + num(y) + ") scale(" + num(kSample / kUnit) + ")\">" +
         object(o) + "</g>";
}

constexpr const char* kStyle =
    "<style>"
    ".hm-floor{fill:#fff;stroke:none}"
    ".hm-grid{fill:none;stroke:#c8c8c8;stroke-width:.2}"
    ".hm-wall{stroke:#000;stroke-width:2;stroke-linecap:square}"
    ".hm-joint{fill:#000}"
    ".hm-partition{stroke:#333;stroke-width:1}"
    ".hm-pane{fill:#fff;stroke:#000;stroke-width:.4}"
    ".hm-leaf{stroke:#000;stroke-width:.8}"
    ".hm-swing{fill:none;stroke:#000;stroke-width:.25;stroke-dasharray:1 .7}"
    ".hm-table{fill:#d9d9d9;stroke:#000;stroke-width:.4}"
    ".hm-plank{stroke:#000;stroke-width:.25}"
    ".hm-seat{fill:#fff;stroke:#000;stroke-width:.4}"
    ".hm-pelt{fill:#eee;stroke:#000;stroke-width:.4;stroke-dasharray:.8 .5}"
    ".hm-stone{fill:#bdbdbd;stroke:#000;stroke-width:.4}"
    ".hm-ash{fill:#606060;stroke:none}"
    ".hm-passage{fill:#eee;stroke:none}"
    ".hm-stairs{fill:#f4f4f4;stroke:#000;stroke-width:.4}"
    ".hm-mark{fill:#000;stroke:#000;stroke-width:.6}"
    ".hm-label{font-family:sans-serif;font-size:3.6px;fill:#000}"
    ".hm-room{font-family:sans-serif;font-size:5px;font-weight:bold;fill:#000;text-anchor:middle;"
    "dominant-baseline:central}"
    ".hm-bar{fill:#000}.hm-barlight{fill:#fff;stroke:#000;stroke-width:.3}"
    "</style>";

std::string capitalised(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

struct Legend {
  std::string label;
  std::string sample;  // drawn at the origin
  double sampleWidth = kSample;
};

// The legend of what this map holds: the walls, the partitions, then each
// kind of object present, in the order of the kinds.
std::vector<Legend> legendOf(const FloorMap& map) {
  std::vector<Legend> entries;
  if (!map.walls.empty()) entries.push_back({"Wall", wallSample(0, 0)});
  if (!map.partitions.empty()) entries.push_back({"Partition", partitionSample(0, 0)});
  for (int k = 1; k < kPlanObjectCount; ++k) {
    const auto kind = static_cast<PlanObject>(k);
    if (map.count(kind) == 0) continue;
    const std::string label = capitalised(planObjectRow(kind).name);
    if (kind == PlanObject::Door) entries.push_back({label, doorSample(0, 0)});
    else if (kind == PlanObject::Window) entries.push_back({label, windowSample(0, 0)});
    else entries.push_back({label, kindSample(kind, 0, 0), longSample(kind) ? 2 * kSample : kSample});
  }
  return entries;
}

}  // namespace

std::string mapSvg(const FloorMap& map, const std::string& title, bool standalone, const std::string& ids,
                   bool grid) {
  // The legend is laid out first: its items flow in rows as wide as the
  // drawing, which is at least wide enough for the widest item.
  const auto entries = legendOf(map);
  std::vector<double> widths;
  double widest = 0;
  for (const Legend& entry : entries) {
    widths.push_back(entry.sampleWidth + 2 + labelEms(entry.label) * kFont);
    widest = std::max(widest, widths.back());
  }
  const double scaleWidth = 2 * kUnit + 4 + labelEms("one square is 5 ft") * kFont;
  const double width = std::max({map.width * 1.0 * kUnit, widest + 2 * kMargin, scaleWidth + 2 * kMargin});
  const double mapLeft = (width - map.width * kUnit) / 2;
  std::vector<std::pair<double, double>> places;
  double x = kMargin, y = map.height * kUnit + 14;
  for (double w : widths) {
    if (x > kMargin && x + w > width - kMargin) x = kMargin, y += kLegendRow;
    places.push_back({x, y});
    x += w + kLegendGap;
  }
  const double height = (entries.empty() ? map.height * kUnit + 10 : y + kSample + kMargin);

  std::string s;
  if (standalone) s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\"";
  s += " width=\"" + num(width * kMillimetres) + "mm\" height=\"" + num(height * kMillimetres) + "mm\"";
  s += " role=\"img\" aria-labelledby=\"hm-title" + ids + "\">\n";
  s += "<title id=\"hm-title" + ids + "\">" + xmlEscaped(title) + "</title>\n";
  s += std::string("<defs>") + kStyle + "</defs>\n";
  s += "<rect x=\"0\" y=\"0\" width=\"" + num(width) + "\" height=\"" + num(height) + "\" fill=\"#fff\"/>\n";
  s += "<g transform=\"translate(" + num(mapLeft) + " 0)\">\n";

  // The floor and its grid of five-foot squares.
  const Area b = areaOf(map.building);
  s += rect(b.x0, b.y0, b.w(), b.h(), "hm-floor");
  if (grid && map.building.width() > 0) {
    std::string path;
    for (int gx = map.building.x0 + 1; gx < map.building.x1; ++gx)
      path += "M" + num(gx * kUnit) + " " + num(b.y0) + "V" + num(b.y1);
    for (int gy = map.building.y0 + 1; gy < map.building.y1; ++gy)
      path += "M" + num(b.x0) + " " + num(gy * kUnit) + "H" + num(b.x1);
    s += "<path class=\"hm-grid\" d=\"" + path + "\"/>\n";
  }
  // What lies on the floor first: pelts and rugs, the passage.
  auto onFloor = [](PlanObject k) { return k == PlanObject::Pelt || k == PlanObject::Passage || k == PlanObject::Rug; };
  for (const MapObject& o : map.objects)
    if (onFloor(o.kind)) s += object(o);
  for (const MapObject& o : map.objects)
    if (!onFloor(o.kind)) s += object(o);
  s += "\n";
  for (const GridSegment& p : map.partitions)
    s += line(p.a.x * kUnit, p.a.y * kUnit, p.b.x * kUnit, p.b.y * kUnit, "hm-partition");
  for (const GridSegment& w : map.walls)
    s += line(w.a.x * kUnit, w.a.y * kUnit, w.b.x * kUnit, w.b.y * kUnit, "hm-wall");
  s += "\n";
  for (const MapObject& o : map.objects) {
    if (o.kind == PlanObject::Window) s += window(o);
    if (o.kind == PlanObject::Door) s += door(o);
  }
  for (const MapLabel& l : map.labels) {
    const Area a = areaOf(l.squares);
    s += "<text class=\"hm-room\" x=\"" + num(a.cx()) + "\" y=\"" + num(a.cy()) + "\">" + xmlEscaped(l.text) + "</text>";
  }
  s += "\n</g>\n";

  // The scale bar: two squares, ten feet, in five-foot halves, its labels
  // a square apart.
  const double barY = map.height * kUnit + 2;
  s += rect(kMargin, barY, kUnit, 1.5, "hm-bar") + rect(kMargin + kUnit, barY, kUnit, 1.5, "hm-barlight");
  s += text(kMargin, barY + 6, "0", "middle") + text(kMargin + kUnit, barY + 6, "5", "middle") +
       text(kMargin + 2 * kUnit, barY + 6, "10 ft", "middle");
  s += text(kMargin + 2 * kUnit + 4 + labelEms("10 ft") * kFont / 2, barY + 2, "one square is 5 ft") + "\n";

  for (size_t i = 0; i < entries.size(); ++i) {
    const auto [ix, iy] = places[i];
    s += "<g transform=\"translate(" + num(ix) + " " + num(iy) + ")\">" + entries[i].sample + "</g>";
    s += text(ix + entries[i].sampleWidth + 2, iy + kSample / 2 + kFont / 3, entries[i].label);
  }
  s += "\n</svg>\n";
  return s;
}

}  // namespace hostelry
