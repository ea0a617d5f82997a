// The main loop over the inn's state: the twelve items, stepping the options
// with wrap-around, the highlight carried over between turns, and the S, R
// and U keys.
#include "app/menu_loop.h"

#include <gtest/gtest.h>

#include "support/scripted_backend.h"

namespace hostelry {
namespace {

using namespace hostelry::testing;

DataFiles shippedData() { return DataFiles{std::string(HOSTELRY_SOURCE_DIR) + "/data"}; }

// A state and the menu loop over it, on a console of its own.
struct Loop {
  explicit Loop(uint32_t seed, SettingOverrides overrides = {}, Backend* keys = nullptr)
      : console(keys), random(seed), state(random, shippedData(), overrides), loop(console, state) {
    loop.open();
  }
  Console console;
  SeededRandom random;
  InnState state;
  MenuLoop loop;
};

TEST(MainLoop, TheItemsAndTheirTexts) {
  SettingOverrides overrides;
  overrides.innClass = 1;
  overrides.innSize = 3;
  overrides.locality = 0;
  Loop l(3, overrides);
  l.loop.fillMenu();
  const MenuScreen& menu = l.loop.menu();
  const char* labels[] = {"Entrance", "Layout", "Food", "Lodging", "Gossip", "Low class",
                          "Large", "#LNo Locale#Z", "Vespers", "", "New Inn", "Quit"};
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(menu.items[static_cast<size_t>(i)].label, labels[i - 1]) << i;
    EXPECT_EQ(menu.items[static_cast<size_t>(i)].returnCode, i) << i;
  }
  const Inn& inn = l.state.inn();
  EXPECT_EQ(menu.title, inn.text.innName);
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
    SettingOverrides overrides;
    overrides.innClass = 1;
    overrides.innSize = 1;
    Loop l(11, overrides, &keys);
    for (int expected : c.values) {
      keys.press(functionKey(c.item));
      ASSERT_TRUE(l.loop.runTurn());
      EXPECT_EQ(l.state.settings().*(c.field), expected) << c.item;
      EXPECT_EQ(l.loop.menu().previousChoice, c.item);
    }
    // The next menu opens with the option still highlighted.
    keys.press(kEnterKey);
    l.loop.runTurn();
    EXPECT_EQ(l.loop.menu().previousChoice, c.item);
  }
}

TEST(MainLoop, EscapeChangesNothingAndTheNextMenuStartsOnItemOne) {
  ScriptedBackend keys({functionKey(3), kEscapeKey, kEnterKey});
  Loop l(5, {}, &keys);
  ASSERT_TRUE(l.loop.runTurn());
  const Inn before = l.state.inn();
  const InnSettings settingsBefore = l.state.settings();
  ASSERT_TRUE(l.loop.runTurn());
  EXPECT_EQ(l.loop.menu().previousChoice, 0);
  EXPECT_EQ(l.state.inn(), before);
  EXPECT_EQ(l.state.settings(), settingsBefore);
  ASSERT_TRUE(l.loop.runTurn());  // Enter on item 1
  EXPECT_EQ(l.loop.menu().previousChoice, 1);
}

TEST(MainLoop, QuitEndsTheLoop) {
  ScriptedBackend keys({functionKey(12)});
  Loop l(5, {}, &keys);
  EXPECT_FALSE(l.loop.runTurn());
}

// A recipe's choices made before the first menu: the menu opens on the
// last one's item, with the inn the same choices give the state alone.
TEST(MainLoop, OpensOnTheItemOfTheRecipesLastChoice) {
  ScriptedBackend keys({kEnterKey});
  Console console(&keys);
  SeededRandom random(8);
  InnState state(random, shippedData());
  MenuLoop loop(console, state);
  loop.open({2, 9, 4});
  EXPECT_EQ(loop.menu().previousChoice, 4);
  SeededRandom alone(8);
  InnState plain(alone, shippedData());
  plain.open({2, 9, 4}, false);
  EXPECT_EQ(state.inn(), plain.inn());
  ASSERT_TRUE(loop.runTurn());  // Enter on Lodging rolls it again
  EXPECT_EQ(state.recipe().choices, (std::vector<int16_t>{4, 4}));
}

// Choices made with keys on the menu and the same choices replayed, from
// the same seed, give the same inn, settings, random state and recipe.
TEST(Recipe, ReplayingChoicesGivesWhatTheMenuGives) {
  const std::vector<int16_t> choices = {2, 3, 6, 1, 5, 11, 8, 4, 9, 7, 4, 2};
  ScriptedBackend keys;
  for (int16_t c : choices) keys.press(functionKey(c));
  Loop keyed(77, {}, &keys);
  for (size_t i = 0; i < choices.size(); ++i) ASSERT_TRUE(keyed.loop.runTurn());

  SeededRandom replayRandom(77);
  InnState replayed(replayRandom, shippedData());
  replayed.open(choices, false);

  EXPECT_EQ(replayed.inn(), keyed.state.inn());
  EXPECT_EQ(replayed.settings(), keyed.state.settings());
  EXPECT_EQ(replayRandom.state(), keyed.random.state());
  // The size step (7) rolled a whole new inn: the recipe starts there.
  const std::vector<int16_t> afterNewInn = {4, 2};
  EXPECT_EQ(replayed.recipe().choices, afterNewInn);
  EXPECT_EQ(keyed.state.recipe().choices, afterNewInn);
  EXPECT_EQ(keyed.loop.menu().previousChoice, 2);
  EXPECT_EQ(keyed.state.recipe().seed, 77u);
  EXPECT_EQ(keyed.state.recipe().draws, replayed.recipe().draws);
  EXPECT_GT(keyed.state.recipe().draws, kStartUpDraws);
  EXPECT_EQ(keyed.state.recipe().settings, keyed.state.settings());
}

// Escape and Quit are no inn choices: they leave the recipe alone.
TEST(Recipe, OnlyChoicesThatChangeTheInnAreKept) {
  ScriptedBackend keys({functionKey(3), kEscapeKey, functionKey(12)});
  Loop l(5, {}, &keys);
  while (l.loop.runTurn()) {
  }
  EXPECT_EQ(l.state.recipe().choices, (std::vector<int16_t>{3}));
}

// Whether some screen the keys left held the text on row 25.
bool shownOnRow25(const ScriptedBackend& keys, const std::string& text) {
  for (const Text& screen : keys.screens()) {
    // Each row is followed by a line end.
    const Text row = screen.substr(static_cast<size_t>(Console::kColumns + 1) * (MenuScreen::kMessageRow - 1),
                                   static_cast<size_t>(Console::kColumns));
    if (row.rfind(text, 0) == 0) return true;
  }
  return false;
}

TEST(Undo, TheUKeyUndoesOnTheMenuAndOpensOnTheUndoneItem) {
  ScriptedBackend keys({functionKey(4), "u", functionKey(12)});
  Loop l(9, {}, &keys);
  const Inn first = l.state.inn();
  ASSERT_TRUE(l.loop.runTurn());
  EXPECT_NE(l.state.inn().text.lodgingText, first.text.lodgingText);
  ASSERT_TRUE(l.loop.runTurn());  // U
  EXPECT_EQ(l.state.inn(), first);
  EXPECT_TRUE(l.state.recipe().choices.empty());
  EXPECT_EQ(l.loop.menu().previousChoice, 4);
  EXPECT_FALSE(l.loop.runTurn());
  EXPECT_FALSE(shownOnRow25(keys, kNothingToUndo));
}

// With nothing to take back, U says so on row 25 and the menu stays; the
// next key blanks the row again.
TEST(Undo, TheUKeyWithNothingToUndoSaysSoOnRow25) {
  ScriptedBackend keys({"U", kDownKey, functionKey(12)});
  Loop l(9, {}, &keys);
  const Inn first = l.state.inn();
  EXPECT_FALSE(l.loop.runTurn());
  EXPECT_EQ(l.state.inn(), first);
  ASSERT_TRUE(shownOnRow25(keys, kNothingToUndo));
  EXPECT_EQ(l.console.rowText(MenuScreen::kMessageRow), Text(Console::kColumns, ' '));
}

TEST(SaveKey, HandsTheStateToTheSaverAndShowsItsMessage) {
  ScriptedBackend keys({functionKey(3), "S", "r", functionKey(12)});
  Loop l(31, {}, &keys);
  std::vector<std::string> saved;
  l.loop.setSaver([&saved](const InnState& s) {
    saved.push_back(s.inn().text.foodText);
    return Text("Saved inn 1 to notes.md");
  });
  ASSERT_TRUE(l.loop.runTurn());
  EXPECT_FALSE(l.loop.runTurn());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0], l.state.inn().text.foodText);
  EXPECT_TRUE(shownOnRow25(keys, "Saved inn 1 to notes.md"));
  // The screen the R key left: the seed and the choices on row 25.
  EXPECT_TRUE(shownOnRow25(keys, "seed 31 \xFA food"));
}

}  // namespace
}  // namespace hostelry
