// The sample world behind the test server, with the real client: a line the player says on a
// channel comes back under his name and the second sample player answers it a moment later;
// the bag arrives whole, and a coat put on is placed by the world's answer; a potion is used up
// where it lies; the mall opens on the goods of its first kind, and a sword bought there costs
// its gold and lands in the bag.
#include "items/CtrlGoodIcon.h"
#include "support/SampleWorldFixture.h"
#include "trade/TradeHelper.h"
#include "world/SelfHelper.h"

using namespace testserver;

namespace {

TEST_F(SampleWorld, ASaidLineIsEchoedAndAnswered) {
  std::shared_ptr<CWorld> world = LoadWorld();
  ASSERT_NE(world, nullptr);
  std::vector<std::string> lines;
  g_pClientData->m_talkMgr.SetLineObserver([&](const tagTalkLineInfo& info) { lines.push_back(info.text); });
  StartServer({Accept(), World(), WaitClose()}, world);
  g_pGameNet->Connect(0, false);
  const std::string said = Gbk("!!你好");
  ASSERT_GE(g_pGameControl->SEND_Message_Send(said.c_str(), static_cast<int>(said.size())), 0);
  EXPECT_TRUE(Pump([&] { return lines.size() >= 2; })) << ServerErrors();
  g_pClientData->m_talkMgr.SetLineObserver(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Gbk("Hero: 你好"));
  EXPECT_EQ(lines[1], Gbk("Ann: 你好！欢迎来到小镇。"));
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

TEST_F(SampleWorld, TheBagArrivesAndACoatPutOnIsPlacedByTheAnswer) {
  std::shared_ptr<CWorld> world = LoadWorld();
  ASSERT_NE(world, nullptr);
  StartServer({Accept(), World(), WaitClose()}, world);
  g_pGameNet->Connect(0, false);
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  CGoodRecord* equipment = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackEquip);
  ASSERT_TRUE(bag != nullptr && equipment != nullptr);
  ASSERT_TRUE(Pump([&] { return bag[2].Wire().id != 0; })) << ServerErrors();
  EXPECT_EQ(bag[0].Wire().count, 5);
  EXPECT_STREQ(bag[2].Wire().name, Gbk("布衣").c_str());
  EXPECT_STREQ(equipment[1].Wire().name, Gbk("木剑").c_str());
  const DWORD coat = bag[2].Wire().id;
  ASSERT_GE(g_pGameControl->SEND_Use_Item(&bag[2], CCtrlGoodIcon::kPackWholeBag, 2, CCtrlGoodIcon::kPackEquip, 0, 1, 0, 0), 0);
  EXPECT_TRUE(Pump([&] { return equipment[0].Wire().id == coat; })) << ServerErrors();
  EXPECT_FALSE(g_pSelfData->m_helper.CheckSubmit()) << "the answer ended the move";
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

TEST_F(SampleWorld, ACoatUsedFromTheBagIsWornAndAPotionIsUsedUpWhereItLies) {
  std::shared_ptr<CWorld> world = LoadWorld();
  ASSERT_NE(world, nullptr);
  StartServer({Accept(), World(), WaitClose()}, world);
  g_pGameNet->Connect(0, false);
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  CGoodRecord* equipment = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackEquip);
  ASSERT_TRUE(Pump([&] { return bag[2].Wire().id != 0; })) << ServerErrors();
  const DWORD coat = bag[2].Wire().id;
  ASSERT_GE(g_pGameControl->SEND_Use_Item(&bag[2], CCtrlGoodIcon::kPackWholeBag, 2, CGameControl::kPackUse, 0, 0, 0, 0), 0);
  // A coat (kind 10) is worn in the clothes place, the equipment's first.
  EXPECT_TRUE(PumpPastHold([&] { return equipment[0].Wire().id == coat; })) << ServerErrors();
  EXPECT_EQ(bag[2].Wire().id, 0u) << "the coat left the bag";
  EXPECT_FALSE(g_pSelfData->m_helper.CheckSubmit());
  // A potion is not worn: it is used up where it lies, one at a time.
  const DWORD potion = bag[0].Wire().id;
  ASSERT_GE(g_pGameControl->SEND_Use_Item(&bag[0], CCtrlGoodIcon::kPackWholeBag, 0, CGameControl::kPackUse, 0, 0, 0, 0), 0);
  ASSERT_TRUE(PumpPastHold([&] { return !g_pSelfData->m_helper.CheckSubmit() && bag[0].Wire().count == 4; }))
      << ServerErrors();
  EXPECT_EQ(bag[0].Wire().id, potion);

  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

TEST_F(SampleWorld, TheMallOpensOnItsFirstKindsGoodsAndASwordBoughtThereLandsInTheBag) {
  std::shared_ptr<CWorld> world = LoadWorld();
  ASSERT_NE(world, nullptr);
  SetUseNewMall(0);
  g_pSelfData->m_character.m_record.money = 1000;
  StartServer({Accept(), World(), WaitClose()}, world);
  g_pGameNet->Connect(0, false);
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  ASSERT_TRUE(Pump([&] { return bag[2].Wire().id != 0; })) << ServerErrors();
  CTradeHelper& mall = GetTradeHelper();
  mall.OpenMall();
  // No tab pressed: the opening's answer brings the potions of 综合's first kind.
  std::vector<CGoodRecord>& shelf = g_pGameData->m_exchangeMenus[0].m_goodsMenu;
  ASSERT_TRUE(Pump([&] { return mall.GetTypeCount(1) == 2 && mall.GetPageCount() == 1; })) << ServerErrors();
  EXPECT_EQ(mall.GetCategory(), 1);
  EXPECT_EQ(mall.GetEntryIndex(), 0);
  ASSERT_EQ(shelf.size(), 2u);
  EXPECT_STREQ(shelf[0].Wire().name, Gbk("红药水").c_str());
  mall.SubmitType(1, 1, false);
  ASSERT_TRUE(Pump([&] { return mall.GetEntryIndex() == 1 && shelf.size() == 2; })) << ServerErrors();
  EXPECT_STREQ(shelf[0].Wire().name, Gbk("木剑").c_str());
  mall.ShelfToPushcart(2001, 1);
  mall.ConfirmPushcart();
  ASSERT_TRUE(Pump([&] { return bag[3].Wire().id != 0; })) << ServerErrors();
  EXPECT_EQ(g_pSelfData->m_character.m_record.money, 970u);
  EXPECT_STREQ(bag[3].Wire().name, Gbk("木剑").c_str());
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
  mall.PrepareShelf(nullptr, 0, 0);  // the mall forgets its types and its shelf
}

}  // namespace
