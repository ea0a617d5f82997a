// Reading a data file as the program does and finding its problems.
#include "data/data_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "base/cp437.h"
#include "base/failure.h"
#include "base/markup_codes.h"
#include "base/part_colours.h"
#include "data/data_file.h"
#include "data/data_format.h"
#include "data/field_reader.h"
#include "inn/menu_courses.h"
#include "inn/settings.h"

namespace hostelry {

namespace {

const std::string kTerminator(kTerminatorField);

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

// A field as the text reading from the top of the file finds it: its text
// (in the file's bytes, or in the checker's store of converted texts), and
// the cursor it is read from.
struct Field {
  std::string_view text;
  uint32_t pos;
  uint32_t line;
  FieldCursor cursor() const { return FieldCursor{pos, static_cast<long>(line)}; }
};

// A section as it stands in the file: its key, and for a counted list the
// fields of its entries.
struct Section {
  std::string_view key;
  long line;
  size_t index;  // of the key field
};

// A text of the file as the screen would show it: every byte as its code
// page 437 glyph in UTF-8, so that no byte of a data file can reach the
// terminal the report is read on as a control character.
std::string quoted(std::string_view s) { return "\"" + cp437ToUtf8(s) + "\""; }

std::string plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A field's text as a count, by the reader's rule.
std::optional<int> parseCount(std::string_view text) {
  const CountField count = countFromText(text);
  if (count.result != CountRead::Ok) return std::nullopt;
  return count.value;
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

// A place where the program's reads stop it, and what it says there.
struct ReadFailure {
  FailingRead read;
  std::string message;
};

// Where a read starts: a field of the top-down reading (by index; the
// number of fields for the end), or a cursor that reading never passes
// through (after a count line such as "2 3", read as 2 and an entry "3").
struct Place {
  bool onChain = true;
  size_t index = 0;
  FieldCursor cursor;
};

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
  // A file with a fault on every line would give a warning for each; past
  // the first few thousand they are counted only, so that the check of a
  // large file stays within a small multiple of its size.
  void warn(long line, std::string message) {
    if (warningsListed_ == kMostWarningsListed) {
      ++moreWarnings_;
      return;
    }
    ++warningsListed_;
    problems_.push_back({path_, line, std::move(message), Severity::Warning});
  }
  static constexpr size_t kMostWarningsListed = 5000;
  size_t warningsListed_ = 0;
  size_t moreWarnings_ = 0;
  // A field that is no key, followed by a field that is a count: the
  // opening of a section with a key the program does not know.
  bool opensUnknownSection(size_t i) const {
    return i + 1 < end_ && !isKey(fields_[i].text) && !fields_[i].text.empty() && !parseCount(fields_[i].text) &&
           countAt(i + 1).has_value();
  }
  // The kinds of line end, and text after a Ctrl-Z.
  void scanBytes();
  // The marks an editor leaves when it saves a file in the other encoding:
  // replacement characters in a UTF-8 file, UTF-8 characters in a file
  // read as code page 437.
  void checkEditorDamage();
  // The count read where fields_[i] starts, as the program reads a count
  // there (a tab before it or a quote makes it none).
  std::optional<int> countAt(size_t i) const {
    FieldCursor c = fields_[i].cursor();
    const CountField count = reader_.readCount(c);
    if (count.result != CountRead::Ok) return std::nullopt;
    return count.value;
  }
  bool isListKey(std::string_view t) const {
    return std::find(listKeys_.begin(), listKeys_.end(), t) != listKeys_.end();
  }
  bool isPlainKey(std::string_view t) const {
    return std::find(plainKeys_.begin(), plainKeys_.end(), t) != plainKeys_.end();
  }
  bool isKey(std::string_view t) const { return isListKey(t) || isPlainKey(t); }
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
  void checkEntries(std::string_view key, size_t first, size_t last);
  void checkFieldContents();
  std::string keyHint(std::string_view t) const;
  // Runs every search and draw the program can make over the file, and
  // makes an error of each place one stops the program.
  void runReads();
  void reconcile();

  // The reads of runReads.
  struct Step {
    enum class Kind { SeekCourse, SeekClass, Pick } kind;
    int grade = 0;
    int course = 0;
    int counter = 0;
  };
  Place placeOf(const FieldCursor& c) const;
  FieldCursor cursorOf(const Place& p) const {
    if (!p.onChain) return p.cursor;
    return p.index < fields_.size() ? fields_[p.index].cursor() : endCursor_;
  }
  // The index of the first field at or after i that is the key or "END!";
  // the number of fields when there is none.
  size_t nextStop(std::string_view key, size_t i) const;
  // A search for key from a place; fills `after` and returns None when it
  // finds it, else how it stops and on which line.
  ReadStop seekFrom(std::string_view key, const Place& from, Place& after, long& line) const;
  // Reads the count at a place and the places after each entry a draw can
  // take. Returns None, or how it stops (the line in line) with the draw
  // that stops it in failingDraw.
  ReadStop pickFrom(const Place& from, int& count, std::vector<std::pair<int, Place>>& afterDraws, long& line,
                    int& failingDraw) const;
  // Records a failure on a line, once per line and kind.
  void fail(ReadStop stop, long line, int locality, int grade, const std::string& what);
  void runNameReads();
  // The food step from a place: the step it is at, the choices that led there.
  void runMenuStep(const Step& step, const Place& place);
  // True the first time a step is reached at a place.
  bool firstVisit(const Step& step, const Place& place);
  std::vector<ReadChoice> choices_;  // of the run under way
  std::string lastDraw_;             // the last entry it drew, for messages
  std::unordered_set<uint64_t> visited_;
  long missingLine() const { return end_ < fields_.size() ? fields_[end_].line : lastLine_; }

  std::string path_;
  FieldReader reader_;
  std::deque<Text> texts_;  // the texts of fields that are not as they stand in the file
  FieldCursor endCursor_;   // after the last field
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
  std::vector<ReadFailure> failures_;  // where the program's reads stop it
  std::vector<std::pair<std::string_view, std::vector<uint32_t>>> occurrences_;  // key: the fields that hold it
  std::vector<uint32_t> terminators_;  // the fields that hold "END!"
};

// The raw bytes: the kinds of line end, and text after a Ctrl-Z. Counts
// lines as the reader does: CR LF, CR alone and LF alone each end a line.
void Checker::scanBytes() {
  const std::string& bytes = reader_.bytes();
  const size_t ctrlZAt = reader_.endsAtCtrlZ() ? reader_.textEnd() : bytes.size();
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
  lineEnds_ = lineEndsText(crLf, crAlone, lfAlone);
  if (ctrlZAt < bytes.size()) {
    bool textAfterCtrlZ = false;
    for (size_t i = ctrlZAt + 1; i < bytes.size() && !textAfterCtrlZ; ++i) {
      const char c = bytes[i];
      textAfterCtrlZ = c != '\r' && c != '\n' && c != ' ' && c != kCtrlZ;
    }
    if (textAfterCtrlZ)
      warn(lines + 1, "a Ctrl-Z character ends the file here for the program; the text after it is never read");
  }
}

void Checker::checkEditorDamage() {
  const std::string_view text(reader_.bytes().data(), reader_.textEnd());
  // Lines counted as the reader counts them.
  long line = 1;
  const auto passLineEnd = [&](size_t& i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    ++line;
  };
  if (reader_.encoding() == TextEncoding::Utf8) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
    size_t replaced = 0;
    long firstLine = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        passLineEnd(i);
      } else if (text.compare(i, kReplacement.size(), kReplacement) == 0) {
        if (replaced++ == 0) firstLine = line;
        i += kReplacement.size() - 1;
      }
    }
    if (replaced > 0)
      warn(firstLine, "this file was probably code page 437 and an editor saved it as UTF-8, which replaced " +
                          plural(replaced, "character", "characters") +
                          "; move it away and take a fresh copy with `hostelry --init-data`, then redo your "
                          "changes, or convert the original with `iconv -f CP437 -t UTF-8`");
    return;
  }
  // A code page 437 file: its well-formed multi-byte UTF-8 characters, by
  // line, and the first byte that kept the file from being UTF-8.
  std::vector<long> linesWithUtf8;
  size_t characters = 0;
  long notUtf8Line = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == '\r' || b == '\n') {
      passLineEnd(i);
      continue;
    }
    if (b < 0x80) continue;
    const Utf8Char decoded = decodeUtf8(text.substr(i));
    if (decoded.length == 0) {
      if (notUtf8Line == 0) notUtf8Line = line;
      continue;
    }
    ++characters;
    if (linesWithUtf8.empty() || linesWithUtf8.back() != line) linesWithUtf8.push_back(line);
    i += decoded.length - 1;
  }
  if (characters == 0 || notUtf8Line == 0) return;
  for (long at : linesWithUtf8)
    warn(at, "line " + std::to_string(notUtf8Line) + " has a byte that is not UTF-8, so the file is read as code "
                 "page 437 and its " + plural(characters, "UTF-8 character shows", "UTF-8 characters show") +
                 " garbled: save it as UTF-8");
}

bool Checker::read() {
  Result<FieldReader> loaded = FieldReader::load(path_, kLargestCheckedFileSize);
  if (!loaded.ok()) {
    error(0, loaded.status().message());
    return false;
  }
  reader_ = std::move(loaded).value();
  scanBytes();
  checkEditorDamage();
  read_ = true;
  encoding_ = reader_.encoding();
  FieldCursor c = reader_.start();
  Text scratch;
  std::string_view text;
  std::vector<std::string> replaced;
  // The record of each field takes more room than a field of a few bytes:
  // a file of nothing but commas would take many times its size, so the
  // check holds at most what would take four times the file's size.
  const size_t mostFields = (reader_.bytes().size() * 4 + (size_t{64} << 20)) / sizeof(Field);
  // Room for all of them at once, so that the records never stand twice in
  // memory while the vector grows: a field ends at a comma or a line end, or
  // at the end, so there are no more of them than those plus one.
  size_t fieldEnds = 1;
  for (size_t i = 0; i < reader_.textEnd(); ++i) {
    const char b = reader_.bytes()[i];
    fieldEnds += b == ',' || b == '\r' || b == '\n';
  }
  fields_.reserve(std::min(fieldEnds, mostFields + 1));
  for (;;) {
    const FieldCursor at = c;
    replaced.clear();
    if (!reader_.readField(c, scratch, text, nullptr, &replaced)) break;
    if (fields_.size() == mostFields) {
      problems_.clear();
      moreWarnings_ = 0;
      error(0, "has more than " + std::to_string(mostFields) + " fields, more than the check holds in memory");
      read_ = false;
      return false;
    }
    const bool inFile = text.empty() || (text.data() >= reader_.bytes().data() &&
                                         text.data() < reader_.bytes().data() + reader_.bytes().size());
    if (!inFile) text = texts_.emplace_back(text);
    fields_.push_back({text, static_cast<uint32_t>(at.pos), static_cast<uint32_t>(at.line)});
    lastLine_ = at.line;
    if (!replaced.empty()) {
      const size_t n = replaced.size();
      std::string which;
      for (size_t k = 0; k < n; ++k) which += (k == 0 ? "" : k + 1 == n ? " and " : ", ") + replaced[k];
      warn(at.line, quoted(text) + ": " + plural(n, "character has", "characters have") +
                        " no code page 437 glyph and " + (n == 1 ? "shows" : "show") + " as \"?\" (" + which + ")");
    }
  }
  endCursor_ = c;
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
  if (read_) runReads();
  reconcile();
  std::stable_sort(problems_.begin(), problems_.end(),
                   [](const DataProblem& a, const DataProblem& b) { return a.line < b.line; });
  FileCheck check;
  check.path = path_;
  check.read = read_;
  check.encoding = encoding_;
  check.lineEnds = lineEnds_;
  check.problems = problems_;
  check.moreWarnings = moreWarnings_;
  for (const ReadFailure& f : failures_) check.failingReads.push_back(f.read);
  return check;
}

Place Checker::placeOf(const FieldCursor& c) const {
  Place p;
  if (reader_.atEnd(c)) {
    p.index = fields_.size();
    return p;
  }
  const auto at = std::lower_bound(fields_.begin(), fields_.end(), c.pos,
                                   [](const Field& f, size_t pos) { return f.pos < pos; });
  if (at != fields_.end() && at->pos == c.pos) {
    p.index = static_cast<size_t>(at - fields_.begin());
    return p;
  }
  p.onChain = false;
  p.cursor = c;
  return p;
}

size_t Checker::nextStop(std::string_view key, size_t i) const {
  size_t stop = fields_.size();
  for (const auto& [k, indices] : occurrences_)
    if (k == key) {
      const auto at = std::lower_bound(indices.begin(), indices.end(), i);
      if (at != indices.end()) stop = *at;
    }
  const auto end = std::lower_bound(terminators_.begin(), terminators_.end(), i);
  if (end != terminators_.end()) stop = std::min<size_t>(stop, *end);
  return stop;
}

ReadStop Checker::seekFrom(std::string_view key, const Place& from, Place& after, long& line) const {
  Place p = from;
  if (!p.onChain) {
    // Off the top-down reading, field by field until a field joins it.
    FieldCursor c = p.cursor;
    Text scratch;
    std::string_view text;
    FieldInfo info;
    for (;;) {
      if (!reader_.readField(c, scratch, text, &info)) {
        line = lastLine_;
        return ReadStop::PastEnd;
      }
      if (text == key) {
        after = placeOf(c);
        return ReadStop::None;
      }
      if (text == kTerminator) {
        line = info.line;
        return ReadStop::DataError;
      }
      p = placeOf(c);
      if (p.onChain) break;
    }
  }
  const size_t stop = nextStop(key, p.index);
  if (stop >= fields_.size()) {
    line = lastLine_;
    return ReadStop::PastEnd;
  }
  if (fields_[stop].text == kTerminator) {
    line = fields_[stop].line;
    return ReadStop::DataError;
  }
  after = Place{true, stop + 1, {}};
  return ReadStop::None;
}

ReadStop Checker::pickFrom(const Place& from, int& count, std::vector<std::pair<int, Place>>& afterDraws,
                           long& line, int& failingDraw) const {
  FieldCursor c = cursorOf(from);
  line = c.line;
  const CountField read = reader_.readCount(c);
  count = read.value;
  if (read.result == CountRead::End) {
    line = lastLine_;
    return ReadStop::PastEnd;
  }
  if (read.result == CountRead::NotCount) return ReadStop::DataError;
  // A count of 0 draws as a count of 1.
  const int draws = std::max(count, 1);
  Place p = placeOf(c);
  int draw = 1;
  afterDraws.clear();
  Text scratch;
  std::string_view text;
  while (!p.onChain && draw <= draws) {
    FieldCursor e = p.cursor;
    if (!reader_.readField(e, scratch, text)) {
      failingDraw = draw;
      return ReadStop::PastEnd;
    }
    p = placeOf(e);
    afterDraws.push_back({draw, p});
    ++draw;
  }
  if (draw > draws) return ReadStop::None;
  // On the top-down reading the entry of a draw is a field of it.
  const size_t first = p.index;  // the field of this draw
  const int firstDraw = draw;
  for (; draw <= draws; ++draw) {
    const size_t entry = first + static_cast<size_t>(draw - firstDraw);
    if (entry >= fields_.size()) {
      failingDraw = draw;
      return ReadStop::PastEnd;
    }
    afterDraws.push_back({draw, Place{true, entry + 1, {}}});
  }
  return ReadStop::None;
}

const char* stopWords(ReadStop stop) {
  return stop == ReadStop::PastEnd ? "Input past end of file" : "ERROR IN DATA FILE";
}

void Checker::fail(ReadStop stop, long line, int locality, int grade, const std::string& what) {
  for (const ReadFailure& f : failures_)
    if (f.read.line == line && f.read.stop == stop) return;
  ReadFailure f;
  f.read.stop = stop;
  f.read.line = line;
  f.read.locality = locality;
  f.read.menuGrade = grade;
  f.read.choices = choices_;
  f.message = what + ", which ends the program with " + stopWords(stop);
  if (locality >= 0) f.message += " for an inn in the locality " + quoted(localityNames[static_cast<size_t>(locality)]);
  if (!lastDraw_.empty()) f.message += " (after a draw of " + lastDraw_ + ")";
  failures_.push_back(std::move(f));
}

bool Checker::firstVisit(const Step& step, const Place& place) {
  const uint64_t stepId = (static_cast<uint64_t>(step.kind) * 4 + static_cast<uint64_t>(step.grade)) * 64 +
                          static_cast<uint64_t>(step.course) * 4 + static_cast<uint64_t>(step.counter);
  const uint64_t where = place.onChain ? place.index : (uint64_t{1} << 40) | place.cursor.pos;
  return visited_.insert(stepId << 44 | where).second;
}

// What a read that stops says, by where it stopped.
std::string seekFailure(std::string_view key, ReadStop stop) {
  return std::string("a search for ") + quoted(key) +
         (stop == ReadStop::PastEnd ? " runs off the end of the file" : " meets \"END!\" here");
}

std::string pickFailure(std::string_view key, ReadStop stop, int draw) {
  if (stop == ReadStop::DataError)
    return "the count of section " + quoted(key) + " is no whole number from 0 to 32767 as the program reads it";
  if (draw == 0) return "the section " + quoted(key) + " has no count before the end of the file";
  return "a draw of entry " + std::to_string(draw) + " of section " + quoted(key) + " runs past the end of the file";
}

void Checker::runNameReads() {
  for (size_t locality = 0; locality < localityNames.size(); ++locality) {
    const std::string_view key = localityNames[locality];
    Place found;
    long line = 0;
    const int l = static_cast<int>(locality);
    ReadStop stop = seekFrom(key, placeOf(reader_.start()), found, line);
    if (stop != ReadStop::None) {
      fail(stop, line, l, 0, seekFailure(key, stop));
      continue;
    }
    int count = 0, failingDraw = 0;
    std::vector<std::pair<int, Place>> afterDraws;
    stop = pickFrom(found, count, afterDraws, line, failingDraw);
    if (stop != ReadStop::None) {
      if (failingDraw > 0) choices_.push_back({ReadChoice::Kind::Entry, failingDraw, count});
      fail(stop, line, l, 0, pickFailure(key, stop, failingDraw));
      choices_.clear();
    }
  }
}

void Checker::runMenuStep(const Step& step, const Place& place) {
  constexpr int kDrinkCourse = 2, kDessertCourse = 3;
  Place found;
  long line = 0;
  if (step.kind == Step::Kind::SeekCourse) {
    const Text key = courseKey(step.course);
    const ReadStop stop = seekFrom(key, place, found, line);
    if (stop != ReadStop::None) return fail(stop, line, -1, step.grade, seekFailure(key, stop));
    if (!firstVisit(step, found)) return;
    const Step classes{Step::Kind::SeekClass, step.grade, step.course, step.grade};
    if (step.course != kDrinkCourse && step.course != kDessertCourse) return runMenuStep(classes, found);
    // The drink and dessert courses may be left out by a draw; the next
    // course is then sought from here.
    choices_.push_back({ReadChoice::Kind::SkipCourse, 0, 0});
    runMenuStep(classes, found);
    choices_.back().value = 1;
    runMenuStep(Step{Step::Kind::SeekCourse, step.grade, step.course + 1, 0}, found);
    choices_.pop_back();
    return;
  }
  const Text key = classKey(step.counter);
  ReadStop stop = seekFrom(key, place, found, line);
  if (stop != ReadStop::None) return fail(stop, line, -1, step.grade, seekFailure(key, stop));
  if (!firstVisit(step, found)) return;
  int count = 0, failingDraw = 0;
  std::vector<std::pair<int, Place>> afterDraws;
  stop = pickFrom(found, count, afterDraws, line, failingDraw);
  if (stop != ReadStop::None) {
    if (failingDraw > 0) choices_.push_back({ReadChoice::Kind::Entry, failingDraw, count});
    fail(stop, line, -1, step.grade, pickFailure(key, stop, failingDraw));
    if (failingDraw > 0) choices_.pop_back();
  }
  const std::string savedDraw = lastDraw_;
  const long countLine = cursorOf(found).line;
  for (const auto& [draw, after] : afterDraws) {
    lastDraw_ = "entry " + std::to_string(draw) + " of " + quoted(key) + " on line " + std::to_string(countLine);
    choices_.push_back({ReadChoice::Kind::Entry, draw, count});
    // After each entry a draw either reads the next class's list of the
    // course or goes on to the next course.
    choices_.push_back({ReadChoice::Kind::StopClasses, 0, 0});
    if (step.counter > 1) runMenuStep(Step{Step::Kind::SeekClass, step.grade, step.course, step.counter - 1}, after);
    choices_.back().value = 1;
    if (step.course < kCourseCount) runMenuStep(Step{Step::Kind::SeekCourse, step.grade, step.course + 1, 0}, after);
    choices_.pop_back();
    choices_.pop_back();
  }
  lastDraw_ = savedDraw;
}

void Checker::runReads() {
  // The fields each search can stop at, by key.
  std::vector<Text> keys(listKeys_.begin(), listKeys_.end());
  keys.insert(keys.end(), plainKeys_.begin(), plainKeys_.end());
  for (const Text& key : keys) occurrences_.push_back({key, {}});
  for (size_t i = 0; i < fields_.size(); ++i) {
    const std::string_view text = fields_[i].text;
    if (text == kTerminator) terminators_.push_back(static_cast<uint32_t>(i));
    for (auto& [key, indices] : occurrences_)
      if (key == text) indices.push_back(static_cast<uint32_t>(i));
  }
  if (plainKeys_.empty()) {
    runNameReads();
    return;
  }
  for (int grade = 1; grade < static_cast<int>(innClassNames.size()); ++grade) {
    choices_.clear();
    lastDraw_.clear();
    runMenuStep(Step{Step::Kind::SeekCourse, grade, 1, 0}, placeOf(reader_.start()));
  }
}

// Only what runReads finds stops the program: without a read that stops,
// an error of the layout is a warning; with one, the layout's errors stand
// (they name the cause, where the read stops at its consequence), and when
// the layout saw nothing wrong, each place a read stops is an error of its
// own.
void Checker::reconcile() {
  if (!read_) return;
  const auto isError = [](const DataProblem& p) { return p.severity == Severity::Error; };
  if (failures_.empty()) {
    for (DataProblem& p : problems_)
      if (p.severity == Severity::Error) {
        p.severity = Severity::Warning;
        p.message += "; but no setting or draw of the program reads this, so it never stops there";
      }
    return;
  }
  if (std::any_of(problems_.begin(), problems_.end(), isError)) return;
  for (const ReadFailure& f : failures_) error(f.read.line, f.message);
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
      const int colour = colourOfCode(Text(f.text), k, kPaneColour);
      if (isInvisibleColour(colour)) {
        warn(f.line, quoted(f.text.substr(k, 2)) + " makes the text after it black on the black screen, so it "
                     "cannot be read; use another colour letter (A to O for the plain colours)");
      } else if (colour < 0) {
        const std::string code = k + 1 < f.text.size() ? std::string(f.text.substr(k, 2)) : "#";
        warn(f.line, quoted(code) + " is not a colour code" +
                           (k + 1 < f.text.size() ? "" : " (a \"#\" at the end of the line)") + ": " + kColourAdvice +
                           "; the screen drops the \"#\" and the character after it");
      }
      ++k;  // the code's letter goes with it
    }
  }
}

std::string Checker::keyHint(std::string_view t) const {
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (t.size() < 3 || t.size() > 9) return "";  // no key is shorter or longer
  const Text lower = lowerCase(Text(t));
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
    sections_.push_back({f.text, static_cast<long>(f.line), i});
    i = isListKey(f.text) ? checkList(i) : i + 1;
  }
}

// The counted list behind a key; returns the index of the field after it.
size_t Checker::checkList(size_t keyIndex) {
  const std::string_view key = fields_[keyIndex].text;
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
  const std::string_view key = fields_[k].text;
  const auto firstFrom = [this](std::string_view wanted, size_t from) {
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

void Checker::checkEntries(std::string_view key, size_t first, size_t last) {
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
  auto isCourse = [&courses](std::string_view key) {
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
  const size_t warnings = problems.size() - errors + moreWarnings;
  std::string text = path + ": ";
  if (errors + warnings == 0) {
    text += "ok";
  } else {
    if (errors > 0) text += plural(errors, "error", "errors");
    if (errors > 0 && warnings > 0) text += ", ";
    if (warnings > 0) text += plural(warnings, "warning", "warnings");
  }
  if (read) text += " (" + encodingName(encoding) + ", " + lineEnds + ")";
  return text;
}

namespace {

// A check that ran out of memory ends with one error, never an abort.
template <typename Check>
FileCheck withinMemory(const std::string& path, Check check) {
  try {
    return check();
  } catch (const std::bad_alloc&) {
    FileCheck failed;
    failed.path = path;
    failed.problems.push_back({path, 0, "is too large to check in memory", Severity::Error});
    return failed;
  }
}

}  // namespace

FileCheck inspectInnNameFile(const std::string& path) {
  return withinMemory(path, [&] {
    Checker checker(path, std::vector<Text>(localityNames.begin(), localityNames.end()), {}, "locality");
    if (checker.read()) {
      checker.checkLayout(true);
      checker.checkEverySectionPresent(localityNames);
    }
    return checker.result();
  });
}

FileCheck inspectMenuFile(const std::string& path) {
  return withinMemory(path, [&] {
    Checker checker(path, classKeys(), courseKeys(), "course or class");
    if (checker.read()) {
      checker.checkLayout(false);
      checker.checkMenuOrder();
    }
    return checker.result();
  });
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
    if (c.moreWarnings > 0)
      lines.push_back(c.path + ": " + plural(c.moreWarnings, "more warning", "more warnings") + " not listed");
    lines.push_back(c.summary());
  }
  return lines;
}

}  // namespace hostelry
