/*
 * Checks that a new helper's status bits hold their defaults, that indexes -1 and 128 read as off,
 * and that a reset undoes later changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/SelfHelper.h"

namespace {

TEST(SelfHelper, StatusBitsStartWithTheDefaults) {
  CSelfHelper helper;
  std::vector<int> on;
  for (int n = -1; n <= 128; ++n) {
    if (helper.IsStatusOn(n)) on.push_back(n);
  }
  EXPECT_EQ(on, (std::vector<int>{0, 1, 6, 7, 8, 9, 10, 11}));
  helper.SetStatus(127, true);
  EXPECT_TRUE(helper.IsStatusOn(127));
  helper.ResetStatus();
  EXPECT_FALSE(helper.IsStatusOn(127));
}

}  // namespace
