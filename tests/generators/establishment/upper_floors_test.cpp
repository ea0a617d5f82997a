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

#include "generators/establishment/upper_floors.h"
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

// Whether a ground-floor square is open floor: beside its floor cell at
// most a wall along its edge or the passage's arrow, never an object.
bool openSquare(const PlanCells& plan, FloorSquare s) {
  const PlanFeature a = plan.at(s.y, 2 * s.x - 1), b = plan.at(s.y, 2 * s.x);
  auto beside = [](PlanFeature f) {
    return f == PlanFeature::Floor || f == PlanFeature::Wall || f == PlanFeature::PassageMark;
  };
  return (a == PlanFeature::Floor && beside(b)) || (b == PlanFeature::Floor && beside(a));
}

// What is wrong with a building, or "" when nothing is.
std::string buildingFault(const BuildingFloors& b, const Inn& inn) {
  const SquareArea& in = b.inside;
  if (b.stairs.empty()) return "no stairs";
  for (FloorSquare s : b.stairs) {
    if (!in.contains(s)) return "stairs outside the walls";
    if (!openSquare(inn.plan, s)) return "stairs on a ground-floor object or wall";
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
      for (const RoomPiece& p : room.furniture)
        if (p.x0 >= p.x1 || p.y0 >= p.y1 || p.x0 < 4 * room.area.x || p.y0 < 4 * room.area.y ||
            p.x1 > 4 * (room.area.x + room.area.width) || p.y1 > 4 * (room.area.y + room.area.height))
          return "furniture outside its room";
      for (size_t i = 0; i < room.furniture.size(); ++i)
        for (size_t j = i + 1; j < room.furniture.size(); ++j) {
          const RoomPiece &p = room.furniture[i], &q = room.furniture[j];
          if (p.kind == RoomPieceKind::Rug || q.kind == RoomPieceKind::Rug) continue;
          if (p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1) return "furniture piled up";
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
          const BuildingFloors b = buildingFloors(r.run.settings, inn);
          const std::string where = "seed " + std::to_string(seed) + " class " + std::to_string(innClass) +
                                    " size " + std::to_string(innSize) + " style " +
                                    std::to_string(inn.establishmentStyle);
          styles.insert({innClass, innSize, inn.establishmentStyle});
          ASSERT_EQ(b.upper.empty(), innClass == 1) << where;
          ASSERT_EQ(buildingFault(b, inn), "") << where;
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
      const BuildingFloors b = buildingFloors(r.run.settings, r.run.inn);
      ASSERT_EQ(buildingFault(b, r.run.inn), "") << "seed " << seed;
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
  const BuildingFloors first = buildingFloors(r.run.settings, r.run.inn);
  EXPECT_EQ(buildingFloors(r.run.settings, r.run.inn), first) << "the same inn, another building";
  EXPECT_EQ(r.run.inn.floors, first) << "the inn keeps the building its last step laid out";

  GeneratorContext g = r.run.context(r.random);
  // Food and gossip do not touch the building.
  generateFood(g);
  generateGossip(g);
  EXPECT_EQ(buildingFloors(r.run.settings, r.run.inn), first);

  // Entrance rolls the patrons and the layout again, but not the lodging:
  // the taken rooms still follow the patron level the lodging was rolled
  // with, and the stairs follow the new ground floor.
  const int16_t lodgingLevel = r.run.inn.lodgingPatronLevel;
  generateNameAndEstablishment(g);
  generatePatronsAndGossip(g);
  EXPECT_EQ(r.run.inn.lodgingPatronLevel, lodgingLevel);
  EXPECT_EQ(buildingFloors(r.run.settings, r.run.inn).stairs, stairsSquares(r.run.inn.plan));
  EXPECT_EQ(r.run.inn.floors, buildingFloors(r.run.settings, r.run.inn)) << "the entrance step lays it out again";

  // Lodging re-lays the rooms over the same stairs.
  const BuildingFloors before = buildingFloors(r.run.settings, r.run.inn);
  bool roomsMoved = false;
  for (int i = 0; i < 5 && !roomsMoved; ++i) {
    generateLodging(g);
    const BuildingFloors after = buildingFloors(r.run.settings, r.run.inn);
    EXPECT_EQ(r.run.inn.floors, after) << "the lodging step lays it out again";
    EXPECT_EQ(after.stairs, before.stairs);
    EXPECT_EQ(after.inside, before.inside);
    roomsMoved = after.upper != before.upper;
  }
  EXPECT_TRUE(roomsMoved) << "five lodging rolls laid out the same rooms";
}

TEST(UpperFloors, StairsStandAtTheEndOfThePassage) {
  // Inns larger than small have a passage or alcove marked by an arrow in
  // every style above the first: the stairs stand where it leads, the
  // arrow's square or the next one the way it points.
  int passages = 0;
  for (int innClass = 2; innClass <= 3; ++innClass)
    for (int innSize = 2; innSize <= 4; ++innSize)
      for (uint32_t seed = 1; seed < 30; ++seed) {
        RolledInn r;
        rollInn(r, innClass, innSize, 5, seed * 31);
        const PlanCells& plan = r.run.inn.plan;
        int arrowRow = -1, arrowColumn = -1, dx = 0, dy = 0;
        for (int row = 0; row < PlanCells::kRows; ++row)
          for (int c = 1; c <= PlanCells::kColumns; ++c) {
            if (plan.at(row, c) != PlanFeature::PassageMark) continue;
            switch (static_cast<unsigned char>(plan.glyph(row, c))) {
              case 0x10: dx = 1, dy = 0; break;
              case 0x11: dx = -1, dy = 0; break;
              case 0x18: dx = 0, dy = -1; break;
              case 0x19: dx = 0, dy = 1; break;
              default: continue;
            }
            arrowRow = row;
            arrowColumn = c;
          }
        ASSERT_GE(arrowRow, 0) << "seed " << seed * 31 << ": no passage";
        ++passages;
        const FloorSquare s = stairsSquares(plan).front();
        const int ox = s.x - (arrowColumn + 1) / 2, oy = s.y - arrowRow;
        EXPECT_LE(std::abs(ox) + std::abs(oy), 1) << "seed " << seed * 31 << " style " << r.run.inn.establishmentStyle;
        EXPECT_GE(ox * dx + oy * dy, 0) << "seed " << seed * 31 << ": the stairs behind the arrow";
      }
  EXPECT_GT(passages, 100);
}

}  // namespace
}  // namespace hostelry
