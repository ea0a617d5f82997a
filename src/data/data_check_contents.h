// The contents check of a data file: what single fields hold, wherever they
// stand in its layout.
//
// Each check of the table in data_check_contents.cpp looks at one field of
// the text before "END!" (with its neighbours, for a line read as several
// fields) and warns of what the screen would make of it: a line that a
// comma splits into fields, a colour code the screen cannot show, a colour
// that makes the text after it invisible, and the other display codes (a
// tilde, caret or grave accent) with what the entry then reads. A new kind
// of warning about what a field holds is one more function and one more row
// there.
#pragma once

#include "data/data_check_fields.h"
#include "data/data_check_problems.h"

namespace hostelry {

// emptyEntry ends the warning for an entry that its display codes leave
// with no text at all: what the program then does with it.
void checkFieldContents(const FieldTable& fields, const char* emptyEntry, ProblemList& problems);

}  // namespace hostelry
