// The current inn: its texts and the values the generators hand each other.
//
// Every InnText field is written whole by one generator and read by the
// menu and the exporters. The values beside the texts are fixed by the
// earlier generators of a new inn and read by the later ones: the style and
// word by the entrance step, the crowd and patron level by the patrons step.
#pragma once

#include <cstdint>
#include <vector>

#include "base/random_source.h"
#include "base/text.h"
#include "inn/plan_cells.h"

namespace hostelry {

struct InnText {
  MarkupText innName;       // the name line, shown as the menu's title
  MarkupText entranceText;  // what a visitor sees on entering
  MarkupText patronsText;   // the other patrons present
  MarkupText greetingText;  // the host's greeting
  MarkupText layoutText;    // the floor plan
  MarkupText foodText;      // the food and drink on offer
  MarkupText lodgingText;   // the rooms to let
  MarkupText gossipText;    // the local gossip
  bool operator==(const InnText&) const = default;
};

// One course of the food and drink offer as the food step built it: the
// course (1..6, as in courseNames) and its items as drawn from "Menu.txt",
// markup codes and all. A course the step left out is not listed.
struct MenuCourse {
  int16_t course = 0;
  std::vector<MarkupText> items;
  // In a listed menu (grade 3), the line of foodText that lists it (0 the
  // first); -1 where the offer runs the courses into sentences.
  int16_t line = -1;
  bool operator==(const MenuCourse&) const = default;
};

struct Inn {
  InnText text;
  // What foodText offers, course by course, and its grade (1..3): grade 3
  // lists one course per line, grades 1 and 2 run them into two sentences.
  std::vector<MenuCourse> menu;
  int16_t menuGrade = 0;
  Text namePhrase;                  // "by the name of " + name + " ", or empty
  int16_t establishmentStyle = 1;   // 1..6
  Text establishmentWord = "inn";   // "inn" or "tavern"
  int16_t crowdModifier = 0;        // -2..+2
  int16_t patronLevel = 0;          // -1..5
  PlanCells plan;                   // the floor plan's glyphs and features, for the maps
  // Kept with lodgingText, which Entrance does not roll again: the free
  // rooms the text states (0 when it offers none) and the patron level that
  // stood when it was rolled, which sets how many rooms are taken.
  int16_t freeRooms = 0;
  int16_t lodgingPatronLevel = 0;
  // Where the random source stood when the layout (with the entrance) and
  // the lodging were last rolled: the floors above are laid out from these.
  RandomState layoutRoll;
  RandomState lodgingRoll;
  bool operator==(const Inn&) const = default;
};

}  // namespace hostelry
