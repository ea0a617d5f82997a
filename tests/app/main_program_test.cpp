// The main program: start-up draws and overrides, the twelve items, stepping
// the options with wrap-around, and the highlight carried over between turns.
#include "app/main_program.h"

#include <gtest/gtest.h>

#include "support/scripted_backend.h"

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

    Console console;
    SeededRandom random(seed);
    MainProgram program(console, random, shippedData());
    program.startUp();
    EXPECT_EQ(program.settings().innSize, size) << seed;
    EXPECT_EQ(program.settings().innClass, innClass) << seed;
    EXPECT_EQ(program.settings().locality, 2);
    EXPECT_EQ(program.settings().timeOfDay, 5);
    EXPECT_EQ(random.currentSeed(), seed);
  }
}

TEST(StartUp, OverridesReplaceTheDrawnSettingsAfterTheDraws) {
  Console console;
  SeededRandom random(7);
  SettingOverrides overrides;
  overrides.innClass = 3;
  overrides.locality = 0;
  overrides.timeOfDay = 7;
  MainProgram program(console, random, shippedData(), overrides);
  program.startUp();
  EXPECT_EQ(program.settings().innClass, 3);
  EXPECT_EQ(program.settings().locality, 0);
  EXPECT_EQ(program.settings().timeOfDay, 7);

  // The size still comes from the same first draw as without overrides.
  Console plainConsole;
  SeededRandom plainRandom(7);
  MainProgram plain(plainConsole, plainRandom, shippedData());
  plain.startUp();
  EXPECT_EQ(program.settings().innSize, plain.settings().innSize);
}

TEST(MainLoop, TheItemsAndTheirTexts) {
  Console console;
  SeededRandom random(3);
  SettingOverrides overrides;
  overrides.innClass = 1;
  overrides.innSize = 3;
  overrides.locality = 0;
  MainProgram program(console, random, shippedData(), overrides);
  program.startUp();
  program.fillMenu();
  MenuScreen& menu = program.menu();
  const char* labels[] = {"Entrance", "Layout", "Food", "Lodging", "Gossip", "Low class",
                          "Large", "#LNo Locale#Z", "Vespers", "", "New Inn", "Quit"};
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(menu.items[static_cast<size_t>(i)].label, labels[i - 1]) << i;
    EXPECT_EQ(menu.items[static_cast<size_t>(i)].returnCode, i) << i;
  }
  EXPECT_EQ(menu.title, program.inn().text.innName);
  const Inn& inn = program.inn();
  EXPECT_EQ(menu.items[1].description,
            inn.text.entranceText + inn.text.patronsText + inn.text.greetingText);
  EXPECT_EQ(menu.items[2].description, inn.text.layoutText);
  EXPECT_EQ(menu.items[6].description.rfind("^#E(Changing these options regenerates the Inn)#Z^^^Low Class", 0), 0u);
  EXPECT_TRUE(menu.items[11].description.empty());
}

TEST(MainLoop, SteppingAnOptionWrapsAndKeepsTheHighlightOnIt) {
  struct Case { int item; int16_t InnSettings::*field; std::vector<int> values; };
  for (const Case& c : {Case{6, &InnSettings::innClass, {2, 3, 1}},
                        Case{7, &InnSettings::innSize, {2, 3, 4, 1}},
                        Case{8, &InnSettings::locality, {3, 4, 5, 6, 7, 8, 0, 1}},
                        Case{9, &InnSettings::timeOfDay, {6, 7, 1}}}) {
    ScriptedBackend keys;
    Console console(&keys);
    SeededRandom random(11);
    SettingOverrides overrides;
    overrides.innClass = 1;
    overrides.innSize = 1;
    MainProgram program(console, random, shippedData(), overrides);
    program.startUp();
    for (int expected : c.values) {
      keys.press(functionKey(c.item));
      ASSERT_TRUE(program.runTurn());
      EXPECT_EQ(program.settings().*(c.field), expected) << c.item;
      EXPECT_EQ(program.menu().previousChoice, c.item);
    }
    // The next menu opens with the option still highlighted.
    keys.press(kEnterKey);
    program.runTurn();
    EXPECT_EQ(program.menu().previousChoice, c.item);
  }
}

TEST(MainLoop, EscapeChangesNothingAndTheNextMenuStartsOnItemOne) {
  ScriptedBackend keys({functionKey(3), kEscapeKey, kEnterKey});
  Console console(&keys);
  SeededRandom random(5);
  MainProgram program(console, random, shippedData());
  program.startUp();
  ASSERT_TRUE(program.runTurn());
  const Inn before = program.inn();
  const InnSettings settingsBefore = program.settings();
  ASSERT_TRUE(program.runTurn());
  EXPECT_EQ(program.menu().previousChoice, 0);
  EXPECT_EQ(program.inn().text.foodText, before.text.foodText);
  EXPECT_EQ(program.settings().innClass, settingsBefore.innClass);
  ASSERT_TRUE(program.runTurn());  // Enter on item 1
  EXPECT_EQ(program.menu().previousChoice, 1);
}

TEST(MainLoop, QuitEndsTheLoop) {
  ScriptedBackend keys({functionKey(12)});
  Console console(&keys);
  SeededRandom random(5);
  MainProgram program(console, random, shippedData());
  program.startUp();
  EXPECT_FALSE(program.runTurn());
}

// Choices made with keys on the menu and the same choices replayed, from
// the same seed, give the same inn, settings, random state and recipe.
TEST(Recipe, ReplayingChoicesGivesWhatTheMenuGives) {
  const std::vector<int16_t> choices = {2, 3, 6, 1, 5, 11, 8, 4, 9, 7, 4, 2};
  ScriptedBackend keys;
  for (int16_t c : choices) keys.press(functionKey(c));
  Console console(&keys);
  SeededRandom random(77);
  MainProgram keyed(console, random, shippedData());
  keyed.startUp();
  for (size_t i = 0; i < choices.size(); ++i) ASSERT_TRUE(keyed.runTurn());

  Console quiet;
  SeededRandom replayRandom(77);
  MainProgram replayed(quiet, replayRandom, shippedData());
  replayed.startUp();
  replayed.replay(choices);

  EXPECT_EQ(replayed.inn(), keyed.inn());
  EXPECT_EQ(replayed.settings(), keyed.settings());
  EXPECT_EQ(replayRandom.state(), random.state());
  // The size step (7) rolled a whole new inn: the recipe starts there.
  const std::vector<int16_t> afterNewInn = {4, 2};
  EXPECT_EQ(replayed.recipe().choices, afterNewInn);
  EXPECT_EQ(keyed.recipe().choices, afterNewInn);
  EXPECT_EQ(replayed.menu().previousChoice, 2);
  EXPECT_EQ(keyed.recipe().seed, 77u);
  EXPECT_EQ(keyed.recipe().draws, replayed.recipe().draws);
  EXPECT_GT(keyed.recipe().draws, kStartUpDraws);
  EXPECT_EQ(keyed.recipe().settings, keyed.settings());
}

// Escape and Quit are no inn choices: they leave the recipe alone.
TEST(Recipe, OnlyChoicesThatChangeTheInnAreKept) {
  ScriptedBackend keys({functionKey(3), kEscapeKey, functionKey(12)});
  Console console(&keys);
  SeededRandom random(5);
  MainProgram program(console, random, shippedData());
  program.startUp();
  while (program.runTurn()) {
  }
  EXPECT_EQ(program.recipe().choices, (std::vector<int16_t>{3}));
}

TEST(Undo, GoesBackStepByStepToStartUp) {
  const std::vector<int16_t> choices = {3, 6, 2, 11};
  Console console;
  SeededRandom random(123);
  MainProgram program(console, random, shippedData());
  program.startUp();
  EXPECT_FALSE(program.canUndo());
  EXPECT_FALSE(program.undo());
  EXPECT_EQ(program.menu().previousChoice, 0);
  program.replay(choices);

  for (size_t kept = choices.size(); kept-- > 0;) {
    ASSERT_TRUE(program.undo()) << kept;
    // The same as making only the choices before the undone one.
    Console other;
    SeededRandom otherRandom(123);
    MainProgram shorter(other, otherRandom, shippedData());
    shorter.startUp();
    shorter.replay(std::vector<int16_t>(choices.begin(), choices.begin() + static_cast<long>(kept)));
    EXPECT_EQ(program.inn(), shorter.inn()) << kept;
    EXPECT_EQ(program.settings(), shorter.settings()) << kept;
    EXPECT_EQ(random.state(), otherRandom.state()) << kept;
    EXPECT_EQ(program.recipe().choices, shorter.recipe().choices) << kept;
    EXPECT_EQ(program.menu().previousChoice, choices[kept]) << kept;
    // What follows is drawn as it would have been (the next undo restores
    // the source again, so this draw costs nothing).
    EXPECT_EQ(random.randomUnit(), otherRandom.randomUnit()) << kept;
  }
  EXPECT_FALSE(program.canUndo());
}

TEST(Undo, TheUKeyUndoesOnTheMenuAndOpensOnTheUndoneItem) {
  ScriptedBackend keys({functionKey(4), "u", functionKey(12)});
  Console console(&keys);
  SeededRandom random(9);
  MainProgram program(console, random, shippedData());
  program.startUp();
  const Inn first = program.inn();
  ASSERT_TRUE(program.runTurn());
  EXPECT_NE(program.inn().text.lodgingText, first.text.lodgingText);
  ASSERT_TRUE(program.runTurn());  // U
  EXPECT_EQ(program.inn(), first);
  EXPECT_TRUE(program.recipe().choices.empty());
  EXPECT_EQ(program.menu().previousChoice, 4);
  EXPECT_FALSE(program.runTurn());
}

TEST(SaveKey, HandsTheProgramToTheSaverAndShowsItsMessage) {
  ScriptedBackend keys({functionKey(3), "S", "r", functionKey(12)});
  Console console(&keys);
  SeededRandom random(31);
  MainProgram program(console, random, shippedData());
  std::vector<std::string> saved;
  program.setSaver([&saved](const MainProgram& p) {
    saved.push_back(p.inn().text.foodText);
    return Text("Saved inn 1 to notes.md");
  });
  program.startUp();
  ASSERT_TRUE(program.runTurn());
  EXPECT_FALSE(program.runTurn());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0], program.inn().text.foodText);
  // The screen the R key left: the seed and the choices on row 25.
  bool shownRecipe = false;
  for (const Text& screen : keys.screens())
    shownRecipe = shownRecipe || screen.find("seed 31 \xFA food") != std::string::npos;
  EXPECT_TRUE(shownRecipe);
}

}  // namespace
}  // namespace hostelry
