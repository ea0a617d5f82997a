// A trial read of data files before the program takes them on.
//
// The checker (data_check.h) lists everything it finds odd in a data file,
// but much of that only makes some inns read strangely; what the program
// cannot survive is a read that fails. The trial makes every read that any
// inn can make of the two files: the name step's section of each locality,
// and the food step's course and class sections for each class, each list
// drawn at its last entry, which reads the whole list. When none fails, no
// inn rolled on these files ends the program.
#pragma once

#include <optional>
#include <string>

#include "data/data_files.h"

namespace hostelry {

// The failure an inn on these files would end with ("ERROR IN DATA FILE",
// "File not found (Menu.txt)" ...), or nothing when every read succeeds.
std::optional<std::string> dataTrialFailure(const DataFiles& files);

}  // namespace hostelry
