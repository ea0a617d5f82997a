// The building's floors as the JSON document lists them.
#pragma once

#include <string>

#include "inn/floors.h"

namespace hostelry {

// The "floors" array: the ground floor first with the stairs, then each
// floor above with its rooms (number, free or taken, beds, furnishings,
// price, squares, door and window), in the squares of the floors' maps.
void appendFloorsJson(std::string& out, const BuildingFloors& floors);

}  // namespace hostelry
