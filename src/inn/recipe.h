// The recipe of an inn: everything needed to roll it again exactly.
//
// The random source is the only chance in the program and the menu choices
// are the only thing a user does to an inn, so the seed, the settings as they
// stood after start-up and the list of choices made since give back exactly
// the inn on screen. This file names the choices, reads and writes a list of
// them ("layout,food,new-inn*3"), and writes a recipe as the command line
// that rolls its inn alone. It does no input or output of its own, so every
// front end (the terminal program, print mode, the web page) can use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "inn/choices_table.h"
#include "inn/settings.h"

namespace hostelry {

// Whether a menu item number is one of the choices of the choices table.
bool isInnChoice(int item);
// The name of a choice ("entrance", "new-inn"); empty for other numbers.
std::string_view choiceName(int choice);

struct ChoiceList {
  std::vector<int16_t> choices;
  std::string error;  // empty when the list is good; otherwise says what is valid
};

// A comma-separated list of choice names, each optionally NAME*K (K 1..kMostRepeats),
// names in any letter case; at most kMostChoices choices in all.
ChoiceList parseChoiceList(std::string_view list);

// The choices as names, runs of one choice written NAME*K (split so that no
// K passes kMostRepeats), joined by the separator.
std::string choiceListText(const std::vector<int16_t>& choices, std::string_view separator = ",");

struct Recipe {
  uint32_t seed = 0;
  InnSettings settings;          // as they stood after start-up
  std::vector<int16_t> choices;  // the choices made since, in order
  // Named in the command as --data-dir when not empty: the data files were
  // read from a directory the command would not find on its own.
  std::string dataDirectory;
  // Inn K of a --print --count run is inn 1 after K - 1 more New Inns; they
  // are counted here rather than listed, so a long run keeps no list.
  long countIndex = 1;
  // What rolled the inn: the program's version and the digests of the data
  // files' tables ("sha256:" and 64 hex digits; empty when not known). A
  // recipe rolled by another version or on other tables may give another inn.
  std::string version;
  std::string innNamesDigest;
  std::string menuDigest;
};

// All the recipe's choices, the New Inns of its count included.
std::vector<int16_t> allChoices(const Recipe& recipe);
// Whether they fit one --then list.
bool fitsChoiceList(const Recipe& recipe);

// The command that rolls the recipe's inn alone, quoted for a POSIX shell:
// "hostelry --seed 42 --class middle --size large --locality kaledia
// --time vespers --then layout,food --data-dir /srv/inns"; a list with a
// repeat is quoted ('food*2,layout'). The settings are named whole, so the
// start-up draws do not matter.
//
// A recipe whose choices do not fit one --then list (the late inns of a
// long --count run) gets the --print run that rolls it last: its own choices
// with --then and --count K ("hostelry --print --seed 42 ... --count 20001").
std::string recipeCommand(const Recipe& recipe);

// The seed and the choices, for the screen: "seed 42 · layout, food"
// (code page 437, the dot is 250).
Text recipeSummary(const Recipe& recipe);

// A word for a POSIX shell: as it is when it holds only characters the shell
// leaves alone, otherwise in single quotes (a quote inside as '\''); a word
// with a control character or bytes that are not UTF-8 goes in $'...' with
// those bytes as \xNN, so that printing the command sends nothing raw to a
// terminal.
std::string shellQuoted(std::string_view word);

}  // namespace hostelry
