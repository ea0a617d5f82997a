// The gossip: rumour or reply by patronLevel, the establishment word, the
// minstrel's extra draw, and the outcome shares with the real random source.
#include <gtest/gtest.h>

#include <array>
#include <map>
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

const std::string staffInn = "^The inn is empty, and the staff has little to say.";
const std::string localsNothing =
    "^You try to strike up conversation, but the locals don't have anything interesting to say.";
const std::string localsSuspicious =
    "^The locals are suspicious of outsiders and respond to your attempts at conversation with "
    "curt and unrevealing replies.";

struct Told {
  std::string text;
  size_t drawsLeft;
};

Told gossip(int level, const std::string& word, const std::vector<double>& draws) {
  GeneratorRun run;
  run.inn.patronLevel = static_cast<int16_t>(level);
  run.inn.establishmentWord = word;
  ScriptedRandom random(draws);
  GeneratorContext g = run.context(random);
  generateGossip(g);
  return {run.inn.text.gossipText, random.drawsLeft()};
}

struct GossipCase {
  int level;
  const char* word;
  std::vector<double> draws;
  std::string expected;
};

TEST(Gossip, RumourOrReplyByLevel) {
  const GossipCase cases[] = {
      // Level -1: every test exceeds it, so always a locals' reply.
      {-1, "inn", {slot(7, 10), slot(0, 6), slot(0, 2)}, localsNothing},
      {-1, "inn", {slot(7, 10), slot(0, 6), slot(1, 2)}, localsSuspicious},
      // Level 0: a zero test keeps the rumour; any other gives the staff's reply,
      // after the locals' draw has been made.
      {0, "tavern", {slot(2, 10), slot(0, 6)},
       "^A wasting disease is spreading in the corner of town - the story around the tavern is "
       "that four people have succumbed to the illness and one is already dead."},
      {0, "tavern", {slot(2, 10), slot(1, 6), slot(1, 2)},
       "^The tavern is empty, and the staff has little to say."},
      {0, "inn", {slot(9, 10), slot(5, 6), slot(0, 2)}, staffInn},
      // Level 2: tests 0..2 keep the rumour, 3..5 give a reply.
      {2, "inn", {slot(5, 10), slot(2, 6)},
       "^Suspicious armed men in black cloaks have been coming to the tavern of late, asking "
       "always for the hearts of slaughtered beasts."},
      {2, "inn", {slot(5, 10), slot(3, 6), slot(1, 2)}, localsSuspicious},
      // Level 5: never a reply; rumour 0 carries its own colour codes.
      {5, "inn", {slot(0, 10), slot(5, 6)},
       "^#LIt is whisperred by some that a band of Satanists have taken up residence in a nearby "
       "ruin. They sacrifice unbaptized infants and sing praises to their foul master in the dark "
       "of the moon, or so it is said.#Z"},
      // The minstrel arrives in 1 to 4 days, drawn after the test.
      {5, "tavern", {slot(3, 10), slot(5, 6), slot(0, 4)},
       "^Arc O'bhannan, a famous Tarkhan minstrel, will be arriving at this inn in 1 days to "
       "perform."},
      {3, "inn", {slot(3, 10), slot(3, 6), slot(3, 4)},
       "^Arc O'bhannan, a famous Tarkhan minstrel, will be arriving at this inn in 4 days to "
       "perform."},
      // A minstrel rumour replaced by a reply draws no days.
      {3, "inn", {slot(3, 10), slot(4, 6), slot(0, 2)}, localsNothing},
  };
  for (const GossipCase& c : cases) {
    Told told = gossip(c.level, c.word, c.draws);
    EXPECT_EQ(told.text, c.expected) << "level " << c.level;
    EXPECT_EQ(told.drawsLeft, 0u) << "level " << c.level;
  }
}

TEST(Gossip, OutcomeSharesFollowThePatronLevel) {
  // Expected shares of: any rumour, the staff's reply, each locals' reply.
  struct Shares {
    double rumour, staff, nothing, suspicious;
  };
  const std::map<int, Shares> expected = {
      {-1, {0, 0, 1 / 2.0, 1 / 2.0}},     {0, {1 / 6.0, 5 / 6.0, 0, 0}},
      {1, {2 / 6.0, 0, 2 / 6.0, 2 / 6.0}}, {2, {3 / 6.0, 0, 3 / 12.0, 3 / 12.0}},
      {3, {4 / 6.0, 0, 2 / 12.0, 2 / 12.0}}, {4, {5 / 6.0, 0, 1 / 12.0, 1 / 12.0}},
      {5, {1, 0, 0, 0}},
  };
  constexpr int rolls = 60000;  // a share's standard error stays below 0.0021
  constexpr double tolerance = 0.012;

  SeededRandom random(20240611u);
  InnSettings settings;
  DataFiles files;
  for (const auto& [level, share] : expected) {
    Inn inn;
    inn.patronLevel = static_cast<int16_t>(level);
    GeneratorContext g{settings, inn, random, files};
    std::array<int, 4> counts{};
    std::array<int, 10> rumourCounts{};
    for (int i = 0; i < rolls; ++i) {
      generateGossip(g);
      const std::string& text = inn.text.gossipText;
      if (text == staffInn) {
        ++counts[1];
      } else if (text == localsNothing) {
        ++counts[2];
      } else if (text == localsSuspicious) {
        ++counts[3];
      } else {
        ++counts[0];
        // Tell the rumours apart by their opening words.
        static const std::array<const char*, 10> openings = {
            "^#LIt is", "^It seems", "^A wasting", "^Arc O'", "^Rumor has it that ghouls",
            "^Suspicious", "^A local wag", "^It looks", "^Apparently", "^Rumor has it that a local"};
        int found = -1;
        for (int r = 0; r < 10; ++r)
          if (text.rfind(openings[r], 0) == 0) found = r;
        ASSERT_GE(found, 0) << text;
        ++rumourCounts[found];
      }
    }
    const double shares[4] = {share.rumour, share.staff, share.nothing, share.suspicious};
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(counts[k] / double(rolls), shares[k], tolerance) << "level " << level << " outcome " << k;
    // The ten rumours share the rumour column equally.
    for (int r = 0; r < 10; ++r)
      EXPECT_NEAR(rumourCounts[r] / double(rolls), share.rumour / 10, tolerance / 2)
          << "level " << level << " rumour " << r;
  }
}

TEST(Gossip, FollowsThePatronsJustRolled) {
  // Matins in a small inn: level -1 (one draw), then the gossip's three.
  GeneratorRun run;
  run.settings = innSettings(1, 1, 2, 7);
  ScriptedRandom random{0.5, slot(4, 10), slot(2, 6), slot(1, 2)};
  GeneratorContext g = run.context(random);
  generatePatronsAndGossip(g);
  EXPECT_EQ(run.inn.patronLevel, -1);
  EXPECT_EQ(run.inn.text.patronsText, "^The place is quiet in the absence of any other customers.^");
  EXPECT_EQ(run.inn.text.gossipText, localsSuspicious);
  EXPECT_EQ(random.drawsLeft(), 0u);
}

}  // namespace
}  // namespace hostelry
