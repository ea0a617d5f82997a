// The floors above: whether an inn has them, how many rooms they hold and
// how those match the Lodging text, where the stairs stand, and what a
// re-roll of one section moves. The sweep rolls whole inns with the shipped
// data over every class, size, hour and style.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include "export/upper_floors.h"
#include "generators/inn_steps.h"
#include "support/rolled_inn.h"

namespace hostelry {
namespace {

using testing::RolledInn;
using testing::rollInn;

// The free rooms as the Lodging text words them.
int freeRoomsInText(const std::string& text) {
  if (text.find("only one room left") != std::string::npos) return 1;
  static const std::regex count("there are +([0-9]+) rooms available");
  std::smatch m;
  if (std::regex_search(text, m, count)) return std::stoi(m[1]);
  return 0;
}

// Whether any object of the ground floor but the passage takes a square.
bool takenOnGround(const FloorMap& ground, FloorSquare s) {
  auto in = [s](const GridRect& r) { return s.x >= r.x0 && s.x < r.x1 && s.y >= r.y0 && s.y < r.y1; };
  for (const MapObject& o : ground.objects)
    if (o.kind != PlanObject::Passage && (in(o.squares) || in(o.bench))) return true;
  return false;
}

// What is wrong with a building, or "" when nothing is.
std::string buildingFault(const BuildingFloors& b, const FloorMap& ground) {
  const SquareArea& in = b.inside;
  if (b.stairs.empty()) return "no stairs";
  for (FloorSquare s : b.stairs) {
    if (!in.contains(s)) return "stairs outside the walls";
    if (takenOnGround(ground, s)) return "stairs on a ground-floor object";
  }
  for (const UpperFloor& floor : b.upper) {
    // Every square belongs to one thing at most.
    std::map<std::pair<int, int>, int> owner;
    auto claim = [&](FloorSquare s, int who) {
      if (!in.contains(s)) return false;
      return owner.emplace(std::pair{s.x, s.y}, who).second;
    };
    for (FloorSquare s : b.stairs)
      if (!claim(s, -1)) return "stairs claimed twice";
    for (FloorSquare s : floor.corridor)
      if (!claim(s, 0)) return "a corridor square outside or claimed twice";
    for (const LetRoom& room : floor.rooms) {
      if (room.area.width < 2 || room.area.height < 2) return "a room smaller than 2 by 2";
      for (int y = room.area.y; y < room.area.y + room.area.height; ++y)
        for (int x = room.area.x; x < room.area.x + room.area.width; ++x)
          if (!claim({static_cast<int16_t>(x), static_cast<int16_t>(y)}, room.number))
            return "room " + std::to_string(room.number) + " overlaps or leaves the walls";
      if (!room.area.contains(room.door.square) || !room.area.contains(room.window.square))
        return "a door or window off its room";
      // The door opens onto the corridor; the window is in an outside wall.
      const int dx[4] = {-1, 0, 1, 0}, dy[4] = {0, 1, 0, -1};
      const auto d = static_cast<size_t>(room.door.side), w = static_cast<size_t>(room.window.side);
      const FloorSquare beyond{static_cast<int16_t>(room.door.square.x + dx[d]),
                               static_cast<int16_t>(room.door.square.y + dy[d])};
      if (std::find(floor.corridor.begin(), floor.corridor.end(), beyond) == floor.corridor.end() &&
          std::find(b.stairs.begin(), b.stairs.end(), beyond) == b.stairs.end())
        return "a door that does not open onto the corridor";
      const FloorSquare out{static_cast<int16_t>(room.window.square.x + dx[w]),
                            static_cast<int16_t>(room.window.square.y + dy[w])};
      if (in.contains(out)) return "a window in an inside wall";
      for (const RoomPiece& p : room.furniture) {
        const SquareArea& a = p.area;
        if (a.width < 1 || a.height < 1 || !room.area.contains({a.x, a.y}) ||
            !room.area.contains({static_cast<int16_t>(a.x + a.width - 1), static_cast<int16_t>(a.y + a.height - 1)}))
          return "furniture outside its room";
        // The door's square stays free to step into.
        if (p.kind != RoomPieceKind::Rug && a.contains(room.door.square)) return "furniture in the doorway";
      }
      for (size_t i = 0; i < room.furniture.size(); ++i)
        for (size_t j = i + 1; j < room.furniture.size(); ++j) {
          const SquareArea &p = room.furniture[i].area, &q = room.furniture[j].area;
          if (room.furniture[i].kind == RoomPieceKind::Rug || room.furniture[j].kind == RoomPieceKind::Rug) continue;
          if (p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height)
            return "furniture piled up";
        }
    }
    // Every door is reached from the stairs along the corridor.
    std::set<std::pair<int, int>> open;
    for (FloorSquare s : floor.corridor) open.insert({s.x, s.y});
    std::set<std::pair<int, int>> seen;
    std::deque<std::pair<int, int>> queue{{b.stairs.front().x, b.stairs.front().y}};
    while (!queue.empty()) {
      auto [x, y] = queue.front();
      queue.pop_front();
      for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
        if (open.count({nx, ny}) && seen.insert({nx, ny}).second) queue.push_back({nx, ny});
    }
    if (seen.size() != open.size()) return "a corridor square the stairs do not reach";
  }
  return "";
}

TEST(UpperFloors, MatchTheLodgingTextOverEveryClassSizeHourAndStyle) {
  std::set<std::tuple<int, int, int>> styles;
  int tallest = 0;
  uint32_t seed = 11;
  for (int innClass = 1; innClass <= 3; ++innClass)
    for (int innSize = 1; innSize <= 4; ++innSize)
      for (int timeOfDay = 1; timeOfDay <= 7; ++timeOfDay)
        for (int n = 0; n < 8; ++n, seed += 7919) {
          RolledInn r;
          rollInn(r, innClass, innSize, timeOfDay, seed);
          const Inn& inn = r.run.inn;
          const FloorMap ground = floorMap(inn.plan);
          const BuildingFloors b = buildingFloors(r.run.settings, inn, ground);
          const std::string where = "seed " + std::to_string(seed) + " class " + std::to_string(innClass) +
                                    " size " + std::to_string(innSize) + " style " +
                                    std::to_string(inn.establishmentStyle);
          styles.insert({innClass, innSize, inn.establishmentStyle});
          ASSERT_EQ(b.upper.empty(), innClass == 1) << where;
          ASSERT_EQ(buildingFault(b, ground), "") << where;
          EXPECT_EQ(b.inside, (SquareArea{static_cast<int16_t>(ground.building.x0), static_cast<int16_t>(ground.building.y0),
                                          static_cast<int16_t>(ground.building.width()),
                                          static_cast<int16_t>(ground.building.height())}))
              << where << ": the floors above are not the ground floor's outline";
          if (innClass == 1) continue;

          const std::string& text = inn.text.lodgingText;
          const int free = freeRoomsInText(text);
          int freeFound = 0, takenFound = 0;
          for (const UpperFloor& floor : b.upper)
            for (const LetRoom& room : floor.rooms) {
              (room.free ? freeFound : takenFound)++;
              EXPECT_EQ(room.beds, innClass == 2 ? 1 : 2) << where;
            }
          EXPECT_EQ(freeFound, free) << where << "\n" << text;
          EXPECT_EQ(inn.lodgingPatronLevel, inn.patronLevel) << where;
          const int taken = free == 0 ? std::max(1, static_cast<int>(inn.patronLevel))
                                      : std::clamp(static_cast<int>(inn.patronLevel), 0, 5);
          EXPECT_EQ(takenFound, taken) << where;
          ASSERT_FALSE(b.furnishings.empty()) << where;
          // The rooms are as the text describes them, when it describes any.
          if (free > 0) {
            for (const std::string& words : b.furnishings) EXPECT_NE(text.find(words), std::string::npos) << words;
            EXPECT_NE(text.find(b.price), std::string::npos) << where;
          }
          // No floor stands empty, and a floor is added only when the one below is full.
          for (size_t i = 0; i < b.upper.size(); ++i) {
            EXPECT_FALSE(b.upper[i].rooms.empty()) << where;
            if (i + 1 < b.upper.size()) {
              EXPECT_GE(b.upper[i].rooms.size(), b.upper[i + 1].rooms.size()) << where;
            }
          }
          tallest = std::max(tallest, b.floorCount());
        }
  // Middle 3, 4; high 5 (small to large), 6 (medium and up); low 1, 2.
  EXPECT_EQ(styles.size(), 2u * 4 + 2u * 4 + 3 + 3) << "a style the sweep never reached";
  EXPECT_GE(tallest, 2) << "no inn of the sweep had a floor above";
}

TEST(UpperFloors, GainFloorsUntilEveryRoomFits) {
  // The most rooms a text gives (11 free, 5 taken) over the smallest
  // outlines of each class that has rooms above.
  for (auto [innClass, innSize] : {std::pair{2, 1}, {3, 1}, {2, 2}, {3, 4}})
    for (uint32_t seed = 1; seed <= 5; ++seed) {
      RolledInn r;
      rollInn(r, innClass, innSize, 1, seed);
      r.run.inn.freeRooms = 11;
      r.run.inn.lodgingPatronLevel = 5;
      const BuildingFloors b = testing::floorsOf(r);
      ASSERT_EQ(buildingFault(b, floorMap(r.run.inn.plan)), "") << "seed " << seed;
      int free = 0, taken = 0, rooms = 0;
      for (const UpperFloor& floor : b.upper)
        for (const LetRoom& room : floor.rooms) {
          (room.free ? free : taken)++;
          EXPECT_EQ(room.number, ++rooms) << "rooms are numbered through the building";
        }
      EXPECT_EQ(free, 11);
      EXPECT_EQ(taken, 5);
      if (innSize == 1) {
        EXPECT_GE(b.upper.size(), 3u) << "16 rooms over a small inn";
      }
    }
}

TEST(UpperFloors, TakenRoomsFollowThePatronLevel) {
  struct Case {
    int free, patronLevel, taken;
  };
  for (const Case& c : {Case{0, -1, 1}, Case{0, 0, 1}, Case{0, 4, 4}, Case{3, -1, 0}, Case{3, 5, 5},
                        Case{1, 2, 2}})
    EXPECT_EQ(takenRooms(c.free, c.patronLevel), c.taken) << c.free << " free, level " << c.patronLevel;
}

TEST(UpperFloors, ReRollingOneSectionMovesOnlyWhatHangsOnIt) {
  RolledInn r;
  rollInn(r, 3, 3, 5, 4242);
  const BuildingFloors first = testing::floorsOf(r);
  EXPECT_EQ(testing::floorsOf(r), first) << "the same inn, another building";

  GeneratorContext g = r.run.context(r.random);
  // Food and gossip do not touch the building.
  generateFood(g);
  generateGossip(g);
  EXPECT_EQ(testing::floorsOf(r), first);

  // Entrance rolls the patrons and the layout again, but not the lodging:
  // the taken rooms still follow the patron level the lodging was rolled
  // with, and the stairs follow the new ground floor.
  const int16_t lodgingLevel = r.run.inn.lodgingPatronLevel;
  generateNameAndEstablishment(g);
  generatePatronsAndGossip(g);
  EXPECT_EQ(r.run.inn.lodgingPatronLevel, lodgingLevel);
  EXPECT_EQ(testing::floorsOf(r).stairs, stairsSquares(floorMap(r.run.inn.plan)));

  // Lodging re-lays the rooms over the same stairs.
  const BuildingFloors before = testing::floorsOf(r);
  bool roomsMoved = false;
  for (int i = 0; i < 5 && !roomsMoved; ++i) {
    generateLodging(g);
    const BuildingFloors after = testing::floorsOf(r);
    EXPECT_EQ(after.stairs, before.stairs);
    EXPECT_EQ(after.inside, before.inside);
    roomsMoved = after.upper != before.upper;
  }
  EXPECT_TRUE(roomsMoved) << "five lodging rolls laid out the same rooms";
}

TEST(UpperFloors, StairsStandAtTheEndOfThePassage) {
  // Inns larger than small have a passage or alcove marked by an arrow in
  // every style above the first: the stairs stand at its end, the square
  // of it farthest the way the arrow points.
  int passages = 0;
  for (int innClass = 2; innClass <= 3; ++innClass)
    for (int innSize = 2; innSize <= 4; ++innSize)
      for (uint32_t seed = 1; seed < 30; ++seed) {
        RolledInn r;
        rollInn(r, innClass, innSize, 5, seed * 31);
        const FloorMap ground = floorMap(r.run.inn.plan);
        const std::vector<const MapObject*> found = ground.objectsOf(PlanObject::Passage);
        ASSERT_EQ(found.size(), 1u) << "seed " << seed * 31;
        ++passages;
        const MapObject& p = *found.front();
        const FloorSquare s = stairsSquares(ground).front();
        const std::string where = "seed " + std::to_string(seed * 31) + " style " +
                                  std::to_string(r.run.inn.establishmentStyle);
        EXPECT_TRUE(s.x >= p.squares.x0 && s.x < p.squares.x1 && s.y >= p.squares.y0 && s.y < p.squares.y1) << where;
        if (p.dx) {
          EXPECT_EQ(s.x, p.dx > 0 ? p.squares.x1 - 1 : p.squares.x0) << where;
        }
        if (p.dy) {
          EXPECT_EQ(s.y, p.dy > 0 ? p.squares.y1 - 1 : p.squares.y0) << where;
        }
      }
  EXPECT_GT(passages, 100);
}

}  // namespace
}  // namespace hostelry
