// The constants of the data-file format, shared by its reader and checker.
//
// A data file is text read field by field: a field is a line, or the part of
// a line before a comma, or a run between double quotes that may hold commas
// and line ends. A section is a key field followed by a counted list: a count
// field, then that many entry fields. A field "END!" closes the file for
// every search; a Ctrl-Z byte, or the physical end, ends the file for every
// read.
#pragma once

#include <cstddef>
#include <string_view>

namespace hostelry {

// The field that ends every search for a section key.
inline constexpr std::string_view kTerminatorField = "END!";
// The largest count a list of a data file may have: a count is a 16-bit
// signed integer. (The command line's bounds are its own.)
inline constexpr int kLargestListCount = 32767;
// The byte that ends a file for the reader, whatever follows it.
inline constexpr char kCtrlZ = '\x1a';
// The largest file the checker takes into memory; a larger one is refused
// with one line.
inline constexpr size_t kLargestCheckedFileSize = size_t{128} << 20;

}  // namespace hostelry
