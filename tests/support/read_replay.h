// Running the name or food step as a failing read of the checker names it.
//
// The checker names, for each place a data file stops the program, the
// locality or menu grade and the draws that lead there. replayFailingRead
// runs the real step with those settings and draws, so that a test (or the
// differential fuzz target) sees the program stop there. A menu grade G is
// rolled as an inn of class G and size 3 at an hour that leaves the crowd
// as it is (crowdModifier 0): no hour rule lowers the grade, and each draw
// can go either way. A draw of entry k of n is the middle of the k-th of n
// slots; a course left out or a next class left unread is the draw 0, the
// other way 0.99.
#pragma once

#include <optional>
#include <vector>

#include "base/failure.h"
#include "base/random_source.h"
#include "data/data_check.h"
#include "generators/inn_steps.h"
#include "support/generator_run.h"

namespace hostelry::testing {

// Hands out the given draws, then the middle of [0, 1) for ever.
class ReplayDraws : public RandomSource {
 public:
  explicit ReplayDraws(std::vector<double> draws) : draws_(std::move(draws)) {}
  double randomUnit() override { return next_ < draws_.size() ? draws_[next_++] : 0.5; }

 private:
  std::vector<double> draws_;
  size_t next_ = 0;
};

inline std::vector<double> replayDraws(const FailingRead& read) {
  std::vector<double> draws;
  for (const ReadChoice& c : read.choices) {
    if (c.kind == ReadChoice::Kind::Entry) {
      const int n = c.count < 1 ? 1 : c.count;
      draws.push_back((c.value - 0.5) / n);
    } else {
      draws.push_back(c.value == 1 ? 0.0 : 0.99);
    }
  }
  return draws;
}

// The failure the step ends with, or none when it runs to its end.
inline std::optional<FailureKind> replayFailingRead(const FailingRead& read, const DataFiles& files) {
  GeneratorRun run;
  run.files = files;
  ReplayDraws random(replayDraws(read));
  try {
    if (read.locality >= 0) {
      run.settings = innSettings(1, 1, read.locality);
      GeneratorContext g = run.context(random);
      generateNameAndEstablishment(g);
    } else {
      run.settings = innSettings(read.menuGrade, 3);
      run.inn.crowdModifier = 0;
      GeneratorContext g = run.context(random);
      generateFood(g);
    }
  } catch (const ProgramFailure& failure) {
    return failure.kind();
  }
  return std::nullopt;
}

// The failure a read that stops so ends the program with.
inline FailureKind failureOf(ReadStop stop) {
  return stop == ReadStop::PastEnd ? FailureKind::InputPastEndOfFile : FailureKind::DataFileError;
}

}  // namespace hostelry::testing
