// The floors above: the stairs from the ground floor, then the rooms to let
// laid out floor by floor, in these steps:
//
// 1. The outline: the squares inside the ground floor's outer walls.
// 2. The stairs: at the end of the ground floor's passage when it has one
//    whose end square no other object takes, else on the free square beside
//    a wall farthest from the door.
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
#include "export/upper_floors.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

#include "base/random_source.h"
#include "base/stream_seed.h"
#include "inn/room_grades.h"

namespace hostelry {
namespace {

constexpr int kSmallestRoom = 2;  // squares across
constexpr int kWidestRoom = 4;

SquareArea areaOf(const GridRect& r) {
  return {static_cast<int16_t>(r.x0), static_cast<int16_t>(r.y0), static_cast<int16_t>(r.width()),
          static_cast<int16_t>(r.height())};
}

bool within(const GridRect& r, FloorSquare s) { return s.x >= r.x0 && s.x < r.x1 && s.y >= r.y0 && s.y < r.y1; }

// Whether any object of the ground floor but the passage takes the square.
bool taken(const FloorMap& ground, FloorSquare s) {
  for (const MapObject& o : ground.objects)
    if (o.kind != PlanObject::Passage && (within(o.squares, s) || within(o.bench, s))) return true;
  return false;
}

int distance(FloorSquare a, FloorSquare b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// The square just inside the entrance.
std::optional<FloorSquare> doorSquare(const FloorMap& ground) {
  for (const MapObject* door : ground.objectsOf(PlanObject::Door))
    return FloorSquare{static_cast<int16_t>(door->squares.x0), static_cast<int16_t>(door->squares.y0)};
  return std::nullopt;
}

// The end of the passage: its last square the way its arrow leads.
std::optional<FloorSquare> passageEnd(const FloorMap& ground) {
  for (const MapObject* p : ground.objectsOf(PlanObject::Passage)) {
    const GridRect& r = p->squares;
    const int x = p->dx > 0 ? r.x1 - 1 : p->dx < 0 ? r.x0 : (r.x0 + r.x1 - 1) / 2;
    const int y = p->dy > 0 ? r.y1 - 1 : p->dy < 0 ? r.y0 : (r.y0 + r.y1 - 1) / 2;
    return FloorSquare{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  }
  return std::nullopt;
}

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

// A piece in a room's own terms: square columns along the outside wall
// from the room's west edge, and rows in from the outside wall.
RoomPiece placed(RoomPieceKind kind, const SquareArea& room, WallSide outside, int a0, int a1, int d0, int d1) {
  RoomPiece p{kind, {static_cast<int16_t>(room.x + a0), 0, static_cast<int16_t>(a1 - a0), static_cast<int16_t>(d1 - d0)}};
  p.area.y = static_cast<int16_t>(outside == WallSide::North ? room.y + d0 : room.y + room.height - d1);
  return p;
}

// The furniture of the class's rooms, in whole squares, leaving the door's
// square column free from the door to the outside wall but for a bed at
// its end: a large bed two squares long in the column farthest from the
// door; or a rug over the floor, a bed in each corner of the outside wall
// and a small table with chairs by the corridor wall, farthest from the door.
std::vector<RoomPiece> furnish(const RoomGrade& grade, const SquareArea& room, WallSide outside, int doorColumn) {
  const int door = doorColumn - room.x;
  const int far = door < room.width / 2 ? room.width - 1 : 0;
  std::vector<RoomPiece> pieces;
  if (grade.rugs) pieces.push_back(placed(RoomPieceKind::Rug, room, outside, 0, room.width, 0, room.height));
  if (grade.largeBed) pieces.push_back(placed(RoomPieceKind::Bed, room, outside, far, far + 1, 0, 2));
  if (!grade.largeBed && grade.beds >= 2) {
    pieces.push_back(placed(RoomPieceKind::Bed, room, outside, 0, 1, 0, 1));
    pieces.push_back(placed(RoomPieceKind::Bed, room, outside, room.width - 1, room.width, 0, 1));
  }
  if (grade.tableWithChairs)
    pieces.push_back(placed(RoomPieceKind::TableAndChairs, room, outside, far, far + 1, room.height - 1, room.height));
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

std::vector<FloorSquare> stairsSquares(const FloorMap& ground) {
  const GridRect& in = ground.building;
  const std::optional<FloorSquare> door = doorSquare(ground);
  auto allowed = [&](FloorSquare s) {
    return within(in, s) && !taken(ground, s) && (!door || distance(s, *door) > 1);
  };
  if (std::optional<FloorSquare> end = passageEnd(ground); end && allowed(*end)) return {*end};

  // Beside a wall first, then anywhere inside; the farthest from the door.
  std::optional<FloorSquare> best;
  for (bool besideWall : {true, false}) {
    for (int y = in.y0; y < in.y1; ++y)
      for (int x = in.x0; x < in.x1; ++x) {
        const FloorSquare s{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        const bool onEdge = x == in.x0 || x == in.x1 - 1 || y == in.y0 || y == in.y1 - 1;
        if (besideWall && !onEdge) continue;
        if (allowed(s) && (!best || !door || distance(s, *door) > distance(*best, *door))) best = s;
      }
    if (best) return {*best};
  }
  return {FloorSquare{static_cast<int16_t>(in.x0), static_cast<int16_t>(in.y0)}};
}

uint32_t floorsSeed(const Inn& inn) {
  return streamSeed({inn.layoutRoll.seed, inn.layoutRoll.draws, inn.lodgingRoll.draws});
}

BuildingFloors buildingFloors(const InnSettings& settings, const Inn& inn, const FloorMap& ground) {
  BuildingFloors building;
  if (ground.building.width() <= 0) return building;  // no plan drawn yet
  building.inside = areaOf(ground.building);
  building.stairs = stairsSquares(ground);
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

