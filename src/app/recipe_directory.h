// The data directory a recipe's command names.
//
// A recipe rolls the same inn only on the same data files. Files found in
// the user's or the installed data directories are found again by the same
// command anywhere; files read from a directory named for the run or from
// the current directory are not, so the command names their directory,
// made absolute, with --data-dir.
#pragma once

#include <string>

#include "data/data_files.h"

namespace hostelry {

// The absolute directory both data files were read from when that is not a
// user's or installed data directory; empty when the search path finds them
// again without help, or when they came from two places (a current
// directory's file beside an installed one), which --data-dir cannot name.
std::string recipeDataDirectory(const DataFiles& files);

}  // namespace hostelry
