// The NPC finder's help on the game stage, as the player meets it: N opens the finder and, the
// first time, its help beside it (clear of the finder's title, map chooser and rows); closed by
// its own button, the help stays closed at the next opening, and the finder's help button
// brings it back beside the finder; the finder's close button closes the finder.
#include <gtest/gtest.h>

#include <algorithm>

#include "gamedata/NpcListMgr.h"
#include "gamedata/WindowHelpMgr.h"
#include "hud/NpcListWnd.h"
#include "hud/WndHelpWnd.h"
#include "platform/Win32.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "world/MapCellGrid.h"

namespace {

class NpcFinderHelpOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    g_WindowHelpMgr.AutoLoadFile("../data/help/wndhelp");
    g_NpcListMgr.LoadFile("../data/help/npclist.xml");
    g_pMapCellGrid->LoadMap("101");
  }
  void TearDown() override {
    g_WindowHelpMgr.Clear();
    g_NpcListMgr.Clear();
    GameStageRig::TearDown();
  }
  CNpcListWnd* Finder() const { return dynamic_cast<CNpcListWnd*>(*root_->FindAutoWndSlot(CNpcListWnd::kId)); }
  // N pressed, and the frames in which a help asked for opens.
  CNpcListWnd* PressN() {
    PressKey('N');
    Frame();
    Frame();
    return Finder();
  }
  static bool Overlap(const CControl& a, const CControl& b) {
    return a.m_nScreenX < b.m_nScreenX + b.m_nWidth && b.m_nScreenX < a.m_nScreenX + a.m_nWidth &&
           a.m_nScreenY < b.m_nScreenY + b.m_nHeight && b.m_nScreenY < a.m_nScreenY + a.m_nHeight;
  }
  void ExpectBeside(const CWndHelpWnd& help, const CNpcListWnd& finder) const {
    EXPECT_FALSE(Overlap(help, finder)) << "the help at (" << help.m_nScreenX << ", " << help.m_nScreenY
                                        << ") covers the finder at (" << finder.m_nScreenX << ", " << finder.m_nScreenY
                                        << ")";
    EXPECT_GE(help.m_nScreenX, 0);
    EXPECT_LE(help.m_nScreenX + help.m_nWidth, 800) << "the help lies on the screen";
  }
};

TEST_F(NpcFinderHelpOnStage, TheHelpOpensBesideTheFinderAndStaysClosedOnceClosed) {
  CNpcListWnd* finder = PressN();
  ASSERT_NE(finder, nullptr);
  auto* help = Find<CWndHelpWnd>();
  ASSERT_NE(help, nullptr) << "the first opening shows the help";
  ExpectBeside(*help, *finder);
  ClickOn(help->GetCloseButton());
  Frame();
  ASSERT_EQ(Find<CWndHelpWnd>(), nullptr) << "its own button closed the help";

  PressKey(VK_ESCAPE);
  Frame();
  ASSERT_EQ(Finder(), nullptr) << "Escape closed the finder";
  finder = PressN();
  ASSERT_NE(finder, nullptr);
  EXPECT_EQ(Find<CWndHelpWnd>(), nullptr) << "the help the player closed stays closed";

  ASSERT_NE(finder->m_pHelpButton, nullptr);
  ClickOn(finder->m_pHelpButton);
  Frame();
  help = Find<CWndHelpWnd>();
  ASSERT_NE(help, nullptr) << "the help button brings it back";
  ExpectBeside(*help, *finder);

  ASSERT_NE(finder->m_pCloseBtn, nullptr);
  ClickOn(finder->m_pCloseBtn);
  Frame();
  EXPECT_EQ(Finder(), nullptr) << "the finder's own close button closes it";
}

}  // namespace
