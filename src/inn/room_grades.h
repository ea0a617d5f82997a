// The grades of the private rooms, by class: what the Lodging text says of
// them, and what the floors above are furnished with to match.
//
// A low-class inn's rooms are partitioned off from the main room by
// blankets, so it has no floor above; the other classes keep their rooms
// upstairs. The furnishings are the description's own words, a phrase each,
// and the beds the number they speak of.
#pragma once

#include <array>
#include <string_view>

namespace hostelry {

struct RoomGrade {
  std::string_view description;  // both begin with a blank
  std::string_view price;
  bool roomsAbove;               // the rooms are on floors above the ground floor
  int beds;
  bool largeBed;                 // one large bed, rather than separate ones
  bool tableWithChairs;
  bool rugs;
  std::array<std::string_view, 3> furnishings;  // the description's phrases, empty ones unused
};

// By innClass (index 0 unused).
inline constexpr std::array<RoomGrade, 4> kRoomGrades = {{
    {"", "", false, 0, false, false, false, {}},
    {" the rooms here are unfurnished and windowless, with dirt floors. They are partitioned "
     "off from the main room by thick blankets.",
     " One such room could be rented for three Pennies.", false, 0, false, false, false, {}},
    {" the rooms here are small and modestly furnished with a single large bed.",
     " They can be rented at the rate of one Schilling per night.", true, 1, true, false, false,
     {"a single large bed"}},
    {" the rooms here contain hardwood floors with rugs on them, two seperate beds, and a "
     "small table with chairs for taking meals.",
     " It costs two Schillings to rent such a room for a single night, though this includes a "
     "sleeping tonic and a pot of tea brought to your room in the morning.",
     true, 2, false, true, true,
     {"hardwood floors with rugs on them", "two seperate beds", "a small table with chairs for taking meals"}},
}};

}  // namespace hostelry
