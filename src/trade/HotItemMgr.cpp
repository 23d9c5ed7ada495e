/*
 * Keeps the hot-item lists as template indexes and writes the received price, currency and voucher
 * kind straight into the goods of the shared item templates. ParseIndex replaces one list per
 * call; GetCount and GetIndex then let a window page through it by position. A bad list number is
 * ignored or answers 0.
 */
#include "trade/HotItemMgr.h"

#include <cstring>

#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/StaticData.h"
#include "gamedata/XmlSimItemMgr.h"

CHotItemMgr g_HotItemMgr;

namespace {

#pragma pack(push, 1)
// Packed to 2 + 1 + 4 + 4 = 11 bytes; default alignment would pad after moneyType and misread the
// price.
struct HotItemRecord {
  WORD index;
  BYTE moneyType;
  DWORD price;
  DWORD voucherKind;
};
#pragma pack(pop)
static_assert(sizeof(HotItemRecord) == CHotItemMgr::kRecordBytes, "a hot-item record is 11 bytes");

bool ValidList(int list) { return list >= 0 && list < CHotItemMgr::kLists; }

const DataStep kStartHotItems{DataStage::Startup, 350, [] { g_HotItemMgr.Clear(); }};

}  // namespace

void CHotItemMgr::Clear() {
  for (std::vector<WORD>& list : m_lists) list.clear();
}

void CHotItemMgr::ParseIndex(int list, const BYTE* body, std::size_t length) {
  TRACE_SCOPE("CHotItemMgr::ParseIndex");
  if (!ValidList(list)) return;
  std::vector<WORD>& indexes = m_lists[static_cast<std::size_t>(list)];
  indexes.clear();
  // Of 25 bytes, the records at 0 and 11 are read and 3 bytes are left over; a null body just
  // empties the list.
  for (std::size_t at = 0; body != nullptr && at + kRecordBytes <= length; at += kRecordBytes) {
    HotItemRecord record;
    std::memcpy(&record, body + at, sizeof record);
    // Stored before the template lookup, so an index with no template still takes up a position.
    indexes.push_back(record.index);
    CXmlSimItem* item = g_XmlSimItemMgr.FindItem(record.index);
    CGoodRecord* good = item != nullptr ? item->GetGood() : nullptr;
    if (good == nullptr) continue;
    good->SetPrice(record.price);
    good->SetMoneyType(record.moneyType);
    if (good->IsGoods()) good->SetHotMark(static_cast<BYTE>(record.voucherKind));
  }
}

WORD CHotItemMgr::GetIndex(int list, int position) const {
  if (!ValidList(list) || position < 0 || position >= GetCount(list)) return 0;
  return m_lists[static_cast<std::size_t>(list)][static_cast<std::size_t>(position)];
}

int CHotItemMgr::GetCount(int list) const {
  return ValidList(list) ? static_cast<int>(m_lists[static_cast<std::size_t>(list)].size()) : 0;
}
