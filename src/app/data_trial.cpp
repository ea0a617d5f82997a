// The trial read: every section any inn reads, every list to its end.
#include "app/data_trial.h"

#include <cmath>

#include "base/failure.h"
#include "data/data_file.h"
#include "generators/generator_context.h"
#include "generators/inn_steps.h"
#include "inn/settings.h"

namespace hostelry {

namespace {

// Every draw just below 1: a list is drawn at its last entry, and the food
// step leaves no course out and walks every class down to the lowest.
class LastDraws final : public RandomSource {
 public:
  double randomUnit() override { return std::nextafter(1.0, 0.0); }
};

}  // namespace

std::optional<std::string> dataTrialFailure(const DataFiles& files) {
  LastDraws random;
  try {
    for (std::string_view locality : localityNames) {
      DataFile names;
      names.open(files.innNames());
      names.seekSection(Text(locality));
      names.pickListItem(random);
    }
    for (int16_t innClass = 1; innClass <= 3; ++innClass) {
      // A very large inn at a busy hour: the offer at the class's own grade.
      InnSettings settings;
      settings.innClass = innClass;
      settings.innSize = 4;
      Inn inn;
      inn.crowdModifier = 1;
      GeneratorContext g{settings, inn, random, files};
      generateFood(g);
    }
  } catch (const ProgramFailure& failure) {
    const std::string message = failureMessage(failure.kind());
    return failure.detail().empty() ? message : message + " (" + failure.detail() + ")";
  }
  return std::nullopt;
}

}  // namespace hostelry
