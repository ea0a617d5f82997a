// Note names: letters kept in lower case, the rest as hyphens.
#include "export/note_names.h"

#include "base/cp437.h"

namespace hostelry {

namespace {

bool isAsciiLetterOrDigit(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The letters a name can hold beyond ASCII: Latin-1 and Latin Extended,
// Greek and Cyrillic (the multiplication and division signs are no letters).
bool isOtherLetter(char32_t c) {
  if (c == U'\u00D7' || c == U'\u00F7') return false;
  return (c >= 0xC0 && c <= 0x24F) || (c >= 0x386 && c <= 0x3FF) || (c >= 0x400 && c <= 0x4FF) || c == 0xB5;
}

char32_t lowerCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE) && c != 0xD7) return c + 32;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek capitals
  if (c >= 0x410 && c <= 0x42F) return c + 32;                 // Cyrillic capitals
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x100 && c <= 0x17F && c % 2 == 0 && c != 0x130 && c != 0x138) return c + 1;  // Latin Extended-A pairs
  return c;
}

}  // namespace

std::string noteWords(const std::string& utf8) {
  std::string out;
  bool hyphen = false;
  std::string_view rest = utf8;
  while (!rest.empty()) {
    const Utf8Char c = decodeUtf8(rest);
    const size_t length = c.length > 0 ? c.length : 1;
    if (c.length > 0 && (isAsciiLetterOrDigit(c.codePoint) || isOtherLetter(c.codePoint))) {
      if (hyphen && !out.empty()) out += '-';
      hyphen = false;
      appendUtf8(out, lowerCase(c.codePoint));
    } else {
      hyphen = true;
    }
    rest.remove_prefix(length);
  }
  return out;
}

std::string noteStem(const InnDocument& d) {
  const std::string words = d.name ? noteWords(*d.name) : std::string();
  if (!words.empty()) return words;
  return "inn-" + std::to_string(d.seed) + "-" + std::to_string(d.index);
}

}  // namespace hostelry
