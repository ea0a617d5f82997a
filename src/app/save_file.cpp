// Appending inns to the save file.
#include "app/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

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

std::optional<std::string> readBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

int countSavedPages(const std::string& text) {
  int pages = 0;
  char fence = 0;  // the character of the open code fence, or 0
  size_t fenceLength = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // A fence is three or more backticks or tildes after at most three
    // blanks; the one that closes a block is of the same character and at
    // least as long.
    const size_t indent = line.find_first_not_of(' ');
    if (indent != std::string::npos && indent <= 3 && (line[indent] == '`' || line[indent] == '~')) {
      const size_t run = line.find_first_not_of(line[indent], indent) == std::string::npos
                             ? line.size() - indent
                             : line.find_first_not_of(line[indent], indent) - indent;
      if (run >= 3) {
        if (fence == 0) {
          fence = line[indent];
          fenceLength = run;
        } else if (line[indent] == fence && run >= fenceLength) {
          fence = 0;
        }
        continue;
      }
    }
    if (fence == 0 && line.rfind("# ", 0) == 0) ++pages;
  }
  return pages;
}

Status appendEntry(const std::string& path, const std::string& entry, const std::string& separator) {
  // O_NONBLOCK: a named pipe in the file's place fails at once (or is
  // refused below) rather than holding the menu until a reader opens it;
  // a regular file ignores the flag.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return Status::ioError(std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return Status::ioError(std::strerror(error));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Status::ioError(std::strerror(EINVAL));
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
  return error == 0 ? Status::okStatus() : Status::ioError(std::strerror(error));
}

Text SaveFile::save(const std::string& markdown) {
  // The same inn twice would be the same entry twice.
  if (const std::optional<std::string> before = readBack(path_); before && before->find(markdown) != std::string::npos)
    return "Already saved in " + shownName(path_);
  const Status appended = appendEntry(path_, markdown, markdownSeparator());
  if (!appended.ok()) return "Cannot write " + shownName(path_) + ": " + appended.message();
  ++saved_;
  const std::optional<std::string> text = readBack(path_);
  const int inns = text ? countSavedPages(*text) : saved_;
  return "Saved inn " + std::to_string(inns) + " to " + shownName(path_);
}

}  // namespace hostelry
