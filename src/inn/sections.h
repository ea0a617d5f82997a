// The five sections of an inn.
//
// Each row is one section as the menu shows it and every export writes it:
// its name (the choice that rolls it again), its menu item, its heading and
// the texts of the inn it shows, in order. The menu's items, the exports'
// headings and the choice names all read this table.
#pragma once

#include <array>
#include <string_view>

#include "inn/inn.h"
#include "inn/menu_items.h"

namespace hostelry {

struct SectionRow {
  std::string_view name;  // "entrance": the choice that rolls it again
  Choice item;            // its menu item
  const char* heading;    // "Entrance": the menu label and the exports' heading
  std::array<MarkupText InnText::*, 3> fields;  // the texts it shows, in order; unused ones null
  bool isPicture;         // the floor plan: shown line for line, never wrapped
  bool forPlayers;        // on the players' handout: what the party sees on arriving
};

inline constexpr std::array<SectionRow, 5> kSections = {{
    {"entrance", kEntranceChoice, "Entrance",
     {&InnText::entranceText, &InnText::patronsText, &InnText::greetingText}, false, true},
    {"layout", kLayoutChoice, "Layout", {&InnText::layoutText, nullptr, nullptr}, true, true},
    {"food", kFoodChoice, "Food", {&InnText::foodText, nullptr, nullptr}, false, true},
    {"lodging", kLodgingChoice, "Lodging", {&InnText::lodgingText, nullptr, nullptr}, false, true},
    {"gossip", kGossipChoice, "Gossip", {&InnText::gossipText, nullptr, nullptr}, false, false},
}};

// The section's text: its fields one after the other.
inline MarkupText sectionText(const SectionRow& section, const InnText& text) {
  MarkupText out;
  for (MarkupText InnText::*field : section.fields)
    if (field) out += text.*field;
  return out;
}

}  // namespace hostelry
