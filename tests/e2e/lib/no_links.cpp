// A file system without hard links or a no-replace rename, as FAT and some
// network file systems are: preloaded into the program (LD_PRELOAD), link
// fails as there (EPERM) and renameat2 as on a file system without
// RENAME_NOREPLACE (EINVAL), so the end-to-end tests reach the program's
// last way of writing a new file.
#include <cerrno>

extern "C" {

int link(const char*, const char*) {
  errno = EPERM;
  return -1;
}

int linkat(int, const char*, int, const char*, int) {
  errno = EPERM;
  return -1;
}

int renameat2(int, const char*, int, const char*, unsigned) {
  errno = EINVAL;
  return -1;
}
}
