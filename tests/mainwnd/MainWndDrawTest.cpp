#include <gtest/gtest.h>

#include <vector>

#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "support/GameStageRig.h"
#include "support/GraphicD3DnTestRig.h"

namespace {

class RootDrawing : public rendertest::RendererRig {
 protected:
  void SetUp() override {
    rendertest::RendererRig::SetUp();
    g_pMainInput = &input_;
    root_ = std::make_unique<CMainWnd>();
    ASSERT_TRUE(root_->Create());
  }
  void TearDown() override {
    root_.reset();
    g_pMainInput = nullptr;
    g_nCursorShape = 1;
    rendertest::RendererRig::TearDown();
  }
  CInput input_;
  std::unique_ptr<CMainWnd> root_;
};

TEST_F(RootDrawing, OutOfRangePointerShapesBecomeTheOrdinaryPointer) {
  graphic_->SetOwnCursor(true);
  input_.m_nMouseX = 10;
  input_.m_nMouseY = 10;
  g_nCursorShape = 13;
  root_->Draw();
  EXPECT_EQ(g_nCursorShape, 1);
  // The installation has no pointer pictures here: the system's pointer comes back.
  EXPECT_FALSE(graphic_->IsOwnCursor());
}

TEST_F(RootDrawing, NoPointerIsDrawnOutsideTheClientArea) {
  graphic_->SetOwnCursor(true);
  input_.m_nMouseX = -5;
  input_.m_nMouseY = 10;
  g_nCursorShape = 0;
  root_->Draw();
  EXPECT_EQ(g_nCursorShape, 0);  // not even looked at
  EXPECT_TRUE(graphic_->IsOwnCursor());
  graphic_->SetOwnCursor(false);
}

// The game's own pointer over the game stage of the sample installation: every shape the world
// and the windows set is drawn, each its own picture, and the own pointer stays on while the
// loader brings a shape not drawn before.
class StagePointer : public stagetest::GameStageRig {
 protected:
  void TearDown() override {
    g_nCursorShape = 1;
    graphic_->SetOwnCursor(false);
    GameStageRig::TearDown();
  }
  // The pixels round the pointer point after a frame with the shape, the loader having brought
  // the pictures it asked for.
  std::vector<DWORD> PointerPatch(int shape) {
    std::vector<DWORD> pixels;
    g_nCursorShape = shape;
    Frame();
    EXPECT_TRUE(graphic_->IsOwnCursor()) << "shape " << shape << " on its way keeps the own pointer";
    g_nCursorShape = shape;
    FrameWithPicturesLoaded();
    for (int y = kY - 16; y < kY + 32; ++y)
      for (int x = kX - 16; x < kX + 32; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
  static constexpr int kX = 400, kY = 300;
};

TEST_F(StagePointer, EveryShapeOfTheGamePointerIsDrawnAndEachReadsAsItsOwn) {
  PointAt(kX, kY);
  Frame();
  graphic_->SetOwnCursor(true);
  std::vector<std::vector<DWORD>> patches;
  for (int shape = 1; shape <= 12; ++shape) {
    patches.push_back(PointerPatch(shape));
    EXPECT_TRUE(graphic_->IsOwnCursor()) << "shape " << shape << " is in the installation";
  }
  for (std::size_t a = 0; a < patches.size(); ++a)
    for (std::size_t b = a + 1; b < patches.size(); ++b)
      EXPECT_NE(patches[a], patches[b]) << "shapes " << a + 1 << " and " << b + 1 << " look alike";
}

}  // namespace
