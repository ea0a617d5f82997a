// Writing notes into a directory: one new file per inn, never overwriting.
//
// --out DIR writes each printed inn to a file of its own, and the S key with
// --save-dir DIR writes the inn on screen the same way. A file is named from
// the inn (note_names.h) with whom it is for and the format's extension, in
// the directory (made when missing, with its parents); when that name is
// taken, "-2", "-3", ... is added to the stem ("The Bell-2 (players).html").
// A file is given only a name where nothing stands (a file already there,
// even a link, is never opened) and only once it is written whole, so a
// failed write or a kill leaves nothing behind (writeNewFileNamed).
//
// A NoteFolder remembers the numbers it has given, so each note of a long
// run of one name is written once and linked once, whatever the count: the
// cost of a run is in proportion to its inns. A stem too long for the file
// system is shortened at a character boundary, leaving room for the
// number, the audience and the extension within the file system's limit on
// a name.
#pragma once

#include <string>
#include <unordered_map>

#include "base/status.h"

namespace hostelry {

// The numbers go this far; a directory holding that many notes of one name
// is not a place to add another.
inline constexpr long kMostNoteNumbers = 100000000;

// The stem cut (at a UTF-8 character boundary, then without the blanks and
// dots a cut may leave at its end) to at most maxBytes bytes.
std::string shortenedStem(const std::string& stem, size_t maxBytes);

class NoteFolder {
 public:
  explicit NoteFolder(std::string directory);

  // Writes the content to a new file DIR/STEM[-N]AUDIENCE.EXT; the path
  // written, or why nothing could be.
  Result<std::string> write(const std::string& stem, const std::string& audience, const std::string& extension,
                            const std::string& content);

 private:
  std::string directory_;
  bool made_ = false;
  size_t nameMax_ = 0;
  // The next number to try for each name (its stem, audience and extension).
  std::unordered_map<std::string, long> nextNumber_;
};

// One note written as a NoteFolder of its own writes it: the names are
// tried from the first again, so a name the user has freed since is given
// again (for the few notes a person saves one by one).
Result<std::string> writeNewNote(const std::string& directory, const std::string& stem, const std::string& audience,
                                 const std::string& extension, const std::string& content);

}  // namespace hostelry
