/*
 * Supplies the newer mall's answers to the hooks of the classic model, so the inherited shelf and
 * basket flow runs with another page layout, source pack and set of windows. The flag
 * m_bSecondShelf ties the parts together: it picks the pack the shelf lookups read and the dialog
 * a filled basket opens. It goes up before a good is taken from the second shelf and is dropped by
 * AfterClear.
 */
#include "trade/TradeHelperNew.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "items/CtrlGoodIcon.h"
#include "items/ItemWndHelpers.h"
#include "trade/PreviewerGoods.h"
#include "ui/MainWin.h"

namespace {

// The bag goods the figure can try on.
constexpr WORD kTryOnModes[] = {24, 28, 29, 33, 34, 35, 36, 37, 48, 51};

struct Layout {
  int columns;
  int rows;
  int perPage;
  int style;
};
// Categories 1, 2 and 3-9.
constexpr Layout kLayouts[] = {{2, 5, 10, CTradeHelperNew::kIconShelves},
                               {4, 3, 12, CTradeHelperNew::kClothShelves},
                               {1, 7, 7, CTradeHelperNew::kFunctionShelves}};

}  // namespace

CTradeHelperNew& GetTradeHelperNew() {
  static CTradeHelperNew helper;
  return helper;
}

CTradeHelper& GetActiveMall() {
  if (UseNewMall() != 0) return GetTradeHelperNew();
  return GetTradeHelper();
}

void CTradeHelperNew::CommitLayout() {
  const int category = GetCategory();
  if (category < 1 || category > 9) return;
  // Categories 3 to 9 share the last row: category 7 gives min(7, 3) - 1 = 2, seven goods in one
  // column. The range check above keeps the index within 0 to 2; any other category leaves the
  // previous layout standing.
  const Layout& layout = kLayouts[std::min(category, 3) - 1];
  m_nColumns = layout.columns;
  m_nRows = layout.rows;
  m_nPerPage = layout.perPage;
  m_nStyle = layout.style;
}

void CTradeHelperNew::PostRefresh() { RootWndMsg(kCmdNewMall, 9, 0); }

void CTradeHelperNew::PostBasketFilled() {
  if (m_bSecondShelf)
    RootWndMsg(kCmdCutPrice, 1, 0);
  else
    RootWndMsg(kCmdTradeDialog, 1, GetBuyMode() != 0 ? 1 : 0);
}

void CTradeHelperNew::AfterPrepareShelf() {
  m_tryOn.clear();
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  for (int i = 0; bag != nullptr && i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i) {
    if (bag[i].IsEmpty()) continue;
    // The list holds copies, so a later change in the bag shows only after the next rebuild.
    if (std::find(std::begin(kTryOnModes), std::end(kTryOnModes), bag[i].Wire().StdMode) != std::end(kTryOnModes))
      m_tryOn.push_back(bag[i]);
  }
  GetPreviewerGoods().InitLooks(nullptr);
}

void CTradeHelperNew::AfterClear() {
  m_tryOn.clear();
  m_bSecondShelf = false;
}

void CTradeHelperNew::AfterTakeFromShelf(CGoodRecord& good) {
  if (!good.IsGoods() || good.Wire().count == 0) good.SetId(0);
}

void CTradeHelperNew::SetCommendItems(const BYTE* body, std::size_t length) {
  TRACE_SCOPE("CTradeHelperNew::SetCommendItems");
  if (body == nullptr) return;
  // Only whole records are taken: 80 bytes fill two outfits of 36, and the third keeps what it
  // held.
  for (std::size_t i = 0; i < kOutfits && (i + 1) * sizeof(MallOutfitRecord) <= length; ++i) {
    std::memcpy(&m_outfits[i], body + i * sizeof(MallOutfitRecord), sizeof(MallOutfitRecord));
    m_outfits[i].name[sizeof m_outfits[i].name - 1] = '\0';
  }
}

void CTradeHelperNew::SetSecondShelf(const BYTE* records, int count) {
  TRACE_SCOPE("CTradeHelperNew::SetSecondShelf");
  m_secondShelf.assign(static_cast<std::size_t>(std::max(0, count)), CGoodRecord{});
  for (int i = 0; records != nullptr && i < count; ++i)
    m_secondShelf[static_cast<std::size_t>(i)].LoadWire(records + static_cast<std::size_t>(i) * CGoodRecord::kWireSize);
}

void CTradeHelperNew::SecondShelfToPushcart(DWORD goodId) {
  // The flag must be up first, because ShelfPack() reads it when the good is looked up.
  SetSecondShelfFlag(true);
  ShelfToPushcart(goodId, 0);
}
