// The trace panel on the renderer: its layout at 5 and 20 rows, Ctrl and the wheel.
#include <gtest/gtest.h>

#include <string>

#include "SmallWndFixture.h"
#include "hud/TraceList.h"
#include "platform/Win32.h"
#include "ui/Scroll.h"

using hudtest::SmallWndTest;

namespace {

std::string Lines(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) body += "line " + std::to_string(i) + "\n";
  return body;
}

class TracePanel : public SmallWndTest {
 protected:
  void TearDown() override {
    platform::InjectKey(nullptr, VK_CONTROL, false);
    CTreeNode::SetHover(nullptr);
    g_TaskTraceList.Clear();
    SmallWndTest::TearDown();
  }
  // A panel over a tree of `rows` rows: the root, one task folder and its lines.
  CTaskTraceWnd* OpenWithRows(int rows) {
    g_TaskTraceList.Clear();
    if (rows >= 2) g_TaskTraceList.Update({{"task", Lines(rows - 2)}});
    return Open(new CTaskTraceWnd);
  }
  void Wheel(CTraceWnd* panel, SHORT delta, bool ctrl) {
    platform::InjectKey(nullptr, VK_CONTROL, ctrl);
    EXPECT_FALSE(panel->OnWheel(delta));  // the wheel is never consumed
    platform::InjectKey(nullptr, VK_CONTROL, false);
  }
};

TEST_F(TracePanel, LaysOutWithAScrollBarOnlyWhenTheBodyIsLongerThanTheRows) {
  const struct {
    int rows;
    bool scroll;
    int range;
  } cases[] = {{5, false, 0}, {7, false, 0}, {8, true, 1}, {20, true, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    auto* panel = OpenWithRows(c.rows);
    CTreeNode& tree = g_TaskTraceList.GetRoot();
    ASSERT_EQ(tree.m_nRows, c.rows);
    CCtrlScroll* scroll = panel->GetScroll();
    EXPECT_EQ(scroll->m_bShow != 0, c.scroll);
    if (c.scroll) {
      EXPECT_EQ(scroll->m_nX, tree.m_nWidth);
      EXPECT_EQ(scroll->m_nY, 18);
      EXPECT_EQ(scroll->m_nWidth, 20);
      EXPECT_EQ(scroll->m_nHeight, 6 * 18);
      EXPECT_EQ(scroll->GetRange(), c.range);
      EXPECT_EQ(panel->m_nWidth, tree.m_nWidth + 20);
      EXPECT_EQ(panel->m_nHeight, 7 * 18);
    } else {
      EXPECT_EQ(panel->m_nWidth, tree.m_nWidth);
      EXPECT_EQ(panel->m_nHeight, tree.m_nHeight);
    }
    DrawFrame();
    EXPECT_GT(Changed(panel->m_nScreenX, panel->m_nScreenY, panel->m_nScreenX + panel->m_nWidth,
                      panel->m_nScreenY + panel->m_nHeight),
              50);
    root_->DestroyChildren();
  }
}

TEST_F(TracePanel, CtrlAndTheWheelChangeTheRowsWithinTheTree) {
  const struct {
    int rows;
    SHORT delta;
    bool ctrl;
    int visible;
  } cases[] = {
      {20, -120, true, 7},  // one notch towards the player
      {20, 120, true, 5},   {20, 60, true, 6},   // half a notch changes nothing
      {20, 600, true, 2},   // never below two rows
      {4, -120, true, 3},   // never beyond the tree's body
      {1, -120, true, 1},   {0, 120, true, 1},   // but always one row
      {20, -120, false, 6},  // without Ctrl the wheel scrolls
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, delta " << c.delta);
    auto* panel = OpenWithRows(c.rows);
    Wheel(panel, c.delta, c.ctrl);
    EXPECT_EQ(panel->GetVisibleRows(), c.visible);
    root_->DestroyChildren();
  }
  auto* panel = OpenWithRows(20);
  Wheel(panel, -120, false);
  EXPECT_EQ(panel->GetScroll()->GetPos(), 1);
}

TEST_F(TracePanel, AClickOnTheTrackBelowTheThumbMovesTheBodyByOneRow) {
  auto* panel = OpenWithRows(20);
  CCtrlScroll* bar = panel->GetScroll();
  DrawFrame();
  root_->Click(bar->m_nScreenX + bar->m_nWidth / 2, bar->m_nScreenY + bar->m_nHeight - 3);
  EXPECT_EQ(bar->GetPos(), 1);
}

}  // namespace
