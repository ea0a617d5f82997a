// The checks of single fields' contents, as a table run over every field.
#include "data/data_check_contents.h"

#include <array>
#include <string>

#include "base/markup_codes.h"
#include "base/part_colours.h"

namespace hostelry {

namespace {

constexpr const char* kColourAdvice =
    "after \"#\" the program expects a colour letter: @, A to Z (Z restores the colour) or one of [ \\ ] ^ _";

// The colours that make text black on the pane's black: black, and black
// blinking.
bool isInvisibleColour(int colour) { return colour == 0 || colour == 16; }

// At the second field of a line, the warning for the whole line.
void checkLineSplit(const FieldTable& fields, size_t i, ProblemList& problems) {
  const Field& f = fields[i];
  if (i == 0 || fields[i - 1].line != f.line || (i >= 2 && fields[i - 2].line == f.line)) return;
  size_t n = i + 1;
  while (n < fields.end() && fields[n].line == f.line) ++n;
  std::string parts;
  for (size_t k = i - 1; k < n; ++k) parts += (k > i - 1 ? " and " : "") + quoted(fields[k].text);
  problems.warn(f.line, "this line is read as " + std::to_string(n - i + 1) + " separate fields, " + parts +
                            ", because a comma outside double quotes ends a field; put the whole line between "
                            "double quotes to keep it one entry");
}

void checkColourCodes(const FieldTable& fields, size_t i, ProblemList& problems) {
  const Field& f = fields[i];
  for (size_t k = 0; k < f.text.size(); ++k) {
    if (f.text[k] != kColourCode) continue;
    const int colour = colourOfCode(Text(f.text), k, kPaneColour);
    if (isInvisibleColour(colour)) {
      problems.warn(f.line, quoted(f.text.substr(k, 2)) + " makes the text after it black on the black screen, "
                            "so it cannot be read; use another colour letter (A to O for the plain colours)");
    } else if (colour < 0) {
      const std::string code = k + 1 < f.text.size() ? std::string(f.text.substr(k, 2)) : "#";
      problems.warn(f.line, quoted(code) + " is not a colour code" +
                                (k + 1 < f.text.size() ? "" : " (a \"#\" at the end of the line)") + ": " +
                                kColourAdvice + "; the screen drops the \"#\" and the character after it");
    }
    ++k;  // the code's letter goes with it
  }
}

// The checks, run in this order on each field.
using ContentCheck = void (*)(const FieldTable& fields, size_t i, ProblemList& problems);
constexpr std::array<ContentCheck, 2> kContentChecks = {checkLineSplit, checkColourCodes};

}  // namespace

void checkFieldContents(const FieldTable& fields, ProblemList& problems) {
  for (size_t i = 0; i < fields.end(); ++i)
    for (ContentCheck check : kContentChecks) check(fields, i, problems);
}

}  // namespace hostelry
