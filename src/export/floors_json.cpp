// The building's floors in the JSON document.
#include "export/floors_json.h"

#include "export/json_export.h"

namespace hostelry {
namespace {

void appendSquare(std::string& out, FloorSquare s) {
  out += "{\"x\":" + std::to_string(s.x) + ",\"y\":" + std::to_string(s.y) + '}';
}

void appendOpening(std::string& out, const WallOpening& o) {
  // The side's name goes between plain quotes without jsonUtf8String, so it must hold no quote,
  // backslash or control character.
  out += "{\"x\":" + std::to_string(o.square.x) + ",\"y\":" + std::to_string(o.square.y) + ",\"side\":\"" +
         wallSideName(o.side) + "\"}";
}

// Furnishings and price come from the building, not the room, so each room's object repeats the
// same values.
void appendRoom(std::string& out, const LetRoom& room, const BuildingFloors& floors) {
  out += "{\"number\":" + std::to_string(room.number);
  out += ",\"free\":";
  out += room.free ? "true" : "false";
  out += ",\"beds\":" + std::to_string(room.beds);
  out += ",\"furnishings\":[";
  for (size_t i = 0; i < floors.furnishings.size(); ++i) {
    // The comma goes before each item but the first, so no furnishings give [] and two give one
    // comma.
    if (i > 0) out += ',';
    out += jsonUtf8String(floors.furnishings[i]);
  }
  out += "],\"price\":" + jsonUtf8String(floors.price);
  const SquareArea& a = room.area;
  out += ",\"area\":{\"x\":" + std::to_string(a.x) + ",\"y\":" + std::to_string(a.y) +
         ",\"width\":" + std::to_string(a.width) + ",\"height\":" + std::to_string(a.height) + '}';
  out += ",\"door\":";
  appendOpening(out, room.door);
  out += ",\"window\":";
  appendOpening(out, room.window);
  out += '}';
}

// The stairs are also the building's, so every level lists the same squares; only level, name and
// rooms differ.
void appendFloor(std::string& out, int level, const std::vector<LetRoom>& rooms, const BuildingFloors& floors) {
  out += "{\"level\":" + std::to_string(level) + ",\"name\":" + jsonUtf8String(floorName(level));
  out += ",\"stairs\":[";
  for (size_t i = 0; i < floors.stairs.size(); ++i) {
    if (i > 0) out += ',';
    appendSquare(out, floors.stairs[i]);
  }
  out += "],\"rooms\":[";
  for (size_t i = 0; i < rooms.size(); ++i) {
    if (i > 0) out += ',';
    appendRoom(out, rooms[i], floors);
  }
  out += "]}";
}

}  // namespace

void appendFloorsJson(std::string& out, const BuildingFloors& floors) {
  out += '[';
  // The ground floor is written even when nothing stands above it, with an empty rooms array.
  // Since it is always first, the loop can put a comma before every upper floor: two of them give
  // three objects and two commas.
  appendFloor(out, 0, {}, floors);
  for (const UpperFloor& floor : floors.upper) {
    out += ',';
    appendFloor(out, floor.level, floor.rooms, floors);
  }
  out += ']';
}

}  // namespace hostelry
