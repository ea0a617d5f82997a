// Every floor's map: each room above closed by walls on the grid lines but
// for its one door onto the corridor and its window in the outside wall, no
// wall across a room or the corridor; the battle maps read back as an
// importer reads them, stacking on the ground floor's (one origin, size and
// grid) with every wall, door, window, light and object on the grid inside
// the map; and the image and the drawing showing the stairs and the rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "export/building_map.h"
#include "export/map_image.h"
#include "export/map_svg.h"
#include "export/map_uvtt.h"
#include "support/png_decode.h"
#include "support/rolled_inn.h"
#include "support/uvtt_reader.h"

namespace hostelry {
namespace {

using testing::RolledInn;
using testing::rollInn;
using testing::UvttMap;
using testing::UvttPoint;

// Rolls inns, builds the maps of their floors and checks them in three forms: the FloorMap edge by
// edge, the uvtt text read back, and the drawn PNG and SVG. The edge checks rest on covers and
// onEdge, which tell what stands on one square-long edge. floorFault and uvttFault return the
// first fault as text and "" when there is none, so a failed comparison prints the reason. The
// upper floors are measured against the ground floor's map, which therefore has to be read first.
bool covers(const GridSegment& line, const GridSegment& edge) {
  if (line.horizontal() != edge.horizontal()) return false;
  // Both segments must run from the smaller coordinate to the larger. A wall from x 2 to 6 covers
  // the edge from 3 to 4 on the same y; given from 6 to 2 it would cover nothing.
  if (line.horizontal()) return line.a.y == edge.a.y && line.a.x <= edge.a.x && edge.b.x <= line.b.x;
  return line.a.x == edge.a.x && line.a.y <= edge.a.y && edge.b.y <= line.b.y;
}

// What stands on one square-long edge: "wall", "door", "window", "" or "several".
std::string onEdge(const FloorMap& map, const GridSegment& edge) {
  int walls = 0, doors = 0, windows = 0;
  // A wall may be many squares long, so it counts when it covers the edge. A door or window must
  // have exactly this edge as its span.
  for (const GridSegment& w : map.walls) walls += covers(w, edge);
  for (const MapObject& o : map.objects) {
    if (o.kind == PlanObject::Door) doors += o.span == edge;
    if (o.kind == PlanObject::Window) windows += o.span == edge;
  }
  // Two walls lying over each other also make "several", not just a door set in a wall.
  if (walls + doors + windows > 1) return "several";
  return walls ? "wall" : doors ? "door" : windows ? "window" : "";
}

// Both helpers give segments that grow from a to b, as covers and the comparison with a span need.
// across(x, y) and across(x, y + 1) are the two level sides of square (x, y).
GridSegment across(int x, int y) { return {{x, y}, {x + 1, y}}; }
GridSegment upDown(int x, int y) { return {{x, y}, {x, y + 1}}; }

// What is wrong with the map of one floor above, or "" when nothing is.
std::string floorFault(const BuildingFloors& b, const UpperFloor& floor, const FloorMap& map) {
  const SquareArea& in = b.inside;
  // The end walls lie on y and y + height and may hold windows; the side walls checked after them
  // may not. The cast makes both values in the braced list int, since the loop needs one type for
  // them.
  for (int x = in.x; x < in.x + in.width; ++x)
    for (int y : {static_cast<int>(in.y), in.y + in.height})
      if (const std::string on = onEdge(map, across(x, y)); on != "wall" && on != "window")
        return "a gap in an end wall: '" + on + "'";
  for (int y = in.y; y < in.y + in.height; ++y)
    for (int x : {static_cast<int>(in.x), in.x + in.width})
      if (onEdge(map, upDown(x, y)) != "wall") return "a gap in a side wall";
  for (const LetRoom& room : floor.rooms) {
    const int x0 = room.area.x, y0 = room.area.y, x1 = x0 + room.area.width, y1 = y0 + room.area.height;
    const std::string name = "room " + std::to_string(room.number);
    int doors = 0, windows = 0;
    // Counts doors and windows as it tests. The || in the loops below skips the second edge just
    // when the first is at fault, and then the function returns, so both counts are complete when
    // they are compared with 1.
    auto open = [&](const GridSegment& e) {
      const std::string on = onEdge(map, e);
      doors += on == "door";
      windows += on == "window";
      return on.empty() || on == "several";
    };
    for (int x = x0; x < x1; ++x)
      if (open(across(x, y0)) || open(across(x, y1))) return name + " open along an end";
    for (int y = y0; y < y1; ++y)
      if (open(upDown(x0, y)) || open(upDown(x1, y))) return name + " open along a side";
    if (doors != 1 || windows != 1) return name + ": not one door and one window";
    // Starts at x0 + 1 to leave out the room's own side walls: a room from x 4 to 7 is tested on
    // the lines x 5 and 6.
    for (int x = x0 + 1; x < x1; ++x)
      for (int y = y0; y < y1; ++y)
        if (!onEdge(map, upDown(x, y)).empty()) return "a wall across " + name;
  }
  // Finds each pair of corridor squares lying side by side, t to the right of s; the edge between
  // them is t's left side.
  for (const FloorSquare& s : floor.corridor)
    for (const FloorSquare& t : floor.corridor)
      if (t.x == s.x + 1 && t.y == s.y && !onEdge(map, upDown(t.x, t.y)).empty()) return "a wall across the corridor";
  if (map.count(PlanObject::Stairs) != static_cast<int>(b.stairs.size())) return "the stairs missing";
  return "";
}

// On the map, on the grid's quarters at least.
bool onGrid(const UvttPoint& p, const UvttMap& map) {
  // Four times the value must be whole within rounding: 2.25 gives 9 and passes, 2.3 gives 9.2 and
  // fails.
  auto quarter = [](double v) { return std::abs(v * 4 - std::round(v * 4)) < 1e-9; };
  return p.x >= 0 && p.y >= 0 && p.x <= map.size.x && p.y <= map.size.y && quarter(p.x) && quarter(p.y);
}

std::string uvttFault(const UvttMap& map, const UvttMap& ground, int rooms) {
  if (map.origin.x != ground.origin.x || map.origin.y != ground.origin.y || map.size.x != ground.size.x ||
      map.size.y != ground.size.y || map.pixelsPerGrid != ground.pixelsPerGrid)
    return "does not stack on the ground floor";
  for (const auto* lines : {&map.lineOfSight, &map.objectsLineOfSight})
    for (const auto& line : *lines)
      for (const UvttPoint& p : line)
        if (!onGrid(p, map)) return "a wall or an object off the grid or the map";
  int doors = 0, windows = 0;
  for (const auto& portal : map.portals) {
    if (!onGrid(portal.position, map)) return "a portal off the grid or the map";
    for (const UvttPoint& p : portal.bounds)
      if (!onGrid(p, map)) return "a portal's end off the grid or the map";
    (portal.closed ? doors : windows)++;
  }
  for (const auto& light : map.lights)
    if (!onGrid(light.position, map)) return "a light off the grid or the map";
  // A negative number of rooms skips this count. The ground floor is read that way, as it has no
  // let rooms to compare with.
  if (rooms >= 0 && (doors != rooms || windows != rooms)) return "not a door and a window for each room";
  return "";
}

TEST(BuildingMap, EveryFloorAboveIsWalledOnTheGridAndStacks) {
  // The seed moves on in the innermost loop's header and is not reset, so the 3 x 4 x 4 = 48 inns
  // each have their own: 3, 7720, 15437 and so on.
  uint32_t seed = 3;
  int floorsRead = 0;
  for (int innClass = 1; innClass <= 3; ++innClass)
    for (int innSize = 1; innSize <= 4; ++innSize)
      for (int n = 0; n < 4; ++n, seed += 7717) {
        RolledInn r;
        rollInn(r, innClass, innSize, 1 + n, seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + " class " + std::to_string(innClass) + " size " +
                     std::to_string(innSize));
        const FloorMap groundFloor = floorMap(r.run.inn.plan);
        const BuildingFloors floors = testing::floorsOf(r);
        const MapLook look{kMinGridPixels};
        UvttMap ground;
        ASSERT_EQ(testing::readUvtt(mapUvtt(buildingMap(groundFloor, floors, 0), look), ground), "");
        // Compared with itself the ground floor stacks trivially; what this tests is that its
        // points lie on the grid and the map.
        ASSERT_EQ(uvttFault(ground, ground, -1), "");
        for (const UpperFloor& floor : floors.upper) {
          const FloorMap map = buildingMap(groundFloor, floors, floor.level);
          ASSERT_EQ(floorFault(floors, floor, map), "") << "floor " << floor.level;
          UvttMap read;
          ASSERT_EQ(testing::readUvtt(mapUvtt(map, look), read), "");
          ASSERT_EQ(uvttFault(read, ground, static_cast<int>(floor.rooms.size())), "") << "floor " << floor.level;
          ++floorsRead;
        }
      }
  // An inn without upper floors passes the inner loop untested, so this makes sure that enough
  // floors were really checked.
  EXPECT_GE(floorsRead, 32);
}

TEST(BuildingMap, TheStairsShowOnTheSameSquaresOnEveryFloor) {
  RolledInn r;
  rollInn(r, 3, 4, 1, 77);
  const FloorMap groundFloor = floorMap(r.run.inn.plan);
  const BuildingFloors floors = testing::floorsOf(r);
  ASSERT_GE(floors.floorCount(), 2);
  const MapLook look{kMinGridPixels};
  const int n = look.pixelsPerSquare;
  // Most of the stairs' square is the stairs' ink on every floor (on the
  // ground floor the passage's arrow may lie over them).
  const FloorSquare s = floors.stairs.front();
  for (int level = 0; level < floors.floorCount(); ++level) {
    const testing::DecodedImage image = testing::decodePng(mapPng(buildingMap(groundFloor, floors, level), look));
    ASSERT_EQ(image.error, "");
    EXPECT_EQ(image.width, groundFloor.width * n);
    EXPECT_EQ(image.height, groundFloor.height * n);
    int stairs = 0;
    // Leaves a margin of an eighth of the square on each side. With 16 pixels to a square that is
    // 2, so 12 x 12 = 144 pixels are looked at and more than 72 must be the stairs' ink.
    for (int y = s.y * n + n / 8; y < (s.y + 1) * n - n / 8; ++y)
      for (int x = s.x * n + n / 8; x < (s.x + 1) * n - n / 8; ++x) {
        const uint8_t* p = image.pixel(x, y);
        stairs += mapInkOf({p[0], p[1], p[2]}) == MapInk::Stairs;
      }
    const int inner = (n - n / 4) * (n - n / 4);
    EXPECT_GT(stairs, inner / 2) << "floor " << level << ": no stairs on their square";
  }
}

TEST(BuildingMap, TheDrawingShowsWhatTheRoomsHold) {
  RolledInn r;
  rollInn(r, 3, 3, 1, 21);
  const BuildingFloors floors = testing::floorsOf(r);
  ASSERT_FALSE(floors.upper.empty());
  const FloorMap map = buildingMap(floorMap(r.run.inn.plan), floors, 1);
  const std::string svg = mapSvg(map, "Floor 1");
  int beds = 0;
  for (const LetRoom& room : floors.upper.front().rooms) beds += room.beds;
  EXPECT_EQ(map.count(PlanObject::Bed), beds);
  for (const LetRoom& room : floors.upper.front().rooms)
    EXPECT_NE(svg.find("class=\"hm-room\"") , std::string::npos) << "room " << room.number << " unnamed";
  EXPECT_EQ(map.labels.size(), floors.upper.front().rooms.size()) << "a number in every room";
  // The angle brackets tie each word to the whole text of an element, so a match inside a longer
  // text does not count.
  for (const char* legend : {">Stairs<", ">Bed<", ">Rug<", ">Small table with chairs<", ">Window<", ">Door<"})
    EXPECT_NE(svg.find(legend), std::string::npos) << legend;
  EXPECT_EQ(map.count(PlanObject::Passage), 0) << "the ground floor's passage upstairs";
}

}  // namespace
}  // namespace hostelry
