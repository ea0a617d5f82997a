// Tests of the vector map: the legend names what the plan holds and nothing
// else, the title is escaped, two maps on one page keep their own ids, and
// the drawing stays small.
#include "export/map_svg.h"

#include <gtest/gtest.h>

#include "generators/inn_steps.h"
#include "support/plan_draw.h"

namespace hostelry {
namespace {

FloorMap mapOf(int innClass, int innSize, int style, uint32_t seed) {
  return floorMap(testing::drawPlan(innClass, innSize, style, seed));
}

bool names(const std::string& svg, const std::string& label) {
  return svg.find(">" + label + "</text>") != std::string::npos;
}

TEST(MapSvg, TheLegendNamesOnlyThePlansFeatures) {
  struct Case {
    int innClass, innSize, style;
    std::vector<std::string> shown, notShown;
  };
  const std::vector<Case> cases = {
      {1, 1, 1, {"Wall", "Door", "Fire", "Stool or seat"}, {"Table", "Window", "Fireplace", "Pelt"}},
      {1, 3, 2, {"Table", "Pelt", "Fire", "Passage or alcove"}, {"Window", "Fireplace", "Partition"}},
      {2, 3, 4, {"Window", "Fireplace", "Table"}, {"Fire", "Pelt", "Partition", "Opening"}},
      {3, 3, 5, {"Partition", "Stool or seat", "Fireplace"}, {"Window", "Pelt"}},
      {3, 4, 6, {"Opening", "Window", "Fireplace"}, {"Pelt", "Stool or seat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    const std::string svg = mapSvg(mapOf(c.innClass, c.innSize, c.style, 5), "plan");
    for (const std::string& label : c.shown) EXPECT_TRUE(names(svg, label)) << label;
    for (const std::string& label : c.notShown) EXPECT_FALSE(names(svg, label)) << label;
    EXPECT_TRUE(names(svg, "10 ft"));
  }
}

TEST(MapSvg, TitleIsEscapedAndTheDrawingRefersToNothing) {
  const FloorMap map = mapOf(3, 2, 6, 1);
  const std::string svg = mapSvg(map, "The \"Rose\" & <Crown>\x07", false, "-inn2");
  EXPECT_NE(svg.find("<title id=\"hm-title-inn2\">The &quot;Rose&quot; &amp; &lt;Crown&gt;</title>"),
            std::string::npos);
  EXPECT_NE(svg.find("aria-labelledby=\"hm-title-inn2\""), std::string::npos);
  EXPECT_EQ(svg.find("<?xml"), std::string::npos);
  // A page that fetches nothing shows it whole: no links, no references.
  for (const char* reference : {"href", "url(", "<use", "<image", "<script"})
    EXPECT_EQ(svg.find(reference), std::string::npos) << reference;
  const std::string standalone = mapSvg(map, "x");
  EXPECT_EQ(standalone.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  EXPECT_NE(standalone.find("width=\"176mm\""), std::string::npos);
}

TEST(MapSvg, StaysUnderThirtyKilobytes) {
  size_t largest = 0;
  for (auto [innClass, innSize, style] : std::vector<std::tuple<int, int, int>>{
           {1, 4, 2}, {2, 4, 3}, {2, 4, 4}, {3, 3, 5}, {3, 4, 6}})
    for (uint32_t seed = 0; seed < 20; ++seed)
      largest = std::max(largest, mapSvg(mapOf(innClass, innSize, style, seed), "plan").size());
  EXPECT_LT(largest, 30u * 1024);
}

}  // namespace
}  // namespace hostelry
