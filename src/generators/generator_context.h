// What a generator works with.
//
// Every generator is a procedure over this context: it reads the settings
// and the values of the current inn, draws from the random source in the
// order its steps name, reads its data file from the data directory, and
// overwrites its own fields of the inn. Generators never print.
#pragma once

#include "base/random_source.h"
#include "data/data_files.h"
#include "inn/inn.h"
#include "inn/settings.h"

namespace hostelry {

struct GeneratorContext {
  const InnSettings& settings;
  Inn& inn;
  RandomSource& random;
  const DataFiles& files;
};

}  // namespace hostelry
