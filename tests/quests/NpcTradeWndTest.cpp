// The NPC trade windows' OK rules per mode, the exchange shop's choice, the clothes shop's kind
// changes and the buy list's money checks, on the renderer with the kit's skins.
#include <gtest/gtest.h>

#include "QuestsFixture.h"
#include "items/NewPackWnd.h"
#include "items/PackStyleHelper.h"
#include "support/BareGood.h"
#include "support/GameStageRig.h"
#include "quests/NpcTradeWnd.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "ui/RadioGroup.h"
#include "world/Character.h"

namespace {

using itemstest::GoodSpec;
using queststest::QuestWindowsTest;

constexpr int kSlots = CCtrlGoodIcon::kPackSubmit;

class NpcTradeWnd : public QuestWindowsTest {
 protected:
  static constexpr std::int32_t kNpc = 7001;
  void SetUp() override {
    QuestWindowsTest::SetUp();
    Menu().SetNpcId(kNpc);  // its goods list is pack 18, as the program keeps it
  }
  void SetGold(DWORD gold) { self_->m_character.m_record.money = gold; }
  template <typename Window>
  void PressOk(Window* window) {
    Click(window, window->GetOkButton());
  }
  std::vector<std::string> Boxes() { return TakeAlerts(); }
};

struct OkCase {
  const char* name;
  int mode;
  std::vector<GoodSpec> slots;  // goods in the trade slots
  DWORD gold;
  std::vector<std::string> boxes;
  int submits;  // 35088 requests sent
};

TEST_F(NpcTradeWnd, OkRulesOfTheModes) {
  const GoodSpec hundred{11, 10, 1, 100, 0, 100};
  const GoodSpec worthless{12, 10, 1, 100, 0, 0};
  const GoodSpec two{13, 10, 2, 100, 0, 30};
  const OkCase cases[] = {
      {"sale of worthless goods", 1, {worthless}, 0, {"您确认要提交这些原料吗？"}, 0},
      {"sale", 1, {hundred, two}, 0, {"您确认出售这些商品吗？将获得160金币"}, 0},
      {"sale without goods", 1, {}, 0, {}, 0},
      {"repair fee equal to the gold", 3, {hundred}, 100, {"您确认支付100金币进行修理吗？"}, 0},
      {"repair fee one above", 3, {hundred}, 99, {"您身上的金币不够。"}, 0},
      {"repair of nothing", 3, {}, 100, {"您还没有给我要修理的东西，放在修理栏里即可。"}, 0},
      {"free repair", 5, {worthless}, 0, {}, 0},
      {"healing", 4, {hundred}, 500, {"您确认支付100金币进行治疗吗？"}, 0},
      {"punching", 14, {two}, 500, {"您确认支付60金币进行打孔吗？"}, 0},
      {"gem removal of nothing", 15, {}, 500, {"放入物品呢"}, 0},
      {"repair window submits at once", 2, {hundred}, 0, {}, 1},
      {"identification submits at once", 11, {hundred}, 0, {}, 1},
  };
  for (const OkCase& c : cases) {
    SCOPED_TRACE(c.name);
    requests_.clear();
    root_->commands.clear();
    SetGold(c.gold);
    auto* window = Open<CNpcTradeWndQ>(c.mode);
    for (std::size_t i = 0; i < c.slots.size(); ++i) Put(kSlots, static_cast<int>(i), c.slots[i]);
    PressOk(window);
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(static_cast<int>(Sent(35088).size()), c.submits);
    EXPECT_EQ(FindCommand(781), nullptr) << "refusals and confirmations keep the window";
    root_->DestroyChildren();
  }
}

TEST_F(NpcTradeWnd, TheConfirmationSubmitsTheSlotsAndOtherModesClose) {
  SetGold(1000);
  auto* window = Open<CNpcTradeWndQ>(4);
  Put(kSlots, 0, GoodSpec{21, 10, 3, 100, 0, 5});
  window->Msg(CNpcTradeWndQ::kSubmitCmd, 0, 0);
  const auto submits = Sent(35088);
  ASSERT_EQ(submits.size(), 1u);
  EXPECT_EQ(submits[0].header.value, kNpc);
  EXPECT_EQ(submits[0].header.at10, 4) << "the slots' pack mode";
  EXPECT_EQ(submits[0].body, std::string("\x15\0\0\0\x03\0", 6));
  root_->DestroyChildren();

  window = Open<CNpcTradeWndQ>(9);
  PressOk(window);
  ASSERT_NE(FindCommand(781), nullptr);
  ASSERT_NE(FindCommand(782), nullptr);
}

TEST_F(NpcTradeWnd, ExchangeShopChoosesAndBuysInItsCurrency) {
  Menu().m_goodsMenu.resize(2);
  Make(Menu().m_goodsMenu[0], GoodSpec{31, 10, 1, 100, 0, 50});
  Make(Menu().m_goodsMenu[1], GoodSpec{32, 10, 1, 100, 0, 80});
  Menu().m_nBuySubKind = 4;
  self_->m_character.SetValueByType(60, 4);
  auto* window = Open<CNpcTradeWndQ>(10);
  EXPECT_STREQ(window->GetTitle(), "兑换清单");
  PressOk(window);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"您还没有选择想买的物料啊！"});

  window->Msg(CCtrlGoodIcon::kNtIconClick, 0, reinterpret_cast<LPARAM>(window->GetIcon(1)));
  EXPECT_EQ(window->GetSelected(), 32u);
  EXPECT_TRUE(Sent(1056).empty()) << "only sub-kind 0 tells the server of the choice";
  DrawFrame();
  SaveScreen("npc-trade");
  PressOk(window);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"交易不成功，您的声望不够。"});

  window->Msg(CCtrlGoodIcon::kNtIconClick, 0, reinterpret_cast<LPARAM>(window->GetIcon(0)));
  PressOk(window);
  const auto buys = Sent(1014);
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_EQ(buys[0].body, std::string("\x1f\0\0\0\0\0", 6));
  EXPECT_NE(FindCommand(781), nullptr) << "a purchase closes the window";
  root_->DestroyChildren();
  EXPECT_EQ(Menu().m_nBuySubKind, 0) << "the exchange shop forgets its sub-kind";
}

TEST_F(NpcTradeWnd, ClothesTabsSendTheirKinds) {
  self_->m_character.m_record.sex = 1;
  auto* window = Open<CNpcTradeWndS>(1);
  ASSERT_NE(window->GetCategoryTabs(), nullptr);
  const std::pair<int, int> cases[] = {{0, 11}, {1, 30}, {2, 31}, {3, 25}};
  std::vector<int> kinds;
  for (const auto& [category, kind] : cases) {
    (void)kind;
    window->GetCategoryTabs()->SetState(category);
    Click(window, window->GetCategoryTabs(), static_cast<WPARAM>(category));
  }
  for (const itemstest::Request& r : Sent(1015)) kinds.push_back(r.header.at6);
  EXPECT_EQ(kinds, (std::vector<int>{11, 11, 30, 31, 25})) << "the first change goes out on opening";
  EXPECT_FALSE(window->GetGenderTabs()->IsVisible()) << "gender only for clothes";
}

TEST_F(NpcTradeWnd, BuyListMoneyChecks) {
  auto* window = Open<CNpcTradeWndS>(0);
  self_->m_character.m_record.weightLimit = 100;
  Put(kSlots, 0, GoodSpec{41, 10, 2, 100, 0, 50});
  const std::pair<DWORD, std::vector<std::string>> cases[] = {
      {100, {"您确认支付100金币购买这些物品或服务吗？"}},
      {99, {"您身上的金币不够。"}},
  };
  for (const auto& [gold, boxes] : cases) {
    SetGold(gold);
    PressOk(window);
    EXPECT_EQ(Boxes(), boxes) << gold;
  }
  self_->m_character.m_record.weight = 101;
  SetGold(100);
  PressOk(window);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"您会背不动这些物品的，整理一下行囊吧。"});
  EXPECT_STREQ(window->GetTitle(), "购买清单");
}

TEST_F(NpcTradeWnd, VouchersPayForTradeRouteGoods) {
  Menu().m_goodsMenu.resize(1);
  Make(Menu().m_goodsMenu[0], GoodSpec{51, 257, 1, 100, 1, 10});
  CGoodRecord& voucher = Put(CCtrlGoodIcon::kPackWholeBag, 3, GoodSpec{52, 191, 1, 100, 0, 0});
  GoodWire wire = voucher.Wire();
  wire.DC1 = 1;
  wire.DC2 = 5;
  voucher.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
  SetGold(7);
  EXPECT_TRUE(CNpcTradeWndS::IsTradeRode());
  EXPECT_EQ(CNpcTradeWndS::GetUserGold(), 65541u);
  Menu().m_goodsMenu.clear();
  EXPECT_EQ(CNpcTradeWndS::GetUserGold(), 7u);
}

// The NPC trade windows the server opens, on the game stage: the fields under the numbers of
// the sale, storage and pet-lodging windows and the lodging's note show their tips under the
// pointer; elsewhere the window shows its own.
class NpcTradeOnStage : public stagetest::GameStageRig {
 protected:
  // The tip under a window point once the pointer has rested there longer than a tip waits.
  std::vector<std::string> TipAt(const CControl& window, POINT at) {
    PointAt(window.m_nScreenX + at.x, window.m_nScreenY + at.y);
    for (int frame = 0; frame < 20; ++frame) Frame();
    return HoverTipLines();
  }
};

TEST_F(NpcTradeOnStage, FieldsAndTheNoteShowTheirTipsUnderThePointer) {
  const std::vector<std::string> sale = {"看看你的宠物包裹有没有要卖", "的东东！卖得越多，包裹越轻！", "当然赚的钱也会多多哟！"};
  struct Case {
    const char* name;
    WORD message;
    WORD kind;  // of the storage message
    int mode;
    POINT at;
    std::vector<std::string> tip;
  };
  const Case cases[] = {
      {"sale: the load", 646, 0, 1, {250, 40}, sale},
      {"sale: the total", 646, 0, 1, {250, 62}, sale},
      {"sale: the window's own", 646, 0, 1, {120, 40},
       {"左键拖动任意物品，就可以全部提取到", "出售栏，准备卖出了。右键点击，可以", "提取部分物品，进行出售！"}},
      {"storage: the gold", 704, 0, 7, {250, 52}, {"仓库存放的金钱，点击钱箱可以提取"}},
      {"lodging: the gold", 704, 1, 8, {240, 54}, {"自己所持金钱数量！"}},
      {"lodging: the note", 704, 1, 8, {60, 55}, {"注意拉！带宠物宝宝数", "量是有限的！要看你的", "宠物蛋包包有多大啦."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Handle(c.message, {}, 0, c.kind);
    auto* window = Find<CNpcTradeWndQ>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetMode(), c.mode);
    Frame();
    // The bag opens beside the window; a click brings the window to the front.
    ClickAt(window->m_nScreenX + 10, window->m_nScreenY + 10);
    EXPECT_EQ(TipAt(*window, c.at), c.tip);
    EXPECT_GT(Changed(window->m_nScreenX, window->m_nScreenY, window->m_nScreenX + window->m_nWidth,
                      window->m_nScreenY + window->m_nHeight),
              window->m_nWidth * window->m_nHeight / 2)
        << "the window is drawn";
    root_->Msg(782, 0, 0);
    PointAt(799, 599);
    Frame();
    ASSERT_EQ(Find<CNpcTradeWndQ>(), nullptr);
  }
}

// The buy list: its load and its basket total tell of the bag's weight and the money under the
// pointer; beside the goods and the basket the list tells how goods move.
TEST_F(NpcTradeOnStage, TheBuyListsLoadAndTotalTellOfWeightAndMoney) {
  constexpr WORD kGoods = 2;
  constexpr WORD kBuyList = 1;
  Handle(645, BareGood(501) + BareGood(502), 7, kGoods, kBuyList);
  FrameWithPicturesLoaded();
  auto* list = Find<CNpcTradeWndS>();
  ASSERT_NE(list, nullptr);
  if (auto* package = Find<CNewPackWnd>(); package != nullptr && package->m_pCloseBtn != nullptr) {
    ClickOn(package->m_pCloseBtn);
    Frame();
  }
  ClickAt(list->m_nScreenX + list->m_nWidth - 10, list->m_nScreenY + 10);
  const std::vector<std::string> weight = {"买得太多，包裹会变沉！当然花的钱也要注意哟"};
  EXPECT_EQ(TipAt(*list, {280, 228}), weight) << "the load";
  EXPECT_EQ(TipAt(*list, {280, 249}), weight) << "the basket total";
  EXPECT_EQ(TipAt(*list, {15, 150}), std::vector<std::string>{"左键点击任意物品，可以提取到购物栏"});
  EXPECT_EQ(TipAt(*list, {15, 300}), std::vector<std::string>{"左键点击任意物品，可以退给出售栏"});
}

// The bars of the sale form, the shop list and the basket scroll as far as their goods: with
// fewer goods than the fifteen squares, a drag of the thumb to the bar's end keeps the first
// good in the first square.
class NpcTradeScrolls : public NpcTradeOnStage {
 protected:
  // The bag of the new style, which opens beside the sale form, whichever style a test before
  // left set.
  void SetUp() override {
    g_PackStyleHelper.SetClassic(false);
    NpcTradeOnStage::SetUp();
  }
  void CloseBag() {
    if (auto* package = Find<CNewPackWnd>(); package != nullptr && package->m_pCloseBtn != nullptr) {
      ClickOn(package->m_pCloseBtn);
      Frame();
    }
  }
  // The thumb taken from its middle to the bar's lower end.
  void DragToTheEnd(const CCtrlScroll& bar) {
    const int x = bar.m_nScreenX + bar.m_nWidth / 2;
    const int y = bar.m_nScreenY + bar.m_nThumbY + bar.m_nThumbHeight / 2;
    DragFromTo(x, y, x, bar.m_nScreenY + bar.m_nHeight - 2, 8);
    Frame();
  }
  static DWORD GoodIn(CCtrlGoodIcon* icon) {
    const CGoodRecord* good = icon->GetGood();
    return good != nullptr ? good->Wire().id : 0;
  }
};

TEST_F(NpcTradeScrolls, ThePotionOfTheSaleFormStaysInView) {
  constexpr DWORD kPotion = 81;
  Handle(646, {}, 7001);
  FrameWithPicturesLoaded();
  auto* bag = Find<CNewPackWnd>();
  ASSERT_NE(bag, nullptr);
  CGoodRecord potion;
  potion.SetId(kPotion);
  potion.SetStdMode(0);
  potion.SetCount(1);
  bag->BagGrid()[0]->GetGood()->Copy(potion);
  Frame();
  auto* form = Find<CNpcTradeWndQ>();
  ASSERT_NE(form, nullptr);
  // The potion carried from the bag into the form's first square.
  ClickOn(bag->BagGrid()[0]);
  Frame();
  ClickOn(form->GetIcon(0));
  Frame();
  ASSERT_EQ(GoodIn(form->GetIcon(0)), kPotion) << "the potion lies in the sale form";
  CloseBag();
  ClickAt(form->m_nScreenX + form->m_nWidth - 10, form->m_nScreenY + 10);
  DragToTheEnd(*form->GetScroll());
  EXPECT_EQ(form->GetScroll()->GetRange(), 0);
  EXPECT_EQ(GoodIn(form->GetIcon(0)), kPotion) << "the potion stays in view";
  EXPECT_EQ(form->GetIcon(14)->GetIndex(), 14) << "the squares show the form's first fifteen slots";
}

TEST_F(NpcTradeScrolls, TheShopListAndItsBasketScrollAsFarAsTheirGoods) {
  constexpr WORD kGoods = 2;
  constexpr WORD kBuyList = 1;
  Handle(645, BareGood(501) + BareGood(502), 7, kGoods, kBuyList);
  FrameWithPicturesLoaded();
  CloseBag();
  auto* list = Find<CNpcTradeWndS>();
  ASSERT_NE(list, nullptr);
  ClickAt(list->m_nScreenX + list->m_nWidth - 10, list->m_nScreenY + 10);
  CCtrlScroll* goods = list->GetGoodsScroll();
  CCtrlScroll* basket = list->GetBasketScroll();
  DragToTheEnd(*goods);
  EXPECT_EQ(goods->GetRange(), 0);
  EXPECT_EQ(GoodIn(list->GetGoodsIcon(0)), 501u) << "the first good stays in view";
  DragToTheEnd(*basket);
  EXPECT_EQ(basket->GetRange(), 0);
  EXPECT_EQ(list->GetBasketIcon(0)->GetIndex(), 0) << "the basket shows its first slots";
}

// The shop list and the sale form close by their close button and by Escape, each with the
// other trade window.
TEST_F(NpcTradeOnStage, TheShopListAndTheSaleFormCloseByTheirButtonAndByEscape) {
  struct Case {
    const char* name;
    WORD message;
    bool escape;
  };
  const Case cases[] = {
      {"shop list, close button", 645, false},
      {"shop list, Escape", 645, true},
      {"sale form, close button", 646, false},
      {"sale form, Escape", 646, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Handle(c.message, {}, 7001);
    FrameWithPicturesLoaded();
    CNpcBaseWnd* window = Find<CNpcTradeWndS>();
    if (window == nullptr) window = Find<CNpcTradeWndQ>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_pCloseBtn, nullptr) << "the window has its close button";
    // The package opens with the window and may lie over it: the player closes the package,
    // then works in the trade window (right of the hot-sale strip that also opens).
    if (auto* package = Find<CNewPackWnd>(); package != nullptr && package->m_pCloseBtn != nullptr) {
      ClickOn(package->m_pCloseBtn);
      Frame();
    }
    ClickAt(window->m_nScreenX + window->m_nWidth - 10, window->m_nScreenY + 10);
    if (c.escape)
      PressKey(VK_ESCAPE);
    else
      ClickOn(window->m_pCloseBtn);
    Frame();
    EXPECT_EQ(Find<CNpcTradeWndS>(), nullptr);
    EXPECT_EQ(Find<CNpcTradeWndQ>(), nullptr);
    root_->Msg(781, 0, 0);
    Frame();
  }
}

}  // namespace
