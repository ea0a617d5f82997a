// A random source that returns chosen values, for tests of the generators.
//
// Each randomUnit() returns the next scripted value; running out of values
// fails the test, so a generator that draws more often than its steps name
// is caught. drawsLeft() lets a test check that every value was used.
#pragma once

#include <stdexcept>
#include <vector>

#include "base/random_source.h"

namespace hostelry::testing {

class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom(std::initializer_list<double> values) : values_(values) {}
  explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}

  double randomUnit() override {
    if (next_ >= values_.size())
      throw std::logic_error("ScriptedRandom: more draws than scripted values");
    return values_[next_++];
  }

  size_t drawsUsed() const { return next_; }
  size_t drawsLeft() const { return values_.size() - next_; }

 private:
  std::vector<double> values_;
  size_t next_ = 0;
};

// A value u for which floor(u * n) == k: the middle of the k-th of n slots.
inline double slot(int k, int n) { return (k + 0.5) / n; }

}  // namespace hostelry::testing
