// The checker of the data files a game master writes.
//
// It reads innname.txt and Menu.txt field by field with the program's own
// reader, lays them out as the name and food steps read them (section keys,
// counts, entries) and lists every problem it finds, each with the file and
// line it is on and in words that say what the program would do with it:
// wrong line ends, missing or misplaced sections, counts that do not match
// their entries, entries the reader would split or take for a key, colour
// codes the screen cannot show, and a missing "END!".
#pragma once

#include <string>
#include <vector>

#include "data/data_files.h"

namespace hostelry {

struct DataProblem {
  std::string file;  // the path as given
  long line = 0;     // 1-based; 0 when the problem is the file as a whole
  std::string message;
};

// "FILE:LINE: message", or "FILE: message" for a problem without a line.
std::string problemText(const DataProblem& problem);

// The problems of one file, in line order; empty when the file is good.
std::vector<DataProblem> checkInnNameFile(const std::string& path);
std::vector<DataProblem> checkMenuFile(const std::string& path);

// The problems of both files of the data directory: innname.txt, then Menu.txt.
std::vector<DataProblem> checkDataFiles(const DataFiles& files);

}  // namespace hostelry
