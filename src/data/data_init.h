// Copying the installed data files to a directory of the user's, for editing.
//
// `hostelry --init-data [DIR]` takes each data file from the first of the
// user's and installed data directories on the search path that holds it
// (never from a directory named for the run, nor the current directory, nor
// DIR itself) and copies it into DIR, by default the user's data directory,
// which the search path reads before the installed one. A file already in
// DIR is kept as it is.
#pragma once

#include <string>
#include <vector>

#include "data/data_files.h"

namespace hostelry {

struct DataInitReport {
  std::vector<std::string> lines;  // what was copied or kept, and where, one line each
  bool ok = true;                  // false when a file was not found or could not be copied
};

// Copies the data files into destination (empty: the user's data directory
// of the inputs).
DataInitReport initDataFiles(const DataSearchInputs& inputs, const std::string& destination);

}  // namespace hostelry
