// Appending inns to the save file.
#include "app/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/cp437.h"
#include "export/markdown_export.h"

namespace hostelry {

namespace {

// A file name for the screen: code page 437, "?" for what it cannot show.
Text shownName(const std::string& path) {
  if (std::optional<std::string> cp437 = utf8ToCp437(path)) return *cp437;
  Text out = path;
  for (char& c : out)
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  return out;
}

}  // namespace

std::string appendEntry(const std::string& path, const std::string& entry, const std::string& separator) {
  // O_NONBLOCK: a named pipe in the file's place fails at once (or is
  // refused below) rather than holding the menu until a reader opens it;
  // a regular file ignores the flag.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return std::strerror(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return std::strerror(error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::strerror(EINVAL);
  }
  const std::string piece = (info.st_size > 0 ? separator : std::string()) + entry;
  size_t written = 0;
  int error = 0;
  while (written < piece.size()) {
    const ssize_t n = ::write(fd, piece.data() + written, piece.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    written += static_cast<size_t>(n);
  }
  // A piece cut short is taken back, so the file ends as it did.
  if (error != 0 && written > 0) {
    struct stat now {};
    const bool known = ::fstat(fd, &now) == 0 && now.st_size >= static_cast<off_t>(written);
    // The reason to report stays the write's, whatever ftruncate says.
    if (known && ::ftruncate(fd, now.st_size - static_cast<off_t>(written)) != 0) {
    }
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? std::string() : std::strerror(error);
}

Text SaveFile::save(const std::string& markdown) {
  const std::string error = appendEntry(path_, markdown, markdownSeparator());
  if (!error.empty()) return "Cannot write " + shownName(path_) + ": " + error;
  ++saved_;
  return "Saved inn " + std::to_string(saved_) + " to " + shownName(path_);
}

}  // namespace hostelry
