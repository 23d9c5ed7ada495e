// The task trace panel under the player's pointer on the game stage, opened by its root command
// where the root puts it: a line takes the click and changes nothing, a folder's switch closes
// the folder and shrinks the panel, the root's caption holds the press to drag the panel, a
// point beside every node lets the click through to the world, and an icon sends the panel's
// command a frame later; the panel opens left of the shortcut bar and grows to the left.
#include <string>

#include "hud/AccelWndQ.h"
#include "hud/TraceList.h"
#include "support/GameStageRig.h"
#include "world/ActionQueue.h"
#include "world/Character.h"

namespace {

constexpr int kCmdTaskTrace = 4473;

class TracePanelOnStage : public stagetest::GameStageRig {
 protected:
  void TearDown() override {
    CTreeNode::SetHover(nullptr);
    g_TaskTraceList.Clear();
    GameStageRig::TearDown();
  }
  // The panel opened afresh over a tree of the root, one task folder and `lines` lines.
  CTaskTraceWnd* OpenWithLines(int lines) {
    root_->Msg(kCmdTaskTrace, 0, 0);
    std::string body;
    for (int i = 0; i < lines; ++i) body += "line " + std::to_string(i) + "\n";
    g_TaskTraceList.Clear();
    g_TaskTraceList.Update({{"task", body}});
    auto* panel = OpenBy<CTaskTraceWnd>(kCmdTaskTrace);
    EXPECT_TRUE(AwayFromTheCorner(panel));
    return panel;
  }
  bool Walking() const { return g_pSelfData->m_character.GetPendingCommand().kind == kActRouteStep; }
};

TEST_F(TracePanelOnStage, ClicksActivateTheHoverNodeAndCaptionsDragTheWindow) {
  CTaskTraceWnd* panel = OpenWithLines(4);
  ASSERT_NE(panel, nullptr);
  CTreeFolder& root = g_TaskTraceList.GetRoot();
  const int sw = CTreeSwitchNode::kWidth;
  // A plain line: taken, nothing else.
  PointIn(*panel, 2 * sw + 3, 2 * 18 + 5);
  EXPECT_NE(CTreeNode::GetHover(), nullptr);
  const int height = panel->m_nHeight;
  ClickIn(*panel, 2 * sw + 3, 2 * 18 + 5);
  EXPECT_EQ(panel->m_nHeight, height);
  EXPECT_FALSE(Walking());
  // The task's switch: the folder closes and the panel shrinks at once.
  PointIn(*panel, sw + 3, 18 + 5);
  auto& task = static_cast<CTreeFolder&>(*root.GetChildren()[0]);
  EXPECT_EQ(CTreeNode::GetHover(), &task.GetSwitch());
  ClickIn(*panel, sw + 3, 18 + 5);
  EXPECT_FALSE(task.IsOpen());
  EXPECT_EQ(panel->m_nHeight, 2 * 18);
  // The root's caption is the drag handle.
  PointIn(*panel, sw + 3, 5);
  EXPECT_EQ(CTreeNode::GetHover(), &root.GetCaption());
  PressAt(panel->m_nScreenX + sw + 3, panel->m_nScreenY + 5);
  EXPECT_NE(panel->m_bLButtonHeld, 0);
  ReleaseAt(panel->m_nScreenX + sw + 3, panel->m_nScreenY + 5);
  Frame();
  EXPECT_FALSE(Walking());
  // Nothing under the pointer: the panel does not hold the press.
  PointIn(*panel, panel->m_nWidth - 1, 17 + 18);
  EXPECT_EQ(CTreeNode::GetHover(), nullptr);
  PressAt(panel->m_nScreenX + panel->m_nWidth - 1, panel->m_nScreenY + 17 + 18);
  EXPECT_EQ(panel->m_bLButtonHeld, 0);
  ReleaseAt(panel->m_nScreenX + panel->m_nWidth - 1, panel->m_nScreenY + 17 + 18);
}

TEST_F(TracePanelOnStage, AnIconSendsThePanelsCommandOneFrameLater) {
  CTaskTraceWnd* panel = OpenWithLines(1);
  ASSERT_NE(panel, nullptr);
  auto* icon = static_cast<CTreeIconNode*>(g_TaskTraceList.GetRoot().AddChild(std::make_unique<CTreeIconNode>()));
  panel->Msg(kCmdTaskTrace, CTraceWnd::kRelayout, 0);
  Frame();
  stage_->commands.clear();
  PointIn(*panel, icon->m_nX + 2, icon->m_nRow * 18 + 2);
  ASSERT_EQ(CTreeNode::GetHover(), icon);
  ClickAt(panel->m_nScreenX + icon->m_nX + 2, panel->m_nScreenY + icon->m_nRow * 18 + 2);
  EXPECT_TRUE(RootCommands(kCmdTaskTrace).empty()) << "not before the next frame";
  Frame();
  EXPECT_FALSE(RootCommands(kCmdTaskTrace).empty());
}

TEST_F(TracePanelOnStage, OpensLeftOfTheShortcutBarAndGrowsToTheLeftOnTheScreen) {
  g_TaskTraceList.Clear();
  auto* panel = OpenBy<CTaskTraceWnd>(kCmdTaskTrace);
  auto* bar = OpenBy<CAccelWndQ>(kCmdAccelBarWnd, 2);
  ASSERT_TRUE(panel != nullptr && bar != nullptr);
  ASSERT_GT(panel->m_nWidth, 0);
  const int right = panel->m_nScreenX + panel->m_nWidth;
  EXPECT_GT(panel->m_nScreenX, 0);
  EXPECT_LT(right, bar->m_nScreenX) << "the caption alone, left of the shortcut bar";
  // The trace message fills the list and has the panel laid out again.
  g_TaskTraceList.Update({{"a task whose name is longer than the caption", "line\n"}});
  root_->Msg(kCmdTaskTrace, CTraceWnd::kRelayout, 0);
  Frame();
  EXPECT_GT(panel->m_nWidth, 100);
  EXPECT_EQ(panel->m_nScreenX + panel->m_nWidth, right) << "grown to the left";
  EXPECT_GE(panel->m_nScreenX, 0);
  EXPECT_LE(panel->m_nScreenY + panel->m_nHeight, root_->m_nHeight);
  // The folder's line takes the pointer where the panel now lies, and the bar its own.
  const int sw = CTreeSwitchNode::kWidth;
  PointIn(*panel, 2 * sw + 3, 2 * 18 + 5);
  EXPECT_NE(CTreeNode::GetHover(), nullptr);
  PointIn(*bar, bar->m_nWidth / 2, 30);
  EXPECT_TRUE(bar->IsAncestorOf(root_->m_pHoverWnd));
}

}  // namespace
