// The floors above: the stairs from the ground floor, then the rooms to let
// laid out floor by floor, in these steps:
//
// 1. The outline: the squares inside the ground floor's outer walls.
// 2. The stairs: at the end of the ground floor's passage when it has one
//    whose end square is clear, else on the clear square beside a wall
//    farthest from the door.
// 3. The corridor: along the middle row, with a spur from it to the stairs
//    when they stand off that row. The rows on either side are the two
//    bands the rooms stand in, each one room deep from the corridor to an
//    outside wall; the spur cuts its band into runs.
// 4. The rooms: as many on each floor as its runs hold (two squares wide
//    each), the rest on the floors above; on a floor, the rooms go to the
//    runs in turn, the longest first.
// 5. Each run's rooms, in the floors' stream: every room two squares wide,
//    widened a square at a time (a room chosen at random each time) up to
//    four while the run has room; what is left at the run's end stays open
//    floor. Then, room by room, the square of its door onto the corridor
//    and the square of its window in the outside wall.
// 6. Which rooms are free: as many as the Lodging text says, chosen at
//    random among all the rooms of the building.
#include "generators/establishment/upper_floors.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

#include "base/random_source.h"
#include "base/stream_seed.h"
#include "generators/inn_steps.h"
#include "generators/life/room_grades.h"

namespace hostelry {
namespace {

constexpr int kCentreRow = 9;
constexpr int kCentreColumn = 20;
constexpr int kUnits = 4;           // units to a square
constexpr int kSmallestRoom = 2;    // squares across
constexpr int kWidestRoom = 4;

// Square column of a plan column, and the plan columns of a square column.
int squareOfColumn(int column) { return (column + 1) / 2; }

// What the stairs may share a square with: open floor, a wall that runs
// along the square's edge (a square is two plan columns, so a wall cell in
// one of them is a wall on the square's side), or the passage's arrow that
// points up them. A square of wall alone, or one that holds any object or
// the door, is not clear.
bool squareClear(const PlanCells& plan, FloorSquare s) {
  const PlanFeature a = plan.at(s.y, 2 * s.x - 1), b = plan.at(s.y, 2 * s.x);
  auto allowed = [](PlanFeature f) {
    return f == PlanFeature::Floor || f == PlanFeature::Wall || f == PlanFeature::PassageMark;
  };
  return allowed(a) && allowed(b) && (a == PlanFeature::Floor || b == PlanFeature::Floor);
}

// The square just inside the doorway.
FloorSquare doorSquare(const PlanCells& plan, const SquareArea& inside) {
  FloorSquare s{static_cast<int16_t>(squareOfColumn(kCentreColumn)), static_cast<int16_t>(kCentreRow)};
  switch (plan.doorSide) {
    case 0: s.x = inside.x; break;
    case 1: s.y = static_cast<int16_t>(inside.y + inside.height - 1); break;
    case 2: s.x = static_cast<int16_t>(inside.x + inside.width - 1); break;
    default: s.y = inside.y; break;
  }
  return s;
}

FloorSquare clampInto(const SquareArea& a, int x, int y) {
  return {static_cast<int16_t>(std::clamp(x, static_cast<int>(a.x), a.x + a.width - 1)),
          static_cast<int16_t>(std::clamp(y, static_cast<int>(a.y), a.y + a.height - 1))};
}

// The end of the passage: from its arrow, along the way it points, to the
// last cell before a wall.
std::optional<FloorSquare> passageEnd(const PlanCells& plan, const SquareArea& inside) {
  for (int r = 0; r < PlanCells::kRows; ++r)
    for (int c = 1; c <= PlanCells::kColumns; ++c) {
      if (plan.at(r, c) != PlanFeature::PassageMark) continue;
      int dx = 0, dy = 0;
      switch (static_cast<unsigned char>(plan.glyph(r, c))) {
        case 0x10: dx = +1; break;  // ►
        case 0x11: dx = -1; break;  // ◄
        case 0x18: dy = -1; break;  // ↑
        case 0x19: dy = +1; break;  // ↓
        default: continue;
      }
      int er = r, ec = c;
      while (!isWallLike(plan.at(er + dy, ec + dx)) && plan.at(er + dy, ec + dx) != PlanFeature::Outside) {
        er += dy;
        ec += dx;
      }
      return clampInto(inside, squareOfColumn(ec), er);
    }
  return std::nullopt;
}

int distance(FloorSquare a, FloorSquare b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// Step 3: the squares of each kind on an upper floor.
struct FloorFrame {
  int corridorRow = 0;
  std::vector<FloorSquare> spur;  // from the stairs' row to the corridor's, the stairs excluded
  struct Run {
    int x0, length, y0, height;
    WallSide outside;  // the outside wall the band's rooms reach
  };
  std::vector<Run> runs;
  int capacity() const {
    int n = 0;
    for (const Run& r : runs) n += r.length / kSmallestRoom;
    return n;
  }
};

FloorFrame floorFrame(const SquareArea& inside, FloorSquare stairs) {
  FloorFrame frame;
  frame.corridorRow = inside.y + (inside.height - 1) / 2;
  const int step = stairs.y < frame.corridorRow ? 1 : -1;
  for (int y = stairs.y + step; y != frame.corridorRow && stairs.y != frame.corridorRow; y += step)
    frame.spur.push_back({stairs.x, static_cast<int16_t>(y)});

  struct Band {
    int y0, height;
    WallSide outside;
  };
  const Band bands[2] = {
      {inside.y, frame.corridorRow - inside.y, WallSide::North},
      {frame.corridorRow + 1, inside.y + inside.height - frame.corridorRow - 1, WallSide::South},
  };
  for (const Band& band : bands) {
    if (band.height < kSmallestRoom) continue;
    const bool cut = stairs.y >= band.y0 && stairs.y < band.y0 + band.height;
    auto addRun = [&](int x0, int x1) {
      if (x1 - x0 >= kSmallestRoom) frame.runs.push_back({x0, x1 - x0, band.y0, band.height, band.outside});
    };
    if (cut) {
      addRun(inside.x, stairs.x);
      addRun(stairs.x + 1, inside.x + inside.width);
    } else {
      addRun(inside.x, inside.x + inside.width);
    }
  }
  return frame;
}

// Step 4: how many rooms each run of a floor holds.
std::vector<int> roomsPerRun(const FloorFrame& frame, int rooms) {
  std::vector<size_t> order(frame.runs.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return frame.runs[a].length > frame.runs[b].length; });
  std::vector<int> count(frame.runs.size(), 0);
  while (rooms > 0) {
    bool placed = false;
    for (size_t i : order) {
      if (rooms == 0) break;
      if ((count[i] + 1) * kSmallestRoom > frame.runs[i].length) continue;
      ++count[i];
      --rooms;
      placed = true;
    }
    if (!placed) break;
  }
  return count;
}

// A piece placed in a room's own terms: along the outside wall from the
// room's west edge, and in from the outside wall (depth), in units.
RoomPiece placed(RoomPieceKind kind, const SquareArea& area, WallSide outside, int a0, int a1, int d0, int d1) {
  const int ux = kUnits * area.x, uy = kUnits * area.y, uh = kUnits * area.height;
  RoomPiece p{kind, static_cast<int16_t>(ux + a0), 0, static_cast<int16_t>(ux + a1), 0};
  if (outside == WallSide::North) {
    p.y0 = static_cast<int16_t>(uy + d0);
    p.y1 = static_cast<int16_t>(uy + d1);
  } else {
    p.y0 = static_cast<int16_t>(uy + uh - d1);
    p.y1 = static_cast<int16_t>(uy + uh - d0);
  }
  return p;
}

// The furniture of the class's rooms, kept clear of the door's square: a
// large bed in the square column farthest from the door; or a rug, two beds
// against the outside wall's corners and a small table with a chair on
// either side by the corridor wall, farthest from the door.
std::vector<RoomPiece> furnish(const RoomGrade& grade, const SquareArea& area, WallSide outside, int doorColumn) {
  const int uw = kUnits * area.width, uh = kUnits * area.height;
  const int far = doorColumn - area.x < area.width / 2 ? area.width - 1 : 0;
  const int fa = kUnits * far;
  std::vector<RoomPiece> pieces;
  if (grade.rugs) pieces.push_back(placed(RoomPieceKind::Rug, area, outside, 1, uw - 1, 1, uh - 1));
  if (grade.largeBed) pieces.push_back(placed(RoomPieceKind::LargeBed, area, outside, fa, fa + kUnits, 0, 7));
  if (!grade.largeBed && grade.beds >= 2) {
    pieces.push_back(placed(RoomPieceKind::Bed, area, outside, 0, 3, 0, 5));
    pieces.push_back(placed(RoomPieceKind::Bed, area, outside, uw - 3, uw, 0, 5));
  }
  if (grade.tableWithChairs) {
    pieces.push_back(placed(RoomPieceKind::Table, area, outside, fa + 1, fa + 3, uh - 3, uh - 1));
    pieces.push_back(placed(RoomPieceKind::Chair, area, outside, fa, fa + 1, uh - 3, uh - 2));
    pieces.push_back(placed(RoomPieceKind::Chair, area, outside, fa + 3, fa + 4, uh - 3, uh - 2));
  }
  return pieces;
}

// Step 5 for one run: its rooms' widths, then each room's door and window.
void layOutRun(const FloorFrame::Run& run, int rooms, int corridorRow, const RoomGrade& grade,
               RandomSource& stream, UpperFloor& floor) {
  std::vector<int> widths(static_cast<size_t>(rooms), kSmallestRoom);
  int spare = run.length - kSmallestRoom * rooms;
  while (spare > 0) {
    std::vector<size_t> narrow;
    for (size_t i = 0; i < widths.size(); ++i)
      if (widths[i] < kWidestRoom) narrow.push_back(i);
    if (narrow.empty()) break;
    ++widths[narrow[static_cast<size_t>(stream.randomInt(static_cast<int>(narrow.size())) - 1)]];
    --spare;
  }
  int x = run.x0;
  for (int w : widths) {
    LetRoom room;
    room.area = {static_cast<int16_t>(x), static_cast<int16_t>(run.y0), static_cast<int16_t>(w),
                 static_cast<int16_t>(run.height)};
    const int doorX = x + stream.randomInt(w) - 1;
    const int windowX = x + stream.randomInt(w) - 1;
    const bool northBand = run.outside == WallSide::North;
    room.door = {{static_cast<int16_t>(doorX), static_cast<int16_t>(northBand ? corridorRow - 1 : corridorRow + 1)},
                 northBand ? WallSide::South : WallSide::North};
    room.window = {{static_cast<int16_t>(windowX),
                    static_cast<int16_t>(northBand ? run.y0 : run.y0 + run.height - 1)},
                   run.outside};
    room.beds = static_cast<int16_t>(grade.beds);
    room.furniture = furnish(grade, room.area, run.outside, doorX);
    floor.rooms.push_back(std::move(room));
    x += w;
  }
  // What the rooms leave of the run is open floor beside the corridor.
  for (; x < run.x0 + run.length; ++x)
    for (int y = run.y0; y < run.y0 + run.height; ++y)
      floor.corridor.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return std::string(s);
}

}  // namespace

bool hasRoomsAbove(int innClass) {
  return innClass >= 1 && innClass < static_cast<int>(kRoomGrades.size()) &&
         kRoomGrades[static_cast<size_t>(innClass)].roomsAbove;
}

int takenRooms(int freeRooms, int patronLevel) {
  if (freeRooms <= 0) return std::max(1, patronLevel);
  return std::clamp(patronLevel, 0, 5);
}

SquareArea insideSquares(const PlanCells& plan) {
  const int W = plan.halfWidth, R = plan.halfHeight;
  // Every square that holds a plan column between the side walls: the
  // walls run along the squares' edges, so the building is W squares wide.
  const int x0 = squareOfColumn(kCentreColumn - W + 1), x1 = squareOfColumn(kCentreColumn + W - 1);
  return {static_cast<int16_t>(x0), static_cast<int16_t>(kCentreRow - R + 1), static_cast<int16_t>(x1 - x0 + 1),
          static_cast<int16_t>(2 * R - 1)};
}

std::vector<FloorSquare> stairsSquares(const PlanCells& plan) {
  const SquareArea inside = insideSquares(plan);
  const FloorSquare door = doorSquare(plan, inside);
  auto allowed = [&](FloorSquare s) { return squareClear(plan, s) && distance(s, door) > 1; };
  if (std::optional<FloorSquare> end = passageEnd(plan, inside); end && allowed(*end)) return {*end};

  // Beside a wall first, then anywhere inside; the farthest from the door.
  std::optional<FloorSquare> best;
  for (bool besideWall : {true, false}) {
    for (int y = inside.y; y < inside.y + inside.height; ++y)
      for (int x = inside.x; x < inside.x + inside.width; ++x) {
        const FloorSquare s{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        const bool onEdge = x == inside.x || x == inside.x + inside.width - 1 || y == inside.y ||
                            y == inside.y + inside.height - 1;
        if (besideWall && !onEdge) continue;
        if (allowed(s) && (!best || distance(s, door) > distance(*best, door))) best = s;
      }
    if (best) return {*best};
  }
  return {clampInto(inside, inside.x, inside.y)};
}

uint32_t floorsSeed(const Inn& inn) {
  return streamSeed({inn.layoutRoll.seed, inn.layoutRoll.draws, inn.lodgingRoll.draws});
}

BuildingFloors buildingFloors(const InnSettings& settings, const Inn& inn) {
  BuildingFloors building;
  building.inside = insideSquares(inn.plan);
  building.stairs = stairsSquares(inn.plan);
  if (!hasRoomsAbove(settings.innClass)) return building;

  const RoomGrade& grade = kRoomGrades[static_cast<size_t>(settings.innClass)];
  for (std::string_view words : grade.furnishings)
    if (!words.empty()) building.furnishings.emplace_back(words);
  building.price = trimmed(grade.price);

  const int freeRooms = std::max<int>(inn.freeRooms, 0);
  int left = freeRooms + takenRooms(freeRooms, inn.lodgingPatronLevel);
  const FloorFrame frame = floorFrame(building.inside, building.stairs.front());
  const int perFloor = frame.capacity();
  if (perFloor == 0) return building;

  SeededRandom stream;
  stream.seed(floorsSeed(inn));
  for (int level = 1; left > 0; ++level) {
    UpperFloor floor;
    floor.level = static_cast<int16_t>(level);
    const int rooms = std::min(left, perFloor);
    left -= rooms;
    for (int x = building.inside.x; x < building.inside.x + building.inside.width; ++x)
      floor.corridor.push_back({static_cast<int16_t>(x), static_cast<int16_t>(frame.corridorRow)});
    floor.corridor.insert(floor.corridor.end(), frame.spur.begin(), frame.spur.end());
    const std::vector<int> counts = roomsPerRun(frame, rooms);
    for (size_t i = 0; i < frame.runs.size(); ++i)
      layOutRun(frame.runs[i], counts[i], frame.corridorRow, grade, stream, floor);
    // The stairs are not corridor, though the corridor row may run past them.
    std::erase(floor.corridor, building.stairs.front());
    building.upper.push_back(std::move(floor));
  }

  // Step 6: number the rooms and choose the free ones.
  std::vector<LetRoom*> all;
  for (UpperFloor& floor : building.upper)
    for (LetRoom& room : floor.rooms) all.push_back(&room);
  for (size_t i = 0; i < all.size(); ++i) all[i]->number = static_cast<int16_t>(i + 1);
  std::vector<LetRoom*> pool = all;
  for (int i = 0; i < freeRooms && !pool.empty(); ++i) {
    const size_t pick = static_cast<size_t>(stream.randomInt(static_cast<int>(pool.size())) - 1);
    pool[pick]->free = true;
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return building;
}

}  // namespace hostelry

namespace hostelry {

void generateUpperFloors(GeneratorContext& g) { g.inn.floors = buildingFloors(g.settings, g.inn); }

}  // namespace hostelry
