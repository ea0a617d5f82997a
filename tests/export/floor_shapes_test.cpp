// The shapes of the floors above: walls on the grid lines, each room closed
// but for its one door onto the corridor and its window in the outside
// wall, no wall across the corridor, and the outer walls whole around the
// building but for the windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "export/floor_shapes.h"
#include "support/rolled_inn.h"

namespace hostelry {
namespace {

using testing::RolledInn;
using testing::rollInn;

constexpr int kU = kShapeUnitsPerSquare;

bool covers(const ShapeLine& line, const ShapeLine& edge) {
  if (line.x0 == line.x1 && edge.x0 == edge.x1)
    return line.x0 == edge.x0 && line.y0 <= edge.y0 && edge.y1 <= line.y1;
  if (line.y0 == line.y1 && edge.y0 == edge.y1)
    return line.y0 == edge.y0 && line.x0 <= edge.x0 && edge.x1 <= line.x1;
  return false;
}

int count(const std::vector<ShapeLine>& lines, const ShapeLine& edge) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const ShapeLine& l) { return covers(l, edge); }));
}

// What stands on one square-long edge: "wall", "door", "window" or "".
std::string onEdge(const FloorShapes& f, const ShapeLine& edge) {
  const int walls = count(f.walls, edge), doors = count(f.doors, edge), windows = count(f.windows, edge);
  if (walls + doors + windows > 1) return "several";
  return walls ? "wall" : doors ? "door" : windows ? "window" : "";
}

// What is wrong with the shapes of one floor, or "" when nothing is.
std::string shapesFault(const BuildingFloors& b, const UpperFloor& floor) {
  const FloorShapes f = floorShapes(b, floor.level);
  for (const ShapeLine& l : f.walls)
    if (l.x0 % kU || l.y0 % kU || l.x1 % kU || l.y1 % kU || (l.x0 != l.x1 && l.y0 != l.y1))
      return "a wall off the grid lines";
  const SquareArea& in = b.inside;
  // The outer walls: wall or window, all round.
  for (int x = in.x; x < in.x + in.width; ++x)
    for (int y : {static_cast<int>(in.y), in.y + in.height}) {
      const std::string on = onEdge(f, {kU * x, kU * y, kU * x + kU, kU * y});
      if (on != "wall" && on != "window") return "a gap in an end wall: " + on;
    }
  for (int y = in.y; y < in.y + in.height; ++y)
    for (int x : {static_cast<int>(in.x), in.x + in.width})
      if (onEdge(f, {kU * x, kU * y, kU * x, kU * y + kU}) != "wall") return "a gap in a side wall";
  // Each room: closed, one door, one window; no wall inside it.
  for (const LetRoom& room : floor.rooms) {
    const int x0 = room.area.x, y0 = room.area.y, x1 = x0 + room.area.width, y1 = y0 + room.area.height;
    int doors = 0, windows = 0;
    auto side = [&](const ShapeLine& e) {
      const std::string on = onEdge(f, e);
      doors += on == "door";
      windows += on == "window";
      return on.empty() || on == "several";
    };
    for (int x = x0; x < x1; ++x)
      if (side({kU * x, kU * y0, kU * x + kU, kU * y0}) || side({kU * x, kU * y1, kU * x + kU, kU * y1}))
        return "room " + std::to_string(room.number) + " open along an end";
    for (int y = y0; y < y1; ++y)
      if (side({kU * x0, kU * y, kU * x0, kU * y + kU}) || side({kU * x1, kU * y, kU * x1, kU * y + kU}))
        return "room " + std::to_string(room.number) + " open along a side";
    if (doors != 1 || windows != 1) return "room " + std::to_string(room.number) + ": not one door and one window";
    for (int x = x0 + 1; x < x1; ++x)
      for (int y = y0; y < y1; ++y)
        if (!onEdge(f, {kU * x, kU * y, kU * x, kU * y + kU}).empty()) return "a wall across a room";
  }
  // No wall between two corridor squares.
  for (const FloorSquare& s : floor.corridor)
    for (const FloorSquare& t : floor.corridor)
      if (t.x == s.x + 1 && t.y == s.y && !onEdge(f, {kU * t.x, kU * t.y, kU * t.x, kU * t.y + kU}).empty())
        return "a wall across the corridor";
  if (f.stairs.size() != b.stairs.size()) return "the stairs missing";
  return "";
}

TEST(FloorShapes, RoomsAreClosedButForTheirDoorAndWindow) {
  uint32_t seed = 5;
  int floorsSeen = 0;
  for (int innClass = 2; innClass <= 3; ++innClass)
    for (int innSize = 1; innSize <= 4; ++innSize)
      for (int n = 0; n < 12; ++n, seed += 104729) {
        RolledInn r;
        rollInn(r, innClass, innSize, 1 + n % 7, seed);
        for (const UpperFloor& floor : r.run.inn.floors.upper) {
          ASSERT_EQ(shapesFault(r.run.inn.floors, floor), "") << "seed " << seed << " floor " << floor.level;
          ++floorsSeen;
        }
      }
  EXPECT_GE(floorsSeen, 96);
}

TEST(FloorShapes, WallsRunUnbrokenAsFarAsTheyGo) {
  RolledInn r;
  rollInn(r, 3, 4, 1, 99);
  const FloorShapes f = floorShapes(r.run.inn.floors, 1);
  // No two walls continue one another: each is as long as it runs.
  for (const ShapeLine& a : f.walls)
    for (const ShapeLine& b : f.walls) {
      const bool bothVertical = a.x0 == a.x1 && b.x0 == b.x1, bothAcross = a.y0 == a.y1 && b.y0 == b.y1;
      EXPECT_FALSE(bothVertical && a.x0 == b.x0 && a.y1 == b.y0) << "a wall in two pieces";
      EXPECT_FALSE(bothAcross && a.y0 == b.y0 && a.x1 == b.x0) << "a wall in two pieces";
    }
}

}  // namespace
}  // namespace hostelry
