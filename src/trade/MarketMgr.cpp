/*
 * Holds one page of market goods in a fixed array, with a parallel array for the row texts. Reset
 * empties both and sets the page number; each SetData call then appends one record at the current
 * count, so a page is reset before its records are loaded. The windows read the result by index.
 */
#include "trade/MarketMgr.h"

#include <cstring>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/StaticData.h"

IMPLEMENT_TAGCLASS(CMarketMgr, CCtrlBaseTag)

namespace {

void ResetMarket() { GetMarketMgr().Reset(0); }

const DataStep kResetMarket{DataStage::Reset, 44, ResetMarket};

}  // namespace

void CMarketMgr::Reset(int page) {
  TRACE_SCOPE("CMarketMgr::Reset");
  for (CGoodRecord& good : m_goods) good.Clear(0);
  std::memset(m_texts, 0, sizeof m_texts);
  m_nCount = 0;
  m_nPage = page;
  m_nKind = 0;
  m_nSource = 0;
}

bool CMarketMgr::SetData(const void* record, std::size_t length) {
  TRACE_SCOPE("CMarketMgr::SetData");
  if (record == nullptr || length < kRecordBytes || m_nCount >= kMaxGoods) return false;
  const auto* bytes = static_cast<const BYTE*>(record);
  m_goods[m_nCount].LoadWire(bytes);
  const char* text = reinterpret_cast<const char*>(bytes + CGoodRecord::kWireSize);
  const std::size_t end = strnlen(text, kRowTextBytes);
  // The limit of 15 leaves the last of the 16 bytes at the zero Reset put there, which ends the
  // string.
  const std::size_t kept = GbkFitLength(std::string_view(text, end), kRowTextBytes - 1);
  std::memcpy(m_texts[m_nCount], text, kept);
  ++m_nCount;
  return true;
}

// Checked against the capacity, not the loaded count, so callers also test IsEmpty.
const CGoodRecord* CMarketMgr::GetGood(int index) const {
  return index >= 0 && index < kMaxGoods ? &m_goods[index] : nullptr;
}

const char* CMarketMgr::GetRowText(int index) const {
  return index >= 0 && index < kMaxGoods ? m_texts[index] : nullptr;
}

const char* CMarketMgr::KindName(int kind) {
  static constexpr const char* kNames[] = {"购买烹饪材料", "购买打造加工材料", "购买缝纫材料", "购买武器",
                                           "购买服装",     "购买首饰",         "购买食品卷叶", "购买辅助材料"};
  return kind >= 1 && kind <= 8 ? kNames[kind - 1] : "出售清单";
}

// A kind 0 good with count 30 gives 30, with count 0 it gives 1.
int CMarketMgr::MaxCount(const CGoodRecord& good) {
  return good.Wire().kind == 0 && good.Wire().count != 0 ? good.Wire().count : 1;
}

CMarketMgr& GetMarketMgr() {
  static CMarketMgr manager;
  return manager;
}
