// Goods moved by the pointer on the game stage, through the program's root window: the weight
// check of a single shop good (an overloaded player gets nothing from the NPC's buy list or a
// pet's stall), and the decoration window's two slots, which keep their goods where they were
// put when one of them goes back, while a compact list pack still closes up.
#include <string>
#include <vector>

#include "gamedata/ExchangeMenu.h"
#include "items/CtrlGoodIcon.h"
#include "items/EnhanceWnd.h"
#include "items/IconGrid.h"
#include "items/PetStallWnds.h"
#include "protocol/ExchangeHelpers.h"
#include "quests/NpcTradeWnd.h"
#include "support/GameStageRig.h"
#include "support/QueuedBoxes.h"
#include "ui/ButtonS.h"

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

}  // namespace
}  // namespace goodsonstage
