// The reader of the keyed, counted sections of the data files.
//
// Both data files ("innname.txt" and "Menu.txt") are plain text, read field
// by field: a field is normally a whole line, but a comma also ends one, and
// a field between double quotes may hold commas and line ends, kept as they
// stand in the file. CR LF, CR alone and LF alone each end a line; Ctrl-Z or
// the physical end ends the file; NUL bytes are dropped. A section is a key
// field followed by counted lists (a count field, then that many entry
// fields); "END!" closes the file and stops every search for a key that the
// file lacks.
//
// A file is code page 437 or UTF-8, decided for the whole file when it is
// opened (text_encoding.h). The field rules work on the bytes as read; in a
// UTF-8 file the byte-order mark is dropped and each field's text is then
// converted to code page 437, so a folded quote never opens or closes a
// quoted field.
//
// The reader streams the file through a fixed buffer, so a file of any size
// is read in constant memory, and copies runs of plain bytes from the buffer
// into a field at once: only line ends, NUL, Ctrl-Z and the byte that ends
// the field go through the character rules one at a time. Each generator
// opens its file at the start of its run and closes it at the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "base/text.h"
#include "data/text_encoding.h"

namespace hostelry {

class DataFile {
 public:
  DataFile() = default;
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Opens the named file for reading from its start; "File not found" when it
  // cannot be opened as a regular file.
  void open(const std::string& path);
  void close();
  bool isOpen() const { return fd_ >= 0; }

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
  long lineNumber() const { return line_; }

  // The encoding of the open file.
  TextEncoding encoding() const { return encoding_; }
  // The characters of a UTF-8 file that had no code page 437 glyph and
  // became "?", in the fields read since it was opened ("U+20AC", or
  // "byte 0x80" for a malformed sequence).
  const std::vector<std::string>& replacedCharacters() const { return replaced_; }

 private:
  static constexpr int kEnd = -1;       // Ctrl-Z or the physical end
  static constexpr int kLineEnd = -2;   // CR LF, CR or LF; lineEnd_ holds which

  // Reads the next text field into field, reusing its storage.
  void readField(Text& field);
  // The fast way for a plain field that lies whole in the buffer: the field,
  // trimmed, where it lies in the buffer (valid until the next read); false,
  // having read nothing, for any other.
  bool nextPlainField(std::string_view& field);
  // Decides the encoding from the first fill, reading on through the file
  // and back to its start when it is longer than the buffer.
  void detectFileEncoding();
  // A field read from a UTF-8 file, converted to code page 437.
  void convertField(Text& field);
  // Reads past the next field, copying it into scratch only when it is not
  // plain.
  void skipField(Text& scratch);
  // Appends the bytes from the read position up to the first one that the
  // character rules must see (a stop byte, CR, LF, NUL, Ctrl-Z) or the end
  // of the buffer, straight from the buffer. The stop byte is ',' or '"'.
  void appendPlainRun(Text& field, unsigned char stop);

  bool fill();  // reads the next part of the file; false when it cannot be read
  int rawByte();     // next byte of the file, or kEnd
  int peekRaw();
  int nextChar();    // next character after the line-end, NUL and Ctrl-Z rules
  void unreadChar(int c);

  static constexpr size_t kBufferSize = 65536;
  static constexpr size_t kSentinelSize = 16;  // the step of the search for a field's end

  int fd_ = -1;
  std::string path_;
  unsigned char buffer_[kBufferSize + kSentinelSize];  // the file's bytes, then NULs
  size_t bufferFill_ = 0;
  size_t bufferPos_ = 0;
  bool atEnd_ = false;
  int pushedBack_ = 0;  // a character read ahead and given back; 0 when none
  bool hasPushedBack_ = false;
  long line_ = 1;
  const char* lineEnd_ = "\r";  // the bytes of the last line end read
  TextEncoding encoding_ = TextEncoding::CodePage437;
  std::vector<std::string> replaced_;
};

}  // namespace hostelry
