// A temporary directory for the data files a fuzz target writes, removed
// with them when the target ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "data/data_files.h"
#include "output_checks.h"

namespace hostelry::fuzz {

struct DataDirectory {
  std::string path;
  // pattern: a mkdtemp template such as "/tmp/hostelry-check-fuzz-XXXXXX".
  explicit DataDirectory(std::string pattern) {
    if (!mkdtemp(pattern.data())) finding("no temporary directory");
    path = pattern;
  }
  ~DataDirectory() {
    for (const char* file : {kInnNameFileName, kMenuFileName}) unlink((path + "/" + file).c_str());
    rmdir(path.c_str());
  }
  DataDirectory(const DataDirectory&) = delete;
  DataDirectory& operator=(const DataDirectory&) = delete;
};

}  // namespace hostelry::fuzz
