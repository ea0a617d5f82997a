// The progress line of a long replay.
#include "app/replay_progress.h"

#include <algorithm>
#include <string>
#include <utility>

namespace hostelry {

ReplayProgress::ReplayProgress(std::FILE* out, std::function<Clock::time_point()> now)
    : out_(out), now_(std::move(now)), start_(now_()) {}

void ReplayProgress::operator()(size_t done, size_t total) {
  // The clock is read once in a thousand choices: a choice takes microseconds.
  if (out_ == nullptr || (done % 1024 != 0 && done != total)) return;
  const Clock::time_point now = now_();
  if (now - start_ < kQuietFor || (shownWidth_ > 0 && now - lastShown_ < kEvery && done != total)) return;
  lastShown_ = now;
  const std::string line = "hostelry: making the recipe's choices: " + std::to_string(done) + " of " +
                           std::to_string(total) + " (" + std::to_string(done * 100 / (total ? total : 1)) + "%)";
  std::fprintf(out_, "\r%s", line.c_str());
  if (line.size() < shownWidth_) std::fprintf(out_, "%s", std::string(shownWidth_ - line.size(), ' ').c_str());
  shownWidth_ = std::max(shownWidth_, line.size());
  std::fflush(out_);
}

void ReplayProgress::finish() {
  if (out_ == nullptr || shownWidth_ == 0) return;
  std::fprintf(out_, "\r%s\r", std::string(shownWidth_, ' ').c_str());
  std::fflush(out_);
  shownWidth_ = 0;
}

}  // namespace hostelry
