// The inn's state without a screen: start-up draws and overrides, and undo,
// which makes choices again from kept copies, across many copies and
// across edits of the data files made during the session.
#include "app/inn_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include "inn/choices_table.h"
#include "support/temp_files.h"

namespace hostelry {
namespace {

using namespace hostelry::testing;

DataFiles shippedData() { return DataFiles{std::string(HOSTELRY_SOURCE_DIR) + "/data"}; }

TEST(StartUp, DrawsSizeThenClassFromTheSeedAndFixesLocalityAndTime) {
  for (uint32_t seed : {1u, 42u, 4000000000u}) {
    SeededRandom expected;
    expected.seed(seed);
    const int size = floorValue(4 * expected.randomUnit()) + 1;
    const int innClass = floorValue(2 * expected.randomUnit()) + 1;

    SeededRandom random(seed);
    InnState state(random, shippedData());
    state.startUp();
    EXPECT_EQ(state.settings().innSize, size) << seed;
    EXPECT_EQ(state.settings().innClass, innClass) << seed;
    EXPECT_EQ(state.settings().locality, 2);
    EXPECT_EQ(state.settings().timeOfDay, 5);
    EXPECT_EQ(random.currentSeed(), seed);
    EXPECT_EQ(state.recipe().seed, seed);
    EXPECT_EQ(state.recipe().draws, kStartUpDraws);
  }
}

TEST(StartUp, OverridesReplaceTheDrawnSettingsAfterTheDraws) {
  SeededRandom random(7);
  SettingOverrides overrides;
  overrides.innClass = 3;
  overrides.locality = 0;
  overrides.timeOfDay = 7;
  InnState state(random, shippedData(), overrides);
  state.startUp();
  EXPECT_EQ(state.settings().innClass, 3);
  EXPECT_EQ(state.settings().locality, 0);
  EXPECT_EQ(state.settings().timeOfDay, 7);

  // The size still comes from the same first draw as without overrides.
  SeededRandom plainRandom(7);
  InnState plain(plainRandom, shippedData());
  plain.startUp();
  EXPECT_EQ(state.settings().innSize, plain.settings().innSize);
}

// Everything undo must give back, taken after each choice.
struct Taken {
  Inn inn;
  InnSettings settings;
  RandomState random;
  Recipe recipe;
};

Taken take(InnState& state) { return Taken{state.inn(), state.settings(), state.random().state(), state.recipe()}; }

void expectTaken(InnState& state, const Taken& t, const std::string& where) {
  EXPECT_EQ(state.inn(), t.inn) << where;
  EXPECT_EQ(state.settings(), t.settings) << where;
  EXPECT_EQ(state.random().state(), t.random) << where;
  EXPECT_EQ(state.recipe().draws, t.recipe.draws) << where;
  EXPECT_EQ(state.recipe().settings, t.recipe.settings) << where;
  EXPECT_EQ(state.recipe().choices, t.recipe.choices) << where;
}

// Makes each choice, taking the state before it; then undoes them all,
// checking each undo against what was taken.
void chooseThenUndoAll(InnState& state, const std::vector<int16_t>& choices, const std::function<void(size_t)>& before = {}) {
  std::vector<Taken> taken;
  for (size_t i = 0; i < choices.size(); ++i) {
    if (before) before(i);
    taken.push_back(take(state));
    ASSERT_TRUE(state.choose(choices[i])) << i;
  }
  for (size_t i = choices.size(); i-- > 0;) {
    ASSERT_EQ(state.undo(), std::optional<int16_t>(choices[i])) << i;
    expectTaken(state, taken[i], "before choice " + std::to_string(i) + " (" + choiceName(choices[i]) + ")");
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_FALSE(state.canUndo());
  EXPECT_EQ(state.undo(), std::nullopt);
}

TEST(Undo, GoesBackStepByStepToStartUp) {
  SeededRandom random(123);
  InnState state(random, shippedData());
  state.startUp();
  EXPECT_FALSE(state.canUndo());
  EXPECT_EQ(state.undo(), std::nullopt);
  chooseThenUndoAll(state, {3, 6, 2, 11, directSettingChoice(kLocalityChoice, 0), 1});
  // What follows is drawn as it would have been.
  SeededRandom fresh(123);
  InnState again(fresh, shippedData());
  again.startUp();
  EXPECT_EQ(random.randomUnit(), fresh.randomUnit());
}

// A session past several kept copies, every kind of choice mixed (whole new
// inns start the recipe afresh, sections add to it): each undo gives back
// exactly the state, and the recipe, before its choice.
TEST(Undo, GivesBackEveryStateAcrossManyKeptCopies) {
  std::mt19937 pick(2024);
  std::vector<int16_t> choices;
  constexpr size_t kCopyEvery = 16;
  for (size_t i = 0; i < 12 * kCopyEvery + 5; ++i) {
    const int kinds[] = {1, 2, 3, 4, 5, 3, 5, 2, 6, 7, 8, 9, 11};
    int16_t choice = static_cast<int16_t>(kinds[pick() % std::size(kinds)]);
    if (pick() % 16 == 0) choice = directSettingChoice(kInnSizeChoice, 1 + static_cast<int>(pick() % 4));
    choices.push_back(choice);
  }
  SeededRandom random(99);
  InnState state(random, shippedData());
  state.keepUndoHistory(true, kCopyEvery);
  state.startUp();
  chooseThenUndoAll(state, choices);
}

// Every entry line of a data file with a mark added, so that every draw
// from it gives another text; keys and counts stay.
std::string marked(const std::string& file) {
  std::istringstream in(file);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    std::string bare = line;
    if (!bare.empty() && bare.back() == '\r') bare.pop_back();
    const bool count = !bare.empty() && bare.find_first_not_of("0123456789") == std::string::npos;
    const bool key = bare == "END!" || bare.find(" class") != std::string::npos ||
                     bare.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    const bool localityKey = bare.find(' ') == std::string::npos || bare == "No Locale";
    out += (count || key || (localityKey && bare.rfind("The ", 0) != 0) ? bare : bare + " Anew") + "\n";
  }
  return out;
}

// The data files edited between choices: undo still gives back each inn as
// it was rolled, reading the files as they were when its choices were made,
// or, for files too large to keep a copy of, from the inn kept at each
// choice made on them.
TEST(Undo, GivesBackInnsRolledOnDataFilesEditedSince) {
  const std::string shipped = std::string(HOSTELRY_SOURCE_DIR) + "/data/";
  const std::string menu = fileContents(shipped + kMenuFileName);
  for (size_t padding : {size_t{0}, DataVersions::kMostKeptBytes}) {
    SCOPED_TRACE("bytes after END!: " + std::to_string(padding));
    // What follows END! is never read, so it only makes the file larger.
    const std::string names = fileContents(shipped + kInnNameFileName) + std::string(padding, '.');
    TempDir dir;
    dir.write(kMenuFileName, menu);
    dir.write(kInnNameFileName, names);
    SeededRandom random(5);
    SettingOverrides large;
    large.innSize = 4;
    large.innClass = 3;
    InnState state(random, DataFiles{dir.path().string()}, large);
    state.startUp();
    // Sections that read the files, and some that do not, between the edits.
    const std::vector<int16_t> choices = {3, 1, 2, 3, 3, 11, 3, 1, 4, 3, 3, 1, 3, 11, 3};
    chooseThenUndoAll(state, choices, [&](size_t i) {
      if (i == 5) dir.write(kMenuFileName, marked(menu));
      if (i == 9) dir.write(kInnNameFileName, marked(names));
      if (i == 12) dir.write(kMenuFileName, menu);
    });
    // The edits took: the last files are rolled on, and undo left them alone.
    EXPECT_EQ(fileContents(dir.file(kInnNameFileName)), marked(names));
    EXPECT_NE(marked(menu), menu);
    state.choose(1);
    EXPECT_NE(state.inn().text.innName.find("Anew"), std::string::npos) << state.inn().text.innName;
  }
  // Nothing of the old versions is left behind in the temporary directory.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
    EXPECT_EQ(entry.path().filename().string().rfind("hostelry-undo-", 0), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace hostelry
