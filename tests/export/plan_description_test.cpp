// The floor plan in words against the map it describes: over a sweep of
// plans of every class, size and style, each count the description states
// is the number of the map's objects of that kind, and its size and door
// side are the building's.
#include "export/plan_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "export/export_document.h"
#include "support/plan_draw.h"

namespace hostelry {
namespace {

using testing::drawPlan;
using testing::innSettings;
using testing::stylesOf;

struct Said {
  int width = 0, depth = 0;
  std::string side;
  PlanCounts counts;
};

// The numbers a description states, read back as a reader would; nothing
// when it does not read as a description.
std::optional<Said> readBack(const std::string& text) {
  static const std::regex shape(
      "Floor plan (\\d+) by (\\d+) feet, the door on the (west|south|east|north) side: (\\d+) tables?, "
      "(\\d+) seats?, (\\d+) fires?, (\\d+) windows?, (\\d+) doors?\\.");
  std::smatch m;
  if (!std::regex_match(text, m, shape)) return std::nullopt;
  Said said;
  said.width = std::stoi(m[1]);
  said.depth = std::stoi(m[2]);
  said.side = m[3];
  said.counts = PlanCounts{said.width,       said.depth,       std::stoi(m[4]), std::stoi(m[5]),
                           std::stoi(m[6]), std::stoi(m[7]), std::stoi(m[8])};
  return said;
}

int objectsWhere(const FloorMap& map, bool (*test)(const MapObject&)) {
  return static_cast<int>(std::count_if(map.objects.begin(), map.objects.end(), test));
}

TEST(PlanDescription, StatesTheMapsObjectsForEveryPlanOfASweep) {
  const char* const sides[] = {"west", "south", "east", "north"};
  PlanCounts seen;  // how many plans had any of each kind, so that no count is 0 throughout
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    const int innClass = 1 + static_cast<int>(seed % 3);
    const int innSize = 1 + static_cast<int>(seed / 3 % 4);
    const std::vector<int> styles = stylesOf(innClass, innSize);
    const int style = styles[seed / 12 % styles.size()];
    Inn inn;
    inn.plan = drawPlan(innClass, innSize, style, seed);
    const InnDocument d = innDocument(Recipe{}, 1, innSettings(innClass, innSize), inn);
    const std::optional<Said> said = readBack(d.planDescription);
    ASSERT_TRUE(said) << d.planDescription << " (seed " << seed << ")";

    const FloorMap map = floorMap(inn.plan);
    const std::string where = "seed " + std::to_string(seed) + " class " + std::to_string(innClass) + " size " +
                              std::to_string(innSize) + " style " + std::to_string(style) + ": " +
                              d.planDescription;
    // The building inside its outer walls on the grid: W squares across
    // (2W columns, two to the five feet), 2R + 1 rows of five feet, the
    // end walls' rows inside.
    EXPECT_EQ(said->width, 5 * inn.plan.halfWidth) << where;
    EXPECT_EQ(said->depth, 5 * (2 * inn.plan.halfHeight + 1)) << where;
    EXPECT_EQ(said->side, sides[inn.plan.doorSide]) << where;
    EXPECT_EQ(said->counts.tables, objectsWhere(map, [](const MapObject& o) { return isTable(o.kind); })) << where;
    EXPECT_EQ(said->counts.seats, map.count(PlanObject::Stool)) << where;
    EXPECT_EQ(said->counts.fires, objectsWhere(map, [](const MapObject& o) { return o.isFire(); })) << where;
    EXPECT_EQ(said->counts.windows, map.count(PlanObject::Window)) << where;
    EXPECT_EQ(said->counts.doors, 1) << where;
    seen.tables += said->counts.tables > 0;
    seen.seats += said->counts.seats > 0;
    seen.fires += said->counts.fires > 0;
    seen.windows += said->counts.windows > 0;
  }
  EXPECT_GT(seen.tables, 0);
  EXPECT_GT(seen.seats, 0);
  EXPECT_GT(seen.fires, 0);
  EXPECT_GT(seen.windows, 0);
}

TEST(PlanDescription, ALongTableIsOneTableAndAnUndrawnPlanIsNone) {
  // A tidy common room of two long tables "@@@...", no seats.
  const PlanCells plan = drawPlan(2, 4, 3, 1u);
  ASSERT_NE(plan.glyphs[11].find("@@@@@"), Text::npos);
  const std::optional<Said> said = readBack(planDescription(plan, floorMap(plan)));
  ASSERT_TRUE(said);
  EXPECT_EQ(said->counts.tables, 2);
  EXPECT_EQ(said->counts.seats, 0);

  EXPECT_EQ(planDescription(PlanCells{}, floorMap(PlanCells{})), "No floor plan.");
  EXPECT_EQ(innDocument(Recipe{}, 1, InnSettings{}, Inn{}).planDescription, "No floor plan.");
}

}  // namespace
}  // namespace hostelry
