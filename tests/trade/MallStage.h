// The classic item mall on the game stage, as the player meets it: the mall types from the
// server open it, a category tab asks for its shelf and the server's shelf fills the slots.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "support/GameStageRig.h"
#include "support/WireBytes.h"
#include "trade/ShoppingMallWnd.h"
#include "trade/TradeHelper.h"
#include "ui/RadioGroup.h"

namespace mallstage {

class MallStage : public stagetest::GameStageRig {
 protected:
  static constexpr WORD kMallTypes = 653;
  static constexpr WORD kBuyMenu = 645;
  static constexpr WORD kShelfRequest = 1015;
  static constexpr int kMallCommand = 876;

  void SetUp() override {
    GameStageRig::SetUp();
    g_pSelfData->m_character.m_record.money = 1000;
  }
  void TearDown() override {
    root_->Msg(kMallCommand, 0, 0);
    GetTradeHelper().Clear();
    GameStageRig::TearDown();
  }

  // The server's mall types, one entry (id 1) in each of the first `categories` categories,
  // followed by the featured goods: the mall opens on its empty board.
  CShoppingMallWnd* Open(int categories = 1, const std::string& featured = {}, WORD featuredCount = 0) {
    MallTypeEntry entry{};
    entry.id = 1;
    std::snprintf(entry.name, sizeof entry.name, "药品");
    std::string types;
    for (int category = 1; category <= categories; ++category)
      types += std::string{static_cast<char>(category), '\1'} + wirebytes::Bytes(entry);
    Handle(kMallTypes, types + featured, 0, 0, 0, featuredCount);
    FrameWithPicturesLoaded();
    return Find<CShoppingMallWnd>();
  }
  // A good of the shelf as the server sends it, priced in gold unless told.
  static GoodWire ShelfGood(DWORD id, WORD count, DWORD price, const char* name, BYTE moneyType = 0) {
    GoodWire wire{};
    wire.id = id;
    wire.count = count;
    wire.price = price;
    wire.moneyType = moneyType;
    std::snprintf(wire.name, sizeof wire.name, "%s", name);
    return wire;
  }
  static std::vector<GoodWire> Potions() {
    return {ShelfGood(2003, 10, 5, "红药水"), ShelfGood(2004, 10, 5, "蓝药水")};
  }
  // The server's shelf for the category last asked for.
  void SendShelf(const std::vector<GoodWire>& goods) {
    std::string bytes;
    for (const GoodWire& wire : goods) bytes += wirebytes::Bytes(wire);
    Handle(kBuyMenu, bytes, 77, static_cast<WORD>(goods.size()), 2, 3);
    Frame();
  }
  // A category tab (the first unless told) asks for its shelf; the server sends the goods (two
  // potions unless told).
  void ShowShelf(CShoppingMallWnd& mall, int tab = 0, const std::vector<GoodWire>& goods = Potions()) {
    const std::size_t asked = Requests(kShelfRequest);
    ClickOn(mall.GetCategoryTabs()->GetRadio(tab));
    ASSERT_EQ(Requests(kShelfRequest), asked + 1) << "category tab " << tab << " asks for its shelf";
    SendShelf(goods);
  }
  std::size_t Requests(WORD id) const { return SentOf(id).size(); }
  static bool Shown(const CControl* control) { return control != nullptr && control->m_bShow != 0; }
};

}  // namespace mallstage
