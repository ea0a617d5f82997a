// Checked writes to standard output and to whole files.
#include "base/checked_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace hostelry {

namespace {

[[noreturn]] void fail(const std::string& what, int error) { throw WriteFailure(what, error != 0 ? error : EIO); }

constexpr const char* kStandardOutput = "standard output";

// Every byte of data to fd; errno of the failure, or 0. A write that takes
// nothing is a full device.
int writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// The directory part of path ("." for a bare name), for the temporary file.
std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

WriteFailure::WriteFailure(std::string path, int error)
    : std::runtime_error("cannot write " + path + ": " + std::strerror(error)), path_(std::move(path)), error_(error) {}

void writeOutput(std::string_view text) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
    fail(kStandardOutput, errno);
  if (std::ferror(stdout)) fail(kStandardOutput, errno);
}

void finishOutput() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) fail(kStandardOutput, errno);
}

namespace {

// A new temporary file beside path holding the contents, complete and on
// disk; its name. It is created exclusively with the mode a new file gets
// (0666 less the umask), so the finished file has the permissions any file
// of the user's would. Throws WriteFailure naming path, leaving nothing.
std::string writeTemporary(const std::string& path, std::string_view contents) {
  const std::string stem = directoryOf(path) + "/." + baseNameOf(path) + ".";
  std::string temporary;
  int fd = -1;
  for (unsigned attempt = 0; fd < 0; ++attempt) {
    temporary = stem + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) fail(path, errno);
  }
  int error = writeAll(fd, contents);
  // fsync: the data is on disk before the name points at it. A file system
  // that cannot sync (EINVAL) has nothing more to give.
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    fail(path, error);
  }
  return temporary;
}

}  // namespace

void writeFileReplacing(const std::string& path, std::string_view contents) {
  const std::string temporary = writeTemporary(path, contents);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    fail(path, error);
  }
}

bool writeNewFile(const std::string& path, std::string_view contents) {
  const std::string temporary = writeTemporary(path, contents);
  // A hard link gives the finished file its name only if the name is free.
  const int linked = ::link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
  ::unlink(temporary.c_str());
  if (linked == 0) return true;
  if (linked == EEXIST) return false;
  if (linked != EPERM && linked != ENOTSUP && linked != EOPNOTSUPP && linked != ENOSYS) fail(path, linked);
  // A file system without hard links: the name is taken exclusively and the
  // contents written under it; a failure removes it again.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) return false;
  if (fd < 0) fail(path, errno);
  int error = writeAll(fd, contents);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(path.c_str());
    fail(path, error);
  }
  return true;
}

}  // namespace hostelry
