// The volcano island, the activity notices and the puppet windows against the scripted game
// server, in the game stage with a party (tools/testserver/scripts/volcano.script): the island
// state opens the monitor and the wizard, the party window's protection buttons and dialogs
// send their requests, the buy prompt buys, and the altar reward's pick goes out three seconds
// after the lucky clover's answer; without a pick the client chooses once; three notices in one
// frame show one after another; the boss messages and the score body reach the puppet windows.
#include <cstring>
#include <string>

#include "core/Audio.h"
#include "events/ActivityBulletinMgr.h"
#include "events/AltarRewardWnds.h"
#include "events/PuppetWnds.h"
#include "events/VolcanoDialogs.h"
#include "events/VolcanoHudWnds.h"
#include "events/VolcanoIslandMgr.h"
#include "events/VolcanoLink.h"
#include "platform/Time.h"
#include "quests/ActivityBulletinWnds.h"
#include "social/TeamWndQ.h"
#include "support/CompanionFixture.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "ui/ButtonS.h"
#include "ui/WindowS.h"

using namespace testserver;

namespace {

class VolcanoEndToEnd : public KitScreenFixture<ProtocolTest> {
 protected:
  void SetUp() override {
    KitScreenFixture::SetUp();
    InstallVolcanoLink();
    platform::SetTickSource([this] { return now_; });
    g_pGameData->SetAccountName("acc");
    g_pGameData->SetCharName("Hero");
    g_pGameData->SetLoginTicket(12);
    std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
    g_VolcanoIslandMgr = CVolcanoIslandMgr{};
  }
  void TearDown() override {
    root_->DestroyChildren();
    g_ActivityBulletinMgr.Clear();
    g_VolcanoIslandMgr = CVolcanoIslandMgr{};
    g_VolcanoTeamAdcMgr.ClearMembers();
    platform::SetTickSource(nullptr);
    KitScreenFixture::TearDown();
  }
  void Enter(Script script) {
    StartServer(std::move(script));
    g_pGameNet->Connect(0, false);
    EnterGameStage();
  }
  static Script Prelude(Script steps) {
    Script script{Accept(), ExpectConnect("**acc/Hero/12/20031111/0")};
    script.insert(script.end(), steps.begin(), steps.end());
    script.push_back(WaitClose());
    return script;
  }
  template <typename Window>
  Window* Auto(int id) const {
    return dynamic_cast<Window*>(*root_->FindAutoWndSlot(id));
  }
  // One frame: the queued frame messages run, then the windows draw.
  void Frame() { root_->Draw(); }
  std::vector<ReceivedMessage> Received(WORD id) const {
    std::vector<ReceivedMessage> found;
    for (const ReceivedMessage& m : server_->Received())
      if (m.header.id == id) found.push_back(m);
    return found;
  }
  void Click(CControl* button) { screen_->ClickOn(button); }

  std::uint64_t now_ = 1000000;
};

TEST_F(VolcanoEndToEnd, TheIslandProtectionDialogsAndAltarRewardRunAsScripted) {
  Enter(LoadScript("volcano.script"));
  ASSERT_TRUE(Pump([&] {
    Frame();
    const VolcanoMemberRecord* hero = g_VolcanoTeamAdcMgr.FindMember("Hero");
    return hero != nullptr && hero->state == 3 && Auto<CPubSoulBallOpenWnd>(4413) != nullptr &&
           Auto<CCommonVolcanoMsgWnd>(4423) != nullptr;
  })) << ServerErrors();
  EXPECT_EQ(g_VolcanoTeamAdcMgr.FindMember("Ann")->state, 2);
  EXPECT_EQ(g_VolcanoTeamAdcMgr.FindMember("Ann")->seconds, 30);
  EXPECT_EQ(g_VolcanoTeamAdcMgr.FindMember("Stranger"), nullptr);
  auto* message = Auto<CCommonVolcanoMsgWnd>(4423);
  EXPECT_EQ(message->GetShownText(), "The altar calls");
  EXPECT_EQ(message->GetDisplayTime(), 20000u);
  EXPECT_EQ(Auto<CPubSoulBallOpenWnd>(4413)->GetAnchor().x, 266);
  // The island's flags keep the monitor and the wizard open.
  auto* monitor = Auto<CVolcanoIslandMonWnd>(4409);
  ASSERT_NE(monitor, nullptr);
  EXPECT_NE(Auto<CVolcanoWizardWnd>(4424), nullptr);

  // The party window: Ann's button acts on her, Hero's lifts his protection.
  root_->Msg(CTeamWndQ::kCommand, 2, 0);
  auto* team = Find<CTeamWndQ>();
  ASSERT_NE(team, nullptr);
  Frame();
  ASSERT_TRUE(team->GetVolcanoButton(1)->m_bShow);
  Click(team->GetVolcanoButton(1));
  ASSERT_TRUE(team->GetVolcanoButton(0)->m_bShow);
  Click(team->GetVolcanoButton(0));
  auto* unprotect = Auto<CUnprotectionWnd>(4420);
  ASSERT_NE(unprotect, nullptr);
  EXPECT_EQ(unprotect->GetTargetName(), "Hero");
  Click(unprotect->m_pNext);
  auto* confirm = Auto<CConfirmUnprotectionWnd>(4421);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->GetTargetName(), "Hero");
  Click(confirm->m_pUnprotect);
  Frame();
  EXPECT_EQ(Auto<CUnprotectionWnd>(4420), nullptr);

  // The monitor's coin button opens the buy prompt at its own anchor.
  Click(monitor->m_pButtons[2]);
  auto* sale = Auto<CAutoSaleWnd>(4414);
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(sale->GetScript(), 11);
  Click(sale->m_pBuy);

  // The altar reward: the window opens, Hero picks bag 2 and opens it without a clover.
  CAltarGetRewardWnd* reward = nullptr;
  ASSERT_TRUE(Pump([&] {
    Frame();
    reward = Auto<CAltarGetRewardWnd>(4425);
    return reward != nullptr;
  })) << ServerErrors();
  ASSERT_EQ(g_VolcanoIslandMgr.m_rankRows.size(), 2u);
  Frame();
  screen_->ClickIn(reward, 410, 60);  // bag 2
  Frame();
  auto* lucky = Auto<CUseLuckyWnd>(4426);
  ASSERT_NE(lucky, nullptr);
  Click(lucky->m_pPlain);
  Frame();
  EXPECT_EQ(Auto<CUseLuckyWnd>(4426), nullptr);
  now_ += 3001;
  Frame();
  ASSERT_TRUE(Pump([&] { return !Received(840).empty(); })) << ServerErrors();
  FinishConversation(3000);
}

TEST_F(VolcanoEndToEnd, WithoutAPickTheClientChoosesARandomBagOnce) {
  std::string opened;
  for (int bag = 1; bag <= 9; ++bag) opened += TlvItem(21, std::string(1, static_cast<char>(bag)));
  Enter(Prelude({SendMessage(MsgHeader{0, 1744, 1, 0, 0}, TlvItem(22, "Hero") + opened),
                 Expect(840), ExpectNone(300)}));
  ASSERT_TRUE(Pump([&] {
    Frame();
    return Auto<CAltarGetRewardWnd>(4425) != nullptr;
  })) << ServerErrors();
  now_ += 29000;  // one second left
  Frame();
  EXPECT_TRUE(Received(840).empty());
  now_ += 1;
  Frame();
  Frame();
  ASSERT_TRUE(Pump([&] { return !Received(840).empty(); })) << ServerErrors();
  const std::vector<ReceivedMessage> choices = Received(840);
  const auto* header = reinterpret_cast<const BYTE*>(&choices[0].header);
  EXPECT_EQ(header[6], 6);
  EXPECT_EQ(header[7], 10);  // the only closed bag, whether the tries reach it or not
  EXPECT_EQ(header[8], 0);
  FinishConversation(3000);
}

TEST_F(VolcanoEndToEnd, NoticesFollowOneAnotherAndThePuppetWindowsOpen) {
  Enter(Prelude({SendMessage(MsgHeader{0, 276, 256, 0, 0}, "one"), SendMessage(MsgHeader{0, 276, 1, 0, 0}, "two"),
                 SendMessage(MsgHeader{0, 276, 2, 0, 0}, "three"), SendMessage(MsgHeader{0, 809, 3, 0, 0}),
                 SendMessage(MsgHeader{0, 4627, 36, 0, 0}, std::string("\x2c\x01\0\0\x07", 5)),
                 SendMessage(MsgHeader{0, 809, 4, 2, 0})}));
  ASSERT_TRUE(Pump([&] {
    Frame();
    return Find<CPuppetScoreWnd>() != nullptr && Find<CPuppetEffectWnd>() != nullptr &&
           Find<CBUOUIntroduceWnd>() != nullptr && g_ActivityBulletinMgr.QueueSize() == 2;
  })) << ServerErrors();
  // Boss sub-code 4 opens scene 8 and keeps the message's value for scene 13.
  EXPECT_EQ(Find<CBUOUIntroduceWnd>()->GetScene(), 8);
  EXPECT_EQ(CBUOUIntroduceWnd::s_nLastValue, 2);
  // The score body of five bytes: the first value whole, the second from its low byte.
  auto* score = Find<CPuppetScoreWnd>();
  EXPECT_EQ(score->GetValue(0), 300);
  EXPECT_EQ(score->GetValue(1), 7);
  EXPECT_EQ(score->GetValue(6), 0);
  EXPECT_EQ(Find<CPuppetEffectWnd>()->GetPhase(), 1);
  EXPECT_EQ(Find<CPuppetEffectWnd>()->GetDuration(), 3000u);
  // One notice window at a time, in arrival order; colour index 256 is entry 0.
  for (const char* words : {"one", "two", "three"}) {
    CActivityBulletinWndQ* notice = nullptr;
    ASSERT_TRUE(Pump([&] {
      Frame();
      notice = Find<CActivityBulletinWndQ>();
      return notice != nullptr;
    }));
    EXPECT_EQ(notice->GetNotice().m_strWords, words);
    EXPECT_EQ(g_ActivityBulletinMgr.WindowCount(), 1u);
    root_->Msg(CActivityBulletinMgr::kCmdNotice, 0, CtrlParam(notice));
    Frame();
  }
  EXPECT_EQ(g_ActivityBulletinMgr.QueueSize(), 0u);
  FinishConversation(3000);
}

TEST_F(VolcanoEndToEnd, TheIntroductionPlaysItsMusicAndVoicesThroughTheAudioLibrary) {
  ScopedConfigDir config(install_);
  InstallFakeLibrary(install_, "Sonex", "Sonex");
  ASSERT_TRUE(LoadAudio(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x99))));
  using LogFn = const char* (*)();
  using ClearFn = void (*)();
  auto fakeLog = FakeEntry<LogFn>(kSonexLibrary, "FakeSonex_Log");
  auto clear = FakeEntry<ClearFn>(kSonexLibrary, "FakeSonex_Clear");
  ASSERT_TRUE(fakeLog && clear);
  // What was played, without the engine's turn of every frame.
  const auto log = [fakeLog] {
    std::string played = fakeLog();
    for (std::size_t at = played.find("update;"); at != std::string::npos; at = played.find("update;"))
      played.erase(at, std::strlen("update;"));
    return played;
  };
  clear();
  root_->Msg(CBUOUIntroduceWnd::kCmd, 0, 36);  // 36 and below: the first scene
  auto* cartoon = Find<CBUOUIntroduceWnd>();
  ASSERT_NE(cartoon, nullptr);
  EXPECT_EQ(cartoon->GetScene(), 0);
  EXPECT_EQ(std::string(log()), "override(buoudiary.ogg);");
  clear();
  now_ += 8000;  // the opening speech ends
  Frame();
  EXPECT_EQ(cartoon->GetState(), CBUOUIntroduceWnd::kPictures);
  now_ += 8001;  // the first picture ends
  Frame();
  EXPECT_EQ(cartoon->GetFrame(), 1);
  EXPECT_EQ(std::string(log()), "file(diaryvoice_01.ogg,500,1);");
  clear();
  root_->Msg(CBUOUIntroduceWnd::kCmd, 0, 0);  // the open cartoon goes
  EXPECT_EQ(Find<CBUOUIntroduceWnd>(), nullptr);
  EXPECT_EQ(std::string(log()).rfind("override((null));", 0), 0u);
  ShutdownAudio("test");
}

}  // namespace
