// Tests of the map read out of a plan: a whole map of a known plan, and
// the pieces whose reading is not plain (partitions reaching into walls,
// the corner room's opening, a window drawn into the doorway).
#include "export/floor_map.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "generators/inn_steps.h"
#include "support/generator_run.h"
#include "support/plan_draw.h"
#include "support/scripted_random.h"

namespace hostelry {
namespace {

using testing::drawPlan;

using testing::ScriptedRandom;
using testing::slot;

bool has(const std::vector<MapSegment>& lines, MapSegment s) {
  return std::find(lines.begin(), lines.end(), s) != lines.end();
}

// A middle-class, medium-sized tidy inn with W = 10 and R = 3, a west door,
// a fireplace in the bottom wall and a passage in the top-left corner.
TEST(FloorMapTest, ATidyInnIsItsWallsDoorHearthTableAndPassage) {
  ScriptedRandom random{slot(0, 2), slot(0, 4), 0.75};
  const FloorMap map = floorMap(drawPlan(2, 2, 3, random));

  // Walls on the cells' centre lines: x = 2c + 3, y = 4r - 6.
  EXPECT_EQ(map.walls.size(), 6u);
  EXPECT_TRUE(has(map.walls, {{23, 18}, {63, 18}}));  // top, row 6, columns 10 to 30
  EXPECT_TRUE(has(map.walls, {{23, 42}, {63, 42}}));  // bottom, through the hearth
  EXPECT_TRUE(has(map.walls, {{63, 18}, {63, 42}}));  // east
  EXPECT_TRUE(has(map.walls, {{23, 18}, {23, 28}}));  // west, stopping at the doorway's edge
  EXPECT_TRUE(has(map.walls, {{23, 32}, {23, 42}}));
  EXPECT_TRUE(has(map.walls, {{27, 18}, {27, 24}}));  // the passage's wall, to its cell's end
  EXPECT_EQ(map.joints.size(), 5u);  // four corners and the passage's junction

  EXPECT_EQ(map.door, (MapSegment{{23, 28}, {23, 32}}));
  EXPECT_EQ(map.doorSide, 0);
  EXPECT_EQ(map.entrance.dx, +1);
  EXPECT_EQ(map.entrance.box.x0, 2 * 8 + 2);

  ASSERT_EQ(map.fires.size(), 1u);
  EXPECT_TRUE(map.fires[0].inWall);
  EXPECT_EQ(map.fires[0].box.x0, 34);
  EXPECT_EQ(map.fires[0].box.x1, 38);
  EXPECT_EQ(map.fires[0].light, (MapPoint{36, 40}));  // half a square into the room

  ASSERT_EQ(map.furniture.size(), 1u);  // the long table, fifteen cells
  EXPECT_EQ(map.furniture[0].feature, PlanFeature::Table);
  EXPECT_EQ(map.furniture[0].box.x0, 28);
  EXPECT_EQ(map.furniture[0].box.x1, 58);
  EXPECT_FALSE(map.furniture[0].round);

  ASSERT_EQ(map.marks.size(), 1u);
  EXPECT_EQ(map.marks[0].dy, -1);
  EXPECT_TRUE(map.windows.empty());
  EXPECT_TRUE(map.partitions.empty());
  EXPECT_EQ(map.present, (std::vector<PlanFeature>{PlanFeature::Wall, PlanFeature::Doorway,
                                                   PlanFeature::Hearth, PlanFeature::Table,
                                                   PlanFeature::PassageMark}));
  EXPECT_EQ(map.building.x0, 23);
  EXPECT_EQ(map.building.y1, 42);
}

TEST(FloorMapTest, PartitionsReachTheWallsCentreLine) {
  // A small cozy inn: W = 7 or 8, R = 3, the partitions in row 9.
  for (uint32_t seed = 0; seed < 10; ++seed) {
    SeededRandom random(seed);
    const PlanCells plan = drawPlan(3, 1, 5, random);
    const FloorMap map = floorMap(plan);
    const int west = cellCentre(9, 20 - plan.halfWidth).x, east = cellCentre(9, 20 + plan.halfWidth).x;
    EXPECT_TRUE(has(map.partitions, {{west, 30}, {west + 7, 30}})) << "seed " << seed;
    EXPECT_TRUE(has(map.partitions, {{east - 7, 30}, {east, 30}})) << "seed " << seed;
    // The booths' seats are benches, one piece of two glyphs each.
    int benches = 0;
    for (const MapPiece& p : map.furniture)
      if (p.feature == PlanFeature::Seat) {
        ++benches;
        EXPECT_EQ(p.box.y1 - p.box.y0, 8);
      }
    EXPECT_EQ(benches, 3);  // the east booth by the door's wall is an empty bay
  }
}

TEST(FloorMapTest, TheCornerRoomsOpeningAndTheWindowsAreGapsInTheirWalls) {
  SeededRandom random(3);
  const PlanCells plan = drawPlan(3, 4, 6, random);
  const FloorMap map = floorMap(plan);
  ASSERT_EQ(map.openings.size(), 1u);
  const MapSegment opening = map.openings[0];
  EXPECT_EQ(opening.a.y, opening.b.y);
  EXPECT_EQ(opening.b.x - opening.a.x, 2);  // one column, half a square
  // The cross wall stops flush on both sides of the opening.
  bool leftEnd = false, rightEnd = false;
  for (const MapSegment& w : map.walls) {
    if (w.a.y != opening.a.y || w.b.y != opening.a.y) continue;
    leftEnd = leftEnd || w.b.x == opening.a.x;
    rightEnd = rightEnd || w.a.x == opening.b.x;
  }
  EXPECT_TRUE(leftEnd);
  EXPECT_TRUE(rightEnd);
  for (const MapSegment& window : map.windows) EXPECT_EQ(window.b.y - window.a.y, 4);
}

TEST(FloorMapTest, AWindowDrawnIntoTheDoorwayIsTheDoor) {
  for (uint32_t seed = 0; seed < 10; ++seed) {
    SeededRandom random(seed);
    const PlanCells plan = drawPlan(2, 3, 4, random);
    const FloorMap map = floorMap(plan);
    EXPECT_EQ(map.door.a.y, 28);
    EXPECT_EQ(map.door.b.y, 32);
    // Rows 6, 9 and 12 of both side walls, but for the doorway.
    EXPECT_EQ(map.windows.size(), 5u) << "seed " << seed;
    for (const MapSegment& window : map.windows) EXPECT_NE(window, map.door) << "seed " << seed;
  }
}

}  // namespace
}  // namespace hostelry
