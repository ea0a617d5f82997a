// The host's greeting: the person by class and size, the hair rules, and the
// sentence by class, with the well-run high-class inn's own sentence.
#include <gtest/gtest.h>

#include <ostream>

#include "generators/inn_steps.h"
#include "support/generator_run.h"
#include "support/scripted_random.h"

namespace hostelry {
namespace {

using testing::GeneratorRun;
using testing::innSettings;
using testing::ScriptedRandom;
using testing::slot;

constexpr double keepHair = 0.7;   // the coin at or above 0.5 keeps the hair phrase
constexpr double emptyHair = 0.2;  // below 0.5 empties it

struct GreetingCase {
  const char* label;
  int innClass, innSize, style;
  double hair, person, coin;
  const char* expected;
};

void PrintTo(const GreetingCase& c, std::ostream* os) { *os << c.label; }

class Greeting : public ::testing::TestWithParam<GreetingCase> {};

TEST_P(Greeting, ComposesTheSentenceFromItsThreeDraws) {
  const GreetingCase& c = GetParam();
  GeneratorRun run;
  run.settings = innSettings(c.innClass, c.innSize);
  run.inn.establishmentStyle = static_cast<int16_t>(c.style);
  ScriptedRandom random{c.hair, c.person, c.coin};
  GeneratorContext g = run.context(random);


  composeGreeting(g);

  EXPECT_EQ(run.inn.text.greetingText, c.expected);
  EXPECT_EQ(random.drawsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    ByClassSizeAndStyle, Greeting,
    ::testing::Values(
        // Low class: persons 0..5; the old woman's hair is always grey.
        GreetingCase{"LowOldWomanIsGrey", 1, 3, 1, slot(2, 8), slot(0, 6), keepHair,
                     "^A scowling old woman with grey hair gets up from a stool to welcome you "
                     "to the establishment.^"},
        GreetingCase{"LowLargeYouthKeepsDrawnHair", 1, 3, 2, slot(6, 8), slot(1, 6), keepHair,
                     "^A surly youth with auburn hair gets up from a stool to welcome you to "
                     "the establishment.^"},
        GreetingCase{"LowHairEmptied", 1, 4, 1, slot(6, 8), slot(5, 6), emptyHair,
                     "^A buxom serving waitress gets up from a stool to welcome you to the "
                     "establishment.^"},
        // Small and medium-sized inns: persons 1 and 2 are the old man (grey) and the stout man.
        GreetingCase{"SmallGrizzledOldManIsGrey", 1, 1, 2, slot(0, 8), slot(1, 6), keepHair,
                     "^A grizzled old man with grey hair gets up from a stool to welcome you "
                     "to the establishment.^"},
        GreetingCase{"MediumStoutManKeepsDrawnHair", 1, 2, 2, slot(2, 8), slot(2, 6), keepHair,
                     "^A stout man with sandy hair gets up from a stool to welcome you to the "
                     "establishment.^"},
        GreetingCase{"LargeShyGirl", 1, 3, 2, slot(7, 8), slot(2, 6), keepHair,
                     "^A shy, innocent girl with red hair gets up from a stool to welcome you "
                     "to the establishment.^"},
        // Middle class: persons 1..5, never the old woman.
        GreetingCase{"MiddleLowestDrawIsPersonOne", 2, 4, 3, slot(0, 8), 0.0, emptyHair,
                     "^A surly youth approaches you and inquires about your business.^"},
        GreetingCase{"MiddleHighestDrawIsPersonFive", 2, 1, 4, slot(0, 8), slot(4, 5), keepHair,
                     "^A buxom serving waitress with platinum hair approaches you and "
                     "inquires about your business.^"},
        // High class: persons 2..5, at the bar unless the inn is well-run.
        GreetingCase{"HighCozyAtTheBar", 3, 1, 5, slot(1, 8), slot(0, 4), keepHair,
                     "^A well dressed man stands behind a bar, chatting with a stout man with "
                     "blonde hair carrying an empty tray.^"},
        GreetingCase{"HighLargeCozyAtTheBar", 3, 3, 5, slot(7, 8), slot(0, 4), emptyHair,
                     "^A well dressed man stands behind a bar, chatting with a shy, innocent "
                     "girl carrying an empty tray.^"},
        GreetingCase{"HighWellRunGreetsDirectly", 3, 4, 6, slot(4, 8), slot(3, 4), keepHair,
                     "^A buxom serving waitress with dark hair greets you presently and asks "
                     "if there's anything you need.^"},
        // Style 6 outside the high class (not produced by the establishment step) keeps
        // the sentence of the class.
        GreetingCase{"WellRunSentenceBelongsToHighClass", 2, 4, 6, slot(4, 8), slot(2, 5),
                     emptyHair,
                     "^A polite young man approaches you and inquires about your business.^"}),
    [](const ::testing::TestParamInfo<GreetingCase>& info) { return info.param.label; });

}  // namespace
}  // namespace hostelry
