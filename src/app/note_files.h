// Writing notes into a directory: one new file per inn, never overwriting.
//
// --out DIR writes each printed inn to a file of its own, and the S key with
// --save-dir DIR writes the inn on screen the same way. A file is named from
// the inn (note_names.h) with the format's extension, in the directory
// (made when missing, with its parents); when that name is
// taken, "-2", "-3", ... is added before the extension. A file is given
// only a name where nothing stands (a file already there, even a link, is
// never opened) and only once it is written whole (writeNewFile), so a
// failed write leaves nothing behind.
#pragma once

#include <string>

#include "base/status.h"

namespace hostelry {

// Writes the content to a new file DIR/STEM.EXT (or STEM-N.EXT); the path
// written, or why nothing could be.
Result<std::string> writeNewNote(const std::string& directory, const std::string& stem, const std::string& extension,
                                 const std::string& content);

}  // namespace hostelry
