// The NPC finder: the maps and NPCs of the NPC list, searches, scrolling with a selection, the
// walk to a selected NPC (current map only) and the table drawer it draws with.
#include <memory>
#include <string>

#include "HelpTables.h"
#include "SmallWndFixture.h"
#include "platform/d3d/D3DX8.h"
#include "gamedata/NpcListMgr.h"
#include "hud/NpcListWnd.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Scroll.h"
#include "world/AutoFindNpc.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MapCellGrid.h"
#include "world/RouteWalker.h"
#include "world/SelfHelper.h"

namespace hudtest {
namespace {

TEST(TableDrawer, HitsRowsAndColumnsWithinTheShownRows) {
  CTableDrawer table;
  table.Init(22, 88, 332, 348, 26.0f, 10, 1);
  for (const int width : {110, 110, 90}) table.AddColumn(width);
  EXPECT_EQ(table.GetColumns()[2].x, 242);
  table.m_nRowCount = 25;
  table.m_nFirstRow = 20;
  EXPECT_EQ(table.GetVisibleRows(), 5);
  int row = -1;
  int column = -1;
  EXPECT_TRUE(table.HitTest(30, 88 + 26 * 4 + 1, row, column));
  EXPECT_EQ(row, 4);
  EXPECT_EQ(column, 0);
  EXPECT_FALSE(table.HitTest(30, 88 + 26 * 5 + 1, row, column));  // the sixth row is not shown
  EXPECT_EQ(table.m_nHoverRow, -1);
  EXPECT_TRUE(table.HitTest(332, 90, row, column));  // the right edge is inside
  EXPECT_EQ(column, 2);
  EXPECT_FALSE(table.SelectAt(10, 90, row, column));
  EXPECT_EQ(table.m_nSelectedRow, -1);
  EXPECT_TRUE(table.SelectAt(150, 100, row, column));
  EXPECT_EQ(table.m_nSelectedRow, 0);
  EXPECT_EQ(table.m_nSelectedColumn, 1);
}

class NpcFinder : public SmallWndTest {
 protected:
  void SetUp() override {
    SmallWndTest::SetUp();
    savedGrid_ = g_pMapCellGrid;
    g_pMapCellGrid = &grid_;
    grid_.LoadMap("1");
    std::string xml = "<NpcList><map Index=\"2\" Name=\"东郊\"><npc Name=\"守卫\" Job=\"传送\" X=\"20\" Y=\"30\"/></map>"
                      "<map Index=\"1\" Name=\"新手村\">";
    for (int i = 0; i < 14; ++i) {
      xml += "<npc Name=\"" + std::string(i % 2 == 0 ? "铁匠" : "商人") + std::to_string(i) + "\" Job=\"职业" +
             std::to_string(i) + "\" X=\"" + std::to_string(100 + i) + "\" Y=\"" + std::to_string(50 + i) + "\"/>";
    }
    xml += "</map><map Index=\"3\" Name=\"空地\"/></NpcList>";
    ASSERT_TRUE(g_NpcListMgr.LoadXmlText(xml));
    std::strcpy(self_->m_character.m_record.characterName, "阿明");
    view_ = std::make_unique<CGameWnd>();
    GetNpcWalker().Enable(false);
  }
  void TearDown() override {
    view_.reset();
    GetNpcWalker().Enable(false);
    GetNpcWalker().SetNpcTable(nullptr, 0);
    g_NpcListMgr.Clear();
    g_pMapCellGrid = savedGrid_;
    SmallWndTest::TearDown();
  }
  CNpcListWnd* OpenFinder() { return Open(new CNpcListWnd); }
  // Clicks a shown row's name cell.
  void ClickRow(CNpcListWnd* finder, int row) {
    root_->Click(finder->m_nScreenX + 60, finder->m_nScreenY + 88 + 26 * row + 10);
  }

  CMapCellGrid grid_;
  CMapCellGrid* savedGrid_ = nullptr;
  std::unique_ptr<CGameWnd> view_;  // the world view the walk is handed to
};

TEST_F(NpcFinder, OpensOnTheCurrentMapWithItsNpcs) {
  CNpcListWnd* finder = OpenFinder();
  ASSERT_EQ(finder->GetMaps().size(), 3u);
  EXPECT_EQ(finder->GetMaps()[0].m_index, 1);  // ascending by number
  EXPECT_EQ(finder->GetChosenMap(), 1);
  EXPECT_EQ(finder->GetCurrentMap(), 1);
  EXPECT_STREQ(finder->GetMapChooser()->GetText(), "新手村");
  EXPECT_EQ(finder->GetNpcs().size(), 14u);
  EXPECT_EQ(finder->GetScroll()->GetRange(), 4);
  // Another map; an index outside the maps is ignored; a map without NPCs shows the empty text.
  finder->Msg(kNtChoiceTaken, 1, CtrlParam(finder->GetMapChooser()));
  EXPECT_EQ(finder->GetChosenMap(), 2);
  EXPECT_EQ(finder->GetNpcs().size(), 1u);
  finder->OnSetMap(7);
  EXPECT_EQ(finder->GetChosenMap(), 2);
  finder->OnSetMap(2);
  EXPECT_TRUE(finder->GetNpcs().empty());
  EXPECT_EQ(finder->GetEmptyState(), 0);
  EXPECT_EQ(finder->GetScroll()->GetRange(), 0);
}

TEST_F(NpcFinder, AMapTheListDoesNotKnowClosesTheFinder) {
  grid_.LoadMap("9");
  OpenFinder();
  EXPECT_EQ(self_->m_helper.CountFrameMsg(CNpcListWnd::kId, 0, 0), 1);
}

TEST_F(NpcFinder, SearchesNarrowTheListOfTheChosenMap) {
  CNpcListWnd* finder = OpenFinder();
  struct Case {
    const char* text;
    std::size_t found;
    int emptyState;
    std::vector<std::string> alerts;
  };
  const Case cases[] = {
      {"  ", 14, 0, {"请输入要搜索的内容"}},
      {"铁 匠", 7, 0, {}},
      {"匠1", 2, 0, {}},  // 铁匠10, 铁匠12 of the narrowed list
      {"商人", 0, 1, {}},
  };
  for (const Case& c : cases) {
    finder->GetSearchEdit()->SetText(c.text);
    root_->ClickOn(finder->GetSearchButton());
    EXPECT_EQ(finder->GetNpcs().size(), c.found) << c.text;
    EXPECT_EQ(finder->GetEmptyState(), c.emptyState) << c.text;
    EXPECT_EQ(TakeAlerts(), c.alerts) << c.text;
  }
  // Choosing the map again restores the whole list.
  finder->OnSetMap(0);
  EXPECT_EQ(finder->GetNpcs().size(), 14u);
}

TEST_F(NpcFinder, ScrollingMovesTheSelectionWithItsRow) {
  CNpcListWnd* finder = OpenFinder();
  ClickRow(finder, 5);
  EXPECT_EQ(finder->GetSelectedRow(), 5);
  struct Case {
    int top;
    int selected;
  };
  for (const Case c : {Case{3, 2}, Case{4, 1}, Case{0, 5}, Case{4, 1}}) {
    finder->GetScroll()->SetPos(c.top);
    finder->Msg(kNtScrollPos, static_cast<WPARAM>(c.top), CtrlParam(finder->GetScroll()));
    EXPECT_EQ(finder->GetTop(), c.top);
    EXPECT_EQ(finder->GetSelectedRow(), c.selected) << c.top;
  }
  // A row scrolled out of sight is no longer selected.
  ClickRow(finder, 0);
  finder->GetScroll()->SetPos(0);
  finder->Msg(kNtScrollPos, 0, CtrlParam(finder->GetScroll()));
  EXPECT_EQ(finder->GetSelectedRow(), 4);
  ClickRow(finder, 9);
  finder->GetScroll()->SetPos(4);
  finder->Msg(kNtScrollPos, 4, CtrlParam(finder->GetScroll()));
  EXPECT_EQ(finder->GetSelectedRow(), 5);
}

TEST_F(NpcFinder, TheFindButtonWalksOnlyOnTheCurrentMap) {
  CNpcListWnd* finder = OpenFinder();
  root_->ClickOn(finder->GetFindButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请选择要寻找的NPC"});
  ClickRow(finder, 2);
  root_->ClickOn(finder->GetFindButton());
  ASSERT_EQ(view_->GetWalker(), &GetNpcWalker());
  EXPECT_TRUE(GetNpcWalker().IsEnabled());
  EXPECT_EQ(GetNpcWalker().m_nMode, 2);
  EXPECT_STREQ(GetNpcWalker().GetDest().npcName, "铁匠2");
  EXPECT_STREQ(GetNpcWalker().GetDest().mapName, "新手村");
  EXPECT_EQ(GetNpcWalker().GetDest().x, 102);
  // Another map's list: the walk is refused, also after a search on it.
  view_->SetWalker(nullptr);
  finder->OnSetMap(1);
  finder->GetSearchEdit()->SetText("守");
  finder->OnSearch();
  ClickRow(finder, 0);
  root_->ClickOn(finder->GetFindButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"自动寻找NPC功能仅限于当前地图使用"});
  EXPECT_EQ(view_->GetWalker(), nullptr);
}

TEST_F(NpcFinder, DrawsRowsAndTheEmptyText) {
  CNpcListWnd* finder = OpenFinder();
  Preload({7746, 7747, 7748});
  DrawFrame();
  DrawFrame();
  const int x = finder->m_nScreenX;
  const int y = finder->m_nScreenY;
  EXPECT_GT(Changed(x + 22, y + 88, x + 332, y + 348), 20000);
}

// The finder over the kit's NPC list on the sample world's map. With VOREL_SCREENSHOT set to a
// path, the frame is saved there as a BMP file (docs/screenshots/npc-finder.png comes from it).
TEST_F(NpcFinder, TheKitsNpcListFillsTheFinderOnTheSampleMap) {
  ASSERT_TRUE(g_NpcListMgr.LoadXmlText(datakit::NpcListTable()));
  grid_.LoadMap("101");
  CNpcListWnd* finder = OpenFinder();
  finder->MoveScreen(216, 80);
  EXPECT_EQ(finder->GetNpcs().size(), 14u);
  EXPECT_EQ(finder->GetScroll()->GetRange(), 4);
  ClickRow(finder, 2);
  root_->Pointer(finder->m_nScreenX + 200, finder->m_nScreenY + 88 + 26 * 4 + 10);
  Preload({7746, 7747, 7748});
  DrawFrame();
  DrawFrame();
  EXPECT_GT(Changed(216 + 22, 80 + 88, 216 + 332, 80 + 348), 20000);
  if (const char* path = std::getenv("VOREL_SCREENSHOT")) {
    IDirect3DSurface8* back = nullptr;
    ASSERT_EQ(graphic_->GetDevice()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    EXPECT_EQ(D3DXSaveSurfaceToFileA(path, D3DXIFF_BMP, back, nullptr, nullptr), D3D_OK);
    back->Release();
  }
}

}  // namespace
}  // namespace hudtest
