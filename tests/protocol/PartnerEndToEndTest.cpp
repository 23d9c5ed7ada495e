// The dating centre and the small social windows against the scripted game server: a profile
// submitted and confirmed, a name search completed with offline players, a proposal, the player
// and master searches, lover recruiting, the blessing board, the pet contest, the own name
// card, the true-love vote and a drift bottle (tools/testserver/scripts/partner.script).
#include "social/DrifterWnds.h"
#include "social/LoverPages.h"
#include "social/MasterSearchWnds.h"
#include "social/NameCardWnd.h"
#include "social/PetRun.h"
#include "social/PlayerSearchMgr.h"
#include "social/PlayerSearchWnds.h"
#include "social/RecruitLoverWnd.h"
#include "social/VoteResult.h"
#include "social/XmasBless.h"
#include "support/PartnerFixture.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"

namespace {

// Runs one client session over a connection to a scripted server, pumping until each awaited
// window or result has arrived before acting on it. The steps share that connection and the global
// managers, so their order matters: a reply that does not come ends the test at that step. The
// windows are driven through their own methods, through clicks and through messages, and what the
// server received settles the end.
class PartnerEndToEnd : public PartnerTest {
 protected:
  // Google Test also calls this after a fatal assertion, so a run that stops halfway leaves no
  // global lists behind for the next test.
  void TearDown() override {
    lover::CRegistrationWait::Clear();
    g_LoverDataMgr.Clear();
    g_PetRunMgr.Clear();
    g_VoteMgr.Clear();
    PartnerTest::TearDown();
  }
  // Pumps, drawing the root, until a shown window of the class is open.
  template <typename Window>
  Window* WaitShown() {
    Window* found = nullptr;
    // EXPECT is used because a fatal assertion needs a void function. On a timeout the result is
    // null, so callers assert on it before using it.
    EXPECT_TRUE(Pump([&] {
      root_->Draw();
      found = Shown<Window>();
      return found != nullptr;
    })) << ServerErrors();
    return found;
  }
};

TEST_F(PartnerEndToEnd, APlayerRegistersSearchesAndAnswersTheSocialWindows) {
  // The drift bottle's answer carries the NPC id of menu 0, so it is set before anything can open
  // that window.
  g_pGameData->m_exchangeMenus[0].SetNpcId(55);
  StartServer(LoadScript("partner.script"));
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([&] { return !server_->Received().empty(); })) << ServerErrors();

  root_->Msg(852, 3, 0);
  ASSERT_NE(Shown<CRegister4>(), nullptr);
  Shown<CRegister4>()->Submit();
  std::vector<std::string> alerts;
  ASSERT_TRUE(Pump([&] {
    alerts = TakeAlertTexts();
    return !alerts.empty();
  })) << ServerErrors();
  // The fatal wait above ensures at least one alert, so index 0 exists.
  EXPECT_NE(alerts[0].find(Gbk("成功登记")), std::string::npos);

  auto* search = WaitShown<CSearchDefault>();
  ASSERT_NE(search, nullptr);
  search->GetNameEdit()->SetText("Ann");
  search->SearchByName();
  ASSERT_TRUE(Pump([&] { return g_LoverDataMgr.GetSearchList(1).size() == 7; })) << ServerErrors();
  ClickIn(search, 100, 260);
  auto* profile = WaitShown<CInfo1>();
  ASSERT_NE(profile, nullptr);
  profile->Propose();
  profile->Befriend();

  auto* players = WaitShown<CPlayerSearchWnd>();
  ASSERT_NE(players, nullptr);
  players->Search();
  ASSERT_TRUE(Pump([&] { return g_PlayerSearchMgr.GetResults().size() == 1; })) << ServerErrors();
  players->OnResultAction(CPlayerSearchWnd::kInvite, 0);

  auto* masters = WaitShown<CLookForMasterWnd>();
  ASSERT_NE(masters, nullptr);
  EXPECT_EQ(masters->GetMode(), 1);
  masters->Search();
  ASSERT_TRUE(Pump([&] { return masters->GetResults().GetRowCount() == 1; })) << ServerErrors();
  ClickIn(masters, 100, 150);
  // The confirmation is posted directly, in place of an answer to the question box that picking a
  // row raises.
  masters->Msg(CLookForMasterWnd::kConfirmed, 0, 0);

  auto* recruiting = WaitShown<CRecruitLoverWndQ>();
  ASSERT_NE(recruiting, nullptr);
  ASSERT_TRUE(Pump([&] { return recruiting->GetRecords().GetRowCount() == 5; }));
  recruiting->NextPage();
  ASSERT_TRUE(Pump([&] { return recruiting->GetRecords().IsComplete(); })) << ServerErrors();
  // Five records came first and the requested page added two.
  EXPECT_EQ(recruiting->GetRecords().GetRowCount(), 7);

  auto* board = WaitShown<CXmasBlessWnd>();
  ASSERT_NE(board, nullptr);
  ClickOn(board->GetNext());
  // Thirteen are the first page's ten and three more, so the second page starts at index 10.
  ASSERT_TRUE(Pump([&] { return g_XmasBlessMgr.GetCount() == 13; })) << ServerErrors();
  EXPECT_EQ(g_XmasBlessMgr.GetFirst(), 10);

  ASSERT_NE(WaitShown<CPetRunWnd>(), nullptr);
  ASSERT_TRUE(Pump([&] { return g_PetRunMgr.GetCount(4) == 2 && g_PetRunMgr.GetRecord(4, 1)->Wire().received == 9; }));

  auto* card = WaitShown<CNameCardWnd>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetMode(), 3);
  card->Save();

  ASSERT_NE(WaitShown<CVoteResultWnd>(), nullptr);
  ASSERT_TRUE(Pump([&] { return g_VoteMgr.GetOrder().size() == 2; })) << ServerErrors();
  EXPECT_EQ(g_VoteMgr.GetTitle(), "Final");

  auto* bottle = WaitShown<CDrifterSendWnd>();
  ASSERT_NE(bottle, nullptr);
  bottle->GetEdit()->SetText("hi");
  ClickOn(bottle->GetOk());

  ASSERT_TRUE(Pump([&] {
    // One copy is taken per poll, so the empty check and back() look at the same messages.
    const auto received = server_->Received();
    return !received.empty() && received.back().header.id == 26769;
  })) << ServerErrors();
  // The connection closes only after the server has the bottle's answer, the last message
  // expected.
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_EQ(ServerErrors(), "");
}

}  // namespace
