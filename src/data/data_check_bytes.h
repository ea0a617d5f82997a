// The byte scan of a data file: what its raw bytes say before any field is
// read.
//
// It names the file's kinds of line end for the summary line, warns of text
// after a Ctrl-Z (the reader never gets there), and finds the marks an
// editor leaves when it saves a file in the other encoding: replacement
// characters in a UTF-8 file, UTF-8 characters in a file read as code page
// 437. Lines are counted as the reader counts them: CR LF, CR alone and LF
// alone each end a line.
#pragma once

#include <string>

#include "data/data_check_problems.h"
#include "data/field_reader.h"

namespace hostelry {

// Scans the bytes, lists what it finds and returns the line ends' words:
// "CR LF line ends", "LF line ends", "mixed line ends (2 CR LF, 1 LF)" or
// "no line ends".
std::string scanBytes(const FieldReader& reader, ProblemList& problems);

}  // namespace hostelry
