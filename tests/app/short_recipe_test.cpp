// Short recipes: a choice that rolls a whole new inn starts the recipe
// afresh (seed, draws, settings, the choices after it), and the command the
// program prints for it, read back by the command line, rolls the same inn
// byte for byte; undo brings back the recipe from before; direct settings;
// sessions far longer than the old bounds print commands that are accepted.
#include <gtest/gtest.h>

#include <random>

#include "app/command_line.h"
#include "support/command_lines.h"
#include "app/menu_loop.h"
#include "export/export_format.h"
#include "support/scripted_backend.h"

namespace hostelry {
namespace {

using testing::accepted;

DataFiles shippedData() { return DataFiles{std::string(HOSTELRY_SOURCE_DIR) + "/data"}; }

// The words of a command as a POSIX shell reads those recipeCommand writes
// (plain words and single quotes, '\'' for a quote).
std::vector<std::string> shellWords(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : command) {
    if (quoted) {
      if (c == '\'') quoted = false; else word += c;
    } else if (c == '\'') {
      quoted = inWord = true;
    } else if (c == '\\') {
      inWord = true;  // only ever before a quote, outside quotes
    } else if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// A program started and replayed from the options of a command line.
struct Started {
  explicit Started(const CommandLine& options)
      : random(options.seed), state(random, shippedData(), options.settings, options.draws), loop(console, state) {
    loop.open(options.then);
  }
  Console console;
  SeededRandom random;
  InnState state;
  MenuLoop loop;
};

// The program that the recipe's printed command starts.
CommandLine optionsOfCommand(const std::string& command) {
  std::vector<std::string> words = shellWords(command);
  EXPECT_FALSE(words.empty());
  EXPECT_EQ(words.front(), "hostelry");
  words.erase(words.begin());
  return accepted(words);
}

void expectSameRecipe(const Recipe& a, const Recipe& b, const std::string& where) {
  EXPECT_EQ(a.seed, b.seed) << where;
  EXPECT_EQ(a.draws, b.draws) << where;
  EXPECT_EQ(a.settings, b.settings) << where;
  EXPECT_EQ(a.choices, b.choices) << where;
  EXPECT_EQ(a.countIndex, b.countIndex) << where;
}

// Everything that leaves the program for an inn, in the formats a user reads.
std::string allExports(const InnState& p) {
  std::string out;
  for (ExportFormat f : {ExportFormat::Text, ExportFormat::Markdown, ExportFormat::Json, ExportFormat::Html})
    out += exportInn(f, innDocument(p.recipe(), 1, p.settings(), p.inn()), ExportOptions{78, kDefaultMapPixels, 1});
  return out;
}

// A choice any menu or --then list can make: a section, a step, New Inn, or
// a direct setting (sometimes to the value the option already has).
int16_t someChoice(std::mt19937& pick) {
  const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 0, 0};
  const int kind = kinds[pick() % std::size(kinds)];
  if (kind != 0) return static_cast<int16_t>(kind);
  switch (pick() % 4) {
    case 0: return directSettingChoice(kInnClassChoice, 1 + static_cast<int>(pick() % 3));
    case 1: return directSettingChoice(kInnSizeChoice, 1 + static_cast<int>(pick() % 4));
    case 2: return directSettingChoice(kLocalityChoice, static_cast<int>(pick() % 9));
    default: return directSettingChoice(kTimeOfDayChoice, 1 + static_cast<int>(pick() % 7));
  }
}

TEST(ShortRecipe, RollsTheSameInnAsTheLongOne) {
  std::mt19937 pick(2026);
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    CommandLine long_;
    long_.seed = seed * 7919u;
    if (seed % 3 == 0) long_.settings.locality = static_cast<int16_t>(seed % 9);
    const size_t length = 1 + pick() % 25;
    for (size_t i = 0; i < length; ++i) long_.then.push_back(someChoice(pick));
    Started full(long_);
    const Recipe& recipe = full.state.recipe();

    // The recipe holds only the choices after the last whole new inn.
    size_t after = long_.then.size();
    while (after > 0 && !rollsNewInn(long_.then[after - 1])) --after;
    const std::vector<int16_t> tail(long_.then.begin() + static_cast<long>(after), long_.then.end());
    const std::string where = "seed " + std::to_string(*long_.seed) + ": " + choiceListText(long_.then);
    EXPECT_EQ(recipe.choices, tail) << where;
    EXPECT_EQ(recipe.draws > kStartUpDraws, after > 0) << where;

    const std::string command = recipeCommand(recipe);
    EXPECT_EQ(command.find("new-inn"), std::string::npos) << command;
    Started again(optionsOfCommand(command));
    EXPECT_EQ(again.state.inn(), full.state.inn()) << where;
    EXPECT_EQ(again.state.settings(), full.state.settings()) << where;
    EXPECT_EQ(again.random.state(), full.random.state()) << where;
    expectSameRecipe(again.state.recipe(), recipe, where);
    EXPECT_EQ(allExports(again.state), allExports(full.state)) << where;
    // The short recipe's screen opens as any start does, on item 1,
    // unless its own choices moved the highlight.
    if (tail.empty()) {
      EXPECT_EQ(again.loop.menu().previousChoice, 0) << where;
    }
  }
}

TEST(ShortRecipe, TheInnsOfACountRunEachGetTheirOwn) {
  CommandLine options;
  options.seed = 99;
  options.then = {kFoodChoice, kInnClassChoice, kGossipChoice};
  Started run(options);
  run.state.keepUndoHistory(false);
  std::vector<std::string> printed;
  for (int k = 2; k <= 5; ++k) {
    run.state.rollNextOfRun();
    const Recipe& recipe = run.state.recipe();
    EXPECT_TRUE(recipe.choices.empty()) << k;
    EXPECT_EQ(recipe.countIndex, 1) << k;
    Started alone(optionsOfCommand(recipeCommand(recipe)));
    EXPECT_EQ(alone.state.inn(), run.state.inn()) << k;
    EXPECT_EQ(allExports(alone.state), allExports(run.state)) << k;
    printed.push_back(recipeCommand(recipe));
  }
  // Each inn begins further on in the random sequence.
  for (size_t i = 1; i < printed.size(); ++i) EXPECT_NE(printed[i], printed[i - 1]);
}

TEST(ShortRecipe, UndoBringsBackTheRecipeFromBeforeTheChoice) {
  const std::vector<int16_t> choices = {kFoodChoice, kNewInnChoice, kLayoutChoice,
                                        directSettingChoice(kInnClassChoice, 3), kLodgingChoice,
                                        kInnSizeChoice, kGossipChoice};
  CommandLine options;
  options.seed = 321;
  options.then = choices;
  Started run(options);
  for (size_t kept = choices.size(); kept-- > 0;) {
    ASSERT_TRUE(run.loop.undo()) << kept;
    CommandLine shorter = options;
    shorter.then.assign(choices.begin(), choices.begin() + static_cast<long>(kept));
    Started expected(shorter);
    const std::string where = "after undoing to " + std::to_string(kept) + " choices";
    expectSameRecipe(run.state.recipe(), expected.state.recipe(), where);
    EXPECT_EQ(run.state.inn(), expected.state.inn()) << where;
    EXPECT_EQ(run.loop.menu().previousChoice, choiceItem(choices[kept])) << where;
  }
  EXPECT_FALSE(run.state.canUndo());
  CommandLine none;
  none.seed = 321;
  expectSameRecipe(run.state.recipe(), Started(none).state.recipe(), "at start-up");
}

TEST(DirectSetting, SetsTheOptionAndRollsANewInnEvenToTheSameValue) {
  CommandLine options;
  options.seed = 17;
  options.settings.innClass = 2;
  options.settings.locality = 4;
  Started start(options);

  // Setting the value the option has still rolls: the random source runs on.
  CommandLine same = options;
  same.then = {directSettingChoice(kInnClassChoice, 2)};
  Started sameValue(same);
  EXPECT_EQ(sameValue.state.settings(), start.state.settings());
  EXPECT_NE(sameValue.random.state(), start.random.state());
  EXPECT_NE(sameValue.state.inn(), start.state.inn());
  EXPECT_EQ(sameValue.loop.menu().previousChoice, kInnClassChoice);

  // One direct setting gives what one step to the same value gives.
  using Field = std::optional<int16_t> SettingOverrides::*;
  struct Case { int16_t set; int16_t step; Field field; int16_t from; };
  for (const Case& c : {Case{directSettingChoice(kLocalityChoice, 5), kLocalityChoice, &SettingOverrides::locality, 4},
                        Case{directSettingChoice(kLocalityChoice, 0), kLocalityChoice, &SettingOverrides::locality, 8},
                        Case{directSettingChoice(kInnClassChoice, 3), kInnClassChoice, &SettingOverrides::innClass, 2},
                        Case{directSettingChoice(kInnSizeChoice, 1), kInnSizeChoice, &SettingOverrides::innSize, 4},
                        Case{directSettingChoice(kTimeOfDayChoice, 7), kTimeOfDayChoice, &SettingOverrides::timeOfDay,
                             6}}) {
    CommandLine setOnce = options;
    (setOnce.settings.*(c.field)) = c.from;
    CommandLine stepped = setOnce;
    setOnce.then = {kFoodChoice, c.set};
    stepped.then = {kFoodChoice, c.step};
    Started setRun(setOnce), stepRun(stepped);
    EXPECT_EQ(setRun.state.settings(), stepRun.state.settings()) << choiceName(c.set);
    EXPECT_EQ(setRun.state.inn(), stepRun.state.inn()) << choiceName(c.set);
    EXPECT_EQ(setRun.loop.menu().previousChoice, c.step) << choiceName(c.set);
    EXPECT_EQ(setRun.state.recipe().settings, stepRun.state.settings()) << choiceName(c.set);
  }
}

// Past the last draw count a recipe can name, a new inn is added to the
// recipe as a choice (a --count run counts it) instead of starting afresh,
// so the printed command still rolls it.
TEST(ShortRecipe, PastTheLastNamedDrawANewInnIsKeptAsAChoice) {
  CommandLine options;
  options.seed = 3;
  options.draws = kMostDraws;
  options.then = {kNewInnChoice, kFoodChoice};
  Started late(options);
  EXPECT_EQ(late.state.recipe().draws, kMostDraws);
  EXPECT_EQ(late.state.recipe().choices, options.then);
  Started again(optionsOfCommand(recipeCommand(late.state.recipe())));
  EXPECT_EQ(again.state.inn(), late.state.inn());

  late.state.keepUndoHistory(false);
  late.state.rollNextOfRun();
  EXPECT_EQ(late.state.recipe().countIndex, 2);
  const CommandLine run = optionsOfCommand(recipeCommand(late.state.recipe()));
  EXPECT_EQ(run.then, (std::vector<int16_t>{kNewInnChoice, kFoodChoice, kNewInnChoice}));
  Started second(run);
  EXPECT_EQ(second.state.inn(), late.state.inn());
}

// On the menu a direct setting comes as a choice key (the page's option
// lists): it sets, rolls, starts the recipe afresh and can be undone.
TEST(DirectSetting, AChoiceKeyOnTheMenuSetsTheOptionAndUndoTakesItBack) {
  testing::ScriptedBackend keys({choiceKey(directSettingChoice(kLocalityChoice, 6)), "u"});
  Console console(&keys);
  SeededRandom random(23);
  InnState state(random, shippedData());
  MenuLoop program(console, state);
  program.open();
  const Inn first = state.inn();
  const Recipe before = state.recipe();
  ASSERT_TRUE(program.runTurn());
  EXPECT_EQ(state.settings().locality, 6);
  EXPECT_EQ(program.menu().previousChoice, kLocalityChoice);
  EXPECT_TRUE(state.recipe().choices.empty());
  EXPECT_GT(state.recipe().draws, kStartUpDraws);
  EXPECT_EQ(state.recipe().settings.locality, 6);
  ASSERT_TRUE(program.runTurn());  // U
  EXPECT_EQ(state.inn(), first);
  expectSameRecipe(state.recipe(), before, "after undo");
}

// A session far past the old bound of ten thousand choices: its printed
// recipe is accepted by the command line and rolls the same inn.
TEST(ShortRecipe, ASessionPastTenThousandChoicesPrintsARecipeThatIsAccepted) {
  CommandLine options;
  options.seed = 5;
  for (int i = 0; i < 10200; ++i) options.then.push_back(i % 7 == 0 ? kGossipChoice : kFoodChoice);
  Started session(options);
  ASSERT_EQ(session.state.recipe().choices.size(), options.then.size());
  const std::string command = recipeCommand(session.state.recipe());
  EXPECT_EQ(command.find("--print"), std::string::npos);
  Started again(optionsOfCommand(command));
  EXPECT_EQ(again.state.inn(), session.state.inn());
  EXPECT_EQ(again.random.state(), session.random.state());
}

}  // namespace
}  // namespace hostelry
