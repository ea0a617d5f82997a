// The progress line of a long replay: silent for a short one, rewritten in
// place for a long one, blanked at the end.
#include "app/replay_progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace hostelry {
namespace {

using namespace std::chrono_literals;

struct Written {
  std::FILE* file = std::tmpfile();
  ~Written() { std::fclose(file); }
  std::string text() const {
    std::fflush(file);
    std::string out;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) out += static_cast<char>(c);
    return out;
  }
};

TEST(ReplayProgress, SilentWithinASecondThenOneLineRewrittenAndBlanked) {
  Written out;
  ReplayProgress::Clock::time_point now{};
  ReplayProgress progress(out.file, [&now] { return now; });
  for (size_t done = 1; done <= 4096; ++done) progress(done, 10000);
  EXPECT_EQ(out.text(), "") << "nothing before a second has passed";

  now += 1500ms;
  progress(5120, 10000);
  EXPECT_EQ(out.text(), "\rhostelry: making the recipe's choices: 5120 of 10000 (51%)");
  now += 100ms;  // too soon to show again
  progress(6144, 10000);
  EXPECT_EQ(out.text().find("6144"), std::string::npos);
  now += 300ms;
  progress(10000, 10000);
  const std::string shown = out.text();
  EXPECT_NE(shown.find("\rhostelry: making the recipe's choices: 10000 of 10000 (100%)"), std::string::npos);

  progress.finish();
  const std::string line = "hostelry: making the recipe's choices: 10000 of 10000 (100%)";
  EXPECT_EQ(out.text().substr(shown.size()), "\r" + std::string(line.size(), ' ') + "\r");
}

}  // namespace
}  // namespace hostelry
