// A floor above the ground floor as shapes on the 5-foot grid.
//
// The walls stand on the grid lines: wherever two squares side by side
// belong to different things (a room and the corridor, two rooms, the
// building and the outside), a wall runs along the line between them,
// except where a door or a window stands in it. Each room has its door
// onto the corridor and its window in the outside wall; its furniture and
// the stairs stand where the floor's layout put them.
//
// Shapes are in units of a quarter square, in the plan's squares: square
// column x spans units 4x to 4x + 4, square row y units 4y to 4y + 4. A
// map places them by its own origin.
#pragma once

#include <vector>

#include "inn/floors.h"

namespace hostelry {

// A line from (x0, y0) to (x1, y1), along one axis, first end first.
struct ShapeLine {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const ShapeLine&) const = default;
};

// A box from (x0, y0) to (x1, y1), x0 < x1 and y0 < y1.
struct ShapeBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const ShapeBox&) const = default;
};

// A room's floor, for its label.
struct ShapeRoom {
  int number = 0;
  bool free = false;
  ShapeBox box;
};

struct FloorShapes {
  int level = 1;
  ShapeBox building;                 // the outer walls' lines
  std::vector<ShapeLine> walls;      // every wall, each as long as it runs unbroken
  std::vector<ShapeLine> doors;      // across the rooms' doorways
  std::vector<ShapeLine> windows;    // across the windows
  std::vector<RoomPiece> furniture;  // every room's, the rugs first
  std::vector<ShapeRoom> rooms;
  std::vector<ShapeBox> stairs;      // one box per square of the stairs
};

inline constexpr int kShapeUnitsPerSquare = 4;

// The shapes of floor `level` (1 and up) of the building.
FloorShapes floorShapes(const BuildingFloors& floors, int level);

}  // namespace hostelry
