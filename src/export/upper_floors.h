// The floors above the ground floor: the stairs and the rooms to let.
//
// Middle- and high-class inns keep their private rooms upstairs. The rooms
// are those the Lodging text speaks of, the free ones it counts and the
// ones the patrons have taken, each at least two squares by two, one deep
// from a corridor along the middle of the building to an outside wall.
// When they do not all fit over the ground floor's outline, the building
// gains another floor, and so on.
//
// Everything stands on the squares of the ground floor's map (floor_map.h):
// the floors above have its outline, and the stairs stand where its model
// leaves room for them, at the end of its passage or beside a wall, so they
// depend on the ground floor alone. The rooms are laid out from a random
// stream of the building's own, seeded from the seed and the draw positions
// at which the layout and the lodging were last rolled: the inn's own draws
// never move, re-rolling the lodging re-lays the rooms, and re-rolling the
// layout the whole building.
#pragma once

#include <cstdint>
#include <vector>

#include "export/floor_map.h"
#include "inn/floors.h"
#include "inn/inn.h"
#include "inn/settings.h"

namespace hostelry {

// Whether an inn of the class has floors above the ground floor.
bool hasRoomsAbove(int innClass);

// The rooms the patrons have taken: max(1, patronLevel) when none is free,
// else patronLevel clamped to 0..5.
int takenRooms(int freeRooms, int patronLevel);

// Where the stairs stand on the ground floor's map.
std::vector<FloorSquare> stairsSquares(const FloorMap& ground);

// The seed of the floors' stream.
uint32_t floorsSeed(const Inn& inn);

// The whole building over the ground floor's map: the stairs and every
// floor above.
BuildingFloors buildingFloors(const InnSettings& settings, const Inn& inn, const FloorMap& ground);

}  // namespace hostelry
