// The world of the mall tests: the item world (both data blocks, recorded requests, a root that
// records its commands, queued alerts) with the program's wiring, the shelf (pack 18) being the
// NPC talk record's goods list, both models cleared and the classic generation selected. Goods for the shelf are
// made by the item world's builder; messages are put together field by field.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "support/ItemsFixture.h"
#include "trade/HotItemMgr.h"
#include "trade/TradeHelperNew.h"

namespace malltest {

using itemstest::GoodSpec;

// A plain good of the shelf: id, count and price in gold.
inline GoodSpec Good(DWORD id, WORD count, DWORD price = 10) { return GoodSpec{id, 0, count, 100, 0, price}; }

template <typename Base>
class MallWorld : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    TalkRecord().SetNpcId(77);  // the mall's NPC
    SetUseNewMall(0);
    GetTradeHelper().Clear();
    GetTradeHelperNew().Clear();
    Shelf().clear();
    g_HotItemMgr.Clear();
  }
  void TearDown() override {
    GetTradeHelper().Clear();
    GetTradeHelperNew().Clear();
    Shelf().clear();
    TalkRecord().SetNpcId(0);
    SetUseNewMall(0);
    Base::TearDown();
  }

  static std::vector<CGoodRecord>& Shelf() { return TalkRecord().m_goodsMenu; }
  // A shelf of goods, in order.
  static void FillShelf(const std::vector<GoodSpec>& specs) {
    Shelf().assign(specs.size(), CGoodRecord{});
    for (std::size_t i = 0; i < specs.size(); ++i) Base::Make(Shelf()[i], specs[i]);
  }
  static CGoodRecord& Basket(int i) { return CCtrlGoodIcon::FindPackHead(CTradeHelper::kBasketPack)[i]; }
  static int BasketCount() { return CTradeHelper::GetBasketCount(); }
  std::vector<itemstest::Request> RequestsOf(int id) const {
    std::vector<itemstest::Request> found;
    for (const itemstest::Request& r : this->requests_)
      if (r.header.id == id) found.push_back(r);
    return found;
  }
  int CommandCount(int id) const {
    int n = 0;
    for (const auto& c : this->root_->commands) n += c.code == id ? 1 : 0;
    return n;
  }
};

using MallTest = MallWorld<itemstest::ItemsTest>;

// Bytes of a plain value.
template <typename T>
std::string Bytes(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

inline std::string GoodWireBytes(DWORD id, WORD stdMode = 0, WORD count = 1, DWORD price = 10, BYTE moneyType = 0) {
  GoodWire wire{};
  wire.id = id;
  wire.StdMode = stdMode;
  wire.count = count;
  wire.price = price;
  wire.moneyType = moneyType;
  std::snprintf(wire.name, sizeof wire.name, "good%u", id);
  return Bytes(wire);
}

// A category group of the mall types: category, count and entries named by their ids.
inline std::string TypeGroup(BYTE category, const std::vector<WORD>& ids) {
  std::string bytes;
  bytes += static_cast<char>(category);
  bytes += static_cast<char>(ids.size());
  for (WORD id : ids) {
    MallTypeEntry entry{};
    entry.id = id;
    std::snprintf(entry.name, sizeof entry.name, "t%u", id);
    bytes += Bytes(entry);
  }
  return bytes;
}

inline std::string Featured(DWORD id, BYTE category, BYTE sub, BYTE badge) {
  const DWORD key = category | static_cast<DWORD>(sub) << 8 | static_cast<DWORD>(badge) << 16;
  return GoodWireBytes(id, 0, 1, 100, 2) + Bytes(key);
}

}  // namespace malltest
