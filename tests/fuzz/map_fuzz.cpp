// Fuzz target: the battle map of any floor plan, read back as a tabletop's
// importer reads it.
//
// The input gives the class, the size, a style that class and size can
// have, whether to decode the image whole, and the draws of the floor-plan
// step: each two bytes one draw, then draws from a seed when the input runs
// out. The plan is drawn, turned into the map and written as a Universal
// VTT file at the fewest pixels a square may have (the image's size is the
// costly part of a run), which is read with the suite's own reader (written
// from the format's description). One input in eight has its image decoded
// with stb_image; the others have the size read from the PNG's header.
//
// A finding: a crash, a sanitizer report, an exception; a file the reader
// refuses; an image that does not decode, or whose size is not the map's
// size in squares times the pixels of a square; a point of a wall's line
// (sampled every eighth of a square) off the plan's wall cells' squares or
// off the grid's lines, or a wall cell whose grid point no line passes;
// other than one closed portal, or that portal off the entrance's grid
// line or of the wrong length.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/random_source.h"
#include "export/floor_map.h"
#include "export/map_image.h"
#include "export/map_uvtt.h"
#include "generators/inn_steps.h"
#include "output_checks.h"
#include "support/generator_run.h"
#include "support/plan_draw.h"
#include "support/plan_grid.h"
#include "support/png_decode.h"
#include "support/uvtt_reader.h"

using namespace hostelry;
using hostelry::fuzz::finding;
using hostelry::testing::stylesOf;
using hostelry::testing::UvttPoint;

namespace {

// The input's draws, then a seeded source's.
class FuzzedRandom : public RandomSource {
 public:
  FuzzedRandom(std::vector<double> draws, uint32_t seed) : draws_(std::move(draws)), rest_(seed) {}
  double randomUnit() override { return next_ < draws_.size() ? draws_[next_++] : rest_.randomUnit(); }

 private:
  std::vector<double> draws_;
  size_t next_ = 0;
  SeededRandom rest_;
};

using hostelry::testing::PlanGrid;
using hostelry::testing::onSegment;
using hostelry::testing::samples;

std::string where(UvttPoint p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int innClass = in.ConsumeIntegralInRange<int>(1, 3);
  const int innSize = in.ConsumeIntegralInRange<int>(1, 4);
  const std::vector<int> styles = stylesOf(innClass, innSize);
  const int style = styles[in.ConsumeIntegralInRange<size_t>(0, styles.size() - 1)];
  const int pixels = kMinGridPixels;
  const bool decodeWhole = in.ConsumeIntegralInRange<int>(0, 7) == 0;
  const uint32_t seed = in.ConsumeIntegral<uint32_t>();
  std::vector<double> draws;
  while (in.remaining_bytes() >= 2) draws.push_back(in.ConsumeIntegral<uint16_t>() / 65536.0);

  testing::GeneratorRun run;
  run.settings = testing::innSettings(innClass, innSize);
  run.inn.establishmentStyle = static_cast<int16_t>(style);
  FuzzedRandom random(std::move(draws), seed);
  try {
    GeneratorContext g = run.context(random);
    drawFloorPlan(g);
    const PlanCells& plan = run.inn.plan;
    const std::string file = mapUvtt(floorMap(plan), MapLook{pixels});
    testing::UvttMap map;
    if (const std::string problem = testing::readUvtt(file, map); !problem.empty())
      finding("the battle map: " + problem, file.substr(0, 2000));

    testing::DecodedImage image;
    if (decodeWhole) {
      image = testing::decodePng(map.image);
      if (!image.error.empty()) finding("the map's image does not decode: " + image.error);
    } else {
      // The signature, then the IHDR chunk: its length, name, width, height.
      const std::string_view png(map.image);
      if (png.size() < 24 || png.substr(0, 8) != "\x89PNG\r\n\x1a\n" || png.substr(12, 4) != "IHDR")
        finding("the map's image is no PNG");
      const auto word = [&](size_t at) {
        return static_cast<int>((static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8) |
                                static_cast<uint8_t>(png[at + 3]));
      };
      image.width = word(16);
      image.height = word(20);
    }
    if (image.width != map.size.x * map.pixelsPerGrid || image.height != map.size.y * map.pixelsPerGrid ||
        map.pixelsPerGrid != pixels)
      finding("the map's image is " + std::to_string(image.width) + " by " + std::to_string(image.height) +
              " pixels, not its size of " + where(map.size) + " squares at " + std::to_string(map.pixelsPerGrid));

    const PlanGrid grid(plan);
    std::vector<PlanGrid::Square> walls;
    std::vector<UvttPoint> wallPoints;
    for (int r = 3; r <= 15; ++r)
      for (int c = 1; c <= PlanCells::kColumns; ++c)
        if (isWallLike(plan.at(r, c))) {
          walls.push_back(grid.square(r, c));
          wallPoints.push_back(grid.point(r, c));
        }
    for (UvttPoint p : wallPoints) {
      bool found = false;
      for (const auto& line : map.lineOfSight) {
        for (size_t i = 0; i + 1 < line.size() && !found; ++i) found = onSegment(p, line[i], line[i + 1]);
        if (found) break;
      }
      if (!found) finding("a wall cell's grid point " + where(p) + " on no line of sight");
    }
    for (const auto& line : map.lineOfSight)
      for (size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i].x != line[i + 1].x && line[i].y != line[i + 1].y) finding("a wall off the grid's lines");
        for (UvttPoint p : samples(line[i], line[i + 1]))
          if (std::none_of(walls.begin(), walls.end(), [&](const PlanGrid::Square& w) { return w.holds(p); }))
            finding("a wall's line passes " + where(p) + ", off the plan's wall cells");
      }

    // The door: one closed portal on its wall's line, a square long in a
    // side wall and two across an end wall.
    int closed = 0;
    for (const testing::UvttPortal& portal : map.portals) {
      if (!portal.closed) continue;
      ++closed;
      const int W = plan.halfWidth, R = plan.halfHeight;
      const bool side = plan.doorSide % 2 == 0;
      const UvttPoint expected =
          side ? UvttPoint{PlanGrid::columnLine(plan.doorSide == 0 ? 20 - W : 20 + W) + grid.ox, 7.5 + grid.oy}
               : UvttPoint{grid.square(9, 20).x0 + 1, PlanGrid::rowLine(plan.doorSide == 3 ? 9 - R : 9 + R) + grid.oy};
      const double length = std::hypot(portal.bounds[1].x - portal.bounds[0].x, portal.bounds[1].y - portal.bounds[0].y);
      if (std::abs(portal.position.x - expected.x) > 1e-9 || std::abs(portal.position.y - expected.y) > 1e-9 ||
          std::abs(length - (side ? 1 : 2)) > 1e-9)
        finding("the door stands at " + where(portal.position) + ", not on the entrance's grid line at " +
                where(expected));
    }
    if (closed != 1) finding(std::to_string(closed) + " closed portals, not one door");
  } catch (const std::exception& e) {
    finding(std::string("an exception: ") + e.what());
  }
  return 0;
}
