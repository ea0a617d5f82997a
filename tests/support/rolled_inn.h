// Whole inns rolled by the generators alone, on the shipped data files.
//
// The floors' tests sweep seeds over every class, size and hour and need
// the inn as a new inn leaves it: name and establishment, patrons and
// gossip, food, lodging, in that order, from one seeded source; floorsOf
// lays out its building over its ground floor's map.
#pragma once

#include <cstdint>
#include <string>

#include "export/floor_map.h"
#include "export/upper_floors.h"
#include "generators/inn_steps.h"
#include "support/generator_run.h"

namespace hostelry::testing {

struct RolledInn {
  GeneratorRun run;
  SeededRandom random;
};

inline void rollInn(RolledInn& r, int innClass, int innSize, int timeOfDay, uint32_t seed) {
  r.run.settings = innSettings(innClass, innSize, static_cast<int>(seed % 9), timeOfDay);
  r.run.files = DataFiles{std::string(HOSTELRY_SOURCE_DIR) + "/data"};
  r.random.seed(seed);
  GeneratorContext g = r.run.context(r.random);
  generateNameAndEstablishment(g);
  generatePatronsAndGossip(g);
  generateFood(g);
  generateLodging(g);
}

// The building over the inn's ground floor, as its document holds it.
inline BuildingFloors floorsOf(const RolledInn& r) {
  return buildingFloors(r.run.settings, r.run.inn, floorMap(r.run.inn.plan));
}

}  // namespace hostelry::testing
