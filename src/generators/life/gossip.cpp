// The gossip: one local rumour, or a reply that there is nothing to learn.
//
// generateGossip reads how full the inn is (patronLevel, fixed by the
// patrons step) and the establishment word. The fuller the inn, the likelier
// the party picks up one of the ten rumours; otherwise the locals have
// nothing to say, and an inn with nobody else in it has only its staff to
// talk to. It runs after every patrons roll and alone when the user asks
// for new gossip, reading the level of the patrons on show.
#include <array>
#include <string_view>

#include "generators/inn_steps.h"
#include "generators/phrases.h"

namespace hostelry {
namespace {

// The rumours, by r 0..9. {word} stands for establishmentWord; rumour 3 has
// {days}, a number drawn when it is told.
constexpr std::array<std::string_view, 10> kRumours = {
    "#LIt is whisperred by some that a band of Satanists have taken up residence in a "
    "nearby ruin. They sacrifice unbaptized infants and sing praises to their foul master "
    "in the dark of the moon, or so it is said.#Z",
    "It seems that brigands have been plaguing the area of late. They strike without "
    "warning and take what they wish; word hasd it that the only safety is in arms and "
    "superior numbers.",
    "A wasting disease is spreading in the corner of town - the story around the {word} is "
    "that four people have succumbed to the illness and one is already dead.",
    "Arc O'bhannan, a famous Tarkhan minstrel, will be arriving at this inn in{days} days "
    "to perform.",
    "Rumor has it that ghouls have been robbing the graves at the edge of town. The locals "
    "shake their heads at the misfortune of those souls buried away from consecrated "
    "ground.",
    "Suspicious armed men in black cloaks have been coming to the tavern of late, asking "
    "always for the hearts of slaughtered beasts.",
    "A local wag comments that a storm is brewing; the last time a storm hit it blew the "
    "roof off of the local tanner's house.",
    "It looks like fair weather for the next few days - always reason for good cheer.",
    "Apparently, the crops this year aren't doing well; the story is that a drought early "
    "in the season stunted their growth.",
    "Rumor has it that a local robe has taken a milkmaid for his mistress. Some defend him "
    "and dismiss such talk, but others insist he was spotted undressing in her hayloft last "
    "month.",
};
constexpr int kMinstrelRumour = 3;
constexpr int kMostDaysToMinstrel = 4;

// The replies when no rumour is heard: the staff of an empty inn (19), or
// the locals (20 and 21).
constexpr int kStaffReplyNumber = 19;
constexpr int kLocalsReplyBase = 20;
constexpr std::string_view kStaffReply = "The {word} is empty, and the staff has little to say.";
constexpr std::array<std::string_view, 2> kLocalsReplies = {
    "You try to strike up conversation, but the locals don't have anything interesting to "
    "say.",
    "The locals are suspicious of outsiders and respond to your attempts at conversation "
    "with curt and unrevealing replies.",
};

}  // namespace

void generateGossip(GeneratorContext& g) {
  RandomSource& random = g.random;
  const int level = g.inn.patronLevel;

  // The rumour and the reply test are drawn on every roll; the choice of
  // the locals' reply is drawn whenever the test fails, even where the
  // staff of an empty inn answer instead.
  int r = floorValue(random.randomUnit() * 10);
  const int test = floorValue(random.randomUnit() * 6);
  if (test > level) {
    r = kLocalsReplyBase + floorValue(random.randomUnit() * 2);
    if (level == 0) r = kStaffReplyNumber;
  }

  Text told;
  if (r == kStaffReplyNumber) {
    told = fillInFirst(kStaffReply, "word", g.inn.establishmentWord);
  } else if (r >= kLocalsReplyBase) {
    told = kLocalsReplies[r - kLocalsReplyBase];
  } else {
    told = fillInFirst(kRumours[r], "word", g.inn.establishmentWord);
    if (r == kMinstrelRumour)
      told = fillInFirst(told, "days",
                    numberText(floorValue(random.randomUnit() * kMostDaysToMinstrel) + 1));
  }
  g.inn.text.gossipText = "^" + told;
}

}  // namespace hostelry
