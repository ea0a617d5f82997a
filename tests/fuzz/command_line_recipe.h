// The recipe an accepted command line names, for the targets that read a
// recipe back from what the program writes (its roll-again command, the
// page's address).
#pragma once

#include "app/command_line.h"
#include "inn/recipe.h"

namespace hostelry::fuzz {

// Its seed (7 when it names none), its settings over the defaults, its
// choices and data directory.
inline Recipe recipeOf(const CommandLine& o) {
  Recipe recipe;
  recipe.seed = o.seed.value_or(7);
  recipe.draws = o.draws.value_or(kStartUpDraws);
  InnSettings& s = recipe.settings;
  s.innClass = o.settings.innClass.value_or(s.innClass);
  s.innSize = o.settings.innSize.value_or(s.innSize);
  s.locality = o.settings.locality.value_or(s.locality);
  s.timeOfDay = o.settings.timeOfDay.value_or(s.timeOfDay);
  recipe.choices = o.then;
  recipe.dataDirectory = o.dataDirectory;
  return recipe;
}

// Whether options name that recipe (its data directory aside).
inline bool sameRecipe(const Recipe& recipe, const CommandLine& o) {
  const InnSettings& s = recipe.settings;
  return o.seed == recipe.seed && o.draws.value_or(kStartUpDraws) == recipe.draws &&
         o.settings.innClass == s.innClass && o.settings.innSize == s.innSize && o.settings.locality == s.locality &&
         o.settings.timeOfDay == s.timeOfDay && o.then == recipe.choices;
}

}  // namespace hostelry::fuzz
