// Opening a data file: only a regular file is one.
//
// A named pipe in a data file's place would block the open, and a device
// such as /dev/zero would never end, so the reader and the checker both
// open through this one rule: without waiting (O_NONBLOCK, which changes
// nothing for a regular file), then the file's type is checked.
#pragma once

#include <string>

#include "base/status.h"

namespace hostelry {

struct RegularFile {
  int fd = -1;         // the open descriptor; the caller closes it
  long long size = 0;  // the file's size when it was opened
};

// The path opened for reading, close-on-exec, if it is a regular file.
// Otherwise a failure whose message says why, as the checker prints it after
// the file's name: NotFound "cannot be opened: No such file or directory",
// IoError "cannot be opened: REASON" for another refused open, or IoError
// "is not a regular file" for a path that opened as something else (closed
// again).
Result<RegularFile> openRegularFile(const std::string& path);

}  // namespace hostelry
