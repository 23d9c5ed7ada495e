/*
 * Checks the 32-bit tick count, the seeded random generator and the performance counter; a
 * replaced tick source stays in force, so the first test puts the default back before it measures
 * a real Sleep.
 */
#include "platform/Time.h"

#include <gtest/gtest.h>

TEST(Time, TickCountWrapsAt32Bits) {
  platform::SetTickSource([] { return (std::uint64_t{1} << 32) + 5; });
  EXPECT_EQ(GetTickCount(), 5u);
  platform::SetTickSource(nullptr);
  const DWORD a = GetTickCount();
  Sleep(2);
  // Subtracting as DWORD gives the elapsed time even across a wrap: 1 - 0xFFFFFFFF is 2.
  EXPECT_GE(static_cast<DWORD>(GetTickCount() - a), 2u);
}

TEST(Time, RandStaysInFifteenBitsAndRepeatsFromItsSeed) {
  SRand(1234);
  int first[8];
  for (int& v : first) {
    v = Rand();
    EXPECT_GE(v, 0);
    EXPECT_LE(v, VOREL_RAND_MAX);
  }
  SRand(1234);
  for (int v : first) EXPECT_EQ(Rand(), v);
  SRand(1);
  EXPECT_EQ(Rand(), 41);  // the first value of the classic generator from seed 1
}

TEST(Time, PerformanceCounterAdvances) {
  LARGE_INTEGER f{}, a{}, b{};
  ASSERT_TRUE(QueryPerformanceFrequency(&f));
  ASSERT_TRUE(QueryPerformanceCounter(&a));
  Sleep(1);
  ASSERT_TRUE(QueryPerformanceCounter(&b));
  EXPECT_GT(b.QuadPart, a.QuadPart);
  EXPECT_GT(f.QuadPart, 0);
}
