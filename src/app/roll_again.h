// The roll-again lines below the last screen at Quit.
//
// They are meant to be copied from the terminal and pasted into a shell as
// they stand: "roll again:" on a line of its own, then the command. The
// command names the program as the user can run it: "hostelry" when that
// is what the PATH finds, else the absolute path the program was started
// through (a build tree's program). A command wider than the terminal is
// broken only between its words, each broken line ending in " \", so the
// shell reads the lines as one command. (Saves and exports keep the plain
// "hostelry", so they read the same on every machine.)
#pragma once

#include <string>
#include <vector>

namespace hostelry {

// How the command names the program started as invokedAs (argv[0]), given
// the PATH variable and the current directory: "hostelry", or invokedAs
// made absolute and quoted for the shell.
std::string programCommandName(const std::string& invokedAs, const std::string& pathVariable,
                               const std::string& currentDirectory);

// A command as the shell splits it into words: at the blanks outside
// single quotes, $'...' quotes and double quotes. Each word keeps its quotes.
std::vector<std::string> shellWords(const std::string& command);

// The lines, each ending in a line feed: "roll again:", then the command
// with its first word replaced by program, wrapped to width columns between
// words (continuation lines indented two blanks). A word wider than a line
// stands on a line of its own.
std::string rollAgainLines(const std::string& command, const std::string& program, int width);

}  // namespace hostelry
