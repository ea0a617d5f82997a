// Each floor's map: the plan's with the stairs, or a floor above's shapes
// moved onto the map's units.
#include "export/building_map.h"

#include <algorithm>
#include <array>
#include <string>

#include "export/floor_shapes.h"

namespace hostelry {
namespace {

// The shapes' units are the plan's squares from row 0; the map's rows start
// two squares lower (row 2, the legend's, is above the map's first).
constexpr int kRowOffset = 2 * FloorMap::kUnitsPerSquare;

MapBox onMap(const ShapeBox& b) { return {b.x0, b.y0 - kRowOffset, b.x1, b.y1 - kRowOffset}; }
MapBox onMap(const RoomPiece& p) { return {p.x0, p.y0 - kRowOffset, p.x1, p.y1 - kRowOffset}; }
MapSegment onMap(const ShapeLine& l) { return {{l.x0, l.y0 - kRowOffset}, {l.x1, l.y1 - kRowOffset}}; }

MapObjectKind objectKind(RoomPieceKind kind) {
  switch (kind) {
    case RoomPieceKind::Rug: return MapObjectKind::Rug;
    case RoomPieceKind::LargeBed:
    case RoomPieceKind::Bed: return MapObjectKind::Bed;
    case RoomPieceKind::Table: return MapObjectKind::Table;
    case RoomPieceKind::Chair: return MapObjectKind::Chair;
  }
  return MapObjectKind::Table;
}

constexpr std::array<MapObjectKind, kMapObjectKinds> kObjectLegendOrder = {
    MapObjectKind::Stairs, MapObjectKind::Bed, MapObjectKind::Rug, MapObjectKind::Table, MapObjectKind::Chair};

void listPresentObjects(FloorMap& map) {
  for (MapObjectKind kind : kObjectLegendOrder)
    if (std::any_of(map.objects.begin(), map.objects.end(), [kind](const MapObject& o) { return o.kind == kind; }))
      map.presentObjects.push_back(kind);
}

// The way into a room through its door: from the door's side of the square.
std::pair<int, int> intoRoom(WallSide side) {
  switch (side) {
    case WallSide::West: return {+1, 0};
    case WallSide::East: return {-1, 0};
    case WallSide::North: return {0, +1};
    case WallSide::South: return {0, -1};
  }
  return {0, 0};
}

}  // namespace

const char* mapObjectName(MapObjectKind kind) {
  switch (kind) {
    case MapObjectKind::Stairs: return "Stairs";
    case MapObjectKind::Rug: return "Rug";
    case MapObjectKind::Bed: return "Bed";
    case MapObjectKind::Table: return "Table";
    case MapObjectKind::Chair: return "Chair";
  }
  return "";
}

FloorMap buildingMap(const PlanCells& plan, const BuildingFloors& floors, int level) {
  const FloorShapes shapes = floorShapes(floors, level);
  FloorMap map;
  if (level == 0) {
    map = floorMap(plan);
  } else {
    map.level = level;
    map.hasEntrance = false;
    map.building = onMap(shapes.building);
    for (const ShapeLine& w : shapes.walls) map.walls.push_back(onMap(w));
    for (const ShapeLine& w : shapes.windows) map.windows.push_back(onMap(w));
    const UpperFloor& floor = floors.upper[static_cast<size_t>(level - 1)];
    for (size_t i = 0; i < floor.rooms.size() && i < shapes.doors.size(); ++i) {
      const auto [dx, dy] = intoRoom(floor.rooms[i].door.side);
      map.roomDoors.push_back({onMap(shapes.doors[i]), dx, dy});
    }
    for (const RoomPiece& p : shapes.furniture) map.objects.push_back({objectKind(p.kind), onMap(p)});
    for (const ShapeRoom& room : shapes.rooms)
      map.labels.push_back({onMap(room.box).centre(), std::to_string(room.number)});
    map.present = {PlanFeature::Wall, PlanFeature::Doorway, PlanFeature::Window};
  }
  map.level = level;
  for (const ShapeBox& s : shapes.stairs) map.objects.push_back({MapObjectKind::Stairs, onMap(s)});
  listPresentObjects(map);
  return map;
}

}  // namespace hostelry
