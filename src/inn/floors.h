// The building floor by floor: the stairs, and the rooms to let above.
//
// The ground floor is the floor plan; the floors above it have the same
// outline and hold the private rooms the Lodging text speaks of, the free
// ones and the taken ones, each with a door onto a corridor, a window in
// an outside wall and the furniture its class's rooms are said to have.
// Stairs join every floor on the same squares.
//
// Everything here stands on the 5-foot squares of the building's maps, as
// whole squares counted from the map's top-left corner; every floor's map
// has the ground floor's extent, so a square is the same place on each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hostelry {

struct FloorSquare {
  int16_t x = 0, y = 0;
  bool operator==(const FloorSquare&) const = default;
};

// The squares x .. x + width - 1 by y .. y + height - 1.
struct SquareArea {
  int16_t x = 0, y = 0, width = 0, height = 0;
  bool contains(FloorSquare s) const { return s.x >= x && s.x < x + width && s.y >= y && s.y < y + height; }
  bool operator==(const SquareArea&) const = default;
};

// A wall side of a square or a room, numbered as the plan's door side.
enum class WallSide : uint8_t { West = 0, South = 1, East = 2, North = 3 };

// What stands in a room.
enum class RoomPieceKind : uint8_t { Rug, Bed, TableAndChairs };

// A piece of furniture: the squares it takes.
struct RoomPiece {
  RoomPieceKind kind = RoomPieceKind::Bed;
  SquareArea area;
  bool operator==(const RoomPiece&) const = default;
};

// A door or window: the square it opens from and the side of it it is in.
struct WallOpening {
  FloorSquare square;
  WallSide side = WallSide::North;
  bool operator==(const WallOpening&) const = default;
};

struct LetRoom {
  int16_t number = 0;  // 1, 2, ... through the building, floor by floor
  bool free = false;   // free tonight, or taken by one of the patrons
  SquareArea area;
  WallOpening door;    // onto the corridor
  WallOpening window;  // in an outside wall
  int16_t beds = 0;
  std::vector<RoomPiece> furniture;  // the rug first, drawn beneath the rest
  bool operator==(const LetRoom&) const = default;
};

struct UpperFloor {
  int16_t level = 1;                 // 1 is the floor above the ground floor
  std::vector<LetRoom> rooms;
  std::vector<FloorSquare> corridor;  // the open squares between the rooms and the stairs
  bool operator==(const UpperFloor&) const = default;
};

struct BuildingFloors {
  SquareArea inside;                // the squares within the outer walls, on every floor
  std::vector<FloorSquare> stairs;  // the same squares on every floor
  std::vector<UpperFloor> upper;    // level 1 first; none for an inn without rooms above
  // What the Lodging text says of the rooms: their furnishings in its
  // words, and the price sentence.
  std::vector<std::string> furnishings;
  std::string price;
  bool operator==(const BuildingFloors&) const = default;

  // How many floors there are, the ground floor included.
  int floorCount() const { return 1 + static_cast<int>(upper.size()); }
};

// A floor's name in words: "ground floor", "floor 1", ...; and its word
// for --floor and file names: "ground", "1", ...
std::string floorName(int level);
std::string floorWord(int level);
// The floor a --floor word names ("ground" or 0, "upper" for floor 1, or
// its number), or -1 for a word that names none.
int floorOfWord(std::string_view word);
// The name of a wall side: "west", "south", "east", "north".
const char* wallSideName(WallSide side);

}  // namespace hostelry
