// One session of the program: the inn a recipe names, then the menu until
// Quit. The session is the inn's state (inn_state.h) and the menu loop over
// it (menu_loop.h), together.
//
// The terminal program, the web page and the one-shot print run share this
// sequence: start-up with the seed and settings of the command line, the
// choices of --then made in turn, then, on a screen, the save key's action
// and the main loop, one turn after another. A failure ends the loop; the
// session reports it on the console, as the program always has, and hands
// it back, so that the front end can add what its platform needs (the
// terminal program a plain line below the screen, the page a notice). The
// front ends only make their backend and hand it over.
#pragma once

#include <functional>
#include <optional>

#include "app/command_line.h"
#include "app/inn_state.h"
#include "app/menu_loop.h"
#include "base/failure.h"
#include "base/random_source.h"
#include "data/data_files.h"

namespace hostelry {

class Session {
 public:
  // What a front end adds to the main loop.
  struct Hooks {
    MenuLoop::InnSaver saver;                        // the S key; none: S does nothing
    std::function<void(const InnState&)> innShown;  // before each turn, with the inn it shows
  };

  // recipeNamesData: whether the recipe's command names the directory the
  // data files came from (recipe_directory.h); the page's recipes never do.
  Session(Console& console, const CommandLine& options, DataFiles files, bool recipeNamesData);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Start-up and the choices of --then: the inn the recipe names is the
  // current one. A failure ends it with a ProgramFailure.
  void open();
  // open, then the main loop until Quit. A failure is reported on the
  // console and returned; none after Quit.
  std::optional<ProgramFailure> run(Hooks hooks);

  InnState& state() { return state_; }
  MenuLoop& loop() { return loop_; }

 private:
  Console& console_;
  const CommandLine& options_;
  SeededRandom random_;
  InnState state_;
  MenuLoop loop_;
  bool recipeNamesData_;
};

}  // namespace hostelry
