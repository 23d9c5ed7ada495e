// A whole NPC conversation and a quest-log session against the scripted game server, through
// the real root window and the NPC windows: the talk menu opens the dialogue, a link click goes
// out, the buy menu opens the buy list, the basket is bought, the money arrives and the talk
// end closes the dialogue with "@exit"; the quest log fetches its first page, stops a quest and
// asks for it again.
#include "gamedata/ExchangeMenu.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "quests/MissionWndQ.h"
#include "quests/NpcTradeWnd.h"
#include "quests/NpcWndQ.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "support/WireBytes.h"
#include "ui/ButtonS.h"

using namespace testserver;

namespace {

using wirebytes::Bytes;

std::string ShopGood(DWORD id, DWORD price) {
  GoodWire wire{};
  wire.id = id;
  wire.StdMode = 10;
  wire.count = 1;
  wire.price = price;
  std::snprintf(wire.name, sizeof wire.name, "g%u", id);
  return Bytes(&wire, sizeof wire);
}

Step ExpectFields(WORD id, std::int32_t value, WORD p1, WORD p2, WORD p3, std::string body) {
  Step step = Expect(id, std::move(body));
  step.check.value = value;
  step.check.at6 = p1;
  step.check.at8 = p2;
  step.check.at10 = p3;
  return step;
}

std::string Quest(WORD id, const std::string& detail, int stop) {
  return "3\x0c" "1\x0c" "7\x0c" + std::to_string(stop) + "\x0c" "进行中\x0c" "任务" + std::to_string(id) + "\x0c" + detail;
}

class NpcConversation : public KitScreenFixture<ProtocolTest> {
 protected:
  static constexpr std::int32_t kNpc = 7001;
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    KitScreenFixture::TearDown();
  }
  static CExchangeMenu& Menu() { return g_pGameData->m_exchangeMenus[0]; }
  CNpcWndQ* Dialogue() const { return static_cast<CNpcWndQ*>(root_->GetSonCtrl(TAGCLASS(CNpcWndQ))); }
  CNpcTradeWndS* BuyList() const { return static_cast<CNpcTradeWndS*>(root_->GetSonCtrl(TAGCLASS(CNpcTradeWndS))); }
  CMissionWndQ* QuestLog() const { return static_cast<CMissionWndQ*>(root_->GetSonCtrl(TAGCLASS(CMissionWndQ))); }
  CMissionWndQPlus* Popup() const { return static_cast<CMissionWndQPlus*>(root_->GetSonCtrl(TAGCLASS(CMissionWndQPlus))); }
  bool Until(const std::function<bool()>& done) { return PumpPastHold(done); }
  // A click on a window point by the pointer, with a frame drawn while the button is held (the
  // pressed link takes its hit area when drawn).
  void ClickAt(CControl* window, int x, int y) {
    screen_->ClickIn(window, x, y);
  }

};

TEST_F(NpcConversation, TalkBuyAndLeaveThenTheQuestLog) {
  Script script = {
      Accept(),
      // Entering the world, the bottom panel greets the server.
      ExpectConnect("**acc/Hero/12/20031111/0"),
      // The windows report the player's views (the bag, the quest log) as status requests and
      // the bag asks for its treasure grid: answered with a message no handler takes.
      On(1538, SendMessage(MsgHeader{0, 60001, 0, 0, 0})),
      On(1799, SendMessage(MsgHeader{0, 60001, 0, 0, 0})),
      SendMessage(MsgHeader{kNpc, 643, 0, 0, 0}, "王老板/欢迎光临\\<购买/buy>$$<再见/@exit2>"),
      ExpectFields(1011, kNpc, 0, 0, 0, "buy"),
      SendMessage(MsgHeader{kNpc, 645, 2, 0, 0}, ShopGood(1001, 300) + ShopGood(1002, 200)),
      ExpectFields(1014, kNpc, 1, 0, 0, Bytes("\xe9\x03\0\0\x01\0", 6)),
      SendMessage(MsgHeader{900, 650, 0, 0, 0}),
      // The player talks to the NPC again; the server ends the talk.
      ExpectFields(1010, kNpc, 0, 0, 0, ""),
      SendMessage(MsgHeader{kNpc, 643, 0, 0, 0}, "王老板/再来看看"),
      SendMessage(MsgHeader{0, 644, 0, 0, 0}),
      ExpectFields(1011, kNpc, 0, 0, 0, "@exit"),
      // The quest log: its first page, ten quests and the end of the list.
      ExpectFields(273, 0, 0, 10, 1, "taskinfo"),
  };
  for (WORD id = 1; id <= 10; ++id) script.push_back(SendMessage(MsgHeader{0, 274, id, 1, 0}, Quest(id, "去找村长", id == 1)));
  script.push_back(SendMessage(MsgHeader{0, 274, 0, 0, 0}));
  script.push_back(ExpectFields(272, 1, 0, 1, 7, "taskinfo1"));
  script.push_back(SendMessage(MsgHeader{0, 400, 0, 0, 0xC9B3}, "\xB9\xA6"));
  script.push_back(ExpectFields(273, 0, 0, 1, 1, "taskinfo"));
  script.push_back(SendMessage(MsgHeader{0, 274, 1, 1, 0}, Quest(1, "去找村长", 1)));
  script.push_back(WaitClose());
  g_pSelfData->m_character.m_record.money = 1000;
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  StartServer(std::move(script));
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << ServerErrors();
  EnterGameStage();

  // The talk menu opens the dialogue; its link goes out.
  ASSERT_TRUE(Until([&] { return Dialogue() != nullptr; })) << ServerErrors();
  EXPECT_EQ(Menu().GetTitle(), "王老板");
  CNpcWndQ* dialogue = Dialogue();
  ClickAt(dialogue, CNpcWndQ::kTextX + 4, CNpcWndQ::kTextY + 16 + 6);

  // The buy menu opens the buy list; one good goes into the basket and is bought.
  ASSERT_TRUE(Until([&] { return BuyList() != nullptr; })) << ServerErrors();
  EXPECT_EQ(Dialogue(), nullptr) << "the trade window closes the dialogue";
  ASSERT_EQ(Menu().m_goodsMenu.size(), 2u);
  CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackSubmit)[0].Copy(Menu().m_goodsMenu[0]);
  CNpcTradeWndS* buyList = BuyList();
  TakeAlertTexts();  // whatever the world's entry queued
  screen_->ClickOn(buyList->GetOkButton());
  const std::vector<std::string> boxes = TakeAlertTexts();
  ASSERT_EQ(boxes, std::vector<std::string>{"您确认支付300金币购买这些物品或服务吗？"});
  BoxAnswer ok;
  ok.id = CNpcTradeWndS::kBuyCmd;
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, ok);
  ASSERT_TRUE(Until([] { return g_pSelfData->m_character.m_record.money == 900; })) << ServerErrors();

  // The talk end closes the dialogue as the player's close does.
  g_pGameControl->SEND_Exchange_Goin(kNpc);
  ASSERT_TRUE(Until([&] { return Menu().GetTitle() == "王老板" && Menu().GetNpcId() == 0; })) << ServerErrors();
  EXPECT_EQ(Dialogue(), nullptr);

  // The quest log.
  root_->Msg(821, 1, 0);
  CMissionWndQ* log = QuestLog();
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(Until([&] { return log->GetAwaited() == 0 && log->CurrentList().complete != 0; })) << ServerErrors();
  EXPECT_EQ(log->CurrentList().quests.size(), 10u);
  screen_->ClickOn(log->GetLineButton(0, 1));
  CMissionWndQPlus* popup = Popup();
  ASSERT_NE(popup, nullptr) << "the detail popup opens beside the log";
  EXPECT_EQ(popup->GetLinkText(), "<停止任务>");
  ClickAt(popup, 110, 110);
  root_->Msg(kCmdMsgBoxOk, CMissionWndQPlus::kStopBox, 0);  // the root box's OK
  ASSERT_TRUE(Until([&] { return log->GetSelected() == -1 && log->GetAwaited() == 0; })) << ServerErrors();
  EXPECT_EQ(log->CurrentList().quests[0].m_strState, "进行中") << "the quest came back unchanged";

  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
