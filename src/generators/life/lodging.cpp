// Lodging: the private rooms free for the night, what they are like and
// cost, and whether the party may sleep on the common room floor.
//
// The number of free rooms grows with the inn's size and shrinks with the
// hour and with how full the patrons step left the inn; it is rolled, then
// halved. The room description and price come by class. An inn of the
// smoke-filled first style has no private rooms at all.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/text.h"
#include "generators/inn_steps.h"
#include "inn/room_grades.h"
#include "generators/phrases.h"

namespace hostelry {
namespace {

constexpr std::string_view kNoRooms = "There are no private rooms available.";
constexpr std::string_view kOneRoom =
    "When you ask about a place to stay, you are told that there is only one room left;";
constexpr std::string_view kRoomsStart = "Inquiring about accomodations, you find that there are";
constexpr std::string_view kRoomsEnd = " rooms available;";
constexpr std::string_view kCommonRoom =
    "^^A night on the common room floor costs 1 Penny per person, but the innkeeper "
    "disclaims responsibility for your safety.";
constexpr std::string_view kNoBed = "^^You will have to find other accomodations for the night.";
// The smoke-filled room with dirt floors covered with furs.
constexpr int kFurFloorStyle = 1;
constexpr std::string_view kFurFloor =
    "The inn has no private rooms; sleeping accomodations are furs thrown around the dirt "
    "floor. A night on the floor costs 1 Penny per person.";

}  // namespace

void generateLodging(GeneratorContext& g) {
  const InnSettings& settings = g.settings;
  g.inn.lodgingRoll = g.random.state();
  g.inn.lodgingPatronLevel = g.inn.patronLevel;

  const double u1 = g.random.randomUnit();
  const double u2 = g.random.randomUnit();
  const double u3 = g.random.randomUnit();
  int roomCount = toInteger(floorValue(u1 * std::pow(2.0, settings.innSize)) -
                            floorValue(u2 * std::pow(2.0, g.inn.patronLevel)) -
                            settings.timeOfDay + floorValue(u3 * 7) + 2);
  if (roomCount > 0) roomCount = toInteger(roomCount / 2.0);  // ties to the even neighbour

  Text text;
  if (roomCount < 1) {
    text = str(kNoRooms);
  } else {
    if (roomCount == 1)
      text = str(kOneRoom);
    else
      text = str(kRoomsStart) + numberText(roomCount) + str(kRoomsEnd);
    const RoomGrade& grade = kRoomGrades[settings.innClass];
    text += str(grade.description) + str(grade.price);
  }

  if (settings.innClass < 3 && settings.innSize > 1) text += str(kCommonRoom);
  if (roomCount < 1 && (settings.innClass == 3 || settings.innSize == 1)) text += str(kNoBed);

  if (g.inn.establishmentStyle == kFurFloorStyle) text = str(kFurFloor);

  g.inn.text.lodgingText = text;
  g.inn.freeRooms = static_cast<int16_t>(
      g.inn.establishmentStyle == kFurFloorStyle ? 0 : std::max(roomCount, 0));
}

}  // namespace hostelry
