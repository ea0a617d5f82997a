// Counting a map's objects and saying them in words.
#include "export/plan_description.h"

#include <array>

namespace hostelry {

namespace {

// Turns a floor map into one sentence of text. planCounts makes a single pass over the objects for
// tables, seats and fires, asks the map itself for windows and doors, and scales the building's
// squares to feet; planDescription then joins those numbers into words.
constexpr int kFeetPerSquare = 5;

// By the map's door side: 0 west, 1 south, 2 east, 3 north.
constexpr std::array<const char*, 4> kSideWords = {"west", "south", "east", "north"};

std::string counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

bool isTable(PlanObject kind) {
  return kind == PlanObject::RicketyTable || kind == PlanObject::SmallTable || kind == PlanObject::RoundTable ||
         kind == PlanObject::LongTable || kind == PlanObject::Booth;
}

PlanCounts planCounts(const FloorMap& map) {
  PlanCounts counts;
  // Squares become feet here, so 9 squares across by 8 deep read as 45 by 40 feet.
  counts.widthFeet = map.building.width() * kFeetPerSquare;
  counts.depthFeet = map.building.height() * kFeetPerSquare;
  for (const MapObject& o : map.objects) {
    if (isTable(o.kind)) ++counts.tables;
    if (o.kind == PlanObject::Stool) ++counts.seats;
    if (o.isFire()) ++counts.fires;
  }
  counts.windows = map.count(PlanObject::Window);
  counts.doors = map.count(PlanObject::Door);
  return counts;
}

std::string planDescription(const PlanCells& plan, const FloorMap& map) {
  // A plan without width is answered before the map is read, so no row of zeros is given for it.
  if (plan.halfWidth <= 0) return "No floor plan.";
  const PlanCounts c = planCounts(map);
  std::string text = "Floor plan " + std::to_string(c.widthFeet) + " by " + std::to_string(c.depthFeet) + " feet";
  // The side is named only when a door was counted and doorSide indexes kSideWords; otherwise the
  // clause is dropped, and the tail still states the door count.
  if (c.doors > 0 && map.doorSide >= 0 && map.doorSide < static_cast<int>(kSideWords.size()))
    text += std::string(", the door on the ") + kSideWords[static_cast<size_t>(map.doorSide)] + " side";
  return text + ": " + counted(c.tables, "table", "tables") + ", " + counted(c.seats, "seat", "seats") + ", " +
         counted(c.fires, "fire", "fires") + ", " + counted(c.windows, "window", "windows") + ", " +
         counted(c.doors, "door", "doors") + ".";
}

}  // namespace hostelry
