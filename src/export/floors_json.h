// The building's floors as the JSON document lists them.
#pragma once

#include <string>

#include "inn/floors.h"

namespace hostelry {

// The "floors" array: the ground floor first with the stairs, then each
// floor above with its rooms (number, free or taken, beds, furnishings,
// price, squares, door and window). Squares are those of the plan: square
// column x holds plan columns 2x - 1 and 2x, square row y is plan row y.
void appendFloorsJson(std::string& out, const BuildingFloors& floors);

}  // namespace hostelry
