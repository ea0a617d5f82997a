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

// What a recipe says of its data files: the directory its command names with
// --data-dir, and, when the files came from two places that --data-dir
// cannot name at once, where each came from (an absolute directory, or "the
// installed data" for the user's and installed data directories); and
// whether either file is the user's own (found anywhere but the installed
// data), so that the command names the tables it was rolled on.
struct RecipeDataSources {
  std::string directory;
  bool ownData = false;
  std::string innNamesFrom;
  std::string menuFrom;
};
RecipeDataSources recipeDataSources(const DataFiles& files);

// The comment under a recipe's command that says where each data file came
// from ("# innname.txt from /path, Menu.txt from the installed data"),
// broken between words into lines of at most `width` columns (0: one line),
// each a comment of its own, so that a pasted copy runs nothing; each line
// ends in a line end. Empty when the command names its data itself.
std::string recipeSourcesComment(const std::string& innNamesFrom, const std::string& menuFrom, int width = 0);

}  // namespace hostelry
