// The checker of the data files a game master writes.
//
// It reads innname.txt and Menu.txt with the program's own field reader,
// lays them out as the name and food steps read them (section keys, counts,
// entries) and lists every problem it finds, each with the file and line it
// is on, marked as compilers mark theirs, and in words that say what the
// program would do with it.
//
// Which problems are errors is decided by running the program's own searches
// and draws (data_file.h) over the file, by the steps the name and food steps
// read it in (read_steps.h): every key a search can look for,
// from every place a search can start (the top of the file, or after any
// entry a draw can take), and every entry a draw can reach. A place where one
// of them stops the program is an error, and an error is nothing else: a
// file without errors never stops the program on any setting and draw, and a
// file with one stops it on the setting and draws its failing read names.
// Everything else is a warning: counts that do not match their entries or
// are 0, entries the reader would split, unknown keys, colour codes the
// screen cannot show or that make text invisible, the other display codes
// (which change what an entry reads), and characters of a UTF-8
// file that code page 437 lacks (shown as "?").
//
// The check holds the file and a record of about 6 bytes for each field in
// memory, so that any file the program reads is checked: a file over 128 MB
// is refused with one error, and past 5000 warnings a file's further
// warnings are counted, not listed.
//
// The parts of the check are files of their own, run in turn by
// data_check.cpp: the byte scan (data_check_bytes.h), the table of fields
// (data_check_fields.h), the checks of single fields' contents
// (data_check_contents.h), the layout check (data_check_layout.h) and the
// exploration of the reads (data_check_reads.h).
//
// The program runs the same check before it opens its screen, and stops on
// an error there, so that a session is never lost to a fault it could see.
#pragma once

#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/data_files.h"
#include "data/read_steps.h"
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

// A run of the program's reads that the file stops: the setting and the
// draws that lead there, and how and where it stops.
struct FailingRead {
  ReadStop stop = ReadStop::None;
  long line = 0;
  int locality = -1;  // innname.txt: the locality sought
  int menuGrade = 0;  // Menu.txt: the grade of the menu (1 to 3) the food step reads
  std::vector<ReadChoice> choices;
};

// One file's check: where it was read from, how it is written, and its
// problems in line order.
struct FileCheck {
  std::string path;
  bool read = false;  // false when the file was missing or could not be read
  TextEncoding encoding = TextEncoding::CodePage437;
  // For a file in an encoding the program does not read (UTF-16), what it
  // is and how it is read: "UTF-16LE, read as code page 437".
  std::string encodingText;
  std::string lineEnds;  // "CR LF line ends", "LF line ends", "mixed line ends (...)", "no line ends"
  std::vector<DataProblem> problems;
  // Warnings past the most a check lists, counted only.
  size_t moreWarnings = 0;
  // Runs of the program's reads that this file stops, one for each place
  // where one stops; for a file that was read, empty exactly when it has no
  // error.
  std::vector<FailingRead> failingReads;

  bool hasErrors() const;
  // "PATH: ok (UTF-8, LF line ends)" or "PATH: 1 error, 2 warnings (...)".
  // The encoding named is encodingText when set.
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
