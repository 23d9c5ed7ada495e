/*
 * Checks a named block of shared memory through which several clients exchange counters. Objects
 * built with the same name see the same bytes: Read and Write copy the block up to its size, and
 * Update changes one field from the block's current contents. The tests cover sharing, copy
 * limits, a block that cannot be opened, and updates from several threads at once.
 */
#include "core/ShareMem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The process id keeps test runs going on at the same time apart, and the tag does the same for
// the tests within one run.
std::string UniqueName(const char* tag) { return std::string("VOREL_TEST_") + tag + "_" + std::to_string(getpid()); }

}  // namespace

TEST(CShareMem, TwoClientsShareOneZeroedBlock) {
  const std::string name = UniqueName("share");
  CShareMem first(name.c_str());
  ASSERT_TRUE(first.IsValid());
  ShareMemBlock block{};
  ASSERT_EQ(first.Read(&block, sizeof(block)), 1);
  EXPECT_EQ(block.dwInstanceCount, 0u);

  CShareMem second(name.c_str());  // opens the block the first one created
  ASSERT_TRUE(second.IsValid());
  block.dwInstanceCount = 2;
  block.dwFocusTick = 0xDEADBEEF;
  ASSERT_EQ(second.Write(&block, sizeof(block)), 1);

  ShareMemBlock seen{};
  ASSERT_EQ(first.Read(&seen, sizeof(seen)), 1);
  EXPECT_EQ(seen.dwInstanceCount, 2u);
  EXPECT_EQ(seen.dwFocusTick, 0xDEADBEEFu);
}

TEST(CShareMem, CopiesAreLimitedToTheBlock) {
  const std::string name = UniqueName("limits");
  CShareMem mem(name.c_str());
  ASSERT_TRUE(mem.IsValid());
  // Twice the size of the block, which is 1024 bytes.
  std::vector<unsigned char> big(2048, 0x5A);
  ASSERT_EQ(mem.Write(big.data(), static_cast<DWORD>(big.size())), 1);
  // Filled with 0xFF, so the zeros found from byte 1024 on must have been put there by Read.
  std::vector<unsigned char> out(2048, 0xFF);
  ASSERT_EQ(mem.Read(out.data(), static_cast<DWORD>(out.size())), 1);
  EXPECT_EQ(out[0], 0x5A);
  EXPECT_EQ(out[1023], 0x5A);
  EXPECT_EQ(out[1024], 0x00) << "the part beyond the block is cleared, not read";
  EXPECT_EQ(out[2047], 0x00);
  EXPECT_EQ(mem.Read(nullptr, 4), 0);
  EXPECT_EQ(mem.Write(nullptr, 4), 0);
}

TEST(CShareMem, ABlockThatCannotBeOpenedIsInvalid) {
  const std::string name(400, 'x');  // longer than any shared-memory name may be
  CShareMem mem(name.c_str());
  EXPECT_FALSE(mem.IsValid());
  // The sevens make it visible that a failed Read still clears the destination.
  ShareMemBlock block{7, 7, 7};
  EXPECT_EQ(mem.Read(&block, sizeof(block)), 0);
  EXPECT_EQ(block.dwInstanceCount, 0u) << "the destination is cleared";
  EXPECT_EQ(mem.Write(&block, sizeof(block)), 0);
}

// Two clients that count themselves in and out at the same moment: every change survives,
// and a count bounded by another field stops at that bound.
TEST(CShareMem, UpdatesFromSeveralClientsAtOnceLoseNoChange) {
  const std::string name = UniqueName("update");
  CShareMem first(name.c_str());
  CShareMem second(name.c_str());
  ASSERT_TRUE(first.IsValid() && second.IsValid());
  constexpr int kSteps = 2000;
  // Below the 8000 attempts made in all, so the bound is certain to be reached.
  constexpr DWORD kCeiling = 3000;
  const auto count = [&](CShareMem& mem) {
    for (int i = 0; i < kSteps; ++i) {
      // The function computes the new value from the block as it stands, and Update stores it in
      // the named field. Reading and storing must be one step, or two threads could both turn 5
      // into 6 and lose a count.
      mem.Update(&ShareMemBlock::dwInstanceCount, [](const ShareMemBlock& block) { return block.dwInstanceCount + 1; });
      mem.Update(&ShareMemBlock::dwMinimisedCount, [](const ShareMemBlock& block) {
        return block.dwMinimisedCount < kCeiling ? block.dwMinimisedCount + 1 : block.dwMinimisedCount;
      });
    }
  };
  std::vector<std::thread> clients;
  for (int i = 0; i < 2; ++i) {
    // Two threads share each object, so updates compete both within one object and between two
    // objects on the same block. std::ref is needed because a thread copies its arguments.
    clients.emplace_back(count, std::ref(first));
    clients.emplace_back(count, std::ref(second));
  }
  for (std::thread& client : clients) client.join();

  ShareMemBlock block{};
  ASSERT_EQ(first.Read(&block, sizeof(block)), 1);
  // Four threads of 2000 steps each give 8000.
  EXPECT_EQ(block.dwInstanceCount, 4u * kSteps);
  EXPECT_EQ(block.dwMinimisedCount, kCeiling);
  // Update returns the value it stored, and the change made through the second object is then read
  // through the first.
  EXPECT_EQ(second.Update(&ShareMemBlock::dwFocusTick, [](const ShareMemBlock&) { return 77u; }), 77u);
  ASSERT_EQ(first.Read(&block, sizeof(block)), 1);
  EXPECT_EQ(block.dwFocusTick, 77u);
  EXPECT_EQ(block.dwInstanceCount, 4u * kSteps) << "one field's change leaves the others alone";
}
