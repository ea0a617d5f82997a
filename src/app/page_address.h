// The recipe of an inn as the web page's address holds it.
//
// The page keeps the recipe of the inn on screen in its address, after the
// "#": "seed=42&class=high&size=large&locality=kaledia&time=vespers&then=
// layout,food", each part the value of the command-line option of that
// name, so that a link opens exactly that inn and the terminal program rolls
// it again from the same words. "data=own" marks an inn rolled from the
// user's own data files.
// The page hands the address to the program, which reads it into command-line
// arguments here and parses them as the terminal program does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "inn/recipe.h"

namespace hostelry {

// The address part after "#" for a recipe (its data directory is not part
// of it: the page reads either its own files or the user's).
std::string pageAddress(const Recipe& recipe, bool ownData);

struct ParsedPageAddress {
  std::vector<std::string> arguments;  // "--seed", "42", "--class", "high" ...
  bool ownData = false;
  std::string error;  // empty when every part was understood
};

// Reads an address part (with or without its "#"): each "name=value" part,
// its value percent-decoded, becomes the option --name with that value.
ParsedPageAddress parsePageAddress(std::string_view fragment);

}  // namespace hostelry
