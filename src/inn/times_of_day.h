// The seven times of day, one row each.
//
// A row holds a time's word (--time, time= and its recipe word), its name
// (the menu's label, the exports' word and the food step's "Since it's
// Nones"), and what the option's help says of it. The option's help lists
// them in its own order, which has always put Nones (noon) before Sext.
#pragma once

#include <array>
#include <string_view>

#include "inn/row_text.h"

namespace hostelry {

struct TimeOfDayRow {
  std::string_view word;         // "vespers"
  std::string_view name;         // "Vespers"
  std::string_view description;  // "Sunset, the busiest time": the option's help
};

// By value 1..7; value 0 is no time of day.
inline constexpr std::array kTimesOfDay = {
    TimeOfDayRow{"", "", ""},
    TimeOfDayRow{"prime", "Prime", "Dawn"},
    TimeOfDayRow{"tierce", "Tierce", "Midmorning, a slow period"},
    TimeOfDayRow{"sext", "Sext", "Afternoon"},
    TimeOfDayRow{"nones", "Nones", "Noon"},
    TimeOfDayRow{"vespers", "Vespers", "Sunset, the busiest time"},
    TimeOfDayRow{"compline", "Compline", "Evening"},
    TimeOfDayRow{"matins", "Matins", "Late Night, good luck getting a room"},
};

// The time option's help: each time's name padded to a column, then what
// it is, a line each, in the help's order.
struct TimeOfDayHelp {
  static constexpr size_t kDescriptionColumn = 9;
  static constexpr auto kOrder = std::to_array<size_t>({1, 2, 4, 3, 5, 6, 7});
  template <class Out>
  static constexpr void make(Out& out) {
    for (size_t i = 0; i < kOrder.size(); ++i)
      putHelpLine(out, i == 0, kTimesOfDay[kOrder[i]].name, kDescriptionColumn, kTimesOfDay[kOrder[i]].description);
  }
};

}  // namespace hostelry
