// The Slime of the sample world fought by the real client: the game server places it as the
// sample account's journey does, each answered blow lowers the bar the client draws over it,
// the last kills it for experience and gold, and it comes back whole. The skill book arrives
// with its keys, the S key's window shows the skills held, and a skill cast at the Slime deals
// that skill's damage. The contract window's hours start the hands-free fight, which the
// world's contract keeps by its clock: stopped and started again, and ended when used up; the
// Slime is a monster the assistant hunts.
#include <algorithm>
#include <string>

#include "SampleAccount.h"
#include "gamedata/MagicDataMgr.h"
#include "hud/MonitorWndQ.h"
#include "items/CtrlSkillButton.h"
#include "items/SkillWndS.h"
#include "mainwnd/Input.h"
#include "social/MasterSearchWnds.h"
#include "support/RootPointer.h"
#include "support/SampleWorldFixture.h"
#include "world/AutoPlay.h"
#include "world/ActionQueue.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "world/XmlAutoPickMgr.h"

using namespace testserver;
namespace sample = datakit::sample;

namespace {

class SampleWorldCombat : public SampleWorld {
 protected:
  void SetUp() override {
    SampleWorld::SetUp();
    GetMagicDataMgr().ShutDown();
    Self().m_record.id = sample::kOwnId;
    Self().m_record.money = sample::kGold;
    g_pMainInput = &input_;
  }
  void TearDown() override {
    g_pMainInput = nullptr;
    GetMagicDataMgr().ShutDown();
    SampleWorld::TearDown();
  }

  static CSimpleCharacter* Slime() { return g_pClientData->m_mapArray.GetCharacter(sample::kMonsterId); }

  // The game server places the Slime with the sample account's record; then the world answers.
  void Enter() { ASSERT_NO_FATAL_FAILURE(Enter(LoadWorld())); }
  void Enter(std::shared_ptr<CWorld> world) {
    ASSERT_NE(world, nullptr);
    MsgHeader appear{};
    appear.id = 10;
    appear.value = static_cast<std::int32_t>(sample::kMonsterId);
    appear.at6 = sample::kMonsterX;
    appear.at8 = sample::kMonsterY;
    StartServer({Accept(), SendMessage(appear, datakit::MonsterRecordBytes()), World(), WaitClose()}, world);
    g_pGameNet->Connect(0, false);
    ASSERT_TRUE(Pump([] { return Slime() != nullptr; })) << ServerErrors();
  }
  // Waits for the answer to the attack just asked for and lands its hits, as the stroke of the
  // attack's figure does in the running client.
  void Land() {
    ASSERT_TRUE(Pump([] { return !Self().IsWaitingReply(); })) << ServerErrors();
    ApplyTargetData(Self().m_action.hitChain);
  }
  void Leave() {
    g_pGameNet->Close(0);
    ASSERT_TRUE(server_->WaitDone(3000));
    EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
  }

  CInput input_;
};

// The contract of the hands-free fight: the contract window opens from the head-up display's
// quick-play entry while the player holds none, its hours start the fight and the same entry
// stops and starts it again. One contracted hour lasts two seconds in this world.
class SampleWorldContract : public SampleWorldCombat {
 protected:
  void SetUp() override {
    SampleWorldCombat::SetUp();
    GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, false);
    Self().m_record.level = 20;
  }
  void TearDown() override {
    GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, false);
    g_pSelfData->m_helper.m_autoFight = {};
    SampleWorldCombat::TearDown();
  }
  void EnterWithShortHours() {
    std::string combat = SampleWorldText("combat.world");
    const std::string line = "\ncontract\n";
    const std::size_t at = combat.find(line);
    ASSERT_NE(at, std::string::npos) << "combat.world offers no contract";
    combat.replace(at, line.size(), "\ncontract hour=2000\n");
    ASSERT_NO_FATAL_FAILURE(Enter(LoadWorldWith({{"combat.world", combat}})));
    EnterGameStage();
  }
  // The quick-play menu's auto-fight entry.
  void QuickPlayAutoFight() {
    CControl* hud = root_->m_pMonitorWnd;
    ASSERT_NE(hud, nullptr);
    hud->Msg(CMonitorWndQ::kCmdQuickPlay, 0, 0);
  }
  static int ContractState() { return g_pSelfData->m_helper.m_autoFight.state; }
  static bool Fighting() { return GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kMaster); }
  static DWORD SecondsLeft() { return g_pSelfData->m_helper.GetStatusTimeLeft(CSelfHelper::kAutoFightStatus); }
};

TEST_F(SampleWorldContract, TheHoursTakenStartTheFightAStopKeepsTheTimeAndItEndsWhenUsedUp) {
  ASSERT_NO_FATAL_FAILURE(EnterWithShortHours());
  EXPECT_TRUE(GetAutoPlay().IsHuntTarget(Slime())) << "the assistant hunts the Slime";

  ASSERT_NO_FATAL_FAILURE(QuickPlayAutoFight());
  auto* contract = WaitFor<CDarkContractWnd>();
  ASSERT_NE(contract, nullptr) << "no contract yet: the window offers one";
  const tagTextLink* hour = nullptr;
  for (const tagTextLink& link : contract->GetLinks().Links())
    if (link.text == "1小时") hour = &link;
  ASSERT_NE(hour, nullptr);
  CRootPointer pointer(*root_);
  pointer.ClickIn(*contract, (hour->left + hour->right) / 2, (hour->top + hour->bottom) / 2);
  ASSERT_TRUE(Pump([] { return ContractState() == 1 && Fighting(); })) << ServerErrors();
  EXPECT_TRUE(Pump([&] {
    root_->Draw();
    return Find<CDarkContractWnd>() == nullptr;
  })) << "the link closes the window";
  EXPECT_GE(SecondsLeft(), 1u);
  EXPECT_LE(SecondsLeft(), 2u);

  ASSERT_NO_FATAL_FAILURE(QuickPlayAutoFight());
  ASSERT_TRUE(Pump([] { return ContractState() == 2 && !Fighting(); })) << ServerErrors();
  EXPECT_EQ(Find<CDarkContractWnd>(), nullptr) << "a contract held: no window";
  ASSERT_NO_FATAL_FAILURE(QuickPlayAutoFight());
  ASSERT_TRUE(Pump([] { return ContractState() == 1 && Fighting(); })) << ServerErrors();
  EXPECT_GE(SecondsLeft(), 1u) << "the time left was kept";

  ASSERT_TRUE(Pump([] { return ContractState() == 0 && !Fighting(); })) << "used up, it ends";
  EXPECT_EQ(SecondsLeft(), 0u);
  Leave();
}

// The Slime has 30 health; a plain blow deals 10.
TEST_F(SampleWorldCombat, BlowsLowerTheSlimesBarTheLastKillsItAndItComesBackWhole) {
  std::vector<std::string> lines;
  g_pClientData->m_talkMgr.SetLineObserver([&](const tagTalkLineInfo& info) { lines.push_back(info.text); });
  ASSERT_NO_FATAL_FAILURE(Enter());
  for (const WORD bar : {67, 34}) {
    g_pGameControl->SEND_Player_Attack(4, static_cast<std::int32_t>(sample::kMonsterId), 0, 0);
    ASSERT_NO_FATAL_FAILURE(Land());
    EXPECT_EQ(Slime()->m_record.barValue, bar);
    EXPECT_EQ(Slime()->m_record.deadByte, 0);
  }
  g_pGameControl->SEND_Player_Attack(4, static_cast<std::int32_t>(sample::kMonsterId), 0, 0);
  ASSERT_NO_FATAL_FAILURE(Land());
  EXPECT_EQ(Slime()->m_record.barValue, 0);
  EXPECT_EQ(Slime()->m_record.deadByte, 1) << "the last blow kills it";
  ASSERT_TRUE(Pump([] { return Self().m_record.money == sample::kGold + 5; })) << ServerErrors();
  EXPECT_EQ(Self().m_record.exp, 20u);
  EXPECT_NE(std::find(lines.begin(), lines.end(), Gbk("20经验值增加")), lines.end());
  g_pClientData->m_talkMgr.SetLineObserver(nullptr);

  ASSERT_TRUE(Pump([] { return Slime() != nullptr && Slime()->m_record.deadByte == 0; })) << ServerErrors();
  EXPECT_EQ(Slime()->m_record.barValue, 100) << "back whole";
  EXPECT_EQ(Slime()->m_nTileX, sample::kMonsterX);
  EXPECT_EQ(Slime()->m_nTileY, sample::kMonsterY);
  EXPECT_EQ(Slime()->GetName(), "Slime");
  EXPECT_EQ(Slime()->GetKind(), kNodeMonster);
  Leave();
}

TEST_F(SampleWorldCombat, TheSkillsArriveTheSKeyShowsThemAndACastDealsItsDamage) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  EnterGameStage();
  CMagicDataMgr& book = GetMagicDataMgr();
  ASSERT_TRUE(Pump([&] { return book.FindKeyOfSkill(1, 62) == 3; })) << ServerErrors();

  root_->Msg(kEvKeyDown, 'S', 0);
  auto* window = WaitFor<CSkillWndS>();
  ASSERT_NE(window, nullptr);
  const struct {
    int skill;
    BYTE kind;
    BYTE level;
    BYTE key;
  } buttons[] = {
      {34, CCtrlSkillButton::kUse, 2, 1},
      {50, CCtrlSkillButton::kUse, 1, 2},
      {62, CCtrlSkillButton::kUse, 1, 3},
      {38, CCtrlSkillButton::kNone, 0, 0},  // a fighter's skill not held
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.skill);
    const CCtrlSkillButton* button = nullptr;
    for (int i = CSkillWndS::kFirstButton; i < CSkillWndS::kButtons; ++i)
      if (window->GetButton(i) != nullptr && window->GetButton(i)->m_wMagicId == b.skill) button = window->GetButton(i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_byKind, b.kind);
    EXPECT_EQ(button->m_byLevel, b.level);
    EXPECT_EQ(button->m_byKey, b.key);
  }

  // 诱惑 (skill 34) deals 20 of the Slime's 30.
  g_pGameControl->SEND_Player_Attack_Magic(static_cast<std::int32_t>(sample::kMonsterId), sample::kMonsterX,
                                           sample::kMonsterY, 34);
  ASSERT_NO_FATAL_FAILURE(Land());
  EXPECT_EQ(Slime()->m_record.barValue, 34);
  Leave();
}

}  // namespace
