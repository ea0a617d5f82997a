// The progress of a long replay, on a terminal's standard error.
//
// A recipe of a million choices takes tens of seconds to make again; print
// mode says how far it has come, so that a user can tell a long recipe from
// a hung program. Nothing shows for a replay that ends within a second, or
// where standard error is no terminal; the line is rewritten in place a few
// times a second and blanked when the replay ends, so the output that
// follows starts on a clean line.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>

namespace hostelry {

class ReplayProgress {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kQuietFor{1000};
  static constexpr std::chrono::milliseconds kEvery{250};

  // out: where the line goes (nullptr: nowhere); now: the clock, for tests.
  explicit ReplayProgress(std::FILE* out, std::function<Clock::time_point()> now = Clock::now);

  // After each choice: done of total made.
  void operator()(size_t done, size_t total);
  // Blanks the line, if one was shown.
  void finish();

 private:
  std::FILE* out_;
  std::function<Clock::time_point()> now_;
  Clock::time_point start_;
  Clock::time_point lastShown_{};
  size_t shownWidth_ = 0;
};

}  // namespace hostelry
