// The five sections of an inn.
//
// Each row is one section as the menu shows it and every export writes it:
// its name (the choice that rolls it again, and its key in the JSON
// document), its menu item, its heading, the texts of the inn it shows in
// order with each text's key in the JSON object, what rolling it again
// does (for the completions and --help) and the generator steps that roll
// it. The menu's items and their dispatch, the choices a recipe lists, the
// exports' headings and the JSON writer all read this table; a new section
// is a new row.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "inn/inn.h"
#include "inn/menu_items.h"

namespace hostelry {

// The generator steps a choice may run (generators/inn_steps.h runs them),
// each writing its own fields of the inn.
enum class InnStep : uint8_t {
  None,                  // no step: an unused place in a list of steps
  NameAndEstablishment,  // the name, then everything an Establishment step does
  Establishment,         // the style, the entrance sentence, the floor plan and the greeting
  PatronsAndGossip,      // the patrons, then the gossip
  Gossip,
  Food,
  Lodging,
};

// One text of a section: the field of the inn that holds it and its key in
// the JSON object, which writes the markup as the generators made it.
struct SectionField {
  MarkupText InnText::*text;  // null: an unused place
  std::string_view jsonKey;   // "entranceText"
};

struct SectionRow {
  std::string_view name;  // "entrance": the choice that rolls it again, its key in the JSON document
  Choice item;            // its menu item
  const char* heading;    // "Entrance": the menu label and the exports' heading
  std::array<SectionField, 3> fields;  // the texts it shows, in order
  bool isPicture;         // the floor plan: shown line for line, never wrapped
  bool forPlayers;        // on the players' handout: what the party sees on arriving
  std::string_view help;  // what choosing it does, as the completions say it
  std::array<InnStep, 2> steps;  // the generator steps that roll it again, in order
  bool readAloud = false;  // what a game master reads to the table as the party arrives: boxed in a handout
};

inline constexpr std::array kSections = {
    SectionRow{"entrance", kEntranceChoice, "Entrance",
               {{{&InnText::entranceText, "entranceText"},
                 {&InnText::patronsText, "patronsText"},
                 {&InnText::greetingText, "greetingText"}}},
               false, true, "roll a new name, entrance, patrons, host and gossip",
               {InnStep::NameAndEstablishment, InnStep::PatronsAndGossip}, true},
    SectionRow{"layout", kLayoutChoice, "Layout", {{{&InnText::layoutText, "layoutText"}}}, true, true,
               "roll a new floor plan", {InnStep::Establishment}},
    SectionRow{"food", kFoodChoice, "Food", {{{&InnText::foodText, "foodText"}}}, false, true,
               "roll the food and drink again", {InnStep::Food}},
    SectionRow{"lodging", kLodgingChoice, "Lodging", {{{&InnText::lodgingText, "lodgingText"}}}, false, true,
               "roll the rooms to let again", {InnStep::Lodging}},
    SectionRow{"gossip", kGossipChoice, "Gossip", {{{&InnText::gossipText, "gossipText"}}}, false, false,
               "roll the gossip again", {InnStep::Gossip}},
};

// The row of a section's menu item, or null for an item that is no section.
constexpr const SectionRow* findSection(int item) {
  for (const SectionRow& section : kSections)
    if (section.item == item) return &section;
  return nullptr;
}

// The row of the section with this name ("food"), or null.
constexpr const SectionRow* findSectionNamed(std::string_view name) {
  for (const SectionRow& section : kSections)
    if (section.name == name) return &section;
  return nullptr;
}

// The section's text: its fields one after the other.
inline MarkupText sectionText(const SectionRow& section, const InnText& text) {
  MarkupText out;
  for (const SectionField& field : section.fields)
    if (field.text) out += text.*field.text;
  return out;
}

}  // namespace hostelry
