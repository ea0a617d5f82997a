// The battle map's looks, read from the decoded image: the colour look
// lays boards or packed earth and builds stone or timber walls as the inn's
// style and class ask, the print look is black on white, and without the
// grid no grid line is drawn.
#include "export/map_image.h"

#include <gtest/gtest.h>

#include "support/plan_draw.h"
#include "support/png_decode.h"

namespace hostelry {
namespace {

constexpr int kPixels = 60;

struct Seen {
  testing::DecodedImage image;
  Rgb at(double x, double y) const {
    const uint8_t* p = image.pixel(static_cast<int>(x * kPixels), static_cast<int>(y * kPixels));
    return {p[0], p[1], p[2]};
  }
};

Seen drawn(const FloorMap& map, MapStyle style, bool grid = true) {
  Seen seen{testing::decodePng(mapPng(map, MapLook{kPixels, style, grid}))};
  EXPECT_EQ(seen.image.error, "");
  return seen;
}

bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A square of bare floor: away from the outer walls, holding no object.
std::optional<GridPoint> bareSquare(const FloorMap& map) {
  for (int y = map.building.y0 + 1; y < map.building.y1 - 1; ++y)
    for (int x = map.building.x0 + 1; x < map.building.x1 - 1; ++x) {
      bool free = true;
      for (const MapObject& o : map.objects)
        free = free && !(x >= o.squares.x0 && x < o.squares.x1 && y >= o.squares.y0 && y < o.squares.y1);
      if (free) return GridPoint{x, y};
    }
  return std::nullopt;
}

TEST(MapLooks, ThePrintLookIsBlackWallsOnWhite) {
  for (auto [innClass, innSize, style] : std::vector<std::tuple<int, int, int>>{{1, 2, 1}, {2, 3, 4}, {3, 3, 6}}) {
    const FloorMap map = floorMap(testing::drawPlan(innClass, innSize, style, 3u));
    const Seen print = drawn(map, MapStyle::Print), colour = drawn(map, MapStyle::Color);
    for (const GridSegment& w : map.walls) {
      const double x = (w.a.x + w.b.x) / 2.0, y = (w.a.y + w.b.y) / 2.0;
      EXPECT_TRUE(same(print.at(x, y), {0, 0, 0})) << "style " << style;
      EXPECT_EQ(mapInkOf(colour.at(x, y)), MapInk::Wall) << "style " << style;
    }
    EXPECT_TRUE(same(print.at(0.5, 0.5), {255, 255, 255})) << "the ground is white";
    const auto bare = bareSquare(map);
    ASSERT_TRUE(bare) << "style " << style;
    EXPECT_TRUE(same(print.at(bare->x + 0.5, bare->y + 0.5), {255, 255, 255})) << "the floor is white";
    EXPECT_EQ(mapInkOf(colour.at(bare->x + 0.5, bare->y + 0.5)), MapInk::Floor);
  }
}

TEST(MapLooks, StonesForTheHighClassTimberOtherwiseAndEarthForTheSmokyRoom) {
  auto wallColour = [](const FloorMap& map) {
    const GridSegment& w = map.walls.front();
    return drawn(map, MapStyle::Color).at((w.a.x + w.b.x) / 2.0, (w.a.y + w.b.y) / 2.0);
  };
  const FloorMap low = floorMap(testing::drawPlan(1, 2, 2, 1u)), middle = floorMap(testing::drawPlan(2, 2, 4, 1u)),
                 high = floorMap(testing::drawPlan(3, 2, 6, 1u)), smoky = floorMap(testing::drawPlan(1, 2, 1, 1u));
  EXPECT_EQ(low.wallsOf, MapWalls::Timber);
  EXPECT_EQ(high.wallsOf, MapWalls::Stone);
  EXPECT_TRUE(same(wallColour(low), wallColour(middle)));
  EXPECT_FALSE(same(wallColour(low), wallColour(high)));
  // Boards and earth differ where the floor is bare.
  const auto boards = bareSquare(low), earth = bareSquare(smoky);
  ASSERT_TRUE(boards && earth);
  EXPECT_EQ(smoky.floor, MapFloor::Earth);
  EXPECT_FALSE(same(drawn(low, MapStyle::Color).at(boards->x + 0.3, boards->y + 0.1),
                    drawn(smoky, MapStyle::Color).at(earth->x + 0.3, earth->y + 0.1)));
}

TEST(MapLooks, WithoutTheGridNoGridLineIsDrawn) {
  const FloorMap map = floorMap(testing::drawPlan(2, 3, 4, 2u));
  const auto bare = bareSquare(map);
  ASSERT_TRUE(bare);
  // The grid line on the bare square's left edge, and on the ground.
  for (auto [x, y] : std::vector<std::pair<double, double>>{{bare->x + 0.0, bare->y + 0.5}, {1.0, 0.5}}) {
    EXPECT_EQ(mapInkOf(drawn(map, MapStyle::Color, true).at(x, y)), MapInk::Grid);
    EXPECT_NE(mapInkOf(drawn(map, MapStyle::Color, false).at(x, y)), MapInk::Grid);
  }
}

}  // namespace
}  // namespace hostelry
