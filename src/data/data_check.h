// The checker of the data files a game master writes.
//
// It reads innname.txt and Menu.txt field by field with the program's own
// reader, lays them out as the name and food steps read them (section keys,
// counts, entries) and lists every problem it finds, each with the file and
// line it is on, marked as compilers mark theirs, and in words that say what
// the program would do with it. An error is what would end the program on
// some setting the menu can reach: a file missing or unreadable, a section
// or class list that file lacks, a count that is no whole number from 0 to
// 32767, a list that runs past the end of the file, no "END!" where a search
// would run off the end. Everything else is a warning: counts that do not
// match their entries or are 0, entries the reader would split, unknown keys,
// colour codes the screen cannot show or that make text invisible, and
// characters of a UTF-8 file that code page 437 lacks (shown as "?").
//
// The program runs the same check before it opens its screen, and stops on
// an error there, so that a session is never lost to a fault it could see.
#pragma once

#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/text_encoding.h"

namespace hostelry {

enum class Severity { Error, Warning };

struct DataProblem {
  std::string file;  // the path as given
  long line = 0;     // 1-based; 0 when the problem is the file as a whole
  std::string message;
  Severity severity = Severity::Error;
};

// "FILE:LINE: error: message", or "FILE: error: message" for a problem
// without a line; "warning:" for a warning.
std::string problemText(const DataProblem& problem);

// One file's check: where it was read from, how it is written, and its
// problems in line order.
struct FileCheck {
  std::string path;
  bool read = false;  // false when the file was missing or could not be read
  TextEncoding encoding = TextEncoding::CodePage437;
  std::string lineEnds;  // "CR LF line ends", "LF line ends", "mixed line ends (...)", "no line ends"
  std::vector<DataProblem> problems;

  bool hasErrors() const;
  // "PATH: ok (UTF-8, LF line ends)" or "PATH: 1 error, 2 warnings (...)".
  std::string summary() const;
};

FileCheck inspectInnNameFile(const std::string& path);
FileCheck inspectMenuFile(const std::string& path);

// The problems of one file, in line order; empty when the file is good.
std::vector<DataProblem> checkInnNameFile(const std::string& path);
std::vector<DataProblem> checkMenuFile(const std::string& path);

// Both files as found on the search path: innname.txt, then Menu.txt. A file
// found nowhere is an error that names the places looked in.
std::vector<FileCheck> checkDataFiles(const DataFiles& files);

// The problems of every file, in order.
std::vector<DataProblem> allProblems(const std::vector<FileCheck>& checks);
bool hasErrors(const std::vector<FileCheck>& checks);

// The lines the checker prints: each file's problems, then its summary.
std::vector<std::string> checkReportLines(const std::vector<FileCheck>& checks);

}  // namespace hostelry
