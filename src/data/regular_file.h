// Opening a data file: only a regular file is one.
//
// A named pipe in a data file's place would block the open, and a device
// such as /dev/zero would never end, so the reader and the checker both
// open through this one rule: without waiting (O_NONBLOCK, which changes
// nothing for a regular file), then the file's type is checked.
#pragma once

#include <string>

namespace hostelry {

struct RegularFile {
  int fd = -1;              // the open descriptor, or -1
  int error = 0;            // errno of a failed open
  bool notRegular = false;  // the path opened but is no regular file (it is closed again)
  long long size = 0;       // the file's size when it was opened
};

// The path opened for reading, close-on-exec, if it is a regular file.
RegularFile openRegularFile(const std::string& path);

}  // namespace hostelry
