// The menu's items by number.
//
// The menu shows twelve items; the ones that change the inn (a section
// rolled again, an option stepped, New Inn) are also the choices a recipe
// lists, so their numbers are the choices' numbers everywhere: in the menu,
// in a recipe and in the tables of sections, settings and choices.
#pragma once

#include <cstdint>

namespace hostelry {

enum Choice : int16_t {
  kEntranceChoice = 1,
  kLayoutChoice = 2,
  kFoodChoice = 3,
  kLodgingChoice = 4,
  kGossipChoice = 5,
  kInnClassChoice = 6,
  kInnSizeChoice = 7,
  kLocalityChoice = 8,
  kTimeOfDayChoice = 9,
  kNewInnChoice = 11,
};

// The items that are no choice: the empty row and Quit.
inline constexpr int kUnusedItem = 10;
inline constexpr int kQuitItem = 12;

}  // namespace hostelry
