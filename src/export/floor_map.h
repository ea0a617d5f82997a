// The building as one model on the 5-foot grid, which every map and every
// description of the floor reads.
//
// A FloorMap is made from the plan's recorded features and pieces, never
// guessed from its glyphs. The legend says two columns are five feet; a row
// is five feet too, so a square is the two plan columns 2k - 1 and 2k of
// one row. Walls, partitions, windows and the door lie on grid lines by one
// rule (gridLineOfColumn, gridLineOfRow): whatever stands up and down lies
// on the line its column touches, right of an even column and left of an
// odd one; whatever runs across lies on the edge of its row farther from
// the centre row 9, and on row 9's bottom edge. So every square is wholly
// inside or outside, every plan cell inside the building is in exactly one
// floor square, and each piece of furniture takes the whole squares its
// cells touch. The map is cropped to the building with one square of
// ground all round; planOrigin says where the plan's grid falls on it.
//
// Coordinates are whole squares from the map's top-left corner: a point is
// a corner of the grid, a rectangle the squares [x0, x1) by [y0, y1).
#pragma once

#include <string>
#include <vector>

#include "inn/plan_cells.h"

namespace hostelry {

struct GridPoint {
  int x = 0, y = 0;
  bool operator==(const GridPoint&) const = default;
};

// A stretch of one grid line, a before b (a.x <= b.x and a.y <= b.y).
struct GridSegment {
  GridPoint a, b;
  bool horizontal() const { return a.y == b.y; }
  int length() const { return b.x - a.x + b.y - a.y; }
  bool operator==(const GridSegment&) const = default;
};

// The squares x0 <= x < x1, y0 <= y < y1.
struct GridRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool operator==(const GridRect&) const = default;
};

// What the floor is laid with and the walls are built of.
enum class MapFloor { Boards, Earth };
enum class MapWalls { Timber, Stone };

// A piece of furniture, a window, the door or the passage.
struct MapObject {
  PlanObject kind = PlanObject::None;
  GridRect squares;  // the squares it takes; a window's or the door's square just inside
  // A window or the door: its gap on the wall's grid line. A fireplace: the
  // stretch of wall it is set into.
  GridSegment span;
  // The door: into the building. The passage: the way it leads. A
  // fireplace: from its wall into the room. A booth: from its table
  // towards its bench.
  int dx = 0, dy = 0;
  GridRect bench;  // a booth's bench: the squares its seat cells touch
  bool blocksMovement() const { return planObjectRow(kind).blocksMovement; }
  bool isFire() const {
    return kind == PlanObject::Firepit || kind == PlanObject::CornerFire || kind == PlanObject::Fireplace;
  }
  bool operator==(const MapObject&) const = default;
};

// A word the drawing writes in some squares: a room's number on a floor above.
struct MapLabel {
  GridRect squares;
  std::string text;
  bool operator==(const MapLabel&) const = default;
};

struct FloorMap {
  int width = 0, height = 0;  // in squares, the ground round the building included
  GridPoint planOrigin;       // where the plan's column 1 and row 2 meet (their top-left corner)
  GridRect building;          // the squares inside the outer walls
  MapFloor floor = MapFloor::Boards;
  MapWalls wallsOf = MapWalls::Timber;
  int doorSide = 0;                    // 0 west, 1 south, 2 east, 3 north
  std::vector<GridSegment> walls;      // outer and inner walls, joined along each line
  std::vector<GridPoint> joints;       // where walls meet at a corner or a junction
  std::vector<GridSegment> partitions; // booths' partitions and bays: low walls inside
  std::vector<MapObject> objects;      // in the order of the plan's rows and columns
  std::vector<MapLabel> labels;        // written on the drawing only, centred in their squares

  // The objects of one kind, and how many there are.
  std::vector<const MapObject*> objectsOf(PlanObject kind) const;
  int count(PlanObject kind) const { return static_cast<int>(objectsOf(kind).size()); }
};

// The map of a drawn plan; a plan not drawn yet (no building) gives a map
// of bare ground, one square.
FloorMap floorMap(const PlanCells& plan);

// The map's extent alone, as floorMap gives it, without reading the plan's
// cells: its size, where the plan's grid falls on it, the building.
struct MapFrame {
  int width = 1, height = 1;
  GridPoint planOrigin;
  GridRect building;
};
MapFrame mapFrame(const PlanCells& plan);

// The rule that puts the plan on the grid, in squares from the plan's own
// top-left corner (column 1, row 2): the grid line a column's up-and-down
// things lie on, the line a row's across things lie on, and the square
// (its left or top edge) a column or row is in.
inline int gridLineOfColumn(int column) { return column / 2; }
inline int gridLineOfRow(int row) { return row < 9 ? row - 2 : row - 1; }
inline int squareOfColumn(int column) { return (column - 1) / 2; }
inline int squareOfRow(int row) { return row - 2; }

}  // namespace hostelry
