// The failure report on the console.
//
// A failure ends the program. On the screen it is written at the cursor: for
// a data file without a wanted section the line "ERROR IN DATA FILE"; for
// every other failure a line end, the report line (message, module and code
// location) and a line end, then, when the keyboard and the screen are the
// console, "Hit any key to return to system" and a wait for one key.
#pragma once

#include "base/failure.h"
#include "screen/console.h"

namespace hostelry {

void reportFailure(const ProgramFailure& failure, Console& console, bool onTheConsole);

}  // namespace hostelry
