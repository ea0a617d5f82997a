// The recipe of an inn as the web page's address holds it.
//
// The page keeps the recipe of the inn on screen in its address, after the
// "#": "seed=42&draws=1297&class=high&size=large&locality=kaledia&time=
// vespers&then=layout,food", each part the value of the command-line option
// of that name, so that a link opens exactly that inn and the terminal
// program rolls it again from the same words. "data=own" marks an inn rolled
// from the user's own data files.
// The page hands the address to the program, which reads it into the
// options of the command line here, part by part, as the terminal program
// reads its arguments: a part it does not understand is left out and named
// in a notice, and the rest of the recipe is used. Addresses as people
// paste them are read too: blanks around keys and values, keys in capitals,
// an address escaped whole, the "?" form of a query.
//
// Every link costs the page at most a bounded start: an address longer than
// kMostAddressBytes is not read, and a list of more than kMostPageChoices
// choices (each replayed before the first screen) or a draw count past
// kMostPageDraws is left out. Reading an
// address takes one pass over its parts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "inn/recipe.h"

namespace hostelry {

// The most choices a link replays on the page before its first screen, and
// the most draws it starts after, chosen so that the slowest such start
// (every choice a whole new inn, from the last draw) takes about a second on
// a slow phone (the CPU throttled 4x). The terminal takes far more
// (kMostChoices, kMostDraws); a session on the page reaches the draw bound
// only after some 200 000 New Inns.
inline constexpr size_t kMostPageChoices = 500;
inline constexpr uint64_t kMostPageDraws = 10000000;
// The longest address the page reads; longer ones roll a fresh inn.
inline constexpr size_t kMostAddressBytes = 65536;

// The address part after "#" for a recipe (its data directory is not part
// of it: the page reads either its own files or the user's). Empty when the
// recipe is one the page could not open again (more than kMostPageChoices
// choices or kMostPageDraws draws): the page then keeps the address it has.
std::string pageAddress(const Recipe& recipe, bool ownData);

struct ParsedPageAddress {
  std::vector<std::string> arguments;  // "--seed", "42", "--class", "high" ...
  std::vector<std::string> parts;      // each option's part as the address holds it
  bool ownData = false;
  // The parts that are no recipe part (as they stand in the address), each
  // with why; empty when every part was understood.
  struct LeftOut {
    std::string part;
    std::string why;
  };
  std::vector<LeftOut> leftOut;
};

// Reads an address part (with or without its "#" or "?"): each
// "name=value" part, its value percent-decoded ("%2C", "%2c" and "+" for a
// blank) and trimmed of blanks, its name in any case, becomes the option
// --name with that value; "data=own" sets ownData. A name given twice keeps
// its later part; the earlier is left out, with why. An address with no "="
// but escaped ones is decoded once first.
ParsedPageAddress parsePageAddress(std::string_view fragment);

// What the page opens for an address.
struct PageStart {
  CommandLine options;  // of the parts the command line accepts
  bool ownData = false;
  // Empty when every part was used; otherwise one line for the page that
  // names the parts left out and why (the first kMostPartsNamed, then how
  // many more), each cut to kMostNoticeCharacters with control characters
  // shown as "?".
  std::string notice;
};
inline constexpr size_t kMostNoticeCharacters = 120;
inline constexpr size_t kMostPartsNamed = 5;

// Reads an address as the page opens it: every part the command line
// accepts on its own and beside the others is kept, within the page's
// bounds. A seed without every setting gets a line in the notice too, as a
// link cut short.
PageStart readPageAddress(std::string_view fragment);

}  // namespace hostelry
