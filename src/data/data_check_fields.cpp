// The checker's table of a file's fields.
#include "data/data_check_fields.h"

#include <algorithm>
#include <string>

#include "data/data_format.h"

namespace hostelry {

namespace {

const std::string kTerminator(kTerminatorField);

// No more fields than the commas and line ends of the text, plus one: a
// field ends at one of them, or at the end.
size_t mostFieldEnds(const FieldReader& reader) {
  size_t ends = 1;
  for (size_t i = 0; i < reader.textEnd(); ++i) {
    const char b = reader.bytes()[i];
    ends += b == ',' || b == '\r' || b == '\n';
  }
  return ends;
}

std::string replacedText(std::string_view text, const std::vector<std::string>& replaced) {
  const size_t n = replaced.size();
  std::string which;
  for (size_t k = 0; k < n; ++k) which += (k == 0 ? "" : k + 1 == n ? " and " : ", ") + replaced[k];
  return quoted(text) + ": " + plural(n, "character has", "characters have") + " no code page 437 glyph and " +
         (n == 1 ? "shows" : "show") + " as \"?\" (" + which + ")";
}

// A quoted field that holds line ends: most often a stray quote, whose
// field runs on to the next quote, taking the lines between as one entry.
// Named where it opens, as the counts and commas it upsets are named later.
void checkQuoteAcrossLines(std::string_view text, long line, bool unclosed, ProblemList& problems) {
  long lineEnds = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\n' || (text[k] == '\r' && (k + 1 == text.size() || text[k + 1] != '\n'))) ++lineEnds;
  }
  if (lineEnds == 0) return;
  const std::string what =
      unclosed ? "no double quote closes it, so the rest of the file is read as one entry"
               : "the next double quote closes it only on line " + std::to_string(line + lineEnds) +
                     ", so the " + plural(static_cast<size_t>(lineEnds) + 1, "line", "lines") + " from here are read as one entry";
  problems.warn(line, "a double quote opens a field here and " + what +
                          "; if the quote is stray, take it out, or close it on this line");
}

}  // namespace

std::optional<int> parseCount(std::string_view text) {
  const CountField count = countFromText(text);
  if (count.result != CountRead::Ok) return std::nullopt;
  return count.value;
}

bool FieldTable::read(ProblemList& problems) {
  if (!collect(problems)) return false;
  findTerminator(problems);
  return true;
}

bool FieldTable::collect(ProblemList& problems) {
  const size_t mostFields = (reader_.bytes().size() * 4 + (size_t{64} << 20)) / sizeof(Field);
  // Room for all of them at once, so that the records never stand twice in
  // memory while the vector grows.
  fields_.reserve(std::min(mostFieldEnds(reader_), mostFields + 1));
  FieldCursor c = reader_.start();
  Text scratch;
  std::string_view text;
  std::vector<std::string> replaced;
  const std::string& bytes = reader_.bytes();
  for (;;) {
    const FieldCursor at = c;
    replaced.clear();
    FieldInfo info;
    if (!reader_.readField(c, scratch, text, &info, &replaced)) break;
    if (fields_.size() == mostFields) {
      problems.clear();
      problems.error(0, "has more than " + std::to_string(mostFields) + " fields, more than the check holds in memory");
      return false;
    }
    const bool inFile = text.empty() || (text.data() >= bytes.data() && text.data() < bytes.data() + bytes.size());
    if (!inFile) text = texts_.emplace_back(text);
    fields_.push_back({text, static_cast<uint32_t>(at.pos), static_cast<uint32_t>(at.line)});
    lastLine_ = at.line;
    if (!replaced.empty()) problems.warn(at.line, replacedText(text, replaced));
    if (info.ledByQuote) checkQuoteAcrossLines(text, at.line, info.end >= reader_.textEnd(), problems);
  }
  endCursor_ = c;
  return true;
}

void FieldTable::findTerminator(ProblemList& problems) {
  end_ = static_cast<size_t>(std::find_if(fields_.begin(), fields_.end(),
                                          [](const Field& f) { return f.text == kTerminator; }) -
                             fields_.begin());
  if (!hasTerminator()) return;
  for (size_t i = end_ + 1; i < fields_.size(); ++i)
    if (!fields_[i].text.empty()) {
      problems.warn(fields_[end_].line, std::string("\"") + kTerminator +
                                            "\" stands before the end: the program stops reading here, so the "
                                            "lines after it (from line " + std::to_string(fields_[i].line) +
                                            ") are never read");
      return;
    }
}

std::optional<int> FieldTable::countAt(size_t i) const {
  FieldCursor c = fields_[i].cursor();
  const CountField count = reader_.readCount(c);
  if (count.result != CountRead::Ok) return std::nullopt;
  return count.value;
}

}  // namespace hostelry
