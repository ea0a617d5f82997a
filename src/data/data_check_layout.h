// The layout check of a data file: its fields laid out as the reads expect
// them, and every line that does not fit.
//
// The fields are walked from the top as sections: a key the reads seek, then
// for a list key its counted list. Counts that do not match their entries or
// are 0, empty entries, entries that equal a key and fields that stand where
// a key should (an unknown key, a key in the wrong case) are named on their
// lines. The keys come from the
// file's read steps: a file whose reads seek one section from the top (the
// names) must hold each of its sections once, in any order; a file whose
// reads go on from section to section (the menu's courses, each with a list
// per class) must hold them in the order the reads seek them.
//
// A layout fault that makes a read stop the program is listed as an error
// here; the exploration of the reads decides whether one really does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "data/data_check_fields.h"
#include "data/data_check_problems.h"
#include "data/read_steps.h"

namespace hostelry {

class LayoutCheck {
 public:
  // keyNoun names what a key is, for "... is not a locality the program knows".
  LayoutCheck(const FieldTable& fields, const DataFileReads& reads, std::string keyNoun, ProblemList& problems);

  void check();
  // Whether a section a read seeks is missing (or stands where the reads
  // never find it), so that a search runs to the end of the file.
  bool missingSection() const { return missingSection_; }

 private:
  // A section as it stands in the file.
  struct Section {
    std::string_view key;
    long line;
  };
  // A counted list as it stands: its key, count and the entries before the
  // next key, blank lines at their end left out.
  struct List {
    std::string_view key;
    size_t countIndex;
    size_t first;     // the first entry
    size_t last;      // after the last entry standing
    size_t boundary;  // the next key, or the end
    size_t standing() const { return last - first; }
  };

  void checkSections();
  void passOverNonKey(size_t i);
  size_t checkList(size_t keyIndex);
  size_t checkUncountedList(const List& list);
  size_t checkShortCount(const List& list, size_t n);
  size_t checkLongCount(const List& list, size_t n);
  void checkKeysAsEntries(const List& list, size_t after);
  void checkEntries(std::string_view key, size_t first, size_t last);
  void checkEverySectionPresent();
  void checkSectionOrder();
  void checkClassOrder(std::string_view course, size_t at, size_t courseEnd);
  // The first section from `from` up to `to` with the key.
  std::optional<size_t> findSection(std::string_view key, size_t from, size_t to) const;

  bool isListKey(std::string_view t) const;
  bool isPlainKey(std::string_view t) const;
  bool isKey(std::string_view t) const { return isListKey(t) || isPlainKey(t); }
  std::string keyHint(std::string_view t) const;
  // The first field at or after i that is a key, or a key in the wrong case
  // (so that a misspelt key ends the list before it), or the end.
  size_t nextKey(size_t i) const;
  // A field that is no key, followed by a field that is a count: the
  // opening of a section with a key the program does not know.
  bool opensUnknownSection(size_t i) const;
  // Whether the reader's search for the key that field k holds stops at k:
  // the first such field from where that search starts (the top of the
  // file, or for a class key the place of one of the courses).
  bool searchStopsAt(size_t k) const;

  const FieldTable& fields_;
  const std::vector<Text> listKeys_;   // keys followed by a counted list
  const std::vector<Text> plainKeys_;  // keys followed by other keys (the courses)
  const std::string keyNoun_;
  ProblemList& problems_;
  std::vector<Section> sections_;
  bool missingSection_ = false;
};

}  // namespace hostelry
