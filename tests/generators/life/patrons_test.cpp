// The patrons paragraph: the crowd by hour, the level, the opening by level,
// the groups with their descriptors, the special and exotic patrons, and the
// second group that must differ from the first. Every case scripts each draw
// and checks that no draw is left over or missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generators/inn_steps.h"
#include "support/generator_run.h"
#include "support/scripted_random.h"

namespace hostelry {
namespace {

using testing::GeneratorRun;
using testing::innSettings;
using testing::ScriptedRandom;
using testing::slot;
using Draws = std::vector<double>;

enum Hour { Prime = 1, Tierce, Sext, Nones, Vespers, Compline, Matins };

// The five or six draws of one group's descriptors (steps hair, build test,
// build adjective, front-empty test; back descriptor, back-empty test).
Draws hairFront(int colour) { return {slot(colour - 1, 8), 0.9, 0.5}; }
Draws buildFront(int k) { return {slot(0, 8), 0.1, slot(k, 7), 0.5}; }  // adjective k + 3*class - 3
Draws noFront() { return {slot(0, 8), 0.9, 0.1}; }
Draws back(int k) { return {slot(k, 6), 0.5}; }  // back descriptor k + 2*class - 2
Draws noBack() { return {slot(0, 6), 0.1}; }

Draws join(std::initializer_list<Draws> parts) {
  Draws all;
  for (const Draws& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

struct Rolled {
  Inn inn;
  size_t drawsLeft;
};

Rolled patrons(int innClass, int innSize, int locality, int hour, const Draws& draws) {
  GeneratorRun run;
  run.settings = innSettings(innClass, innSize, locality, hour);
  ScriptedRandom random(draws);
  GeneratorContext g = run.context(random);
  generatePatrons(g);
  return {run.inn, random.drawsLeft()};
}

constexpr const char* quiet = "^The place is quiet in the absence of any other customers.^";

TEST(Patrons, CrowdModifierFollowsTheHour) {
  const int expected[] = {0, +1, -1, 0, -1, +2, +1, -2};
  for (int hour = Prime; hour <= Matins; ++hour) {
    // A zero draw gives level 0 whatever the crowd: the quiet sentence, one draw.
    Rolled run = patrons(1, 3, 2, hour, {0.0});
    EXPECT_EQ(run.inn.crowdModifier, expected[hour]) << "hour " << hour;
    EXPECT_EQ(run.inn.patronLevel, 0);
    EXPECT_EQ(run.inn.text.patronsText, quiet);
    EXPECT_EQ(run.drawsLeft, 0u);
  }
}

TEST(Patrons, QuietInnsHaveNoGroups) {
  // Matins in a small inn: the level is -1.
  Rolled matins = patrons(2, 1, 2, Matins, {0.5});
  EXPECT_EQ(matins.inn.crowdModifier, -2);
  EXPECT_EQ(matins.inn.patronLevel, -1);
  EXPECT_EQ(matins.inn.text.patronsText, quiet);
  EXPECT_EQ(matins.drawsLeft, 0u);

  // Tierce in a small inn and Matins in a medium-sized one: always level 0.
  for (auto [size, hour] : {std::pair{1, Tierce}, std::pair{2, Matins}}) {
    Rolled run = patrons(3, size, 2, hour, {0.99});
    EXPECT_EQ(run.inn.patronLevel, 0);
    EXPECT_EQ(run.inn.text.patronsText, quiet);
    EXPECT_EQ(run.drawsLeft, 0u);
  }
}

TEST(Patrons, LevelOneNamesOneGroupAndNoSpecialPatron) {
  // Prime in a small low-class inn: s = 2, level 1; group number = first draw's slot.
  Rolled run = patrons(1, 1, 2, Prime, join({{slot(1, 2), slot(1, 6)}, hairFront(3), back(0)}));
  EXPECT_EQ(run.inn.patronLevel, 1);
  EXPECT_EQ(run.inn.text.patronsText,
            "^The place is empty, save for a farmer with a limp and his two sons.^");
  EXPECT_EQ(run.drawsLeft, 0u);
}

TEST(Patrons, EmptyDescriptorsLeaveOneBlank) {
  Rolled noBackRun = patrons(1, 1, 2, Prime, join({{slot(1, 2), slot(1, 6)}, hairFront(3), noBack()}));
  EXPECT_EQ(noBackRun.inn.text.patronsText,
            "^The place is empty, save for a farmer and his two sons.^");
  EXPECT_EQ(noBackRun.drawsLeft, 0u);

  Rolled noFrontRun = patrons(1, 1, 2, Prime, join({{slot(1, 2), slot(2, 6)}, noFront(), back(2)}));
  EXPECT_EQ(noFrontRun.inn.text.patronsText, "^The place is empty, save for a group of miners.^");
  EXPECT_EQ(noFrontRun.drawsLeft, 0u);

  // A hair colour is not given a different article ("a auburn").
  // Group 10 in a very large middle-class inn at Matins (level 1).
  Rolled hairRun = patrons(2, 4, 2, Matins, join({{slot(1, 2), slot(5, 6)}, hairFront(7), noBack()}));
  EXPECT_EQ(hairRun.inn.text.patronsText,
            "^The place is empty, save for a auburn haired woman sitting alone.^");
  EXPECT_EQ(hairRun.drawsLeft, 0u);
}

TEST(Patrons, GroupTwelveIsTheNoblemanHoldingCourt) {
  // Matins in a very large high-class inn: s = 2, level 1; the top slot gives group 12.
  Rolled run = patrons(3, 4, 2, Matins, join({{slot(1, 2), slot(5, 6)}, hairFront(1), back(5)}));
  EXPECT_EQ(run.inn.patronLevel, 1);
  EXPECT_EQ(run.inn.text.patronsText,
            "^The place is empty, save for a platinum haired nobleman wearing a finely "
            "wrought amulet holding court at the head of a long table.^");
  EXPECT_EQ(run.drawsLeft, 0u);
}

TEST(Patrons, FullInnCountsThePeopleAndNamesTwoDifferentGroups) {
  // Vespers in a large middle-class inn of Farhaven: s = 5, level 4;
  // people = 2^3 + 10 + 11. First group 7; the second group's first draw is
  // also 7 and is drawn again, giving 4.
  const Draws draws = join({{slot(4, 5), slot(11, 12), slot(3, 6)},
                            buildFront(4), back(0),  // "tall ", "carrying a shortsword "
                            {0.5, 0.1, 0.5},         // no override; first candidate only
                            {slot(3, 5), slot(0, 5)},
                            hairFront(7), back(1)});
  Rolled run = patrons(2, 3, 7, Vespers, draws);
  EXPECT_EQ(run.inn.crowdModifier, 2);
  EXPECT_EQ(run.inn.patronLevel, 4);
  EXPECT_EQ(run.inn.text.patronsText,
            "^There are 29 people in the establishment, among them a young lady carrying a "
            "shortsword who sits off to the side and converses with a tall man, a group of "
            "sailors aggressively courting the affections of a blushing serving maid, and two "
            "auburn haired foreigners who keep to themselves.^");
  EXPECT_EQ(run.drawsLeft, 0u);
}

TEST(Patrons, PeopleCountSpansTwelveToFortyOne) {
  // Level 2 with the lowest size draw: 2 + 10 + 0. Level 5 (Vespers, very
  // large) with the highest: 16 + 10 + 15. Groups 3 and 4, the second without
  // its front descriptor.
  Rolled fewest = patrons(1, 4, 0, Vespers,
                       join({{slot(2, 6), 0.0, slot(0, 6)}, noFront(), noBack(),
                             {0.5, 0.9, 0.9}, {slot(1, 5)}, noFront(), noBack()}));
  EXPECT_EQ(fewest.inn.text.patronsText,
            "^There are 12 people in the establishment, among them three suspicious urchins "
            "who glance warily about as they talk in low voices, and two foreigners who keep to "
            "themselves.^");
  EXPECT_EQ(fewest.drawsLeft, 0u);

  Rolled most = patrons(1, 4, 0, Vespers,
                     join({{slot(5, 6), slot(15, 16), slot(0, 6)}, noFront(), noBack(),
                           {0.5, 0.9, 0.9}, {slot(1, 5)}, noFront(), noBack()}));
  EXPECT_EQ(most.inn.patronLevel, 5);
  EXPECT_EQ(most.inn.text.patronsText,
            "^There are 41 people in the establishment, among them three suspicious urchins "
            "who glance warily about as they talk in low voices, and two foreigners who keep to "
            "themselves.^");
  EXPECT_EQ(most.drawsLeft, 0u);
}

TEST(Patrons, MusiciansMayGiveWayToAJuggler) {
  // Vespers in a small high-class inn: s = 3, level 2, people 2 + 10 + 3.
  // First group 8; the second candidate never joins a high-class small inn,
  // not even on a zero draw. The second group redraws 8 and gets 5.
  auto run = [](double jugglerDraw) {
    return patrons(3, 1, 2, Vespers,
                   join({{slot(2, 3), slot(3, 4), slot(4, 6)}, buildFront(6), back(0),
                         {jugglerDraw}, {0.5, 0.5, 0.0}, {slot(4, 5), slot(1, 5)},
                         hairFront(2), back(0)}));
  };
  Rolled flautists = run(0.5);
  EXPECT_EQ(flautists.inn.text.patronsText,
            "^There are 15 people in the establishment, among them a pair of flautists playing "
            "a solemn tune, and a robe brooding over his cup.^");
  EXPECT_EQ(flautists.drawsLeft, 0u);

  Rolled juggler = run(0.1);
  EXPECT_EQ(juggler.inn.text.patronsText,
            "^There are 15 people in the establishment, among them a smooth-voiced juggler, "
            "performing for coins, and a robe brooding over his cup.^");
  EXPECT_EQ(juggler.drawsLeft, 0u);
}

// The draws of a level-2 very large low-class inn whose first group is the
// urchins (3) and whose second is the robe (5), with the given special draws.
Draws urchinsAndRobe(const Draws& special) {
  return join({{slot(2, 6), 0.0, slot(0, 6)}, hairFront(1), back(0), special,
               {slot(2, 5)}, hairFront(1), back(0)});
}
std::string urchinsAndRobeText(const std::string& special) {
  return "^There are 12 people in the establishment, among them three suspicious urchins who "
         "glance warily about as they talk in low voices" +
         special + ", and a robe brooding over his cup.^";
}

TEST(Patrons, SpecialPatronsOfTheLocalityByTheirTwoChances) {
  // Very large low class: first joins when u*40 < 6, second when u*40 < 8.
  struct Case {
    int locality;
    double first, second;
    std::string expected;
  } cases[] = {
      {0, 0.1, 0.9, ", a pair of dwarves arguing loudly about the relative merits of various weapons"},
      {0, 0.9, 0.1, ", an elven minstrel playing a wistful tune on his lute"},
      {1, 0.9, 0.9, ""},
      {1, 0.149, 0.199,
       ", a huge man in shining plate armor carrying a greatsword, a poor woodcutter with "
       "fingerless gloves and muddied boots"},
      {1, 0.15, 0.2, ""},
      {3, 0.1, 0.1,
       ", a grey-cloaked ranger sitting with her back to the wall, watching the door, a "
       "shepherd boy asleep beside his dog under the window"},
      {8, 0.1, 0.9, ", two men absorbed in a game of Kesch"},
  };
  for (const Case& c : cases) {
    Rolled run = patrons(1, 4, c.locality, Vespers, urchinsAndRobe({0.5, c.first, c.second}));
    EXPECT_EQ(run.inn.text.patronsText, urchinsAndRobeText(c.expected))
        << "locality " << c.locality << " draws " << c.first << ", " << c.second;
    EXPECT_EQ(run.drawsLeft, 0u);
  }
}

TEST(Patrons, OverrideRowReplacesTheLocality) {
  // Override to row 3 from locality 0.
  Rolled greycloak = patrons(1, 4, 0, Vespers, urchinsAndRobe({0.1, slot(2, 10), 0.9, 0.1}));
  EXPECT_EQ(greycloak.inn.text.patronsText,
            urchinsAndRobeText(", a shepherd boy asleep beside his dog under the window"));
  EXPECT_EQ(greycloak.drawsLeft, 0u);
}

TEST(Patrons, ExoticRowsAddOnePatronAndTheLocalitySettingNamesTheCreature) {
  struct Case {
    int locality;
    int row;  // 9 or 10
    const char* creature;
  } cases[] = {{0, 9, "Kobold"}, {4, 10, "Kobold"}, {5, 9, "Gnommen-get"}, {8, 10, "Gnommen-get"}};
  for (const Case& c : cases) {
    Rolled run = patrons(1, 4, c.locality, Vespers,
                      urchinsAndRobe({0.1, slot(c.row - 1, 10), slot(3, 6)}));
    EXPECT_EQ(run.inn.text.patronsText,
              urchinsAndRobeText(std::string(", a merchant with three red eyed ") + c.creature +
                                 " chained together by iron collars around their necks"))
        << "locality " << c.locality;
    EXPECT_EQ(run.drawsLeft, 0u);
  }

  Rolled other = patrons(1, 4, 2, Vespers, urchinsAndRobe({0.0, slot(9, 10), slot(5, 6)}));
  EXPECT_EQ(other.inn.text.patronsText,
            urchinsAndRobeText(", a pair of armed men laughing at an old man pleading them to "
                               "locate a relic from a ruin"));
  EXPECT_EQ(other.drawsLeft, 0u);
}

TEST(Patrons, SecondGroupIsDrawnUntilItDiffers) {
  // First group 3; the second draws 3 three times before it gets 4.
  Draws draws = join({{slot(2, 6), 0.0, slot(0, 6)}, hairFront(1), back(0), {0.5, 0.9, 0.9},
                      {slot(0, 5), slot(0, 5), slot(0, 5), slot(1, 5)}, hairFront(4), back(0)});
  Rolled run = patrons(1, 4, 2, Vespers, draws);
  EXPECT_EQ(run.inn.text.patronsText,
            "^There are 12 people in the establishment, among them three suspicious urchins who "
            "glance warily about as they talk in low voices, and two brown haired foreigners "
            "who keep to themselves.^");
  EXPECT_EQ(run.drawsLeft, 0u);
}

TEST(Patrons, EverySettingGivesAWellFormedParagraph) {
  // Across all settings: levels stay in range, no placeholder or double blank
  // survives, and the paragraph is framed by its line break and full stop.
  SeededRandom random(7u);
  DataFiles files;
  for (int16_t innClass = 1; innClass <= 3; ++innClass)
    for (int16_t innSize = 1; innSize <= 4; ++innSize)
      for (int16_t locality = 0; locality <= 8; ++locality)
        for (int16_t hour = Prime; hour <= Matins; ++hour) {
          InnSettings settings{innClass, innSize, locality, hour};
          for (int roll = 0; roll < 40; ++roll) {
            Inn inn;
            GeneratorContext g{settings, inn, random, files};
            generatePatrons(g);
            const std::string& text = inn.text.patronsText;
            ASSERT_GE(inn.patronLevel, -1);
            ASSERT_LE(inn.patronLevel, std::max(0, inn.crowdModifier + innSize - 1));
            ASSERT_EQ(text.rfind("^", 0), 0u) << text;
            ASSERT_EQ(text.substr(text.size() - 2), ".^") << text;
            ASSERT_EQ(text.find('{'), std::string::npos) << text;
            ASSERT_EQ(text.find("  "), std::string::npos) << text;
            ASSERT_EQ(text.find(" ,"), std::string::npos) << text;
          }
        }
}

}  // namespace
}  // namespace hostelry
