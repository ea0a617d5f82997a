// The random source every generator draws from.
//
// Generators take a RandomSource& and make their draws in the order their
// steps name them; tests hand them a scripted source of chosen values, the
// program hands them a SeededRandom. randomUnit gives the next value in
// [0, 1); randomInt(n) is floor(randomUnit * n) + 1 (1 when n is 0).
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace hostelry {

// Where a seeded source stands: its seed and the draws made since seeding.
// Restoring it gives back exactly the values that followed.
struct RandomState {
  uint32_t seed = 0;
  uint64_t draws = 0;
  bool operator==(const RandomState&) const = default;
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double randomUnit() = 0;
  int randomInt(int n);
  // Where the source stands, for what is seeded from the position of a
  // draw; a source that is not seeded stands nowhere in particular.
  virtual RandomState state() const { return {}; }
};

// A Mersenne twister seeded with a 32-bit seed. randomUnit takes the top 24
// bits of each output, so every value is exact in single precision.
class SeededRandom : public RandomSource {
 public:
  // With a fixed seed every seeding uses it, so a run can be repeated exactly.
  explicit SeededRandom(std::optional<uint32_t> fixedSeed = std::nullopt);

  void seed(uint32_t seed);
  // Seeds from the time of day, or with the fixed seed when there is one.
  void seedRandomFromClock();
  // The seed of the last seeding.
  uint32_t currentSeed() const { return seed_; }

  double randomUnit() override;

  // The state to come back to (undo), and the return to it: the engine is
  // seeded again and run past the draws, a few nanoseconds each.
  RandomState state() const override { return RandomState{seed_, draws_}; }
  void restore(const RandomState& state);

 private:
  std::optional<uint32_t> fixedSeed_;
  uint32_t seed_ = 0;
  uint64_t draws_ = 0;
  std::mt19937 engine_;
};

}  // namespace hostelry
