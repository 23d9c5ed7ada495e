#include "core/ShareMem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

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
  std::vector<unsigned char> big(2048, 0x5A);
  ASSERT_EQ(mem.Write(big.data(), static_cast<DWORD>(big.size())), 1);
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
  ShareMemBlock block{7, 7, 7};
  EXPECT_EQ(mem.Read(&block, sizeof(block)), 0);
  EXPECT_EQ(block.dwInstanceCount, 0u) << "the destination is cleared";
  EXPECT_EQ(mem.Write(&block, sizeof(block)), 0);
}
