// The sample world's hot lists with the real client: they arrive as the world takes the
// connection, so the pop-up beside the bag shows the mall's hot goods; one clicked and
// confirmed is bought by its template index, paid in gold, and lands in the bag; the bag's
// bubble shows the treasure grid's notice the world answers as the bag opens. Straight from
// the world: the lists' records and what a purchase by template index leaves unanswered.
#include <cstring>

#include "gamedata/XmlSimItemMgr.h"
#include "items/CtrlTemplateIcon.h"
#include "items/PackWindowParts.h"
#include "support/KitScreen.h"
#include "support/RecordedWorldOutput.h"
#include "support/SampleWorldFixture.h"
#include "trade/HotItemMgr.h"
#include "trade/HotSaleWnds.h"
#include "ui/ButtonS.h"

using namespace testserver;

namespace {

constexpr int kCmdNewPack = 4360;
constexpr int kCmdHotSale = 4389;
constexpr WORD kTreasureBag = 3656;

class SampleWorldHotSale : public SampleWorld {
 protected:
  void SetUp() override {
    SampleWorld::SetUp();
    screen_.emplace(install_, *root_);
    // The kit's item templates, as the program loads them at start-up: the pop-up's icons show them.
    g_XmlSimItemMgr.LoadFile((install_.Root() / "data/help/itemtemplate.pkt").string().c_str());
    ASSERT_TRUE(EnterWorld(LoadWorld())) << ServerErrors();
  }
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    if (server_ != nullptr) {
      EXPECT_TRUE(server_->WaitDone(3000));
    }
    root_->DestroyChildren();
    g_HotItemMgr.Clear();
    g_XmlSimItemMgr.Clear();
    SampleWorld::TearDown();
    screen_.reset();
  }
  template <typename Window>
  Window* Auto(int id) const {
    CCtrlWindowSAuto** slot = root_->FindAutoWndSlot(id);
    return slot != nullptr ? dynamic_cast<Window*>(*slot) : nullptr;
  }

  std::optional<CKitScreen> screen_;
};

TEST_F(SampleWorldHotSale, TheBagsBubbleShowsTheTreasureGridsNoticeAsItOpens) {
  root_->Msg(kCmdNewPack, 1, 0);  // the bag as the panel's button opens it
  auto* bag = Auto<CPackWndBase>(kCmdNewPack);
  ASSERT_NE(bag, nullptr);
  // The advertisement may show first (one time in ten); the notice replaces it.
  ASSERT_TRUE(Pump([&] { return bag->Parts().Pop().GetText() == "藏宝格开放啦！九个格子里藏着八件奖品和一颗炸弹。"; }))
      << ServerErrors();
  EXPECT_TRUE(bag->Parts().Pop().IsShown());
}

TEST_F(SampleWorldHotSale, ThePopUpBesideTheBagShowsTheHotGoodsAndOneConfirmedLandsInTheBag) {
  ASSERT_TRUE(Pump([] { return g_HotItemMgr.GetCount(0) == 3 && g_HotItemMgr.GetCount(1) == 1; })) << ServerErrors();
  root_->Msg(kCmdNewPack, 1, 0);  // the bag as the panel's button opens it
  root_->Draw();
  auto* popup = Auto<CHotSaleItemWnd>(kCmdHotSale);
  ASSERT_NE(popup, nullptr) << "the pop-up opens with the bag";
  EXPECT_EQ(popup->GetPageCount(), 1);
  const WORD shown[] = {kTreasureBag, 3121, 7439};
  for (int i = 0; i < CHotSaleItemWnd::kIcons; ++i) {
    CCtrlTemplateIcon* icon = popup->GetIcon(i);
    if (i < 3) {
      EXPECT_EQ(icon->m_nTemplate, shown[i]) << i;
      EXPECT_TRUE(icon->IsVisible()) << i;
      ASSERT_NE(icon->GetGood(), nullptr) << "the kit's template table knows " << shown[i];
      EXPECT_EQ(icon->GetGood()->Wire().price, i == 0 ? 20u : i == 1 ? 15u : 12u) << "the world's price";
    } else {
      EXPECT_FALSE(icon->IsVisible()) << i;
    }
  }

  screen_->ClickOn(popup->GetIcon(0));
  Pump([] { return true; }, 5);
  auto* confirm = Auto<CHotSaleConfirmWnd>(CHotSaleItemWnd::kCmdConfirm);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->GetTemplate(), kTreasureBag);
  EXPECT_EQ(confirm->Question(), "你确定支付 20 金币，购买这件商品吗？");
  screen_->ClickOn(confirm->GetOkButton());
  ASSERT_TRUE(Pump([] { return CountInBag("百宝袋") == 1; })) << ServerErrors();
  EXPECT_EQ(g_pSelfData->m_character.m_record.money, static_cast<DWORD>(LoadSampleWorld()->State().player.gold - 20));
  EXPECT_EQ(Auto<CHotSaleConfirmWnd>(CHotSaleItemWnd::kCmdConfirm), nullptr);
}

WorldMessage BuySingle(WORD index, WORD voucher = 0) {
  WorldMessage m;
  m.header.id = 848;
  m.header.at6 = index;
  m.header.at8 = voucher;
  m.header.at10 = 1;
  return m;
}

TEST(SampleWorldHotSaleRules, TheHotListsAndWhatAPurchaseByTemplateLeavesUnanswered) {
  std::shared_ptr<CWorld> world = LoadSampleWorld();
  ASSERT_NE(world, nullptr);
  CRecordedOutput start;
  world->Start(start);
  std::map<int, std::string> lists;
  for (const WorldMessage& m : start.sent)
    if (m.header.id == 654) lists[m.header.at6] = m.body;
  ASSERT_EQ(lists.size(), 2u);
  ASSERT_EQ(lists[0].size(), 33u) << "three records of 11 bytes";
  WORD index = 0;
  DWORD price = 0;
  std::memcpy(&index, lists[0].data() + 11, 2);
  std::memcpy(&price, lists[0].data() + 11 + 3, 4);
  EXPECT_EQ(index, 3121);
  EXPECT_EQ(price, 15u) << "the item's price";
  EXPECT_EQ(lists[0][11 + 2], 0) << "paid in gold";
  EXPECT_EQ(lists[1].size(), 11u);

  CRecordedOutput out;
  EXPECT_FALSE(world->Handle(BuySingle(1), out)) << "a template the world does not sell";
  EXPECT_FALSE(world->Handle(BuySingle(kTreasureBag, 1), out)) << "a voucher paying: the world has none";
  EXPECT_TRUE(out.sent.empty());
  ASSERT_TRUE(world->Handle(BuySingle(3121), out));
  ASSERT_FALSE(out.sent.empty());
  EXPECT_EQ(out.sent[0].header.id, 650) << "paid";
  EXPECT_EQ(world->State().player.gold + 15, LoadSampleWorld()->State().player.gold);
}

}  // namespace
