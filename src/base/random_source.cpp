// The seeded random source and the shared randomInt rule.
#include "base/random_source.h"

#include <chrono>

#include "base/text.h"

namespace hostelry {

// One draw whatever n is; for n = 0 the result is 1.
int RandomSource::randomInt(int n) {
  return floorValue(randomUnit() * static_cast<double>(n)) + 1;
}

SeededRandom::SeededRandom(std::optional<uint32_t> fixedSeed) : fixedSeed_(fixedSeed) {
  seed(fixedSeed.value_or(0));
}

void SeededRandom::seed(uint32_t seed) {
  seed_ = seed;
  draws_ = 0;
  engine_.seed(seed);
}

void SeededRandom::restore(const RandomState& state) {
  seed(state.seed);
  engine_.discard(state.draws);
  draws_ = state.draws;
}

void SeededRandom::seedRandomFromClock() {
  if (fixedSeed_) {
    seed(*fixedSeed_);
    return;
  }
  // Microseconds of the wall clock: two runs a moment apart still differ.
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  seed(static_cast<uint32_t>(static_cast<uint64_t>(micros) ^ (static_cast<uint64_t>(micros) >> 32)));
}

double SeededRandom::randomUnit() {
  ++draws_;
  return static_cast<double>(engine_() >> 8) / 16777216.0;
}

}  // namespace hostelry
