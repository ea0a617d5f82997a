// The one reader of the data-file format: a whole file in memory, read field
// by field from a cursor.
//
// The file is read with one read into memory when it is opened, its encoding
// decided once for all of it (text_encoding.h), and its text taken to end at
// the first Ctrl-Z. The rules of a field: CR LF, CR alone and LF alone each
// end a line; NUL bytes are dropped; blanks before a field are passed over; a
// field led by a double quote runs to the next quote and keeps the commas and
// line ends inside it as they stand; any other field runs to the next comma
// or line end and loses its leading blanks and tabs and its trailing blanks.
// A count is read by rules of its own: after leading blanks, the characters
// up to a blank, comma or line end, which must be digits ("-" may lead a 0);
// a blank after it ends it, and what follows on the line starts the next
// field.
//
// A cursor is a plain value (where, and on which line), so the program reads
// on from one place while the checker tries every place a read can start
// from, through the same rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "base/text.h"
#include "data/text_encoding.h"

namespace hostelry {

struct FieldCursor {
  size_t pos = 0;  // the byte the next read starts at
  long line = 1;   // the physical line (1-based) that byte is on
};

enum class LineEnd { None, CrLf, Cr, Lf };

// What a read learnt of a field beside its text.
struct FieldInfo {
  long line = 1;                    // the line the field starts on
  LineEnd lineEnd = LineEnd::None;  // the line end that ended it; None after a comma or at the end
  bool ledByTab = false;            // its first character after blanks is a tab
  bool ledByQuote = false;          // it is a quoted field
  // Where its bytes stand in the file: between the quotes of a quoted
  // field, else from its first character to the comma or line end.
  size_t begin = 0;
  size_t end = 0;
};

enum class CountRead {
  Ok,
  End,       // the file ended before the count
  NotCount,  // the field is no count from 0 to the largest
};

struct CountField {
  CountRead result = CountRead::End;
  int value = 0;
};

// A count's text taken as a count: digits only, "-" allowed before a 0,
// from 0 to the largest count.
CountField countFromText(std::string_view text);

class FieldReader {
 public:
  FieldReader() = default;
  // The bytes of a whole file.
  explicit FieldReader(std::string bytes);

  // Reads the file at path whole, opened as a regular file only. Fails with
  // NotFound when it does not exist, IoError with the reason in the
  // checker's words ("cannot be opened: Permission denied", "is not a
  // regular file", "cannot be read") and InvalidArgument when it is larger
  // than largestSize.
  static Result<FieldReader> load(const std::string& path, size_t largestSize = static_cast<size_t>(-1));

  TextEncoding encoding() const { return encoding_; }
  // Where the first field starts: after a UTF-8 byte-order mark.
  FieldCursor start() const;
  // The bytes of the file, all of them, and how many the reader reads (up
  // to the first Ctrl-Z). Past that point the bytes are the file's but for
  // the Ctrl-Z itself, which reads as NUL.
  const std::string& bytes() const { return bytes_; }
  size_t textEnd() const { return end_; }
  bool endsAtCtrlZ() const { return end_ < bytes_.size(); }
  bool atEnd(const FieldCursor& c) const;

  // Reads the next text field from c and moves c past it and the comma or
  // line end after it. The text is converted to code page 437 for a UTF-8
  // file; it lies in the file's bytes or in scratch. False, with c at the
  // end, when the file ends before a field. `replaced`, when given, gets the
  // characters a UTF-8 field's conversion turned into "?".
  bool readField(FieldCursor& c, Text& scratch, std::string_view& text, FieldInfo* info = nullptr,
                 std::vector<std::string>* replaced = nullptr) const;
  // Reads the next field as a count, by the count's rules.
  CountField readCount(FieldCursor& c) const;

  // Calls each(text, info) for every field from the start to the end of
  // the file, as text fields, with line ends and encoding settled.
  template <typename Each>
  void forEachField(Each each) const {
    FieldCursor c = start();
    Text scratch;
    std::string_view text;
    FieldInfo info;
    while (readField(c, scratch, text, &info)) each(text, info);
  }

 private:
  // Passes over blanks and NULs.
  size_t skipBlanks(size_t p) const;
  // Moves c past the line end at c.pos, if one stands there.
  LineEnd passLineEnd(FieldCursor& c) const;

  std::string bytes_;
  size_t end_ = 0;
  TextEncoding encoding_ = TextEncoding::CodePage437;
  bool byteOrderMark_ = false;
};

}  // namespace hostelry
