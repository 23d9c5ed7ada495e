// Goods moved by the pointer on the game stage, through the program's root window: the weight
// check of a single shop good (an overloaded player gets nothing from the NPC's buy list or a
// pet's stall), and the decoration window's two slots, which keep their goods where they were
// put when one of them goes back, while a compact list pack still closes up.
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "gamedata/ExchangeMenu.h"
#include "events/GuessDigitWnd.h"
#include "items/CtrlGoodIcon.h"
#include "items/EnhanceWnd.h"
#include "items/IconGrid.h"
#include "items/NewPackWnd.h"
#include "items/PackStyleHelper.h"
#include "items/PetStallWnds.h"
#include "protocol/ExchangeHelpers.h"
#include "quests/NpcTradeWnd.h"
#include "support/GameStageRig.h"
#include "support/QueuedBoxes.h"
#include "ui/ButtonS.h"
#include "world/Character.h"

namespace goodsonstage {
namespace {

constexpr int kBag = CCtrlGoodIcon::kPackWholeBag;
constexpr int kShop = CCtrlGoodIcon::kPackNpcGoods;
constexpr int kStall = CCtrlGoodIcon::kPackStallView;
constexpr int kBasket = CCtrlGoodIcon::kPackSubmit;
constexpr int kDeco = CCtrlGoodIcon::kPackDecoration;

class GoodsOnStage : public stagetest::GameStageRig {
 protected:
  // The shop windows' skins come with the kit's NPC art.
  void SetUp() override {
    GameStageRig::SetUp();
    g_MsgBoxMgr.Clear();
  }
  void TearDown() override {
    TalkRecord().m_goodsMenu.clear();
    GameStageRig::TearDown();
  }
  static CharacterRecord& Own() { return g_pSelfData->m_character.m_record; }
  static CGoodRecord& At(int pack, int slot) { return CCtrlGoodIcon::FindPackHead(pack)[slot]; }
  static CGoodRecord Good(DWORD id, WORD stdMode, DWORD price = 0) {
    CGoodRecord good;
    good.SetId(id);
    good.SetStdMode(stdMode);
    good.SetCount(1);
    good.SetPrice(price);
    return good;
  }
  // A good in a list pack's slot that came from a bag slot.
  static void PutFromBag(int pack, int slot, const CGoodRecord& good, int bagSlot) {
    CGoodRecord& placed = At(pack, slot);
    placed.Copy(good);
    placed.SetSrcPack(kBag);
    placed.SetSrcSlot(static_cast<DWORD>(bagSlot));
    ++CCtrlGoodIcon::PackCount(pack);
  }
  void Click(const CControl& control) {
    ClickOn(&control);
    Frame();
  }
  // Pieces of a good in a pack, and wherever the player sees it as theirs.
  static int Pieces(int pack, DWORD id) {
    int pieces = 0;
    for (const CGoodRecord& good : CCtrlGoodIcon::PackRecords(pack))
      if (!good.IsEmpty() && good.Wire().id == id) pieces += good.GetMoveCount();
    return pieces;
  }
  static int OwnPieces(DWORD id) {
    int pieces = 0;
    for (int pack : {kBag, kBasket, kDeco}) pieces += Pieces(pack, id);
    const MouseGood& mouse = CCtrlGoodIcon::Mouse();
    if (mouse.state != 0 && mouse.good.Wire().id == id) pieces += mouse.good.GetMoveCount();
    return pieces;
  }
  // The ids of a pack's first records (0 for an empty one).
  static std::vector<DWORD> Ids(int pack, int count) {
    std::vector<DWORD> ids;
    for (int i = 0; i < count; ++i) ids.push_back(At(pack, i).Wire().id);
    return ids;
  }
};

// ---- The weight of a single shop good ----

constexpr DWORD kGood = 61;

struct WeightCase {
  const char* name;
  bool stall;
  WORD weight;
  bool refused;
};

TEST_F(GoodsOnStage, AnOverloadedPlayerGetsNoSingleShopGood) {
  Own().money = 100000;
  Own().weightLimit = 100;
  const WeightCase cases[] = {
      {"buy list, overloaded", false, 101, true},
      {"buy list, at the limit", false, 100, false},
      {"stall, overloaded", true, 101, true},
      // The stall shows the player's own weight as its load: it is not counted twice.
      {"stall, more than half loaded", true, 60, false},
  };
  for (const WeightCase& c : cases) {
    SCOPED_TRACE(c.name);
    Own().weight = c.weight;
    const int seller = c.stall ? kStall : kShop;
    const CControl* sellerCell = nullptr;
    const CControl* basketCell = nullptr;
    if (c.stall) {
      root_->Msg(COPetSaleWndS::kCmd, 1, 88);
      auto* stall = Find<COPetSaleWndS>();
      ASSERT_NE(stall, nullptr);
      At(kStall, 0).Copy(Good(kGood, 10, 10));  // a single good, not stackable
      sellerCell = stall->Goods().Icon(0);
      basketCell = stall->List().Icon(0);
    } else {
      TalkRecord().m_goodsMenu.assign(2, CGoodRecord{});
      TalkRecord().m_goodsMenu[0].Copy(Good(kGood, 10, 10));
      root_->Msg(781, 1, 0);
      auto* shop = Find<CNpcTradeWndS>();
      ASSERT_NE(shop, nullptr);
      sellerCell = shop->GetGoodsIcon(0);
      basketCell = shop->GetBasketIcon(0);
    }
    root_->Msg(kCmdNewPackWnd, 0, 0);  // the bag that opened over the window is closed
    Frame();
    Click(*sellerCell);
    ASSERT_EQ(CCtrlGoodIcon::Mouse().state, 1) << "the good is on the mouse";
    Click(*basketCell);

    if (c.refused) {
      EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"您会背不动这些物品的，整理一下行囊吧"});
      EXPECT_EQ(At(seller, 0).Wire().id, kGood) << "back with the seller, in its own place";
      EXPECT_EQ(Pieces(seller, kGood), 1);
      EXPECT_EQ(OwnPieces(kGood), 0);
      EXPECT_EQ(CCtrlGoodIcon::PackCount(kBasket), 0);
    } else {
      EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{});
      EXPECT_EQ(Pieces(kBasket, kGood), 1) << "in the basket";
    }
    EXPECT_EQ(CCtrlGoodIcon::Mouse().state, 0);
    root_->Msg(c.stall ? COPetSaleWndS::kCmd : 781, 0, 0);
    Frame();
  }
}

// A shop's offer carried from the buy list and let go over the world is neither dropped nor
// asked about: it stays on the pointer until the player takes it back to the shop.
TEST_F(GoodsOnStage, AShopsOfferLetGoOverTheWorldStaysOnThePointer) {
  TalkRecord().m_goodsMenu.assign(2, CGoodRecord{});
  TalkRecord().m_goodsMenu[0].Copy(Good(kGood, 10, 10));
  root_->Msg(781, 1, 0);
  auto* shop = Find<CNpcTradeWndS>();
  ASSERT_NE(shop, nullptr);
  root_->Msg(kCmdNewPackWnd, 0, 0);  // the bag that opened over the window is closed
  Frame();
  Click(*shop->GetGoodsIcon(0));
  ASSERT_EQ(CCtrlGoodIcon::Mouse().state, 1) << "the offer is on the mouse";
  const POINT world{shop->m_nScreenX + shop->m_nWidth + 60, 300};
  PointAt(world.x, world.y);
  Frame();
  ASSERT_EQ(root_->m_pHoverWnd, root_->m_pGameWnd) << "the point lies on the world";
  sent_.clear();
  ClickAt(world.x, world.y);
  Frame();
  EXPECT_EQ(CCtrlGoodIcon::Mouse().state, 1) << "still carried";
  EXPECT_TRUE(sent_.empty()) << "nothing dropped";
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{});
  Click(*shop->GetGoodsIcon(0));
  EXPECT_EQ(CCtrlGoodIcon::Mouse().state, 0) << "back with the shop";
  EXPECT_EQ(At(kShop, 0).Wire().id, kGood);
  root_->Msg(781, 0, 0);
  Frame();
}

// ---- Pointed slots ----

constexpr DWORD kClothing = 10;
constexpr DWORD kGem = 31;

// The decoration window (gem inlay) with a clothing that already holds a gem in its slot and a
// gem in the gem slot. The clothing leaves by the window's button (the window gives back what
// it cannot use) or because the server puts it into the bag; the gem stays in its slot.
TEST_F(GoodsOnStage, TheDecorationSlotsKeepTheirGoodsWhenOneGoesBack) {
  const struct {
    const char* name;
    bool byButton;
  } cases[] = {{"the enchase button", true}, {"the server's placing", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    root_->Msg(CDecoWnd::kId, 1, 2);
    auto* deco = stage_->AutoWnd<CDecoWnd>(CDecoWnd::kId);
    ASSERT_NE(deco, nullptr);
    Frame();
    CGoodRecord clothing = Good(kClothing, 28);
    GoodWire wire = clothing.Wire();
    wire.itemFlags = 0x02;  // drilled
    wire.fengShui = 7;      // and inlaid already
    clothing.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
    PutFromBag(kDeco, 0, clothing, 3);
    PutFromBag(kDeco, 1, Good(kGem, 350), 5);

    if (c.byButton) {
      Click(*deco->m_pEnchase);
      Frame();
      EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"请放入未镶嵌宝石的装饰服饰。"});
    } else {
      Handle(200, std::string(reinterpret_cast<const char*>(&wire), sizeof wire), 0, 1, 1, 3);
    }
    EXPECT_EQ(Ids(kDeco, 2), (std::vector<DWORD>{0, kGem})) << "the gem stays in the gem slot";
    EXPECT_EQ(CCtrlGoodIcon::PackCount(kDeco), 1);
    EXPECT_EQ(Pieces(kBag, kClothing), 1) << "the clothing is in the bag";
    EXPECT_EQ(OwnPieces(kClothing), 1);
    EXPECT_EQ(OwnPieces(kGem), 1);

    // The gem taken out of its slot and put in again by the pointer stays in the gem slot; the
    // window closes and it goes home.
    Click(*deco->m_pTool);
    EXPECT_EQ(CCtrlGoodIcon::Mouse().good.Wire().id, kGem);
    EXPECT_EQ(CCtrlGoodIcon::PackCount(kDeco), 0);
    Click(*deco->m_pTool);
    EXPECT_EQ(Ids(kDeco, 2), (std::vector<DWORD>{0, kGem}));
    root_->Msg(CDecoWnd::kId, 0, 0);
    Frame();
    EXPECT_EQ(At(kBag, 5).Wire().id, kGem);
    EXPECT_EQ(OwnPieces(kGem), 1);
    CCtrlGoodIcon::ClearItems(kBag, kClothing);
    CCtrlGoodIcon::ClearItems(kBag, kGem);
  }
}

// A list pack without pointed slots closes up when a good in its middle goes back (the server
// gives back one good of the submit grid).
TEST_F(GoodsOnStage, ACompactListPackClosesUpWhenAGoodGoesBack) {
  for (int i = 0; i < 3; ++i) PutFromBag(kBasket, i, Good(41u + static_cast<DWORD>(i), 10), 10 + i);
  Handle(688, {}, 0, 42, 0, 0xFFFF);
  EXPECT_EQ(Ids(kBasket, 3), (std::vector<DWORD>{41, 43, 0}));
  EXPECT_EQ(CCtrlGoodIcon::PackCount(kBasket), 2);
  EXPECT_EQ(At(kBag, 11).Wire().id, 42u);
  EXPECT_EQ(OwnPieces(42), 1);
}

// ---- The enhancement windows, as the player uses them from the open bag ----

class EnhanceOnStage : public GoodsOnStage {
 protected:
  using Jewel = std::tuple<int, DWORD, DWORD>;  // sub-code, target, tool

  void SetUp() override {
    GoodsOnStage::SetUp();
    g_PackStyleHelper.SetClassic(false);  // the player's choice of the bag with the grid
    root_->Msg(kCmdNewPackWnd, 1, 0);
    bag_ = dynamic_cast<CNewPackWnd*>(*root_->FindAutoWndSlot(kCmdNewPackWnd));
    ASSERT_NE(bag_, nullptr);
    Frame();
  }
  CCtrlGoodIcon* Cell(int i) const { return bag_->BagGrid()[static_cast<std::size_t>(i)]; }
  CGoodRecord& PutInBag(int cell, DWORD id, WORD stdMode, WORD shape = 0) {
    CGoodRecord& good = *Cell(cell)->GetGood();
    good.Copy(Good(id, stdMode));
    good.SetShape(shape);
    return good;
  }
  // A bag good carried by the pointer to a slot of a window, which nothing may cover.
  void Carry(int cell, const CControl& slot) {
    Click(*Cell(cell));
    ASSERT_EQ(CCtrlGoodIcon::Mouse().state, 1) << "the good is on the pointer";
    ASSERT_EQ(root_->ControlAt(slot.m_nScreenX + slot.m_nWidth / 2, slot.m_nScreenY + slot.m_nHeight / 2), &slot)
        << "another window covers the slot";
    Click(slot);
  }
  template <typename Window>
  Window* Opening() {
    for (int i = 0; i < 3 && Find<Window>() == nullptr; ++i) Frame();
    return Find<Window>();
  }
  void Wait(int ms) {
    for (int passed = 0; passed <= ms; passed += 40) Frame();
  }
  std::vector<Jewel> Jewels() const {
    std::vector<Jewel> jewels;
    for (const Sent& sent : SentOf(4113)) {
      DWORD tool = 0;
      std::memcpy(&tool, reinterpret_cast<const BYTE*>(&sent.header) + 6, sizeof tool);
      jewels.emplace_back(sent.header.at10 & 0xFF, static_cast<DWORD>(sent.header.value), tool);
    }
    return jewels;
  }

  CNewPackWnd* bag_ = nullptr;
};

constexpr DWORD kAwl = 32;
constexpr DWORD kEquip = 51;

// The clothing's menu opens the bore window with the clothing in its slot; the awl is carried
// in by the pointer, a gem is refused there and goes back to its cell, and the request leaves
// three seconds after the button.
TEST_F(EnhanceOnStage, TheClothingsMenuBoresWithTheAwlCarriedIn) {
  PutInBag(0, kClothing, 28);
  PutInBag(1, kAwl, 202, 7);
  PutInBag(2, kGem, 350);
  RightClickOn(Cell(0));
  Frame();
  PickMenuEntry("打孔");
  auto* deco = Opening<CDecoWnd>();
  ASSERT_NE(deco, nullptr);
  EXPECT_EQ(deco->m_strTitle, "装饰服饰打孔");
  EXPECT_EQ(Ids(kDeco, 2), (std::vector<DWORD>{kClothing, 0}));

  Carry(2, *deco->m_pTool);
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"请在道具栏中放入金刚锥。"});
  EXPECT_EQ(At(kBag, 2).Wire().id, kGem) << "the gem is back in its cell";
  EXPECT_EQ(OwnPieces(kGem), 1);

  Carry(1, *deco->m_pTool);
  EXPECT_EQ(Ids(kDeco, 2), (std::vector<DWORD>{kClothing, kAwl}));
  Click(*deco->m_pBore);
  EXPECT_TRUE(deco->IsRunning());
  EXPECT_TRUE(Jewels().empty()) << "nothing leaves at the click";
  Wait(3000);
  EXPECT_EQ(Jewels(), (std::vector<Jewel>{{6, kClothing, kAwl}}));
  root_->Msg(CDecoWnd::kId, 0, 0);
  Frame();
  EXPECT_EQ(OwnPieces(kClothing), 1);
  EXPECT_EQ(OwnPieces(kAwl), 1);
}

// The ball's and the ticket's windows (the ticket's places the bag and itself side by side):
// the action button refuses an empty slot, then takes the equipment carried in by the pointer.
TEST_F(EnhanceOnStage, TheBallAndTheTicketTakeTheEquipmentCarriedIn) {
  constexpr DWORD kTicket = 60;
  constexpr DWORD kBall = 80;
  PutInBag(0, kTicket, 286, 2);
  PutInBag(1, kEquip, 5);
  PutInBag(2, kBall, 283).SetIndex(6106);
  struct Parts {
    CCtrlWindowSAuto* window;
    const CControl* slot;
    const CControl* button;
  };
  const struct {
    const char* name;
    int command;
    LPARAM param;
    std::function<Parts()> parts;
    const char* refusal;
    Jewel request;
    bool closesItself;
  } cases[] = {
      {"ball", CNonsuchBallWnd::kId, kBall,
       [this] {
         auto* w = Find<CNonsuchBallWnd>();
         return w ? Parts{w, w->m_pSlot, w->m_pUpgrade} : Parts{};
       },
       "请放入需要升级的装备。", {5, kEquip, kBall}, false},
      {"ticket", CDegradeTicketWnd::kId, reinterpret_cast<LPARAM>(Cell(0)->GetGood()),
       [this] {
         auto* w = Find<CDegradeTicketWnd>();
         return w ? Parts{w, w->m_pSlot, w->m_pOk} : Parts{};
       },
       "请放入需要降级的装备。", {8, kEquip, kTicket}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent_.clear();
    root_->Msg(c.command, 1, c.param);
    Frame();
    const Parts parts = c.parts();
    ASSERT_NE(parts.window, nullptr);
    Click(*parts.button);
    EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{c.refusal});
    Carry(1, *parts.slot);
    Click(*parts.button);
    EXPECT_EQ(Jewels(), std::vector<Jewel>{c.request});
    Frame();
    EXPECT_EQ(*root_->FindAutoWndSlot(c.command) == nullptr, c.closesItself);
    root_->Msg(c.command, 0, 0);
    Frame();
    EXPECT_EQ(OwnPieces(kEquip), 1) << "the equipment is back in the bag";
  }
}

// The oil used from the bag: the equipment carried in asks for a preview, the answer fills it,
// the bless button applies and the end of the count asks for the next preview.
TEST_F(EnhanceOnStage, TheBlessOilUsedFromTheBagPreviewsAndBlesses) {
  constexpr DWORD kOil = 50;
  PutInBag(0, kOil, 276).SetCount(3);
  CGoodRecord& equip = PutInBag(1, kEquip, 5);
  GoodWire wire = equip.Wire();
  wire.refineLevel = 1;
  wire.blessing = 80;
  equip.SetWire(reinterpret_cast<const BYTE*>(&wire), false);

  DoubleClickOn(Cell(0));
  auto* oil = Opening<CBlessOilWnd>();
  ASSERT_NE(oil, nullptr);
  Carry(1, *oil->m_pSlot);
  EXPECT_EQ(Jewels(), (std::vector<Jewel>{{3, kEquip, kOil}}));
  EXPECT_EQ(oil->GetOldValue(), 180);

  Handle(1732, {}, 0, 0x1E02, 0);  // one blessing gives level 2, 30 percent
  Frame();
  EXPECT_EQ(oil->GetNewLevel(), 2);
  EXPECT_EQ(oil->GetNewPercent(), 30);
  Click(*oil->m_pBless);
  EXPECT_EQ(Jewels().back(), (Jewel{4, kEquip, kOil}));
  EXPECT_TRUE(oil->IsAnimating());
  Wait(1300);
  EXPECT_FALSE(oil->IsAnimating());
  EXPECT_EQ(Jewels().back(), (Jewel{3, kEquip, kOil})) << "the next preview";
  EXPECT_EQ(Jewels().size(), 3u);
}

// The guessing ticket used from the bag opens the digit guessing game once the use has
// settled, ten frames on, not at the next frame.
TEST_F(EnhanceOnStage, TheGuessingTicketOpensTheDigitGameTenFramesLater) {
  constexpr WORD kTicketMode = 268;
  constexpr WORD kGuessingTicket = 1811;
  PutInBag(0, 70, kTicketMode, kGuessingTicket);
  DoubleClickOn(Cell(0));
  int frames = 0;
  for (; frames < 20 && Find<CGuessDigitWnd>() == nullptr; ++frames) Frame();
  ASSERT_NE(Find<CGuessDigitWnd>(), nullptr) << "the guessing game opens";
  EXPECT_GE(frames, 9) << "opened after " << frames << " frames";
  EXPECT_LE(frames, 10);
  root_->Msg(CGuessDigitWnd::kId, 0, 0);
  Frame();
}

}  // namespace
}  // namespace goodsonstage
