// The session's sequence, shared by every front end.
#include "app/session.h"

#include <utility>

#include "app/failure_report.h"

namespace hostelry {

Session::Session(Console& console, const CommandLine& options, DataFiles files, bool recipeNamesData)
    : console_(console),
      options_(options),
      random_(options.seed),
      state_(random_, std::move(files), options.settings, options.draws),
      loop_(console, state_),
      recipeNamesData_(recipeNamesData) {}

void Session::open() {
  loop_.open(options_.then, recipeNamesData_);
}

std::optional<ProgramFailure> Session::run(Hooks hooks) {
  try {
    open();
    loop_.setSaver(std::move(hooks.saver));
    do {
      if (hooks.innShown) hooks.innShown(state_);
    } while (loop_.runTurn());
  } catch (const ProgramFailure& failure) {
    reportFailure(failure, console_, true);
    return failure;
  }
  return std::nullopt;
}

}  // namespace hostelry
