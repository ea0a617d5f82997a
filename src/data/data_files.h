// Where the two data files are read from.
//
// The name and food steps open their data file through this record at the
// start of each run, and the checker checks the same paths.
#pragma once

#include <string>

namespace hostelry {

// Where the two data files are read from: the current directory unless the
// user names another.
struct DataFiles {
  std::string directory = ".";
  std::string path(const std::string& fileName) const;
  std::string innNames() const { return path("innname.txt"); }
  std::string menu() const { return path("Menu.txt"); }
};

}  // namespace hostelry
