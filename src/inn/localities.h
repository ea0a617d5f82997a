// The nine localities an inn may stand in, one row each.
//
// A row holds everything the program knows of one locality: the word the
// command line, a recipe and the page's address name it by, its name (what
// the exports write, and the key of its section of "innname.txt"), its
// label on the menu, how the option's help names it and the culture it
// gives there, the two notable patrons a full inn of it may hold, and the
// creature a merchant there leads in chains. The settings table, the
// option's help, the name step, the patrons step and the data checker all
// read these rows; a change to one locality's facts is a change to its row.
#pragma once

#include <array>
#include <string_view>

#include "inn/row_text.h"

namespace hostelry {

struct LocalityRow {
  std::string_view word;      // "kaledia": --locality, locality= and its recipe word
  std::string_view name;      // "Kaledia": the exports' word and its section key in innname.txt
  std::string_view label;     // the menu's label, markup allowed
  std::string_view helpName;  // how the option's help names it
  std::string_view culture;   // "Anglic": the option's help says it after the name
  // The notable patrons that may follow the first group of a full inn,
  // each drawn on its own (", a grey-cloaked ranger ...").
  std::string_view firstNotable;
  std::string_view secondNotable;
  std::string_view creature;  // what the merchant among the exotic patrons keeps chained
};

inline constexpr std::array kLocalities = {
    LocalityRow{"no-locale", "No Locale", "#LNo Locale#Z", "No locality", "'D&D' setting",
                ", a pair of dwarves arguing loudly about the relative merits of various weapons",
                ", an elven minstrel playing a wistful tune on his lute", "Kobold"},
    LocalityRow{"volokon", "Volokon", "Volokon", "Volokon", "Teutonic",
                ", a huge man in shining plate armor carrying a greatsword",
                ", a poor woodcutter with fingerless gloves and muddied boots", "Kobold"},
    LocalityRow{"kaledia", "Kaledia", "Kaledia", "Kaledia", "Anglic",
                ", a pair of young twin girls dressed in white gowns singing the Hero's Ballad",
                ", a trio of fox-faced prostitutes in ostentatious regali", "Kobold"},
    LocalityRow{"greycloak", "Greycloak", "Greycloak", "Greycloak", "Anglic",
                ", a grey-cloaked ranger sitting with her back to the wall, watching the door",
                ", a shepherd boy asleep beside his dog under the window", "Kobold"},
    LocalityRow{"allacia", "Allacia", "Allacia", "Allacia", "Gothic",
                ", a talented minstrel singing Whitesword's Battle Hymn while playing intricate "
                "melodies on a mandolin",
                ", a one-eyed criminal chained to an iron spike in the floor and being tormented "
                "by two young boys",
                "Kobold"},
    LocalityRow{"vallachai", "Vallachai", "Vallachai", "Vallachai", "Frankish",
                ", a bearded man spooning soup into the mouth of a svelte prostitute in a red regalus",
                ", a fat man devouring a plateful of soft cheese", "Gnommen-get"},
    LocalityRow{"tarkhe", "Tarkhe", "Tarkhe", "Tarkhe", "Gaelic",
                ", a fork-bearded man who mutters to himself as he pores over an ancient grimore",
                ", a drunken - and not at all unattractive - woman dancing on a table wearing "
                "nothing but a long skirt",
                "Gnommen-get"},
    LocalityRow{"farhaven", "Farhaven", "Farhaven", "Farhaven", "Saxon",
                ", a group of sailors aggressively courting the affections of a blushing serving maid",
                ", a pair of uniformed guildmembers carrying on an icy conversation", "Gnommen-get"},
    LocalityRow{"drekmir", "Drekmir", "Drekmir", "Drekmir", "Saxon", ", two men absorbed in a game of Kesch",
                ", a blank-faced robe standing in the corner, reciting Corvane's poetry to a small "
                "crowd",
                "Gnommen-get"},
};

// The locality option's help: each locality's help name padded to a
// column, then its culture, a line each.
struct LocalityHelp {
  static constexpr size_t kCultureColumn = 12;
  template <class Out>
  static constexpr void make(Out& out) {
    for (size_t i = 0; i < kLocalities.size(); ++i)
      putHelpLine(out, i == 0, kLocalities[i].helpName, kCultureColumn, kLocalities[i].culture);
  }
};

}  // namespace hostelry
