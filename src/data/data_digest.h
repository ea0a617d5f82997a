// The digest of a data file's tables, which a recipe names them by.
//
// The digest is SHA-256 over the fields as the reader hands them to the
// generators, up to the "END!" that closes the file, each field written as
// its length in decimal digits, a colon and its bytes. Line ends, the
// encoding and what follows "END!" do not count, so a copy converted to
// UTF-8 with LF line ends has the digest of the shipped file, while any change
// to an entry, a count or a key gives another; and since each field says
// where it ends, no two lists of fields give the same bytes to hash (a
// quoted field may hold a line end, so fields joined by line ends could).
#pragma once

#include <string>
#include <vector>

#include "data/data_check.h"

namespace hostelry {

inline constexpr const char* kDigestPrefix = "sha256:";

// "sha256:" and 64 hex digits; a file that cannot be read gives an empty
// text (the generators report it when they open the file).
std::string dataFileDigest(const std::string& path);

// The digest as version kLegacyDigestVersion made it: the fields joined by
// line ends. Only to recognise a recipe of that version's, whose tables may
// be these although their digest now reads otherwise.
inline constexpr const char* kLegacyDigestVersion = "1.0.0";
std::string legacyDataFileDigest(const std::string& path);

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
