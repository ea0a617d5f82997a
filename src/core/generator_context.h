// What a generator works with.
//
// Every generator is a procedure over this context: it reads the settings
// and the values of the current inn, draws from the random source in the
// order its steps name, reads its data file from the data directory, and
// overwrites its own fields of the inn. Generators never print.
#pragma once

#include <string>

#include "core/inn.h"
#include "core/random_source.h"
#include "core/settings.h"

namespace hostelry {

// Where the two data files are read from: the current directory unless the
// user names another.
struct DataFiles {
  std::string directory = ".";
  std::string path(const std::string& fileName) const;
  std::string innNames() const { return path("innname.txt"); }
  std::string menu() const { return path("Menu.txt"); }
};

struct GeneratorContext {
  const InnSettings& settings;
  Inn& inn;
  RandomSource& random;
  const DataFiles& files;
};

}  // namespace hostelry
