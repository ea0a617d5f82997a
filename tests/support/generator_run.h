// The parts a generator test hands a generator.
//
// A generator test sets a few settings and values of the inn, scripts the
// draws, runs one generator over a context and reads the texts it wrote and
// the draws it left. GeneratorRun holds the settings, the inn and the data
// files (the current directory unless the test writes its own), so that a
// test names only what it sets; innSettings builds settings from the plain
// numbers the case tables are written in.
#pragma once

#include "generators/generator_context.h"

namespace hostelry::testing {

inline InnSettings innSettings(int innClass, int innSize, int locality = 2, int timeOfDay = 5) {
  return InnSettings{static_cast<int16_t>(innClass), static_cast<int16_t>(innSize),
                     static_cast<int16_t>(locality), static_cast<int16_t>(timeOfDay)};
}

struct GeneratorRun {
  InnSettings settings;
  Inn inn;
  DataFiles files;

  // A context over these parts that draws from the test's random source.
  GeneratorContext context(RandomSource& random) { return GeneratorContext{settings, inn, random, files}; }
};

}  // namespace hostelry::testing
