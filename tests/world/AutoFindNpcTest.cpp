/*
 * Checks that naming an NPC starts a walk to it. AutoFindNpcMOnster finds the name in the list of
 * the loaded map, and the shared walker then holds a path from the player's tile to the NPC's and
 * is attached to the world view. A click on an NPC link in a rich text viewer must end in the same
 * state. Grid, list, message boxes, rich text services and walker are globals, so the fixture
 * resets them around each test.
 */
#include "world/AutoFindNpc.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gamedata/NpcListMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "support/TestMaps.h"
#include "support/UiTestSupport.h"
#include "support/WorldFixture.h"
#include "ui/richtext/LinkBlocks.h"
#include "ui/richtext/RichTextTestSupport.h"
#include "ui/richtext/RichTextViewer.h"
#include "world/GameWnd.h"
#include "world/RouteWalker.h"

namespace {

class AutoFindNpcTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Copied before anything is changed, so TearDown can undo the renderer and whatever hooks a
    // test installs.
    savedRich_ = RichServices();
    SetRichRenderer(&renderer);
    m_savedGrid = g_pMapCellGrid;
    g_pMapCellGrid = &grid;
    ASSERT_TRUE(LoadTestMap(install, grid, "101", OpenMapFile(60, 60)));
    ASSERT_TRUE(g_NpcListMgr.LoadXmlText(
        "<NpcList><map Index=\"101\" Name=\"东郊\"><npc Name=\"村长\" Job=\"长者\" X=\"40\" Y=\"30\"/></map>"
        "<map Index=\"102\" Name=\"西郊\"/></NpcList>"));
    std::strcpy(Self().m_record.characterName, "阿明");
    Self().SetTile(5, 5);
    GetNpcWalker().Enable(false);
    g_MsgBoxMgr.Clear();
  }
  void TearDown() override {
    GetNpcWalker().Enable(false);
    // The walker outlives the test, so it lets go of the NPC table before the list is cleared.
    GetNpcWalker().SetNpcTable(nullptr, 0);
    g_MsgBoxMgr.Clear();
    g_NpcListMgr.Clear();
    // The global points at this fixture's own grid and would dangle once the fixture is destroyed.
    g_pMapCellGrid = m_savedGrid;
    RichServices() = savedRich_;
    SetRichRenderer(nullptr);
    WorldFixture::TearDown();
  }

  TempInstall install;
  CMapCellGrid grid;
  CMapCellGrid* m_savedGrid = nullptr;
  RecordingRenderer renderer;
  CGameWnd view;  // the world view the walk is handed to
  RichTextHooks savedRich_;
};

TEST_F(AutoFindNpcTest, NamedNpcOfTheMapStartsTheWalk) {
  ASSERT_TRUE(AutoFindNpcMOnster("村长"));
  CRouteWalker& walker = GetNpcWalker();
  EXPECT_EQ(view.GetWalker(), &walker);
  EXPECT_TRUE(walker.IsEnabled());
  EXPECT_EQ(walker.m_nMode, 2);
  EXPECT_STREQ(walker.GetDest().name, "阿明");
  EXPECT_STREQ(walker.GetDest().npcName, "村长");
  // The destination holds the map's index, not its display name.
  EXPECT_STREQ(walker.GetDest().mapName, "101");
  ASSERT_FALSE(walker.GetPath().empty());
  EXPECT_EQ(walker.GetPath().front(), (PathPoint{5, 5}));
  EXPECT_EQ(walker.GetPath().back(), (PathPoint{40, 30}));
}

TEST_F(AutoFindNpcTest, OtherNamesAndUnlistedMaps) {
  // An unknown name on a listed map queues one alert; the empty name and the unlisted map add
  // none, so the count stays at 1.
  EXPECT_FALSE(AutoFindNpcMOnster("路人"));
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 1u);  // the alert that only the same map can be walked
  EXPECT_EQ(view.GetWalker(), nullptr);
  EXPECT_FALSE(AutoFindNpcMOnster(""));
  ASSERT_TRUE(LoadTestMap(install, grid, "103", OpenMapFile(20, 20)));
  EXPECT_FALSE(AutoFindNpcMOnster("村长"));  // a map the list does not know: nothing happens
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 1u);
  EXPECT_FALSE(GetNpcWalker().IsEnabled());
}

TEST_F(AutoFindNpcTest, NpcLinkClickedInAViewerStartsTheWalker) {
  InstallNpcWalkHook();
  // The last walk is static state, so an earlier click could otherwise influence this one.
  CLinkNPCBlock::ResetLastWalk();
  uitest::ServicesGuard guard;
  CTextContext doc;
  uitest::TestRoot root;
  auto* viewer = new CRichTextViewer();
  root.AddControl(viewer, -1);
  viewer->Create(&root, 100, 50, 216, 48, kStyleNoBack, 0xFFFFFFFF, nullptr);
  viewer->SetDoc(&doc);
  doc.SetOption(0);
  doc.PushMsg(kPlainMsgKind, "#p村长#u去找他#n#t", 255, 0, nullptr, -1, 1);
  // The viewer starts at (100, 50), so this presses 10 pixels right and 5 down, on the link that
  // opens the text.
  root.Down(110, 55);
  root.Up(110, 55);
  EXPECT_EQ(view.GetWalker(), &GetNpcWalker());
  EXPECT_TRUE(GetNpcWalker().IsEnabled());
  EXPECT_EQ(GetNpcWalker().GetPath().back(), (PathPoint{40, 30}));
}

}  // namespace
