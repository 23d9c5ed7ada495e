// The window in front takes the pointer on the game stage: a box opened over an open pop-up
// menu takes the press on its OK (the menu closes, its entry does not run); the card board that
// keeps taking the focus for a while after it opens leaves the settings it opened in front of
// it, where their OK answers; the trace panels open in the head-up display's layer, under the
// package however they are clicked, and a full activity panel leaves the task panel's caption
// free.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "events/TreasureBoxMgr.h"
#include "events/TreasureBoxWnd.h"
#include "hud/HudMenu.h"
#include "hud/TraceList.h"
#include "items/NewPackWnd.h"
#include "items/PackStyleHelper.h"
#include "mainwnd/MainWnd.h"
#include "support/GameStageRig.h"
#include "support/LegendCard.h"
#include "ui/ButtonS.h"
#include "ui/MenuWndQ.h"
#include "ui/MsgBoxQ.h"
#include "ui/TreeNode.h"

namespace {

constexpr int kCmdMarbleRefresh = 3095;  // a menu entry's command, harmless when it runs
constexpr int kCmdTaskTrace = 4473;
constexpr int kCmdActivityTrace = 4474;

class FrontWindow : public stagetest::GameStageRig {
 protected:
  void TearDown() override {
    CTreeNode::SetHover(nullptr);
    g_TaskTraceList.Clear();
    g_ActivityTraceList.Clear();
    g_TreasureBoxMgr = CTreasureBoxMgr();
    GameStageRig::TearDown();
  }
  // The root's child that takes the pointer at a screen point.
  CControl* WindowAt(int x, int y) {
    root_->m_pMoveConsumer = nullptr;
    PointAt(x, y);
    return root_->m_pMoveConsumer;
  }
  // Whether the first child of the root lies in front of the second.
  bool InFront(const CControl* front, const CControl* behind) const {
    for (const CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext) {
      if (child == front) return true;
      if (child == behind) return false;
    }
    return false;
  }
  static bool Overlap(const CControl& a, const CControl& b) {
    return a.m_nScreenX < b.m_nScreenX + b.m_nWidth && b.m_nScreenX < a.m_nScreenX + a.m_nWidth &&
           a.m_nScreenY < b.m_nScreenY + b.m_nHeight && b.m_nScreenY < a.m_nScreenY + a.m_nHeight;
  }
  static std::string Lines(int count) {
    std::string body;
    for (int i = 0; i < count; ++i) body += "line " + std::to_string(i) + "\n";
    return body;
  }
};

TEST_F(FrontWindow, ABoxOpenedOverAMenuTakesThePressOnItsOk) {
  // Where the symbol input box's OK stands when the server opens the box.
  root_->Msg(kCmdMsgBoxInput, kMsgBoxQSymbolVariant, 0);
  Frame();
  ASSERT_NE(root_->GetRootMsgBox(), nullptr);
  POINT ok{};
  ASSERT_TRUE(uitest::ClickPoint(root_->GetRootMsgBox()->m_pOkButton, ok));
  root_->Msg(kCmdMsgBoxInput, kCmdMsgBoxCloseRoot, 0);
  Frame();
  ASSERT_EQ(root_->GetRootMsgBox(), nullptr);

  // A menu opened at the pointer over that place, then the box over the menu.
  PointAt(ok.x - 5, ok.y - 5);
  MenuItem entry;
  entry.command = kCmdMarbleRefresh;
  std::strncpy(entry.text, "刷新", sizeof entry.text - 1);
  OpenHudMenu({entry}, 0);
  Frame();
  const CCtrlMenuWndQ* menu = GetCurMenuWnd();
  ASSERT_NE(menu, nullptr);
  root_->Msg(kCmdMsgBoxInput, kMsgBoxQSymbolVariant, 0);
  Frame();
  ASSERT_NE(root_->GetRootMsgBox(), nullptr);
  ASSERT_TRUE(menu->m_buttons.front()->PointInControl(ok.x, ok.y)) << "the menu's entry lies under the OK";

  ClickAt(ok.x, ok.y);
  Frame();
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr) << "the OK answered the box";
  EXPECT_TRUE(RootCommands(kCmdMarbleRefresh).empty()) << "the entry under the box ran";
  EXPECT_EQ(GetCurMenuWnd(), nullptr) << "the menu closes";
}

TEST_F(FrontWindow, TheCardBoardsFocusGrabLeavesItsSettingsInFront) {
  g_pGameData->SetCharName("Hero");
  HoldLegendCardAndKey();
  root_->Msg(CTreasureBoxWnd::kId, 1, 0);  // as the card-use choice opens it
  CTreasureBoxWnd* board = Opened<CTreasureBoxWnd>();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->GetSettingsButton(), nullptr);
  ClickOn(board->GetSettingsButton());
  Frame();
  auto* settings = Find<CTreasureBoxSetWnd>();
  ASSERT_NE(settings, nullptr);
  POINT ok{};
  ASSERT_TRUE(uitest::ClickPoint(settings->GetOk(), ok));
  ASSERT_TRUE(board->PointInControl(ok.x, ok.y)) << "the board lies under the settings' OK";

  // Frames pass within the board's grab: it takes the focus, the settings stay in front.
  Frame();
  Frame();
  EXPECT_EQ(root_->GetFocus(), board);
  EXPECT_TRUE(InFront(settings, board));
  EXPECT_EQ(WindowAt(ok.x, ok.y), settings);
  ClickOn(settings->GetOk());
  Frame();
  Frame();
  EXPECT_EQ(Find<CTreasureBoxSetWnd>(), nullptr) << "the settings' OK closed them";
}

// On the wide screen the package and its pop-up leave room beside them.
class TracePanels : public FrontWindow {
 protected:
  TracePanels() { screen_ = {1024, 768}; }
};

TEST_F(TracePanels, LieUnderThePackageAndClearOfEachOther) {
  g_PackStyleHelper.SetClassic(false);
  g_TaskTraceList.Update({{"task", Lines(8)}});
  g_ActivityTraceList.Update({{"activity", Lines(8)}});
  auto* tasks = OpenBy<CTaskTraceWnd>(kCmdTaskTrace);
  auto* activities = OpenBy<CActivityTraceWnd>(kCmdActivityTrace);
  ASSERT_TRUE(tasks != nullptr && activities != nullptr);
  for (const CControl* panel : {static_cast<const CControl*>(tasks), static_cast<const CControl*>(activities)}) {
    EXPECT_EQ(root_->LayerOf(panel), WndLayer::kHud) << uitest::ClassName(*panel);
  }
  EXPECT_FALSE(Overlap(*tasks, *activities)) << "task panel at y " << tasks->m_nScreenY << ", activity panel from y "
                                             << activities->m_nScreenY << " to "
                                             << activities->m_nScreenY + activities->m_nHeight;
  // The task panel's caption row takes the pointer: it drags the panel.
  EXPECT_EQ(WindowAt(tasks->m_nScreenX + tasks->m_nWidth / 2, tasks->m_nScreenY + CTreeNode::kRowHeight / 2), tasks);

  // A click on a tracked line that the package and its pop-up leave free leaves the panels under
  // the package.
  auto* package = OpenBy<CNewPackWnd>(kCmdNewPackWnd, 1);
  ASSERT_NE(package, nullptr);
  POINT line{-1, -1};
  for (CControl* panel : {static_cast<CControl*>(tasks), static_cast<CControl*>(activities)}) {
    for (int y = panel->m_nScreenY + 2 * CTreeNode::kRowHeight + 5; y < panel->m_nScreenY + panel->m_nHeight && line.x < 0;
         y += CTreeNode::kRowHeight) {
      for (int x = panel->m_nScreenX + 4; x < panel->m_nScreenX + panel->m_nWidth && line.x < 0; x += 8)
        if (WindowAt(x, y) == panel) line = {x, y};
    }
  }
  ASSERT_GE(line.x, 0) << "the package covers both panels' lines";
  ClickAt(line.x, line.y);
  Frame();
  EXPECT_TRUE(InFront(package, tasks));
  EXPECT_TRUE(InFront(package, activities));
}

}  // namespace
