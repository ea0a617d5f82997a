// Reading a data file as the program does and finding its problems.
#include "data/data_check.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <unistd.h>

#include "base/cp437.h"
#include "base/failure.h"
#include "base/markup_codes.h"
#include "base/part_colours.h"
#include "data/data_file.h"
#include "data/regular_file.h"
#include "inn/menu_courses.h"
#include "inn/settings.h"

namespace hostelry {

namespace {

constexpr const char* kTerminator = "END!";
constexpr int kLargestCount = 32767;
constexpr char kCtrlZ = 26;

// The course keys of Menu.txt in the order the food step reads them.
std::vector<Text> courseKeys() {
  std::vector<Text> keys;
  for (int course = 1; course <= kCourseCount; ++course) keys.push_back(courseKey(course));
  return keys;
}

// The class subsections it reads inside each course, in their order: from
// the highest class down.
std::vector<Text> classKeys() {
  std::vector<Text> keys;
  for (int innClass = static_cast<int>(innClassNames.size()) - 1; innClass >= 1; --innClass)
    keys.push_back(classKey(innClass));
  return keys;
}

constexpr const char* kColourAdvice =
    "after \"#\" the program expects a colour letter: @, A to Z (Z restores the colour) or one of [ \\ ] ^ _";

struct Field {
  Text text;
  long line;
};

// A section as it stands in the file: its key, and for a counted list the
// fields of its entries.
struct Section {
  Text key;
  long line;
  size_t index;  // of the key field
};

// A text of the file as the screen would show it: every byte as its code
// page 437 glyph in UTF-8, so that no byte of a data file can reach the
// terminal the report is read on as a control character.
std::string quoted(const Text& s) { return "\"" + cp437ToUtf8(s) + "\""; }

std::string plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A count as the reader takes it: digits only, optionally led by "-" when
// the value is 0; from 0 to 32767.
std::optional<int> parseCount(const Text& text) {
  const size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
  if (from == text.size()) return std::nullopt;
  long n = 0;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    if (n <= kLargestCount) n = n * 10 + (text[i] - '0');
  }
  if (n > kLargestCount || (from == 1 && n != 0)) return std::nullopt;
  return static_cast<int>(n);
}

// The colours that make text black on the pane's black: black, and black
// blinking.
bool isInvisibleColour(int colour) { return colour == 0 || colour == 16; }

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

class Checker {
 public:
  // keyNoun names what a key is, for "... is not a locality the program knows".
  Checker(std::string path, std::vector<Text> listKeys, std::vector<Text> plainKeys, std::string keyNoun)
      : path_(std::move(path)),
        listKeys_(std::move(listKeys)),
        plainKeys_(std::move(plainKeys)),
        keyNoun_(std::move(keyNoun)) {}

  // Reads the file; false when it cannot be read (the problem is then
  // already listed).
  bool read();
  // Lays the fields out as sections and checks counts and entries; with
  // uniqueSections a key may open only one section.
  void checkLayout(bool uniqueSections);
  // The innname.txt rule: every locality has a section (in any order).
  void checkEverySectionPresent(const std::array<std::string_view, 9>& keys);
  // The Menu.txt rule: courses and their classes in the order the food step reads them.
  void checkMenuOrder();

  // The check of the file, its problems in line order.
  FileCheck result();

 private:
  void error(long line, std::string message) {
    problems_.push_back({path_, line, std::move(message), Severity::Error});
  }
  void warn(long line, std::string message) {
    problems_.push_back({path_, line, std::move(message), Severity::Warning});
  }
  // A field that is no key, followed by a field that is a count: the
  // opening of a section with a key the program does not know.
  bool opensUnknownSection(size_t i) const {
    return i + 1 < end_ && !isKey(fields_[i].text) && !fields_[i].text.empty() && !parseCount(fields_[i].text) &&
           countAt(i + 1).has_value();
  }
  bool scanBytes();
  // The count in fields_[i] as readInteger takes it: the field's text, but
  // none when the field starts a line whose first character other than a
  // blank is a tab or a quote (readInteger skips blanks only).
  std::optional<int> countAt(size_t i) const {
    const size_t line = static_cast<size_t>(fields_[i].line - 1);
    const bool startsLine = i == 0 || fields_[i - 1].line != fields_[i].line;
    if (startsLine && line < notCountLines_.size() && notCountLines_[line]) return std::nullopt;
    return parseCount(fields_[i].text);
  }
  bool isListKey(const Text& t) const { return std::find(listKeys_.begin(), listKeys_.end(), t) != listKeys_.end(); }
  bool isPlainKey(const Text& t) const { return std::find(plainKeys_.begin(), plainKeys_.end(), t) != plainKeys_.end(); }
  bool isKey(const Text& t) const { return isListKey(t) || isPlainKey(t); }
  // The first field at or after i that is a key, or a key in the wrong case
  // (so that a misspelt key ends the list before it), or the end.
  size_t nextKey(size_t i) const {
    while (i < end_ && !isKey(fields_[i].text) && keyHint(fields_[i].text).empty()) ++i;
    return i;
  }
  // Whether the reader's search for the key that fields_[k] holds stops at
  // k: the first such field from where that search starts (the top of the
  // file, or for a class key the place of one of the courses).
  bool searchStopsAt(size_t k) const;
  size_t checkList(size_t keyIndex);
  void checkEntries(const Text& key, size_t first, size_t last);
  void checkFieldContents();
  std::string keyHint(const Text& t) const;
  long missingLine() const { return end_ < fields_.size() ? fields_[end_].line : lastLine_; }

  std::string path_;
  std::vector<Text> listKeys_;   // keys followed by a counted list
  std::vector<Text> plainKeys_;  // keys followed by other keys (the courses)
  std::string keyNoun_;
  bool read_ = false;
  TextEncoding encoding_ = TextEncoding::CodePage437;
  std::string lineEnds_;
  bool noTerminator_ = false;
  bool missingSection_ = false;  // a search for a section the file lacks runs to its end
  std::vector<Field> fields_;
  size_t end_ = 0;  // index of the first "END!", or the number of fields
  long lastLine_ = 1;
  std::vector<Section> sections_;
  bool uniqueSections_ = false;
  std::vector<DataProblem> problems_;
  std::vector<bool> notCountLines_;  // by line, from 0: led by a tab or a quote
};

// The raw bytes: the kinds of line end, and text after a Ctrl-Z. Counts
// lines as the reader does: CR LF, CR alone and LF alone each end a line.
bool Checker::scanBytes() {
  // Opened as the reader opens it, so that a named pipe in the file's place
  // is reported as no regular file instead of hanging the check.
  const RegularFile file = openRegularFile(path_);
  if (file.notRegular) {
    error(0, "is not a regular file");
    return false;
  }
  std::FILE* f = file.fd >= 0 ? fdopen(file.fd, "rb") : nullptr;
  if (f == nullptr) {
    const int code = file.fd >= 0 ? errno : file.error;
    if (file.fd >= 0) ::close(file.fd);
    error(0, std::string("cannot be opened: ") + std::strerror(code));
    return false;
  }
  long lines = 0;  // line ends seen
  long crLf = 0, crAlone = 0, lfAlone = 0;
  int previous = -1;
  long ctrlZLine = 0;
  bool textAfterCtrlZ = false;
  bool leading = true;  // only blanks so far on this line
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
    if (ctrlZLine > 0) {
      if (c != '\r' && c != '\n' && c != ' ' && c != kCtrlZ) textAfterCtrlZ = true;
      continue;
    }
    if (c == kCtrlZ) {
      if (previous == '\r') ++lines, ++crAlone;
      ctrlZLine = lines + 1;
      continue;
    }
    if (previous == '\r') {
      // A CR is one line end with the LF after it, or alone.
      ++lines;
      ++(c == '\n' ? crLf : crAlone);
      leading = true;
    } else if (c == '\n') {
      ++lines;
      ++lfAlone;
      leading = true;
    }
    if (leading && c != '\r' && c != '\n' && c != ' ') {
      // A count is read by blanks alone: a tab before it, or a quote, makes
      // it no number, though the field read as text is one.
      leading = false;
      if (c == '\t' || c == '"') {
        if (notCountLines_.size() <= static_cast<size_t>(lines)) notCountLines_.resize(static_cast<size_t>(lines) + 1);
        notCountLines_[static_cast<size_t>(lines)] = true;
      }
    }
    previous = c == '\n' && previous == '\r' ? -1 : c;
  }
  if (previous == '\r' && ctrlZLine == 0) ++crAlone;
  const bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (readError) {
    error(0, "cannot be read");
    return false;
  }
  lineEnds_ = lineEndsText(crLf, crAlone, lfAlone);
  if (textAfterCtrlZ)
    warn(ctrlZLine, "a Ctrl-Z character ends the file here for the program; the text after it is never read");
  return true;
}

bool Checker::read() {
  if (!scanBytes()) return false;
  DataFile file;
  try {
    file.open(path_);
  } catch (const ProgramFailure&) {
    error(0, "cannot be opened");
    return false;
  }
  read_ = true;
  encoding_ = file.encoding();
  for (;;) {
    const long line = file.lineNumber();
    const size_t replacedBefore = file.replacedCharacters().size();
    try {
      fields_.push_back({file.readLine(), line});
    } catch (const ProgramFailure&) {
      break;  // the end of the file
    }
    lastLine_ = line;
    const std::vector<std::string>& replaced = file.replacedCharacters();
    if (replaced.size() > replacedBefore) {
      const size_t n = replaced.size() - replacedBefore;
      std::string which;
      for (size_t k = replacedBefore; k < replaced.size(); ++k)
        which += (k == replacedBefore ? "" : k + 1 == replaced.size() ? " and " : ", ") + replaced[k];
      warn(line, quoted(fields_.back().text) + ": " + plural(n, "character has", "characters have") +
                     " no code page 437 glyph and " + (n == 1 ? "shows" : "show") + " as \"?\" (" + which + ")");
    }
  }
  end_ = fields_.size();
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].text == kTerminator) {
      end_ = i;
      break;
    }
  if (end_ == fields_.size()) {
    noTerminator_ = true;
  } else {
    for (size_t i = end_ + 1; i < fields_.size(); ++i)
      if (!fields_[i].text.empty()) {
        warn(fields_[end_].line, std::string("\"") + kTerminator +
                                     "\" stands before the end: the program stops reading here, so the lines "
                                     "after it (from line " + std::to_string(fields_[i].line) + ") are never read");
        break;
      }
  }
  checkFieldContents();
  return true;
}

FileCheck Checker::result() {
  if (noTerminator_) {
    const std::string message = std::string("the file has no \"") + kTerminator + "\" line at its end; without it, ";
    if (missingSection_)
      error(lastLine_, message + "the search for a missing section runs off the end");
    else
      warn(lastLine_, message + "a search for a section the file lacks would run off the end");
  }
  std::stable_sort(problems_.begin(), problems_.end(),
                   [](const DataProblem& a, const DataProblem& b) { return a.line < b.line; });
  FileCheck check;
  check.path = path_;
  check.read = read_;
  check.encoding = encoding_;
  check.lineEnds = lineEnds_;
  check.problems = problems_;
  return check;
}

// Problems of single lines, wherever they stand: a line read as several
// fields, colour codes the screen cannot show and colours that hide text.
void Checker::checkFieldContents() {
  for (size_t i = 0; i < end_; ++i) {
    const Field& f = fields_[i];
    if (i > 0 && fields_[i - 1].line == f.line && (i < 2 || fields_[i - 2].line != f.line)) {
      size_t n = i + 1;
      while (n < end_ && fields_[n].line == f.line) ++n;
      std::string parts;
      for (size_t k = i - 1; k < n; ++k) parts += (k > i - 1 ? " and " : "") + quoted(fields_[k].text);
      warn(f.line, "this line is read as " + std::to_string(n - i + 1) + " separate fields, " + parts +
                         ", because a comma outside double quotes ends a field; put the whole line between "
                         "double quotes to keep it one entry");
    }
    for (size_t k = 0; k < f.text.size(); ++k) {
      if (f.text[k] != kColourCode) continue;
      const int colour = colourOfCode(f.text, k, kPaneColour);
      if (isInvisibleColour(colour)) {
        warn(f.line, quoted(f.text.substr(k, 2)) + " makes the text after it black on the black screen, so it "
                     "cannot be read; use another colour letter (A to O for the plain colours)");
      } else if (colour < 0) {
        const std::string code = k + 1 < f.text.size() ? f.text.substr(k, 2) : "#";
        warn(f.line, quoted(code) + " is not a colour code" +
                           (k + 1 < f.text.size() ? "" : " (a \"#\" at the end of the line)") + ": " + kColourAdvice +
                           "; the screen drops the \"#\" and the character after it");
      }
      ++k;  // the code's letter goes with it
    }
  }
}

std::string Checker::keyHint(const Text& t) const {
  const Text lower = lowerCase(trimRight(t));
  for (const Text& k : listKeys_)
    if (lowerCase(k) == lower) return " (did you mean " + quoted(k) + "? keys must be written exactly so)";
  for (const Text& k : plainKeys_)
    if (lowerCase(k) == lower) return " (did you mean " + quoted(k) + "? keys must be written exactly so)";
  return "";
}

void Checker::checkLayout(bool uniqueSections) {
  uniqueSections_ = uniqueSections;
  size_t i = 0;
  while (i < end_) {
    const Field& f = fields_[i];
    if (f.text.empty()) {
      ++i;
      continue;
    }
    if (!isKey(f.text)) {
      const std::string hint = keyHint(f.text);
      if (hint.empty() && opensUnknownSection(i))
        warn(f.line, quoted(f.text) + " is not a " + keyNoun_ + " the program knows; the program never reads "
                                      "its lines");
      else
        warn(f.line, quoted(f.text) + " stands where a section key is expected" + hint +
                         "; the program passes over it");
      i = nextKey(i + 1);
      continue;
    }
    for (const Section& s : sections_)
      if (uniqueSections_ && s.key == f.text) {
        warn(f.line, "a second section " + quoted(f.text) + " (the first is on line " + std::to_string(s.line) +
                           "); the program only ever reads the first");
        break;
      }
    sections_.push_back({f.text, f.line, i});
    i = isListKey(f.text) ? checkList(i) : i + 1;
  }
}

// The counted list behind a key; returns the index of the field after it.
size_t Checker::checkList(size_t keyIndex) {
  const Text& key = fields_[keyIndex].text;
  const size_t countIndex = keyIndex + 1;
  if (countIndex >= end_) {
    error(fields_[keyIndex].line, "the section " + quoted(key) + " has no count line and no entries after it");
    return countIndex;
  }
  const Field& countField = fields_[countIndex];
  const size_t first = countIndex + 1;
  const size_t boundary = nextKey(first);
  size_t last = boundary;  // the entries that stand before the next key, blank lines at their end left out
  while (last > first && fields_[last - 1].text.empty()) --last;
  const size_t standing = last - first;

  const std::optional<int> count = countAt(countIndex);
  if (!count) {
    const bool onlyTheWay = parseCount(countField.text).has_value();  // a tab before it, or quotes
    error(countField.line, "the count of section " + quoted(key) + " is " + quoted(countField.text) +
                               (onlyTheWay ? " after a tab or in quotes, but it must stand alone on its line, "
                                             "blanks allowed"
                                           : ", but it must be a whole number from 0 to 32767") +
                               " (how many entries follow); the program ends with ERROR IN DATA FILE when it "
                               "reads it");
    checkEntries(key, first, last);
    return boundary;
  }
  if (*count == 0)
    warn(countField.line, "the count of section " + quoted(key) + " is 0: the program draws the line after it "
                          "all the same, as if the count were 1");
  // A count of 0 draws one entry, as a count of 1 does.
  const size_t n = static_cast<size_t>(std::max(*count, 1));
  if (n == standing) {
    checkEntries(key, first, last);
    return boundary;
  }
  if (n < standing) {
    // Sections whose keys the program does not know, read as more entries
    // of this one, are named as such instead of as a miscount.
    size_t at = first + n;
    while (at < last && opensUnknownSection(at)) {
      warn(fields_[at].line, quoted(fields_[at].text) + " is not a " + keyNoun_ +
                                 " the program knows; its lines are read as entries of " + quoted(key));
      const std::optional<int> unknownCount = countAt(at + 1);
      at = std::min(last, at + 2 + static_cast<size_t>(std::max(*unknownCount, 1)));
    }
    if (at >= last) {
      checkEntries(key, first, first + n);
      return boundary;
    }
    warn(countField.line, "the count of section " + quoted(key) + " is " + std::to_string(n) + ", but " +
                                plural(standing, "entry follows", "entries follow") + "; the entries from line " +
                                std::to_string(fields_[first + n].line) + " on can never be drawn");
    checkEntries(key, first, last);
    return boundary;
  }
  // More entries counted than stand before the next key: either that key is
  // really an entry (the count fits if it is), or the count runs into the
  // next section.
  const size_t after = first + n;
  bool fitsWithKeysAsEntries = after <= end_ && boundary < end_;
  if (fitsWithKeysAsEntries) {
    size_t k = after;
    while (k < end_ && fields_[k].text.empty()) ++k;
    fitsWithKeysAsEntries = k >= end_ || isKey(fields_[k].text);
  }
  if (fitsWithKeysAsEntries) {
    for (size_t k = first; k < after; ++k) {
      if (!isKey(fields_[k].text)) continue;
      const std::string entry = "the entry " + quoted(fields_[k].text) + " of section " + quoted(key) +
                                " is the same as a section key";
      if (!searchStopsAt(k)) {
        warn(fields_[k].line, entry + "; change the entry");
        continue;
      }
      // The search takes the line after the entry for its count.
      const std::optional<int> taken = k + 1 < fields_.size() ? countAt(k + 1) : std::nullopt;
      if (!taken)
        error(fields_[k].line, entry + ": a search for that section stops here and reads the line after it as "
                                       "its count, which is no whole number from 0 to 32767, so the program "
                                       "ends with ERROR IN DATA FILE; change the entry");
      else if (k + 2 + static_cast<size_t>(*taken) > fields_.size())
        error(fields_[k].line, entry + ": a search for that section stops here and takes the line after it as "
                                       "its count, which runs past the end of the file, so a draw can end the "
                                       "program with Input past end of file; change the entry");
      else
        warn(fields_[k].line, entry + ": a search for that section stops here and reads this list as its own; "
                                      "change the entry");
    }
    checkEntries(key, first, after);
    return after;
  }
  const std::string next = boundary < end_ ? "the key " + quoted(fields_[boundary].text) + " on line " +
                                                 std::to_string(fields_[boundary].line)
                                           : boundary < fields_.size() ? quoted(kTerminator) : "the end of the file";
  const std::string message = "the count of section " + quoted(key) + " is " + std::to_string(n) + ", but only " +
                              plural(standing, "entry follows", "entries follow") + " before " + next;
  // Beyond the file's last field a draw ends the program; before it, it
  // reads the lines after the list as entries.
  // In the menu the food step searches on from the entry it drew for the
  // next class list of the course, then the next course: a draw that takes
  // one of their keys for a dish sends that search on past the section it
  // wants, and a later one then finds nothing.
  size_t taken = boundary;
  const size_t reach = std::min(first + n, end_);
  if (plainKeys_.empty()) taken = reach;
  while (taken < reach && !isKey(fields_[taken].text)) ++taken;
  if (first + n > fields_.size())
    error(countField.line, message + "; the list runs past the end of the file, so a draw can end the program "
                                     "with Input past end of file");
  else if (taken < reach)
    error(countField.line, message + "; a draw that far takes the key " + quoted(fields_[taken].text) + " on line " +
                               std::to_string(fields_[taken].line) +
                               " for a dish, and the food step's searches then run past the sections they want "
                               "and end the program with ERROR IN DATA FILE");
  else
    warn(countField.line, message + "; a draw could read past the list");
  checkEntries(key, first, last);
  return boundary;
}

bool Checker::searchStopsAt(size_t k) const {
  const Text& key = fields_[k].text;
  const auto firstFrom = [this](const Text& wanted, size_t from) {
    size_t i = from;
    while (i < end_ && fields_[i].text != wanted) ++i;
    return i;
  };
  if (plainKeys_.empty() || isPlainKey(key)) return firstFrom(key, 0) == k;
  for (const Text& course : plainKeys_) {
    const size_t at = firstFrom(course, 0);
    if (at < k && firstFrom(key, at + 1) == k) return true;
  }
  return false;
}

void Checker::checkEntries(const Text& key, size_t first, size_t last) {
  for (size_t k = first; k < last; ++k)
    if (fields_[k].text.empty())
      warn(fields_[k].line, "an empty line inside the list of section " + quoted(key) +
                                  " is read as an empty entry");
}

void Checker::checkEverySectionPresent(const std::array<std::string_view, 9>& keys) {
  for (std::string_view key : keys) {
    const bool found = std::any_of(sections_.begin(), sections_.end(),
                                   [&](const Section& s) { return s.key == key; });
    if (!found) {
      missingSection_ = true;
      error(missingLine(), "no section " + quoted(Text(key)) +
                               ": an inn in that locality ends the program with ERROR IN DATA FILE");
    }
  }
}

void Checker::checkMenuOrder() {
  auto find = [this](std::string_view key, size_t from, size_t to) -> std::optional<size_t> {
    for (size_t k = from; k < to && k < sections_.size(); ++k)
      if (sections_[k].key == key) return k;
    return std::nullopt;
  };
  const std::vector<Text> courses = courseKeys();
  const std::vector<Text> classes = classKeys();
  auto isCourse = [&courses](const Text& key) {
    return std::find(courses.begin(), courses.end(), key) != courses.end();
  };
  std::string order;
  for (const Text& c : courses) order += (order.empty() ? "" : ", ") + c;
  const std::string classOrder = quoted(classes[0]) + ", " + quoted(classes[1]) + " and " + quoted(classes[2]);

  size_t position = 0;
  for (const Text& course : courses) {
    const std::optional<size_t> at = find(course, position, sections_.size());
    if (!at) {
      missingSection_ = true;
      if (const std::optional<size_t> before = find(course, 0, position))
        error(sections_[*before].line, "the course " + quoted(course) + " stands too early: the food step "
                                        "reads the courses in the order " + order + " and never finds it");
      else
        error(missingLine(), "no course " + quoted(course) + ": the food step ends the program with "
                                                                     "ERROR IN DATA FILE");
      continue;
    }
    size_t courseEnd = *at + 1;
    while (courseEnd < sections_.size() && !isCourse(sections_[courseEnd].key)) ++courseEnd;
    size_t inside = *at + 1;
    for (const Text& cls : classes) {
      if (const std::optional<size_t> k = find(cls, inside, courseEnd)) {
        inside = *k + 1;
      } else if (const std::optional<size_t> early = find(cls, *at + 1, inside)) {
        missingSection_ = true;
        error(sections_[*early].line, "in the course " + quoted(course) + ", " + quoted(cls) +
                                           " stands too early: the food step reads " + classOrder +
                                           " in that order");
      } else {
        missingSection_ = true;
        error(sections_[*at].line, "the course " + quoted(course) + " has no " + quoted(cls) +
                                        " list: the food step would read the next one in the file instead");
      }
    }
    position = *at + 1;
  }
}

}  // namespace

std::string problemText(const DataProblem& p) {
  return p.file + (p.line > 0 ? ":" + std::to_string(p.line) : std::string()) +
         (p.severity == Severity::Error ? ": error: " : ": warning: ") + p.message;
}

bool FileCheck::hasErrors() const {
  return std::any_of(problems.begin(), problems.end(),
                     [](const DataProblem& p) { return p.severity == Severity::Error; });
}

std::string FileCheck::summary() const {
  const size_t errors = static_cast<size_t>(std::count_if(
      problems.begin(), problems.end(), [](const DataProblem& p) { return p.severity == Severity::Error; }));
  const size_t warnings = problems.size() - errors;
  std::string text = path + ": ";
  if (problems.empty()) {
    text += "ok";
  } else {
    if (errors > 0) text += plural(errors, "error", "errors");
    if (errors > 0 && warnings > 0) text += ", ";
    if (warnings > 0) text += plural(warnings, "warning", "warnings");
  }
  if (read) text += " (" + encodingName(encoding) + ", " + lineEnds + ")";
  return text;
}

FileCheck inspectInnNameFile(const std::string& path) {
  Checker checker(path, std::vector<Text>(localityNames.begin(), localityNames.end()), {}, "locality");
  if (checker.read()) {
    checker.checkLayout(true);
    checker.checkEverySectionPresent(localityNames);
  }
  return checker.result();
}

FileCheck inspectMenuFile(const std::string& path) {
  Checker checker(path, classKeys(), courseKeys(), "course or class");
  if (checker.read()) {
    checker.checkLayout(false);
    checker.checkMenuOrder();
  }
  return checker.result();
}

std::vector<DataProblem> checkInnNameFile(const std::string& path) { return inspectInnNameFile(path).problems; }
std::vector<DataProblem> checkMenuFile(const std::string& path) { return inspectMenuFile(path).problems; }

std::vector<FileCheck> checkDataFiles(const DataFiles& files) {
  std::vector<FileCheck> checks;
  for (const char* name : {kInnNameFileName, kMenuFileName}) {
    const FoundDataFile found = files.locate(name);
    if (!found.found && files.entries().size() > 1) {
      FileCheck missing;
      missing.path = name;
      missing.problems.push_back({name, 0, "not found; looked for " + files.placesText(name), Severity::Error});
      checks.push_back(std::move(missing));
      continue;
    }
    // A file of the current directory is named "./Menu.txt", so the report
    // says where it was read from.
    const std::string path = found.path.find('/') == std::string::npos ? "./" + found.path : found.path;
    checks.push_back(name == kInnNameFileName ? inspectInnNameFile(path) : inspectMenuFile(path));
  }
  return checks;
}

std::vector<DataProblem> allProblems(const std::vector<FileCheck>& checks) {
  std::vector<DataProblem> all;
  for (const FileCheck& c : checks) all.insert(all.end(), c.problems.begin(), c.problems.end());
  return all;
}

bool hasErrors(const std::vector<FileCheck>& checks) {
  return std::any_of(checks.begin(), checks.end(), [](const FileCheck& c) { return c.hasErrors(); });
}

std::vector<std::string> checkReportLines(const std::vector<FileCheck>& checks) {
  std::vector<std::string> lines;
  for (const FileCheck& c : checks) {
    for (const DataProblem& p : c.problems) lines.push_back(problemText(p));
    lines.push_back(c.summary());
  }
  return lines;
}

}  // namespace hostelry
