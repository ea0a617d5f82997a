// The names of the floors and of the wall sides.
#include "inn/floors.h"

#include <charconv>

namespace hostelry {

std::string floorName(int level) { return level == 0 ? "ground floor" : "floor " + std::to_string(level); }

std::string floorWord(int level) { return level == 0 ? "ground" : std::to_string(level); }

int floorOfWord(std::string_view word) {
  if (word == "ground") return 0;
  if (word == "upper") return 1;
  int level = -1;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), level);
  if (error != std::errc() || end != word.data() + word.size() || level < 0) return -1;
  return level;
}

const char* wallSideName(WallSide side) {
  switch (side) {
    case WallSide::West: return "west";
    case WallSide::South: return "south";
    case WallSide::East: return "east";
    case WallSide::North: return "north";
  }
  return "north";
}

}  // namespace hostelry
