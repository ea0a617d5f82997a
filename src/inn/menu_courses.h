// The courses of the food and drink offer and the keys of "Menu.txt".
//
// The food step reads one section per course, in the order of courseNames,
// and inside it one subsection per inn class; the data checker checks the
// file against the same keys, and the exports write a listed menu's lines
// with the course names as labels (each on the line the food step recorded
// for its course).
#pragma once

#include <array>
#include <string_view>

#include "base/text.h"

namespace hostelry {

// The six courses, 1 and 2 the drinks, 3 to 6 the food; index 0 is unused.
inline constexpr std::array<std::string_view, 7> courseNames = {
    "", "Spirits", "Drink", "Dessert", "Meat", "Bread", "Soup"};
inline constexpr int kCourseCount = 6;
// The courses the food step treats apart: Drink and Dessert may be left
// out, and the last item of Drink and Soup follows an "and".
inline constexpr int kDrinkCourse = 2;
inline constexpr int kDessertCourse = 3;
inline constexpr int kSoupCourse = 6;

// The key of a course's section: its name in capitals ("SPIRITS").
Text courseKey(int course);

// The key of an inn class's subsection inside a course: the class name in
// lower case ("high class"). The food step and the file read them from the
// highest class down.
Text classKey(int innClass);

}  // namespace hostelry
