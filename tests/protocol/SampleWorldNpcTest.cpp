// The sample world's NPCs with the real client: the shopkeeper appears beside the start, a click
// on him opens his dialogue and its links lead to his next page and end the talk; his goods cost
// their gold and land in the bag, goods sold back pay half their price and leave the bag; the
// quest he hands out shows in the quest log and the task trace, and is done by talking to the
// postman.
#include <optional>

#include "gamedata/ExchangeMenu.h"
#include "hud/TraceList.h"
#include "items/CtrlGoodIcon.h"
#include "quests/MissionWndQ.h"
#include "quests/NpcTradeWnd.h"
#include "quests/NpcWndQ.h"
#include "support/KitScreen.h"
#include "WorldSales.h"
#include "support/SampleWorldFixture.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

using namespace testserver;

namespace {

constexpr std::int32_t kShopkeeper = 7001;
constexpr WORD kSaleMode = 1;

class SampleWorldNpc : public SampleWorld {
 protected:
  static constexpr std::int32_t kPostman = 7003;
  void SetUp() override {
    SampleWorld::SetUp();
    // The windows open with the kit's skins on an 800 by 600 screen, as in the program.
    screen_.emplace(install_, *root_);
    world_ = LoadWorld();
    ASSERT_NE(world_, nullptr);
    world_->SetLog([this](const std::string& line) { unanswered_.push_back(line); });
    g_pSelfData->m_character.m_record.money = 1000;
    EnterGameStage();
    StartServer({Accept(), World(), WaitClose()}, world_);
    g_pGameNet->Connect(0, false);
    ASSERT_TRUE(Pump([&] { return Pack(CCtrlGoodIcon::kPackWholeBag)[2].Wire().id != 0; })) << ServerErrors();
  }

  // The conversation ends without a departure and without a link word left unanswered.
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    if (server_ != nullptr) {
      EXPECT_TRUE(server_->WaitDone(3000));
      EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
    }
    for (const std::string& line : unanswered_) EXPECT_EQ(line.find("message 1011 "), std::string::npos) << line;
    SampleWorld::TearDown();
    screen_.reset();
  }

  static CExchangeMenu& Menu() { return g_pGameData->m_exchangeMenus[0]; }
  static CGoodRecord* Pack(int pack) { return CCtrlGoodIcon::FindPackHead(pack); }
  static DWORD Gold() { return g_pSelfData->m_character.m_record.money; }
  CNpcWndQ* Dialogue() const { return static_cast<CNpcWndQ*>(root_->GetSonCtrl(TAGCLASS(CNpcWndQ))); }
  CMissionWndQ* QuestLog() const { return static_cast<CMissionWndQ*>(root_->GetSonCtrl(TAGCLASS(CMissionWndQ))); }
  bool Until(const std::function<bool()>& done) { return PumpPastHold(done); }

  // Talks to the NPC and waits for his first words.
  void TalkTo(std::int32_t npc, const char* words) {
    g_pGameControl->SEND_Exchange_Goin(npc);
    ASSERT_TRUE(Until([&] { return Dialogue() != nullptr && Menu().GetTalkMenuText(0, 0) == Gbk(words); }))
        << ServerErrors() << " last words: " << Menu().GetTalkMenuText(0, 0);
  }

  // A press and a release on a row of the dialogue's text, drawn in between as the window is.
  void ClickRow(int row) {
    CNpcWndQ* dialogue = Dialogue();
    ASSERT_NE(dialogue, nullptr);
    screen_->ClickIn(dialogue, CNpcWndQ::kTextX + 4, CNpcWndQ::kTextY + row * 16 + 6);
  }
  std::optional<CKitScreen> screen_;

  // The basket holds `count` of one of the shelf's goods.
  static void IntoBasket(const CGoodRecord& good, WORD count) {
    CGoodRecord& basket = Pack(CCtrlGoodIcon::kPackSubmit)[0];
    basket.Copy(good);
    basket.SetCount(count);
  }

  // The sale form's slot `slot` holds `count` of a good the player holds, and the NPC hears of it.
  static void PutForSale(int slot, const CGoodRecord& good, WORD count) {
    CGoodRecord& put = Pack(CCtrlGoodIcon::kPackSubmit)[slot];
    put.Copy(good);
    put.SetCount(count);
    put.SetPrice(0);
    g_pGameControl->SEND_Exchange_Put_Good(kShopkeeper, kSaleMode, good.Wire().id, count);
  }

  // The quest log opened afresh; its list once the world has answered it.
  const CMissionMgr::QuestList& FreshQuestLog() {
    root_->Msg(821, 0, 0);
    root_->Msg(821, 1, 0);
    CMissionWndQ* log = QuestLog();
    EXPECT_NE(log, nullptr);
    EXPECT_TRUE(Until([&] { return log != nullptr && log->GetAwaited() == 0 && log->CurrentList().complete != 0; }))
        << ServerErrors();
    return log->CurrentList();
  }

  std::shared_ptr<CWorld> world_;
  std::vector<std::string> unanswered_;
};

TEST_F(SampleWorldNpc, TheShopkeeperStandsBesideTheStartAndHisLinksLeadOn) {
  ASSERT_TRUE(Pump([] { return g_pClientData->m_mapArray.GetCharacter(kShopkeeper) != nullptr; })) << ServerErrors();
  const CSimpleCharacter& figure = *g_pClientData->m_mapArray.GetCharacter(kShopkeeper);
  EXPECT_EQ(figure.GetKind(), kNodeNpc);
  EXPECT_EQ(figure.GetName(), Gbk("王老板"));
  EXPECT_EQ(figure.m_record.serverTileX, 21);
  EXPECT_EQ(figure.m_record.serverTileY, 20);

  TalkTo(kShopkeeper, "欢迎光临！小店的货物物美价廉。");
  EXPECT_EQ(Menu().GetTitle(), Gbk("王老板"));
  const std::vector<std::string> words = {"@npcbuy", "@npcsell", "@npcnews", "@npcbye"};
  for (std::size_t row = 0; row < words.size(); ++row) EXPECT_EQ(Menu().GetCommand(static_cast<int>(row) + 1, 0), words[row]);

  ClickRow(3);
  ASSERT_TRUE(Until([] { return Menu().GetCommand(1, 0) == "@npcletter"; })) << ServerErrors();
  EXPECT_EQ(Menu().GetTalkMenuText(0, 0), Gbk("邮差在等我的一封信，你能帮我送去吗？"));
  ClickRow(2);
  ASSERT_TRUE(Until([&] { return Dialogue() == nullptr; })) << "a link without a target ends the talk";
}

TEST_F(SampleWorldNpc, HisGoodsCostTheirGoldAndLandInTheBag) {
  TalkTo(kShopkeeper, "欢迎光临！小店的货物物美价廉。");
  g_pGameControl->SEND_Exchange_Menu_Click(kShopkeeper, "@npcbuy");
  ASSERT_TRUE(Until([&] { return root_->GetSonCtrl(TAGCLASS(CNpcTradeWndS)) != nullptr; })) << ServerErrors();
  const std::vector<CGoodRecord> shelf = Menu().m_goodsMenu;
  ASSERT_EQ(shelf.size(), 4u);
  EXPECT_STREQ(shelf[0].Wire().name, Gbk("木剑").c_str());
  EXPECT_EQ(shelf[0].Wire().price, 30u);
  EXPECT_EQ(shelf[3].Wire().price, 8u);
  // A shop does not run out: a good taken off the shelf leaves the rest of its stock there.
  for (const CGoodRecord& good : shelf) EXPECT_EQ(good.Wire().count, testserver::kShelfStock);

  CGoodRecord* bag = Pack(CCtrlGoodIcon::kPackWholeBag);
  IntoBasket(shelf[0], 1);
  g_pGameControl->SEND_Exchange_Buy_Ok(kShopkeeper, 0, 0, 0);
  ASSERT_TRUE(Until([&] { return bag[3].Wire().id != 0; })) << ServerErrors();
  EXPECT_EQ(Gold(), 970u);
  EXPECT_STREQ(bag[3].Wire().name, Gbk("木剑").c_str());

  const struct {
    std::int32_t npc;
    std::size_t good;
    WORD count;
    const char* alert;
  } refusals[] = {
      {kShopkeeper, 1, 30, "你没有足够的钱来购买物品。"},  // 30 coats: 1200 gold
      {kPostman, 0, 1, "物品被卖出。"},                   // he keeps no shop
  };
  for (const auto& r : refusals) {
    TakeAlertTexts();
    IntoBasket(shelf[r.good], r.count);
    g_pGameControl->SEND_Exchange_Buy_Ok(r.npc, 0, 0, 0);
    std::vector<std::string> alerts;
    ASSERT_TRUE(Until([&] {
      alerts = TakeAlertTexts();
      return !alerts.empty();
    })) << ServerErrors();
    EXPECT_EQ(alerts, std::vector<std::string>{Gbk(r.alert)});
    EXPECT_EQ(Gold(), 970u) << r.alert;
    EXPECT_EQ(bag[4].Wire().id, 0u) << r.alert;
  }
}

TEST_F(SampleWorldNpc, GoodsSoldBackPayHalfTheirPriceAndLeaveTheBag) {
  TalkTo(kShopkeeper, "欢迎光临！小店的货物物美价廉。");
  g_pGameControl->SEND_Exchange_Menu_Click(kShopkeeper, "@npcsell");
  ASSERT_TRUE(Until([&] { return root_->GetSonCtrl(TAGCLASS(CNpcTradeWndQ)) != nullptr; })) << ServerErrors();

  CGoodRecord* bag = Pack(CCtrlGoodIcon::kPackWholeBag);
  CGoodRecord* form = Pack(CCtrlGoodIcon::kPackSubmit);
  const CGoodRecord potions = bag[0];  // five red potions at 5 gold
  const CGoodRecord sword = Pack(CCtrlGoodIcon::kPackEquip)[1];
  PutForSale(0, potions, 2);
  ASSERT_TRUE(Until([&] { return form[0].Wire().price == 2; })) << "half of 5 gold, offered for each";
  // The worn sword is no good of the bag: the world does not buy it.
  PutForSale(1, sword, 1);
  g_pGameControl->SEND_Exchange_Submit_Goods(kShopkeeper, kSaleMode);
  ASSERT_TRUE(Until([&] { return Gold() == 1004 && bag[0].Wire().count == 3; }))
      << ServerErrors() << " gold " << Gold() << " potions " << bag[0].Wire().count;
  EXPECT_EQ(bag[0].Wire().id, potions.Wire().id) << "the rest of the stack stays in its slot";
  EXPECT_EQ(Pack(CCtrlGoodIcon::kPackEquip)[1].Wire().id, sword.Wire().id);

  const CGoodRecord coat = bag[2];
  PutForSale(0, coat, 1);
  g_pGameControl->SEND_Exchange_Submit_Goods(kShopkeeper, kSaleMode);
  ASSERT_TRUE(Until([&] { return Gold() == 1024; })) << ServerErrors();
  ASSERT_TRUE(Until([&] { return bag[2].Wire().id == 0; })) << "the coat sold whole leaves the bag";
}

TEST_F(SampleWorldNpc, AQuestTakenFromTheShopkeeperIsDoneAtThePostman) {
  EXPECT_TRUE(FreshQuestLog().quests.empty());
  TalkTo(kPostman, "今天的信真多啊。");  // nothing to hand in yet

  TalkTo(kShopkeeper, "欢迎光临！小店的货物物美价廉。");
  g_pGameControl->SEND_Exchange_Menu_Click(kShopkeeper, "@npcnews");
  ASSERT_TRUE(Until([] { return Menu().GetCommand(1, 0) == "@npcletter"; })) << ServerErrors();
  g_pGameControl->SEND_Exchange_Menu_Click(kShopkeeper, "@npcletter");
  ASSERT_TRUE(Until([] { return Menu().GetTalkMenuText(0, 0) == Gbk("把王老板的信送给邮差。"); })) << ServerErrors();

  {
    const CMissionMgr::QuestList& list = FreshQuestLog();
    ASSERT_EQ(list.quests.size(), 1u);
    EXPECT_EQ(list.quests[0].m_strName, Gbk("送信"));
    EXPECT_EQ(list.quests[0].m_strState, Gbk("进行中"));
    EXPECT_EQ(list.quests[0].m_strDetail, Gbk("把王老板的信送给邮差。"));
  }
  const auto& traced = g_TaskTraceList.GetRoot().GetChildren();
  ASSERT_EQ(traced.size(), 1u) << "the task trace follows the quest taken";
  const auto* entry = dynamic_cast<const CTreeFolderNode*>(traced[0].get());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetCaption().m_strText, Gbk("送信"));

  TalkTo(kPostman, "王老板的信？谢谢你，辛苦了！");
  const CMissionMgr::QuestList& list = FreshQuestLog();
  ASSERT_EQ(list.quests.size(), 1u);
  EXPECT_EQ(list.quests[0].m_strState, Gbk("已完成"));
  EXPECT_TRUE(g_TaskTraceList.GetRoot().GetChildren().empty()) << "a quest done is no longer traced";
  TalkTo(kPostman, "今天的信真多啊。");  // done once
}

}  // namespace
