// Opening a regular file without waiting on a pipe or a device.
#include "data/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostelry {

RegularFile openRegularFile(const std::string& path) {
  RegularFile file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    file.error = errno;
    return file;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    file.notRegular = true;
    return file;
  }
  file.fd = fd;
  file.size = static_cast<long long>(info.st_size);
  return file;
}

}  // namespace hostelry
