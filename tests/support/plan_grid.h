// The plan's grid as a battle map must hold it, written out for the tests
// from the rule in words: an even column's up-and-down line is its right
// edge and an odd column's its left edge; a row above row 9 puts its
// across line on its top edge, row 9 and the rows below on their bottom
// edge; a square is two columns of one row. The map has one square of
// ground round the building, so the building's west line is x = 1 and its
// top line y = 1. Points and squares are in the map's squares, as a
// Universal VTT file gives them.
#pragma once

#include <algorithm>
#include <cmath>

#include "inn/plan_cells.h"
#include "support/uvtt_reader.h"

namespace hostelry::testing {

struct PlanGrid {
  static double columnLine(int c) { return c % 2 == 0 ? c / 2 : (c - 1) / 2; }
  static double rowLine(int r) { return r < 9 ? r - 2 : r - 1; }

  struct Square {
    double x0, y0, x1, y1;
    bool holds(UvttPoint p) const {
      return p.x >= x0 - 1e-9 && p.x <= x1 + 1e-9 && p.y >= y0 - 1e-9 && p.y <= y1 + 1e-9;
    }
    bool inside(const Square& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
  };

  const PlanCells& cells;
  double ox, oy;  // from the plan's squares to the map's

  explicit PlanGrid(const PlanCells& p)
      : cells(p), ox(1 - columnLine(20 - p.halfWidth)), oy(1 - rowLine(9 - p.halfHeight)) {}

  // A cell's square: its column's pair in its row.
  Square square(int r, int c) const {
    const double x = (c + 1) / 2 - 1 + ox, y = r - 2 + oy;
    return {x, y, x + 1, y + 1};
  }
  // Where the cell's column line and row line meet.
  UvttPoint point(int r, int c) const { return {columnLine(c) + ox, rowLine(r) + oy}; }
  Square building() const { return {1, 1, 1.0 + cells.halfWidth, 2.0 + 2 * cells.halfHeight}; }
};

inline bool onSegment(UvttPoint p, UvttPoint a, UvttPoint b) {
  const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  return std::abs(cross) <= 1e-9 && p.x >= std::min(a.x, b.x) - 1e-9 && p.x <= std::max(a.x, b.x) + 1e-9 &&
         p.y >= std::min(a.y, b.y) - 1e-9 && p.y <= std::max(a.y, b.y) + 1e-9;
}

// The points of a line every eighth of a square, its ends left out.
inline std::vector<UvttPoint> samples(UvttPoint a, UvttPoint b) {
  std::vector<UvttPoint> points;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) * 8)));
  for (int k = 0; k < steps; ++k) {
    const double t = (k + 0.5) / steps;
    points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
  }
  return points;
}

}  // namespace hostelry::testing
