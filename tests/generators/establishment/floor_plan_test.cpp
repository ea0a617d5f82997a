// Tests of the floor plan: the grid's rules, a complete plan compared row by
// row, the edge cases of the furniture with scripted draws, and a sweep of
// every class, size and style with real random draws.
#include "generators/establishment/floor_plan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/failure.h"
#include "generators/inn_steps.h"
#include "support/generator_run.h"
#include "support/plan_draw.h"
#include "support/scripted_random.h"

namespace hostelry {
namespace {

using testing::ScriptedRandom;
using testing::slot;

// The layout text split into its 14 rows (code page 437), each padded to
// the plan's 40 columns.
std::vector<Text> layoutRows(const MarkupText& layout) {
  EXPECT_EQ(layout.substr(0, 2), "#G");
  EXPECT_EQ(layout.substr(layout.size() - 4), " ^#Z");
  std::vector<Text> rows;
  Text body = layout.substr(2, layout.size() - 4);
  size_t start = 0;
  for (size_t end; (end = body.find(" ^", start)) != Text::npos; start = end + 2) {
    Text row = body.substr(start, end - start);
    EXPECT_NE(row.back(), ' ') << "row not trimmed";
    row.resize(FloorPlan::kWidth, ' ');
    rows.push_back(row);
  }
  EXPECT_EQ(start, body.size());
  return rows;
}

struct Plan : testing::GeneratorRun {
  MarkupText draw(int innClass, int innSize, int style, RandomSource& random) {
    settings = testing::innSettings(innClass, innSize);
    inn.establishmentStyle = static_cast<int16_t>(style);
    GeneratorContext g = context(random);
    drawFloorPlan(g);
    return inn.text.layoutText;
  }
};

// Cells of plan row `row` (2..15) from `column` on, as code page 437.
Text cells(const std::vector<Text>& rows, int row, int column, int n) {
  return midText(rows.at(static_cast<size_t>(row - 2)), column, n);
}

// A 40-column row built from pieces placed at their columns.
Text rowOf(std::vector<std::pair<int, std::string>> pieces) {
  Text row(FloorPlan::kWidth, ' ');
  for (auto& [column, drawing] : pieces) {
    Text element = planText(drawing);
    row.replace(static_cast<size_t>(column - 1), element.size(), element);
  }
  return row;
}

std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

TEST(PlanText, DrawingCharactersAreTheirCodePage437Glyphs) {
  const std::string drawing =
      "─│┌┐└┘┤├┬┴═║╔╗╚╝╠╣╦╩╞╡╟╢⌠⌡·►◄↑↓ -|+*@o[]<>(){}";
  Text text = planText(drawing);
  EXPECT_EQ(textLength(text), 46);
  EXPECT_EQ(cp437ToUtf8(text), drawing);
  EXPECT_EQ(planText("─►"), "\xC4\x10");
  EXPECT_THROW(planText("é"), std::logic_error);
}

TEST(FloorPlanGrid, ElementsOverwriteInPlaceAndMustFit) {
  FloorPlan plan;
  plan.overwriteAt(3, 5, {"abc", "TTT"});
  plan.overwriteAt(3, 6, {"X", "S"});
  EXPECT_EQ(midText(plan.row(3), 4, 5), " aXc ");
  EXPECT_EQ(plan.cells().at(3, 6), PlanFeature::Seat);
  EXPECT_EQ(plan.cells().at(3, 7), PlanFeature::Table);
  plan.overwriteAt(3, 38, {"xyz", "WWW"});
  EXPECT_EQ(textLength(plan.row(3)), 40);
  EXPECT_EQ(rightText(plan.row(3), 3), "xyz");
  plan.assignRow(4, Text(50, 'q'));
  EXPECT_EQ(plan.row(4), Text(40, 'q'));
  plan.assignRow(4, "");
  EXPECT_EQ(plan.row(4), Text(40, ' '));

  for (auto [row, column, element] : std::vector<std::tuple<int, int, Text>>{
           {3, 0, "a"}, {3, 41, "a"}, {3, 39, "abc"}, {-1, 1, "a"}, {18, 1, "a"}}) {
    try {
      plan.overwriteAt(row, column, {element, std::string(element.size(), 'T')});
      ADD_FAILURE() << "no failure at (" << row << ", " << column << ")";
    } catch (const ProgramFailure& f) {
      EXPECT_EQ(f.kind(), FailureKind::IllegalFunctionCall);
    }
  }
}

TEST(WallGlyphsTest, EachClassHasItsLineStyle) {
  EXPECT_EQ(wallGlyphs(1).horizontal + wallGlyphs(1).vertical + wallGlyphs(1).topLeft +
                wallGlyphs(1).bottomRight,
            "-|++");
  const WallGlyphs& middle = wallGlyphs(2);
  EXPECT_EQ(cp437ToUtf8(middle.horizontal + middle.vertical + middle.topLeft + middle.topRight +
                        middle.bottomLeft + middle.bottomRight),
            "─│┌┐└┘");
  const WallGlyphs& high = wallGlyphs(3);
  EXPECT_EQ(cp437ToUtf8(high.horizontal + high.vertical + high.topLeft + high.topRight +
                        high.bottomLeft + high.bottomRight),
            "═║╔╗╚╝");
}

// A middle-class, medium-sized tidy inn with W = 10, a west door, and a
// first fireplace coin that does not come up.
TEST(DrawFloorPlan, TidyMediumInnWithWestDoorRowByRow) {
  Plan plan;
  ScriptedRandom random{slot(0, 2), slot(0, 4), 0.75};
  MarkupText layout = plan.draw(2, 2, 3, random);
  EXPECT_EQ(random.drawsLeft(), 0u);

  const std::vector<Text> expected = {
      rowOf({{1, "#F[]=5'#G"}}),
      rowOf({}),
      rowOf({}),
      rowOf({}),
      rowOf({{10, "┌─┬"}, {13, repeat("─", 17)}, {30, "┐"}}),
      rowOf({{10, "│ │"}, {30, "│"}}),
      rowOf({{10, "│↑"}, {30, "│"}}),
      rowOf({{8, "─►"}, {13, repeat("@", 15)}, {30, "│"}}),
      rowOf({{10, "│"}, {30, "│"}}),
      rowOf({{10, "│"}, {30, "│"}}),
      rowOf({{10, "└────┤**├"}, {19, repeat("─", 11)}, {30, "┘"}}),
      rowOf({}),
      rowOf({}),
      rowOf({}),
  };
  std::vector<Text> rows = layoutRows(layout);
  ASSERT_EQ(rows.size(), 14u);
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(cp437ToUtf8(rows[i]), cp437ToUtf8(expected[i])) << "row " << i + 2;
  EXPECT_EQ(layout.substr(0, 16), "#G#F[]=5'#G ^ ^ ");
}

// Cells a plan must show: plan row, first column, the drawing there.
struct Cells {
  int row;
  int column;
  std::string drawing;
};

struct EdgeCase {
  const char* name;
  int innClass, innSize, style;
  std::vector<double> draws;
  std::vector<Cells> expected;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

const double kNoLongTable = 0.9;

std::vector<double> withTables(std::vector<double> head, int tables,
                               std::vector<std::pair<int, double>> chosen,
                               std::vector<double> tail) {
  std::vector<double> draws = head;
  for (int i = 0; i < tables; ++i) {
    double u = kNoLongTable;
    for (auto [index, value] : chosen)
      if (index == i) u = value;
    draws.push_back(u);
  }
  draws.insert(draws.end(), tail.begin(), tail.end());
  return draws;
}

const std::vector<EdgeCase> kEdgeCases = {
    // W = 6: ten stools around the firepit fill the inside of the walls.
    {"SmokeFilledSmallStools", 1, 1, 1, {0.3, slot(0, 2), slot(0, 4)},
     {{6, 14, "+-----------+"},
      {7, 15, "    o o    "},
      {8, 15, "   o   o   "},
      {9, 12, "─► "},
      {9, 15, "  o <*> o  "},
      {10, 15, "   o   o   "},
      {11, 15, "    o o    "},
      {12, 14, "+-----------+"}}},
    // W = 7, R = 3: every row but the centre one is near an end wall and
    // draws its table column twice; a table within one column of the one
    // above is left out. The fire overwrites the pelt in its corner.
    {"DirtySmallTablesPeltsAndCornerFire", 1, 1, 2,
     {0.3, slot(0, 4),
      // west half, y = -2 .. 2
      slot(4, 5), slot(1, 2), slot(0, 5), slot(1, 2), slot(4, 5), slot(0, 5), slot(0, 2),
      slot(0, 5), slot(1, 2),
      // east half
      slot(3, 4), 0.5, slot(0, 4), 0.5, slot(3, 4), slot(0, 4), 0.5, slot(0, 4), 0.5,
      // fire corner: a flips to the top, b stays west
      0.25, 0.75},
     {{6, 13, "+-------------+"},
      {7, 13, "|**  [] []   ⌠|"},
      {8, 13, "|             |"},
      {9, 11, "─►  []       [] |"},
      {10, 13, "|⌠    [][]   ⌠|"},
      {11, 13, "|             |"},
      {12, 13, "+-------------+"}}},
    // W = 17: the arrow reaches the outermost columns.
    {"WidestBuildingWestDoor", 2, 4, 3, {slot(3, 4), slot(1, 4), 0.75},
     {{9, 1, "─► "}, {4, 3, "┌"}, {4, 37, "┐"}, {14, 3, "└"}, {14, 37, "┘"}}},
    {"WidestBuildingEastDoor", 2, 4, 3, {slot(3, 4), slot(3, 4), 0.75},
     {{9, 36, "  ◄─ "}, {9, 3, "│"}}},
    // innSize 3 puts a window into the doorway's wall cell.
    {"NondescriptLargeWindowBesideWestDoor", 2, 3, 4, {slot(0, 3), slot(0, 4), 0.75},
     {{9, 7, "─►|"}, {6, 9, "|"}, {12, 31, "|"}}},
    {"NondescriptLargeWindowBesideEastDoor", 2, 3, 4, {slot(0, 3), slot(2, 4), 0.75},
     {{9, 31, "|◄─"}, {9, 9, "|"}}},
    // Both ends' partitions fall into row 9; no long tables, no alcove.
    {"CozySmallPartitions", 3, 1, 5, {0.3, slot(0, 2), slot(1, 4)},
     {{9, 13, "╠═══       ═══╣"},
      {6, 13, "╔═════╣*╠═════╗"},
      {7, 13, "╟──┐⌠     ⌠┌──╢"},
      {8, 13, "╟──┘⌡     ⌡└──╢"},
      {10, 13, "╟──┐⌠     │   ║"},
      {11, 13, "╟──┘⌡     │   ║"},
      {12, 13, "╚═════ ↑ ═════╝"}}},
    // W = 9, R = 4, west door. The first table column cannot hold the long
    // table; it goes to x = 1 in row 6, where the fireplace's clearing cuts
    // it to "{@"; a later chance is ignored.
    {"WellRunLongTableCutByFireplace", 3, 2, 6,
     withTables({slot(0, 2), slot(0, 4)}, 16, {{0, 0.05}, {8, 0.05}, {12, 0.05}},
                {0.25, slot(0, 4)}),
     {{5, 11, "╔══╣***╠══════════╗"},
      {6, 11, "║ {@      <>  <>  ║"},
      {8, 11, "║ <>  <╔══╡ ╞═════╣"},
      {9, 9, "─► "},
      {9, 18, "║          ║"},
      {10, 11, "║ <>  <║[]  []  []║"},
      {13, 18, "╩"},
      {12, 27, "║ ║"},
      {13, 27, "╩"},
      {11, 28, "↓"}}},
    // The long table in row 10 runs into the corner room's inner wall.
    {"WellRunLongTableCutByCornerRoom", 3, 2, 6,
     withTables({slot(0, 2), slot(1, 4)}, 16, {{10, 0.05}}, {0.75, slot(0, 4)}),
     {{10, 11, "║ {@@@@║[]  []  []║"},
      {5, 14, "╣***╠"},
      {6, 11, "║ <>      <>  <>  ║"},
      {13, 18, "╩ ↑ "}}},
    // The east door opens straight into a bottom-right room (W = 11, R = 5).
    {"WellRunCornerRoomFacingEastDoor", 3, 3, 6,
     withTables({slot(0, 3), slot(2, 4)}, 25, {}, {0.75, slot(0, 4)}),
     {{8, 18, "╔══╡ ╞═══════╣"},
      {9, 18, "║             ◄─"},
      {10, 18, "║[]  []  []  ║"},
      {12, 30, "↓"},
      {13, 29, "║ ║"},
      {14, 9, "╚══╣***╠═╩"},
      {14, 29, "╩═╝"},
      {4, 24, "╣***╠══╗"}}},
};

class FloorPlanEdgeCase : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(FloorPlanEdgeCase, ShowsItsCells) {
  const EdgeCase& c = GetParam();
  Plan plan;
  ScriptedRandom random(c.draws);
  std::vector<Text> rows = layoutRows(plan.draw(c.innClass, c.innSize, c.style, random));
  EXPECT_EQ(random.drawsLeft(), 0u);
  ASSERT_EQ(rows.size(), 14u);
  for (const Cells& e : c.expected) {
    Text want = planText(e.drawing);
    EXPECT_EQ(cp437ToUtf8(cells(rows, e.row, e.column, textLength(want))), e.drawing)
        << "row " << e.row << " from column " << e.column;
  }
}

INSTANTIATE_TEST_SUITE_P(Furnishings, FloorPlanEdgeCase, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hostelry

namespace hostelry {
namespace {

using testing::stylesOf;

// The building's half height, and the range of its half width.
struct Size {
  int R, minW, maxW;
};

Size sizeOf(int innSize, int style) {
  const int R = style == 3 ? (innSize % 2 == 0 ? innSize + 1 : innSize + 2) : innSize + 2;
  switch (style) {
    case 1: return {R, 2 * innSize + 4, 2 * innSize + 5};
    case 3: return {R, 2 * innSize + 6, 3 * innSize + 5};
    case 5: return {R, 2 * innSize + 5, 2 * innSize + 6};
    default: return {R, 2 * innSize + 5, 3 * innSize + 4};
  }
}

enum DoorSide { West, South, East, North };

TEST(DrawFloorPlanSweep, EveryClassSizeAndStyleKeepsItsShape) {
  const int kSeeds = 300;
  for (int innClass = 1; innClass <= 3; ++innClass)
    for (int innSize = 1; innSize <= 4; ++innSize)
      for (int style : stylesOf(innClass, innSize)) {
        SCOPED_TRACE("class " + std::to_string(innClass) + " size " + std::to_string(innSize) +
                     " style " + std::to_string(style));
        const WallGlyphs& walls = wallGlyphs(innClass);
        const Size size = sizeOf(innSize, style);
        const int R = size.R, top = 9 - R, bottom = 9 + R;
        std::set<int> widthsSeen;
        std::set<int> doorsSeen;
        for (uint32_t seed = 0; seed < kSeeds; ++seed) {
          SCOPED_TRACE("seed " + std::to_string(seed));
          Plan plan;
          SeededRandom random(seed);
          std::vector<Text> rows = layoutRows(plan.draw(innClass, innSize, style, random));
          ASSERT_EQ(rows.size(), 14u);
          ASSERT_EQ(rows[0], rowOf({{1, "#F[]=5'#G"}}));
          auto cell = [&](int r, int c) { return cells(rows, r, c, 1); };

          // The top-left corner fixes W; the other corners must agree.
          int W = 0;
          for (int w = size.minW; w <= size.maxW; ++w)
            if (cell(top, 20 - w) == walls.topLeft && cell(top, 20 + w) == walls.topRight) {
              ASSERT_EQ(W, 0) << "two widths fit";
              W = w;
            }
          ASSERT_NE(W, 0) << "no wall corner where a width of the range puts it";
          widthsSeen.insert(W);
          EXPECT_EQ(cell(bottom, 20 - W), walls.bottomLeft);
          EXPECT_EQ(cell(bottom, 20 + W), walls.bottomRight);

          // Exactly one door.
          std::vector<int> doors;
          if (cells(rows, 9, 18 - W, 2) == planText("─►")) doors.push_back(West);
          if (cells(rows, bottom, 19, 3) == planText(" ↑ ")) doors.push_back(South);
          if (cells(rows, 9, 21 + W, 2) == planText("◄─")) doors.push_back(East);
          if (cells(rows, top, 19, 3) == planText(" ↓ ")) doors.push_back(North);
          ASSERT_EQ(doors.size(), 1u);
          const int door = doors[0];
          doorsSeen.insert(door);
          if (style <= 4) {
            EXPECT_TRUE(door == West || door == East);
          }
          if (style == 5) {
            EXPECT_TRUE(door == South || door == North);
          }

          // Nothing outside the walls but the legend and the door's arrow;
          // no gap in the walls but the doorway.
          for (int r = 3; r <= 15; ++r)
            for (int c = 1; c <= 40; ++c) {
              const bool inside = r >= top && r <= bottom && c >= 20 - W && c <= 20 + W;
              const bool arrow = r == 9 && ((door == West && (c == 18 - W || c == 19 - W)) ||
                                            (door == East && (c == 21 + W || c == 22 + W)));
              const bool onWall = inside && (r == top || r == bottom || c == 20 - W ||
                                             c == 20 + W);
              const bool doorway =
                  (r == 9 && door == West && c == 20 - W) ||
                  (r == 9 && door == East && c == 20 + W) ||
                  (r == bottom && door == South && (c == 19 || c == 21)) ||
                  (r == top && door == North && (c == 19 || c == 21));
              if (!inside && !arrow) {
                EXPECT_EQ(cell(r, c), " ") << "at (" << r << ", " << c << ")";
              }
              if (onWall && !doorway) {
                EXPECT_NE(cell(r, c), " ") << "gap at (" << r << ", " << c << ")";
              }
              if (doorway && !(r == 9 && style == 4 && innSize == 3)) {
                EXPECT_EQ(cell(r, c), " ") << "doorway at (" << r << ", " << c << ")";
              }
            }
        }
        EXPECT_EQ(static_cast<int>(widthsSeen.size()), size.maxW - size.minW + 1);
        EXPECT_EQ(doorsSeen.size(), style == 6 ? 4u : 2u);
      }
}

}  // namespace
}  // namespace hostelry
