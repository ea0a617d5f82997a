// Tests of the vector map: the legend names what the map holds and nothing
// else and fits its drawing in any sans-serif face, the scale's labels
// stand apart, the title is escaped, two maps on one page keep their own
// ids, and the drawing stays small.
#include "export/map_svg.h"

#include <gtest/gtest.h>

#include <regex>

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

TEST(MapSvg, TheLegendNamesOnlyWhatTheMapHolds) {
  struct Case {
    int innClass, innSize, style;
    std::vector<std::string> shown, notShown;
  };
  const std::vector<Case> cases = {
      {1, 1, 1, {"Wall", "Door", "Firepit", "Stool"}, {"Rickety table", "Window", "Fireplace", "Pelt", "Passage"}},
      {1, 3, 2, {"Rickety table", "Pelt", "Corner fire", "Passage"}, {"Window", "Fireplace", "Partition", "Stool"}},
      {2, 3, 4, {"Window", "Fireplace", "Round table", "Passage"}, {"Firepit", "Pelt", "Partition", "Long table"}},
      {3, 3, 5, {"Partition", "Booth", "Long table", "Fireplace"}, {"Window", "Pelt", "Stool"}},
      {3, 4, 6, {"Window", "Fireplace", "Small table"}, {"Pelt", "Stool", "Booth"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    const std::string svg = mapSvg(mapOf(c.innClass, c.innSize, c.style, 5), "plan");
    for (const std::string& label : c.shown) EXPECT_TRUE(names(svg, label)) << label;
    for (const std::string& label : c.notShown) EXPECT_FALSE(names(svg, label)) << label;
    EXPECT_TRUE(names(svg, "10 ft"));
  }
}

// A generous width for a label in any sans-serif face, in ems: no common
// face sets a letter wider than this (capitals and m, w a full em).
double generousEms(const std::string& label) {
  double ems = 0;
  for (char c : label) ems += (c >= 'A' && c <= 'Z') || c == 'm' || c == 'w' ? 1.0 : c == ' ' ? 0.35 : 0.62;
  return ems;
}

TEST(MapSvg, EveryLabelFitsInsideTheDrawingAndTheScalesLabelsStandApart) {
  const std::regex viewBox("viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"");
  const std::regex label("<text class=\"hm-label\" x=\"([0-9.]+)\" y=\"[0-9.]+\"( text-anchor=\"middle\")?>([^<]*)</text>");
  for (auto [innClass, innSize, style] : std::vector<std::tuple<int, int, int>>{
           {1, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 1, 5}, {1, 4, 2}, {3, 3, 5}, {3, 4, 6}})
    for (uint32_t seed = 0; seed < 5; ++seed) {
      const std::string svg = mapSvg(mapOf(innClass, innSize, style, seed), "plan");
      std::smatch box;
      ASSERT_TRUE(std::regex_search(svg, box, viewBox));
      const double width = std::stod(box[1]);
      std::vector<std::pair<double, double>> scale;  // the scale's labels: from, to
      for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label); it != std::sregex_iterator(); ++it) {
        const double x = std::stod((*it)[1]);
        const double w = generousEms((*it)[3]) * 3.6;
        const bool centred = (*it)[2].matched;
        const double from = centred ? x - w / 2 : x, to = centred ? x + w / 2 : x + w;
        EXPECT_GE(from, 0) << (*it)[3];
        EXPECT_LE(to, width) << "\"" << (*it)[3] << "\" runs past the drawing's edge, style " << style;
        if (centred) scale.push_back({from, to});
      }
      ASSERT_EQ(scale.size(), 3u);  // 0, 5, 10 ft
      for (size_t i = 1; i < scale.size(); ++i)
        EXPECT_LT(scale[i - 1].second + 1, scale[i].first) << "the scale's labels run together";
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
  // Six millimetres to the square.
  EXPECT_NE(standalone.find("width=\"" + std::to_string(map.width * 6) + "mm\""), std::string::npos);
}

TEST(MapSvg, TheGridCanBeLeftOut) {
  const FloorMap map = mapOf(2, 3, 4, 2);
  EXPECT_NE(mapSvg(map, "x").find("hm-grid\" d="), std::string::npos);
  EXPECT_EQ(mapSvg(map, "x", true, "", false).find("hm-grid\" d="), std::string::npos);
}

TEST(MapSvg, StaysUnderFortyKilobytes) {
  size_t largest = 0;
  for (auto [innClass, innSize, style] : std::vector<std::tuple<int, int, int>>{
           {1, 4, 2}, {2, 4, 3}, {2, 4, 4}, {3, 3, 5}, {3, 4, 6}})
    for (uint32_t seed = 0; seed < 20; ++seed)
      largest = std::max(largest, mapSvg(mapOf(innClass, innSize, style, seed), "plan").size());
  EXPECT_LT(largest, 40u * 1024);
}

}  // namespace
}  // namespace hostelry
