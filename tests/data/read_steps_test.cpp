// The data files' read steps walked without a file: the keys a read seeks,
// in order, for a setting and the ways its choices go.
#include "data/read_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostelry {
namespace {

// The keys sought, with "+" for each pick, going `yes` at the choices the
// answers name (by kind, in turn) and `no` at the others.
std::string walk(const DataFileReads& reads, int setting, std::vector<bool> leaveOut, std::vector<bool> stop) {
  std::string seen;
  size_t leftOut = 0, stopped = 0;
  for (ReadRun run(reads, setting); run.step().action != ReadAction::End;) {
    switch (run.step().action) {
      case ReadAction::Seek:
        seen += (seen.empty() ? "" : " ") + std::string(run.key());
        run = run.next();
        break;
      case ReadAction::Pick:
        seen += "+";
        run = run.next();
        break;
      case ReadAction::Choose: {
        std::vector<bool>& answers = run.step().choice == ReadChoice::Kind::SkipCourse ? leaveOut : stop;
        size_t& used = run.step().choice == ReadChoice::Kind::SkipCourse ? leftOut : stopped;
        const bool yes = run.drawn() && used < answers.size() && answers[used++];
        run = run.chosen(yes);
        break;
      }
      case ReadAction::End: break;
    }
  }
  return seen;
}

TEST(ReadSteps, SeekTheSectionsInTheOrderOfTheFoodAndNameSteps) {
  const std::string h = " high class+", m = " middle class+", l = " low class+";
  struct Case {
    const char* what;
    const DataFileReads& reads;
    int setting;
    std::vector<bool> leaveOut, stop;
    std::string keys;
  };
  const std::vector<Case> cases = {
      {"a name", kNameReads, 3, {}, {}, "Greycloak+"},
      {"grade 3, nothing left out or stopped", kMenuReads, 3, {}, {},
       "SPIRITS" + h + m + l + " DRINK" + h + m + l + " DESSERT" + h + m + l + " MEAT" + h + m + l + " BREAD" + h +
           m + l + " SOUP" + h + m + l},
      // Drink left out: Dessert is sought next and draws again; then Meat
      // without a draw.
      {"grade 1, Drink and Dessert left out", kMenuReads, 1, {true, true}, {},
       "SPIRITS" + l + " DRINK DESSERT MEAT" + l + " BREAD" + l + " SOUP" + l},
      // Each course stopped after its first item; the stop after a low-class
      // item changes nothing, the course ends there anyway.
      {"grade 2, every course stopped at once", kMenuReads, 2, {false, false},
       {true, true, true, true, true, true},
       "SPIRITS" + m + " DRINK" + m + " DESSERT" + m + " MEAT" + m + " BREAD" + m + " SOUP" + m},
      {"grade 2, Dessert left out, Meat stopped at once", kMenuReads, 2, {false, true},
       {false, false, false, false, true, false, false},
       "SPIRITS" + m + l + " DRINK" + m + l + " DESSERT MEAT" + m + " BREAD" + m + l + " SOUP" + m + l},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(walk(c.reads, c.setting, c.leaveOut, c.stop), c.keys);
  }
}

TEST(ReadSteps, AllowOnlyTheWaysTheProgramCanGo) {
  // At the lowest class the read cannot go on to a lower one.
  ReadRun run(kMenuReads, 1);
  while (run.step().action != ReadAction::Choose || run.step().choice != ReadChoice::Kind::StopClasses)
    run = run.step().action == ReadAction::Choose ? run.chosen(false) : run.next();
  EXPECT_EQ(run.place().counter, 1);
  EXPECT_FALSE(run.open(false));
  EXPECT_EQ(std::string(run.chosen(false).key()), "DRINK");
  // Only Drink and Dessert may be left out.
  for (int course = 1; course <= 6; ++course) {
    ReadRun at(kMenuReads, 3);
    while (at.place().course < course) at = at.step().action == ReadAction::Choose ? at.chosen(true) : at.next();
    at = at.next();  // past the course's seek, to its choice
    EXPECT_EQ(at.drawn(), course == 2 || course == 3) << "course " << course;
  }
}

TEST(ReadSteps, NameTheKeysOfEachFilesSections) {
  EXPECT_EQ(listKeysOf(kNameReads).size(), 9u);
  EXPECT_TRUE(plainKeysOf(kNameReads).empty());
  EXPECT_EQ(listKeysOf(kMenuReads), (std::vector<Text>{"high class", "middle class", "low class"}));
  EXPECT_EQ(plainKeysOf(kMenuReads), (std::vector<Text>{"SPIRITS", "DRINK", "DESSERT", "MEAT", "BREAD", "SOUP"}));
}

}  // namespace
}  // namespace hostelry
