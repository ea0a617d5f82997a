// Tests of the model on the grid: the one rule that puts a plan's columns
// and rows on grid lines, a whole map of a known plan, the objects each
// style's plan holds, and the pieces whose reading is not plain (the corner
// room's cut tables, partitions reaching into walls, a window drawn into
// the doorway).
#include "export/floor_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "generators/inn_steps.h"
#include "support/generator_run.h"
#include "support/plan_draw.h"
#include "support/scripted_random.h"

namespace hostelry {
namespace {

using testing::drawPlan;
using testing::ScriptedRandom;
using testing::slot;
using testing::stylesOf;

bool has(const std::vector<GridSegment>& lines, GridSegment s) {
  return std::find(lines.begin(), lines.end(), s) != lines.end();
}

TEST(GridRule, UpAndDownThingsLieOnTheLineTheirColumnTouchesAndAcrossThingsOnTheEdgeFartherFromRowNine) {
  // A square is columns 2k - 1 and 2k; an even column's line is its right
  // edge, an odd column's its left edge. Rows above 9 use their top edge,
  // rows 9 and below their bottom edge.
  const std::vector<std::pair<int, int>> columns = {{1, 0}, {2, 1}, {3, 1}, {10, 5}, {11, 5}, {12, 6}, {19, 9},
                                                    {20, 10}, {21, 10}, {22, 11}, {37, 18}, {40, 20}};
  for (auto [column, line] : columns) EXPECT_EQ(gridLineOfColumn(column), line) << "column " << column;
  const std::vector<std::pair<int, int>> rows = {{3, 1}, {4, 2}, {8, 6}, {9, 8}, {10, 9}, {15, 14}};
  for (auto [row, line] : rows) EXPECT_EQ(gridLineOfRow(row), line) << "row " << row;
  EXPECT_EQ(squareOfColumn(19), 9);
  EXPECT_EQ(squareOfColumn(20), 9);
  EXPECT_EQ(squareOfRow(9), 7);
}

// The building's outline and door for every style, size and door side: W
// squares wide and 2R + 1 tall, the end-wall rows inside; a side door one
// square on its wall's line in row 9, a north or south door two squares
// across columns 19 to 22.
TEST(GridRule, EveryStyleSizeAndDoorSideGivesTheOutlineAndDoorOfTheRule) {
  int combinations = 0;
  for (int innClass = 1; innClass <= 3; ++innClass)
    for (int innSize = 1; innSize <= 4; ++innSize)
      for (int style : stylesOf(innClass, innSize)) {
        std::map<int, bool> seen;
        for (uint32_t seed = 0; seed < 40; ++seed) {
          const PlanCells plan = drawPlan(innClass, innSize, style, seed);
          if (seen[plan.doorSide]) continue;
          seen[plan.doorSide] = true;
          ++combinations;
          const FloorMap map = floorMap(plan);
          const int W = plan.halfWidth, R = plan.halfHeight;
          SCOPED_TRACE("class " + std::to_string(innClass) + " size " + std::to_string(innSize) + " style " +
                       std::to_string(style) + " door " + std::to_string(plan.doorSide));
          EXPECT_EQ(map.building, (GridRect{1, 1, 1 + W, 2 + 2 * R}));
          EXPECT_EQ(map.width, W + 2);
          EXPECT_EQ(map.height, 2 * R + 3);
          // The plan's column 20 - W falls on the building's west line.
          EXPECT_EQ(map.planOrigin.x + gridLineOfColumn(20 - W), 1);
          EXPECT_EQ(map.planOrigin.y + gridLineOfRow(9 - R), 1);
          ASSERT_EQ(map.count(PlanObject::Door), 1);
          const MapObject& door = *map.objectsOf(PlanObject::Door).front();
          const int row9 = map.planOrigin.y + squareOfRow(9);
          switch (plan.doorSide) {
            case 0: EXPECT_EQ(door.span, (GridSegment{{1, row9}, {1, row9 + 1}})); break;
            case 2: EXPECT_EQ(door.span, (GridSegment{{1 + W, row9}, {1 + W, row9 + 1}})); break;
            case 1:
            case 3: {
              const int x = map.planOrigin.x + squareOfColumn(19), y = plan.doorSide == 3 ? 1 : 2 + 2 * R;
              EXPECT_EQ(door.span, (GridSegment{{x, y}, {x + 2, y}}));
              break;
            }
          }
          EXPECT_TRUE(door.squares.x0 >= 1 && door.squares.x1 <= 1 + W && door.squares.y0 >= 1 &&
                      door.squares.y1 <= 2 + 2 * R);
          // Every object in whole squares inside the building, every line
          // inside the map.
          for (const MapObject& o : map.objects) {
            EXPECT_TRUE(o.squares.width() > 0 && o.squares.height() > 0) << planObjectRow(o.kind).name;
            EXPECT_TRUE(o.squares.x0 >= 1 && o.squares.x1 <= 1 + W && o.squares.y0 >= 1 && o.squares.y1 <= 2 + 2 * R)
                << planObjectRow(o.kind).name << " outside the building";
          }
          for (const auto* lines : {&map.walls, &map.partitions})
            for (const GridSegment& l : *lines)
              EXPECT_TRUE(l.a.x >= 1 && l.b.x <= 1 + W && l.a.y >= 1 && l.b.y <= 2 + 2 * R && l.length() > 0);
        }
      }
  EXPECT_EQ(combinations, 16 + 16 + 3 * 2 + 3 * 4);
}

// The tidy inn of the plan's own example: W = 10 and R = 3, a west door, a
// fireplace in the bottom wall and a passage in the top-left corner.
TEST(FloorMapTest, ATidyInnIsItsWallsDoorFireplaceTableAndPassage) {
  ScriptedRandom random{slot(0, 2), slot(0, 4), 0.75};
  const FloorMap map = floorMap(drawPlan(2, 2, 3, random));
  EXPECT_EQ(map.width, 12);
  EXPECT_EQ(map.height, 9);
  EXPECT_EQ(map.planOrigin, (GridPoint{-4, -3}));
  EXPECT_EQ(map.building, (GridRect{1, 1, 11, 8}));

  EXPECT_EQ(map.walls.size(), 6u);
  EXPECT_TRUE(has(map.walls, {{1, 1}, {11, 1}}));  // top, over the passage's junction
  EXPECT_TRUE(has(map.walls, {{1, 8}, {11, 8}}));  // bottom, behind the fireplace
  EXPECT_TRUE(has(map.walls, {{11, 1}, {11, 8}}));
  EXPECT_TRUE(has(map.walls, {{1, 1}, {1, 4}}));  // west, broken by the door
  EXPECT_TRUE(has(map.walls, {{1, 5}, {1, 8}}));
  EXPECT_TRUE(has(map.walls, {{2, 1}, {2, 3}}));  // the passage's wall, two squares down
  EXPECT_EQ(map.joints.size(), 5u);

  const std::vector<MapObject> expected = {
      {PlanObject::Passage, {1, 1, 2, 4}, {}, 0, -1, {}},
      {PlanObject::Door, {1, 4, 2, 5}, {{1, 4}, {1, 5}}, +1, 0, {}},
      {PlanObject::LongTable, {2, 4, 10, 5}, {}, 0, 0, {}},
      {PlanObject::Fireplace, {3, 7, 5, 8}, {{3, 8}, {5, 8}}, 0, -1, {}},
  };
  EXPECT_EQ(map.objects, expected);
  EXPECT_TRUE(map.partitions.empty());
}

// How many objects of each kind a plan holds, for plans whose counts the
// drawing steps fix.
TEST(FloorMapTest, EachStylesPlanHoldsTheObjectsItDraws) {
  struct Case {
    int innClass, innSize, style;
    std::map<PlanObject, int> counts;
  };
  const std::vector<Case> cases = {
      {1, 1, 1, {{PlanObject::Firepit, 1}, {PlanObject::Stool, 10}, {PlanObject::Passage, 0}}},
      {1, 3, 1, {{PlanObject::Firepit, 1}, {PlanObject::Stool, 18}}},
      {1, 1, 2, {{PlanObject::Pelt, 3}, {PlanObject::CornerFire, 1}, {PlanObject::Passage, 0}}},  // the fire or its clearing takes one
      {1, 2, 2, {{PlanObject::Pelt, 2}, {PlanObject::CornerFire, 1}, {PlanObject::Passage, 1}}},
      {1, 4, 2, {{PlanObject::Pelt, 4}, {PlanObject::CornerFire, 2}, {PlanObject::Passage, 1}}},
      {2, 1, 3, {{PlanObject::LongTable, 1}, {PlanObject::Fireplace, 1}, {PlanObject::Passage, 0}}},
      {2, 4, 3, {{PlanObject::LongTable, 2}, {PlanObject::Fireplace, 2}, {PlanObject::Passage, 1}}},
      {3, 1, 5, {{PlanObject::Booth, 3}, {PlanObject::Fireplace, 1}, {PlanObject::LongTable, 0}}},
      {3, 2, 5, {{PlanObject::Booth, 3}, {PlanObject::LongTable, 1}, {PlanObject::Passage, 1}}},
      {3, 3, 5, {{PlanObject::Booth, 4}, {PlanObject::LongTable, 2}, {PlanObject::Passage, 1}}},  // the alcove takes a middle booth
  };
  for (const Case& c : cases)
    for (uint32_t seed = 0; seed < 10; ++seed) {
      const FloorMap map = floorMap(drawPlan(c.innClass, c.innSize, c.style, seed));
      for (auto [kind, count] : c.counts)
        EXPECT_EQ(map.count(kind), count) << "style " << c.style << " size " << c.innSize << " seed " << seed << ": "
                                          << planObjectRow(kind).plural;
    }
}

TEST(FloorMapTest, TwoTablesDrawnSideBySideAreTwoTables) {
  // Style 2 may draw "[][]": each rickety table stays its own object, one
  // square or two, never a strip.
  int sideBySide = 0;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    const PlanCells plan = drawPlan(1, 3, 2, seed);
    const FloorMap map = floorMap(plan);
    int tableCells = 0;
    for (int r = 3; r <= 15; ++r)
      for (int c = 1; c <= 40; ++c) tableCells += plan.at(r, c) == PlanFeature::Table;
    EXPECT_EQ(map.count(PlanObject::RicketyTable) * 2, tableCells) << "seed " << seed;
    for (const MapObject* t : map.objectsOf(PlanObject::RicketyTable)) {
      EXPECT_EQ(t->squares.height(), 1);
      EXPECT_TRUE(t->squares.width() == 1 || t->squares.width() == 2);
    }
    for (const MapObject* a : map.objectsOf(PlanObject::RicketyTable))
      for (const MapObject* b : map.objectsOf(PlanObject::RicketyTable))
        sideBySide += a->squares.y0 == b->squares.y0 && a->squares.x1 == b->squares.x0;
  }
  EXPECT_GT(sideBySide, 0);
}

TEST(FloorMapTest, TheCornerRoomsWallLeavesCutTablesWholeSquaresOnOneSide) {
  // "║>" in the plan: the table's half left beside the room's wall takes
  // the whole square on its side of the wall's line.
  int cut = 0;
  for (uint32_t seed = 0; seed < 60; ++seed) {
    const FloorMap map = floorMap(drawPlan(3, 4, 6, seed));
    for (const MapObject& o : map.objects) {
      if (o.kind != PlanObject::SmallTable && o.kind != PlanObject::LongTable) continue;
      cut += o.squares.width() == 1 && o.kind == PlanObject::SmallTable;
      for (const GridSegment& w : map.walls) {
        // No wall line runs through the inside of a table's squares.
        if (w.horizontal())
          EXPECT_FALSE(w.a.y > o.squares.y0 && w.a.y < o.squares.y1 && w.a.x < o.squares.x1 && w.b.x > o.squares.x0);
        else
          EXPECT_FALSE(w.a.x > o.squares.x0 && w.a.x < o.squares.x1 && w.a.y < o.squares.y1 && w.b.y > o.squares.y0);
      }
    }
  }
  EXPECT_GT(cut, 0);
}

TEST(FloorMapTest, PartitionsReachTheWallsLineAndBoothsKeepTheirBenches) {
  // A small cozy inn: W = 7 or 8, R = 3, the partitions in row 9, on its
  // bottom edge.
  for (uint32_t seed = 0; seed < 10; ++seed) {
    const PlanCells plan = drawPlan(3, 1, 5, seed);
    const FloorMap map = floorMap(plan);
    const int W = plan.halfWidth, y = map.planOrigin.y + gridLineOfRow(9);
    EXPECT_TRUE(has(map.partitions, {{1, y}, {3, y}})) << "seed " << seed;
    EXPECT_TRUE(has(map.partitions, {{W - 1, y}, {W + 1, y}})) << "seed " << seed;
    for (const MapObject* booth : map.objectsOf(PlanObject::Booth)) {
      EXPECT_EQ(booth->squares.height(), 2);
      EXPECT_EQ(booth->bench.height(), 2);
      EXPECT_EQ(booth->dx, booth->squares.x0 == 1 ? +1 : -1);  // the bench away from the side wall
    }
  }
}

TEST(FloorMapTest, AWindowDrawnIntoTheDoorwayIsTheDoor) {
  for (uint32_t seed = 0; seed < 10; ++seed) {
    const FloorMap map = floorMap(drawPlan(2, 3, 4, seed));
    const MapObject& door = *map.objectsOf(PlanObject::Door).front();
    // Rows 6, 9 and 12 of both side walls, but for the doorway.
    EXPECT_EQ(map.count(PlanObject::Window), 5) << "seed " << seed;
    for (const MapObject* window : map.objectsOf(PlanObject::Window)) EXPECT_NE(window->span, door.span);
  }
}

TEST(FloorMapTest, APlanNotDrawnIsBareGround) {
  const FloorMap map = floorMap(PlanCells{});
  EXPECT_TRUE(map.walls.empty());
  EXPECT_TRUE(map.objects.empty());
  EXPECT_EQ(map.building.width(), 0);
}

}  // namespace
}  // namespace hostelry
