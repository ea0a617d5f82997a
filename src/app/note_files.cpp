// New note files: a free name, an exclusive create, a whole write.
#include "app/note_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/cp437.h"
#include "data/data_files.h"

namespace hostelry {

namespace {

// A clash is numbered up to this; a directory holding that many notes of
// one name is not a place to add another.
constexpr int kMostNumbers = 10000;

// Writes all of the content; false with errno set when the system refuses.
bool writeAll(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

Result<std::string> writeNewNote(const std::string& directory, const std::string& stem, const std::string& extension,
                                 const std::string& content) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return Status::ioError("cannot make the directory " + terminalSafe(directory) + ": " + error.message());
  for (int number = 1; number <= kMostNumbers; ++number) {
    const std::string name = stem + (number > 1 ? "-" + std::to_string(number) : "") + "." + extension;
    const std::string path = pathInDirectory(directory, name);
    // O_EXCL: only a new file; a name already taken, even by a dangling
    // link, is passed over.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return Status::ioError("cannot write " + terminalSafe(path) + ": " + std::strerror(errno));
    const bool written = writeAll(fd, content);
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
      ::unlink(path.c_str());
      return Status::ioError("cannot write " + terminalSafe(path) + ": " + std::strerror(written ? errno : writeError));
    }
    return path;
  }
  return Status::ioError("cannot write into " + terminalSafe(directory) + ": every name for " + terminalSafe(stem) +
                         " is taken");
}

}  // namespace hostelry
