// What the floors above cost: laying out the building of the largest inn,
// and every floor's battle map of it at 100 pixels to the square, as
// --out writes them (the ground floor's and each floor's above, the
// Universal VTT file with its PNG image, and the SVG drawing).
//
// The largest inn is a very large high-class one with the most rooms the
// Lodging text can give (eleven free, five taken), over the inns of 16
// seeds; the floors are laid out once before the timing of the maps.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "export/building_map.h"
#include "export/floor_map.h"
#include "export/map_image.h"
#include "export/map_svg.h"
#include "export/map_uvtt.h"
#include "export/upper_floors.h"
#include "generators/inn_steps.h"

using namespace hostelry;

namespace {

struct Building {
  InnSettings settings;
  Inn inn;
  FloorMap ground;
  BuildingFloors floors;
};

const std::vector<Building>& largestInns() {
  static const std::vector<Building> all = [] {
    std::vector<Building> inns;
    for (uint32_t seed = 0; seed < 16; ++seed) {
      Building b;
      b.settings = InnSettings{3, 4, 2, 1};
      b.inn.establishmentStyle = 6;
      SeededRandom random(seed);
      DataFiles files;
      GeneratorContext g{b.settings, b.inn, random, files};
      drawFloorPlan(g);
      b.inn.freeRooms = 11;
      b.inn.lodgingPatronLevel = 5;
      b.inn.layoutRoll = {seed, 2};
      b.inn.lodgingRoll = {seed, 300};
      b.ground = floorMap(b.inn.plan);
      b.floors = buildingFloors(b.settings, b.inn, b.ground);
      inns.push_back(std::move(b));
    }
    return inns;
  }();
  return all;
}

void BM_LayOutFloors(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const Building& b = largestInns()[i++ % largestInns().size()];
    BuildingFloors floors = buildingFloors(b.settings, b.inn, b.ground);
    benchmark::DoNotOptimize(floors.upper.data());
  }
}
BENCHMARK(BM_LayOutFloors)->Unit(benchmark::kMicrosecond);

// Every floor's map of one inn, as --out writes them all.
void BM_AllFloorsMaps(benchmark::State& state) {
  size_t i = 0, floors = 0, bytes = 0;
  for (auto _ : state) {
    const Building& b = largestInns()[i++ % largestInns().size()];
    for (int level = 0; level < b.floors.floorCount(); ++level) {
      const FloorMap map = buildingMap(b.ground, b.floors, level);
      const std::string uvtt = mapUvtt(map, MapLook{kDefaultGridPixels});
      const std::string svg = mapSvg(map, "Floor");
      bytes += uvtt.size() + svg.size();
      benchmark::DoNotOptimize(uvtt.data());
      benchmark::DoNotOptimize(svg.data());
    }
    floors = static_cast<size_t>(b.floors.floorCount());
  }
  state.counters["floors"] = static_cast<double>(floors);
  state.counters["bytes_per_inn"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllFloorsMaps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
