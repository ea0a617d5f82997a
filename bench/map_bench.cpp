// What a battle map costs: the PNG image, the Universal VTT file around it
// and the SVG drawing, for the largest plans there are.
//
// Each benchmark steps through 64 plans of the styles and sizes that give
// the most walls and furniture (very large inns of styles 2, 3, 4 and 6, a
// large cozy inn), so a figure is the average over them; the counters give
// the largest file each one wrote. The plans are drawn once, before the
// timing; what is timed is the map from the plan, as --print makes it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "export/floor_map.h"
#include "export/map_image.h"
#include "export/map_svg.h"
#include "export/map_uvtt.h"
#include "generators/generator_context.h"
#include "generators/inn_steps.h"

using namespace hostelry;

namespace {

const std::vector<PlanCells>& plans() {
  static const std::vector<PlanCells> all = [] {
    std::vector<PlanCells> p;
    const int kinds[][3] = {{1, 4, 2}, {2, 4, 3}, {2, 4, 4}, {3, 4, 6}, {3, 3, 5}, {3, 3, 6}, {2, 3, 4}, {1, 3, 2}};
    for (uint32_t seed = 0; seed < 8; ++seed)
      for (const auto& k : kinds) {
        InnSettings settings{static_cast<int16_t>(k[0]), static_cast<int16_t>(k[1]), 2, 5};
        Inn inn;
        inn.establishmentStyle = static_cast<int16_t>(k[2]);
        SeededRandom random(seed);
        DataFiles files;
        GeneratorContext g{settings, inn, random, files};
        drawFloorPlan(g);
        p.push_back(inn.plan);
      }
    return p;
  }();
  return all;
}

// The plan whose map is the largest of many very large inns: the most
// squares, and so the most pixels, any inn's map has.
const PlanCells& largestPlan() {
  static const PlanCells largest = [] {
    PlanCells best;
    int most = 0;
    for (uint32_t seed = 0; seed < 200; ++seed)
      for (int style : {3, 6}) {
        InnSettings settings{static_cast<int16_t>(style == 3 ? 2 : 3), 4, 2, 5};
        Inn inn;
        inn.establishmentStyle = static_cast<int16_t>(style);
        SeededRandom random(seed);
        DataFiles files;
        GeneratorContext g{settings, inn, random, files};
        drawFloorPlan(g);
        const FloorMap map = floorMap(inn.plan);
        if (map.width * map.height > most) most = map.width * map.height, best = inn.plan;
      }
    return best;
  }();
  return largest;
}

template <typename Write>
void run(benchmark::State& state, Write write) {
  size_t i = 0, largest = 0, total = 0, made = 0;
  for (auto _ : state) {
    const std::string out = write(floorMap(plans()[i++ % plans().size()]));
    largest = std::max(largest, out.size());
    total += out.size();
    ++made;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["largest_bytes"] = static_cast<double>(largest);
  state.counters["mean_bytes"] = static_cast<double>(total) / static_cast<double>(made);
}

// The model alone: what every document pays for its plan in words and its
// floors, before any map is drawn.
void BM_FloorMapModel(benchmark::State& state) {
  size_t i = 0, objects = 0;
  for (auto _ : state) {
    const FloorMap map = floorMap(plans()[i++ % plans().size()]);
    objects += map.objects.size();
    benchmark::DoNotOptimize(map.walls.data());
  }
  benchmark::DoNotOptimize(objects);
}
BENCHMARK(BM_FloorMapModel)->Unit(benchmark::kMicrosecond);

void BM_BattleMapPng(benchmark::State& state) {
  const int pixels = static_cast<int>(state.range(0));
  run(state, [pixels](const FloorMap& map) { return mapPng(map, MapLook{pixels}); });
}
BENCHMARK(BM_BattleMapPng)->Arg(kDefaultGridPixels)->Arg(kMaxGridPixels)->Unit(benchmark::kMillisecond);

// The largest inn's map at 100 pixels to the square, the whole of what
// --print --format png does after the plan is drawn.
void BM_LargestInnPng(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = mapPng(floorMap(largestPlan()), MapLook{kDefaultGridPixels});
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  const FloorMap map = floorMap(largestPlan());
  state.counters["largest_bytes"] = static_cast<double>(bytes);
  state.counters["squares"] = map.width * map.height;
}
BENCHMARK(BM_LargestInnPng)->Unit(benchmark::kMillisecond);

void BM_BattleMapUvtt(benchmark::State& state) {
  run(state, [](const FloorMap& map) { return mapUvtt(map, MapLook{}); });
}
BENCHMARK(BM_BattleMapUvtt)->Unit(benchmark::kMillisecond);

void BM_MapSvg(benchmark::State& state) {
  run(state, [](const FloorMap& map) { return mapSvg(map, "Floor plan"); });
}
BENCHMARK(BM_MapSvg)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
