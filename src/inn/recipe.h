// The recipe of an inn: everything needed to roll it again exactly.
//
// The random source is the only chance in the program and the menu choices
// are the only thing a user does to an inn, so the seed, the settings as they
// stood after start-up and the list of choices made since give back exactly
// the inn on screen. A whole new inn (New Inn, a stepped or set option)
// depends only on the settings and on where the random source stands, so a
// recipe starts afresh at each one: the seed, the number of draws made
// before the new inn began (--draws), the settings it was rolled with, and
// only the choices made after it. This file names the choices, reads and
// writes a list of them ("layout,food,new-inn*3,class=high"), and writes a
// recipe as the command line that rolls its inn alone. It does no input or
// output of its own, so every front end (the terminal program, print mode,
// the web page) can use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "base/text.h"
#include "inn/choices_table.h"
#include "inn/settings.h"

namespace hostelry {

// Start-up draws the size and the class before the first inn: the draw count
// at which a first inn begins. A recipe's draws run from it to kMostDraws
// (skipping to a draw count takes time in proportion to it).
inline constexpr uint64_t kStartUpDraws = 2;
inline constexpr uint64_t kMostDraws = 100000000;

// Whether a number is one of the choices of the choices table (a direct
// setting of a value included).
bool isInnChoice(int choice);
// Whether the choice rolls a whole new inn: New Inn, an option stepped or set.
bool rollsNewInn(int choice);
// The menu item a choice is made on: its own number, or a direct setting's option.
int choiceItem(int choice);
// The name of a choice ("entrance", "new-inn", "class=high"); empty for other numbers.
std::string choiceName(int choice);
// One choice by its name (any letter case, a setting's value as a word or a
// number), without a repeat.
std::optional<int16_t> parseChoice(std::string_view name);

// A comma-separated list of choice names, each optionally NAME*K (K 1..kMostRepeats)
// or a direct setting OPTION=VALUE (no repeat), names in any letter case; at
// most kMostChoices choices in all. A bad list is an InvalidArgument whose
// message says what is wrong and what is valid.
Result<std::vector<int16_t>> parseChoiceList(std::string_view list);

// The choices as names, runs of one choice written NAME*K (split so that no
// K passes kMostRepeats), joined by the separator.
std::string choiceListText(const std::vector<int16_t>& choices, std::string_view separator = ",");

// What a data file an inn was rolled on is known by.
struct DataProvenance {
  // The digest of its tables ("sha256:" and 64 hex digits); empty when not
  // known.
  std::string digest;
  // Where it was read from when the two files came from different places
  // that --data-dir cannot name at once (a current directory's file beside
  // an installed one): an absolute directory, or "the installed data".
  // Empty when the recipe's command finds both again.
  std::string from;
  bool operator==(const DataProvenance&) const = default;
};

struct Recipe {
  uint32_t seed = 0;
  // The draws made since the seeding when the inn began to be rolled.
  uint64_t draws = kStartUpDraws;
  InnSettings settings;          // as the inn was rolled with them
  std::vector<int16_t> choices;  // the choices made since, in order
  // Named in the command as --data-dir when not empty: the data files were
  // read from a directory the command would not find on its own.
  std::string dataDirectory;
  // Inn K of a --print --count run is inn 1 after K - 1 more New Inns; they
  // are counted here rather than listed, so a long run keeps no list.
  long countIndex = 1;
  // What rolled the inn: the program's version and the data files. A recipe
  // rolled by another version or on other tables may give another inn.
  std::string version;
  DataProvenance innNamesFile;
  DataProvenance menuFile;
  // Named in the command as --expect-data when not empty: the digests (in
  // their short form) of the user's own data files the inn was rolled on,
  // so that the command, rolled on other tables, warns that the inn may
  // differ.
  std::string expectData;
};

// The recipe of a whole new inn rolled with these settings after `draws`
// draws: the seed, the data directory and what rolled it stay, the choices
// start empty. A draw count past kMostDraws cannot be named, so the recipe is
// then kept and the new inn's choice added to it (for a --count run: counted
// in countIndex).
bool canStartAfresh(uint64_t draws);
Recipe freshRecipe(const Recipe& before, uint64_t draws, const InnSettings& settings);

// All the recipe's choices, the New Inns of its count included.
std::vector<int16_t> allChoices(const Recipe& recipe);
// Whether they fit one --then list.
bool fitsChoiceList(const Recipe& recipe);

// The command that rolls the recipe's inn alone, quoted for a POSIX shell:
// "hostelry --seed 42 --draws 1297 --class middle --size large --locality
// kaledia --time vespers --then layout,food --data-dir /srv/inns" (--draws
// only after a new inn: a first inn begins at kStartUpDraws), then
// --expect-data with the digests of own data files; a list with a
// repeat is quoted ('food*2,layout'). The settings are named whole, so the
// start-up draws do not matter.
//
// A recipe whose choices do not fit one --then list (the late inns of a
// long --count run) gets the --print run that rolls it last: its own choices
// with --then and --count K ("hostelry --print --seed 42 ... --count 20001").
std::string recipeCommand(const Recipe& recipe);

// The seed, the draws after a new inn and the choices, for the screen:
// "seed 42 · layout, food", "seed 42 · draws 1297 · food" (code page 437,
// the dot is 250).
Text recipeSummary(const Recipe& recipe);

// A word for a POSIX shell: as it is when it holds only characters the shell
// leaves alone, otherwise in single quotes (a quote inside as '\''); a word
// with a control character or bytes that are not UTF-8 goes in $'...' with
// those bytes as \xNN, so that printing the command sends nothing raw to a
// terminal.
std::string shellQuoted(std::string_view word);

}  // namespace hostelry
