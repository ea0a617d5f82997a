// The battle map read back as a tabletop's importer reads it: for every
// style, size and door side that occurs, the file is Universal VTT cropped
// to the building, every wall, window and the door lies on the grid line
// the plan's cell gives it, every plan cell inside the building is in a
// floor square, the furniture blocks movement, the lights stand on the
// fires, and the image shows each of them at its squares.
#include "export/map_uvtt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "export/map_image.h"
#include "generators/inn_steps.h"
#include "support/generator_run.h"
#include "support/png_decode.h"
#include "support/plan_draw.h"
#include "support/plan_grid.h"
#include "support/uvtt_reader.h"

namespace hostelry {
namespace {

using testing::drawPlan;
using testing::stylesOf;

using testing::UvttMap;
using testing::UvttPoint;

using Plan = testing::PlanGrid;
using testing::onSegment;
using testing::samples;

bool same(UvttPoint a, UvttPoint b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; }
bool whole(double v) { return std::abs(v - std::round(v)) < 1e-9; }

std::vector<std::pair<int, int>> cellsWhere(const PlanCells& plan, bool (*test)(PlanFeature)) {
  std::vector<std::pair<int, int>> cells;
  for (int r = 3; r <= 15; ++r)
    for (int c = 1; c <= 40; ++c)
      if (test(plan.at(r, c))) cells.push_back({r, c});
  return cells;
}

// Horizontal runs of cells of one feature: the fires and fireplaces.
int runsOf(const PlanCells& plan, PlanFeature f) {
  int runs = 0;
  for (int r = 3; r <= 15; ++r)
    for (int c = 1; c <= 40; ++c)
      if (plan.at(r, c) == f && plan.at(r, c - 1) != f) ++runs;
  return runs;
}

std::optional<MapInk> inkAt(const testing::DecodedImage& image, UvttPoint p, int pixels) {
  const int x = std::min(image.width - 1, static_cast<int>(p.x * pixels)),
            y = std::min(image.height - 1, static_cast<int>(p.y * pixels));
  const uint8_t* rgb = image.pixel(x, y);
  return mapInkOf({rgb[0], rgb[1], rgb[2]});
}

bool isBlocking(PlanFeature f) {
  return f == PlanFeature::Table || f == PlanFeature::Fire || f == PlanFeature::Hearth;
}

void checkBattleMap(const PlanCells& cells, int pixelsPerGrid, bool decodeImage) {
  const std::string file = mapUvtt(floorMap(cells), MapLook{pixelsPerGrid});
  UvttMap map;
  ASSERT_EQ(testing::readUvtt(file, map), "");
  const Plan plan(cells);
  const int W = cells.halfWidth, R = cells.halfHeight;

  EXPECT_EQ(map.format, 0.3);
  EXPECT_TRUE(same(map.origin, {0, 0}));
  EXPECT_TRUE(same(map.size, {W + 2.0, 2.0 * R + 3}));  // cropped to the building and a square round it
  EXPECT_EQ(map.pixelsPerGrid, pixelsPerGrid);
  EXPECT_FALSE(map.bakedLighting);

  // Every coordinate inside map_size; every wall, portal and object line
  // on grid lines, from grid point to grid point.
  auto inside = [&](UvttPoint p) { return p.x >= 0 && p.y >= 0 && p.x <= map.size.x && p.y <= map.size.y; };
  for (const auto* lines : {&map.lineOfSight, &map.objectsLineOfSight})
    for (const auto& line : *lines)
      for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_TRUE(inside(line[i]) && whole(line[i].x) && whole(line[i].y))
            << "a line's point (" << line[i].x << ", " << line[i].y << ") off the grid or the map";
        if (i) {
          EXPECT_TRUE(line[i].x == line[i - 1].x || line[i].y == line[i - 1].y);
        }
      }
  for (const auto& portal : map.portals) {
    ASSERT_EQ(portal.bounds.size(), 2u);
    for (UvttPoint p : portal.bounds) EXPECT_TRUE(inside(p) && whole(p.x) && whole(p.y));
    EXPECT_TRUE(portal.bounds[0].x == portal.bounds[1].x || portal.bounds[0].y == portal.bounds[1].y);
    EXPECT_FALSE(portal.freestanding);
  }
  for (const auto& light : map.lights) EXPECT_TRUE(inside(light.position));

  // The walls: every wall cell's grid point on a line, every line on wall
  // cells' squares.
  const auto walls = cellsWhere(cells, isWallLike);
  for (auto [r, c] : walls) {
    const UvttPoint p = plan.point(r, c);
    bool found = false;
    for (const auto& line : map.lineOfSight)
      for (size_t i = 0; i + 1 < line.size(); ++i) found = found || onSegment(p, line[i], line[i + 1]);
    EXPECT_TRUE(found) << "wall cell (" << r << ", " << c << ") on no line of sight";
  }
  for (const auto& line : map.lineOfSight)
    for (size_t i = 0; i + 1 < line.size(); ++i)
      for (UvttPoint p : samples(line[i], line[i + 1])) {
        bool found = false;
        for (auto [r, c] : walls) found = found || plan.square(r, c).holds(p);
        EXPECT_TRUE(found) << "a wall passes (" << p.x << ", " << p.y << "), off the plan's wall cells";
      }

  // Every plan cell inside the walls is in a floor square of the building;
  // the cells beyond the walls are outside it.
  const Plan::Square building = plan.building();
  for (int r = 3; r <= 15; ++r)
    for (int c = 1; c <= 40; ++c) {
      const PlanFeature f = cells.at(r, c);
      const bool within = r > 9 - R && r < 9 + R && c > 20 - W && c < 20 + W;
      const bool beyond = r < 9 - R || r > 9 + R || c < 20 - W || c > 20 + W;
      if (within && !isWallLike(f)) {
        EXPECT_TRUE(plan.square(r, c).inside(building)) << r << ", " << c;
      }
      if (beyond) {
        EXPECT_FALSE(plan.square(r, c).inside(building)) << r << ", " << c;
      }
    }

  // One closed portal, across the entrance: a side door one square on its
  // wall's line in row 9, a north or south door two squares across.
  const bool sideDoor = cells.doorSide % 2 == 0;
  UvttPoint end1, end2;
  if (sideDoor) {
    const int c = cells.doorSide == 0 ? 20 - W : 20 + W;
    end1 = {Plan::columnLine(c) + plan.ox, 7 + plan.oy};
    end2 = {end1.x, end1.y + 1};
  } else {
    const int r = cells.doorSide == 3 ? 9 - R : 9 + R;
    end1 = {plan.square(r, 19).x0, Plan::rowLine(r) + plan.oy};
    end2 = {end1.x + 2, end1.y};
  }
  int closed = 0;
  for (const auto& portal : map.portals) {
    if (!portal.closed) continue;
    ++closed;
    EXPECT_TRUE((same(portal.bounds[0], end1) && same(portal.bounds[1], end2)) ||
                (same(portal.bounds[0], end2) && same(portal.bounds[1], end1)))
        << "the door's bounds miss the entrance";
    EXPECT_TRUE(same(portal.position, {(end1.x + end2.x) / 2, (end1.y + end2.y) / 2}));
    EXPECT_NEAR(portal.rotation, sideDoor ? M_PI / 2 : 0, 1e-6);
  }
  EXPECT_EQ(closed, 1);

  // The windows, each an open portal a square long on its wall's line.
  const auto windows = cellsWhere(cells, [](PlanFeature f) { return f == PlanFeature::Window; });
  std::set<std::pair<int, int>> unmatched(windows.begin(), windows.end());
  for (const auto& portal : map.portals) {
    if (portal.closed) continue;
    for (auto [r, c] : windows)
      if (same(portal.position, {Plan::columnLine(c) + plan.ox, r - 1.5 + plan.oy})) unmatched.erase({r, c});
  }
  EXPECT_EQ(map.portals.size(), windows.size() + 1);
  EXPECT_TRUE(unmatched.empty()) << unmatched.size() << " windows without a portal";
  // No wall runs across a portal's gap.
  for (const auto& portal : map.portals)
    for (const auto& line : map.lineOfSight)
      for (size_t i = 0; i + 1 < line.size(); ++i)
        for (UvttPoint p : samples(portal.bounds[0], portal.bounds[1]))
          EXPECT_FALSE(onSegment(p, line[i], line[i + 1])) << "a wall across a portal at (" << p.x << ", " << p.y << ")";

  // The opening in the corner room's wall stays open: no wall runs across
  // the middle of its square on the wall's line.
  for (auto [r, c] : cellsWhere(cells, [](PlanFeature f) { return f == PlanFeature::Opening; })) {
    const Plan::Square sq = plan.square(r, c);
    const UvttPoint middle{(sq.x0 + sq.x1) / 2, Plan::rowLine(r) + plan.oy};
    for (const auto& line : map.lineOfSight)
      for (size_t i = 0; i + 1 < line.size(); ++i)
        EXPECT_FALSE(onSegment(middle, line[i], line[i + 1])) << "a wall across the opening at (" << r << ", " << c << ")";
  }

  // A light at each fire and fireplace, inside the building, on the fire's
  // squares.
  const auto fires = cellsWhere(cells, [](PlanFeature f) { return f == PlanFeature::Fire || f == PlanFeature::Hearth; });
  EXPECT_EQ(map.lights.size(),
            static_cast<size_t>(runsOf(cells, PlanFeature::Fire) + runsOf(cells, PlanFeature::Hearth)));
  for (const auto& light : map.lights) {
    EXPECT_TRUE(light.position.x > building.x0 && light.position.x < building.x1 &&
                light.position.y > building.y0 && light.position.y < building.y1)
        << "a light on or outside the walls";
    bool onFire = false;
    for (auto [r, c] : fires) onFire = onFire || plan.square(r, c).holds(light.position);
    EXPECT_TRUE(onFire) << "a light away from every fire";
    EXPECT_GT(light.range, 0);
    EXPECT_TRUE(light.shadows);
  }

  // What blocks movement: the partitions, and an outline round each
  // table, booth and fire, which covers every one of their cells.
  std::vector<Plan::Square> outlines;
  for (const auto& line : map.objectsLineOfSight) {
    if (line.size() == 2) continue;
    ASSERT_EQ(line.size(), 5u);
    EXPECT_TRUE(same(line.front(), line.back())) << "an object's outline left open";
    const Plan::Square box{std::min(line[0].x, line[2].x), std::min(line[0].y, line[2].y),
                           std::max(line[0].x, line[2].x), std::max(line[0].y, line[2].y)};
    EXPECT_TRUE(box.inside(building)) << "furniture outside the building";
    outlines.push_back(box);
  }
  for (auto [r, c] : cellsWhere(cells, isBlocking)) {
    const Plan::Square s = plan.square(r, c);
    EXPECT_TRUE(std::any_of(outlines.begin(), outlines.end(), [&](const Plan::Square& o) { return s.inside(o); }))
        << "the furniture at (" << r << ", " << c << ") blocks nothing";
  }

  if (!decodeImage) {
    EXPECT_EQ(map.image.substr(1, 3), "PNG");
    return;
  }
  const testing::DecodedImage image = testing::decodePng(map.image);
  ASSERT_EQ(image.error, "");
  EXPECT_EQ(image.width, map.size.x * map.pixelsPerGrid);
  EXPECT_EQ(image.height, map.size.y * map.pixelsPerGrid);
  // Walls run on wall-coloured pixels; the door's and the windows' gaps
  // show the door and the glass.
  for (const auto& line : map.lineOfSight)
    for (size_t i = 0; i + 1 < line.size(); ++i)
      for (UvttPoint p : samples(line[i], line[i + 1]))
        EXPECT_EQ(inkAt(image, p, pixelsPerGrid), MapInk::Wall) << "no wall in the image at (" << p.x << ", " << p.y << ")";
  // And the wall's band in the image is centred on its grid line: across
  // the middle of each wall, away from where others meet it, the wall's
  // pixels reach as far to one side of the line as to the other.
  std::vector<UvttPoint> ends;
  for (const auto* lines : {&map.lineOfSight, &map.objectsLineOfSight})
    for (const auto& line : *lines) ends.insert(ends.end(), line.begin(), line.end());
  int centred = 0;
  for (const auto& line : map.lineOfSight)
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      const UvttPoint m{(line[i].x + line[i + 1].x) / 2, (line[i].y + line[i + 1].y) / 2};
      const bool across = line[i].y == line[i + 1].y;
      if (std::any_of(ends.begin(), ends.end(), [&](UvttPoint e) {
            return std::abs(e.x - m.x) < 1 && std::abs(e.y - m.y) < 1 && !same(e, line[i]) && !same(e, line[i + 1]);
          }))
        continue;
      const int px = static_cast<int>(m.x * pixelsPerGrid), py = static_cast<int>(m.y * pixelsPerGrid);
      auto wallAt = [&](int x, int y) {
        const uint8_t* rgb = image.pixel(x, y);
        return mapInkOf({rgb[0], rgb[1], rgb[2]}) == MapInk::Wall;
      };
      int before = 0, after = 0;  // wall pixels on each side of the line
      if (across) {
        while (py - before - 1 >= 0 && wallAt(px, py - before - 1)) ++before;
        while (py + after < image.height && wallAt(px, py + after)) ++after;
      } else {
        while (px - before - 1 >= 0 && wallAt(px - before - 1, py)) ++before;
        while (px + after < image.width && wallAt(px + after, py)) ++after;
      }
      EXPECT_LE(std::abs(before - after), 1) << "the wall at (" << m.x << ", " << m.y << ") is drawn " << before
                                             << " pixels one side of its line and " << after << " the other";
      ++centred;
    }
  EXPECT_GT(centred, 0);
  for (const auto& portal : map.portals) {
    const UvttPoint a = portal.bounds[0], b = portal.bounds[1];
    const UvttPoint third{a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3};
    EXPECT_EQ(inkAt(image, portal.closed ? portal.position : third, pixelsPerGrid),
              portal.closed ? MapInk::Door : MapInk::Window)
        << "the portal at (" << portal.position.x << ", " << portal.position.y << ") is not drawn";
  }
  // Each piece of furniture that blocks shows at its middle, and no table
  // is a strip: through its middle it is a third of a square or more both
  // ways.
  for (const Plan::Square& o : outlines) {
    const UvttPoint m{(o.x0 + o.x1) / 2, (o.y0 + o.y1) / 2};
    const auto ink = inkAt(image, m, pixelsPerGrid);
    EXPECT_TRUE(ink == MapInk::Furniture || ink == MapInk::Fire) << "nothing drawn at (" << m.x << ", " << m.y << ")";
    if (ink != MapInk::Furniture) continue;
    auto extent = [&](double dx, double dy) {
      int run = 0;
      for (int k = -pixelsPerGrid; k <= pixelsPerGrid; ++k) {
        const UvttPoint p{m.x + dx * k / pixelsPerGrid, m.y + dy * k / pixelsPerGrid};
        if (p.x >= o.x0 && p.x < o.x1 && p.y >= o.y0 && p.y < o.y1 && inkAt(image, p, pixelsPerGrid) == MapInk::Furniture)
          ++run;
      }
      return run;
    };
    EXPECT_GE(extent(1, 0), pixelsPerGrid / 3) << "a strip of a table at (" << m.x << ", " << m.y << ")";
    EXPECT_GE(extent(0, 1), pixelsPerGrid / 3) << "a strip of a table at (" << m.x << ", " << m.y << ")";
  }
}

TEST(BattleMap, EveryStyleSizeAndDoorSideReadsBackAsThePlanOnTheGrid) {
  std::set<std::tuple<int, int, int, int>> seen;  // class, size, style, door side
  for (int innClass = 1; innClass <= 3; ++innClass)
    for (int innSize = 1; innSize <= 4; ++innSize)
      for (int style : stylesOf(innClass, innSize)) {
        std::map<int, int> perDoor;
        for (uint32_t seed = 0; seed < 60; ++seed) {
          const PlanCells plan = drawPlan(innClass, innSize, style, seed);
          if (perDoor[plan.doorSide]++ >= 3) continue;
          seen.insert({innClass, innSize, style, plan.doorSide});
          SCOPED_TRACE("class " + std::to_string(innClass) + " size " + std::to_string(innSize) + " style " +
                       std::to_string(style) + " door " + std::to_string(plan.doorSide) + " seed " +
                       std::to_string(seed));
          checkBattleMap(plan, kMinGridPixels, perDoor[plan.doorSide] == 1);
        }
      }
  // Styles 1 to 4 open west or east, 5 south or north, 6 on any side: low
  // and middle class four sizes of two styles, two sides each; high class
  // style 5 in sizes 1 to 3 and style 6 in sizes 2 to 4.
  EXPECT_EQ(seen.size(), 16u + 16u + 3 * 2u + 3 * 4u);
}

TEST(BattleMap, TheImageTakesTheAskedPixelsPerSquare) {
  const PlanCells plan = drawPlan(3, 3, 6, 42);
  for (int pixels : {kDefaultGridPixels, kMaxGridPixels, 77}) {
    SCOPED_TRACE(pixels);
    checkBattleMap(plan, pixels, true);
  }
}

TEST(BattleMap, TheReaderRefusesWhatAnImporterWould) {
  const std::string good = mapUvtt(floorMap(drawPlan(2, 2, 4, 1)), MapLook{kMinGridPixels});
  UvttMap map;
  ASSERT_EQ(testing::readUvtt(good, map), "");
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string bad = good;
    bad.replace(bad.find(from), from.size(), to);
    UvttMap m;
    return testing::readUvtt(bad, m);
  };
  EXPECT_NE(replaced("\"pixels_per_grid\"", "\"pixels\""), "");
  EXPECT_NE(replaced("\"closed\":true", "\"closed\":1"), "");
  EXPECT_NE(replaced("\"ffffb060\"", "\"orange\""), "");
  EXPECT_NE(replaced("\"image\": \"", "\"image\": \"*"), "");
  EXPECT_NE(replaced("{\n", "["), "");
}

TEST(BattleMap, TheProgramsFileIsOneTheReaderAccepts) {
  const std::string command = std::string(HOSTELRY_BINARY) + " --data-dir " HOSTELRY_SOURCE_DIR
                              "/data --seed 42 --class high --size large --print --format uvtt";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string file;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) file.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0);
  UvttMap map;
  ASSERT_EQ(testing::readUvtt(file, map), "");
  const testing::DecodedImage image = testing::decodePng(map.image);
  ASSERT_EQ(image.error, "");
  EXPECT_EQ(image.width, 100 * static_cast<int>(map.size.x));
  EXPECT_EQ(image.height, 100 * static_cast<int>(map.size.y));
  EXPECT_LT(map.size.x, 22);  // cropped to the building, no longer the whole plan's width
  int doors = 0;
  for (const auto& portal : map.portals) doors += portal.closed;
  EXPECT_EQ(doors, 1);
  EXPECT_FALSE(map.lineOfSight.empty());
}

TEST(Base64, EncodesTheStandardsTestVectors) {
  const std::vector<std::pair<std::string, std::string>> vectors = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& [in, out] : vectors) EXPECT_EQ(base64(in), out) << in;
}

}  // namespace
}  // namespace hostelry
