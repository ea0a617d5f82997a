// Each floor's map: the ground floor's with the stairs, or a floor above
// built square by square from its rooms.
#include "export/building_map.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace hostelry {
namespace {

GridRect rectOf(const SquareArea& a) { return {a.x, a.y, a.x + a.width, a.y + a.height}; }

constexpr int kOutside = -1;
constexpr int kOpen = 0;  // corridor, open floor and stairs

// Who owns each square of the building: a room's number, or kOpen.
class Owners {
 public:
  Owners(const SquareArea& inside, const UpperFloor& floor) : inside_(inside) {
    owner_.assign(static_cast<size_t>(inside_.width * inside_.height), kOpen);
    for (const LetRoom& room : floor.rooms)
      for (int y = room.area.y; y < room.area.y + room.area.height; ++y)
        for (int x = room.area.x; x < room.area.x + room.area.width; ++x) owner_[index(x, y)] = room.number;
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

// The grid line on one side of a square.
GridSegment sideLine(FloorSquare s, WallSide side) {
  const int x = s.x, y = s.y;
  switch (side) {
    case WallSide::West: return {{x, y}, {x, y + 1}};
    case WallSide::East: return {{x + 1, y}, {x + 1, y + 1}};
    case WallSide::North: return {{x, y}, {x + 1, y}};
    case WallSide::South: return {{x, y + 1}, {x + 1, y + 1}};
  }
  return {};
}

// Into the room through a door in the side of its square.
std::pair<int, int> inwards(WallSide side) {
  switch (side) {
    case WallSide::West: return {+1, 0};
    case WallSide::East: return {-1, 0};
    case WallSide::North: return {0, +1};
    case WallSide::South: return {0, -1};
  }
  return {0, 0};
}

// Square-long edges joined into the longest unbroken lines.
std::vector<GridSegment> joined(std::vector<GridSegment> edges) {
  std::sort(edges.begin(), edges.end(), [](const GridSegment& a, const GridSegment& b) {
    if (a.horizontal() != b.horizontal()) return a.horizontal();
    return a.horizontal() ? std::pair(a.a.y, a.a.x) < std::pair(b.a.y, b.a.x)
                          : std::pair(a.a.x, a.a.y) < std::pair(b.a.x, b.a.y);
  });
  std::vector<GridSegment> lines;
  for (const GridSegment& e : edges) {
    if (!lines.empty() && lines.back().horizontal() == e.horizontal() && lines.back().b == e.a) {
      lines.back().b = e.b;
      continue;
    }
    lines.push_back(e);
  }
  return lines;
}

// Where two walls meet at a corner or a junction: a point on a wall that
// runs across and on one that runs up and down.
std::vector<GridPoint> jointsOf(const std::vector<GridSegment>& walls) {
  auto on = [](const GridSegment& s, GridPoint p) {
    return s.horizontal() ? p.y == s.a.y && p.x >= s.a.x && p.x <= s.b.x : p.x == s.a.x && p.y >= s.a.y && p.y <= s.b.y;
  };
  std::set<std::pair<int, int>> points;
  for (const GridSegment& s : walls)
    for (GridPoint p : {s.a, s.b})
      for (const GridSegment& t : walls)
        if (t.horizontal() != s.horizontal() && on(t, p)) points.insert({p.x, p.y});
  std::vector<GridPoint> joints;
  for (auto [x, y] : points) joints.push_back({x, y});
  return joints;
}

PlanObject objectKind(RoomPieceKind kind) {
  switch (kind) {
    case RoomPieceKind::Rug: return PlanObject::Rug;
    case RoomPieceKind::Bed: return PlanObject::Bed;
    case RoomPieceKind::TableAndChairs: return PlanObject::TableAndChairs;
  }
  return PlanObject::None;
}

MapObject pieceObject(const RoomPiece& piece) {
  MapObject o;
  o.kind = objectKind(piece.kind);
  o.squares = rectOf(piece.area);
  return o;
}

void addStairs(FloorMap& map, const BuildingFloors& floors) {
  for (FloorSquare s : floors.stairs) {
    MapObject stairs;
    stairs.kind = PlanObject::Stairs;
    stairs.squares = {s.x, s.y, s.x + 1, s.y + 1};
    map.objects.push_back(stairs);
  }
}

}  // namespace

FloorMap buildingMap(const FloorMap& ground, const BuildingFloors& floors, int level) {
  if (level < 1 || level > static_cast<int>(floors.upper.size())) {
    FloorMap map = ground;
    addStairs(map, floors);
    return map;
  }
  const UpperFloor& floor = floors.upper[static_cast<size_t>(level - 1)];
  FloorMap map;
  map.width = ground.width;
  map.height = ground.height;
  map.planOrigin = ground.planOrigin;
  map.building = ground.building;
  map.floor = MapFloor::Boards;
  map.wallsOf = ground.wallsOf;

  // The rugs first, drawn beneath the rest.
  for (const LetRoom& room : floor.rooms)
    for (const RoomPiece& p : room.furniture)
      if (p.kind == RoomPieceKind::Rug) map.objects.push_back(pieceObject(p));
  for (const LetRoom& room : floor.rooms)
    for (const RoomPiece& p : room.furniture)
      if (p.kind != RoomPieceKind::Rug) map.objects.push_back(pieceObject(p));
  addStairs(map, floors);

  // Each room's number, for the drawing.
  for (const LetRoom& room : floor.rooms) map.labels.push_back({rectOf(room.area), std::to_string(room.number)});

  // Each room's door and window: the line they stand in stays open.
  std::vector<GridSegment> gaps;
  for (const LetRoom& room : floor.rooms) {
    MapObject door;
    door.kind = PlanObject::Door;
    door.squares = {room.door.square.x, room.door.square.y, room.door.square.x + 1, room.door.square.y + 1};
    door.span = sideLine(room.door.square, room.door.side);
    std::tie(door.dx, door.dy) = inwards(room.door.side);
    MapObject window;
    window.kind = PlanObject::Window;
    window.squares = {room.window.square.x, room.window.square.y, room.window.square.x + 1, room.window.square.y + 1};
    window.span = sideLine(room.window.square, room.window.side);
    map.objects.push_back(door);
    map.objects.push_back(window);
    gaps.push_back(door.span);
    gaps.push_back(window.span);
  }

  const SquareArea& in = floors.inside;
  const Owners owners(in, floor);
  std::vector<GridSegment> edges;
  for (int y = in.y; y <= in.y + in.height; ++y)
    for (int x = in.x; x <= in.x + in.width; ++x) {
      const FloorSquare s{static_cast<int16_t>(x), static_cast<int16_t>(y)};
      // The line west of square (x, y), and the one north of it.
      for (const auto& [side, other] : {std::pair{WallSide::West, owners.at(x - 1, y)},
                                        std::pair{WallSide::North, owners.at(x, y - 1)}}) {
        if ((side == WallSide::West && y == in.y + in.height) || (side == WallSide::North && x == in.x + in.width))
          continue;
        const GridSegment line = sideLine(s, side);
        if (other != owners.at(x, y) && std::find(gaps.begin(), gaps.end(), line) == gaps.end()) edges.push_back(line);
      }
    }
  map.walls = joined(std::move(edges));
  map.joints = jointsOf(map.walls);
  return map;
}

}  // namespace hostelry
