// The patrons: who else is in the inn when the party walks in.
//
// generatePatrons fixes how busy the hour is (crowdModifier) and how full
// the inn is (patronLevel), which the food, lodging and gossip read later,
// and writes the patrons paragraph. A quiet inn gets one fixed sentence; an
// inn with a few guests names one group; a full inn tells how many people
// are there and names two different groups, with perhaps some notable
// patrons of the locality between them. Each group is built from a group
// phrase and two descriptor phrases drawn fresh for it; a descriptor that
// comes out empty leaves exactly one blank, since every descriptor carries
// its own trailing blank.
#include <array>
#include <string_view>

#include "generators/inn_steps.h"
#include "generators/phrases.h"
#include "inn/localities.h"

namespace hostelry {
namespace {

// By timeOfDay 1..7 (Prime .. Matins).
constexpr std::array<int, 8> kCrowdModifierByHour = {0, +1, -1, 0, -1, +2, +1, -2};

constexpr std::string_view kQuietSentence =
    "The place is quiet in the absence of any other customers";
constexpr std::string_view kFewGuestsOpening = "The place is empty, save for ";
constexpr std::string_view kCrowdOpeningBefore = "There are";
constexpr std::string_view kCrowdOpeningAfter = " people in the establishment, among them ";
constexpr std::string_view kSecondGroupJoin = ", and ";

// Front descriptors other than a hair colour, by v 0..12 (class shifts v by 3).
constexpr std::array<std::string_view, 13> kBuildAdjectives = {
    "grubby-faced ", "large-nosed ", "chinless ",    "short ",       "world-weary ",
    "hawk faced ",   "stocky ",      "tall ",        "bright eyed ", "slender ",
    "well-dressed ", "handsome ",    "smooth-voiced "};
constexpr std::string_view kHairedSuffix = " haired ";

// By w 0..9 (class shifts w by 2).
constexpr std::array<std::string_view, 10> kBackDescriptors = {
    "with a limp ",          "in torn clothes ",        "carrying a shortsword ",
    "carrying an infant ",   "in black clothes ",       "in ringmail armor ",
    "with a clear complexion ", "with high cheekbones ", "wearing a gold ring ",
    "wearing a finely wrought amulet "};

// The groups by group number 0..12. {front} and {back} stand for the two
// descriptors of the group being built.
constexpr std::array<std::string_view, 13> kGroupPhrases = {
    "four old crones {back}sharing a meal",
    "a farmer {back}and his two sons",
    "a group of {front}miners",
    "three suspicious urchins who glance warily about as they talk in low voices",
    "two {front}foreigners who keep to themselves",
    "a robe brooding over his cup",
    "a man talking boisterously with two {front}friends",
    "a young lady {back}who sits off to the side and converses with a {front}man",
    "a pair of flautists playing a solemn tune",
    "a merchant with his two {front}bodyguards and a woman {back}who sits beside him",
    "a {front}woman {back}sitting alone",
    "a {front}man dressed in a fine cloak flirting with a waitress who laughs "
    "ostentatiously at his witticisms",
    "a {front}nobleman {back}holding court at the head of a long table",
};
// Group 8's musicians give way to a juggler now and then.
constexpr int kMusiciansGroup = 8;
constexpr std::string_view kJugglerPhrase = "a {front}juggler, performing for coins";

// The notable patrons come by row: the locality's own (its row in
// inn/localities.h), or another drawn by the override. Rows 9 and 10, past
// the localities and reached only through the override, bring one exotic
// patron; {creature} is the locality setting's, not the row's.
constexpr std::array<std::string_view, 6> kExoticPatrons = {
    ", a woman of unnatural and frightening beauty sitting quietly by herself",
    ", a man in a blue alchemist's robe sorting through a chest of reagents",
    ", a tall robe who walks with an eerie, languid grace with his hood pulled low",
    ", a merchant with three red eyed {creature} chained together by iron collars around "
    "their necks",
    ", a mystic in a green cloak meditating with a stick of incence in front of him",
    ", a pair of armed men laughing at an old man pleading them to locate a relic from a "
    "ruin",
};

// Builds one group: its two descriptors are drawn whatever the phrase uses.
Text buildGroup(GeneratorContext& g, int groupNumber) {
  RandomSource& random = g.random;
  const int innClass = g.settings.innClass;

  const int hair = floorValue(random.randomUnit() * 8) + 1;
  Text front = Text(hairColourNames[hair]) + Text(kHairedSuffix);
  if (random.randomUnit() < 0.6)
    front = kBuildAdjectives[floorValue(random.randomUnit() * 7) + 3 * innClass - 3];
  if (random.randomUnit() < 0.3) front.clear();

  Text back(kBackDescriptors[floorValue(random.randomUnit() * 6) + 2 * innClass - 2]);
  if (random.randomUnit() < 0.3) back.clear();

  std::string_view phrase = kGroupPhrases[groupNumber];
  if (groupNumber == kMusiciansGroup && random.randomUnit() < 0.3) phrase = kJugglerPhrase;
  return fillInEvery(fillInEvery(phrase, "front", front), "back", back);
}

// The notable patrons that may follow the first group of a full inn.
Text specialPatrons(GeneratorContext& g) {
  RandomSource& random = g.random;
  const int innClass = g.settings.innClass;
  const int innSize = g.settings.innSize;

  int row = g.settings.locality;
  if (random.randomUnit() < 0.3) row = floorValue(random.randomUnit() * 10) + 1;

  if (row >= static_cast<int>(kLocalities.size())) {
    const std::string_view creature = kLocalities[static_cast<size_t>(g.settings.locality)].creature;
    return fillInEvery(kExoticPatrons[floorValue(random.randomUnit() * 6)], "creature",
                  Text(creature));
  }

  const LocalityRow& notables = kLocalities[static_cast<size_t>(row)];
  Text added;
  if (random.randomUnit() * 40 < 2 * innClass + innSize) added += notables.firstNotable;
  if (random.randomUnit() * 40 < 2 * innSize - innClass + 1) added += notables.secondNotable;
  return added;
}

}  // namespace

void generatePatronsAndGossip(GeneratorContext& g) {
  generatePatrons(g);
  generateGossip(g);
}

void generatePatrons(GeneratorContext& g) {
  RandomSource& random = g.random;
  Inn& inn = g.inn;
  const int innClass = g.settings.innClass;
  const int innSize = g.settings.innSize;

  inn.crowdModifier = static_cast<int16_t>(kCrowdModifierByHour[g.settings.timeOfDay]);
  const int crowd = inn.crowdModifier + innSize;
  inn.patronLevel = static_cast<int16_t>(floorValue(random.randomUnit() * crowd));

  Text sentence;
  if (inn.patronLevel <= 0) {
    sentence = kQuietSentence;
  } else {
    if (inn.patronLevel == 1) {
      sentence = kFewGuestsOpening;
    } else {
      const long people = (1L << (inn.patronLevel - 1)) + 10 +
                          floorValue(random.randomUnit() * innSize * 4);
      sentence = Text(kCrowdOpeningBefore) + numberText(people) + Text(kCrowdOpeningAfter);
    }

    const int firstGroup = floorValue(random.randomUnit() * 6) + 2 * innClass + innSize - 3;
    sentence += buildGroup(g, firstGroup);

    if (inn.patronLevel >= 2) {
      sentence += specialPatrons(g);
      int secondGroup;
      do {
        secondGroup = floorValue(random.randomUnit() * 5) + 2 * innClass + innSize - 3;
      } while (secondGroup == firstGroup);
      sentence += Text(kSecondGroupJoin) + buildGroup(g, secondGroup);
    }
  }

  inn.text.patronsText = "^" + sentence + ".^";
}

}  // namespace hostelry
