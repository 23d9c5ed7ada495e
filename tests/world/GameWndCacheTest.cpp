// Texture pre-loading of the world view against a real texture manager whose packages are
// absent (every load settles as missing): which cells are asked for as the centre moves, and
// that the map-entry load returns although nothing can be loaded.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "render/TexManage.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"
#include "world/GameWnd.h"
#include "world/MapCellGrid.h"

namespace {

constexpr int kMapSide = 80;
constexpr DWORD kObjectKeys = 0x390000;

WORD GroundOf(int x, int y) { return static_cast<WORD>(1 + x + y * kMapSide); }

// An open map whose every cell has a ground picture of its own and an object of its own.
std::string NumberedMap(int side) {
  const DWORD words[4] = {16, 1, static_cast<DWORD>(side), static_cast<DWORD>(side)};
  std::string file(reinterpret_cast<const char*>(words), sizeof(words));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      MapCell cell{};
      cell.wGroundTile = GroundOf(x, y);
      cell.dwObject = kObjectKeys + GroundOf(x, y);
      file.append(reinterpret_cast<const char*>(&cell), sizeof(cell));
    }
  }
  return file;
}

// Real elapsed time (the test's tick clock is replaced).
long MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

class GameWndCache : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    install_.Write("Data/Map/5.nmp", NumberedMap(kMapSide));
    install_.Write("Data/Map/6.nmp", NumberedMap(4));
    ASSERT_TRUE(grid_.LoadMap("5"));
    g_pMapCellGrid = &grid_;
    textures_ = std::make_unique<CTexManage>();
    g_pTexManage = textures_.get();
  }
  void TearDown() override {
    g_pTexManage = nullptr;
    textures_.reset();
    g_pMapCellGrid = nullptr;
    WorldFixture::TearDown();
  }
  bool GroundAsked(int x, int y) { return textures_->FindTex(0, 0x320000 + GroundOf(x, y)) != 0; }
  bool ObjectAsked(int x, int y) { return textures_->FindTex(0, kObjectKeys + GroundOf(x, y)) != 0; }

  TempInstall install_;
  CMapCellGrid grid_;
  std::unique_ptr<CTexManage> textures_;
  CGameWnd view_;  // 13 x 19 tiles: half sizes 6 and 9
};

TEST_F(GameWndCache, ScrollAsksForTheUncoveredStripOnly) {
  // The first centre is a jump: the whole rectangle, 6 columns and 8 rows beyond the screen,
  // and the objects of 10 more rows below.
  view_.DealCache(30, 30);
  EXPECT_TRUE(GroundAsked(18, 13));
  EXPECT_TRUE(GroundAsked(42, 47));
  EXPECT_FALSE(GroundAsked(17, 30));
  EXPECT_FALSE(GroundAsked(43, 30));
  EXPECT_FALSE(GroundAsked(30, 12));
  EXPECT_FALSE(GroundAsked(30, 48));
  EXPECT_TRUE(ObjectAsked(30, 57));
  EXPECT_FALSE(ObjectAsked(30, 58));

  // One tile: nothing.
  view_.DealCache(31, 30);
  EXPECT_FALSE(GroundAsked(43, 30));
  // Two tiles to the right: the two new columns, ground and tall objects.
  view_.DealCache(32, 30);
  EXPECT_TRUE(GroundAsked(43, 30));
  EXPECT_TRUE(GroundAsked(44, 13));
  EXPECT_TRUE(ObjectAsked(44, 57));
  EXPECT_FALSE(GroundAsked(45, 30));
  // Down by three: the new rows only.
  view_.DealCache(32, 33);
  EXPECT_TRUE(GroundAsked(20, 50));
  EXPECT_FALSE(GroundAsked(19, 50));
  EXPECT_TRUE(ObjectAsked(20, 60));
  // A centre at the map's corner is clipped to the map.
  view_.DealCache(0, 79);
  EXPECT_TRUE(GroundAsked(0, 79));
  EXPECT_TRUE(GroundAsked(6, 62));
}

TEST_F(GameWndCache, MapEntryLoadAsksForTheNeighbourhood) {
  // The wait ends at its limit (counted in sleeps: the test's clock stands still) while the
  // loader still has keys queued.
  view_.PreReadMapTex(40, 40);
  EXPECT_TRUE(GroundAsked(40 - 6 - 13, 40 - 9 - 13));
  EXPECT_TRUE(GroundAsked(40 + 6 + 13, 40 + 9 + 13));
  EXPECT_TRUE(ObjectAsked(40, 40 + 9 + 13 + 5));
  EXPECT_FALSE(GroundAsked(40, 40 + 9 + 13 + 1));
  EXPECT_FALSE(GroundAsked(40 + 6 + 14, 40));
}

TEST_F(GameWndCache, MapEntryLoadEndsOnceThePicturesAreFoundMissing) {
  // No package holds any picture: every key settles as missing, and the load returns as soon
  // as the last ones have, instead of hanging the frame.
  ASSERT_TRUE(grid_.LoadMap("6"));
  const long start = MonotonicMs();
  view_.PreReadMapTex(2, 2);
  EXPECT_LT(MonotonicMs() - start, 1500);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(textures_->FindTex(0, 0x320000 + GroundOf(x, y)), static_cast<int>(TEXNODE_FAILED));
      EXPECT_EQ(textures_->FindTex(0, kObjectKeys + GroundOf(x, y)), static_cast<int>(TEXNODE_FAILED));
    }
  }
}

}  // namespace
