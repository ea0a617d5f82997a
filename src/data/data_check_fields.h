// A data file as the checker holds it: every field the reader finds reading
// from the top, with where it starts.
//
// The layout check lays these fields out as sections and lists; the
// exploration of the reads runs the program's searches and draws over them.
// A field's text lies in the file's bytes, or for a field the reader had to
// convert (a UTF-8 file, a quoted field, a field with NUL bytes) in a store
// of its own. Each field is held in about 6 bytes (where it starts, its
// line, and its text's length or place in the store, packed), so that a
// file of a great many tiny fields is checked as the program reads it,
// within a small multiple of its size.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "data/data_check_problems.h"
#include "data/field_reader.h"
#include "data/packed_column.h"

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
  // lost, of quotes that run over line ends and of text after "END!".
  void read(ProblemList& problems);

  const FieldReader& reader() const { return reader_; }
  size_t size() const { return starts_.size(); }
  // Field i, made from its record; its text lives as long as the table.
  Field operator[](size_t i) const;
  // The index of the field that starts at the cursor position pos, if one does.
  std::optional<size_t> fieldAt(size_t pos) const;
  // The index of the first "END!", or the number of fields.
  size_t end() const { return end_; }
  bool hasTerminator() const { return end_ < size(); }
  // The cursor after the last field, and the line of the last field.
  const FieldCursor& endCursor() const { return endCursor_; }
  long lastLine() const { return lastLine_; }
  // Where a section the file lacks would stand: on the "END!" line, or on
  // the last line.
  long missingLine() const { return hasTerminator() ? (*this)[end_].line : lastLine_; }

  // The count read where field i starts, as the program reads a count
  // there (a tab before it or a quote makes it none).
  std::optional<int> countAt(size_t i) const;

 private:
  size_t countFields() const;
  void collect(ProblemList& problems);
  void findTerminator(ProblemList& problems);

  // A text's word: its length in the file's bytes, or with kStored set its
  // place in texts_.
  static constexpr uint32_t kStored = uint32_t{1} << 31;

  const FieldReader& reader_;
  PackedColumn starts_{true};  // the cursor position each field is read from
  PackedColumn lines_{true};
  PackedColumn textWords_{false};
  std::deque<Text> texts_;  // the texts of fields that are not as they stand in the file
  FieldCursor endCursor_;
  size_t end_ = 0;
  long lastLine_ = 1;
};

// A field's text as a count, by the reader's rule.
std::optional<int> parseCount(std::string_view text);

}  // namespace hostelry
