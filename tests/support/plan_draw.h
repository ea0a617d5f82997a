// Floor plans drawn for a test.
//
// The map and plan tests sweep every style an inn of a class and size can
// have and draw one plan in it, from the test's own draws or a seed, with
// the features of its cells. stylesOf lists those styles as the name step
// chooses among them; drawPlan runs the floor plan step alone.
#pragma once

#include <cstdint>
#include <vector>

#include "base/random_source.h"
#include "generators/inn_steps.h"
#include "support/generator_run.h"

namespace hostelry::testing {

// The styles an inn of this class and size can have.
inline std::vector<int> stylesOf(int innClass, int innSize) {
  if (innClass == 1) return {1, 2};
  if (innClass == 2) return {3, 4};
  if (innSize == 1) return {5};
  if (innSize == 4) return {6};
  return {5, 6};
}

inline PlanCells drawPlan(int innClass, int innSize, int style, RandomSource& random) {
  GeneratorRun run;
  run.settings = innSettings(innClass, innSize);
  run.inn.establishmentStyle = static_cast<int16_t>(style);
  GeneratorContext g = run.context(random);
  drawFloorPlan(g);
  return run.inn.plan;
}

inline PlanCells drawPlan(int innClass, int innSize, int style, uint32_t seed) {
  SeededRandom random(seed);
  return drawPlan(innClass, innSize, style, random);
}

}  // namespace hostelry::testing
