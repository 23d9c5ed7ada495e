// Windows removed from inside their own event: the click that closes them is still running, so
// they go at the next frame. Run under the address sanitizer, a box or window deleted at once
// shows up as a use after free in its button's click.
#include <gtest/gtest.h>

#include "PigPlayStandIn.h"
#include "support/RootWindow.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxQ.h"
#include "ui/MsgBoxS.h"

using mainwndtest::CRecorder;
using mainwndtest::CTestAutoWnd;
using mainwndtest::RootWindow;

namespace {

constexpr int kPigPlayWnd = 4388;

// Without the installation's skins a window and its buttons have no size; they get one here,
// the window at (200, 200) and the button inside it.
void GiveSize(CControl* window, CControl* button) {
  window->ReSize(300, 150);
  window->Move(200, 200);
  button->ReSize(60, 24);
  button->Move(100, 100);
}

TEST_F(RootWindow, QueuedBoxWhoseOkLeavesTheStageGoesAtTheNextFrame) {
  EnterGame();
  g_MsgBoxMgr.PopSimpleAlert("与服务器的连接已断开", kCmdStageSelectChar, 0, nullptr, false);
  CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
  ASSERT_NE(box, nullptr);
  GiveSize(box, box->m_pOkButton);

  Click(box->m_pOkButton);  // the answer clears the stage's windows and boxes
  EXPECT_EQ(root_->GetStage(), kCmdStageSelectChar);
  EXPECT_TRUE(root_->HasChild(box));
  EXPECT_FALSE(box->IsVisible());
  EXPECT_FALSE(box->IsEnabled());
  EXPECT_FALSE(box->IsAncestorOf(root_->GetFocus()));
  const int boxes = static_cast<int>(g_MsgBoxMgr.GetOpenBoxes().size());
  Click(box->m_pOkButton);  // a box that is going takes no second click
  EXPECT_EQ(static_cast<int>(g_MsgBoxMgr.GetOpenBoxes().size()), boxes);

  root_->Draw();
  EXPECT_FALSE(root_->HasChild(box));
  EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
}

// The same box answered by code that clicks its button with no handler of the box running.
TEST_F(RootWindow, QueuedBoxClickedFromCodeGoesAtTheNextFrame) {
  EnterGame();
  g_MsgBoxMgr.PopSimpleAlert("与服务器的连接已断开", kCmdStageSelectChar, 0, nullptr, false);
  CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->m_pOkButton, nullptr);

  EXPECT_TRUE(box->m_pOkButton->OnClick(0));
  EXPECT_EQ(root_->GetStage(), kCmdStageSelectChar);
  EXPECT_TRUE(root_->HasChild(box));
  EXPECT_FALSE(box->IsVisible());

  root_->Draw();
  EXPECT_FALSE(root_->HasChild(box));
  EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
}

TEST_F(RootWindow, WindowClosedByItsOwnButtonGoesAtTheNextFrame) {
  EnterGame();
  root_->Msg(kPigPlayWnd, 1, 0);
  CTestAutoWnd* window = Auto(kPigPlayWnd);
  ASSERT_NE(window, nullptr);
  window->SetCloseButton(0, 0, 1);
  ASSERT_NE(window->m_pCloseBtn, nullptr);
  GiveSize(window, window->m_pCloseBtn);

  Click(window->m_pCloseBtn);
  EXPECT_EQ(Auto(kPigPlayWnd), nullptr);  // closed for the game at once
  EXPECT_EQ(CTestAutoWnd::s_beforeClose, 1);
  EXPECT_EQ(CTestAutoWnd::s_destroyed, 0);
  EXPECT_TRUE(root_->HasChild(window));
  EXPECT_FALSE(window->IsVisible());

  root_->Draw();
  EXPECT_EQ(CTestAutoWnd::s_destroyed, 1);
  root_->Msg(kPigPlayWnd, 1, 0);  // the id opens a new window
  EXPECT_NE(Auto(kPigPlayWnd), nullptr);
}

// The root's own box answers from inside its button's click; it stops answering at once.
TEST_F(RootWindow, RootBoxAnsweredFromItsButtonGoesAtTheNextFrame) {
  CRecorder* panel = AddRecorder(0, 0, 10, 10);
  root_->m_pGamePanelWnd = panel;
  root_->Msg(kCmdMsgBoxOk, kMsgBoxQOkCancel, 2053);
  CCtrlMsgBoxQ* box = root_->GetRootMsgBox();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->m_pOkButton, nullptr);
  GiveSize(box, box->m_pOkButton);
  Click(box->m_pOkButton);
  EXPECT_EQ(panel->Ids(2049, 2061), std::vector<int>{2053});
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr);  // answered: a new 1537 opens a new box
  EXPECT_TRUE(root_->HasChild(box));
  EXPECT_FALSE(box->IsVisible());
  EXPECT_NE(root_->GetFocus(), box);
  root_->Msg(kEvKeyDown, VK_RETURN, 0);  // no second answer from the box that is going
  EXPECT_EQ(panel->Ids(2049, 2061).size(), 1u);
  root_->Draw();
  EXPECT_FALSE(root_->HasChild(box));
  root_->m_pGamePanelWnd = nullptr;
}

}  // namespace
