// The page's text twin: the floor plan in words, and the twin of a rolled
// inn read back as JSON, item for item against the menu and the exports.
#include "frontends/web/page_twin.h"

#include <gtest/gtest.h>

#include <tuple>

#include "export/export_document.h"
#include "export/json_export.h"

namespace hostelry {
namespace {

DataFiles shippedData() { return DataFiles{std::string(HOSTELRY_SOURCE_DIR) + "/data"}; }

TEST(PageTwin, HoldsTheNameSettingsEveryLabelledItemAndThePlan) {
  SeededRandom random(42);
  InnState program(random, shippedData());
  program.open({3}, false);
  const std::string json = pageTwinJson(program);
  const InnDocument document = innDocument(program.recipe(), 1, program.settings(), program.inn());

  EXPECT_EQ(json.rfind("{\"name\":" + jsonUtf8String(document.title) + ",", 0), 0u) << json;
  EXPECT_NE(json.find("\"settings\":" + jsonUtf8String(document.settingsWords)), std::string::npos);
  // Items 1 to 9, 11 and 12 in order; the blank item 10 is left out.
  size_t at = 0;
  for (int item : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}) {
    const size_t found = json.find("{\"item\":" + std::to_string(item) + ",", at);
    ASSERT_NE(found, std::string::npos) << item;
    at = found;
  }
  EXPECT_EQ(json.find("{\"item\":10,"), std::string::npos);
  // What each item does, which the page's controls beside it follow.
  const std::pair<int, const char*> kinds[] = {{1, "section"}, {5, "section"}, {6, "option"}, {9, "option"},
                                               {11, "new-inn"}, {12, "quit"}};
  for (const auto& [item, kind] : kinds) {
    const size_t found = json.find("{\"item\":" + std::to_string(item) + ",");
    const size_t next = json.find("{\"item\":", found + 1);
    EXPECT_NE(json.substr(found, next - found).find(std::string("\"kind\":\"") + kind + "\""), std::string::npos)
        << item;
  }
  // The food section's lines are the document's paragraphs, unwrapped.
  std::string food;
  for (const DocumentParagraph& paragraph : document.sections[2].paragraphs)
    food += (food.empty() ? "" : paragraph.gapBefore ? ",\"\"," : ",") + jsonUtf8String(paragraph.plainText());
  EXPECT_NE(json.find("\"label\":\"Food\",\"lines\":[" + food + "],\"picture\":false"), std::string::npos) << json;
  EXPECT_NE(json.find("\"label\":\"Layout\",\"lines\":["), std::string::npos);
  EXPECT_NE(json.find("\"picture\":true"), std::string::npos);
  EXPECT_NE(json.find(",\"plan\":" + jsonUtf8String(document.planDescription) + "}"), std::string::npos);
  EXPECT_NE(json.find("(Changing these options regenerates the Inn)"), std::string::npos);
  // The options list their values with the choices that set them; the one
  // in force marked (Kaledia, Vespers at start-up).
  EXPECT_NE(json.find("\"values\":[{\"choice\":\"locality=no-locale\",\"label\":\"No Locale\",\"current\":false}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"choice\":\"locality=kaledia\",\"label\":\"Kaledia\",\"current\":true}"), std::string::npos);
  EXPECT_NE(json.find("{\"choice\":\"time=matins\",\"label\":\"Matins\",\"current\":false}]"), std::string::npos);
  EXPECT_NE(json.find("\"option\":\"inn class\",\"values\":[{\"choice\":\"class=low\""), std::string::npos);
}

// Inns whose twin counted glyphs said the wrong furniture: long tables "@@@"
// taken for seats, a cozy inn's tables in box lines missed.
TEST(PageTwin, SaysTheFurnitureTheMapDraws) {
  // By seed, with the class and size fixed or drawn at start-up.
  const std::tuple<uint32_t, SettingOverrides, const char*> cases[] = {
      {4, {}, ": 2 tables, 0 seats, "},
      // Four booths (their benches part of them) and two long tables.
      {42, {3, 3, std::nullopt, std::nullopt}, ": 6 tables, 0 seats, "},
  };
  for (const auto& [seed, settings, furniture] : cases) {
    SeededRandom random(seed);
    InnState program(random, shippedData(), settings);
    program.startUp();
    const std::string json = pageTwinJson(program);
    EXPECT_NE(json.find(furniture), std::string::npos) << json.substr(json.find("\"plan\""));
  }
}

}  // namespace
}  // namespace hostelry
