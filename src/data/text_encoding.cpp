// Deciding a data file's encoding.
#include "data/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "base/cp437.h"

namespace hostelry {

std::string encodingName(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? "UTF-8" : "code page 437";
}

bool startsWithByteOrderMark(std::string_view text) {
  return text.size() >= 3 && static_cast<unsigned char>(text[0]) == kByteOrderMark[0] &&
         static_cast<unsigned char>(text[1]) == kByteOrderMark[1] &&
         static_cast<unsigned char>(text[2]) == kByteOrderMark[2];
}

TextEncoding detectEncoding(std::string_view text) {
  bool multiByte = false;
  size_t i = 0;
  while (i < text.size()) {
    // Most of a data file is plain ASCII: eight bytes at a time.
    uint64_t eight;
    if (i + 8 <= text.size() && (std::memcpy(&eight, text.data() + i, 8), (eight & 0x8080808080808080u) == 0)) {
      i += 8;
      continue;
    }
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    // A lead byte and its continuation bytes; overlong forms, surrogates,
    // values past U+10FFFF and a sequence cut off by the end are malformed.
    const Utf8Char decoded = decodeUtf8(text.substr(i));
    if (decoded.length == 0) return TextEncoding::CodePage437;
    multiByte = true;
    i += decoded.length;
  }
  return multiByte ? TextEncoding::Utf8 : TextEncoding::CodePage437;
}

}  // namespace hostelry
