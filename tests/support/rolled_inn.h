// Whole inns rolled by the generators alone, on the shipped data files.
//
// The floors' tests sweep seeds over every class, size and hour and need
// the inn as a new inn leaves it: name and establishment, patrons and
// gossip, food, lodging, in that order, from one seeded source.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace hostelry::testing
