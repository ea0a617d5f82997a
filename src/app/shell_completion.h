// Shell completion for bash, zsh and fish, written from the program's tables.
//
// The scripts offer the options of the command line, the words each option's
// value takes (the settings', the formats' and the colours' tables), the
// choice names after each comma of --then (NAME, and NAME* for a choice that
// repeats), and directories or files where an option names one. The build
// writes them from these tables, so a value added to a table is completed
// by every shell without another edit.
#pragma once

#include <string>

namespace hostelry {

std::string bashCompletion();
std::string zshCompletion();
std::string fishCompletion();

}  // namespace hostelry
