// The reads of the two data files, written once as steps.
//
// The name step and the food step each read their file by a fixed program:
// seek a section by its key, pick an entry of the counted list there, and at
// a few places let a draw decide which way the read goes on (leave the Drink
// or Dessert course out, end a course's items before the lowest class). The
// steps are the tables below. The generators run them over the open file
// with the random source (runReads, which calls a ReadHandler at each step so
// the generator can build its text and make its choices' draws); the checker
// walks every way of every choice from every place a draw can leave the file
// in. So the order the program reads a file in has one home.
//
// A read depends on one setting: the locality for "innname.txt" (the key it
// seeks), the menu's grade for "Menu.txt" (the class its courses start at).
// Where a read stands is a ReadPlace: its step, its course and its class
// counter.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/random_source.h"
#include "base/text.h"

namespace hostelry {

class DataFile;

// One choice a read makes by a draw, in the order it draws.
struct ReadChoice {
  enum class Kind {
    Entry,        // which entry of a list: value of count (count 0 draws as 1)
    SkipCourse,   // the drink or dessert course left out (value 1) or kept (0)
    StopClasses,  // after an entry, the next class's list left out (1) or read (0)
  };
  Kind kind;
  int value = 0;
  int count = 0;
};

enum class ReadAction {
  Seek,    // read fields up to the section key
  Pick,    // draw one entry of the counted list that follows
  Choose,  // a draw decides between the step's two ways
  End,     // past the last step, or after the last course
};

// Which key a Seek step looks for, from the setting and the place.
enum class ReadKey {
  None,
  Locality,  // the locality's name
  Course,    // the course's key ("SPIRITS")
  Class,     // the class counter's key ("high class")
};

// What a way changes of the class counter.
enum class CounterMove {
  Keep,
  FromGrade,  // starts at the menu's grade
  Down,       // one class lower; below the lowest this way is closed
};

// Where a read goes on after a step.
struct ReadJump {
  int step = 0;
  bool nextCourse = false;  // on to the next course, no class counted; after the last the read ends
  CounterMove counter = CounterMove::Keep;
};

struct ReadStep {
  ReadAction action;
  ReadKey key = ReadKey::None;                                    // Seek
  ReadChoice::Kind choice = ReadChoice::Kind::Entry;              // Choose
  uint8_t drawnInCourses = 0;  // Choose: a bit per course the draw is made in; elsewhere the read goes `no`
  ReadJump yes;                // Choose: where each way goes; other steps go on to the next step
  ReadJump no;
};

// The setting a file's reads depend on, and its range.
enum class ReadSetting { Locality, Grade };

struct DataFileReads {
  ReadSetting setting;
  int firstSetting;
  int lastSetting;
  std::span<const ReadStep> steps;
};

// The name step: the locality's section, one name of it.
extern const DataFileReads kNameReads;
// The food step: each course's section, then from the grade's class down a
// list per class, the Drink and Dessert courses perhaps left out by a draw
// and each course's items perhaps ended early by one.
extern const DataFileReads kMenuReads;

struct ReadPlace {
  int step = 0;
  int course = 1;
  int counter = 0;
};

// A read under way: the file's steps, its setting and where it stands. A
// plain value, so the checker can go each way of a choice from one place.
class ReadRun {
 public:
  ReadRun(const DataFileReads& reads, int setting) : reads_(&reads), setting_(setting) {}

  int setting() const { return setting_; }
  const ReadPlace& place() const { return place_; }
  // The step at the place; End past the last step.
  const ReadStep& step() const;
  // The key the Seek step at the place looks for.
  Text key() const;
  // Whether the Choose step at the place makes its draw here.
  bool drawn() const;
  // Whether a way of the Choose step leads anywhere from here; the `no`
  // way is closed when it would count the class below the lowest, and the
  // read then goes the `yes` way whatever the draw.
  bool open(bool yes) const;

  // The run after a Seek or Pick step.
  ReadRun next() const;
  // The run after a Choose step gone one way (`yes` when that way is
  // closed).
  ReadRun chosen(bool yes) const;

 private:
  ReadRun jump(const ReadJump& to) const;

  const DataFileReads* reads_;
  int setting_;
  ReadPlace place_;
};

// Every key a Seek step of this kind can look for, in the order the reads
// seek them: the localities in their order, the courses from the first, the
// classes from the highest.
std::vector<Text> keysOf(ReadKey key);
// The keys of the file's sections that hold a counted list (sought before
// a Pick), and those that hold other sections (the menu's courses).
std::vector<Text> listKeysOf(const DataFileReads& reads);
std::vector<Text> plainKeysOf(const DataFileReads& reads);

// What a generator does at the steps of its read. None of the calls but
// choose draws.
class ReadHandler {
 public:
  virtual ~ReadHandler() = default;
  // A Seek step found its key.
  virtual void sought(ReadKey, const ReadPlace&) {}
  // A Pick step drew this entry.
  virtual void picked(const ReadPlace&, const Text&) {}
  // Makes the draw of a choice and says whether it goes the `yes` way.
  virtual bool choose(ReadChoice::Kind, const ReadPlace&) { return false; }
};

// Runs the file's reads for a setting over the open file, the picks drawing
// from random; the file's failures end the program as DataFile's reads do.
void runReads(const DataFileReads& reads, int setting, DataFile& file, RandomSource& random,
              ReadHandler& handler);

}  // namespace hostelry
