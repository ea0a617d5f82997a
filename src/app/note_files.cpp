// New note files: a free name, and the note written whole under it.
#include "app/note_files.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/checked_output.h"
#include "base/cp437.h"
#include "data/data_files.h"

namespace hostelry {

namespace {

// A clash is numbered up to this; a directory holding that many notes of
// one name is not a place to add another.
constexpr int kMostNumbers = 10000;

}  // namespace

Result<std::string> writeNewNote(const std::string& directory, const std::string& stem, const std::string& extension,
                                 const std::string& content) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return Status::ioError("cannot make the directory " + terminalSafe(directory) + ": " + error.message());
  for (int number = 1; number <= kMostNumbers; ++number) {
    const std::string name = stem + (number > 1 ? "-" + std::to_string(number) : "") + "." + extension;
    const std::string path = pathInDirectory(directory, name);
    // Only a new file: a name already taken, even by a dangling link, is
    // passed over.
    try {
      if (writeNewFile(path, content)) return path;
    } catch (const WriteFailure& failure) {
      return Status::ioError("cannot write " + terminalSafe(path) + ": " + std::strerror(failure.error()));
    }
  }
  return Status::ioError("cannot write into " + terminalSafe(directory) + ": every name for " + terminalSafe(stem) +
                         " is taken");
}

}  // namespace hostelry
