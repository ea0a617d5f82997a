// The session every front end runs: the recipe's inn, each turn shown to the
// front end, its saver on S, Quit, and a failure reported and handed back.
#include "app/session.h"

#include <gtest/gtest.h>

#include "support/scripted_backend.h"

namespace hostelry {
namespace {

using namespace hostelry::testing;

DataFiles shippedData() { return DataFiles{std::string(HOSTELRY_SOURCE_DIR) + "/data"}; }

CommandLine recipeOptions(std::vector<int16_t> then) {
  CommandLine options;
  options.seed = 42;
  options.then = std::move(then);
  return options;
}

TEST(Session, RunsTheRecipesInnThenTheMainLoopUntilQuit) {
  ScriptedBackend keys({"s", "2", functionKey(12)});
  Console console(&keys);
  const CommandLine options = recipeOptions({3});
  Session session(console, options, shippedData(), false);
  std::vector<std::vector<int16_t>> shown;
  int saves = 0;
  Session::Hooks hooks;
  hooks.saver = [&saves](const InnState&) { return Text("saved " + std::to_string(++saves)); };
  hooks.innShown = [&shown](const InnState& p) { shown.push_back(p.recipe().choices); };

  EXPECT_FALSE(session.run(std::move(hooks)).has_value());
  EXPECT_EQ(keys.keysLeft(), 0u);
  // Shown after the replay of Food, then after Layout; Quit shows nothing more.
  EXPECT_EQ(shown, (std::vector<std::vector<int16_t>>{{3}, {3, 2}}));
  EXPECT_EQ(saves, 1);

  // The same inn as the main program rolls from the same recipe by itself.
  SeededRandom random(42);
  InnState plain(random, shippedData());
  plain.open({3, 2}, false);
  EXPECT_EQ(session.state().inn(), plain.inn());
}

TEST(Session, AFailureIsReportedOnTheScreenAndHandedBack) {
  ScriptedBackend keys({"x"});  // the key the report waits for
  Console console(&keys);
  const CommandLine options = recipeOptions({});
  Session session(console, options, DataFiles{std::string(HOSTELRY_SOURCE_DIR) + "/no-such-directory"}, false);
  bool shown = false;
  Session::Hooks hooks;
  hooks.innShown = [&shown](const InnState&) { shown = true; };

  const std::optional<ProgramFailure> failed = session.run(std::move(hooks));
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->kind(), FailureKind::FileNotFound);
  EXPECT_FALSE(shown);
  EXPECT_EQ(keys.keysLeft(), 0u);
  bool reported = false;
  for (int row = 1; row <= Console::kRows; ++row)
    reported = reported || console.rowText(row).find("Hit any key to return to system") != Text::npos;
  EXPECT_TRUE(reported);
}

TEST(Session, OpenNamesTheDataDirectoryInTheRecipeOnlyWhenAsked) {
  for (bool names : {true, false}) {
    Console console;
    // New Inn starts the recipe afresh; the data directory stays named.
    const CommandLine options = recipeOptions({11, 5});
    Session session(console, options, shippedData(), names);
    session.open();
    const Recipe& recipe = session.state().recipe();
    EXPECT_EQ(recipe.choices, (std::vector<int16_t>{5})) << names;
    EXPECT_EQ(recipe.dataDirectory, names ? std::string(HOSTELRY_SOURCE_DIR) + "/data" : "") << names;
  }
}

}  // namespace
}  // namespace hostelry
