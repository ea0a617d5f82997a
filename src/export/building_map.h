// The map of each floor of the building, on the ground floor's grid.
//
// The ground floor's map is the floor plan's model (floor_map.h) with the
// stairs standing where the building's floors put them (at the end of the
// passage, whose arrow then points up them). A floor above has the same
// extent, origin and outline: the walls stand on the grid lines wherever
// two squares side by side belong to different things (a room and the
// corridor, two rooms, the building and the ground outside), broken only
// by each room's door onto the corridor and its window in the outside wall;
// its objects are the rooms' rugs, beds and tables with chairs, and the
// stairs. So the floors' battle maps stack as levels of one scene.
#pragma once

#include "export/floor_map.h"
#include "inn/floors.h"

namespace hostelry {

// The map of floor `level` (0 the ground floor) over the ground floor's map.
FloorMap buildingMap(const FloorMap& ground, const BuildingFloors& floors, int level);

}  // namespace hostelry
