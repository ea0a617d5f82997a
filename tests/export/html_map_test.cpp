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

// The game master's page ends with the map, on a page of its own when
// printed, after the plan and the text; the players' page shows the map in
// place of the plan, under the Layout heading.
TEST(HtmlMap, EndsTheGameMastersPageAndStandsForThePlanOnThePlayers) {
  const InnDocument d = documentWithPlan();
  const std::string gm = innAsHtml(d, HtmlAudience::GameMaster, HtmlMap::Shown, 2);
  const size_t plan = gm.find("<pre class=\"plan\">");
  // The ground floor's map, with the floors above's beside it.
  const size_t map = gm.find("<section class=\"map own-page\">\n<h2>Map</h2>\n<div class=\"storeys\">\n<svg ");
  ASSERT_NE(plan, std::string::npos);
  ASSERT_NE(map, std::string::npos);
  EXPECT_LT(plan, map);
  EXPECT_LT(gm.find("<h2>Gossip</h2>"), map);
  EXPECT_LT(gm.find("<figure><figcaption>Floor 1</figcaption><svg ", map), gm.find("</section>", map))
      << "no map of the floor above";
  EXPECT_NE(gm.find("</svg>\n</figure>\n</div>\n</div>\n</section>\n</article>\n", map), std::string::npos)
      << "the maps do not end the page";
  const std::string players = innAsHtml(d, HtmlAudience::Players, HtmlMap::Shown, 2);
  EXPECT_EQ(players.find("<pre class=\"plan\">"), std::string::npos);
  const size_t playersMap = players.find("<section class=\"map\">\n<h2>Layout</h2>\n<div class=\"storeys\">\n<svg ");
  ASSERT_NE(playersMap, std::string::npos);
  EXPECT_LT(players.find("<h2>Entrance</h2>"), playersMap);
  EXPECT_LT(playersMap, players.find("<h2>Food</h2>"));
  for (const std::string& page : {gm, players}) {
    // What a screen reader says of the map: its name and the plan in words.
    EXPECT_NE(page.find("<title id=\"hm-title-2\">Map of The Lantern. " + d.planDescription + "</title>"),
              std::string::npos);
    EXPECT_EQ(d.planDescription.rfind("Floor plan ", 0), 0u);
  }
  // Without its map the players' page keeps the character plan.
  EXPECT_NE(innAsHtml(d, HtmlAudience::Players, HtmlMap::Left).find("<pre class=\"plan\">"), std::string::npos);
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
