// An inn made from a fuzz input, for the targets of the exports: the
// settings, the values beside the texts, the recipe (seed, menu choices,
// data directory, place in a --count run), the inn's number in its run and
// the wrapping width, then the offer's courses and the eight texts of the
// inn, any bytes (code page 437 with display codes, stray "#", NUL and all,
// as a data file's entry may carry into a name or a dish).
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>

#include "inn/inn.h"
#include "inn/recipe.h"
#include "inn/settings.h"

namespace hostelry::fuzz {

struct FuzzedInn {
  InnSettings settings;
  Inn inn;
  Recipe recipe;
  long index = 1;
  int width = 78;
};

inline FuzzedInn fuzzedInn(FuzzedDataProvider& in, bool withCourses) {
  FuzzedInn f;
  InnSettings& settings = f.settings;
  settings.innClass = in.ConsumeIntegralInRange<int16_t>(1, 3);
  settings.innSize = in.ConsumeIntegralInRange<int16_t>(1, 4);
  settings.locality = in.ConsumeIntegralInRange<int16_t>(0, 8);
  settings.timeOfDay = in.ConsumeIntegralInRange<int16_t>(1, 7);
  Inn& inn = f.inn;
  inn.establishmentStyle = in.ConsumeIntegralInRange<int16_t>(1, 6);
  inn.establishmentWord = in.ConsumeBool() ? "inn" : "tavern";
  inn.crowdModifier = in.ConsumeIntegralInRange<int16_t>(-2, 2);
  inn.patronLevel = in.ConsumeIntegralInRange<int16_t>(-1, 5);
  Recipe& recipe = f.recipe;
  recipe.seed = in.ConsumeIntegral<uint32_t>();
  recipe.settings = settings;
  const int choices = in.ConsumeIntegralInRange<int>(0, 12);
  for (int i = 0; i < choices; ++i) {
    const int16_t choice = in.ConsumeIntegralInRange<int16_t>(1, 11);
    if (isInnChoice(choice)) recipe.choices.push_back(choice);
  }
  f.index = in.ConsumeIntegralInRange<long>(1, 1000000);
  recipe.countIndex = in.ConsumeBool() ? f.index : in.ConsumeIntegralInRange<long>(1, 100000000);
  if (in.ConsumeBool()) {
    // A path, so any bytes but NUL.
    recipe.dataDirectory = in.ConsumeRandomLengthString(64);
    std::replace(recipe.dataDirectory.begin(), recipe.dataDirectory.end(), '\0', '/');
  }
  f.width = in.ConsumeIntegralInRange<int>(20, 300);
  if (withCourses) {
    // The offer as the food step records it: courses in menu order, one to
    // three items each, and the grade of the menu.
    inn.menuGrade = in.ConsumeIntegralInRange<int16_t>(1, 3);
    for (int16_t course = 1; course <= 6; ++course) {
      if (!in.ConsumeBool()) continue;
      MenuCourse c;
      c.course = course;
      const int items = in.ConsumeIntegralInRange<int>(1, 3);
      for (int i = 0; i < items; ++i) c.items.push_back(in.ConsumeRandomLengthString(64));
      inn.menu.push_back(c);
    }
  }
  InnText& t = inn.text;
  for (MarkupText* text : {&t.innName, &t.entranceText, &t.patronsText, &t.greetingText, &t.layoutText,
                           &t.foodText, &t.lodgingText})
    *text = in.ConsumeRandomLengthString(1024);
  t.gossipText = in.ConsumeRemainingBytesAsString();
  return f;
}

}  // namespace hostelry::fuzz
