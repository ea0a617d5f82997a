// The checker's table of a file's fields.
#include "data/data_check_fields.h"

#include <algorithm>
#include <string>

#include "data/data_format.h"

namespace hostelry {

namespace {

const std::string kTerminator(kTerminatorField);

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

void FieldTable::read(ProblemList& problems) {
  collect(problems);
  findTerminator(problems);
}

size_t FieldTable::countFields() const {
  FieldCursor c = reader_.start();
  Text scratch;
  std::string_view text;
  size_t n = 0;
  while (reader_.readField(c, scratch, text)) ++n;
  return n;
}

void FieldTable::collect(ProblemList& problems) {
  // Counted first, so that the records never stand twice in memory while
  // the vectors grow.
  const size_t n = countFields();
  starts_.reserve(n);
  lines_.reserve(n);
  textWords_.reserve(n);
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
    const bool inFile = text.empty() || (text.data() >= bytes.data() && text.data() < bytes.data() + bytes.size());
    if (inFile) {
      textWords_.push(static_cast<uint32_t>(text.size()));
    } else {
      textWords_.push(kStored | static_cast<uint32_t>(texts_.size()));
      text = texts_.emplace_back(text);
    }
    starts_.push(static_cast<uint32_t>(at.pos));
    lines_.push(static_cast<uint32_t>(at.line));
    lastLine_ = at.line;
    if (!replaced.empty()) problems.warn(at.line, replacedText(text, replaced));
    if (info.ledByQuote) checkQuoteAcrossLines(text, at.line, info.end >= reader_.textEnd(), problems);
  }
  endCursor_ = c;
}

Field FieldTable::operator[](size_t i) const {
  const uint32_t pos = starts_[i];
  const uint32_t word = textWords_[i];
  std::string_view text;
  if (word & kStored) {
    text = texts_[word & ~kStored];
  } else if (word > 0) {
    // A text in the file starts after the blanks and NULs before the
    // field, and the blanks and tabs that lead its text.
    const std::string& bytes = reader_.bytes();
    size_t p = pos;
    while (bytes[p] == ' ' || bytes[p] == '\0') ++p;
    while (bytes[p] == ' ' || bytes[p] == '\t') ++p;
    text = std::string_view(bytes.data() + p, word);
  }
  return Field{text, pos, lines_[i]};
}

std::optional<size_t> FieldTable::fieldAt(size_t pos) const {
  // The first field that starts at pos or after it.
  size_t low = 0, high = size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (starts_[mid] < pos)
      low = mid + 1;
    else
      high = mid;
  }
  if (low == size() || starts_[low] != pos) return std::nullopt;
  return low;
}

void FieldTable::findTerminator(ProblemList& problems) {
  end_ = 0;
  while (end_ < size() && (*this)[end_].text != kTerminator) ++end_;
  if (!hasTerminator()) return;
  for (size_t i = end_ + 1; i < size(); ++i)
    if (!(*this)[i].text.empty()) {
      problems.warn(lines_[end_], std::string("\"") + kTerminator +
                                      "\" stands before the end: the program stops reading here, so the "
                                      "lines after it (from line " + std::to_string(lines_[i]) +
                                      ") are never read");
      return;
    }
}

std::optional<int> FieldTable::countAt(size_t i) const {
  FieldCursor c = (*this)[i].cursor();
  const CountField count = reader_.readCount(c);
  if (count.result != CountRead::Ok) return std::nullopt;
  return count.value;
}

}  // namespace hostelry
