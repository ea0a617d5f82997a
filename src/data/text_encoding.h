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
#include <string_view>

namespace hostelry {

enum class TextEncoding { CodePage437, Utf8 };

// "code page 437" or "UTF-8".
std::string encodingName(TextEncoding encoding);

inline constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// True when the text begins with the UTF-8 byte-order mark.
bool startsWithByteOrderMark(std::string_view text);

// The encoding of a file's text (its bytes up to the first Ctrl-Z): UTF-8
// when it is all well-formed UTF-8 with at least one multi-byte sequence, a
// sequence cut off by the end included; else code page 437.
TextEncoding detectEncoding(std::string_view text);

}  // namespace hostelry
