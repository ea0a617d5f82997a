// The session's sequence, shared by every front end.
#include "app/session.h"

#include <utility>

#include "app/failure_report.h"
#include "app/recipe_directory.h"

namespace hostelry {

Session::Session(Console& console, const CommandLine& options, DataFiles files, bool recipeNamesData)
    : console_(console),
      options_(options),
      random_(options.seed),
      program_(console, random_, std::move(files), options.settings, options.draws),
      recipeNamesData_(recipeNamesData) {}

void Session::open() {
  program_.startUp();
  if (recipeNamesData_) program_.setRecipeDataSources(recipeDataSources(program_.dataFiles()));
  program_.replay(options_.then);
}

std::optional<ProgramFailure> Session::run(Hooks hooks) {
  try {
    open();
    program_.setSaver(std::move(hooks.saver));
    do {
      if (hooks.innShown) hooks.innShown(program_);
    } while (program_.runTurn());
  } catch (const ProgramFailure& failure) {
    reportFailure(failure, console_, true);
    return failure;
  }
  return std::nullopt;
}

}  // namespace hostelry
