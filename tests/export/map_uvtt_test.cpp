// The battle map read back as a tabletop's importer reads it: for every
// style, size and door side that occurs, the file is Universal VTT, its
// image has the size it claims, its walls are the plan's walls and nothing
// else, its one door is in the entrance's gap, and its windows and lights
// are the plan's.
#include "export/map_uvtt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "export/map_image.h"
#include "generators/inn_steps.h"
#include "support/generator_run.h"
#include "support/png_decode.h"
#include "support/plan_draw.h"
#include "support/uvtt_reader.h"

namespace hostelry {
namespace {

using testing::drawPlan;
using testing::stylesOf;

using testing::UvttMap;
using testing::UvttPoint;

// A cell's box in squares: the map has a margin of one square, and a
// square is two columns wide and one row tall, from column 1 and row 3.
struct Box {
  double x0, y0, x1, y1;
  bool holds(UvttPoint p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  UvttPoint centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};
Box boxOf(int row, int column) {
  return {1 + (column - 1) / 2.0, 1.0 + (row - 3), 1 + column / 2.0, 1.0 + (row - 2)};
}

bool onSegment(UvttPoint p, UvttPoint a, UvttPoint b) {
  const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  if (std::abs(cross) > 1e-9) return false;
  return p.x >= std::min(a.x, b.x) - 1e-9 && p.x <= std::max(a.x, b.x) + 1e-9 &&
         p.y >= std::min(a.y, b.y) - 1e-9 && p.y <= std::max(a.y, b.y) + 1e-9;
}

bool same(UvttPoint a, UvttPoint b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; }

std::vector<std::pair<int, int>> cellsWhere(const PlanCells& plan, bool (*test)(PlanFeature)) {
  std::vector<std::pair<int, int>> cells;
  for (int r = 3; r <= 15; ++r)
    for (int c = 1; c <= 40; ++c)
      if (test(plan.at(r, c))) cells.push_back({r, c});
  return cells;
}

// Every point of every line lies on one of the cells, sampled every eighth
// of a square.
void expectLinesOnCells(const std::vector<std::vector<UvttPoint>>& lines,
                        const std::vector<std::pair<int, int>>& cells, const char* what) {
  for (const auto& line : lines)
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      const UvttPoint a = line[i], b = line[i + 1];
      const int steps = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) * 8));
      for (int k = 0; k <= steps; ++k) {
        const UvttPoint p{a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps};
        bool found = false;
        for (auto [r, c] : cells) found = found || boxOf(r, c).holds(p);
        EXPECT_TRUE(found) << what << " passes (" << p.x << ", " << p.y << ") off the plan's cells";
        if (!found) return;
      }
    }
}

// Horizontal runs of cells of one feature: the fires and fireplaces.
int runsOf(const PlanCells& plan, PlanFeature f) {
  int runs = 0;
  for (int r = 3; r <= 15; ++r)
    for (int c = 1; c <= 40; ++c)
      if (plan.at(r, c) == f && plan.at(r, c - 1) != f) ++runs;
  return runs;
}

void checkBattleMap(const PlanCells& plan, int pixelsPerGrid, bool decodeImage) {
  const std::string file = mapUvtt(floorMap(plan), pixelsPerGrid);
  UvttMap map;
  ASSERT_EQ(testing::readUvtt(file, map), "");

  EXPECT_EQ(map.format, 0.3);
  EXPECT_TRUE(same(map.origin, {0, 0}));
  EXPECT_TRUE(same(map.size, {22, 15}));
  EXPECT_EQ(map.pixelsPerGrid, pixelsPerGrid);
  EXPECT_FALSE(map.bakedLighting);

  testing::DecodedImage image;
  if (decodeImage) {
    image = testing::decodePng(map.image);
    ASSERT_EQ(image.error, "");
    EXPECT_EQ(image.width, map.size.x * map.pixelsPerGrid);
    EXPECT_EQ(image.height, map.size.y * map.pixelsPerGrid);
  } else {
    EXPECT_EQ(map.image.substr(1, 3), "PNG");
  }

  // The walls: every wall cell on a line, every line on wall cells, and in
  // the image every line runs through dark pixels.
  const auto walls = cellsWhere(plan, isWallLike);
  for (auto [r, c] : walls) {
    const UvttPoint centre = boxOf(r, c).centre();
    bool found = false;
    for (const auto& line : map.lineOfSight)
      for (size_t i = 0; i + 1 < line.size(); ++i) found = found || onSegment(centre, line[i], line[i + 1]);
    EXPECT_TRUE(found) << "wall cell (" << r << ", " << c << ") on no line of sight";
  }
  expectLinesOnCells(map.lineOfSight, walls, "a wall");
  // In the image the walls are dark where the lines run (a fireplace's
  // stones cover its own cells).
  if (decodeImage)
    for (auto [r, c] : walls) {
      if (plan.at(r, c) != PlanFeature::Wall) continue;
      const UvttPoint m = boxOf(r, c).centre();
      const uint8_t* p = image.pixel(static_cast<int>(m.x * pixelsPerGrid), static_cast<int>(m.y * pixelsPerGrid));
      EXPECT_LT(p[0] + p[1] + p[2], 200) << "no wall in the image at (" << m.x << ", " << m.y << ")";
    }
  expectLinesOnCells(map.objectsLineOfSight, cellsWhere(plan, [](PlanFeature f) {
                       return f == PlanFeature::Partition || isWallLike(f);
                     }),
                     "a partition");
  EXPECT_EQ(map.objectsLineOfSight.empty(), cellsWhere(plan, [](PlanFeature f) {
                                              return f == PlanFeature::Partition;
                                            }).empty());

  // One closed portal, across the entrance's gap: the doorway cells and,
  // in an end wall, the arrow between them.
  const auto doorway = cellsWhere(plan, [](PlanFeature f) { return f == PlanFeature::Doorway; });
  ASSERT_FALSE(doorway.empty());
  Box gap = boxOf(doorway.front().first, doorway.front().second);
  for (auto [r, c] : doorway) {
    const Box b = boxOf(r, c);
    gap = {std::min(gap.x0, b.x0), std::min(gap.y0, b.y0), std::max(gap.x1, b.x1), std::max(gap.y1, b.y1)};
  }
  const bool sideDoor = plan.doorSide % 2 == 0;
  const UvttPoint end1 = sideDoor ? UvttPoint{gap.centre().x, gap.y0} : UvttPoint{gap.x0, gap.centre().y};
  const UvttPoint end2 = sideDoor ? UvttPoint{gap.centre().x, gap.y1} : UvttPoint{gap.x1, gap.centre().y};
  int closed = 0;
  for (const auto& portal : map.portals) {
    EXPECT_FALSE(portal.freestanding);
    if (!portal.closed) continue;
    ++closed;
    ASSERT_EQ(portal.bounds.size(), 2u);
    EXPECT_TRUE((same(portal.bounds[0], end1) && same(portal.bounds[1], end2)) ||
                (same(portal.bounds[0], end2) && same(portal.bounds[1], end1)))
        << "the door's bounds miss the entrance";
    EXPECT_TRUE(same(portal.position, gap.centre()));
    EXPECT_NEAR(portal.rotation, sideDoor ? M_PI / 2 : 0, 1e-6);
  }
  EXPECT_EQ(closed, 1);

  // The windows, each an open portal on a window cell.
  const auto windows = cellsWhere(plan, [](PlanFeature f) { return f == PlanFeature::Window; });
  std::set<std::pair<int, int>> unmatched(windows.begin(), windows.end());
  for (const auto& portal : map.portals) {
    if (portal.closed) continue;
    for (auto cell : windows)
      if (same(portal.position, boxOf(cell.first, cell.second).centre())) unmatched.erase(cell);
  }
  EXPECT_EQ(map.portals.size(), windows.size() + 1);
  EXPECT_TRUE(unmatched.empty()) << unmatched.size() << " windows without a portal";

  // A light for each fire and fireplace, inside the building.
  EXPECT_EQ(map.lights.size(),
            static_cast<size_t>(runsOf(plan, PlanFeature::Fire) + runsOf(plan, PlanFeature::Hearth)));
  const Box inside{boxOf(9 - plan.halfHeight, 20 - plan.halfWidth).centre().x,
                   boxOf(9 - plan.halfHeight, 20 - plan.halfWidth).centre().y,
                   boxOf(9 + plan.halfHeight, 20 + plan.halfWidth).centre().x,
                   boxOf(9 + plan.halfHeight, 20 + plan.halfWidth).centre().y};
  for (const auto& light : map.lights) {
    EXPECT_TRUE(inside.holds(light.position) && !same(light.position, {inside.x0, light.position.y}) &&
                light.position.y > inside.y0 && light.position.y < inside.y1)
        << "a light on or outside the walls";
    EXPECT_GT(light.range, 0);
    EXPECT_TRUE(light.shadows);
  }
}

TEST(BattleMap, EveryStyleSizeAndDoorSideReadsBackAsThePlan) {
  std::set<std::tuple<int, int, int, int>> seen;  // class, size, style, door side
  for (int innClass = 1; innClass <= 3; ++innClass)
    for (int innSize = 1; innSize <= 4; ++innSize)
      for (int style : stylesOf(innClass, innSize)) {
        std::map<int, int> perDoor;
        for (uint32_t seed = 0; seed < 60; ++seed) {
          const PlanCells plan = drawPlan(innClass, innSize, style, seed);
          if (perDoor[plan.doorSide]++ >= 3) continue;
          seen.insert({innClass, innSize, style, plan.doorSide});
          SCOPED_TRACE("class " + std::to_string(innClass) + " size " + std::to_string(innSize) + " style " +
                       std::to_string(style) + " door " + std::to_string(plan.doorSide) + " seed " +
                       std::to_string(seed));
          checkBattleMap(plan, kMinGridPixels, perDoor[plan.doorSide] == 1);
        }
      }
  // Styles 1 to 4 open west or east, 5 south or north, 6 on any side: low
  // and middle class four sizes of two styles, two sides each; high class
  // style 5 in sizes 1 to 3 and style 6 in sizes 2 to 4.
  EXPECT_EQ(seen.size(), 16u + 16u + 3 * 2u + 3 * 4u);
}

TEST(BattleMap, TheImageTakesTheAskedPixelsPerSquare) {
  const PlanCells plan = drawPlan(3, 3, 6, 42);
  for (int pixels : {kDefaultGridPixels, kMaxGridPixels, 77}) {
    SCOPED_TRACE(pixels);
    checkBattleMap(plan, pixels, true);
  }
}

TEST(BattleMap, TheReaderRefusesWhatAnImporterWould) {
  const std::string good = mapUvtt(floorMap(drawPlan(2, 2, 4, 1)), kMinGridPixels);
  UvttMap map;
  ASSERT_EQ(testing::readUvtt(good, map), "");
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string bad = good;
    bad.replace(bad.find(from), from.size(), to);
    UvttMap m;
    return testing::readUvtt(bad, m);
  };
  EXPECT_NE(replaced("\"pixels_per_grid\"", "\"pixels\""), "");
  EXPECT_NE(replaced("\"closed\":true", "\"closed\":1"), "");
  EXPECT_NE(replaced("\"ffffb060\"", "\"orange\""), "");
  EXPECT_NE(replaced("\"image\": \"", "\"image\": \"*"), "");
  EXPECT_NE(replaced("{\n", "["), "");
}

TEST(BattleMap, TheProgramsFileIsOneTheReaderAccepts) {
  const std::string command = std::string(HOSTELRY_BINARY) + " --data-dir " HOSTELRY_SOURCE_DIR
                              "/data --seed 42 --class high --size large --print --format uvtt";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string file;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) file.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0);
  UvttMap map;
  ASSERT_EQ(testing::readUvtt(file, map), "");
  const testing::DecodedImage image = testing::decodePng(map.image);
  ASSERT_EQ(image.error, "");
  EXPECT_EQ(image.width, 2200);
  EXPECT_EQ(image.height, 1500);
  int doors = 0;
  for (const auto& portal : map.portals) doors += portal.closed;
  EXPECT_EQ(doors, 1);
  EXPECT_FALSE(map.lineOfSight.empty());
}

TEST(Base64, EncodesTheStandardsTestVectors) {
  const std::vector<std::pair<std::string, std::string>> vectors = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& [in, out] : vectors) EXPECT_EQ(base64(in), out) << in;
}

}  // namespace
}  // namespace hostelry
