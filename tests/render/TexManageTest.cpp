#include "render/TexManage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include "Packages.h"
#include "platform/BoxHandOver.h"
#include "platform/Time.h"
#include "render/Stream.h"
#include "render/TextureD3Df.h"
#include "support/TempDir.h"

namespace {

constexpr int kEntries = 8300;
constexpr DWORD kTextureBytes = 16 * 16 * 2;
constexpr WORD kDamagedEntry = kEntries + 1;

// An installation whose tiles package holds entries 1..kEntries (16 by 16 plain pictures) and
// a damaged record after them; entry 9000 does not exist.
class TexManageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datakit::CSglWriter tiles;
    datakit::KitTexture texture;
    texture.frames.push_back({datakit::DrawChecker(16, 16, 4, 0xF000, 0xFFFF), 0, 0});
    const std::string record = datakit::EncodeTexPackRecord(texture);
    for (int entry = 1; entry <= kEntries; ++entry) tiles.SetEntry(static_cast<WORD>(entry), record);
    std::string damaged = record;
    damaged[2] = 0x01;
    damaged[3] = 0x04;  // 1025 frames
    tiles.SetEntry(kDamagedEntry, damaged);
    install_.Write("data/tiles.sgl", tiles.Build());
    reader_ = std::make_unique<CStream>();
    g_pStream = reader_.get();
    manager_ = std::make_unique<CTexManage>();
  }
  void TearDown() override {
    manager_.reset();
    g_pStream = nullptr;
  }

  static DWORD Key(int entry) { return (50u << 16) | static_cast<DWORD>(entry); }

  // Looks the key up until the loader has finished with it.
  int WaitForLoad(int pool, DWORD key) {
    for (int i = 0; i < 5000; ++i) {
      const int state = manager_->FindTex(pool, key);
      if (state != TEXNODE_QUEUED) return state;
      Sleep(1);
    }
    return TEXNODE_QUEUED;
  }

  // Blocks the loader inside its next load until the returned lock is released.
  std::unique_lock<std::recursive_mutex> BlockLoader(int entry) {
    std::unique_lock lock(ResourceLock());
    manager_->GetTex2(0, Key(entry), 0, 2);
    while (manager_->GetPendingRequests() != 0) Sleep(1);
    return lock;
  }

  TempInstall install_;
  std::unique_ptr<CStream> reader_;
  std::unique_ptr<CTexManage> manager_;
};

TEST_F(TexManageTest, BackgroundLoadAppearsInALaterFrame) {
  EXPECT_EQ(manager_->GetTex(0, 50, 1, 0x80000000, 1), nullptr);
  ASSERT_EQ(WaitForLoad(0, Key(1)), TEXNODE_LOADED);
  ITexture* texture = manager_->GetTex(0, 50, 1, 0x80000000, 1);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetImageWidth(), 16);
  EXPECT_EQ(texture->GetKey(), Key(1));
  EXPECT_EQ(manager_->GetPoolMemSize(0), kTextureBytes);
  EXPECT_EQ(manager_->GetPoolMemSize(1), 0u);
  EXPECT_EQ(manager_->FindTex(1, Key(1)), 0);
}

TEST_F(TexManageTest, MissingEntryStaysFailedUntilAWashRemovesIt) {
  EXPECT_EQ(manager_->GetTex2(0, Key(9000), 0, 2), nullptr);
  ASSERT_EQ(WaitForLoad(0, Key(9000)), TEXNODE_FAILED);
  EXPECT_EQ(manager_->GetTex2(0, Key(9000), 0, 2), nullptr);
  EXPECT_EQ(manager_->GetTexImm2(0, Key(9000), 2), nullptr);
  EXPECT_EQ(manager_->GetPendingRequests(), 0);
  // Go over budget with a newer texture: the wash passes the failed node and deletes it.
  CTexCache& pool = manager_->GetPool(0);
  pool.SetMaxTexMemory(kTextureBytes / 2);
  ASSERT_NE(manager_->GetTexImm2(0, Key(2), 2), nullptr);
  ASSERT_NE(manager_->GetTexImm2(0, Key(3), 2), nullptr);
  EXPECT_EQ(manager_->FindTex(0, Key(9000)), 0);
}

// The loader is busy from a request until the picture is in the pool, the load in hand
// included; only new keys count as requests.
TEST_F(TexManageTest, TheLoaderIsIdleOnlyOnceEveryRequestIsServed) {
  EXPECT_TRUE(manager_->IsLoaderIdle());
  const unsigned before = manager_->GetRequestCount();
  auto blocked = BlockLoader(1);
  EXPECT_FALSE(manager_->IsLoaderIdle()) << "the ring is empty, but the load is in hand";
  manager_->GetTex2(0, Key(2), 0, 2);
  manager_->GetTex2(0, Key(2), 0, 2);
  EXPECT_EQ(manager_->GetRequestCount(), before + 2);
  blocked.unlock();
  while (!manager_->IsLoaderIdle()) Sleep(1);
  EXPECT_EQ(manager_->FindTex(0, Key(1)), TEXNODE_LOADED);
  EXPECT_EQ(manager_->FindTex(0, Key(2)), TEXNODE_LOADED);
  manager_->GetTex2(0, Key(2), 0, 2);
  manager_->GetTex2(0, Key(9000), 0, 2);
  while (!manager_->IsLoaderIdle()) Sleep(1);
  EXPECT_EQ(manager_->FindTex(0, Key(9000)), TEXNODE_FAILED) << "a failed load is served too";
  EXPECT_EQ(manager_->GetRequestCount(), before + 3);
}

// A damaged picture met by the loader ends the client with its box, which the display thread
// shows whatever it waits for at the time: a load of its own, a package read or the loader's
// end.
TEST_F(TexManageTest, TheLoadersDamagedPictureBoxIsShownByTheDisplayThreadWhateverItWaitsFor) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* wait;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"a load of its own",
       [this] {
         for (int entry = 9000; entry < 14000; ++entry) {
           manager_->GetTexImm2(0, Key(entry), 2);
           Sleep(1);
         }
       }},
      {"a package read",
       [this] {
         for (int entry = 9000; entry < 14000; ++entry) {
           CTextureD3Df().LoadTex(Key(entry), nullptr);
           Sleep(1);
         }
       }},
      {"the loader's end",
       [this] {
         while (manager_->GetPendingRequests() != 0) Sleep(1);
         manager_.reset();
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          const DWORD display = GetCurrentThreadId();
          platform::BoxHandOver().SetDisplay(display, [display](const platform::HandedBox& box) {
            std::fprintf(stderr, "%s box: %s\n", GetCurrentThreadId() == display ? "display" : "other",
                         box.caption.c_str());
            return IDOK;
          });
          manager_->GetTex2(0, Key(kDamagedEntry), 0, 2);
          c.run();
        },
        ::testing::ExitedWithCode(1), "display box")
        << c.wait;
  }
}

TEST_F(TexManageTest, RepeatedRequestsQueueOnceAndAFullRingWaits) {
  auto blocked = BlockLoader(1);
  manager_->GetTex2(0, Key(2), 0, 2);
  manager_->GetTex2(0, Key(2), 0, 2);
  EXPECT_EQ(manager_->GetPendingRequests(), 1);
  for (int entry = 3; entry < kTexLoadRingSize + 1; ++entry) manager_->GetTex2(0, Key(entry), 0, 2);
  ASSERT_EQ(manager_->GetPendingRequests(), kTexLoadRingSize - 1);
  std::atomic<bool> returned{false};
  std::thread caller([&] {
    manager_->GetTex2(0, Key(kEntries), 0, 2);
    returned = true;
  });
  Sleep(20);
  EXPECT_FALSE(returned.load());
  blocked.unlock();
  caller.join();
  EXPECT_TRUE(returned.load());
  EXPECT_EQ(WaitForLoad(0, Key(kEntries)), TEXNODE_LOADED);
}

// The loader takes the waiting requests by bias first: a bias-0 request queued after a
// 0x80000000 one, with a larger key, loads before it (its tile data comes first in the block).
TEST_F(TexManageTest, WaitingRequestsOfBiasZeroLoadBeforeThoseOfTheTopBias) {
  CTexCache& pool = manager_->GetPool(0);
  ASSERT_TRUE(pool.UsesAllocator());
  auto blocked = BlockLoader(1);
  manager_->GetTex2(0, Key(2), 0x80000000, 2);
  manager_->GetTex2(0, Key(5), 0, 2);
  ASSERT_EQ(manager_->GetPendingRequests(), 2);
  blocked.unlock();
  ASSERT_EQ(WaitForLoad(0, Key(2)), TEXNODE_LOADED);
  ASSERT_EQ(WaitForLoad(0, Key(5)), TEXNODE_LOADED);
  auto* late = static_cast<CTextureD3Df*>(manager_->GetTex2(0, Key(2), 0x80000000, 2));
  auto* early = static_cast<CTextureD3Df*>(manager_->GetTex2(0, Key(5), 0, 2));
  ASSERT_NE(late, nullptr);
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->GetCurFramePtr()->tiles[0].data, pool.GetBlockMemory(1) + kTextureBytes);
  EXPECT_EQ(late->GetCurFramePtr()->tiles[0].data, pool.GetBlockMemory(1) + 2 * kTextureBytes);
}

TEST_F(TexManageTest, BudgetsAreSplitBetweenThePools) {
  manager_->SetMaxTexMemory(100000000);
  EXPECT_EQ(manager_->GetPool(0).GetBudget(), 75000000u);
  EXPECT_EQ(manager_->GetPool(0).GetWashTarget(), 25000000u);  // a third above 64 MB
  EXPECT_EQ(manager_->GetPool(1).GetBudget(), 25000000u);
  EXPECT_EQ(manager_->GetPool(1).GetWashTarget(), 6250000u);  // a quarter
  std::string state;
  manager_->GetTexCacheMemoryState(state);
  EXPECT_EQ(state.rfind("pool0:0.000M/71.5M(T:0M,F:0.00%,W:0.00%)  pool1:", 0), 0u) << state;
}

TEST_F(TexManageTest, EvictionTakesTheOldestWeightedByPriorityAndSparesPriorityZero) {
  CTexCache& pool = manager_->GetPool(0);
  pool.SetMaxTexMemory(kTextureBytes * 4);  // wash target: one texture
  ASSERT_NE(manager_->GetTexImm2(0, Key(1), 0), nullptr);
  ASSERT_NE(manager_->GetTexImm2(0, Key(2), 3), nullptr);
  ASSERT_NE(manager_->GetTexImm2(0, Key(3), 1), nullptr);
  ASSERT_NE(manager_->GetTexImm2(0, Key(4), 3), nullptr);
  ASSERT_NE(manager_->GetTexImm2(0, Key(5), 3), nullptr);
  // Five textures: over budget. The next load washes: the priority-1 texture is younger than
  // the oldest priority-3 one, but ages four times faster, so it goes first.
  ASSERT_NE(manager_->GetTexImm2(0, Key(6), 3), nullptr);
  EXPECT_EQ(manager_->FindTex(0, Key(3)), 0);
  EXPECT_EQ(manager_->FindTex(0, Key(2)), TEXNODE_LOADED);
  for (int entry = 7; entry < 20; ++entry) manager_->GetTexImm2(0, Key(entry), 3);
  EXPECT_EQ(manager_->FindTex(0, Key(1)), TEXNODE_LOADED);
  EXPECT_LE(pool.GetMemSize(), kTextureBytes * 5);
}

TEST_F(TexManageTest, CompactionRefillsTheBlocksInLoadOrder) {
  CTexCache& pool = manager_->GetPool(0);
  ASSERT_TRUE(pool.UsesAllocator());
  pool.SetMaxTexMemory(kTextureBytes * 2);
  auto* first = static_cast<CTextureD3Df*>(manager_->GetTexImm2(0, Key(1), 2));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetCurFramePtr()->tiles[0].data, pool.GetBlockMemory(1));
  auto* second = static_cast<CTextureD3Df*>(manager_->GetTexImm2(0, Key(2), 2));
  auto* third = static_cast<CTextureD3Df*>(manager_->GetTexImm2(0, Key(3), 2));
  ASSERT_NE(third, nullptr);
  const WORD before = *reinterpret_cast<const WORD*>(third->GetCurFramePtr()->tiles[0].data + 8);
  // Over budget: the next load washes the oldest and slides the others down.
  ASSERT_NE(manager_->GetTexImm2(0, Key(4), 2), nullptr);
  ASSERT_EQ(manager_->FindTex(0, Key(1)), 0);
  ASSERT_EQ(manager_->FindTex(0, Key(2)), TEXNODE_LOADED);
  EXPECT_EQ(second->GetCurFramePtr()->tiles[0].data, pool.GetBlockMemory(1));
  EXPECT_EQ(third->GetCurFramePtr()->tiles[0].data, pool.GetBlockMemory(1) + kTextureBytes);
  EXPECT_EQ(*reinterpret_cast<const WORD*>(third->GetCurFramePtr()->tiles[0].data + 8), before);
}

TEST_F(TexManageTest, LoaderOverBudgetNeverBlocksASynchronousLoad) {
  CTexCache& pool = manager_->GetPool(0);
  pool.SetMaxTexMemory(kTextureBytes / 2);
  ASSERT_NE(manager_->GetTexImm2(0, Key(1), 2), nullptr);  // now over budget
  manager_->GetTex2(0, Key(2), 0, 2);
  while (!pool.IsWashRequested()) Sleep(1);  // the loader waits for the UI thread
  ASSERT_NE(manager_->GetTexImm2(0, Key(3), 2), nullptr);
  EXPECT_EQ(WaitForLoad(0, Key(2)), TEXNODE_LOADED);
}

TEST(TexCacheAllocator, BlocksOfFourMegabytes) {
  TempInstall install;
  CTexCache pool;
  pool.ReflashMemory();  // points the allocator at this pool
  EXPECT_EQ(NewFunc(0x400001), nullptr);
  void* whole = NewFunc(0x400000);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole, pool.GetBlockMemory(1));
  EXPECT_EQ(pool.GetBlockFree(1), 0u);
  BYTE* small = static_cast<BYTE*>(NewFunc(100));
  EXPECT_EQ(small, pool.GetBlockMemory(2));
  EXPECT_EQ(NewFunc(50), small + 100);
  EXPECT_EQ(pool.GetBlockCount(), 2);
}

TEST(TexCacheAllocator, SettingSwitchesTheAllocatorOff) {
  TempInstall install;
  install.Write("data/game.ini", "[Config]\nTexMemoryControl=No\n");
  CTexCache pool;
  EXPECT_FALSE(pool.UsesAllocator());
}

}  // namespace
