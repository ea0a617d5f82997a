// The checks of single fields' contents, as a table run over every field.
#include "data/data_check_contents.h"

#include <array>
#include <string>
#include <vector>

#include "base/markup_codes.h"
#include "base/part_colours.h"

namespace hostelry {

namespace {

// What a check of one field reads: the table, and what an entry left with
// no text does in this file.
struct ContentCheckInput {
  const FieldTable& fields;
  const char* emptyEntry;
};

constexpr const char* kColourAdvice =
    "after \"#\" the program expects a colour letter: @, A to Z (Z restores the colour) or one of [ \\ ] ^ _";

// The colours that make text black on the pane's black: black, and black
// blinking.
bool isInvisibleColour(int colour) { return colour == 0 || colour == 16; }

// At the second field of a line, the warning for the whole line.
void checkLineSplit(const ContentCheckInput& in, size_t i, ProblemList& problems) {
  const FieldTable& fields = in.fields;
  const Field& f = fields[i];
  if (i == 0 || fields[i - 1].line != f.line || (i >= 2 && fields[i - 2].line == f.line)) return;
  size_t n = i + 1;
  while (n < fields.end() && fields[n].line == f.line) ++n;
  // A line of thousands of fields names the first few only.
  constexpr size_t kFieldsNamed = 8;
  std::string parts;
  for (size_t k = i - 1; k < n && k < i - 1 + kFieldsNamed; ++k) parts += (k > i - 1 ? " and " : "") + quoted(fields[k].text);
  if (n - (i - 1) > kFieldsNamed) parts += " and " + std::to_string(n - (i - 1) - kFieldsNamed) + " more";
  problems.warn(f.line, "this line is read as " + std::to_string(n - i + 1) + " separate fields, " + parts +
                            ", because a comma outside double quotes ends a field; put the whole line between "
                            "double quotes to keep it one entry");
}

void checkColourCodes(const ContentCheckInput& in, size_t i, ProblemList& problems) {
  const Field& f = in.fields[i];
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

// The text codes other than colours: what each does to an entry's text and
// how to write its character plainly instead. A colour code's letter and a
// pause code's letter go with the code, as the printers take them.
struct TextCode {
  char code;
  const char* doing;  // what the program does with it
  const char* plainly;  // how to write the character instead
};
constexpr std::array<TextCode, 3> kTextCodes = {{
    {kNoLineEnd,
     "is a display code that the program leaves out; on the screen it also keeps the line from ending after the "
     "text, so the text after it runs on",
     "the program cannot show a tilde: write \"-\" instead, or leave it out"},
    {kPauseCode,
     "is a display code, a pause in typed text: the program leaves it out with the character after it",
     "for an apostrophe write \"'\""},
    {kLineBreak,
     "is a display code that breaks the line there, splitting the sentence the entry stands in",
     "the program cannot show a caret: write \"/\" instead, or leave it out"},
}};

// The lines a field's text is shown as, every code left out.
std::vector<std::string> shownLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == kColourCode || c == kPauseCode)
      ++k;  // the code's letter goes with it
    else if (c == kLineBreak)
      lines.emplace_back();
    else if (c != kNoLineEnd)
      lines.back() += c;
  }
  return lines;
}

// A text in quotes, a long one cut after its first 60 characters.
std::string quotedStart(std::string_view text) {
  constexpr size_t kLongest = 60;
  return text.size() <= kLongest ? quoted(text) : quoted(text.substr(0, kLongest)) + "...";
}

// "reads \"The Dragon Lair\"", or "is shown as 2 lines, \"A\" and \"B\"".
std::string readingOf(const std::vector<std::string>& lines) {
  constexpr size_t kLinesNamed = 4;
  if (lines.size() == 1) return "reads " + quotedStart(lines[0]);
  std::string parts;
  for (size_t k = 0; k < lines.size() && k < kLinesNamed; ++k)
    parts += (k == 0 ? "" : k + 1 == lines.size() ? " and " : ", ") + quotedStart(lines[k]);
  if (lines.size() > kLinesNamed) parts += " and " + std::to_string(lines.size() - kLinesNamed) + " more";
  return "is shown as " + std::to_string(lines.size()) + " lines, " + parts;
}

// One warning for each kind of text code a field holds, each saying what
// the field reads as; a field left with no text at all says so in its first.
void checkTextCodes(const ContentCheckInput& in, size_t i, ProblemList& problems) {
  const Field& f = in.fields[i];
  std::array<bool, kTextCodes.size()> held{};
  bool any = false;
  for (size_t k = 0; k < f.text.size(); ++k) {
    for (size_t t = 0; t < kTextCodes.size(); ++t)
      if (f.text[k] == kTextCodes[t].code) held[t] = any = true;
    if (f.text[k] == kColourCode || f.text[k] == kPauseCode) ++k;  // the code's letter goes with it
  }
  if (!any) return;
  const std::vector<std::string> lines = shownLines(f.text);
  bool empty = true;
  for (const std::string& line : lines) empty = empty && line.find_first_not_of(' ') == std::string::npos;
  std::string leftEmpty = empty ? std::string("; nothing of it is left to show, so ") + in.emptyEntry : "";
  for (size_t t = 0; t < kTextCodes.size(); ++t) {
    if (!held[t]) continue;
    const TextCode& code = kTextCodes[t];
    problems.warn(f.line, quotedStart(f.text) + " " + readingOf(lines) + ": \"" + std::string(1, code.code) + "\" " +
                              code.doing + "; " + code.plainly + leftEmpty);
    leftEmpty.clear();
  }
}

// The checks, run in this order on each field.
using ContentCheck = void (*)(const ContentCheckInput& in, size_t i, ProblemList& problems);
constexpr std::array<ContentCheck, 3> kContentChecks = {checkLineSplit, checkColourCodes, checkTextCodes};

}  // namespace

void checkFieldContents(const FieldTable& fields, const char* emptyEntry, ProblemList& problems) {
  const ContentCheckInput in{fields, emptyEntry};
  for (size_t i = 0; i < fields.end(); ++i)
    for (ContentCheck check : kContentChecks) check(in, i, problems);
}

}  // namespace hostelry
