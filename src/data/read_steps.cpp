// The steps of the data files' reads, and how a read moves through them.
#include "data/read_steps.h"

#include "data/data_file.h"
#include "inn/menu_courses.h"
#include "inn/settings.h"

namespace hostelry {

namespace {

using Kind = ReadChoice::Kind;

constexpr int kHighestClass = static_cast<int>(innClassNames.size()) - 1;
constexpr uint8_t kEveryCourse = static_cast<uint8_t>(((1u << kCourseCount) - 1) << 1);
constexpr uint8_t kCoursesLeftOut = static_cast<uint8_t>(1u << kDrinkCourse | 1u << kDessertCourse);

constexpr ReadStep seek(ReadKey key) { return ReadStep{ReadAction::Seek, key, Kind::Entry, 0, {}, {}}; }
constexpr ReadStep pick() { return ReadStep{ReadAction::Pick, ReadKey::None, Kind::Entry, 0, {}, {}}; }
constexpr ReadStep choose(Kind choice, uint8_t drawnInCourses, ReadJump yes, ReadJump no) {
  return ReadStep{ReadAction::Choose, ReadKey::None, choice, drawnInCourses, yes, no};
}

constexpr std::array<ReadStep, 2> kNameSteps = {seek(ReadKey::Locality), pick()};

// Step numbers of the menu's reads, for the jumps.
enum MenuStep { kSeekCourse, kLeaveOut, kSeekClass, kPickItem, kStopClasses };

constexpr std::array<ReadStep, 5> kMenuSteps = {
    seek(ReadKey::Course),
    // A course left out: the next one is sought from here.
    choose(Kind::SkipCourse, kCoursesLeftOut, /*yes*/ {kSeekCourse, true, CounterMove::Keep},
           /*no*/ {kSeekClass, false, CounterMove::FromGrade}),
    seek(ReadKey::Class),
    pick(),
    // After each item the course ends, or its next lower class is sought.
    choose(Kind::StopClasses, kEveryCourse, /*yes*/ {kSeekCourse, true, CounterMove::Keep},
           /*no*/ {kSeekClass, false, CounterMove::Down}),
};
static_assert(kMenuSteps[kSeekCourse].key == ReadKey::Course && kMenuSteps[kSeekClass].key == ReadKey::Class &&
              kMenuSteps[kPickItem].action == ReadAction::Pick &&
              kMenuSteps[kLeaveOut].choice == Kind::SkipCourse && kMenuSteps[kStopClasses].choice == Kind::StopClasses,
              "the step numbers name the menu's steps");

}  // namespace

const DataFileReads kNameReads{ReadSetting::Locality, 0, static_cast<int>(localityNames.size()) - 1, kNameSteps};
const DataFileReads kMenuReads{ReadSetting::Grade, 1, kHighestClass, kMenuSteps};

const ReadStep& ReadRun::step() const {
  static constexpr ReadStep kEnd{ReadAction::End, ReadKey::None, ReadChoice::Kind::Entry, 0, {}, {}};
  const size_t at = static_cast<size_t>(place_.step);
  return at < reads_->steps.size() ? reads_->steps[at] : kEnd;
}

Text ReadRun::key() const {
  switch (step().key) {
    case ReadKey::Locality: return Text(localityNames[static_cast<size_t>(setting_)]);
    case ReadKey::Course: return courseKey(place_.course);
    case ReadKey::Class: return classKey(place_.counter);
    case ReadKey::None: break;
  }
  return Text();
}

bool ReadRun::drawn() const { return (step().drawnInCourses >> place_.course & 1u) != 0; }

bool ReadRun::open(bool yes) const { return yes || step().no.counter != CounterMove::Down || place_.counter > 1; }

ReadRun ReadRun::next() const {
  ReadRun run = *this;
  ++run.place_.step;
  return run;
}

ReadRun ReadRun::chosen(bool yes) const { return jump(yes || !open(false) ? step().yes : step().no); }

ReadRun ReadRun::jump(const ReadJump& to) const {
  ReadRun run = *this;
  run.place_.step = to.step;
  if (to.counter == CounterMove::FromGrade) run.place_.counter = setting_;
  if (to.counter == CounterMove::Down) --run.place_.counter;
  if (to.nextCourse) {
    // A new course has no class counted yet; past the last course the
    // read ends, past the last step.
    run.place_.counter = 0;
    if (++run.place_.course > kCourseCount) run.place_.step = static_cast<int>(reads_->steps.size());
  }
  return run;
}

std::vector<Text> keysOf(ReadKey key) {
  std::vector<Text> keys;
  switch (key) {
    case ReadKey::Locality:
      for (std::string_view name : localityNames) keys.emplace_back(name);
      break;
    case ReadKey::Course:
      for (int course = 1; course <= kCourseCount; ++course) keys.push_back(courseKey(course));
      break;
    case ReadKey::Class:
      for (int innClass = kHighestClass; innClass >= 1; --innClass) keys.push_back(classKey(innClass));
      break;
    case ReadKey::None: break;
  }
  return keys;
}

namespace {

// The keys of the Seek steps that a Pick follows (or does not).
std::vector<Text> seekKeys(const DataFileReads& reads, bool beforePick) {
  std::vector<Text> keys;
  const std::span<const ReadStep> steps = reads.steps;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].action != ReadAction::Seek) continue;
    const bool picked = i + 1 < steps.size() && steps[i + 1].action == ReadAction::Pick;
    if (picked != beforePick) continue;
    const std::vector<Text> more = keysOf(steps[i].key);
    keys.insert(keys.end(), more.begin(), more.end());
  }
  return keys;
}

}  // namespace

std::vector<Text> listKeysOf(const DataFileReads& reads) { return seekKeys(reads, true); }
std::vector<Text> plainKeysOf(const DataFileReads& reads) { return seekKeys(reads, false); }

void runReads(const DataFileReads& reads, int setting, DataFile& file, RandomSource& random,
              ReadHandler& handler) {
  ReadRun run(reads, setting);
  for (;;) {
    const ReadStep& step = run.step();
    switch (step.action) {
      case ReadAction::Seek:
        file.seekSection(run.key());
        handler.sought(step.key, run.place());
        run = run.next();
        break;
      case ReadAction::Pick:
        handler.picked(run.place(), file.pickListItem(random));
        run = run.next();
        break;
      case ReadAction::Choose:
        run = run.chosen(run.drawn() && handler.choose(step.choice, run.place()));
        break;
      case ReadAction::End:
        return;
    }
  }
}

}  // namespace hostelry
