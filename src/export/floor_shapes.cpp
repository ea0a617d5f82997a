// A floor above as shapes: every square's owner, then a wall along each
// grid line between two owners, broken where a door or window stands.
#include "export/floor_shapes.h"

#include <algorithm>

namespace hostelry {
namespace {

constexpr int kU = kShapeUnitsPerSquare;
constexpr int kOutside = -1;
constexpr int kOpen = 0;  // corridor, open floor and stairs

// Who owns each square of the building: a room's number, or kOpen.
class Owners {
 public:
  Owners(const BuildingFloors& floors, const UpperFloor& floor) : inside_(floors.inside) {
    owner_.assign(static_cast<size_t>(inside_.width * inside_.height), kOpen);
    for (const LetRoom& room : floor.rooms)
      for (int y = room.area.y; y < room.area.y + room.area.height; ++y)
        for (int x = room.area.x; x < room.area.x + room.area.width; ++x)
          owner_[index(x, y)] = room.number;
  }
  int at(int x, int y) const {
    if (!inside_.contains({static_cast<int16_t>(x), static_cast<int16_t>(y)})) return kOutside;
    return owner_[index(x, y)];
  }

 private:
  size_t index(int x, int y) const { return static_cast<size_t>((y - inside_.y) * inside_.width + (x - inside_.x)); }
  SquareArea inside_;
  std::vector<int> owner_;
};

// The grid line on one side of a square, as a line of units.
ShapeLine sideLine(FloorSquare s, WallSide side) {
  const int x = kU * s.x, y = kU * s.y;
  switch (side) {
    case WallSide::West: return {x, y, x, y + kU};
    case WallSide::East: return {x + kU, y, x + kU, y + kU};
    case WallSide::North: return {x, y, x + kU, y};
    case WallSide::South: return {x, y + kU, x + kU, y + kU};
  }
  return {};
}

// Unit-square edges joined into the longest unbroken lines.
std::vector<ShapeLine> joined(std::vector<ShapeLine> edges) {
  auto vertical = [](const ShapeLine& l) { return l.x0 == l.x1; };
  std::sort(edges.begin(), edges.end(), [&](const ShapeLine& a, const ShapeLine& b) {
    if (vertical(a) != vertical(b)) return vertical(b);
    return vertical(a) ? std::pair(a.x0, a.y0) < std::pair(b.x0, b.y0) : std::pair(a.y0, a.x0) < std::pair(b.y0, b.x0);
  });
  std::vector<ShapeLine> lines;
  for (const ShapeLine& e : edges) {
    if (!lines.empty()) {
      ShapeLine& last = lines.back();
      if (vertical(last) && vertical(e) && last.x0 == e.x0 && last.y1 == e.y0) {
        last.y1 = e.y1;
        continue;
      }
      if (!vertical(last) && !vertical(e) && last.y0 == e.y0 && last.x1 == e.x0) {
        last.x1 = e.x1;
        continue;
      }
    }
    lines.push_back(e);
  }
  return lines;
}

}  // namespace

FloorShapes floorShapes(const BuildingFloors& floors, int level) {
  FloorShapes shapes;
  shapes.level = level;
  const SquareArea& in = floors.inside;
  shapes.building = {kU * in.x, kU * in.y, kU * (in.x + in.width), kU * (in.y + in.height)};
  for (FloorSquare s : floors.stairs) shapes.stairs.push_back({kU * s.x, kU * s.y, kU * s.x + kU, kU * s.y + kU});
  if (level < 1 || level > static_cast<int>(floors.upper.size())) return shapes;
  const UpperFloor& floor = floors.upper[static_cast<size_t>(level - 1)];
  const Owners owners(floors, floor);

  // The lines that stay open: a door or window on its square's side.
  std::vector<ShapeLine> gaps;
  for (const LetRoom& room : floor.rooms) {
    shapes.doors.push_back(sideLine(room.door.square, room.door.side));
    shapes.windows.push_back(sideLine(room.window.square, room.window.side));
    shapes.rooms.push_back({room.number, room.free,
                            {kU * room.area.x, kU * room.area.y, kU * (room.area.x + room.area.width),
                             kU * (room.area.y + room.area.height)}});
  }
  gaps.insert(gaps.end(), shapes.doors.begin(), shapes.doors.end());
  gaps.insert(gaps.end(), shapes.windows.begin(), shapes.windows.end());
  auto isGap = [&gaps](const ShapeLine& l) { return std::find(gaps.begin(), gaps.end(), l) != gaps.end(); };

  std::vector<ShapeLine> edges;
  for (int y = in.y; y <= in.y + in.height; ++y)
    for (int x = in.x; x <= in.x + in.width; ++x) {
      const FloorSquare s{static_cast<int16_t>(x), static_cast<int16_t>(y)};
      // The line west of square (x, y), and the one north of it.
      if (y < in.y + in.height && owners.at(x - 1, y) != owners.at(x, y)) {
        const ShapeLine l = sideLine(s, WallSide::West);
        if (!isGap(l)) edges.push_back(l);
      }
      if (x < in.x + in.width && owners.at(x, y - 1) != owners.at(x, y)) {
        const ShapeLine l = sideLine(s, WallSide::North);
        if (!isGap(l)) edges.push_back(l);
      }
    }
  shapes.walls = joined(std::move(edges));

  for (const LetRoom& room : floor.rooms)
    for (const RoomPiece& p : room.furniture)
      if (p.kind == RoomPieceKind::Rug) shapes.furniture.push_back(p);
  for (const LetRoom& room : floor.rooms)
    for (const RoomPiece& p : room.furniture)
      if (p.kind != RoomPieceKind::Rug) shapes.furniture.push_back(p);
  return shapes;
}

}  // namespace hostelry
