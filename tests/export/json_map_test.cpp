// The JSON document's map key, used as a script would: its size is the
// battle map's, and with planOrigin every wall drawn in the document's
// plan rows falls on a square that a wall or partition of the Universal
// VTT file runs along.
#include <gtest/gtest.h>

#include "export/export_document.h"
#include "export/json_export.h"
#include "export/map_uvtt.h"
#include "generators/inn_steps.h"
#include "support/generator_run.h"
#include "support/plan_draw.h"
#include "support/uvtt_reader.h"

namespace hostelry {
namespace {

using testing::JsonValue;
using testing::UvttPoint;

// The code points of a UTF-8 row, one per plan column.
std::vector<char32_t> codePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += static_cast<size_t>(length);
  }
  return out;
}

bool isWallGlyph(char32_t c) {
  // The box-drawing lines the walls are drawn with in the middle and high
  // classes (the low class's "|" and "-" are also windows and arrows).
  return c >= 0x2550 && c <= 0x256C;
}

TEST(JsonMap, TheMapsSizeAndPlanOriginRelateThePlanRowsToTheBattleMap) {
  for (uint32_t seed = 0; seed < 12; ++seed) {
    testing::GeneratorRun run;
    run.settings = testing::innSettings(3, 2 + static_cast<int>(seed % 3));
    run.inn.establishmentStyle = static_cast<int16_t>(seed % 2 ? 6 : 5);
    if (run.settings.innSize == 4) run.inn.establishmentStyle = 6;
    SeededRandom random(seed);
    GeneratorContext g = run.context(random);
    drawFloorPlan(g);
    const InnDocument d = innDocument(Recipe{}, 1, run.settings, run.inn);

    JsonValue json;
    ASSERT_EQ(testing::JsonParser(innAsJson(d, 1)).parse(json), "");
    const JsonValue* map = json.find("document")->find("map");
    ASSERT_NE(map, nullptr);
    testing::UvttMap uvtt;
    ASSERT_EQ(testing::readUvtt(mapUvtt(floorMap(d.plan.cells), MapLook{kMinGridPixels}), uvtt), "");
    EXPECT_EQ(map->find("width")->number, uvtt.size.x);
    EXPECT_EQ(map->find("height")->number, uvtt.size.y);
    const double ox = map->find("planOrigin")->find("x")->number, oy = map->find("planOrigin")->find("y")->number;

    int walls = 0;
    const JsonValue* rows = json.find("document")->find("plan");
    for (size_t i = 0; i < rows->items.size(); ++i) {
      const std::vector<char32_t> glyphs = codePoints(rows->items[i].string);
      const int row = static_cast<int>(i) + 3;  // the first row below the legend's
      for (size_t k = 0; k < glyphs.size(); ++k) {
        if (!isWallGlyph(glyphs[k])) continue;
        ++walls;
        const int column = static_cast<int>(k) + 1;
        const double x0 = ox + (column - 1) / 2, y0 = oy + row - 2;
        // Some wall or partition (the booths' are drawn in the same
        // lines) runs along an edge of the square or through its corner.
        bool touches = false;
        for (const auto* lines : {&uvtt.lineOfSight, &uvtt.objectsLineOfSight})
          for (const auto& line : *lines)
          for (size_t p = 0; p + 1 < line.size(); ++p) {
            const UvttPoint a = line[p], b = line[p + 1];
            const bool across = a.y == b.y && (a.y == y0 || a.y == y0 + 1) && a.x <= x0 + 1 && b.x >= x0;
            const bool upDown = a.x == b.x && (a.x == x0 || a.x == x0 + 1) && a.y <= y0 + 1 && b.y >= y0;
            touches = touches || across || upDown;
          }
        EXPECT_TRUE(touches) << "seed " << seed << ": the wall at plan row " << row << ", column " << column
                             << " is on map square (" << x0 << ", " << y0 << "), which no wall touches";
      }
    }
    EXPECT_GT(walls, 20);
  }
}

}  // namespace
}  // namespace hostelry
