#include <gtest/gtest.h>

#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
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

}  // namespace
