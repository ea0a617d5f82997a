// The program's reads of the keyed, counted sections of the data files.
//
// Both data files ("innname.txt" and "Menu.txt") are read through the one
// field reader (field_reader.h): a section is a key field followed by a
// counted list (a count field, then that many entry fields), and "END!"
// closes the file and stops every search for a key that the file lacks.
//
// The reads are free functions over a reader and a cursor, which say how
// they stop instead of throwing, so that the checker can run the very same
// searches and draws from every place the program can reach. DataFile is the
// program's side: one open file and its read position, whose reads end the
// program with its failure report ("Input past end of file", "ERROR IN DATA
// FILE") where the file lets them down. Each generator opens its file at the
// start of its run and closes it at the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "base/text.h"
#include "data/field_reader.h"
#include "data/text_encoding.h"

namespace hostelry {

// How a read stopped short.
enum class ReadStop {
  None,       // it did what it was asked
  PastEnd,    // the file ended before the field it wanted
  DataError,  // a count that is none, or "END!" before the key sought
};

// Reads fields from c until one equals the key; c is then after it.
ReadStop seekSection(const FieldReader& reader, FieldCursor& c, std::string_view key);
// Reads the count of a list at c.
ReadStop readListCount(const FieldReader& reader, FieldCursor& c, int& count);
// Reads the entry that a draw of `draw` takes from the list whose count was
// just read: passes over draw - 1 fields and reads the next one into item.
// A draw below 1 reads nothing.
ReadStop readListEntry(const FieldReader& reader, FieldCursor& c, int draw, Text& item,
                       std::vector<std::string>* replaced = nullptr);

class DataFile {
 public:
  // Opens the named file and reads it whole; "File not found" when it cannot
  // be read as a regular file.
  void open(const std::string& path);
  void close();
  bool isOpen() const { return open_; }

  // The next text field. "Input past end of file" when the file ends before it.
  Text readLine();
  // The next field as a count: digits only, optionally led by "-", from 0 to
  // 32767; any other field is "ERROR IN DATA FILE".
  int readInteger();
  // Reads fields until one equals the key; the next read returns the field
  // after it. Meeting "END!" first is "ERROR IN DATA FILE".
  void seekSection(const Text& key);
  // Reads a counted list at the read position and returns one of its entries,
  // drawn with randomInt(count).
  Text pickListItem(RandomSource& random);

  // The physical line (1-based) the next unread character is on, counting
  // line ends as the reader sees them.
  long lineNumber() const { return cursor_.line; }

  // The encoding of the open file.
  TextEncoding encoding() const { return reader_.encoding(); }
  // The characters of a UTF-8 file that had no code page 437 glyph and
  // became "?", in the fields read since it was opened ("U+20AC", or
  // "byte 0x80" for a malformed sequence).
  const std::vector<std::string>& replacedCharacters() const { return replaced_; }

 private:
  // Ends the program when a read stopped short.
  void check(ReadStop stop) const;

  std::string path_;
  FieldReader reader_;
  FieldCursor cursor_;
  bool open_ = false;
  std::vector<std::string> replaced_;
};

}  // namespace hostelry
