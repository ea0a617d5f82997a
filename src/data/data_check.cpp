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

// What to do about line feeds alone; FILE stands for the file's path.
constexpr const char* kLineEndAdvice =
    "the program needs CR LF line ends (a line feed alone is dropped, so the lines run together); "
    "convert the file with: unix2dos FILE (or: sed -i 's/\\r*$/\\r/' FILE), then check it again";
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

// A count as the reader takes it: digits only, 1 to 32767.
std::optional<int> parseCount(const Text& text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > kLargestCount) return std::nullopt;
  return static_cast<int>(n);
}

class Checker {
 public:
  Checker(std::string path, std::vector<Text> listKeys, std::vector<Text> plainKeys)
      : path_(std::move(path)), listKeys_(std::move(listKeys)), plainKeys_(std::move(plainKeys)) {}

  // Reads the file; false when it cannot be read or its line ends make the
  // layout meaningless (the problem is then already listed).
  bool read();
  // Lays the fields out as sections and checks counts and entries; with
  // uniqueSections a key may open only one section.
  void checkLayout(bool uniqueSections);
  // The innname.txt rule: every locality has a section (in any order).
  void checkEverySectionPresent(const std::array<std::string_view, 9>& keys);
  // The Menu.txt rule: courses and their classes in the order the food step reads them.
  void checkMenuOrder();

  std::vector<DataProblem> problems() {
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const DataProblem& a, const DataProblem& b) { return a.line < b.line; });
    return problems_;
  }

 private:
  void report(long line, std::string message) { problems_.push_back({path_, line, std::move(message)}); }
  bool scanBytes();
  bool isListKey(const Text& t) const { return std::find(listKeys_.begin(), listKeys_.end(), t) != listKeys_.end(); }
  bool isPlainKey(const Text& t) const { return std::find(plainKeys_.begin(), plainKeys_.end(), t) != plainKeys_.end(); }
  bool isKey(const Text& t) const { return isListKey(t) || isPlainKey(t); }
  // The first field at or after i that is a key, or a key in the wrong case
  // (so that a misspelt key ends the list before it), or the end.
  size_t nextKey(size_t i) const {
    while (i < end_ && !isKey(fields_[i].text) && keyHint(fields_[i].text).empty()) ++i;
    return i;
  }
  size_t checkList(size_t keyIndex);
  void checkEntries(const Text& key, size_t first, size_t last);
  void checkFieldContents();
  std::string keyHint(const Text& t) const;
  long missingLine() const { return end_ < fields_.size() ? fields_[end_].line : lastLine_; }

  std::string path_;
  std::vector<Text> listKeys_;   // keys followed by a counted list
  std::vector<Text> plainKeys_;  // keys followed by other keys (the courses)
  std::vector<Field> fields_;
  size_t end_ = 0;  // index of the first "END!", or the number of fields
  long lastLine_ = 1;
  std::vector<Section> sections_;
  bool uniqueSections_ = false;
  std::vector<DataProblem> problems_;
};

// The raw bytes: line ends and a Ctrl-Z before the end. Counts lines as the
// reader does: CR (with an optional LF) or a lone LF ends a line.
bool Checker::scanBytes() {
  // Opened as the reader opens it, so that a named pipe in the file's place
  // is reported as no regular file instead of hanging the check.
  const RegularFile file = openRegularFile(path_);
  if (file.notRegular) {
    report(0, "is not a regular file");
    return false;
  }
  std::FILE* f = file.fd >= 0 ? fdopen(file.fd, "rb") : nullptr;
  if (f == nullptr) {
    const int error = file.fd >= 0 ? errno : file.error;
    if (file.fd >= 0) ::close(file.fd);
    report(0, std::string("cannot be opened: ") + std::strerror(error));
    return false;
  }
  std::vector<long> loneFeeds;
  long lines = 0;      // line ends seen
  long crLines = 0;
  int previous = -1;
  long ctrlZLine = 0;
  bool textAfterCtrlZ = false;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
    if (ctrlZLine > 0) {
      if (c != '\r' && c != '\n' && c != ' ' && c != kCtrlZ) textAfterCtrlZ = true;
      continue;
    }
    if (c == kCtrlZ) {
      ctrlZLine = lines + 1;
      continue;
    }
    if (c == '\n' && previous != '\r') {
      loneFeeds.push_back(lines + 1);
      ++lines;
    } else if (c == '\r') {
      ++lines;
      ++crLines;
    }
    previous = c;
  }
  const bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (readError) {
    report(0, "cannot be read");
    return false;
  }
  if (textAfterCtrlZ)
    report(ctrlZLine, "a Ctrl-Z character ends the file here for the program; the text after it is never read");
  if (loneFeeds.empty()) return true;
  std::string advice = kLineEndAdvice;
  for (size_t at = advice.find("FILE"); at != std::string::npos; at = advice.find("FILE", at + path_.size()))
    advice.replace(at, 4, path_);
  if (crLines == 0) {
    report(1, "the lines end in a line feed alone; " + advice);
  } else {
    for (long line : loneFeeds) report(line, "this line ends in a line feed alone; " + advice);
  }
  return false;
}

bool Checker::read() {
  if (!scanBytes()) return false;
  DataFile file;
  try {
    file.open(path_);
  } catch (const ProgramFailure&) {
    report(0, "cannot be opened");
    return false;
  }
  for (;;) {
    const long line = file.lineNumber();
    try {
      fields_.push_back({file.readLine(), line});
    } catch (const ProgramFailure&) {
      break;  // the end of the file
    }
    lastLine_ = line;
  }
  end_ = fields_.size();
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].text == kTerminator) {
      end_ = i;
      break;
    }
  if (end_ == fields_.size()) {
    report(lastLine_, std::string("the file has no \"") + kTerminator +
                          "\" line at its end; without it, a search for a missing section runs off the end");
  } else {
    for (size_t i = end_ + 1; i < fields_.size(); ++i)
      if (!fields_[i].text.empty()) {
        report(fields_[end_].line, std::string("\"") + kTerminator +
                                       "\" stands before the end: the program stops reading here, so the lines "
                                       "after it (from line " + std::to_string(fields_[i].line) + ") are never read");
        break;
      }
  }
  checkFieldContents();
  return true;
}

// Problems of single lines, wherever they stand: a line read as several
// fields, and colour codes the screen cannot show.
void Checker::checkFieldContents() {
  for (size_t i = 0; i < end_; ++i) {
    const Field& f = fields_[i];
    if (i > 0 && fields_[i - 1].line == f.line && (i < 2 || fields_[i - 2].line != f.line)) {
      size_t n = i + 1;
      while (n < end_ && fields_[n].line == f.line) ++n;
      std::string parts;
      for (size_t k = i - 1; k < n; ++k) parts += (k > i - 1 ? " and " : "") + quoted(fields_[k].text);
      report(f.line, "this line is read as " + std::to_string(n - i + 1) + " separate fields, " + parts +
                         ", because a comma outside double quotes ends a field; put the whole line between "
                         "double quotes to keep it one entry");
    }
    for (size_t k = 0; k < f.text.size(); ++k) {
      if (f.text[k] != kColourCode) continue;
      if (colourOfCode(f.text, k, 7) < 0) {
        const std::string code = k + 1 < f.text.size() ? f.text.substr(k, 2) : "#";
        report(f.line, quoted(code) + " is not a colour code" +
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
      report(f.line, quoted(f.text) + " stands where a section key is expected" + keyHint(f.text) +
                         "; the program passes over it");
      i = nextKey(i + 1);
      continue;
    }
    for (const Section& s : sections_)
      if (uniqueSections_ && s.key == f.text) {
        report(f.line, "a second section " + quoted(f.text) + " (the first is on line " + std::to_string(s.line) +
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
    report(fields_[keyIndex].line, "the section " + quoted(key) + " has no count line and no entries after it");
    return countIndex;
  }
  const Field& countField = fields_[countIndex];
  const size_t first = countIndex + 1;
  const size_t boundary = nextKey(first);
  size_t last = boundary;  // the entries that stand before the next key, blank lines at their end left out
  while (last > first && fields_[last - 1].text.empty()) --last;
  const size_t standing = last - first;

  const std::optional<int> count = parseCount(countField.text);
  if (!count) {
    report(countField.line, "the count of section " + quoted(key) + " is " + quoted(countField.text) +
                                ", but it must be a whole number from 1 upward (how many entries follow)");
    checkEntries(key, first, last);
    return boundary;
  }
  const size_t n = static_cast<size_t>(*count);
  if (n == standing) {
    checkEntries(key, first, last);
    return boundary;
  }
  if (n < standing) {
    report(countField.line, "the count of section " + quoted(key) + " is " + std::to_string(n) + ", but " +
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
    for (size_t k = first; k < after; ++k)
      if (isKey(fields_[k].text))
        report(fields_[k].line, "the entry " + quoted(fields_[k].text) + " of section " + quoted(key) +
                                    " is the same as a section key: a search for that section stops here and "
                                    "reads this list as its own; change the entry");
    checkEntries(key, first, after);
    return after;
  }
  const std::string next = boundary < end_ ? "the key " + quoted(fields_[boundary].text) + " on line " +
                                                 std::to_string(fields_[boundary].line)
                                           : boundary < fields_.size() ? quoted(kTerminator) : "the end of the file";
  report(countField.line, "the count of section " + quoted(key) + " is " + std::to_string(n) + ", but only " +
                              plural(standing, "entry follows", "entries follow") + " before " + next +
                              "; a draw could read past the list");
  checkEntries(key, first, last);
  return boundary;
}

void Checker::checkEntries(const Text& key, size_t first, size_t last) {
  for (size_t k = first; k < last; ++k)
    if (fields_[k].text.empty())
      report(fields_[k].line, "an empty line inside the list of section " + quoted(key) +
                                  " is read as an empty entry");
}

void Checker::checkEverySectionPresent(const std::array<std::string_view, 9>& keys) {
  for (std::string_view key : keys) {
    const bool found = std::any_of(sections_.begin(), sections_.end(),
                                   [&](const Section& s) { return s.key == key; });
    if (!found)
      report(missingLine(), "no section " + quoted(Text(key)) +
                                ": an inn in that locality ends the program with ERROR IN DATA FILE");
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
      if (const std::optional<size_t> before = find(course, 0, position))
        report(sections_[*before].line, "the course " + quoted(course) + " stands too early: the food step "
                                        "reads the courses in the order " + order + " and never finds it");
      else
        report(missingLine(), "no course " + quoted(course) + ": the food step ends the program with "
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
        report(sections_[*early].line, "in the course " + quoted(course) + ", " + quoted(cls) +
                                           " stands too early: the food step reads " + classOrder +
                                           " in that order");
      } else {
        report(sections_[*at].line, "the course " + quoted(course) + " has no " + quoted(cls) +
                                        " list: the food step would read the next one in the file instead");
      }
    }
    position = *at + 1;
  }
}

}  // namespace

std::string problemText(const DataProblem& p) {
  return p.file + (p.line > 0 ? ":" + std::to_string(p.line) : std::string()) + ": " + p.message;
}

std::vector<DataProblem> checkInnNameFile(const std::string& path) {
  Checker checker(path, std::vector<Text>(localityNames.begin(), localityNames.end()), {});
  if (checker.read()) {
    checker.checkLayout(true);
    checker.checkEverySectionPresent(localityNames);
  }
  return checker.problems();
}

std::vector<DataProblem> checkMenuFile(const std::string& path) {
  Checker checker(path, classKeys(), courseKeys());
  if (checker.read()) {
    checker.checkLayout(false);
    checker.checkMenuOrder();
  }
  return checker.problems();
}

std::vector<DataProblem> checkDataFiles(const DataFiles& files) {
  std::vector<DataProblem> all = checkInnNameFile(files.innNames());
  for (DataProblem& p : checkMenuFile(files.menu())) all.push_back(std::move(p));
  return all;
}

}  // namespace hostelry
