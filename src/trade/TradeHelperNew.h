// The newer mall's model: the classic model's shelf, categories, featured goods, basket and
// purchase, plus a page layout per category, three recommended outfits, a second shelf list
// (pack 37, from buy menus of kind 3) and the player's own goods that can be tried on (pack
// 38). While a good of the second shelf is being bought, the shelf lookups use pack 37 and the
// purchase goes through the cut-price dialog.
#pragma once

#include <array>
#include <vector>

#include "trade/TradeHelper.h"

#pragma pack(push, 1)
// A recommended outfit: its name, the number shown under it, the looks and the three bytes
// that go with them to the avatar preview.
struct MallOutfitRecord {
  char name[16];
  DWORD number;
  BYTE looks[8];
  BYTE extra[3];
  BYTE unused[5];
};
#pragma pack(pop)
static_assert(sizeof(MallOutfitRecord) == 36, "a recommended outfit is 36 bytes");

class CTradeHelperNew : public CTradeHelper {
 public:
  static constexpr int kSecondShelfPack = 37;
  static constexpr int kTryOnPack = 38;
  static constexpr int kOutfits = 3;
  static constexpr int kCmdNewMall = 4430;
  static constexpr int kCmdTradeDialog = 4432;
  static constexpr int kCmdCutPrice = 4433;
  enum ShelfStyle { kIconShelves = 0, kFunctionShelves = 1, kClothShelves = 2 };

  void SetCommendItems(const BYTE* body, std::size_t length);
  // The goods of a kind-3 buy menu.
  void SetSecondShelf(const BYTE* records, int count);

  int GetColumns() const { return m_nColumns; }
  int GetRows() const { return m_nRows; }
  int GetPerPage() const { return m_nPerPage; }
  int GetStyle() const { return m_nStyle; }
  const MallOutfitRecord& GetOutfit(int i) const { return m_outfits[static_cast<std::size_t>(i)]; }
  std::vector<CGoodRecord>& GetTryOnList() { return m_tryOn; }
  std::vector<CGoodRecord>& GetSecondShelf() { return m_secondShelf; }
  bool GetSecondShelfFlag() const { return m_bSecondShelf; }
  void SetSecondShelfFlag(bool on) { m_bSecondShelf = on; }
  // A good of the second shelf goes into the basket (the item icon's click).
  void SecondShelfToPushcart(DWORD goodId);

 protected:
  int ShelfPack() const override { return m_bSecondShelf ? kSecondShelfPack : kShelfPack; }
  int GoodsPerPage() const override { return m_nPerPage; }
  void PostRefresh() override;
  void PostBasketFilled() override;
  void CommitLayout() override;
  void AfterPrepareShelf() override;
  void AfterClear() override;
  void AfterTakeFromShelf(CGoodRecord& good) override;

 private:
  int m_nColumns = 1;
  int m_nRows = 1;
  int m_nPerPage = 1;
  int m_nStyle = kIconShelves;
  std::vector<CGoodRecord> m_tryOn;
  std::vector<CGoodRecord> m_secondShelf;
  std::array<MallOutfitRecord, kOutfits> m_outfits{};
  bool m_bSecondShelf = false;
};

CTradeHelperNew& GetTradeHelperNew();
// The model the server's mall messages feed (the newer one while UseNewMall() is not 0).
CTradeHelper& GetActiveMall();
