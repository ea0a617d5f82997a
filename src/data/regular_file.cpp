// Opening a regular file without waiting on a pipe or a device.
#include "data/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostelry {

Result<RegularFile> openRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int code = errno;
    const std::string reason = std::string("cannot be opened: ") + std::strerror(code);
    if (code == ENOENT) return Status::notFound(reason);
    return Status::ioError(reason);
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Status::ioError("is not a regular file");
  }
  return RegularFile{fd, static_cast<long long>(info.st_size)};
}

}  // namespace hostelry
