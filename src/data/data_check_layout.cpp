// The layout check: sections, counted lists, keys and the lines' contents.
#include "data/data_check_layout.h"

#include <algorithm>
#include <optional>

#include "data/data_format.h"

namespace hostelry {

namespace {

const std::string kTerminator(kTerminatorField);

bool contains(const std::vector<Text>& keys, std::string_view t) {
  return std::find(keys.begin(), keys.end(), t) != keys.end();
}

}  // namespace

LayoutCheck::LayoutCheck(const FieldTable& fields, const DataFileReads& reads, std::string keyNoun,
                         ProblemList& problems)
    : fields_(fields),
      listKeys_(listKeysOf(reads)),
      plainKeys_(plainKeysOf(reads)),
      keyNoun_(std::move(keyNoun)),
      problems_(problems) {}

void LayoutCheck::check() {
  checkSections();
  if (plainKeys_.empty())
    checkEverySectionPresent();
  else
    checkSectionOrder();
}

bool LayoutCheck::isListKey(std::string_view t) const { return contains(listKeys_, t); }
bool LayoutCheck::isPlainKey(std::string_view t) const { return contains(plainKeys_, t); }

size_t LayoutCheck::nextKey(size_t i) const {
  while (i < fields_.end() && !isKey(fields_[i].text) && keyHint(fields_[i].text).empty()) ++i;
  return i;
}

bool LayoutCheck::opensUnknownSection(size_t i) const {
  return i + 1 < fields_.end() && !isKey(fields_[i].text) && !fields_[i].text.empty() &&
         !parseCount(fields_[i].text) && fields_.countAt(i + 1).has_value();
}

std::string LayoutCheck::keyHint(std::string_view t) const {
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (t.size() < 3 || t.size() > 9) return "";  // no key is shorter or longer
  const Text lower = lowerCase(Text(t));
  for (const std::vector<Text>* keys : {&listKeys_, &plainKeys_})
    for (const Text& k : *keys)
      if (lowerCase(k) == lower) return " (did you mean " + quoted(k) + "? keys must be written exactly so)";
  return "";
}

void LayoutCheck::checkSections() {
  size_t i = 0;
  while (i < fields_.end()) {
    const Field& f = fields_[i];
    if (f.text.empty()) {
      ++i;
      continue;
    }
    if (!isKey(f.text)) {
      passOverNonKey(i);
      i = nextKey(i + 1);
      continue;
    }
    // A file read one section at a time from the top only ever reads the
    // first section of a key.
    if (plainKeys_.empty())
      for (const Section& s : sections_)
        if (s.key == f.text) {
          problems_.warn(f.line, "a second section " + quoted(f.text) + " (the first is on line " +
                                     std::to_string(s.line) + "); the program only ever reads the first");
          break;
        }
    sections_.push_back({f.text, static_cast<long>(f.line)});
    i = isListKey(f.text) ? checkList(i) : i + 1;
  }
}

void LayoutCheck::passOverNonKey(size_t i) {
  const Field& f = fields_[i];
  const std::string hint = keyHint(f.text);
  if (hint.empty() && opensUnknownSection(i))
    problems_.warn(f.line, quoted(f.text) + " is not a " + keyNoun_ + " the program knows; the program never reads "
                                            "its lines");
  else
    problems_.warn(f.line, quoted(f.text) + " stands where a section key is expected" + hint +
                               "; the program passes over it");
}

// The counted list behind a key; returns the index of the field after it.
size_t LayoutCheck::checkList(size_t keyIndex) {
  const std::string_view key = fields_[keyIndex].text;
  const size_t countIndex = keyIndex + 1;
  if (countIndex >= fields_.end()) {
    problems_.error(fields_[keyIndex].line,
                    "the section " + quoted(key) + " has no count line and no entries after it");
    return countIndex;
  }
  List list{key, countIndex, countIndex + 1, 0, nextKey(countIndex + 1)};
  list.last = list.boundary;
  while (list.last > list.first && fields_[list.last - 1].text.empty()) --list.last;

  const std::optional<int> count = fields_.countAt(countIndex);
  if (!count) return checkUncountedList(list);
  if (*count == 0)
    problems_.warn(fields_[countIndex].line, "the count of section " + quoted(key) + " is 0: the program draws the "
                                             "line after it all the same, as if the count were 1");
  // A count of 0 draws one entry, as a count of 1 does.
  const size_t n = static_cast<size_t>(std::max(*count, 1));
  if (n == list.standing()) {
    checkEntries(key, list.first, list.last);
    return list.boundary;
  }
  return n < list.standing() ? checkShortCount(list, n) : checkLongCount(list, n);
}

size_t LayoutCheck::checkUncountedList(const List& list) {
  const Field& countField = fields_[list.countIndex];
  const bool onlyTheWay = parseCount(countField.text).has_value();  // a tab before it, or quotes
  problems_.error(countField.line, "the count of section " + quoted(list.key) + " is " + quoted(countField.text) +
                                       (onlyTheWay ? " after a tab or in quotes, but it must stand alone on its "
                                                     "line, blanks allowed"
                                                   : ", but it must be a whole number from 0 to 32767") +
                                       " (how many entries follow); the program ends with ERROR IN DATA FILE when "
                                       "it reads it");
  checkEntries(list.key, list.first, list.last);
  return list.boundary;
}

// Fewer entries counted than stand before the next key.
size_t LayoutCheck::checkShortCount(const List& list, size_t n) {
  // Sections whose keys the program does not know, read as more entries of
  // this one, are named as such instead of as a miscount.
  size_t at = list.first + n;
  while (at < list.last && opensUnknownSection(at)) {
    problems_.warn(fields_[at].line, quoted(fields_[at].text) + " is not a " + keyNoun_ +
                                         " the program knows; its lines are read as entries of " + quoted(list.key));
    const std::optional<int> unknownCount = fields_.countAt(at + 1);
    at = std::min(list.last, at + 2 + static_cast<size_t>(std::max(*unknownCount, 1)));
  }
  if (at >= list.last) {
    checkEntries(list.key, list.first, list.first + n);
    return list.boundary;
  }
  problems_.warn(fields_[list.countIndex].line,
                 "the count of section " + quoted(list.key) + " is " + std::to_string(n) + ", but " +
                     plural(list.standing(), "entry follows", "entries follow") + "; the entries from line " +
                     std::to_string(fields_[list.first + n].line) + " on can never be drawn");
  checkEntries(list.key, list.first, list.last);
  return list.boundary;
}

// More entries counted than stand before the next key: either that key is
// really an entry (the count fits if it is), or the count runs into the
// next section.
size_t LayoutCheck::checkLongCount(const List& list, size_t n) {
  const size_t end = fields_.end();
  const size_t after = list.first + n;
  bool fitsWithKeysAsEntries = after <= end && list.boundary < end;
  if (fitsWithKeysAsEntries) {
    size_t k = after;
    while (k < end && fields_[k].text.empty()) ++k;
    fitsWithKeysAsEntries = k >= end || isKey(fields_[k].text);
  }
  if (fitsWithKeysAsEntries) {
    checkKeysAsEntries(list, after);
    checkEntries(list.key, list.first, after);
    return after;
  }
  const std::string next = list.boundary < end ? "the key " + quoted(fields_[list.boundary].text) + " on line " +
                                                     std::to_string(fields_[list.boundary].line)
                           : list.boundary < fields_.size() ? quoted(kTerminator)
                                                            : "the end of the file";
  const std::string message = "the count of section " + quoted(list.key) + " is " + std::to_string(n) +
                              ", but only " + plural(list.standing(), "entry follows", "entries follow") +
                              " before " + next;
  // Beyond the file's last field a draw ends the program; before it, it
  // reads the lines after the list as entries. In the menu the food step
  // searches on from the entry it drew for the next class list of the
  // course, then the next course: a draw that takes one of their keys for a
  // dish sends that search on past the section it wants, and a later one
  // then finds nothing.
  size_t taken = list.boundary;
  const size_t reach = std::min(after, end);
  if (plainKeys_.empty()) taken = reach;
  while (taken < reach && !isKey(fields_[taken].text)) ++taken;
  const long countLine = fields_[list.countIndex].line;
  if (after > fields_.size())
    problems_.error(countLine, message + "; the list runs past the end of the file, so a draw can end the program "
                                         "with Input past end of file");
  else if (taken < reach)
    problems_.error(countLine, message + "; a draw that far takes the key " + quoted(fields_[taken].text) +
                                   " on line " + std::to_string(fields_[taken].line) +
                                   " for a dish, and the food step's searches then run past the sections they want "
                                   "and end the program with ERROR IN DATA FILE");
  else
    problems_.warn(countLine, message + "; a draw could read past the list");
  checkEntries(list.key, list.first, list.last);
  return list.boundary;
}

// The keys a count that fits with them taken as entries takes.
void LayoutCheck::checkKeysAsEntries(const List& list, size_t after) {
  for (size_t k = list.first; k < after; ++k) {
    if (!isKey(fields_[k].text)) continue;
    const long line = fields_[k].line;
    const std::string entry = "the entry " + quoted(fields_[k].text) + " of section " + quoted(list.key) +
                              " is the same as a section key";
    if (!searchStopsAt(k)) {
      problems_.warn(line, entry + "; change the entry");
      continue;
    }
    // The search takes the line after the entry for its count.
    const std::optional<int> taken = k + 1 < fields_.size() ? fields_.countAt(k + 1) : std::nullopt;
    if (!taken)
      problems_.error(line, entry + ": a search for that section stops here and reads the line after it as its "
                                    "count, which is no whole number from 0 to 32767, so the program ends with "
                                    "ERROR IN DATA FILE; change the entry");
    else if (k + 2 + static_cast<size_t>(*taken) > fields_.size())
      problems_.error(line, entry + ": a search for that section stops here and takes the line after it as its "
                                    "count, which runs past the end of the file, so a draw can end the program "
                                    "with Input past end of file; change the entry");
    else
      problems_.warn(line, entry + ": a search for that section stops here and reads this list as its own; "
                                   "change the entry");
  }
}

bool LayoutCheck::searchStopsAt(size_t k) const {
  const std::string_view key = fields_[k].text;
  const auto firstFrom = [this](std::string_view wanted, size_t from) {
    size_t i = from;
    while (i < fields_.end() && fields_[i].text != wanted) ++i;
    return i;
  };
  if (plainKeys_.empty() || isPlainKey(key)) return firstFrom(key, 0) == k;
  for (const Text& course : plainKeys_) {
    const size_t at = firstFrom(course, 0);
    if (at < k && firstFrom(key, at + 1) == k) return true;
  }
  return false;
}

void LayoutCheck::checkEntries(std::string_view key, size_t first, size_t last) {
  for (size_t k = first; k < last; ++k)
    if (fields_[k].text.empty())
      problems_.warn(fields_[k].line, "an empty line inside the list of section " + quoted(key) +
                                          " is read as an empty entry");
}

// A file read one section at a time: every section it seeks (in any order).
void LayoutCheck::checkEverySectionPresent() {
  for (const Text& key : listKeys_) {
    const bool found = std::any_of(sections_.begin(), sections_.end(),
                                   [&](const Section& s) { return s.key == key; });
    if (!found) {
      missingSection_ = true;
      problems_.error(fields_.missingLine(), "no section " + quoted(key) +
                                                 ": an inn in that locality ends the program with ERROR IN DATA FILE");
    }
  }
}

std::optional<size_t> LayoutCheck::findSection(std::string_view key, size_t from, size_t to) const {
  for (size_t k = from; k < to && k < sections_.size(); ++k)
    if (sections_[k].key == key) return k;
  return std::nullopt;
}

// A file read on from section to section: the courses in the order the
// reads seek them, and in each its class lists in theirs.
void LayoutCheck::checkSectionOrder() {
  std::string order;
  for (const Text& c : plainKeys_) order += (order.empty() ? "" : ", ") + c;
  size_t position = 0;
  for (const Text& course : plainKeys_) {
    const std::optional<size_t> at = findSection(course, position, sections_.size());
    if (!at) {
      missingSection_ = true;
      if (const std::optional<size_t> before = findSection(course, 0, position))
        problems_.error(sections_[*before].line, "the course " + quoted(course) + " stands too early: the food "
                                                 "step reads the courses in the order " + order + " and never finds it");
      else
        problems_.error(fields_.missingLine(), "no course " + quoted(course) + ": the food step ends the program "
                                                                                "with ERROR IN DATA FILE");
      continue;
    }
    size_t courseEnd = *at + 1;
    while (courseEnd < sections_.size() && !isPlainKey(sections_[courseEnd].key)) ++courseEnd;
    checkClassOrder(course, *at, courseEnd);
    position = *at + 1;
  }
}

void LayoutCheck::checkClassOrder(std::string_view course, size_t at, size_t courseEnd) {
  std::string classOrder;
  for (size_t k = 0; k < listKeys_.size(); ++k)
    classOrder += (k == 0 ? "" : k + 1 == listKeys_.size() ? " and " : ", ") + quoted(listKeys_[k]);
  size_t inside = at + 1;
  for (const Text& cls : listKeys_) {
    if (const std::optional<size_t> k = findSection(cls, inside, courseEnd)) {
      inside = *k + 1;
    } else if (const std::optional<size_t> early = findSection(cls, at + 1, inside)) {
      missingSection_ = true;
      problems_.error(sections_[*early].line, "in the course " + quoted(course) + ", " + quoted(cls) +
                                                  " stands too early: the food step reads " + classOrder +
                                                  " in that order");
    } else {
      missingSection_ = true;
      problems_.error(sections_[at].line, "the course " + quoted(course) + " has no " + quoted(cls) +
                                              " list: the food step would read the next one in the file instead");
    }
  }
}

}  // namespace hostelry
