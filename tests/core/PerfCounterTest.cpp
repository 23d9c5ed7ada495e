/*
 * Checks a set of numbered stopwatches in which Begin and End add elapsed time to one entry and
 * Reset clears it. Unpaired calls and numbers outside the set must leave the times alone.
 */
#include "core/PerfCounter.h"

#include <gtest/gtest.h>

TEST(CPerfCounter, EndWithoutBeginAddsNothingAndResetClears) {
  CPerfCounter counter(CPerfCounter::kDefaultCount);
  EXPECT_EQ(counter.GetCount(), 34);
  counter.End(3);
  EXPECT_EQ(counter.GetTime(3), 0.0f);

  counter.Begin(3);
  counter.End(3);
  const float once = counter.GetTime(3);
  // The interval may be too short to measure, so zero is accepted.
  EXPECT_GE(once, 0.0f);
  counter.End(3);  // stopped: a second End adds nothing
  EXPECT_EQ(counter.GetTime(3), once);
  counter.Reset(3);
  EXPECT_EQ(counter.GetTime(3), 0.0f);
}

TEST(CPerfCounter, NumbersOutsideTheRangeAreIgnored) {
  CPerfCounter counter(2);
  // With two counters only 0 and 1 exist, so 2 is the first number past the end.
  for (int i : {-1, 2, 34, 1000}) {
    counter.Begin(i);
    counter.End(i);
    counter.Reset(i);
    EXPECT_EQ(counter.GetTime(i), 0.0f) << i;
  }
  CPerfCounter empty(0);
  EXPECT_EQ(empty.GetCount(), 0);
  empty.Begin(0);
  EXPECT_EQ(empty.GetTime(0), 0.0f);
}
