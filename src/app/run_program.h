// The program as a command: what a run does with its command line.
//
// --help, --version, --check-data and --init-data write their text and end;
// --print writes inns to standard output; otherwise a session runs on the
// menu screen, on the screen the front end opens. Every run ends by flushing
// standard output: a write that failed, then or earlier, ends the run with
// status 1 and one line saying so. The exit status is 0, 1 for a failure
// (a data file, a write, an inn that could not be made) or 2 for a usage
// error.
#pragma once

#include <functional>
#include <memory>

#include "screen/backend.h"

namespace hostelry {

// Opens the screen a session runs on, or returns nullptr, having written
// nothing, when it cannot.
using ScreenOpener = std::function<std::unique_ptr<Backend>()>;

// argv[0] is the program as it was invoked, which the roll-again line names.
int runProgram(int argc, char** argv, const ScreenOpener& openScreen);

}  // namespace hostelry
