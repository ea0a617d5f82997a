// The exploration of the reads: the program's searches and draws over the
// checker's field table, by the file's read steps.
#include "data/data_check_reads.h"

#include <algorithm>

#include "data/data_format.h"
#include "inn/settings.h"

namespace hostelry {

namespace {

const std::string kTerminator(kTerminatorField);

const char* stopWords(ReadStop stop) {
  return stop == ReadStop::PastEnd ? "Input past end of file" : "ERROR IN DATA FILE";
}

// What a read that stops says, by where it stopped.
std::string seekFailure(std::string_view key, ReadStop stop) {
  return std::string("a search for ") + quoted(key) +
         (stop == ReadStop::PastEnd ? " runs off the end of the file" : " meets \"END!\" here");
}

std::string pickFailure(std::string_view key, ReadStop stop, int draw) {
  // DataError is tested first because a bad count leaves draw at 0 too; after that, 0 means the
  // file ended before a count was read.
  if (stop == ReadStop::DataError)
    return "the count of section " + quoted(key) + " is no whole number from 0 to 32767 as the program reads it";
  if (draw == 0) return "the section " + quoted(key) + " has no count before the end of the file";
  return "a draw of entry " + std::to_string(draw) + " of section " + quoted(key) + " runs past the end of the file";
}

}  // namespace

// Keeps references to both arguments, so they must outlive the exploration.
ReadExploration::ReadExploration(const FieldTable& fields, const DataFileReads& reads)
    : fields_(fields), reads_(reads) {
  // The fields each search can stop at, by key.
  std::vector<Text> keys = listKeysOf(reads);
  const std::vector<Text> plain = plainKeysOf(reads);
  keys.insert(keys.end(), plain.begin(), plain.end());
  for (const Text& key : keys) occurrences_.push_back({key, {}});
  // Going through the fields in order leaves each index list ascending, which the binary searches
  // in nextStop need.
  for (size_t i = 0; i < fields_.size(); ++i) {
    const std::string_view text = fields_[i].text;
    if (text == kTerminator) terminators_.push_back(static_cast<uint32_t>(i));
    for (auto& [key, indices] : occurrences_)
      if (key == text) indices.push_back(static_cast<uint32_t>(i));
  }
}

std::vector<ReadFailure> ReadExploration::run() {
  for (int setting = reads_.firstSetting; setting <= reads_.lastSetting; ++setting) {
    // The draws belong to one setting and start afresh. visited_ stays, since its keys include the
    // setting, and so does failures_, so a later setting does not repeat a stop on the same line.
    choices_.clear();
    lastDraw_.clear();
    walk(ReadRun(reads_, setting), placeOf(fields_.reader().start()), Text());
  }
  return failures_;
}

void ReadExploration::walk(const ReadRun& run, const Place& at, const Text& sought) {
  switch (run.step().action) {
    case ReadAction::Seek: return walkSeek(run, at);
    case ReadAction::Pick: return walkPick(run, at, sought);
    case ReadAction::Choose: return walkChoice(run, at, sought);
    case ReadAction::End: return;
  }
}

void ReadExploration::walkSeek(const ReadRun& run, const Place& at) {
  const Text key = run.key();
  Place found;
  long line = 0;
  const ReadStop stop = seekFrom(key, at, found, line);
  // A search that stops ends this branch of the walk, as the program would read nothing after it.
  if (stop != ReadStop::None) return fail(stop, line, run.setting(), seekFailure(key, stop));
  // Many draws can lead to the same found key, and the reads from there on are the same. Without
  // this test each draw would multiply the walks of the steps after it.
  if (firstVisit(run, found)) walk(run.next(), found, key);
}

void ReadExploration::walkPick(const ReadRun& run, const Place& at, const Text& key) {
  int count = 0, failingDraw = 0;
  long line = 0;
  std::vector<std::pair<int, Place>> afterDraws;
  const ReadStop stop = pickFrom(at, count, afterDraws, line, failingDraw);
  if (stop != ReadStop::None) {
    // The failing draw is on choices_ only while fail copies them. A failingDraw of 0 means that
    // the count itself stopped the read, so there is no entry to name.
    if (failingDraw > 0) choices_.push_back({ReadChoice::Kind::Entry, failingDraw, count});
    fail(stop, line, run.setting(), pickFailure(key, stop, failingDraw));
    if (failingDraw > 0) choices_.pop_back();
  }
  // A failing draw does not end the walk here: with a count of 3 and two entries left in the file,
  // draw 3 is recorded and draws 1 and 2 are still followed. After a failed count afterDraws is
  // empty.
  const ReadRun next = run.next();
  if (next.step().action == ReadAction::End) return;
  const std::string savedDraw = lastDraw_;
  const long countLine = cursorOf(at).line;
  for (const auto& [draw, after] : afterDraws) {
    lastDraw_ = "entry " + std::to_string(draw) + " of " + quoted(key) + " on line " + std::to_string(countLine);
    choices_.push_back({ReadChoice::Kind::Entry, draw, count});
    walk(next, after, key);
    choices_.pop_back();
  }
  // Puts back the draw made before this step, so that failures on other branches do not name an
  // entry drawn here.
  lastDraw_ = savedDraw;
}

void ReadExploration::walkChoice(const ReadRun& run, const Place& at, const Text& sought) {
  // Where nothing is drawn there is one way on, and no choice is recorded for it.
  if (!run.drawn()) return walk(run.chosen(false), at, sought);
  choices_.push_back({run.step().choice, 0, 0});
  if (run.open(false)) walk(run.chosen(false), at, sought);
  // Each walk pops what it pushed, so the last choice is this step's own again and can be turned
  // from 0 to 1.
  choices_.back().value = 1;
  walk(run.chosen(true), at, sought);
  choices_.pop_back();
}

ReadExploration::Place ReadExploration::placeOf(const FieldCursor& c) const {
  Place p;
  if (fields_.reader().atEnd(c)) {
    p.index = fields_.size();
    return p;
  }
  // A position the table knows becomes an index, so later searches can use the table; any other
  // keeps its cursor.
  if (const std::optional<size_t> at = fields_.fieldAt(c.pos)) {
    p.index = *at;
    return p;
  }
  p.onChain = false;
  p.cursor = c;
  return p;
}

FieldCursor ReadExploration::cursorOf(const Place& p) const {
  if (!p.onChain) return p.cursor;
  return p.index < fields_.size() ? fields_[p.index].cursor() : fields_.endCursor();
}

size_t ReadExploration::nextStop(std::string_view key, size_t i) const {
  size_t stop = fields_.size();
  for (const auto& [k, indices] : occurrences_)
    if (k == key) {
      const auto at = std::lower_bound(indices.begin(), indices.end(), i);
      if (at != indices.end()) stop = *at;
    }
  // The nearer of key and "END!" wins. With the key at fields 4 and 9, "END!" at 7 and i = 5, the
  // key gives 9 and the result is 7.
  const auto end = std::lower_bound(terminators_.begin(), terminators_.end(), i);
  if (end != terminators_.end()) stop = std::min<size_t>(stop, *end);
  return stop;
}

ReadStop ReadExploration::seekFrom(std::string_view key, const Place& from, Place& after, long& line) const {
  Place p = from;
  if (!p.onChain) {
    const ReadStop stop = seekOffChain(key, p, after, line);
    // None has two meanings here: with p still off the table the key was found and after is
    // filled; with p on it the search has only joined the table and goes on below.
    if (stop != ReadStop::None || !p.onChain) return stop;
  }
  const size_t stop = nextStop(key, p.index);
  if (stop >= fields_.size()) {
    line = fields_.lastLine();
    return ReadStop::PastEnd;
  }
  if (fields_[stop].text == kTerminator) {
    line = fields_[stop].line;
    return ReadStop::DataError;
  }
  // The read goes on behind the key; when the key is the last field, this index is the number of
  // fields, which stands for the end.
  after = Place{true, stop + 1, {}};
  return ReadStop::None;
}

// Off the top-down reading, field by field until a field joins it (p is
// then that place) or the search ends (p stays off it).
ReadStop ReadExploration::seekOffChain(std::string_view key, Place& p, Place& after, long& line) const {
  FieldCursor c = p.cursor;
  Text scratch;
  std::string_view text;
  FieldInfo info;
  for (;;) {
    if (!fields_.reader().readField(c, scratch, text, &info)) {
      line = fields_.lastLine();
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
    // The field just read was neither the key nor "END!", so a table search starting at p passes
    // over nothing unexamined.
    p = placeOf(c);
    if (p.onChain) return ReadStop::None;
  }
}

ReadStop ReadExploration::pickFrom(const Place& from, int& count, std::vector<std::pair<int, Place>>& afterDraws,
                                   long& line, int& failingDraw) const {
  FieldCursor c = cursorOf(from);
  // Set before the count is read, so that a bad count and a draw past the end are both reported on
  // the count's line; only a missing count moves it to the last line.
  line = c.line;
  const CountField read = fields_.reader().readCount(c);
  count = read.value;
  if (read.result == CountRead::End) {
    line = fields_.lastLine();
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
  // For a count line "2 3", draw 1 reads the "3" here; if the place after it is in the table, draw
  // 2 is taken from the table below.
  while (!p.onChain && draw <= draws) {
    FieldCursor e = p.cursor;
    if (!fields_.reader().readField(e, scratch, text)) {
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
    // With first = 10 and firstDraw = 2, draw 4 takes field 12, and the read goes on at field 13.
    const size_t entry = first + static_cast<size_t>(draw - firstDraw);
    if (entry >= fields_.size()) {
      failingDraw = draw;
      return ReadStop::PastEnd;
    }
    afterDraws.push_back({draw, Place{true, entry + 1, {}}});
  }
  return ReadStop::None;
}

void ReadExploration::fail(ReadStop stop, long line, int setting, const std::string& what) {
  // The first failure on a line keeps its setting and choices; a later one of the same kind there
  // is dropped, whatever led to it.
  for (const ReadFailure& f : failures_)
    if (f.read.line == line && f.read.stop == stop) return;
  const bool byLocality = reads_.setting == ReadSetting::Locality;
  ReadFailure f;
  f.read.stop = stop;
  f.read.line = line;
  f.read.locality = byLocality ? setting : -1;
  f.read.menuGrade = byLocality ? 0 : setting;
  f.read.choices = choices_;
  f.message = what + ", which ends the program with " + stopWords(stop);
  // The setting is used as an index, so the settings of a file read by locality must lie within
  // localityNames.
  if (byLocality) f.message += " for an inn in the locality " + quoted(localityNames[static_cast<size_t>(setting)]);
  if (!lastDraw_.empty()) f.message += " (after a draw of " + lastDraw_ + ")";
  failures_.push_back(std::move(f));
}

bool ReadExploration::firstVisit(const ReadRun& run, const Place& place) {
  const ReadPlace& at = run.place();
  // Packs the step into one number, unique while setting is below 16, course below 8 and counter
  // below 4. Step 3, setting 2, course 1, counter 0 gives 50, then 401, then 1604.
  const uint64_t stepId = ((static_cast<uint64_t>(at.step) * 16 + static_cast<uint64_t>(run.setting())) * 8 +
                           static_cast<uint64_t>(at.course)) * 4 + static_cast<uint64_t>(at.counter);
  // Bit 40 keeps a cursor position apart from a field index of the same value; both must stay
  // below that bit.
  const uint64_t where = place.onChain ? place.index : (uint64_t{1} << 40) | place.cursor.pos;
  // The shift leaves 20 bits for stepId, 9 of them taken by setting, course and counter, so step
  // numbers must stay below 2048.
  return visited_.insert(stepId << 44 | where).second;
}

void reconcile(const std::vector<ReadFailure>& failures, ProblemList& problems) {
  if (failures.empty()) {
    for (DataProblem& p : problems.problems())
      if (p.severity == Severity::Error) {
        // Changes the entry in place, without warn, so these do not count towards the limit on
        // listed warnings and none is dropped.
        p.severity = Severity::Warning;
        p.message += "; but no setting or draw of the program reads this, so it never stops there";
      }
    return;
  }
  if (problems.hasErrors()) return;
  for (const ReadFailure& f : failures) problems.error(f.read.line, f.message);
}

}  // namespace hostelry
