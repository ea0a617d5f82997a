// Writing the program's output, every write checked.
//
// Everything the program writes for the user goes through here: the inn,
// --help, --version, reports, and whole files such as notes and maps.
// A failed write (a full disk, an I/O error, a file too large) is never
// taken for success: it throws WriteFailure, whose message is one line
// naming what could not be written and the system's reason; the program's
// entry prints it on standard error and exits with status 1.
//
// Standard output goes through writeOutput (finishOutput before a good
// exit; the program's entry does that for every run); a file the program
// makes whole (a note, a map, a journal entry) through writeFileReplacing,
// or writeNewFile where an existing file must never be overwritten.
//
// A closed pipe needs nothing here: the write raises SIGPIPE, which ends the
// program as it ends cat (status 141). When SIGPIPE was ignored by whoever
// started the program, the write's EPIPE is a failure like any other.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hostelry {

class WriteFailure : public std::runtime_error {
 public:
  // what(): "cannot write PATH: REASON".
  WriteFailure(std::string path, int error);
  // What could not be written: a file's path as given, or "standard output".
  // (A caller that shows it on a terminal makes it safe to show first.)
  const std::string& path() const { return path_; }
  // The errno of the failed call (ENOSPC, EIO, EPIPE...).
  int error() const { return error_; }

 private:
  std::string path_;
  int error_;
};

// Appends text to standard output, buffered as stdio buffers it. Throws
// WriteFailure when the stream has failed, now or on an earlier write.
void writeOutput(std::string_view text);

// Flushes standard output and throws WriteFailure if any write to it
// failed. Call it before a successful exit: a buffered write's error shows
// only when the buffer goes out.
void finishOutput();

// Writes a whole file in one piece: the contents go to a new temporary file
// in the same directory, which is renamed over path once it is complete and
// on disk. A failure removes the temporary file and leaves whatever was at
// path (or nothing) as it was. Throws WriteFailure naming path.
void writeFileReplacing(const std::string& path, std::string_view contents);

// How a finished file is given a name that must be free, best first: a hard
// link to it (the name is taken only if nothing stands there), a rename
// that refuses to replace (renameat2 with RENAME_NOREPLACE), or, where the
// file system has neither, the name created exclusively and the contents
// written under it (removed again if the write fails). Each method falls
// back to the next where the file system lacks it.
enum class NewNameMethod { Link, RenameNoReplace, CreateExclusive };

// The names a new file may take, best first: the path of name k (0, 1,
// ...), or an empty string when there are no more.
using CandidateNames = std::function<std::string(size_t k)>;

// Writes a whole file that must be new under the first of the candidate
// names where nothing stands (not even a dangling link), never over
// anything: the contents are written once, to a temporary file in
// directory (synced), which is then given each name in turn until one is
// free, so trying many names costs a link each, not a write. The index of
// the name given, or nothing (and nothing written) when every name is
// taken. Throws WriteFailure naming the name tried on any other failure,
// leaving nothing behind.
//
// SIGINT, SIGTERM and SIGHUP wait while a file is written (they are
// delivered once it is whole under its name, or gone), so a kill never
// leaves a temporary file, nor a part-written file under its final name.
std::optional<size_t> writeNewFileNamed(const std::string& directory, const CandidateNames& names,
                                        std::string_view contents, NewNameMethod first = NewNameMethod::Link);

// writeNewFileNamed with the one name path: false, leaving both as they
// were, when path exists (so that the caller can number a name that is
// taken).
bool writeNewFile(const std::string& path, std::string_view contents);

}  // namespace hostelry
