// The map in the handouts: a section of its own right after the floor
// plan, in the game master's page and the players' alike; a journal that
// leaves it out, and an inn without a drawn plan, show none.
#include <gtest/gtest.h>

#include "export/foundry_export.h"
#include "export/html_export.h"
#include "generators/inn_steps.h"
#include "support/generator_run.h"

namespace hostelry {
namespace {

InnDocument documentWithPlan() {
  testing::GeneratorRun run;
  run.settings = testing::innSettings(3, 3);
  run.inn.establishmentStyle = 6;
  run.inn.text.innName = "The Lantern";
  SeededRandom random(11);
  GeneratorContext g = run.context(random);
  drawFloorPlan(g);
  Recipe recipe;
  recipe.seed = 11;
  recipe.settings = run.settings;
  return innDocument(recipe, 2, run.settings, run.inn);
}

TEST(HtmlMap, FollowsTheFloorPlanInBothHandouts) {
  const InnDocument d = documentWithPlan();
  for (HtmlAudience audience : {HtmlAudience::GameMaster, HtmlAudience::Players}) {
    const std::string page = innAsHtml(d, audience, HtmlMap::Shown, 2);
    const size_t plan = page.find("<pre class=\"plan\">");
    // The ground floor's map, the floors above's beside it.
    const size_t map = page.find("<section class=\"map\">\n<h2>Map</h2>\n<div class=\"storeys\">\n<svg ");
    const size_t food = page.find("<h2>Food</h2>");
    ASSERT_NE(plan, std::string::npos);
    ASSERT_NE(map, std::string::npos);
    EXPECT_LT(plan, map);
    EXPECT_LT(map, food);
    const size_t above = page.find("<figure><figcaption>Floor 1</figcaption><svg ", map);
    EXPECT_LT(above, food) << "no map of the floor above";
    EXPECT_LT(page.find("</pre>\n</section>\n", plan), map) << "the plan's section closes before the map's";
    // What a screen reader says of the map: its name and the plan in words.
    EXPECT_NE(page.find("<title id=\"hm-title-2\">Map of The Lantern. " + d.planDescription + "</title>"),
              std::string::npos);
    EXPECT_EQ(d.planDescription.rfind("Floor plan ", 0), 0u);
  }
}

TEST(HtmlMap, LeftOutOfTheJournalAndOfAPlanNotDrawn) {
  const InnDocument d = documentWithPlan();
  EXPECT_EQ(innAsHtml(d, HtmlAudience::GameMaster, HtmlMap::Left).find("<svg"), std::string::npos);
  EXPECT_EQ(innAsFoundryJournal(d).find("<svg"), std::string::npos);
  InnDocument undrawn = d;
  undrawn.plan.cells = PlanCells{};
  EXPECT_EQ(innAsHtml(undrawn).find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace hostelry
