// The file name of an inn's note: its name as a vault would write it.
//
// A note is named from the inn: lower case, letters and digits kept (the
// accented and Greek letters of the names too), every other run of
// characters one hyphen, no hyphen at either end: "The Bell and Barrow"
// gives "the-bell-and-barrow", "Zum Grünen Baum" "zum-grünen-baum". A
// nameless inn is named by its recipe: "inn-SEED-N", N its number in the run.
#pragma once

#include <string>

#include "export/export_document.h"

namespace hostelry {

// The note's name without directory or extension (UTF-8).
std::string noteStem(const InnDocument& document);

// A UTF-8 text as a note name's words: the rule above, or empty when the
// text holds no letter or digit.
std::string noteWords(const std::string& utf8);

}  // namespace hostelry
