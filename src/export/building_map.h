// The map of each floor of the building.
//
// The ground floor's map is the floor plan's, with the stairs standing where
// the building's floors put them (at the end of the passage, whose arrow
// then points up them). A floor above is drawn from its shapes: the outer
// walls with the windows, the rooms' walls with their doors, the rugs,
// beds, tables and chairs, each room's number and the stairs. Every floor's
// map has the same extent, so the floors' battle maps stack as levels.
#pragma once

#include "export/floor_map.h"
#include "inn/floors.h"
#include "inn/plan_cells.h"

namespace hostelry {

// The map of floor `level` (0 the ground floor) of the building.
FloorMap buildingMap(const PlanCells& plan, const BuildingFloors& floors, int level);

// The name of a map object in the legend ("Stairs", "Bed", ...).
const char* mapObjectName(MapObjectKind kind);

}  // namespace hostelry
