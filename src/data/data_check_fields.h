// A data file as the checker holds it: every field the reader finds reading
// from the top, with where it starts.
//
// The layout check lays these fields out as sections and lists; the
// exploration of the reads runs the program's searches and draws over them.
// A field's text lies in the file's bytes, or for a field the reader had to
// convert (a UTF-8 file, a field with NUL bytes) in a store of its own. The
// record of a field takes more room than a field of a few bytes, so the
// table holds at most what would take four times the file's size: a larger
// one is refused with one error.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "data/data_check_problems.h"
#include "data/field_reader.h"

namespace hostelry {

struct Field {
  std::string_view text;
  uint32_t pos;
  uint32_t line;
  FieldCursor cursor() const { return FieldCursor{pos, static_cast<long>(line)}; }
};

class FieldTable {
 public:
  explicit FieldTable(const FieldReader& reader) : reader_(reader) {}
  FieldTable(const FieldTable&) = delete;
  FieldTable& operator=(const FieldTable&) = delete;

  // Reads every field, warning of characters a UTF-8 field's conversion
  // lost and of text after "END!"; false, with the one error that says so,
  // when the file has more fields than the table holds.
  bool read(ProblemList& problems);

  const FieldReader& reader() const { return reader_; }
  const std::vector<Field>& fields() const { return fields_; }
  size_t size() const { return fields_.size(); }
  const Field& operator[](size_t i) const { return fields_[i]; }
  // The index of the first "END!", or the number of fields.
  size_t end() const { return end_; }
  bool hasTerminator() const { return end_ < fields_.size(); }
  // The cursor after the last field, and the line of the last field.
  const FieldCursor& endCursor() const { return endCursor_; }
  long lastLine() const { return lastLine_; }
  // Where a section the file lacks would stand: on the "END!" line, or on
  // the last line.
  long missingLine() const { return hasTerminator() ? fields_[end_].line : lastLine_; }

  // The count read where field i starts, as the program reads a count
  // there (a tab before it or a quote makes it none).
  std::optional<int> countAt(size_t i) const;

 private:
  bool collect(ProblemList& problems);
  void findTerminator(ProblemList& problems);

  const FieldReader& reader_;
  std::vector<Field> fields_;
  std::deque<Text> texts_;  // the texts of fields that are not as they stand in the file
  FieldCursor endCursor_;
  size_t end_ = 0;
  long lastLine_ = 1;
};

// A field's text as a count, by the reader's rule.
std::optional<int> parseCount(std::string_view text);

}  // namespace hostelry
