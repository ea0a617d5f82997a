// The byte scan of a data file: what its raw bytes say before any field is
// read.
//
// It names the file's kinds of line end for the summary line, warns of text
// after a Ctrl-Z (the reader never gets there), and finds the marks an
// editor leaves when it saves a file in another encoding: replacement
// characters in a UTF-8 file, a UTF-8 file made from a code page 437 file
// read as Latin-1, UTF-8 characters in a file read as code page 437, and a
// file saved as UTF-16. Lines are counted as the reader counts them: CR LF, CR alone and LF
// alone each end a line.
#pragma once

#include <string>
#include <string_view>

#include "data/data_check_problems.h"
#include "data/field_reader.h"

namespace hostelry {

// Scans the bytes, lists what it finds and returns the line ends' words:
// "CR LF line ends", "LF line ends", "mixed line ends (2 CR LF, 1 LF)" or
// "no line ends".
std::string scanBytes(const FieldReader& reader, ProblemList& problems);

// "UTF-16LE" or "UTF-16BE" for a file of UTF-16 text (with or without its
// byte-order mark), else empty.
std::string utf16Name(std::string_view bytes);

}  // namespace hostelry
