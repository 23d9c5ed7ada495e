/*
 * Exercises a pool that hands out elements of one size from blocks: the first block size and the
 * growth count are given at construction. Alloc, Free and FreeAll are checked through the counters
 * they move: capacity, elements in use, and peak use. Capacity grows only when an allocation finds
 * no free element, while the peak stays until FreeAll sets all three counters to zero.
 */
#include "core/FixedPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

TEST(CFixedPool, ElementsHoldAtLeastALinkAndStayAligned) {
  const struct {
    std::size_t requested;
    std::size_t expected;
  } cases[] = {{1, sizeof(void*)}, {4, sizeof(void*)}, {sizeof(void*) + 1, 2 * sizeof(void*)}, {24, 24}};
  // With 8-byte pointers, a request of 1 or 4 gives 8, 9 rounds up to 16, and 24 is already a
  // multiple and stays.
  for (const auto& c : cases) {
    CFixedPool pool(c.requested, 3, 2, "sizes");
    EXPECT_EQ(pool.GetElementSize(), c.expected) << c.requested;
    EXPECT_GE(pool.GetElementSize(), 4u);
    // Five elements use up the first block of 3 and the growth block of 2, so alignment is checked
    // in both.
    for (int i = 0; i < 5; ++i) {
      void* element = pool.Alloc();
      ASSERT_NE(element, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(element) % alignof(void*), 0u);
      std::memset(element, 0xA5, c.requested);  // the whole requested size is usable
    }
  }
}

TEST(CFixedPool, GrowsByTheGrowthCountAndStartsOverAfterFreeAll) {
  CFixedPool pool(16, 8, 4, "growth");
  EXPECT_EQ(pool.GetCapacity(), 8u);
  std::set<void*> seen;
  for (int i = 0; i < 8; ++i) seen.insert(pool.Alloc());
  EXPECT_EQ(pool.GetCapacity(), 8u);
  seen.insert(pool.Alloc());  // the 9th adds a block of 4
  EXPECT_EQ(pool.GetCapacity(), 12u);
  for (int i = 0; i < 3; ++i) seen.insert(pool.Alloc());
  EXPECT_EQ(pool.GetCapacity(), 12u);
  // The three allocations before this one filled the 12 places, so this 13th adds another 4.
  seen.insert(pool.Alloc());
  EXPECT_EQ(pool.GetCapacity(), 16u);
  EXPECT_EQ(seen.size(), 13u) << "every element handed out is distinct";
  EXPECT_EQ(seen.count(nullptr), 0u);

  pool.FreeAll();
  EXPECT_EQ(pool.GetCapacity(), 0u);
  EXPECT_EQ(pool.GetUsedCount(), 0u);
  EXPECT_EQ(pool.GetPeakCount(), 0u);
  EXPECT_NE(pool.Alloc(), nullptr);
  EXPECT_EQ(pool.GetCapacity(), 8u) << "after clearing, the first block size applies again";
}

TEST(CFixedPool, FreeReusesElementsAndKeepsThePeak) {
  CFixedPool pool(8, 4, 4, "reuse");
  void* a = pool.Alloc();
  void* b = pool.Alloc();
  void* c = pool.Alloc();
  EXPECT_EQ(pool.GetUsedCount(), 3u);
  EXPECT_EQ(pool.GetPeakCount(), 3u);

  pool.Free(nullptr);
  EXPECT_EQ(pool.GetUsedCount(), 3u);
  pool.Free(b);
  pool.Free(a);
  EXPECT_EQ(pool.GetUsedCount(), 1u);
  EXPECT_EQ(pool.GetPeakCount(), 3u);
  // b was freed before a, so a comes back first and b second.
  EXPECT_EQ(pool.Alloc(), a) << "the last element returned is the next handed out";
  EXPECT_EQ(pool.Alloc(), b);
  pool.Free(c);
  pool.Free(a);
  pool.Free(b);
  EXPECT_EQ(pool.GetUsedCount(), 0u);
  pool.Free(a);  // nothing in use: ignored
  EXPECT_EQ(pool.GetUsedCount(), 0u);
  EXPECT_EQ(pool.GetCapacity(), 4u);
}

TEST(CFixedPool, NamesLongerThan255CharactersAreDropped) {
  EXPECT_EQ(CFixedPool(4, 1, 1, "PathNode").GetName(), "PathNode");
  EXPECT_EQ(CFixedPool(4, 1, 1, nullptr).GetName(), "");
  const std::string longest(255, 'n');
  EXPECT_EQ(CFixedPool(4, 1, 1, longest.c_str()).GetName(), longest);
  EXPECT_EQ(CFixedPool(4, 1, 1, std::string(256, 'n').c_str()).GetName(), "");
}
