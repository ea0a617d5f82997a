// The floor plan in words, for those who cannot see the picture.
//
// A screen reader cannot read a plan drawn in line-drawing characters, so
// the page's text twin and the handouts' map say what the plan holds
// instead: the building's size in feet, the side its door is on and how
// many tables, seats, fires, windows and doors stand in it. The counts are
// the map's objects on the grid, never the glyphs: a long table "@@@" and
// a round table "(·)" are one table each, a booth is one table, a stool
// "o" is one seat.
#pragma once

#include <string>

#include "export/floor_map.h"

namespace hostelry {

// What the description states of a plan.
struct PlanCounts {
  int widthFeet = 0;  // inside the outer walls, west to east
  int depthFeet = 0;  // north to south
  int tables = 0;
  int seats = 0;
  int fires = 0;  // fires standing in the room and fireplaces set into a wall
  int windows = 0;
  int doors = 0;
  bool operator==(const PlanCounts&) const = default;
};

// The tables among the kinds of object: every kind of table and the booths
// (a booth's bench is part of it, as a long table's benches are, and no
// seat of its own).
bool isTable(PlanObject kind);

// The counts of a map's objects; the one place that reads them off a map.
PlanCounts planCounts(const FloorMap& map);

// "Floor plan 45 by 40 feet, the door on the west side: 2 tables, 12
// seats, 1 fire, 4 windows, 1 door.", or "No floor plan." for a plan that
// was never drawn; map is the plan's (floorMap).
std::string planDescription(const PlanCells& plan, const FloorMap& map);

}  // namespace hostelry
