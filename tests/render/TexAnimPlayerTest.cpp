/*
 * Plays a four-frame texture through CTexAnimPlayer and checks Draw's return codes and the frame
 * left showing. The fixture publishes a stream and a renderer through globals, which the player
 * relies on when it loads and draws, and no screen is created. Draw returns 4 without a texture, 0
 * when idle, 1 while playing, 2 on the first draw past the end and 3 after that.
 */
#include "render/TexAnimPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Packages.h"
#include "render/GraphicD3Dn.h"
#include "render/Stream.h"
#include "render/Texture.h"
#include "support/TempDir.h"

namespace {

// Package 3 entry 7956 holds four frames of different widths, so the frame shown can be told
// from the texture's image width.
class TexAnimPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datakit::KitTexture texture;
    for (int i = 0; i < 4; ++i) texture.frames.push_back({datakit::KitImage(10 + i, 4, 0xFFFF), 0, 0});
    datakit::CSglWriter package;
    package.SetEntry(7956, datakit::EncodeTexPackRecord(texture));
    install_.Write("data/interface.sgl", package.Build());
    reader_ = std::make_unique<CStream>();
    g_pStream = reader_.get();
    graphic_ = std::make_unique<CGraphicD3Dn>();
    g_pGraphic = graphic_.get();
  }
  // The globals are cleared before the members they point to are destroyed. Members go in reverse
  // order, so the folder outlives the reader that uses it.
  void TearDown() override {
    g_pGraphic = nullptr;
    g_pStream = nullptr;
  }

  TempInstall install_;
  std::unique_ptr<CStream> reader_;
  std::unique_ptr<CGraphicD3Dn> graphic_;
};

TEST_F(TexAnimPlayerTest, PlaysEachFrameForItsTicksThenFinishes) {
  CTexAnimPlayer player;
  EXPECT_EQ(player.Draw(0, 0), 4);
  ASSERT_NE(player.LoadTex(7956, 3), nullptr);
  EXPECT_EQ(player.Draw(0, 0), 0);  // idle
  // One pass at three draws per frame: 4 frames make 12 playing draws.
  player.Start(1, 3);
  std::vector<int> frames;
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(player.Draw(5, 5), 1);
    // Widths run from 10 to 13, so subtracting 10 gives the frame index.
    frames.push_back(player.GetTexture()->GetImageWidth() - 10);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}));
  EXPECT_FALSE(player.GetTexture()->IsAnimating());
  EXPECT_EQ(player.GetOverrun(), 0);
  EXPECT_EQ(player.Draw(5, 5), 2);
  EXPECT_EQ(player.Draw(5, 5), 3);
  EXPECT_EQ(player.Draw(5, 5), 3);
  // The draws that returned 2, 3 and 3 each count as overrun.
  EXPECT_EQ(player.GetOverrun(), 3);
  player.Reset();
  EXPECT_EQ(player.Draw(5, 5), 0);
  EXPECT_EQ(player.GetOverrun(), 0);
}

TEST_F(TexAnimPlayerTest, ZeroTicksPerFrameAndFrameDraws) {
  CTexAnimPlayer player;
  ASSERT_NE(player.LoadTex(7956, 3), nullptr);
  player.Start(2, 0);  // counts as one draw per frame
  // Two passes of 4 frames at one draw each.
  for (int i = 0; i < 8; ++i) ASSERT_EQ(player.Draw(0, 0), 1);
  EXPECT_EQ(player.Draw(0, 0), 2);
  EXPECT_EQ(player.DrawFrame(0, 0), 1);
  EXPECT_EQ(player.GetTexture()->GetImageWidth(), 13);  // the last frame
  EXPECT_EQ(player.DrawFrame(0, 0, 1), 1);
  EXPECT_EQ(player.GetTexture()->GetImageWidth(), 11);
  // Frames are numbered 0 to 3, so 4 is refused with the same code as a missing texture.
  EXPECT_EQ(player.DrawFrame(0, 0, 4), 4);
  player.ReleaseTex();
  EXPECT_EQ(player.GetTexture(), nullptr);
  EXPECT_EQ(player.Draw(0, 0), 4);
  // A picture that does not exist leaves an empty texture that plays nothing.
  ASSERT_NE(player.LoadTex(1, 3), nullptr);
  player.Start(1, 1);
  // With no frames to show, the first draw after Start already reports the end.
  EXPECT_EQ(player.Draw(0, 0), 2);
}

}  // namespace
