// The floor plan as a map: walls, the door, windows and furniture as shapes.
//
// A FloorMap is read from the plan's recorded features, never guessed from
// its glyphs. The legend says two columns are five feet; a row is taken as
// five feet too, which keeps the squares square (a screen row is about twice
// as tall as a column is wide). A map square is the two plan columns 2k - 1
// and 2k of one row. The map covers plan columns 1 to 40 and rows 3 to 15
// (row 2 holds only the legend) with a margin of one square all round, so
// every map has the same extent, 22 by 15 squares.
//
// Positions are in map units, a quarter of a square, so that every cell's
// centre and edge falls on a whole unit: column c spans x = 2c + 2 to
// 2c + 4, row r spans y = 4r - 8 to 4r - 4. A wall runs along the centre
// line of its cells; where it meets a doorway, window or opening it stops
// at that cell's edge, so the gap is exactly the gap of the plan.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inn/plan_cells.h"

namespace hostelry {

struct MapPoint {
  int x = 0, y = 0;
  bool operator==(const MapPoint&) const = default;
};

// Two points: a line of a wall, or the two ends across an opening.
struct MapSegment {
  MapPoint a, b;
  bool operator==(const MapSegment&) const = default;
};

// A box from (x0, y0) to (x1, y1), x0 < x1 and y0 < y1.
struct MapBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  MapPoint centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// A table, a seat or a pelt: a box, or the circle inside it.
struct MapPiece {
  PlanFeature feature;
  MapBox box;
  bool round = false;
};

// A fire: the firepit or a corner fire standing in the room, or a hearth
// set into a wall (part of the wall for sight). light is where its light
// stands: inside the room, half a square from a wall.
struct MapFire {
  MapBox box;
  bool inWall = false;
  MapPoint light;
};

// The arrow that marks a passage or an alcove: where it stands and the
// way it points (one of dx, dy is -1 or +1, the other 0).
struct MapMark {
  MapBox box;
  int dx = 0, dy = 0;
};

// What a floor above holds beside its walls, and the stairs on every floor.
enum class MapObjectKind : uint8_t { Stairs, Rug, Bed, Table, Chair };
inline constexpr int kMapObjectKinds = 5;

struct MapObject {
  MapObjectKind kind;
  MapBox box;
};

// A room's door on a floor above: the two ends across its doorway and the
// way into the room (one of dx, dy is -1 or +1, the other 0).
struct MapDoor {
  MapSegment gap;
  int dx = 0, dy = 0;
};

// A word written on the drawing (a room's number), centred on its point.
struct MapLabel {
  MapPoint at;
  std::string text;
};

struct FloorMap {
  static constexpr int kUnitsPerSquare = 4;
  static constexpr int kWidthSquares = 22;
  static constexpr int kHeightSquares = 15;
  static constexpr int kWidth = kWidthSquares * kUnitsPerSquare;
  static constexpr int kHeight = kHeightSquares * kUnitsPerSquare;

  MapBox building;                     // the outer walls' centre lines
  std::vector<MapSegment> walls;       // horizontal or vertical, a before b
  std::vector<MapPoint> joints;        // where walls meet at a corner or a junction
  std::vector<MapSegment> partitions;  // the booths' partitions, low walls inside
  MapSegment door;                     // the two ends across the entrance
  int doorSide = 0;                    // 0 west, 1 south, 2 east, 3 north
  MapMark entrance;                    // the arrow outside (or in) the door
  std::vector<MapSegment> windows;     // each the two ends across it
  std::vector<MapSegment> openings;    // gaps in inner walls
  std::vector<MapPiece> furniture;
  std::vector<MapFire> fires;
  std::vector<MapMark> marks;
  std::vector<PlanFeature> present;    // the features the plan holds, in legend order
  // The building's other floors: which floor this is (0 the ground floor),
  // the stairs and what a floor above holds. A floor above has no entrance;
  // its rooms' doors stand in roomDoors.
  int level = 0;
  bool hasEntrance = true;
  std::vector<MapDoor> roomDoors;
  std::vector<MapObject> objects;            // the rugs first, drawn beneath the rest
  std::vector<MapObjectKind> presentObjects;  // the kinds objects holds, in legend order
  std::vector<MapLabel> labels;
};

// The map of a drawn plan.
FloorMap floorMap(const PlanCells& plan);

// The map units of a cell's centre, and its box.
inline MapPoint cellCentre(int row, int column) { return {2 * column + 3, 4 * row - 6}; }
inline MapBox cellBox(int row, int column) {
  return {2 * column + 2, 4 * row - 8, 2 * column + 4, 4 * row - 4};
}

}  // namespace hostelry
