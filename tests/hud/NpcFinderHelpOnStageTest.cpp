// The NPC finder's help on the game stage, as the player meets it: N opens the finder and, the
// first time, its help beside it (clear of the finder's title, map chooser and rows); closed by
// its own button, the help stays closed at the next opening, and the finder's help button
// brings it back beside the finder; the finder's close button closes the finder. The map
// button chooses the map listed, and a row's double click walks to its NPC.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "gamedata/DataBlocks.h"
#include "gamedata/NpcListMgr.h"
#include "gamedata/WindowHelpMgr.h"
#include "hud/NpcListWnd.h"
#include "hud/WndHelpWnd.h"
#include "platform/Win32.h"
#include "support/GameStageRig.h"
#include "ui/ChoiceEdit.h"
#include "ui/ButtonS.h"
#include "world/AutoFindNpc.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MapCellGrid.h"
#include "world/RouteWalker.h"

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

// The map button opens the chooser's list; a map picked there lists its NPCs; back on the map
// the character stands on, a row's double click walks to that row's NPC.
TEST_F(NpcFinderHelpOnStage, TheMapButtonChoosesAMapAndARowsDoubleClickWalksToItsNpc) {
  std::strcpy(g_pSelfData->m_character.m_record.characterName, "Hero");  // the walk is named after the player
  CNpcListWnd* finder = PressN();
  ASSERT_NE(finder, nullptr);
  if (auto* help = Find<CWndHelpWnd>()) ClickOn(help->GetCloseButton());
  Frame();
  const WORD here = finder->GetCurrentMap();
  ASSERT_EQ(finder->GetChosenMap(), here);
  // The list's row of a map, picked by pointer.
  const auto pickMap = [&](std::size_t index) {
    ClickOn(finder->GetMapButton());
    Frame();
    CEditPoper* list = CEditPoper::s_pInstance;
    ASSERT_TRUE(list != nullptr && list->IsVisible()) << "the map button opens the list";
    for (int y = 0; y < list->m_nHeight; ++y) {
      if (list->GetChoice(list->m_nWidth / 2, y) != static_cast<int>(index)) continue;
      ClickIn(*list, list->m_nWidth / 2, y + CEditPoper::kRowHeight / 2);
      return;
    }
    ADD_FAILURE() << "the list has no row " << index;
  };
  const std::vector<CMapNode>& maps = finder->GetMaps();
  ASSERT_GE(maps.size(), 2u);
  const std::size_t other = maps[0].m_index == here ? 1 : 0;
  pickMap(other);
  EXPECT_EQ(finder->GetChosenMap(), maps[other].m_index);
  std::size_t home = 0;
  while (home < maps.size() && maps[home].m_index != here) ++home;
  ASSERT_LT(home, maps.size());
  pickMap(home);
  ASSERT_EQ(finder->GetChosenMap(), here);

  ASSERT_GE(finder->GetNpcs().size(), 2u);
  auto* view = dynamic_cast<CGameWnd*>(root_->m_pGameWnd);
  ASSERT_NE(view, nullptr);
  DoubleClickAt(finder->m_nScreenX + 60, finder->m_nScreenY + 88 + 26 + 10);
  Frame();
  EXPECT_EQ(finder->GetSelectedRow(), 1);
  ASSERT_EQ(view->GetWalker(), &GetNpcWalker()) << "the double click walks";
  EXPECT_EQ(GetNpcWalker().GetDest().npcName, finder->GetNpcs()[1].m_name);
  GetNpcWalker().Enable(false);
  view->SetWalker(nullptr);
}

}  // namespace
