// What the world view does with clicks on boards, cottages and pets, with chests beside the
// player, with the hands-free assistant's fight decision and with skill stages, against a
// game-control object that records the requests: an open map, a view that was never drawn and
// the replaceable clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gamedata/MagicDataMgr.h"
#include "support/MagicViewHelpers.h"
#include "housing/HomeDetailMgr.h"
#include "platform/Win32.h"
#include "support/HandsFreeFixture.h"
#include "support/RootPointer.h"
#include "support/RouteThreadWait.h"
#include "support/TestMaps.h"
#include "support/UiTestSupport.h"
#include "ui/AutoTip.h"
#include "world/ActionQueue.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MagicShowControl.h"
#include "world/MagicView.h"
#include "world/MailWalker.h"
#include "world/MapArray.h"
#include "world/PatrolWalker.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

using handsfree::GoodSpec;
using handsfree::HandsFreeFixture;

class GameWndActTest : public HandsFreeFixture {
 protected:
  static constexpr int kOwnX = 40;
  static constexpr int kOwnY = 40;
  void SetUp() override {
    HandsFreeFixture::SetUp();
    savedGrid_ = g_pMapCellGrid;
    g_pMapCellGrid = &grid_;
    ASSERT_TRUE(LoadTestMap(*install_, grid_, "101", OpenMapFile(80, 80)));
    for (int kind : {kActIdle, kActWalk, kActRun, kActAttack, kActMagic}) SetRow(kRowsPlayer + kind, 6, 12);
    root_ = std::make_unique<uitest::TestRoot>(800, 600);
    view_ = new CGameWnd();
    root_->AddControl(view_, -1);
    view_->CControl::Create(root_.get(), 0, 0, 800, 600, 0, 0, nullptr);
    Self().m_record.id = 7;
    Self().SetTile(kOwnX, kOwnY);
    Self().m_action.Start(nullptr, 0, 1, 0);
    view_->BuildBlockWindow(kOwnX, kOwnY);
    g_AutoTip.RemoveAll();
    GetMagicDataMgr().Clear();
  }
  void TearDown() override {
    GetMagicDataMgr().Clear();
    GetMailWalker().Enable(false);
    g_AutoTip.RemoveAll();
    root_.reset();
    g_pMapCellGrid = savedGrid_;
    HandsFreeFixture::TearDown();
  }
  CSimpleCharacter* AddNode(DWORD id, int kind, int x, int y, const char* name = "") {
    CSimpleCharacter* node = Registry().AddCharacter(x, y, id, 0);
    node->SetId(id);
    node->m_record.looks.kind = static_cast<BYTE>(kind);
    node->m_record.looks.body = 120;
    std::strncpy(node->m_record.texts.name, name, sizeof node->m_record.texts.name - 1);
    node->SetPosition(x, y);
    node->m_action.Start(nullptr, kind, 1, 0);
    return node;
  }
  // The pending attack on a character taken as the next step.
  void AttackNow(DWORD id) {
    NextStepMayGo();
    SNextAction& pending = Self().GetPendingCommand();
    pending.Clear();
    pending.kind = kActAttack;
    pending.targetId = id;
    view_->PlayerDoNextStep();
  }
  std::vector<int> Ids() const { return RequestIds(); }
  // The own character idle and free to take its next step.
  void NextStepMayGo() {
    Self().m_action.Start(nullptr, 0, 1, 0);
    Self().m_nWaiting = 0;
    view_->Msg(2315, 0, 0);
  }

  CMapCellGrid grid_;
  CMapCellGrid* savedGrid_ = nullptr;
  std::unique_ptr<uitest::TestRoot> root_;
  CGameWnd* view_ = nullptr;
};

TEST_F(GameWndActTest, BoardsAreAskedForByClickAndDoubleClick) {
  CSimpleCharacter* board = AddNode(500, kNodeNpc, kOwnX + 2, kOwnY);
  board->m_record.looks.body = 101;
  EXPECT_EQ(view_->ClickObject(500, 0), 1);
  EXPECT_EQ(view_->ClickObject(500, 1), 1);
  ASSERT_EQ(requests.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(requests[i].header.id, 1408);
    EXPECT_EQ(requests[i].header.value, 500);
  }
  EXPECT_EQ(requests[0].header.at6, 0);
  EXPECT_EQ(requests[1].header.at6, 3);

  // While the mail delivery walks no NPC is addressed.
  GetMailWalker().Enable(true);
  view_->ClickObject(500, 0);
  EXPECT_EQ(requests.size(), 2u);
}

// In a PK state a click on a player outside the own team chases him; a click on the team's
// leader or one of its members addresses him as any click does.
TEST_F(GameWndActTest, PkClicksChaseOnlyPlayersOutsideTheTeam) {
  Self().m_record.pkState = 5;
  TeamMemberRecord leader{0, 1, 0, "队长"};
  TeamMemberRecord member{0, 0, 0, "队员"};
  g_pGameData->m_teamList.Add(leader);
  g_pGameData->m_teamList.Add(member);
  const struct {
    DWORD id;
    const char* name;
    bool chased;
  } cases[] = {{800, "队长", false}, {801, "队员", false}, {802, "路人", true}};
  CRootPointer pointer(*root_);
  for (const auto& c : cases) {
    AddNode(c.id, kNodePlayer, kOwnX + 2, kOwnY, c.name);
    view_->GetChaseTarget().Set(nullptr);
    root_->SetCursorKind(static_cast<int>(c.id), nullptr);
    pointer.PressAt(400, 300);
    EXPECT_EQ(view_->GetChaseTarget().id == c.id, c.chased) << c.name;
    pointer.ReleaseAt(400, 300);
  }
  root_->ClearCursorKind();
  g_pGameData->m_teamList.Clear();
}

TEST_F(GameWndActTest, ACottageOpensItsEntryWindowOrIsEnteredOnADoubleClick) {
  CSimpleCharacter* cottage = AddNode(600, kNodeNpc, kOwnX + 3, kOwnY);
  cottage->m_record.looks.weapon = 0x0200;
  view_->ClickObject(600, 0);
  EXPECT_EQ(g_HomeDetailMgr.GetEntryHouseId(), 600u) << "the entry window's house";
  g_HomeDetailMgr.SetEntryHouseId(0);
  EXPECT_EQ(g_pSelfData->m_helper.CountFrameMsg(4357, 1, 0), 1);
  EXPECT_TRUE(requests.empty());
  view_->ClickObject(600, 1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, std::string("\x58\x02\0\0", 4)) << "the cottage id as body";

  // Any other NPC is addressed.
  AddNode(601, kNodeNpc, kOwnX + 4, kOwnY);
  view_->ClickObject(601, 0);
  EXPECT_EQ(Ids().back(), 1010);
}

TEST_F(GameWndActTest, PetClicksByOwnerAndState) {
  Self().m_record.petId = 700;
  struct Case {
    DWORD id;
    DWORD state;
    int skill;  // 0: walked to
    int a;
  };
  const Case cases[] = {{700, 0x80000, 7, 1}, {700, 0, 0, 0}, {701, 0x80000, 251, 4}, {701, 0x200000, 253, 4},
                        {701, 0, 0, 0}};
  // The pet skill table is not what is checked here: it knows no skill and lets every one pass.
  for (const Case& c : cases) {
    CSimpleCharacter* pet = Registry().GetCharacter(c.id);
    if (pet == nullptr) pet = AddNode(c.id, kNodePet, kOwnX + 2, kOwnY + 2);
    pet->m_record.state = c.state;
    requests.clear();
    Self().GetPendingCommand().Clear();
    view_->ClickObject(c.id, 0);
    if (c.skill == 0) {
      EXPECT_TRUE(requests.empty()) << c.id;
      EXPECT_EQ(Self().GetPendingCommand().kind, kActRouteStep) << c.id;
      continue;
    }
    ASSERT_EQ(requests.size(), 1u) << c.id;
    EXPECT_EQ(requests[0].header.id, 1299);
    EXPECT_EQ(requests[0].header.value, static_cast<std::int32_t>(c.id));
    EXPECT_EQ(requests[0].header.at6, c.a);
    EXPECT_EQ(requests[0].header.at8, c.skill);
  }
}

TEST_F(GameWndActTest, NamedChestsNeedTheirKeyAndABagSlot) {
  CSimpleCharacter* chest = AddNode(800, kNodeMonster, kOwnX + 1, kOwnY, "赤金宝箱");
  chest->m_record.looks.body = 277;
  AttackNow(800);
  EXPECT_TRUE(requests.empty());
  ASSERT_EQ(g_AutoTip.GetTips().size(), 1u);
  EXPECT_EQ(Self().GetPendingCommand().kind, kActIdle);

  Put(CCtrlGoodIcon::kPackWholeBag, 0, GoodSpec{31, "赤金钥匙", 268, 1});
  CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[0].SetShape(1815);
  for (int slot = 1; slot < 43; ++slot) Put(CCtrlGoodIcon::kPackWholeBag, slot, GoodSpec{100u + slot, "石头", 1, 1});
  AttackNow(800);
  EXPECT_TRUE(requests.empty()) << "a full bag";
  EXPECT_EQ(g_AutoTip.GetTips().size(), 2u);

  CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[42].SetId(0);
  AttackNow(800);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header.id, 657);
  EXPECT_EQ(requests[0].header.value, 800);

  // Other chests open at once.
  AddNode(801, kNodeMonster, kOwnX, kOwnY + 1, "宝箱")->m_record.looks.body = 259;
  AttackNow(801);
  EXPECT_EQ(Ids().back(), 657);
  EXPECT_EQ(requests.back().header.value, 801);
}

// A click on a chest across the map asks to open it at once; the player does not walk there.
TEST_F(GameWndActTest, AClickedChestOpensWhereverItStands) {
  AddNode(802, kNodeMonster, kOwnX + 5, kOwnY + 3, "宝箱")->m_record.looks.body = 259;
  CRootPointer pointer(*root_);
  root_->SetCursorKind(802, nullptr);
  pointer.PressAt(400, 300);
  pointer.ReleaseAt(400, 300);
  root_->ClearCursorKind();
  view_->DealPlayer();
  ASSERT_EQ(Ids(), std::vector<int>{657});
  EXPECT_EQ(requests[0].header.value, 802);
  EXPECT_EQ(Self().GetPendingCommand().kind, kActIdle);
  EXPECT_EQ(Self().m_action.kind, kActIdle) << "no step toward it";
}

TEST_F(GameWndActTest, AFightersWeaponSkillGivesTheAttackItsStyle) {
  Self().m_record.classId = 0;
  Self().m_record.looks.weapon = 3;
  Self().m_record.mp = 50;
  MagicEntry whirl{};
  whirl.record.id = 50;
  whirl.record.kind = 1;
  whirl.record.mpCost = 10;
  GetMagicDataMgr().Add(whirl);
  AddNode(900, kNodeMonster, kOwnX + 1, kOwnY, "野狼");
  AddNode(901, kNodePlayer, kOwnX - 1, kOwnY, "路人");
  struct Case {
    DWORD target;
    int magic;
    int sentMagic;
    int style;  // -1: random
  };
  const Case cases[] = {{900, 50, 50, 2}, {900, 62, 0, 1}, {901, 60, 0, 0}, {900, 0, 0, -1}};
  for (const Case& c : cases) {
    requests.clear();
    NextStepMayGo();
    SNextAction& pending = Self().GetPendingCommand();
    pending.Clear();
    pending.kind = kActAttack;
    pending.targetId = c.target;
    pending.magicId = c.magic;
    view_->PlayerDoNextStep();
    ASSERT_EQ(requests.size(), 1u) << c.magic;
    EXPECT_EQ(requests[0].header.id, 3014);
    EXPECT_EQ(requests[0].header.at6, c.sentMagic) << c.magic << ": 62 is not known";
    if (c.style >= 0) {
      EXPECT_EQ(requests[0].header.at10 >> 8, c.style) << c.magic;
    }
  }
  Self().m_record.mp = 10;
  requests.clear();
  NextStepMayGo();
  SNextAction& pending = Self().GetPendingCommand();
  pending.Clear();
  pending.kind = kActAttack;
  pending.targetId = 900;
  pending.magicId = 50;
  view_->PlayerDoNextStep();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header.at6, 0) << "the cost is not below the mana";
}

TEST_F(GameWndActTest, ACastFromAnItemIsAskedForWithTheItem) {
  struct Case {
    std::int32_t good;
    WORD request;
  };
  for (const Case& c : {Case{0, 3017}, Case{5555, 1006}}) {
    SCOPED_TRACE(c.good);
    requests.clear();
    NextStepMayGo();
    Self().GetPendingCommand() = MagicCast(kOwnX + 2, kOwnY, 0, 31, c.good);
    view_->PlayerDoNextStep();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header.id, c.request);
    EXPECT_EQ(requests[0].header.at6, 31);
    EXPECT_EQ(requests[0].header.at8, kOwnX + 2);
    if (c.good != 0) {
      EXPECT_EQ(requests[0].body, std::string(reinterpret_cast<const char*>(&c.good), sizeof c.good));
    }
  }
}

TEST_F(GameWndActTest, TheAssistantFollowsItsTargetAndGivesUpAnUnreachableOne) {
  Activate();
  Self().m_record.classId = 0;
  CSimpleCharacter* wolf = AddNode(950, kNodeMonster, kOwnX + 4, kOwnY, "野狼");
  wolf->m_record.nameColour = 255;
  view_->DealPlayer();
  EXPECT_EQ(GetAutoPlay().GetTarget(), 950u);
  ASSERT_FALSE(requests.empty());
  EXPECT_TRUE(requests[0].header.id == 3011 || requests[0].header.id == 3013) << requests[0].header.id;

  // Walled in: no way leads to the target, which is given up for a while.
  requests.clear();
  NextStepMayGo();
  Self().GetPendingCommand().Clear();
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) grid_.SetBlocked(kOwnX + dx, kOwnY + dy);
  view_->BuildBlockWindow(kOwnX, kOwnY);
  GetAutoPlay().SetTarget(950, kOwnX + 4, kOwnY);
  EXPECT_EQ(view_->DealAutoFight(GetAutoPlay()), CAutoPlay::kApproach);
  EXPECT_TRUE(requests.empty());
  EXPECT_FALSE(GetAutoPlay().IsHuntable(wolf)) << "marked unreachable";
}

// With nothing to fight the assistant walks from patrol point to patrol point: the next point
// becomes the patrol walker's goal, its route comes from the route thread and the character
// steps along it; once there, the point after it is next.
TEST_F(GameWndActTest, WithNothingToFightTheAssistantWalksItsPatrolPoints) {
  Activate();
  CPatrolWalker& patrol = *GetAutoPlay().GetPatrolWalker();
  ASSERT_TRUE(patrol.AddPoint(&grid_, kOwnX + 20, kOwnY));
  ASSERT_TRUE(patrol.AddPoint(&grid_, kOwnX, kOwnY + 20));
  const auto goal = [&patrol] { return PathPoint{patrol.GetDest().x, patrol.GetDest().y}; };

  view_->DealPlayer();
  EXPECT_EQ(goal(), (PathPoint{kOwnX, kOwnY + 20})) << "the point after the current one";
  EXPECT_TRUE(GetAutoPlay().IsRoaming());
  WaitComputed(GetRouteFinder());
  for (int frame = 0; frame < 10 && requests.empty(); ++frame) view_->DealPlayer();
  ASSERT_FALSE(requests.empty()) << "the character walks the route";
  EXPECT_TRUE(requests[0].header.id == 3011 || requests[0].header.id == 3013) << requests[0].header.id;
  EXPECT_GT(Self().m_action.deltaY, 0) << "southward, toward the point";

  // Near the point the walk is done and the next point is taken.
  NextStepMayGo();
  Self().GetPendingCommand().Clear();
  Self().SetTile(kOwnX, kOwnY + 18);
  view_->BuildBlockWindow(kOwnX, kOwnY + 18);
  for (int frame = 0; frame < 3 && goal() != PathPoint{kOwnX + 20, kOwnY}; ++frame) view_->DealPlayer();
  EXPECT_EQ(goal(), (PathPoint{kOwnX + 20, kOwnY}));
  WaitComputed(GetRouteFinder());

  patrol.RemovePointsNear(&grid_, 0, 0, 1000);
  patrol.Reset(true);
}

// Switched on with no patrol point given on this map and nothing in sight, the assistant lays
// its patrol over the whole map (an 80 × 80 map takes a 32-tile lattice starting 16 in) and
// walks to the point nearest to the character first; the points of the map it came from are
// not walked here.
TEST_F(GameWndActTest, WithNothingInSightAndNoPointsGivenTheAssistantPatrolsTheWholeMap) {
  CMapCellGrid lastMap;
  ASSERT_TRUE(LoadTestMap(*install_, lastMap, "102", OpenMapFile(40, 40)));
  for (const bool cameFromAnotherMap : {false, true}) {
    SCOPED_TRACE(cameFromAnotherMap ? "points of the last map" : "no points");
    Activate();
    CPatrolWalker& patrol = *GetAutoPlay().GetPatrolWalker();
    ASSERT_TRUE(patrol.GetPoints().empty());
    if (cameFromAnotherMap) {
      ASSERT_TRUE(patrol.AddPoint(&lastMap, 10, 10));
      ASSERT_TRUE(patrol.AddPoint(&lastMap, 30, 30));
    }

    view_->DealPlayer();
    std::vector<PathPoint> points;
    for (const WalkDest& point : patrol.GetPoints()) points.push_back({point.x, point.y});
    EXPECT_EQ(points, (std::vector<PathPoint>{{48, 16}, {16, 16}, {16, 48}, {48, 48}}));
    EXPECT_EQ((PathPoint{patrol.GetDest().x, patrol.GetDest().y}), (PathPoint{48, 48})) << "the nearest point";
    EXPECT_TRUE(GetAutoPlay().IsRoaming());
    // Frames a tenth of a second apart, as the route thread hands its route over.
    requests.clear();
    for (int frame = 0; frame < 20 && requests.empty(); ++frame) {
      WaitComputed(GetRouteFinder());
      m_now += 100;
      view_->DealPlayer();
    }
    ASSERT_FALSE(requests.empty()) << "the character walks the route";
    EXPECT_TRUE(requests[0].header.id == 3011 || requests[0].header.id == 3013) << requests[0].header.id;
    EXPECT_GT(Self().m_action.deltaX + Self().m_action.deltaY, 0) << "south-east, toward the point";
    WaitComputed(GetRouteFinder());

    patrol.RemovePointsNear(&grid_, 0, 0, 1000);
    patrol.Reset(true);
    Self().SetTile(kOwnX, kOwnY);
    Self().m_action.Start(nullptr, 0, 1, 0);
    view_->BuildBlockWindow(kOwnX, kOwnY);
  }
}

TEST_F(GameWndActTest, TheDeleteKeyTogglesTheAssistantsStatistics) {
  EXPECT_TRUE(view_->OnKeyDown(0, VK_DELETE));
  EXPECT_TRUE(GetAutoPlay().IsShowingStatistics());
  EXPECT_TRUE(view_->OnKeyDown(0, VK_DELETE));
  EXPECT_FALSE(GetAutoPlay().IsShowingStatistics());
}

// A stage that lasts a given number of frames.
class CountedStage : public CMagicStage {
 public:
  explicit CountedStage(int frames) : frames_(frames) {}
  bool Deal(int) override { return --frames_ > 0; }

 private:
  int frames_;
};

TEST_F(GameWndActTest, AnOtherCharactersAttackEndsWithItsStage) {
  CSimpleCharacter* fighter = AddNode(960, kNodeMonster, kOwnX + 5, kOwnY, "野狼");
  SNextAction attack{};
  attack.kind = kActAttack;
  attack.targetId = 7;
  fighter->m_action.Start(&attack, kNodeMonster, 1, 0);
  fighter->m_action.frameCount = 30;
  fighter->SetMagicCase(new CountedStage(3));
  for (int i = 0; i < 2; ++i) view_->DealCharacter();
  EXPECT_EQ(fighter->m_action.kind, kActAttack);
  view_->DealCharacter();
  view_->DealCharacter();
  EXPECT_NE(fighter->m_action.kind, kActAttack) << "the stage ended after three frames";
}

// A command the player gives while the own figure plays a face action is taken in the same
// frame, as from standing.
TEST_F(GameWndActTest, ACommandWaitingBehindAFaceActionIsTakenAtOnce) {
  AddNode(902, kNodeMonster, kOwnX + 1, kOwnY, "野狼");
  NextStepMayGo();
  SNextAction face{};
  face.kind = kActFace;
  face.direction = 2;
  Self().m_action.Start(&face, 0, 1, 0);
  ASSERT_LT(Self().m_action.frame, Self().m_action.frameCount);
  SNextAction& pending = Self().GetPendingCommand();
  pending.Clear();
  pending.kind = kActAttack;
  pending.targetId = 902;
  requests.clear();
  view_->DealPlayer();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header.id, 3014);
  EXPECT_EQ(Self().m_action.kind, kActAttack);
}

// Skill 37 charges while its key is held: F1 asks for the charge, letting F1 go releases it;
// a key that comes up with nothing charged sends nothing.
TEST_F(GameWndActTest, TheChargedSkillIsReleasedWhenItsKeyComesUp) {
  MagicEntry charge{};
  charge.record.id = 37;
  charge.record.kind = 1;
  GetMagicDataMgr().Add(charge);
  const DWORD keys[4] = {37, 0, 0, 0};  // key 1 holds own skill 37
  Self().SetSkillKeys(keys);
  root_->SetFocusWnd(view_);
  requests.clear();
  root_->Key(kEvKeyDown, VK_F1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header.id, 3018);
  EXPECT_EQ(requests[0].header.at6, 37) << "the charge starts";
  root_->Key(kEvKeyUp, VK_F1);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].header.id, 3018);
  EXPECT_EQ(requests[1].header.at6, 37 | 1 << 8) << "the charge is released";
  root_->Key(kEvKeyUp, VK_F1);
  EXPECT_EQ(requests.size(), 2u);
}

// While the own figure holds the posture of skill 14, a right click asks to leave it as long as
// the posture's timed show has time left, and does nothing else either way.
TEST_F(GameWndActTest, ARightClickLeavesAHeldPosture) {
  const std::string magic = datakit::magic::BuildMagicFile("effect 1 1 4 40 0 0 1 4 1 0\nmagic 514 0 m 0 0 0\nstage 1 1 0x20\n");
  GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "test");
  magic_show_t* posture = CreateMagicOnView(514, 0, 7, 7);
  ASSERT_NE(posture, nullptr);
  posture->ref->values[1] = 3000;
  Self().m_record.state |= kStatePosture;
  const POINT away{view_->GetOwnScreenX() + 200, view_->GetOwnScreenY()};
  requests.clear();
  root_->Msg(kEvRButtonDown, MakeEventPos(away.x, away.y), 0);
  root_->Msg(kEvRButtonUp, MakeEventPos(away.x, away.y), 0);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header.id, 3018);
  EXPECT_EQ(requests[0].header.at6, 14);
  EXPECT_EQ(Self().GetPendingCommand().kind, kActIdle) << "no walk toward the pointer";
  posture->ref->values[1] = 0;
  root_->Msg(kEvRButtonDown, MakeEventPos(away.x, away.y), 0);
  root_->Msg(kEvRButtonUp, MakeEventPos(away.x, away.y), 0);
  EXPECT_EQ(requests.size(), 1u);
  GetMagicShowControl().ClearShows();
  GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
}

}  // namespace
