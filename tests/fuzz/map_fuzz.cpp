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
// (sampled every eighth of a square) off the plan's wall cells, or a wall
// cell whose centre no line passes, or a wall beside a doorway, window or
// opening whose line stops short of the edge they share; other than one
// closed portal, or that portal away from the entrance's doorway cells.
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

// A plan cell's box in squares: a margin of one square, a square two
// columns wide and one row tall, from column 1 and row 3.
struct Box {
  double x0, y0, x1, y1;
  bool holds(UvttPoint p) const { return p.x >= x0 - 1e-9 && p.x <= x1 + 1e-9 && p.y >= y0 - 1e-9 && p.y <= y1 + 1e-9; }
  UvttPoint centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};
Box boxOf(int row, int column) { return {1 + (column - 1) / 2.0, 1.0 + (row - 3), 1 + column / 2.0, 1.0 + (row - 2)}; }

bool onSegment(UvttPoint p, UvttPoint a, UvttPoint b) {
  const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  return std::abs(cross) <= 1e-9 && p.x >= std::min(a.x, b.x) - 1e-9 && p.x <= std::max(a.x, b.x) + 1e-9 &&
         p.y >= std::min(a.y, b.y) - 1e-9 && p.y <= std::max(a.y, b.y) + 1e-9;
}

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
    const std::string file = mapUvtt(floorMap(plan), pixels);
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

    std::vector<Box> walls;
    std::vector<Box> doorway;
    for (int r = 3; r <= 15; ++r) {
      for (int c = 1; c <= PlanCells::kColumns; ++c) {
        if (isWallLike(plan.at(r, c))) walls.push_back(boxOf(r, c));
        if (plan.at(r, c) == PlanFeature::Doorway) doorway.push_back(boxOf(r, c));
      }
    }
    for (const Box& wall : walls) {
      bool found = false;
      for (const auto& line : map.lineOfSight) {
        for (size_t i = 0; i + 1 < line.size() && !found; ++i) found = onSegment(wall.centre(), line[i], line[i + 1]);
        if (found) break;
      }
      if (!found) finding("a wall cell at " + where(wall.centre()) + " on no line of sight");
    }
    // A wall beside a doorway, window or opening reaches the edge it shares
    // with it, where the portal closes the outline: no sight line slips
    // between the two.
    const auto isGap = [](PlanFeature f) {
      return f == PlanFeature::Doorway || f == PlanFeature::Window || f == PlanFeature::Opening;
    };
    const auto onALine = [&](UvttPoint p) {
      for (const auto& line : map.lineOfSight) {
        for (size_t i = 0; i + 1 < line.size(); ++i) {
          if (onSegment(p, line[i], line[i + 1])) return true;
        }
      }
      return false;
    };
    for (int r = 3; r <= 15; ++r) {
      for (int c = 1; c <= PlanCells::kColumns; ++c) {
        if (plan.at(r, c) != PlanFeature::Wall) continue;
        const Box b = boxOf(r, c);
        const UvttPoint m = b.centre();
        const std::pair<bool, UvttPoint> edges[] = {{isGap(plan.at(r, c - 1)), {b.x0, m.y}},
                                                    {isGap(plan.at(r, c + 1)), {b.x1, m.y}},
                                                    {isGap(plan.at(r - 1, c)), {m.x, b.y0}},
                                                    {isGap(plan.at(r + 1, c)), {m.x, b.y1}}};
        for (const auto& [beside, edge] : edges) {
          if (beside && !onALine(edge)) finding("the wall at " + where(m) + " stops short of its gap at " + where(edge));
        }
      }
    }

    for (const auto& line : map.lineOfSight) {
      for (size_t i = 0; i + 1 < line.size(); ++i) {
        const UvttPoint a = line[i], b = line[i + 1];
        const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) * 8)));
        for (int k = 0; k <= steps; ++k) {
          const UvttPoint p{a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps};
          if (std::none_of(walls.begin(), walls.end(), [&](const Box& w) { return w.holds(p); }))
            finding("a wall's line passes " + where(p) + ", off the plan's wall cells");
        }
      }
    }

    int closed = 0;
    for (const testing::UvttPortal& portal : map.portals) {
      if (!portal.closed) continue;
      ++closed;
      if (std::none_of(doorway.begin(), doorway.end(), [&](const Box& d) { return d.holds(portal.position); }) &&
          !(doorway.size() >= 2 && Box{std::min(doorway.front().x0, doorway.back().x0),
                                       std::min(doorway.front().y0, doorway.back().y0),
                                       std::max(doorway.front().x1, doorway.back().x1),
                                       std::max(doorway.front().y1, doorway.back().y1)}.holds(portal.position)))
        finding("the door stands at " + where(portal.position) + ", off the entrance's doorway");
    }
    if (closed != 1) finding(std::to_string(closed) + " closed portals, not one door");
  } catch (const std::exception& e) {
    finding(std::string("an exception: ") + e.what());
  }
  return 0;
}
