// The byte scan: line ends, text after a Ctrl-Z, an editor's damage.
#include "data/data_check_bytes.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "data/data_format.h"

namespace hostelry {

namespace {

std::string lineEndsText(long crLf, long crAlone, long lfAlone) {
  const int kinds = (crLf > 0) + (crAlone > 0) + (lfAlone > 0);
  if (kinds == 0) return "no line ends";
  if (kinds == 1) return crLf > 0 ? "CR LF line ends" : crAlone > 0 ? "CR line ends" : "LF line ends";
  std::string parts;
  auto add = [&parts](long n, const char* what) {
    if (n == 0) return;
    parts += (parts.empty() ? "" : ", ") + std::to_string(n) + " " + what;
  };
  add(crLf, "CR LF");
  add(crAlone, "CR");
  add(lfAlone, "LF");
  return "mixed line ends (" + parts + ")";
}

// Whether anything but line ends, blanks and more Ctrl-Z follows the
// Ctrl-Z that ends the reader's text.
bool textAfterCtrlZ(const FieldReader& reader) {
  const std::string& bytes = reader.bytes();
  for (size_t i = reader.textEnd() + 1; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n' && c != ' ' && c != kCtrlZ) return true;
  }
  return false;
}

// Counts lines through a text as the reader does, one character at a time.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  long line() const { return line_; }
  // At a line end at i: passes it (both bytes of a CR LF) and counts it.
  bool passLineEnd(size_t& i) {
    if (text_[i] != '\r' && text_[i] != '\n') return false;
    if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
    ++line_;
    return true;
  }

 private:
  std::string_view text_;
  long line_ = 1;
};

// A UTF-8 file with replacement characters: most likely a code page 437
// file an editor read as UTF-8 and saved.
void checkReplacementCharacters(std::string_view text, ProblemList& problems) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  LineCounter lines(text);
  size_t replaced = 0;
  long firstLine = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (lines.passLineEnd(i)) continue;
    if (text.compare(i, kReplacement.size(), kReplacement) != 0) continue;
    if (replaced++ == 0) firstLine = lines.line();
    i += kReplacement.size() - 1;
  }
  if (replaced > 0)
    problems.warn(firstLine, "this file was probably code page 437 and an editor saved it as UTF-8, which replaced " +
                                 plural(replaced, "character", "characters") +
                                 "; move it away and take a fresh copy with `hostelry --init-data`, then redo your "
                                 "changes, or convert the original with `iconv -f CP437 -t UTF-8`");
}

// A code page 437 file with well-formed UTF-8 characters: most likely a
// UTF-8 file with one stray byte that kept it from being read as UTF-8.
void checkGarbledUtf8(std::string_view text, ProblemList& problems) {
  LineCounter lines(text);
  std::vector<long> linesWithUtf8;
  size_t characters = 0;
  long notUtf8Line = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (lines.passLineEnd(i)) continue;
    if (static_cast<unsigned char>(text[i]) < 0x80) continue;
    const Utf8Char decoded = decodeUtf8(text.substr(i));
    if (decoded.length == 0) {
      if (notUtf8Line == 0) notUtf8Line = lines.line();
      continue;
    }
    ++characters;
    if (linesWithUtf8.empty() || linesWithUtf8.back() != lines.line()) linesWithUtf8.push_back(lines.line());
    i += decoded.length - 1;
  }
  if (characters == 0 || notUtf8Line == 0) return;
  for (long at : linesWithUtf8)
    problems.warn(at, "line " + std::to_string(notUtf8Line) + " has a byte that is not UTF-8, so the file is read "
                          "as code page 437 and its " +
                          plural(characters, "UTF-8 character shows", "UTF-8 characters show") +
                          " garbled: save it as UTF-8");
}

// Whether a character read from a code page 437 file as Latin-1 shows the
// damage: a C1 control (the accented letters at 0x80 to 0x9F), one of
// "\u00A0" to "\u00A5" after a letter (the accented letters at 0xA0 to 0xA5),
// or "\u00E1" after a vowel (the sharp s at 0xE1, as in "Weiße" or "Faß").
bool showsLatin1Reading(char32_t c, char before) {
  if (c >= 0x80 && c <= 0x9F) return true;
  const bool afterLetter = (before >= 'a' && before <= 'z') || (before >= 'A' && before <= 'Z');
  if (c >= 0xA0 && c <= 0xA5) return afterLetter;
  return c == 0xE1 && before != '\0' && std::string_view("aeiouyAEIOUY").find(before) != std::string_view::npos;
}

// The line of the text around the byte at `at`, up to its line end: at most
// about 60 bytes of it, cut at UTF-8 characters' starts.
std::string_view lineAt(std::string_view text, size_t at) {
  constexpr size_t kBefore = 20, kLongest = 60;
  const size_t lineEnd = text.find_last_of("\r\n", at);
  size_t start = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
  size_t end = std::min(text.find_first_of("\r\n", at), text.size());
  const auto isContinuation = [&](size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
  if (at - start > kBefore) start = at - kBefore;
  while (start > 0 && isContinuation(start)) --start;
  if (end - start > kLongest) end = start + kLongest;
  while (end < text.size() && end > at && isContinuation(end)) --end;
  return text.substr(start, end - start);
}

// A UTF-8 file whose characters are all Latin-1 and show the marks of a
// code page 437 file read as Latin-1: an editor took it for Latin-1 and
// saved it as UTF-8, and every character past ASCII became another.
void checkLatin1Reading(std::string_view text, ProblemList& problems) {
  LineCounter lines(text);
  size_t characters = 0;
  long signLine = 0;
  size_t signAt = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (lines.passLineEnd(i)) continue;
    if (static_cast<unsigned char>(text[i]) < 0x80) continue;
    const Utf8Char decoded = decodeUtf8(text.substr(i));
    if (decoded.length == 0 || decoded.codePoint > 0xFF) return;  // the file holds more than Latin-1
    ++characters;
    if (signLine == 0 && showsLatin1Reading(decoded.codePoint, i > 0 ? text[i - 1] : '\0')) {
      signLine = lines.line();
      signAt = i;
    }
    i += decoded.length - 1;
  }
  if (signLine == 0) return;
  // The line as the program shows it, and as it was: each character's
  // Latin-1 byte is the code page 437 byte it stood for.
  const std::string_view line = lineAt(text, signAt);
  std::string was;
  for (size_t k = 0; k < line.size(); ++k) {
    const Utf8Char decoded = decodeUtf8(line.substr(k));
    was += decoded.length == 0 ? line[k] : static_cast<char>(decoded.codePoint);
    k += decoded.length == 0 ? 0 : decoded.length - 1;
  }
  problems.warn(signLine, "this file was probably code page 437 and an editor read it as Latin-1 and saved it as "
                          "UTF-8, which changed its " + plural(characters, "character", "characters") +
                              " past ASCII (" + quoted(utf8ToCp437WithFolds(line)) + " was " + quoted(was) +
                              "); move it away and take a fresh copy with `hostelry --init-data`, then redo your "
                              "changes, or turn it back into the original with `iconv -f UTF-8 -t LATIN1`");
}

// A UTF-16 file, with or without a byte-order mark: its ASCII characters
// are each a byte and a NUL. The form found, or none.
const char* utf16FormOf(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return "UTF-16LE";
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') return "UTF-16BE";
  // Without the mark: a NUL on the same side of nearly every pair of the
  // first bytes, and next to it no NUL.
  const size_t pairs = std::min(bytes.size(), size_t{1024}) / 2;
  if (pairs < 2) return nullptr;
  size_t nulFirst = 0, nulSecond = 0;
  for (size_t k = 0; k < pairs; ++k) {
    const bool first = bytes[2 * k] == '\0', second = bytes[2 * k + 1] == '\0';
    nulFirst += first && !second;
    nulSecond += second && !first;
  }
  if (nulSecond * 4 >= pairs * 3) return "UTF-16LE";
  if (nulFirst * 4 >= pairs * 3) return "UTF-16BE";
  return nullptr;
}

void checkUtf16(std::string_view bytes, ProblemList& problems) {
  const char* form = utf16FormOf(bytes);
  if (form == nullptr) return;
  const bool little = std::string_view(form) == "UTF-16LE";
  problems.warn(0, std::string("is UTF-16 (") + (little ? "little" : "big") + "-endian), which the program does not read: it reads every byte "
                   "as a code page 437 character, so the fields and counts below are not what the file says; save "
                   "it as UTF-8, or convert it with `iconv -f " + form + " -t UTF-8`");
}

}  // namespace

std::string utf16Name(std::string_view bytes) {
  const char* form = utf16FormOf(bytes);
  return form == nullptr ? "" : std::string(form);
}

std::string scanBytes(const FieldReader& reader, ProblemList& problems) {
  const std::string& bytes = reader.bytes();
  const size_t ctrlZAt = reader.endsAtCtrlZ() ? reader.textEnd() : bytes.size();
  long lines = 0;  // line ends seen
  long crLf = 0, crAlone = 0, lfAlone = 0;
  for (size_t i = 0; i < ctrlZAt; ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      ++lines;
      ++lfAlone;
    } else if (c == '\r') {
      // A CR is one line end with the LF after it, or alone (also at the
      // end of the text).
      ++lines;
      if (i + 1 < ctrlZAt && bytes[i + 1] == '\n') {
        ++crLf;
        ++i;
      } else {
        ++crAlone;
      }
    }
  }
  if (ctrlZAt < bytes.size() && textAfterCtrlZ(reader))
    problems.warn(lines + 1, "a Ctrl-Z character ends the file here for the program; the text after it is never read");

  const std::string_view text(bytes.data(), reader.textEnd());
  checkUtf16(bytes, problems);
  if (reader.encoding() == TextEncoding::Utf8) {
    checkReplacementCharacters(text, problems);
    checkLatin1Reading(text, problems);
  } else {
    checkGarbledUtf8(text, problems);
  }
  return lineEndsText(crLf, crAlone, lfAlone);
}

}  // namespace hostelry
