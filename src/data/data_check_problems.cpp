// The problem list of a check, and the words its messages share.
#include "data/data_check_problems.h"

#include <algorithm>

#include "base/cp437.h"

namespace hostelry {

void ProblemList::error(long line, std::string message) {
  problems_.push_back({path_, line, std::move(message), Severity::Error});
}

void ProblemList::warn(long line, std::string message) {
  // Only warnings count towards the limit: after 5000 listed, the next one is dropped and
  // moreWarnings_ becomes 1, while errors still go in.
  if (warningsListed_ == kMostWarningsListed) {
    ++moreWarnings_;
    return;
  }
  ++warningsListed_;
  problems_.push_back({path_, line, std::move(message), Severity::Warning});
}

void ProblemList::clear() {
  // The counters go back to 0 with the list; a warningsListed_ left at its limit would drop every
  // later warning although the list is empty.
  problems_.clear();
  warningsListed_ = 0;
  moreWarnings_ = 0;
}

bool ProblemList::hasErrors() const {
  return std::any_of(problems_.begin(), problems_.end(),
                     [](const DataProblem& p) { return p.severity == Severity::Error; });
}

std::string quoted(std::string_view s) { return "\"" + cp437ToUtf8(s) + "\""; }

std::string plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace hostelry
