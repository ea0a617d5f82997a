// The digest of a data file's tables, which a recipe names them by.
//
// The digest is SHA-256 over the fields as the reader hands them to the
// generators, each followed by a line end, up to the "END!" that closes the
// file: line ends, the encoding and what follows "END!" do not count, so a
// copy converted to UTF-8 with LF line ends has the digest of the shipped
// file, while any change to an entry, a count or a key gives another.
#pragma once

#include <string>
#include <vector>

#include "data/data_check.h"

namespace hostelry {

inline constexpr const char* kDigestPrefix = "sha256:";

// "sha256:" and 64 hex digits; a file that cannot be read gives an empty
// text (the generators report it when they open the file).
std::string dataFileDigest(const std::string& path);

// A digest cut to its first kShortDigestDigits hex digits, as the roll-again
// line names the tables: short enough to fit a terminal's line, and still
// no edit's digest by chance.
inline constexpr size_t kShortDigestDigits = 16;
std::string shortDigest(const std::string& digest);

// The lines --check-data ends with, one per file it could read:
// "PATH: sha256:...", the path made safe to show on a terminal.
std::vector<std::string> digestReportLines(const std::vector<FileCheck>& checks);

// Whether a text is such a digest, or one cut to at least kShortDigestDigits.
bool isDataDigest(const std::string& text);
// Whether an expected digest (whole or cut) names the file whose digest is actual.
bool digestMatches(const std::string& expected, const std::string& actual);

}  // namespace hostelry
