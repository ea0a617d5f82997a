// Filling in phrase templates: the first slot of a name, or every one.
#include "generators/phrases.h"

#include <gtest/gtest.h>

namespace hostelry {
namespace {

TEST(Phrases, FillInFirstLeavesLaterSlots) {
  EXPECT_EQ(fillInFirst("a {w} and a {w}", "w", "inn"), "a inn and a {w}");
  EXPECT_EQ(fillInFirst("no slot {x}", "w", "inn"), "no slot {x}");
}

TEST(Phrases, FillInEveryFillsEachSlotOnce) {
  EXPECT_EQ(fillInEvery("a {w} and a {w}", "w", "inn"), "a inn and a inn");
  // A value holding its own marker is not filled in again.
  EXPECT_EQ(fillInEvery("{w}{w}", "w", "<{w}>"), "<{w}><{w}>");
  EXPECT_EQ(fillInEvery("{front}{back}", "front", ""), "{back}");
}

}  // namespace
}  // namespace hostelry
