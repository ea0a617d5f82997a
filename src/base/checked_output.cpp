// Checked writes to standard output and to whole files.
#include "base/checked_output.h"

#include <fcntl.h>
#include <signal.h>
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

// SIGINT, SIGTERM and SIGHUP held back for the life of the object: a file
// being made is finished or removed before one of them can end the program.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
};

// The contents written to fd, synced: errno of the failure, or 0. A file
// system that cannot sync (EINVAL, EROFS) has nothing more to give.
int writeSynced(int fd, std::string_view contents) {
  int error = writeAll(fd, contents);
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// A new temporary file in the directory holding the contents, complete and
// on disk; its path. Its name is short and of its own (".hostelry-PID-N.tmp"),
// so it fits wherever the final name does. It is created exclusively with
// the mode a new file gets (0666 less the umask), so the finished file has
// the permissions any file of the user's would. Throws WriteFailure naming
// what (the file it is for), leaving nothing.
std::string writeTemporary(const std::string& directory, const std::string& what, std::string_view contents) {
  const std::string stem = (directory.empty() ? std::string(".") : directory) + "/.hostelry-" +
                           std::to_string(::getpid()) + "-";
  std::string temporary;
  int fd = -1;
  for (unsigned attempt = 0; fd < 0; ++attempt) {
    temporary = stem + std::to_string(attempt) + ".tmp";
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) fail(what, errno);
  }
  const int error = writeSynced(fd, contents);
  if (error != 0) {
    ::unlink(temporary.c_str());
    fail(what, error);
  }
  return temporary;
}

// Whether a failure of link or rename means the file system lacks the
// call, not that the name is refused.
bool lacksLinks(int error) { return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS; }
bool lacksNoReplace(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP; }

// The temporary file renamed to path unless something stands there: 0,
// or the errno of the failure.
int renameNoReplace(const std::string& temporary, const std::string& path) {
#if defined(RENAME_NOREPLACE)
  return ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
#else
  (void)temporary;
  (void)path;
  return ENOSYS;
#endif
}

// The contents written under path, created exclusively: 0, EEXIST when the
// name is taken, or the errno of a failure (the part written removed).
int createExclusive(const std::string& path, std::string_view contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  const int error = writeSynced(fd, contents);
  if (error != 0) ::unlink(path.c_str());
  return error;
}

}  // namespace

void writeFileReplacing(const std::string& path, std::string_view contents) {
  const HeldSignals held;
  const std::string temporary = writeTemporary(directoryOf(path), path, contents);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    fail(path, error);
  }
}

std::optional<size_t> writeNewFileNamed(const std::string& directory, const CandidateNames& names,
                                        std::string_view contents, NewNameMethod method) {
  const HeldSignals held;
  std::string temporary;
  if (method != NewNameMethod::CreateExclusive) temporary = writeTemporary(directory, names(0), contents);
  auto dropTemporary = [&temporary] {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
  };
  for (size_t k = 0;; ++k) {
    const std::string path = names(k);
    if (path.empty()) break;
    for (;;) {
      int error = 0;
      if (method == NewNameMethod::Link) {
        error = ::link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
        if (error != 0 && lacksLinks(error)) {
          method = NewNameMethod::RenameNoReplace;
          continue;
        }
      } else if (method == NewNameMethod::RenameNoReplace) {
        error = renameNoReplace(temporary, path);
        if (error == 0) temporary.clear();  // it is the file now
        if (error != 0 && lacksNoReplace(error)) {
          dropTemporary();
          method = NewNameMethod::CreateExclusive;
          continue;
        }
      } else {
        error = createExclusive(path, contents);
      }
      if (error == 0) {
        dropTemporary();
        return k;
      }
      if (error == EEXIST) break;
      dropTemporary();
      fail(path, error);
    }
  }
  dropTemporary();
  return std::nullopt;
}

bool writeNewFile(const std::string& path, std::string_view contents) {
  return writeNewFileNamed(directoryOf(path), [&path](size_t k) { return k == 0 ? path : std::string(); }, contents)
      .has_value();
}

}  // namespace hostelry
