// The byte scan: line ends, text after a Ctrl-Z, an editor's damage.
#include "data/data_check_bytes.h"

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

}  // namespace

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
  if (reader.encoding() == TextEncoding::Utf8)
    checkReplacementCharacters(text, problems);
  else
    checkGarbledUtf8(text, problems);
  return lineEndsText(crLf, crAlone, lfAlone);
}

}  // namespace hostelry
