// Reading command lines in tests: the options of one that must be accepted,
// or the line a refused one is refused with.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace hostelry::testing {

// The options of the arguments; a test failure naming them, and the
// defaults, when they are refused.
inline CommandLine accepted(const std::vector<std::string>& arguments) {
  const Result<CommandLine> parsed = parseCommandLine(arguments);
  std::string words;
  for (const std::string& a : arguments) words += " " + a;
  EXPECT_TRUE(parsed.ok()) << parsed.status().message() << " for:" << words;
  return parsed.ok() ? *parsed : CommandLine();
}

// What the arguments are refused with; empty when they are accepted.
inline std::string refusal(const std::vector<std::string>& arguments) {
  return parseCommandLine(arguments).status().message();
}

}  // namespace hostelry::testing
