// Every floor's battle map read back as an importer reads it: the floors'
// files share one origin, size and grid, so they stack as levels; every
// wall, door, window and light lies on the grid inside the map; each room
// above has one closed door and one window; and the image shows the stairs
// on the same squares on every floor.
#include <gtest/gtest.h>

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

// On the map and on a quarter of a square: where the program's shapes stand.
bool onGrid(const UvttPoint& p, const UvttMap& map) {
  auto quarter = [](double v) { return std::abs(v * 4 - std::round(v * 4)) < 1e-9; };
  return p.x >= 0 && p.y >= 0 && p.x <= map.size.x && p.y <= map.size.y && quarter(p.x) && quarter(p.y);
}

std::string uvttFault(const UvttMap& map, const UvttMap& ground, int level, const UpperFloor* floor) {
  if (map.origin.x != ground.origin.x || map.origin.y != ground.origin.y || map.size.x != ground.size.x ||
      map.size.y != ground.size.y || map.pixelsPerGrid != ground.pixelsPerGrid)
    return "floor " + std::to_string(level) + " does not stack on the ground floor";
  for (const auto& line : map.lineOfSight)
    for (const UvttPoint& p : line)
      if (!onGrid(p, map)) return "a wall off the grid or the map";
  for (const auto& line : map.objectsLineOfSight)
    for (const UvttPoint& p : line)
      if (!onGrid(p, map)) return "an object off the grid or the map";
  int doors = 0, windows = 0;
  for (const auto& portal : map.portals) {
    if (!onGrid(portal.position, map)) return "a portal off the grid or the map";
    for (const UvttPoint& p : portal.bounds)
      if (!onGrid(p, map)) return "a portal's end off the grid or the map";
    (portal.closed ? doors : windows)++;
  }
  for (const auto& light : map.lights)
    if (!onGrid(light.position, map)) return "a light off the grid or the map";
  if (floor && (doors != static_cast<int>(floor->rooms.size()) || windows != static_cast<int>(floor->rooms.size())))
    return "floor " + std::to_string(level) + ": not a door and a window for each room";
  if (!floor && doors != 1) return "the ground floor without its one door";
  return "";
}

TEST(BuildingMap, TheFloorsStackAndStayOnTheGrid) {
  uint32_t seed = 3;
  int floorsRead = 0;
  for (int innClass = 1; innClass <= 3; ++innClass)
    for (int innSize = 1; innSize <= 4; ++innSize)
      for (int n = 0; n < 3; ++n, seed += 7717) {
        RolledInn r;
        rollInn(r, innClass, innSize, 5, seed);
        const Inn& inn = r.run.inn;
        SCOPED_TRACE("seed " + std::to_string(seed) + " class " + std::to_string(innClass));
        UvttMap ground;
        ASSERT_EQ(testing::readUvtt(mapUvtt(buildingMap(inn.plan, inn.floors, 0), kMinGridPixels), ground), "");
        ASSERT_EQ(uvttFault(ground, ground, 0, nullptr), "");
        for (const UpperFloor& floor : inn.floors.upper) {
          UvttMap map;
          ASSERT_EQ(testing::readUvtt(mapUvtt(buildingMap(inn.plan, inn.floors, floor.level), kMinGridPixels), map), "");
          ASSERT_EQ(uvttFault(map, ground, floor.level, &floor), "");
          ++floorsRead;
        }
      }
  EXPECT_GE(floorsRead, 16);
}

TEST(BuildingMap, TheStairsShowOnTheSameSquaresOnEveryFloor) {
  RolledInn r;
  rollInn(r, 3, 4, 1, 77);
  const Inn& inn = r.run.inn;
  ASSERT_GE(inn.floors.floorCount(), 2);
  constexpr int kPixels = kMinGridPixels;
  // The stairs' colour, read at the middle of the top step of the ground floor.
  const FloorSquare s = inn.floors.stairs.front();
  const int x = s.x * kPixels + kPixels / 2, y = (s.y - 2) * kPixels + kPixels / 8;
  const testing::DecodedImage groundImage = testing::decodePng(mapPng(buildingMap(inn.plan, inn.floors, 0), kPixels));
  ASSERT_EQ(groundImage.error, "");
  const uint8_t* stairs = groundImage.pixel(x, y);
  for (int level = 1; level < inn.floors.floorCount(); ++level) {
    const testing::DecodedImage image = testing::decodePng(mapPng(buildingMap(inn.plan, inn.floors, level), kPixels));
    ASSERT_EQ(image.error, "");
    EXPECT_EQ(image.width, groundImage.width);
    EXPECT_EQ(image.height, groundImage.height);
    EXPECT_EQ(std::vector<uint8_t>(image.pixel(x, y), image.pixel(x, y) + 3), std::vector<uint8_t>(stairs, stairs + 3))
        << "floor " << level << " has no stairs where the ground floor has them";
    // A corridor square beside them is bare floor, which the stairs are not.
    const FloorSquare c = inn.floors.upper[static_cast<size_t>(level - 1)].corridor.front();
    const uint8_t* boards = image.pixel(c.x * kPixels + kPixels / 2, (c.y - 2) * kPixels + kPixels / 8);
    EXPECT_NE(std::vector<uint8_t>(boards, boards + 3), std::vector<uint8_t>(stairs, stairs + 3))
        << "the stairs look like the floor";
  }
}

TEST(BuildingMap, TheDrawingNamesEachRoomAndWhatItHolds) {
  RolledInn r;
  rollInn(r, 3, 3, 1, 21);
  const Inn& inn = r.run.inn;
  ASSERT_FALSE(inn.floors.upper.empty());
  const UpperFloor& floor = inn.floors.upper.front();
  const std::string svg = mapSvg(buildingMap(inn.plan, inn.floors, 1), "Floor 1");
  int beds = 0;
  for (size_t at = 0; (at = svg.find("class=\"hm-bed\"", at)) != std::string::npos; ++at) ++beds;
  int expectedBeds = 0;
  for (const LetRoom& room : floor.rooms) {
    expectedBeds += room.beds;
    EXPECT_NE(svg.find(">" + std::to_string(room.number) + "</text>"), std::string::npos) << "room " << room.number;
  }
  EXPECT_EQ(beds, expectedBeds + 1) << "a bed for each the rooms hold, and the legend's";
  for (const char* legend : {">Stairs<", ">Bed<", ">Rug<", ">Table<", ">Chair<", ">Window<", ">Door<"})
    EXPECT_NE(svg.find(legend), std::string::npos) << legend;
  EXPECT_EQ(svg.find("class=\"hm-entrance\""), std::string::npos) << "an entrance drawn upstairs";
}

}  // namespace
}  // namespace hostelry
