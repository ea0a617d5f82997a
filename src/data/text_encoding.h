// How a data file's text is encoded, decided once for the whole file.
//
// A data file that starts with the UTF-8 byte-order mark, or that is valid
// UTF-8 and holds at least one multi-byte sequence, is UTF-8; every other
// file is code page 437, the character set the program shows. Only the bytes
// up to the first Ctrl-Z count, as the reader reads no further. The reader
// reads the fields of a UTF-8 file by the same byte rules as any other (no
// multi-byte sequence holds an ASCII byte) and converts each field's text to
// code page 437 afterwards; the checker reports the file's encoding.
#pragma once

#include <cstddef>
#include <string>

namespace hostelry {

enum class TextEncoding { CodePage437, Utf8 };

// "code page 437" or "UTF-8".
std::string encodingName(TextEncoding encoding);

inline constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// True when the bytes begin with the UTF-8 byte-order mark.
bool startsWithByteOrderMark(const unsigned char* bytes, size_t size);

// Decides the encoding of a file fed to it in parts, in order.
class EncodingScan {
 public:
  // Looks at the next part of the file; false once the rest cannot change
  // the answer (a malformed sequence, or a Ctrl-Z).
  bool feed(const unsigned char* bytes, size_t size);
  // The encoding of the bytes fed so far, taken as the whole file.
  TextEncoding result() const;

 private:
  unsigned char pending_[4] = {};
  size_t pendingLength_ = 0;
  size_t sequenceLength_ = 0;
  bool malformed_ = false;
  bool multiByte_ = false;
  bool ended_ = false;
};

}  // namespace hostelry
