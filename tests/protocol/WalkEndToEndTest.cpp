// The own character walked by clicks, keys and the follow key in a world view that was never
// drawn, connected to the scripted game server: each frame the client's messages are drained and
// the own character dealt; the server answers every walk and run with its acknowledgement (or a
// correction, or silence) and records what arrived.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "support/TestMaps.h"
#include "support/ProtocolFixture.h"
#include "support/RootPointer.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "gamedata/MagicDataMgr.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "world/XmlAutoPickMgr.h"

using namespace testserver;

namespace {

constexpr int kScreenX = 416;
constexpr int kScreenY = 336;
constexpr WORD kWalk = 3011;
constexpr WORD kRun = 3013;
constexpr WORD kAttack = 3014;
constexpr WORD kMagic = 3017;

class WalkEndToEnd : public ProtocolTest {
 protected:
  static constexpr int kOwnX = 40;
  static constexpr int kOwnY = 40;
  void SetUp() override {
    ProtocolTest::SetUp();
    g_pMapCellGrid = &grid_;
    ASSERT_TRUE(LoadTestMap(install_, grid_, "101", OpenMapFile(80, 80)));
    for (int row : {kActIdle, kActWalk, kActRun}) {
      g_pClientData->m_charInfo.rows[kRowsPlayer + row].value[3] = 4;
      g_pClientData->m_charInfo.rows[kRowsPlayer + row].value[4] = 6;
    }
    CCharacter& self = g_pSelfData->m_character;
    self.m_record.id = 7;
    self.m_record.hp = 100;
    self.SetTile(kOwnX, kOwnY);
    self.m_action.Start(nullptr, 0, 1, 0);
    view_ = new CGameWnd();
    root_->AddControl(view_, -1);
    view_->CControl::Create(root_.get(), 0, 0, 800, 600, 0, 0, nullptr);
    // The root fills the screen as the program's does, and the pointer's main window is there
    // before a test holds a key: its activation would let the key go.
    root_->ReSize(800, 600);
    pointer_.emplace(*root_);
    pointer_->PointAt(0, 0);
  }
  void TearDown() override {
    platform::SetTickSource(nullptr);
    platform::InjectKey(nullptr, VK_SHIFT, false);
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    if (server_) server_->WaitDone(3000);
    g_pMapCellGrid = nullptr;
    ProtocolTest::TearDown();
  }

  void Connect(Script script) {
    StartServer(std::move(script));
    g_pGameNet->Connect(0, false);
    ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << Errors();
  }
  // One frame: the window of blocked tiles around the own tile, then the own character dealt.
  void Frame() {
    view_->BuildBlockWindow(Self().GetTileX(), Self().GetTileY());
    view_->DealPlayer();
    view_->DealCharacter();
  }
  // Frames until the own character stands idle on the tile with every request answered.
  bool WalkUntil(int x, int y) {
    return Pump([&] {
      Frame();
      return Self().GetTileX() == x && Self().GetTileY() == y && Self().m_action.kind == kActIdle &&
             Self().m_nWaiting == 0 && Self().GetPendingCommand().kind == kActIdle;
    });
  }
  // The screen point of a tile's centre, seen from where the own character stands.
  POINT ScreenOf(int x, int y) {
    return POINT{kScreenX + (x - Self().GetTileX()) * 64, kScreenY + (y - Self().GetTileY()) * 32};
  }
  // The tiles the movement requests of one id asked for, in order.
  std::vector<POINT> Requested(WORD id) const {
    std::vector<POINT> tiles;
    for (const ReceivedMessage& m : server_->Received())
      if (m.header.id == id) tiles.push_back(POINT{m.header.at8, m.header.at10});
    return tiles;
  }
  std::size_t Count(WORD id) const { return Requested(id).size(); }
  std::string Errors() const {
    std::string all;
    for (const std::string& e : server_->Errors()) all += e + "\n";
    return all;
  }
  static Script AnswerMoves() { return {Accept(), On(kWalk, Send(416)), On(kRun, Send(416)), WaitClose()}; }

  CMapCellGrid grid_;
  CGameWnd* view_ = nullptr;
  std::optional<CRootPointer> pointer_;
};

TEST_F(WalkEndToEnd, ALeftClickWalksAndARightClickRunsEachStepAnswered) {
  Connect(AnswerMoves());
  const POINT walkTo = ScreenOf(kOwnX + 3, kOwnY);
  pointer_->PressAt(walkTo.x, walkTo.y);
  pointer_->ReleaseAt(walkTo.x, walkTo.y);
  ASSERT_TRUE(WalkUntil(kOwnX + 3, kOwnY)) << Errors();
  const std::vector<POINT> walks = Requested(kWalk);
  const std::vector<POINT> runs = Requested(kRun);
  // A plain click walks by route steps of up to two tiles: the odd tile as a walk, then a run of
  // two to the tile clicked.
  ASSERT_EQ(walks.size(), 1u);
  EXPECT_EQ(walks.front().x, kOwnX + 1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs.front().x, kOwnX + 3);
  EXPECT_EQ(runs.front().y, kOwnY);

  const POINT runTo = ScreenOf(kOwnX + 3, kOwnY + 6);
  pointer_->PressAt(runTo.x, runTo.y, VK_RBUTTON);
  pointer_->ReleaseAt(runTo.x, runTo.y, VK_RBUTTON);
  ASSERT_TRUE(WalkUntil(kOwnX + 3, kOwnY + 6)) << Errors();
  const std::vector<POINT> later = Requested(kRun);
  ASSERT_EQ(later.size(), runs.size() + 3) << "three strides of two rows";
  EXPECT_EQ(later.back().y, kOwnY + 6);
  EXPECT_EQ(Self().GetMoveMode(), 1) << "the last step was confirmed";
  EXPECT_TRUE(server_->Errors().empty()) << Errors();
}

TEST_F(WalkEndToEnd, ACorrectionPutsTheFigureBackAndHoldsCommands) {
  MsgHeader refusal{};
  refusal.id = 418;
  refusal.at6 = 3;
  refusal.at8 = kOwnX;
  refusal.at10 = kOwnY;
  Connect({Accept(), On(kWalk, SendMessage(refusal)), WaitClose()});
  const POINT to = ScreenOf(kOwnX + 1, kOwnY);
  pointer_->PressAt(to.x, to.y);
  pointer_->ReleaseAt(to.x, to.y);
  ASSERT_TRUE(Pump([&] {
    Frame();
    return Self().m_dwRefusalTick != 0;
  })) << Errors();
  // From the refusal on the program's clock stands still, so the refusal stays fresh however
  // slowly the machine runs: the clicked tile is asked for again only once the hold lapses.
  const std::uint64_t refused = Self().m_dwRefusalTick;
  platform::SetTickSource([refused] { return refused; });
  // Back on its tile and standing; whether the click is still pending to be asked again depends
  // on how far the step had gone when the correction came, but nothing goes out while it holds.
  ASSERT_TRUE(Pump([&] {
    Frame();
    return Self().GetTileX() == kOwnX && Self().GetTileY() == kOwnY && Self().m_action.kind == kActIdle &&
           Self().m_nWaiting == 0;
  })) << Errors();
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(Count(kWalk), 1u);
  EXPECT_EQ(Self().GetPixelX(), 0);
}

TEST_F(WalkEndToEnd, ASilentServerLetsTheStepLapseAfterTwentySeconds) {
  Connect({Accept(), WaitClose()});
  const POINT to = ScreenOf(kOwnX + 1, kOwnY);
  pointer_->PressAt(to.x, to.y);
  pointer_->ReleaseAt(to.x, to.y);
  ASSERT_TRUE(Pump([&] {
    Frame();
    return Count(kWalk) == 1;
  })) << Errors();
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(Self().GetTileX(), kOwnX + 1);
  EXPECT_LT(Self().GetPixelX(), 0) << "held short of the tile";
  std::uint64_t later = GetTickCount() + 20001;
  platform::SetTickSource([&] { return later; });
  for (int i = 0; i < 3; ++i) Frame();
  platform::SetTickSource(nullptr);
  EXPECT_EQ(Self().GetTileX(), kOwnX);
  EXPECT_EQ(Self().GetPixelX(), 0);
  EXPECT_EQ(Count(kWalk), 1u) << "the last command went with the undone step";
}

TEST_F(WalkEndToEnd, ShiftClickOnAPlayerWalksToItAtOnce) {
  Connect(AnswerMoves());
  CMapArray& registry = g_pClientData->m_mapArray;
  // Five tiles off, the farthest the screen shows to the right (six would stand at x 800).
  CSimpleCharacter* player = registry.AddCharacter(kOwnX + 5, kOwnY, 301, 0);
  player->SetId(301);
  std::memcpy(player->m_record.texts.name, "friend", 7);
  player->SetPosition(kOwnX + 5, kOwnY);
  player->m_action.Start(nullptr, 0, 1, 0);
  // The view is never drawn here: the hover a drawn frame finds under the pointer is set.
  root_->SetCursorKind(301, nullptr);
  platform::InjectKey(nullptr, VK_SHIFT, true);
  const POINT at = ScreenOf(kOwnX + 5, kOwnY);
  pointer_->PressAt(at.x, at.y);
  pointer_->ReleaseAt(at.x, at.y);
  platform::InjectKey(nullptr, VK_SHIFT, false);
  root_->ClearCursorKind();
  ASSERT_EQ(view_->GetFollowTarget().id, 301u);
  ASSERT_TRUE(Pump([&] {
    Frame();
    const int gap = std::max(std::abs(Self().GetTileX() - player->m_nTileX), std::abs(Self().GetTileY() - player->m_nTileY));
    return gap <= 1 && Self().m_action.kind == kActIdle && Self().m_nWaiting == 0;
  })) << Errors();
  EXPECT_GE(Count(kRun) + Count(kWalk), 2u);
  EXPECT_EQ(Self().GetTileY(), kOwnY);
  const std::size_t sent = Count(kRun) + Count(kWalk);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Count(kRun) + Count(kWalk), sent) << "next to the target the follow rests";
}

// The hands-free assistant switched on for a character of a class, with a wolf three tiles away.
class AssistantEndToEnd : public WalkEndToEnd {
 protected:
  void SetUp() override {
    WalkEndToEnd::SetUp();
    for (int row : {kActAttack, kActMagic}) {
      g_pClientData->m_charInfo.rows[kRowsPlayer + row].value[3] = 4;
      g_pClientData->m_charInfo.rows[kRowsPlayer + row].value[4] = 6;
    }
    GetMagicDataMgr().Clear();
    GetAutoPickMgr().SetDefaultFlag();
    g_pSelfData->m_helper.SetStatus(10, true);
    GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, true);
    GetAutoPlay().Reset();
    GetAutoPlay().Switch(true);
    CSimpleCharacter* wolf = g_pClientData->m_mapArray.AddCharacter(kOwnX + 3, kOwnY, kWolf, 0);
    wolf->SetId(kWolf);
    wolf->m_record.looks.kind = kNodeMonster;
    wolf->m_record.looks.body = 120;
    wolf->m_record.nameColour = 255;
    std::memcpy(wolf->m_record.texts.name, "野狼", sizeof "野狼");
    wolf->SetPosition(kOwnX + 3, kOwnY);
    wolf->m_action.Start(nullptr, kNodeMonster, 1, 0);
  }
  void TearDown() override {
    GetAutoPlay().Reset();
    GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, false);
    GetMagicDataMgr().Clear();
    WalkEndToEnd::TearDown();
  }
  // Frames until the server received a request of this id.
  bool DealUntil(WORD id) {
    return Pump([&] {
      Frame();
      return Count(id) != 0;
    });
  }
  // The first request of this id (the server's record is a copy taken now).
  MsgHeader First(WORD id) const {
    for (const ReceivedMessage& m : server_->Received())
      if (m.header.id == id) return m.header;
    return MsgHeader{};
  }

  static constexpr DWORD kWolf = 501;
};

TEST_F(AssistantEndToEnd, AFighterWalksUpToTheMonsterAndAttacksIt) {
  Connect(AnswerMoves());
  Self().m_record.classId = 0;
  ASSERT_TRUE(DealUntil(kAttack)) << Errors();
  EXPECT_GE(Count(kWalk) + Count(kRun), 1u) << "it approached first";
  const MsgHeader attack = First(kAttack);
  EXPECT_EQ(attack.value, static_cast<std::int32_t>(kWolf));
  EXPECT_EQ(attack.at10 & 0xFF, 2) << "facing right";
  EXPECT_EQ(std::max(std::abs(Self().GetTileX() - (kOwnX + 3)), std::abs(Self().GetTileY() - kOwnY)), 1);
  EXPECT_TRUE(server_->Errors().empty()) << Errors();
}

TEST_F(AssistantEndToEnd, AMagicianCastsItsSkillFromWhereItStands) {
  Connect(AnswerMoves());
  Self().m_record.classId = 1;
  Self().m_record.mp = 100;
  MagicEntry bolt{};
  bolt.record.id = 2;
  bolt.record.kind = 1;
  bolt.record.mpCost = 5;
  GetMagicDataMgr().Add(bolt);
  GetAutoPickMgr().SetAutoFlagOn(6, true);
  ASSERT_TRUE(DealUntil(kMagic)) << Errors();
  const MsgHeader cast = First(kMagic);
  EXPECT_EQ(cast.value, static_cast<std::int32_t>(kWolf));
  EXPECT_EQ(cast.at6, 2);
  EXPECT_EQ(cast.at8, kOwnX + 3);
  EXPECT_EQ(Count(kWalk) + Count(kRun), 0u) << "three tiles is within a magician's reach";
}

}  // namespace
