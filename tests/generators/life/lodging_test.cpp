// The lodging generator: room counts from the three draws and their halving,
// the sentences by count and class, the common-room and no-bed sentences, and
// the fur-floor style that overrides them all.
#include <gtest/gtest.h>

#include <string>

#include "generators/inn_steps.h"
#include "support/generator_run.h"
#include "support/scripted_random.h"

namespace hostelry {
namespace {

using testing::GeneratorRun;
using testing::innSettings;
using testing::ScriptedRandom;
using testing::slot;

const std::string noRooms = "There are no private rooms available.";
const std::string oneRoom =
    "When you ask about a place to stay, you are told that there is only one room left;";
const std::string commonRoom =
    "^^A night on the common room floor costs 1 Penny per person, but the innkeeper disclaims "
    "responsibility for your safety.";
const std::string noBed = "^^You will have to find other accomodations for the night.";
const std::string lowRooms =
    " the rooms here are unfurnished and windowless, with dirt floors. They are partitioned off "
    "from the main room by thick blankets. One such room could be rented for three Pennies.";
const std::string middleRooms =
    " the rooms here are small and modestly furnished with a single large bed. They can be "
    "rented at the rate of one Schilling per night.";
const std::string highRooms =
    " the rooms here contain hardwood floors with rugs on them, two seperate beds, and a small "
    "table with chairs for taking meals. It costs two Schillings to rent such a room for a single "
    "night, though this includes a sleeping tonic and a pot of tea brought to your room in the "
    "morning.";

std::string rooms(int n) {
  return "Inquiring about accomodations, you find that there are " + std::to_string(n) +
         " rooms available;";
}

struct LodgingCase {
  const char* name;
  int innClass, innSize, timeOfDay, patronLevel, style;
  // The three draws, given as the floors they yield: floor(u1 × 2^innSize),
  // floor(u2 × 2^patronLevel) and floor(u3 × 7).
  int sizeTerm, patronTerm, hourTerm;
  std::string expected;
};
void PrintTo(const LodgingCase& c, std::ostream* os) { *os << c.name; }

class Lodging : public ::testing::TestWithParam<LodgingCase> {};

TEST_P(Lodging, DescribesTheFreeRooms) {
  const LodgingCase& c = GetParam();
  GeneratorRun run;
  run.settings = innSettings(c.innClass, c.innSize, 2, c.timeOfDay);
  run.inn.patronLevel = static_cast<int16_t>(c.patronLevel);
  run.inn.establishmentStyle = static_cast<int16_t>(c.style);
  const int patronSlots = c.patronLevel < 0 ? 1 : 1 << c.patronLevel;
  ScriptedRandom random{slot(c.sizeTerm, 1 << c.innSize), slot(c.patronTerm, patronSlots),
                        slot(c.hourTerm, 7)};
  GeneratorContext g = run.context(random);
  generateLodging(g);
  EXPECT_EQ(run.inn.text.lodgingText, c.expected);
  EXPECT_EQ(random.drawsLeft(), 0u);
}

// Raw count = sizeTerm − patronTerm − timeOfDay + hourTerm + 2, then halved
// with ties to the even neighbour.
INSTANTIATE_TEST_SUITE_P(
    Lodging, Lodging,
    ::testing::Values(
        // Raw 1 halves to 0: a middle-class medium inn offers the floor.
        LodgingCase{"RawOneLowMiddleClass", 2, 2, 5, 0, 2, 0, 0, 4, noRooms + commonRoom},
        // Raw 1 halves to 0: no bed at all in a high-class inn or a small one.
        LodgingCase{"RawOneHighClass", 3, 2, 5, 0, 2, 0, 0, 4, noRooms + noBed},
        LodgingCase{"RawOneSmallInn", 1, 1, 5, 0, 2, 0, 0, 4, noRooms + noBed},
        // A full inn late at night: 0 − 31 − 7 + 0 + 2 is far below zero.
        LodgingCase{"NegativeCount", 2, 3, 7, 5, 3, 0, 31, 0, noRooms + commonRoom},
        // Raw 6: 3 rooms in a middle-class medium inn.
        LodgingCase{"ThreeRoomsMiddleClass", 2, 2, 1, 1, 2, 3, 0, 2,
                    rooms(3) + middleRooms + commonRoom},
        // Raw 5 halves to 2, not 3.
        LodgingCase{"HalvingTiesToEven", 2, 2, 1, 1, 2, 3, 0, 1,
                    rooms(2) + middleRooms + commonRoom},
        // Raw 2 at Matins in a large high-class inn, patron level −1: one room.
        LodgingCase{"OneRoomHighClass", 3, 3, 7, -1, 2, 7, 0, 0, oneRoom + highRooms},
        // Raw 8: 4 rooms in a small low-class inn, with no common room floor.
        LodgingCase{"SmallLowClassInnWithRooms", 1, 1, 1, 0, 2, 1, 0, 6, rooms(4) + lowRooms},
        // The fur-floor style overrides the rooms of the case above.
        LodgingCase{"FurFloorStyle", 1, 1, 1, 0, 1, 1, 0, 6,
                    "The inn has no private rooms; sleeping accomodations are furs thrown around "
                    "the dirt floor. A night on the floor costs 1 Penny per person."}),
    [](const ::testing::TestParamInfo<LodgingCase>& info) { return std::string(info.param.name); });

// The halving of every raw count up to 12, ties going to the even
// neighbour: 3, 7 and 11 round up (truncation would give one fewer), 1, 5
// and 9 down (rounding halves away from zero would give one more). A middle-class inn of the largest size at Prime with
// patron level 0 makes the raw count the size term plus 1.
TEST(LodgingHalving, TiesGoToTheEvenNeighbour) {
  const int halved[] = {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6};  // by raw count
  for (int raw = 1; raw <= 12; ++raw) {
    GeneratorRun run;
    run.settings = innSettings(2, 4, 2, 1);
    run.inn.patronLevel = 0;
    run.inn.establishmentStyle = 2;
    ScriptedRandom random{slot(raw - 1, 16), slot(0, 1), slot(0, 7)};
    GeneratorContext g = run.context(random);
    generateLodging(g);
    const int count = halved[raw];
    const std::string expected = count == 0   ? noRooms + commonRoom
                                 : count == 1 ? oneRoom + middleRooms + commonRoom
                                              : rooms(count) + middleRooms + commonRoom;
    EXPECT_EQ(run.inn.text.lodgingText, expected) << "raw count " << raw;
  }
}

}  // namespace
}  // namespace hostelry
