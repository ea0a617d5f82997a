// The plain line that follows a failure on standard error.
//
// The failure report keeps its own form on the screen; once the terminal is
// restored (or, in print mode, after the report line) the program adds one
// line in plain words: which data file, what is wrong with it, where the
// program looked, and what to do about it.
#pragma once

#include <string>

#include "base/failure.h"
#include "data/data_files.h"

namespace hostelry {

// The line for a failure, without its line end; "" for a failure that no
// data file caused. checkCommand is the command that checks the same files
// ("hostelry --check-data", with the run's --data-dir when it had one).
std::string failureAdvice(const ProgramFailure& failure, const DataFiles& files, const std::string& checkCommand);

}  // namespace hostelry
