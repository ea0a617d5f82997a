// Copying the installed data files to a directory of the user's, for editing.
//
// `hostelry --init-data [DIR]` takes each data file from the first of the
// user's and installed data directories on the search path that holds it
// (never from a directory named for the run, nor the current directory, nor
// DIR itself) and copies it into DIR, by default the user's data directory,
// which the search path reads before the installed one.
//
// The copy is written in UTF-8 with LF line ends, so that any editor keeps
// it as it is: a code page 437 source byte by byte through the glyph table,
// a UTF-8 source as it stands; the line ends inside a quoted field, which
// are part of its text, and the bytes the reader takes as they are (tab,
// NUL, Ctrl-Z) stay. The program reads the copy field for field as it reads
// the source. With the shipped encoding the copy is the source's bytes.
//
// Each copy is written to a temporary file in DIR and renamed into place,
// so a failure (a full disk) leaves nothing behind. A file already in DIR is
// kept when the checker finds no error in it; one that is empty or has an
// error is renamed to FILE.bak (FILE.bak.2, ... when that is taken) and the
// fresh copy takes its place.
#pragma once

#include <string>
#include <vector>

#include "base/status.h"
#include "data/data_files.h"

namespace hostelry {

enum class CopyEncoding {
  Utf8,       // UTF-8 with LF line ends
  AsShipped,  // the source's bytes
};

struct DataInitReport {
  std::vector<std::string> lines;  // what was copied, kept or moved, and where, one line each
  Status status;                   // the first failure: a file not found or not copied
};

// Copies the data files into destination (empty: the user's data directory
// of the inputs).
DataInitReport initDataFiles(const DataSearchInputs& inputs, const std::string& destination,
                             CopyEncoding encoding = CopyEncoding::Utf8);

// The bytes of a data file as the UTF-8 copy holds them.
std::string utf8Copy(const std::string& source);

}  // namespace hostelry
