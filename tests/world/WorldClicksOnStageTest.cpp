// Clicks with Ctrl and Alt on the world view where the game stage puts it, by the player's
// pointer and keys through the input queue, on characters standing on the kit's map: Ctrl with
// the left button names a player or a pet's owner for a private message, Alt with the right
// button asks the root about the character, Ctrl with the right button asks the server about a
// player or a pet. A double click on the ground latches the walk, the right button held beside
// the character turns him, in PK Shift and A arm and disarm the chase, Ctrl+W hides the other
// players, and the pick-up key asks for the items around the character.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "core/TextHelpers.h"
#include "gamedata/TalkMgr.h"
#include "platform/Win32.h"
#include "support/GameStageRig.h"
#include "world/ActionQueue.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kCmdPrivateChat = 2055;
constexpr int kCmdAltRightClick = 1284;
constexpr WORD kLookPlayer = 82;
constexpr WORD kPetState = 34967;

class WorldClicksOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    grid_->LoadMap("101");
    g_pSelfData->m_character.SetTile(20, 20);
    Talk().SetPrivateName("");
  }
  void TearDown() override {
    for (const BYTE key : {VK_CONTROL, VK_MENU}) platform::InjectKey(nullptr, key, false);
    GameStageRig::TearDown();
  }
  static CTalkMgr& Talk() { return g_pClientData->m_talkMgr; }
  // A character of a kind standing on a tile, and the screen point on its figure once a frame
  // drew it there.
  POINT Place(DWORD id, int kind, int x, int y, const char* name) {
    SimpleCharacterRecord record{};
    record.id = id;
    record.looks.kind = static_cast<BYTE>(kind);
    std::strncpy(record.texts.name, name, sizeof record.texts.name - 1);
    CSimpleCharacter* node = g_pClientData->m_mapArray.AddCharacter(x, y, id, 0);
    EXPECT_NE(node, nullptr);
    if (node == nullptr) return {};
    node->SetRecord(reinterpret_cast<const BYTE*>(&record), sizeof record);
    node->SetPosition(x, y);
    FramesAfterPicturesLoaded(3);
    // Down from the plate over the figure's head until the pointer rests on the figure.
    for (int below = 8; below <= 96; below += 4) {
      const POINT onFigure{node->m_nPlateX, node->m_nPlateY + below};
      PointAt(onFigure.x, onFigure.y);
      Frame();
      if (root_->HoveredObjectId() == id) return onFigure;
    }
    ADD_FAILURE() << name << ": the pointer finds no point on the figure";
    return {};
  }
  CGameWnd* View() const { return dynamic_cast<CGameWnd*>(root_->m_pGameWnd); }
  static void Hold(BYTE key, bool down) { platform::InjectKey(nullptr, key, down); }
  // A walk asked for or under way.
  static bool Walking() {
    CCharacter& self = g_pSelfData->m_character;
    return self.GetPendingCommand().kind == kActRouteStep || self.m_action.kind == kActWalk ||
           self.m_action.kind == kActRun;
  }
};

TEST_F(WorldClicksOnStage, CtrlAndTheLeftButtonNameAPlayerOrAPetsOwnerForAPrivateMessage) {
  struct Case {
    const char* what;
    int kind;
    const char* name;
    const char* privateName;  // after the click
  };
  const Case cases[] = {
      {"a player", kNodePlayer, "Ann", "Ann"},
      {"a pet with its owner", kNodePet, "小白(Bob)", "Bob"},
      {"a pet without an owner", kNodePet, "小黑", "Bob"},
  };
  DWORD id = 5001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (id != 5001) g_pClientData->m_mapArray.DeleteCharacter(id - 1);
    const POINT at = Place(id, c.kind, 18, 24, c.name);
    stage_->commands.clear();
    Hold(VK_CONTROL, true);
    ClickAt(at.x, at.y);
    Hold(VK_CONTROL, false);
    Frame();
    EXPECT_STREQ(Talk().GetPrivateName(), c.privateName);
    EXPECT_EQ(RootCommands(kCmdPrivateChat).size(), 1u) << "the panel is asked for a private message";
    EXPECT_FALSE(Walking());
    ++id;
  }
  // On the ground Ctrl and the left button walk there, naming nobody.
  g_pClientData->m_mapArray.DeleteCharacter(id - 1);
  Frame();
  stage_->commands.clear();
  Hold(VK_CONTROL, true);
  ClickAt(300, 200);
  Hold(VK_CONTROL, false);
  EXPECT_TRUE(Walking());
  EXPECT_TRUE(RootCommands(kCmdPrivateChat).empty());
}

TEST_F(WorldClicksOnStage, AltAndTheRightButtonAskTheRootAboutTheCharacter) {
  const POINT at = Place(5101, kNodePlayer, 18, 24, "Ann");
  stage_->commands.clear();
  Hold(VK_MENU, true);
  RightClickAt(at.x, at.y);
  Hold(VK_MENU, false);
  Frame();
  const auto asked = RootCommands(kCmdAltRightClick);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, 5101u);
  EXPECT_FALSE(Walking()) << "the click names the character, it does not walk";
}

// Ctrl with the right button asks on the press and again on the release.
TEST_F(WorldClicksOnStage, CtrlAndTheRightButtonAskTheServerAboutAPlayerOrAPet) {
  struct Case {
    const char* what;
    int kind;
    WORD request;
  };
  const Case cases[] = {{"a player", kNodePlayer, kLookPlayer}, {"a pet", kNodePet, kPetState}};
  DWORD id = 5201;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (id != 5201) g_pClientData->m_mapArray.DeleteCharacter(id - 1);
    const POINT at = Place(id, c.kind, 18, 24, "Ann");
    sent_.clear();
    Hold(VK_CONTROL, true);
    RightClickAt(at.x, at.y);
    Hold(VK_CONTROL, false);
    Frame();
    const std::vector<Sent> asked = SentOf(c.request);
    ASSERT_EQ(asked.size(), 2u);
    for (const Sent& request : asked) EXPECT_EQ(request.header.value, id);
    EXPECT_FALSE(Walking());
    ++id;
  }
}

// A double click on the ground latches the walk toward the pointer, which goes on frame after
// frame; a second double click lets it go.
TEST_F(WorldClicksOnStage, ADoubleClickOnTheGroundLatchesTheWalkAndASecondLetsItGo) {
  CGameWnd* view = View();
  ASSERT_NE(view, nullptr);
  DoubleClickAt(300, 200);
  EXPECT_EQ(view->GetMoveLatch(), 1);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(Walking()) << "the latched walk goes on";
  DoubleClickAt(300, 200);
  EXPECT_EQ(view->GetMoveLatch(), 0);
}

// The right button held beside the character turns him toward the pointer on the press, and
// as the pointer goes round him, at most every half second.
TEST_F(WorldClicksOnStage, TheRightButtonHeldBesideTheCharacterTurnsHimTowardThePointer) {
  CGameWnd* view = View();
  ASSERT_NE(view, nullptr);
  g_pSelfData->m_character.SetDirection(0);
  Frame();
  const int ownX = view->m_nScreenX + view->GetOwnScreenX();
  const int ownY = view->m_nScreenY + view->GetOwnScreenY();
  const auto turns = [this] {
    std::vector<int> directions;
    for (const Sent& turn : SentOf(3010)) directions.push_back(turn.header.at10 & 0xFF);
    return directions;
  };
  PointAt(ownX + 64, ownY);
  stage_->PressAt(ownX + 64, ownY, VK_RBUTTON);
  EXPECT_EQ(turns(), std::vector<int>{2}) << "the press turns him right";
  PointAt(ownX, ownY + 40);
  Frame();
  EXPECT_EQ(turns(), (std::vector<int>{2, 4})) << "down toward the pointer";
  PointAt(ownX - 64, ownY);
  Frame();
  EXPECT_EQ(turns(), (std::vector<int>{2, 4})) << "too soon after the last turn";
  now_ += 500;
  PointAt(ownX - 65, ownY);
  Frame();
  EXPECT_EQ(turns(), (std::vector<int>{2, 4, 6})) << "half a second on, left toward the pointer";
  stage_->ReleaseAt(ownX - 65, ownY, VK_RBUTTON);
}

// In PK a left click on a player outside the team chases him; Shift and A each disarm the chase
// and arm it again.
TEST_F(WorldClicksOnStage, InPkShiftAndAArmAndDisarmTheChase) {
  g_pSelfData->m_character.m_record.pkState = 5;
  const POINT at = Place(5301, kNodePlayer, 18, 24, "Ann");
  CGameWnd* view = View();
  ASSERT_NE(view, nullptr);
  ClickAt(at.x, at.y);
  Frame();
  const TargetTrack& chase = view->GetChaseTarget();
  ASSERT_EQ(chase.id, 5301u);
  ASSERT_EQ(chase.armed, 1);
  for (const BYTE key : {static_cast<BYTE>(VK_SHIFT), static_cast<BYTE>('A')}) {
    SCOPED_TRACE(key == VK_SHIFT ? "Shift" : "A");
    PressKey(key);
    EXPECT_EQ(chase.armed, 0);
    PressKey(key);
    EXPECT_EQ(chase.armed, 1);
  }
}

// Ctrl+W hides the other players, whom the pointer then finds no more, and says how to get
// them back; a second Ctrl+W shows them again.
TEST_F(WorldClicksOnStage, CtrlWHidesTheOtherPlayersAndASecondBringsThemBack) {
  const POINT at = Place(5401, kNodePlayer, 18, 24, "Ann");
  CGameWnd* view = View();
  ASSERT_NE(view, nullptr);
  const RECT notice{320, 60, 320 + STRLEN("按Ctrl+W恢复显示其他角色", 1), 72};
  const auto noticeChanged = [&](const std::vector<DWORD>& before) {
    int changed = 0;
    std::size_t i = 0;
    for (int y = notice.top; y < notice.bottom; ++y)
      for (int x = notice.left; x < notice.right; ++x, ++i) changed += Pixel(x, y) != before[i] ? 1 : 0;
    return changed;
  };
  std::vector<DWORD> shown;
  for (int y = notice.top; y < notice.bottom; ++y)
    for (int x = notice.left; x < notice.right; ++x) shown.push_back(Pixel(x, y));

  PressKeyWith(VK_CONTROL, 'W');
  EXPECT_TRUE(view->IsOnlyShowNpc());
  PointAt(at.x + 1, at.y);
  Frame();
  EXPECT_EQ(root_->HoveredObjectId(), 0u) << "the hidden player is not under the pointer";
  EXPECT_GT(noticeChanged(shown), 0) << "the notice is drawn";

  PressKeyWith(VK_CONTROL, 'W');
  EXPECT_FALSE(view->IsOnlyShowNpc());
  PointAt(at.x, at.y);
  Frame();
  EXPECT_EQ(root_->HoveredObjectId(), 5401u);
  EXPECT_EQ(noticeChanged(shown), 0) << "the notice is gone";
}

// The pick-up key asks for every tile around the character that holds a ground item, row by
// row, at most once a second; an item two tiles away is not asked for.
TEST_F(WorldClicksOnStage, ThePickUpKeyAsksForTheItemsAroundTheCharacterOnceASecond) {
  for (const auto& [id, x, y] : {std::tuple{7001u, 21, 21}, std::tuple{7002u, 19, 20}, std::tuple{7003u, 22, 20}}) {
    CSimpleGoodNode* good = g_pClientData->m_mapArray.AddGood(x, y, id, 0);
    ASSERT_NE(good, nullptr);
    good->m_nTileX = x;
    good->m_nTileY = y;
  }
  Frame();
  sent_.clear();  // what the automatic pick-up asked for on its own
  const auto pickedTiles = [this] {
    std::vector<std::pair<int, int>> tiles;
    for (const Sent& pickup : SentOf(1001)) tiles.emplace_back(pickup.header.at6, pickup.header.at8);
    return tiles;
  };
  const std::vector<std::pair<int, int>> around = {{19, 20}, {21, 21}};
  TypeText(u8"`");
  EXPECT_EQ(pickedTiles(), around);
  TypeText(u8"`");
  EXPECT_EQ(pickedTiles(), around) << "within the second";
  now_ += 1000;
  Frame();
  TypeText(u8"`");
  EXPECT_EQ(pickedTiles().size(), 4u) << "a second on";
}

}  // namespace
