/*
 * Turns tagged house replies into the house record and the popularity list that the house windows
 * read through g_HomeDetailMgr. A reply body is split into items, and each item is stored by its
 * tag in one field. Where a window or the scene shows that field, it is told right after the
 * store, so it reads the new value. Fields whose tags are absent keep their values while the house
 * id stays the same; a new id empties the record first.
 */
#include "housing/HomeDetailMgr.h"

#include <cstring>

#include "core/Trace.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HousePowerWnd.h"
#include "housing/HouseScene.h"
#include "net/GameControl.h"
#include "net/Tlv.h"

CHomeDetailMgr g_HomeDetailMgr;

namespace {

constexpr int kHomeSettingWnd = 4354;
constexpr int kHomeDetailWnd = 4355;
constexpr int kMagicWishWnd = 4367;
constexpr int kMagicWishCfgWnd = 4369;
constexpr int kPopularityWnd = 4377;
constexpr int kOwnHouseUpdate = 11;

// Copies at most the field's width; a shorter item fills only the first bytes.
template <typename T>
void CopyField(T& field, const char* data, std::size_t length) {
  std::memcpy(&field, data, std::min(length, sizeof(T)));
}

// Takes whole elements only and zeroes the rest, so nothing from an earlier, longer item survives.
// For three WORDs, a 5-byte item gives two elements, drops the odd byte and leaves the third at 0
// with count 2; an 8-byte item is cut to three.
template <typename T, std::size_t N>
void CopyArray(std::array<T, N>& values, const char* data, std::size_t length, std::size_t* count = nullptr) {
  values.fill(T{});
  const std::size_t whole = std::min(length / sizeof(T), N);
  if (whole != 0) std::memcpy(values.data(), data, whole * sizeof(T));
  if (count != nullptr) *count = whole;
}

}  // namespace

void CHomeDetailMgr::CHomeProperty::Clear() {
  TRACE_SCOPE("CHomeDetailMgr::CHomeProperty::Clear");
  *this = CHomeProperty{};
}

// Returns null for a slot outside 0 to 3. The pointer leads into the record itself, so a later
// Clear or prop item changes what it shows.
const CGoodRecord* CHomeDetailMgr::CHomeProperty::GetPropGood(int slot) const {
  return slot >= 0 && slot < kPropSlots ? &props[static_cast<std::size_t>(slot)] : nullptr;
}

// Returns null for a value above 2 or below 0, so the caller has to test the result before using
// it as text.
const char* CHomeDetailMgr::CHomeProperty::PrivacyName(int value) {
  static const char* const kNames[] = {"允许任何人进入", "需要验证", "不允许任何人进入"};
  return value >= 0 && value <= 2 ? kNames[value] : nullptr;
}

// Items are stored in the order they stand in the body. The house id item has to come before the
// others when the house changes, because it clears whatever was stored ahead of it.
void CHomeDetailMgr::CHomeProperty::ParseData(const char* body, std::size_t length) {
  TRACE_SCOPE("CHomeDetailMgr::CHomeProperty::ParseData");
  std::vector<TlvView> items;
  TlvSplitBuffer(body, length, items);
  for (const TlvView& item : items) Store(item.type, item.data, item.length);
}

void CHomeDetailMgr::CHomeProperty::Store(int tag, const char* data, std::size_t length) {
  using housing::NotifyWnd;
  switch (tag) {
    case 0: {
      // Starting from the current id means an empty item leaves the house unchanged and clears
      // nothing.
      DWORD id = houseId;
      CopyField(id, data, length);
      // The clear has to come before the assignment below, since it also resets houseId to 0.
      if (id != houseId) Clear();
      houseId = id;
      break;
    }
    case 1: name = TlvText(data, length); break;
    case 2:
      owner = TlvText(data, length);
      // Called after the owner is stored, so anything it reads from the record is already the new
      // name.
      g_HouseMiscMgr.UpdateWndOperPrivacy();
      break;
    case 3: intro = TlvText(data, length); break;
    case 4: CopyField(value4, data, length); break;
    case 5: CopyField(privacy, data, length); break;
    // Tags 6 to 9 map to prop slots 0 to 3, so tag 8 fills slot 2. A short item leaves the slot as
    // it was.
    case 6: case 7: case 8: case 9:
      // A prop good is a whole wire record: a shorter item is not one.
      if (length >= CGoodRecord::kWireSize)
        props[static_cast<std::size_t>(tag - 6)].SetWire(reinterpret_cast<const BYTE*>(data), false);
      break;
    case 10: CopyField(value10, data, length); break;
    case 11: CopyField(value11, data, length); break;
    case 12: CopyField(value12, data, length); break;
    case 13:
      CopyField(energy, data, length);
      NotifyWnd(CHousePowerWnd::kId, 12, 0);
      break;
    case 14:
      CopyField(lights, data, length);
      // The lights go straight to the scene as its indoor view, with no window message in between.
      g_HouseScene.SetIndoorView(lights);
      break;
    case 15:
      CopyField(solar, data, length);
      NotifyWnd(CHousePowerWnd::kId, 10, 0);
      break;
    case 16:
      CopyField(powerSwitch, data, length);
      NotifyWnd(CHousePowerWnd::kId, 11, 0);
      break;
    case 17: CopyField(exchangeLeft, data, length); break;
    case 18: CopyField(exchangeMax, data, length); break;
    case 19: CopyField(energyMax, data, length); break;
    case 20: CopyField(value20, data, length); break;
    case 21: CopyField(solarToday, data, length); break;
    case 25: CopyField(visitorsWish, data, length); break;
    case 26: CopyField(wishLevel, data, length); break;
    case 27: CopyField(wishFee, data, length); break;
    case 28: CopyField(wishFees, data, length); break;
    case 29: {
      std::size_t count = 0;
      CopyArray(wishIds, data, length, &count);
      // The count comes from this item alone; tags 34 and 35 fill their arrays without touching
      // it. It cannot exceed the three wish slots, so it fits a BYTE.
      wishCount = static_cast<BYTE>(count);
      NotifyWnd(kMagicWishCfgWnd, 6, 0);
      break;
    }
    case 30: CopyField(fengShui, data, length); break;
    case 31:
      CopyField(keepOffline, data, length);
      NotifyWnd(kHomeSettingWnd, 10, 0);
      break;
    case 32: CopyField(value32, data, length); break;
    case 33: CopyField(figure, data, length); break;
    case 34:
      CopyArray(wishUnitEnergy, data, length);
      NotifyWnd(kMagicWishCfgWnd, 6, 0);
      break;
    case 35:
      CopyArray(wishIcon, data, length);
      NotifyWnd(kMagicWishCfgWnd, 6, 0);
      break;
    case 36:
      CopyField(passwordSet, data, length);
      NotifyWnd(kHomeSettingWnd, 11, 0);
      break;
    case 37: CopyField(darkEnergy, data, length); break;
    case 38:
      CopyField(board, data, length);
      NotifyWnd(kHomeDetailWnd, 10, 0);
      break;
    case 39: CopyField(gateEnergy, data, length); break;
    // Tags 40 to 43 fill popularity[0] to [3] and tags 45 to 47 fill popularityMore[0] to [2];
    // both groups send the popularity window the same message 7, while tag 44 between them sends
    // 6.
    case 40: case 41: case 42: case 43:
      CopyField(popularity[static_cast<std::size_t>(tag - 40)], data, length);
      NotifyWnd(kPopularityWnd, 7, 0);
      break;
    case 44:
      CopyField(candyReward, data, length);
      NotifyWnd(kPopularityWnd, 6, 0);
      break;
    case 45: case 46: case 47:
      CopyField(popularityMore[static_cast<std::size_t>(tag - 45)], data, length);
      NotifyWnd(kPopularityWnd, 7, 0);
      break;
    case 48: CopyField(recommendedGrade, data, length); break;
    case 49: CopyField(ownerFemale, data, length); break;
    case 50: spouse = TlvText(data, length); break;
    case 51: CopyField(hasSpouse, data, length); break;
    case 52:
      CopyField(wishEnergy, data, length);
      NotifyWnd(kMagicWishWnd, 8, 0);
      break;
    case 53: CopyField(wishFeeMax, data, length); break;
    case 54: CopyArray(wishBaseEnergy, data, length); break;
    case 55: CopyField(blessOil, data, length); break;
    case 56: CopyField(blessOilNeeded, data, length); break;
    default: break;  // 22-24 and above 56 carry nothing
  }
}

// A text item opens a new entry, and the number items after it fill the newest one. Types 0, 1, 2,
// 0, 1 give two entries, the second with value32 still 0. Numbers ahead of the first text have no
// entry to go to and are dropped.
void CHomeDetailMgr::CPopRandProperty::ParseRecord(const char* body, std::size_t length) {
  TRACE_SCOPE("CHomeDetailMgr::CPopRandProperty::ParseRecord");
  std::vector<TlvView> items;
  TlvSplitBuffer(body, length, items);
  for (const TlvView& item : items) {
    if (item.type == 0) {
      m_entries.push_back(PopEntry{TlvText(item.data, item.length), 0, 0});
    } else if (item.type == 1 && !m_entries.empty()) {
      CopyField(m_entries.back().value16, item.data, item.length);
    } else if (item.type == 2 && !m_entries.empty()) {
      CopyField(m_entries.back().value32, item.data, item.length);
    }
  }
}

void CHomeDetailMgr::ReadPopularity(const char* body, std::size_t length) {
  m_popularity.Clear();
  m_popularity.ParseRecord(body, length);
}

void CHomeDetailMgr::RequestOwnHouseUpdate(std::int32_t board) const {
  TRACE_SCOPE("CHomeDetailMgr::RequestOwnHouseUpdate");
  const DWORD id = static_cast<DWORD>(board);
  // Zero is ruled out first because an empty record also has id 0, and with no house of one's own
  // the three ids would otherwise agree.
  if (id != 0 && id == housing::OwnHouseId() && id == m_property.houseId && g_pGameControl != nullptr)
    g_pGameControl->SEND_HouseOper(kOwnHouseUpdate);
}

// The pointer leads into the vector, so it must not be kept across the next ReadPopularity, which
// empties and refills the list.
const CHomeDetailMgr::PopEntry* CHomeDetailMgr::CPopRandProperty::GetEntry(int index) const {
  return index >= 0 && index < Count() ? &m_entries[static_cast<std::size_t>(index)] : nullptr;
}
