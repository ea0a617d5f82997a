// Tests of the features the floor plan records beside its glyphs: every
// cell of every plan that occurs has one, it agrees with the glyph drawn
// there, and the cells whose glyph alone would mislead (a window drawn into
// the doorway, a window covered by a passage) get the right one.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "generators/establishment/floor_plan.h"
#include "generators/inn_steps.h"
#include "support/generator_run.h"
#include "support/plan_draw.h"

namespace hostelry {
namespace {

using testing::drawPlan;
using testing::stylesOf;

// The glyphs each feature may be drawn with (as UTF-8).
const std::map<PlanFeature, std::string> kGlyphsOf = {
    {PlanFeature::Floor, " "},
    {PlanFeature::Outside, " "},
    {PlanFeature::Legend, "#F[]=5'G"},
    {PlanFeature::Wall, "-|+─│┌┐└┘┤├┬┴═║╔╗╚╝╠╣╦╩╞╡╟╢"},
    {PlanFeature::Doorway, " |"},
    {PlanFeature::DoorMark, "─►◄↑↓"},
    {PlanFeature::Opening, " "},
    {PlanFeature::Window, "|"},
    {PlanFeature::Hearth, "*"},
    {PlanFeature::Fire, "<*>"},
    {PlanFeature::Table, "[]@(·)<>{}┌─┐│└┘ "},  // a box table is blank inside
    {PlanFeature::Seat, "o⌠⌡│"},
    {PlanFeature::Pelt, "⌠⌡"},
    {PlanFeature::Partition, "═│"},
    {PlanFeature::PassageMark, "─►◄↑↓"},
};

// What is wrong with one cell of a plan, or "" when nothing is.
std::string cellFault(const PlanCells& plan, int style, int r, int c) {
  const int W = plan.halfWidth, R = plan.halfHeight;
  const PlanFeature f = plan.at(r, c);
  const std::string glyph = cp437ToUtf8(Text(1, plan.glyph(r, c)));
  const bool inside = r >= 9 - R && r <= 9 + R && c >= 20 - W && c <= 20 + W;
  const bool sideWall = inside && (c == 20 - W || c == 20 + W) && r != 9 - R && r != 9 + R;
  const bool outerWall = inside && (r == 9 - R || r == 9 + R || c == 20 - W || c == 20 + W);
  if (glyph != " " && (f == PlanFeature::Outside || f == PlanFeature::Floor)) return "a drawn cell without a feature";
  if (f == PlanFeature::Outside && inside) return "inside the walls, yet outside";
  if ((f == PlanFeature::Legend) != (r == 2 && c <= 9)) return "the legend out of its place";
  if (kGlyphsOf.at(f).find(glyph) == std::string::npos) return "a glyph the feature is never drawn with";
  if (f == PlanFeature::Window && !sideWall) return "a window off the side walls";
  // Where the outer walls stand there is wall, the doorway or a window.
  if (outerWall && !(isWallLike(f) || f == PlanFeature::Doorway || f == PlanFeature::Window ||
                     f == PlanFeature::DoorMark))
    return "a gap in the outer walls";
  if (sideWall && (style == 4 || style == 6) && glyph == "|" && f != PlanFeature::Window &&
      f != PlanFeature::Doorway)
    return "a window's glyph that is no window";
  return "";
}

TEST(PlanFeatures, EveryCellOfEveryPlanHasAFeatureThatFitsItsGlyph) {
  for (int innClass = 1; innClass <= 3; ++innClass)
    for (int innSize = 1; innSize <= 4; ++innSize)
      for (int style : stylesOf(innClass, innSize))
        for (uint32_t seed = 0; seed < 200; ++seed) {
          const PlanCells plan = drawPlan(innClass, innSize, style, seed);
          const std::string which = "class " + std::to_string(innClass) + " size " + std::to_string(innSize) +
                                    " style " + std::to_string(style) + " seed " + std::to_string(seed);
          ASSERT_GT(plan.halfWidth, 0) << which;
          int doorways = 0;
          for (int r = 2; r <= 15; ++r)
            for (int c = 1; c <= 40; ++c) {
              if (plan.at(r, c) == PlanFeature::Doorway) ++doorways;
              const std::string fault = cellFault(plan, style, r, c);
              EXPECT_EQ(fault, "") << which << ", cell (" << r << ", " << c << ") '"
                                   << cp437ToUtf8(Text(1, plan.glyph(r, c))) << "' "
                                   << planFeatureName(plan.at(r, c));
            }
          EXPECT_EQ(doorways, plan.doorSide % 2 == 0 ? 1 : 2) << which;
        }
}

TEST(PlanFeatures, TheDoorwayStaysTheDoorwayWhenAWindowIsDrawnIntoIt) {
  // Style 4 of innSize 3 has a window row through the door's row.
  for (uint32_t seed = 0; seed < 20; ++seed) {
    const PlanCells plan = drawPlan(2, 3, 4, seed);
    const int c = plan.doorSide == 0 ? 20 - plan.halfWidth : 20 + plan.halfWidth;
    EXPECT_EQ(plan.glyph(9, c), '|');
    EXPECT_EQ(plan.at(9, c), PlanFeature::Doorway);
    EXPECT_EQ(plan.at(9, 40 - c), PlanFeature::Window);
  }
}

TEST(PlanFeatures, APassageThatCoversAWindowLeavesTheWall) {
  // In a very large well-run inn the east passage's wall piece falls on
  // the window five rows from the centre.
  int covered = 0;
  for (uint32_t seed = 0; seed < 40; ++seed) {
    const PlanCells plan = drawPlan(3, 4, 6, seed);
    const int east = 20 + plan.halfWidth, west = 20 - plan.halfWidth;
    for (int r : {4, 14}) {
      EXPECT_EQ(plan.at(r, west), PlanFeature::Window);
      if (plan.at(r, east) == PlanFeature::Wall) {
        ++covered;
        EXPECT_EQ(cp437ToUtf8(Text(1, plan.glyph(r, east))), "║");
      } else {
        EXPECT_EQ(plan.at(r, east), PlanFeature::Window);
      }
    }
  }
  EXPECT_EQ(covered, 40);
}

TEST(PlanFeatures, TheSameGlyphIsTheFeatureItsPieceGaveIt) {
  // "⌠" above "⌡" is one pelt in style 2 and a booth's seats in style 5;
  // "**" is a fire in a corner and a fireplace's hearth in a wall.
  const PlanCells dirty = drawPlan(1, 2, 2, 7);
  const PlanCells cozy = drawPlan(3, 2, 5, 7);
  const PlanCells tidy = drawPlan(2, 2, 3, 7);
  std::map<std::string, std::map<PlanFeature, int>> seen;
  auto count = [&](const PlanCells& plan, const std::string& style) {
    for (int r = 3; r <= 15; ++r)
      for (int c = 1; c <= 40; ++c) {
        const std::string glyph = cp437ToUtf8(Text(1, plan.glyph(r, c)));
        if (glyph == "⌠" || glyph == "*") ++seen[style + glyph][plan.at(r, c)];
      }
  };
  count(dirty, "dirty");
  count(cozy, "cozy");
  count(tidy, "tidy");
  EXPECT_GT(seen["dirty⌠"][PlanFeature::Pelt], 0);
  EXPECT_EQ(seen["dirty⌠"].size(), 1u);
  EXPECT_GT(seen["cozy⌠"][PlanFeature::Seat], 0);
  EXPECT_EQ(seen["cozy⌠"].size(), 1u);
  EXPECT_EQ(seen["dirty*"][PlanFeature::Fire], 2);
  EXPECT_EQ(seen["tidy*"][PlanFeature::Hearth], 2);
}

}  // namespace
}  // namespace hostelry
