// The exploration of a data file's reads: every search and draw the program
// can make over the file, from every place it can make them.
//
// It walks the file's read steps (read_steps.h) for every setting, going
// each way of every choice and taking every entry a draw can take, and runs
// each search and draw with the reader's own rules. A read that stops the
// program (a search that meets "END!" or runs off the end, a count that is
// none, a draw past the end of the file) is a failure, recorded once per line
// and kind with the setting and the draws that lead there, so that the
// program can be made to stop there. A search is followed once from each
// place it finds its key at, so the walk stays within the steps times the
// fields of the file.
//
// Searches run over the checker's field table where they can: a read that
// starts off it (after a count line such as "2 3", read as 2 and an entry
// "3") reads field by field until it joins it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/data_check.h"
#include "data/data_check_fields.h"
#include "data/data_check_problems.h"
#include "data/read_steps.h"

namespace hostelry {

// A place where the program's reads stop it, and what it says there.
struct ReadFailure {
  FailingRead read;
  std::string message;
};

class ReadExploration {
 public:
  ReadExploration(const FieldTable& fields, const DataFileReads& reads);

  // Walks the reads of every setting; the failures in the order found.
  std::vector<ReadFailure> run();

 private:
  // Where a read starts: a field of the top-down reading (by index; the
  // number of fields for the end), or a cursor that reading never passes
  // through.
  struct Place {
    bool onChain = true;
    size_t index = 0;
    FieldCursor cursor;
  };

  // The read from a place on; `sought` is the key its last search found,
  // the list a Pick step draws from.
  void walk(const ReadRun& run, const Place& at, const Text& sought);
  void walkSeek(const ReadRun& run, const Place& at);
  void walkPick(const ReadRun& run, const Place& at, const Text& key);
  void walkChoice(const ReadRun& run, const Place& at, const Text& sought);

  Place placeOf(const FieldCursor& c) const;
  FieldCursor cursorOf(const Place& p) const;
  // The index of the first field at or after i that is the key or "END!";
  // the number of fields when there is none.
  size_t nextStop(std::string_view key, size_t i) const;
  // A search for key from a place; fills `after` and returns None when it
  // finds it, else how it stops and on which line.
  ReadStop seekFrom(std::string_view key, const Place& from, Place& after, long& line) const;
  ReadStop seekOffChain(std::string_view key, Place& p, Place& after, long& line) const;
  // Reads the count at a place and the places after each entry a draw can
  // take. Returns None, or how it stops (the line in line) with the draw
  // that stops it in failingDraw.
  ReadStop pickFrom(const Place& from, int& count, std::vector<std::pair<int, Place>>& afterDraws, long& line,
                    int& failingDraw) const;
  // Records a failure on a line, once per line and kind.
  void fail(ReadStop stop, long line, int setting, const std::string& what);
  // True the first time a step is reached at a place.
  bool firstVisit(const ReadRun& run, const Place& place);

  const FieldTable& fields_;
  const DataFileReads& reads_;
  std::vector<std::pair<Text, std::vector<uint32_t>>> occurrences_;  // key: the fields that hold it
  std::vector<uint32_t> terminators_;                                // the fields that hold "END!"
  std::vector<ReadChoice> choices_;  // of the run under way
  std::string lastDraw_;             // the last entry it drew, for messages
  std::unordered_set<uint64_t> visited_;
  std::vector<ReadFailure> failures_;
};

// Only what the reads find stops the program: without a read that stops,
// an error of the layout is a warning; with one, the layout's errors stand
// (they name the cause, where the read stops at its consequence), and when
// the layout saw nothing wrong, each place a read stops is an error of its
// own.
void reconcile(const std::vector<ReadFailure>& failures, ProblemList& problems);

}  // namespace hostelry
