// The problems one check of a data file finds, as it finds them.
//
// Every part of the check (the byte scan, the layout check, the exploration
// of the reads) lists its problems here, each on the line of the file it is
// on. A file with a fault on every line would give a warning for each; past
// the first few thousand they are counted only, so that the check of a large
// file stays within a small multiple of its size. Errors are always listed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_check.h"

namespace hostelry {

class ProblemList {
 public:
  explicit ProblemList(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  void error(long line, std::string message);
  void warn(long line, std::string message);
  // Forgets every problem listed so far (a file too large to check has the
  // one error that says so).
  void clear();

  std::vector<DataProblem>& problems() { return problems_; }
  const std::vector<DataProblem>& problems() const { return problems_; }
  bool hasErrors() const;
  size_t moreWarnings() const { return moreWarnings_; }

  static constexpr size_t kMostWarningsListed = 5000;

 private:
  std::string path_;
  std::vector<DataProblem> problems_;
  size_t warningsListed_ = 0;
  size_t moreWarnings_ = 0;
};

// A text of the file as the screen would show it, in quotes: every byte as
// its code page 437 glyph in UTF-8, so that no byte of a data file can reach
// the terminal the report is read on as a control character.
std::string quoted(std::string_view s);

// "1 entry", "2 entries".
std::string plural(size_t n, const char* one, const char* many);

}  // namespace hostelry
