// The revive items of the bag, the death record, and both count-down windows: their digits,
// their buttons and requests, the team revive and the dimmed world.
#include <string>

#include "SmallWndFixture.h"
#include "hud/CountDownReliveWnd.h"
#include "hud/CountDownWnd.h"
#include "hud/RebirthMgr.h"
#include "hud/SelfItemUse.h"
#include "net/Tlv.h"
#include "support/FakeAudio.h"
#include "ui/ButtonS.h"
#include "world/SelfHelper.h"

namespace hudtest {
namespace {

// Puts revive items in the bag, fills the death record, opens the two count-down windows and
// checks what they show, send and sound. Time moves only through now_ and reaches a window with
// the next DrawFrame, which may then queue a time-out; a test can also hand that message to the
// window itself. Item uses land in used_ through the replaced item user, and server requests are
// read back with Requests. SetUp resets g_RebirthMgr and g_ReliveDeath, which outlive a test, and
// the tests set the death kind and the bag before opening a window that depends on them.
class Revive : public SmallWndTest {
 protected:
  void SetUp() override {
    SmallWndTest::SetUp();
    SetSelfItemUser([this](DWORD id) { used_.push_back(id); });
    g_RebirthMgr.Clear();
    g_ReliveDeath = ReliveDeathInfo{};
  }
  void TearDown() override {
    // The installed callback holds this fixture's pointer, so it has to go before the fixture
    // does; a later use would write into a destroyed used_.
    SetSelfItemUser(nullptr);
    SmallWndTest::TearDown();
  }
  std::vector<DWORD> used_;
};

TEST_F(Revive, CountsStacksAndRemembersTheFirstSmallest) {
  PutTemplate(0, 11, CRebirthMgr::kReviveItem, 5, 901);
  PutTemplate(3, 12, CRebirthMgr::kReviveItem, 2, 902);
  PutTemplate(40, 13, CRebirthMgr::kReviveItem, 2, 903);  // a bag record beyond pack 1's 36
  PutTemplate(5, 14, 3121, 9);
  // The stacks of 5, 2 and 2 make 9, while the 9 goods of template 3121 stay out. Slots 3 and 40
  // tie at 2 and the earlier one keeps the id, 12, yet the looks are those of the later one, 903.
  // The result, 2, equals the smallest stack.
  EXPECT_EQ(g_RebirthMgr.Update(), 2);
  EXPECT_EQ(g_RebirthMgr.m_dwCount, 9u);
  EXPECT_EQ(g_RebirthMgr.m_dwTotal, 9u);
  EXPECT_EQ(g_RebirthMgr.m_dwItemId, 12u);
  EXPECT_EQ(g_RebirthMgr.m_wLooks, 903);
  // A stack whose count is 0 counts 1 and is the smallest.
  PutTemplate(7, 15, CRebirthMgr::kReviveItem, 0);
  // The empty stack adds 1 to the 9 and, at 1, beats the earlier minimum of 2, so its id replaces
  // 12.
  EXPECT_EQ(g_RebirthMgr.Update(), 1);
  EXPECT_EQ(g_RebirthMgr.m_dwCount, 10u);
  EXPECT_EQ(g_RebirthMgr.m_dwItemId, 15u);
  // Clearing keeps the counter switch.
  g_RebirthMgr.m_dwShowCounter = 1;
  g_RebirthMgr.Clear();
  EXPECT_EQ(g_RebirthMgr.m_dwItemId, 0u);
  EXPECT_EQ(g_RebirthMgr.m_dwShowCounter, 1u);
}

TEST_F(Revive, TheDeathLossComesFromItemOneAndAShortItemReadsZero) {
  const DWORD loss = 123456;
  std::string body;
  // An item of another type goes in first, so the loss is found only by stepping over it to item
  // 1.
  TlvAppend(body, 2, "xx", 2);
  TlvAppend(body, 1, &loss, sizeof loss);
  g_ReliveDeath.Set(1, body.data(), body.size());
  EXPECT_EQ(g_ReliveDeath.kind, 1);
  EXPECT_EQ(g_ReliveDeath.loss, loss);
  std::string shortItem;
  // Two bytes cannot fill the four of a loss. The record still holds 123456 from the call before,
  // so reading 0 also shows that the old value is dropped and no partial number is built.
  TlvAppend(shortItem, 1, "\x05\x06", 2);
  g_ReliveDeath.Set(0, shortItem.data(), shortItem.size());
  EXPECT_EQ(g_ReliveDeath.loss, 0u);
  g_ReliveDeath.Set(2, nullptr, 0);
  EXPECT_EQ(g_ReliveDeath.loss, 0u);
}

TEST(CountDownDigits, TheShownNumber) {
  // The large count-down shows whole seconds (0 in the last), the relive dialog one more.
  struct Case {
    DWORD remaining;
    int large;
    int relive;
  };
  // The large number is the remaining milliseconds divided by 1000 and rounded down: 19999 gives
  // 19, and the relive dialog shows 20. The pairs on both sides of a full second pin down where
  // the number changes.
  for (const Case c : {Case{20000, 20, 21}, Case{19999, 19, 20}, Case{1000, 1, 2}, Case{999, 0, 1}, Case{1, 0, 1}}) {
    EXPECT_EQ(CCountDownDigits::ShownNumber(c.remaining, false), c.large) << c.remaining;
    EXPECT_EQ(CCountDownDigits::ShownNumber(c.remaining, true), c.relive) << c.remaining;
  }
}

TEST_F(Revive, TheLargeCountDownGivesUpWhenTimeRunsOut) {
  // The opening parameter is in seconds, kept as milliseconds. With no revive item in the bag the
  // window opens in the buy mode.
  auto* window = Open(new CCountDownWnd, 20);
  EXPECT_EQ(window->GetDuration(), 20000u);
  EXPECT_EQ(window->GetMode(), CCountDownWnd::kModeBuy);
  DrawFrame();
  EXPECT_EQ(window->GetDigits().GetLastShown(), 20);
  // 500 ms are left, which already shows 0, but the time-out must wait until the clock itself has
  // run out.
  now_ += 19500;
  DrawFrame();
  EXPECT_EQ(window->GetDigits().GetLastShown(), 0);
  EXPECT_EQ(self_->m_helper.GetFrameMsgCount(), 0u);
  now_ += 500;
  DrawFrame();
  DrawFrame();
  // The time-out may still wait in the helper's queue or have reached the root, so both places are
  // added up. Two frames were drawn after the end, and the sum of 1 shows that the second one does
  // not post it again.
  EXPECT_EQ(self_->m_helper.CountFrameMsg(CCountDownWnd::kId, CCountDownWnd::kTimeOut, 0) +
                static_cast<int>(RootCommands(CCountDownWnd::kId).size()),
            1);
  // The message is handed over directly here, as giving up is sent by the window's handler and not
  // by the drawing.
  window->Msg(CCountDownWnd::kId, CCountDownWnd::kTimeOut, 0);
  const auto sent = Requests(840);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header.at6, 1);
  EXPECT_EQ(sent[0].header.at8, 0);
}

// Both count-downs sound the tick each time the number they show changes, and only then.
TEST_F(Revive, EachNewNumberSoundsTheTick) {
  const std::string tick = "play(1,17,1,0,1,6,0);";
  for (const bool relive : {false, true}) {
    SCOPED_TRACE(relive ? "the relive dialog" : "the large count-down");
    FakeAudio audio;
    CControl* window = relive ? static_cast<CControl*>(Open(new CCountDownReliveWnd))
                              : static_cast<CControl*>(Open(new CCountDownWnd, 20));
    // The large count-down goes through 20, 19, 19 and 18 at 20000, 19900, 19500 and 18900 ms
    // left; the relive dialog shows one more each time. Only the third of these frames repeats a
    // number and must stay silent.
    DrawFrame();
    EXPECT_EQ(audio.Take(), tick) << "the first number";
    now_ += 100;
    DrawFrame();
    EXPECT_EQ(audio.Take(), tick) << "the second number";
    now_ += 400;
    DrawFrame();
    EXPECT_EQ(audio.Take(), "") << "the same number";
    now_ += 600;
    DrawFrame();
    EXPECT_EQ(audio.Take(), tick) << "the third number";
    // The window goes before the next pass, whose recorder could otherwise pick up this window's
    // ticks as well.
    root_->RemoveControl(&window);
  }
}

TEST_F(Revive, TheLargeCountDownUsesOrBuys) {
  auto* buy = Open(new CCountDownWnd, 20);
  root_->ClickOn(buy->GetActionButton());
  const auto bought = Requests(848);
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0].header.at6, 2806);
  EXPECT_EQ(bought[0].header.at8, 0);
  EXPECT_EQ(bought[0].header.at10, 1);
  EXPECT_EQ(RootCommands(CCountDownWnd::kId).back().first, 0);
  // The mode follows the bag: with a stack present the new window opens for use, and its button
  // passes the stack's id to the item user instead of sending a purchase.
  PutTemplate(2, 21, CRebirthMgr::kReviveItem, 3);
  auto* use = Open(new CCountDownWnd, 20);
  EXPECT_EQ(use->GetMode(), CCountDownWnd::kModeUse);
  root_->ClickOn(use->GetActionButton());
  EXPECT_EQ(used_, std::vector<DWORD>{21});
}

TEST_F(Revive, TheReliveDialogTextsAndButtonByDeathKindAndCoins) {
  g_ReliveDeath.kind = 0;
  g_ReliveDeath.loss = 500;
  auto* buy = Open(new CCountDownReliveWnd);
  EXPECT_FALSE(buy->IsUseButton());
  EXPECT_EQ(buy->GetLossText(), "死亡后你将损失聚魂蓝宝石内储存的500点经验");
  EXPECT_EQ(buy->GetDescription(), "使用复活币复活后可产生短暂的无敌效果和震晕效果（除部分活动地图）\n2点券可以购买4个");
  // With no coin in the bag the button buys, and the purchase asks for 3121, not for the 2806 of
  // the large count-down.
  root_->ClickOn(buy->GetButton());
  ASSERT_EQ(Requests(848).size(), 1u);
  EXPECT_EQ(Requests(848)[0].header.at6, 3121);
  root_->RemoveControl(reinterpret_cast<CControl**>(&buy));

  g_ReliveDeath.kind = 3;
  PutTemplate(1, 31, 3121, 1);
  PutTemplate(2, 32, 3122, 1);
  CGoodRecord& coin = PutTemplate(4, 33, 3122, 1);
  // Wire gives a copy here, so the changed StdMode counts only once SetWire has put it back. Only
  // the coin in slot 4 gets this value.
  GoodWire wire = coin.Wire();
  wire.StdMode = CCountDownReliveWnd::kCoinLooks;
  coin.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
  auto* use = Open(new CCountDownReliveWnd);
  EXPECT_TRUE(use->IsUseButton());
  EXPECT_TRUE(use->GetLossText().empty());
  EXPECT_EQ(CCountDownReliveWnd::FindCoinToUse(), 33u);  // the last of the preferred kind present
  root_->ClickOn(use->GetButton());
  EXPECT_EQ(used_, std::vector<DWORD>{33});
}

// The dialog's button buys or uses a coin and leaves the dialog open: the server closes it once
// the player is revived, and until then its clock still runs out with the kind's code.
TEST_F(Revive, TheReliveDialogStaysOpenAfterItsButton) {
  g_ReliveDeath.kind = 1;
  auto* window = Open(new CCountDownReliveWnd);
  ASSERT_FALSE(window->IsUseButton());
  root_->ClickOn(window->GetButton());
  ASSERT_EQ(Requests(848).size(), 1u);
  EXPECT_TRUE(RootCommands(CCountDownReliveWnd::kId).empty()) << "the buy button closes nothing";
  // The dialog's whole 20 seconds pass in one step, so a single frame has to notice the end and
  // post the time-out.
  now_ += 20000;
  DrawFrame();
  EXPECT_EQ(self_->m_helper.CountFrameMsg(CCountDownReliveWnd::kId, CCountDownReliveWnd::kTimeOut, 0), 1)
      << "the clock still runs out";
}

TEST_F(Revive, TheReliveTimeOutSendsTheKindsCode) {
  // Kinds 0 and 2 share code 3, and kind 5, which has no code of its own here, gives 0. Below, the
  // same code for kind 1, 4, must arrive in the request.
  for (const auto& [kind, code] : {std::pair{0, 3}, std::pair{1, 4}, std::pair{2, 3}, std::pair{3, 10}, std::pair{5, 0}})
    EXPECT_EQ(CCountDownReliveWnd::TimeOutCode(kind), code) << kind;
  g_ReliveDeath.kind = 1;
  auto* window = Open(new CCountDownReliveWnd);
  window->Msg(CCountDownReliveWnd::kId, CCountDownReliveWnd::kTimeOut, 0);
  ASSERT_EQ(Requests(840).size(), 1u);
  EXPECT_EQ(Requests(840)[0].header.at6, 4);
}

TEST_F(Revive, ATeamReviveIsAskedOnceFromTenSecondsOn) {
  g_ReliveDeath.kind = 1;
  // A team revive needs both death kind 1 and at least one team member's name.
  gameData_->m_simpleData.m_teamMemberNames = {"mate"};
  auto* window = Open(new CCountDownReliveWnd);
  now_ += 10000;  // 10000 ms left shows 11
  DrawFrame();
  EXPECT_EQ(window->GetDigits().GetLastShown(), 11);
  EXPECT_TRUE(Requests(840).empty());
  now_ += 1;  // 9999 ms left shows 10
  DrawFrame();
  EXPECT_TRUE(window->TeamReviveSent());
  // Later frames are still below the limit, so without the sent flag they would ask again; one
  // request in all is expected.
  now_ += 3000;
  DrawFrame();
  const auto sent = Requests(840);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header.at6, 2);
}

TEST_F(Revive, TheWorldIsDimmedWhileTheDialogIsOpen) {
  CConfigData& config = gameData_->GetConfig();
  // Taken before the dialog opens, since opening overwrites the setting and removing the dialog
  // must bring this value back.
  const int before = config.m_nScrSaver;
  auto* window = Open(new CCountDownReliveWnd);
  EXPECT_EQ(config.m_nScrSaver, -100);
  DrawFrame();
  EXPECT_EQ(config.m_nScrSaver, -100);
  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  EXPECT_EQ(config.m_nScrSaver, before);
}

TEST_F(Revive, NoTeamReviveAloneOrForOtherKinds) {
  // Each pair lacks one of the two conditions: kind 1 without a team, then a team with kind 0.
  for (const auto& [kind, team] : {std::pair{1, false}, std::pair{0, true}}) {
    requests_.clear();
    g_ReliveDeath.kind = kind;
    gameData_->m_simpleData.m_teamMemberNames.clear();
    if (team) gameData_->m_simpleData.m_teamMemberNames = {"mate"};
    auto* window = Open(new CCountDownReliveWnd);
    // 5000 ms are left, well past the point where a team revive would go out, so only the lacking
    // condition can hold it back.
    now_ += 15000;
    DrawFrame();
    EXPECT_FALSE(window->TeamReviveSent()) << kind;
    EXPECT_TRUE(Requests(840).empty()) << kind;
    root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  }
}

}  // namespace
}  // namespace hudtest
