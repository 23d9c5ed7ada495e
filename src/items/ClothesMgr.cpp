/*
 * Builds the wardrobe's menu and item lists from TLV messages and keeps the collected shares up to
 * date. ParseMenu comes first, as it drops all earlier types and items; ParseItems then files each
 * item under the type named by the records before it, sorts the lists and counts. An item's record
 * lives in one map by id, while the types list just ids and sort keys, so a changed id has to
 * change in both places, which UpdateItem does. Pointers to types and items handed out here do not
 * outlive the next ParseMenu.
 */
#include "items/ClothesMgr.h"

#include <algorithm>
#include <cstring>

#include "core/FatalError.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "items/CtrlGoodIcon.h"
#include "items/ItemWndHelpers.h"
#include "net/Tlv.h"
#include "ui/MainWin.h"

CClothesMgr g_ClothesMgr;
bool g_bClothesWndOpen = false;


namespace {

enum MenuRecord : WORD { kRecMain = 10, kRecSub = 11, kRecName = 12, kRecKey = 13, kRecItem = 1 };

bool ReadValue(const TlvView& record, DWORD& value) {
  // A longer record is accepted and its first four bytes are used; a shorter one leaves the value
  // as it was. The bytes are copied because record data need not be aligned for a DWORD.
  if (record.length < sizeof value) return false;
  std::memcpy(&value, record.data, sizeof value);
  return true;
}

}  // namespace

void CClothesMgr::CSubClothesType::PushItem(DWORD itemId, WORD key) {
  for (const Entry& entry : items)
    if (entry.id == itemId && entry.key == key) return;
  items.push_back({itemId, key});
}

void CClothesMgr::CSubClothesType::SetName(const char* text, std::size_t length) {
  std::memset(name, 0, sizeof name);
  // At most 15 bytes are kept, so the last byte of the cleared array stays the terminator.
  const std::size_t size = GbkFitLength(std::string_view(text, length), kNameBytes - 1);
  std::memcpy(name, text, size);
}

CClothesMgr::CSubClothesType& CClothesMgr::CMainClothesType::GetLastSubType() {
  if (subTypes.empty()) subTypes.emplace_back();
  return subTypes.back();
}

CClothesMgr::CClothesMgr() { m_previewer.ClearLooks(); }

void CClothesMgr::InstallPacks() {
  for (int pack : {kWardrobePack, kClosetPack}) {
    PackSource source;
    source.size = [] { return g_ClothesMgr.GetItemCount(); };
    CCtrlGoodIcon::SetPackSource(pack, std::move(source));
  }
}

CClothesMgr::CMainClothesType& CClothesMgr::GetLastMainType() {
  if (m_mainTypes.empty()) m_mainTypes.emplace_back();
  return m_mainTypes.back();
}

CClothesMgr::CMainClothesType* CClothesMgr::GetMainType(int index) {
  if (index < 0 || index >= GetMainTypeCount()) return nullptr;
  return &m_mainTypes[static_cast<std::size_t>(index)];
}

CClothesMgr::CSubClothesType* CClothesMgr::GetSubType(CMainClothesType* main, int index) {
  if (main == nullptr) return nullptr;
  // A main type is itself a sub type by inheritance, so without sub types its own item list is
  // used and the index is ignored.
  if (main->subTypes.empty()) return main;
  if (index < 0 || index >= static_cast<int>(main->subTypes.size())) return nullptr;
  return &main->subTypes[static_cast<std::size_t>(index)];
}

CClothesMgr::CSubClothesType* CClothesMgr::FindType(DWORD mainId, DWORD subId) {
  // Type ids are 16 bits wide, so a larger value can match none. A sub id above that range skips
  // the sub type search and gives the main type.
  if (mainId > 0xFFFF) return nullptr;
  for (CMainClothesType& main : m_mainTypes) {
    if (main.id != mainId) continue;
    if (subId <= 0xFFFF)
      for (CSubClothesType& sub : main.subTypes)
        if (sub.id == subId) return &sub;
    return &main;
  }
  return nullptr;
}

DWORD CClothesMgr::GetItemId(const CSubClothesType* type, int index) {
  if (type == nullptr || index < 0 || index >= static_cast<int>(type->items.size())) return 0;
  return type->items[static_cast<std::size_t>(index)].id;
}

CGoodRecord* CClothesMgr::GetItem(DWORD itemId) {
  const auto found = m_items.find(itemId);
  return found != m_items.end() ? &found->second : nullptr;
}

void CClothesMgr::ParseMenu(const BYTE* data, std::size_t length) {
  TRACE_SCOPE("CClothesMgr::ParseMenu");
  // The kind falls back to 0 here, so for a closet SetKind(1) has to come after this call.
  m_nKind = 0;
  m_mainTypes.clear();
  std::vector<TlvView> records;
  TlvSplitBuffer(data, length, records);
  bool namingMain = true;
  DWORD value = 0;
  for (const TlvView& record : records) {
    switch (record.type) {
      case kRecMain:
        if (!ReadValue(record, value)) break;
        m_mainTypes.emplace_back().id = static_cast<WORD>(value);
        namingMain = true;
        break;
      case kRecSub:
        if (!ReadValue(record, value)) break;
        GetLastMainType().subTypes.emplace_back().id = static_cast<WORD>(value);
        namingMain = false;
        break;
      case kRecName: {
        // A name goes to the type opened last: the records main 1, name A, sub 2, name B name main
        // type 1 "A" and its sub type 2 "B".
        CSubClothesType& target = namingMain ? GetLastMainType() : GetLastMainType().GetLastSubType();
        target.SetName(record.data, record.length);
        break;
      }
      default:
        break;
    }
  }
  m_items.clear();
}

void CClothesMgr::ParseItems(const BYTE* data, std::size_t length) {
  TRACE_SCOPE("CClothesMgr::ParseItems");
  std::vector<TlvView> records;
  TlvSplitBuffer(data, length, records);
  DWORD mainValue = 0;
  DWORD subValue = 0;
  WORD key = 0;
  CSubClothesType* target = FindType(0, 0);
  DWORD value = 0;
  for (const TlvView& record : records) {
    switch (record.type) {
      case kRecMain:
        // A repeated value needs no new search, as the target already comes from both values. The
        // sub value outlives a change of main: after main 1, sub 2, main 3 the search is
        // FindType(3, 2), which gives main type 3 itself if it has no sub type 2.
        if (!ReadValue(record, value) || value == mainValue) break;
        mainValue = value;
        target = FindType(mainValue, subValue);
        break;
      case kRecSub:
        if (!ReadValue(record, value) || value == subValue) break;
        subValue = value;
        target = FindType(mainValue, subValue);
        break;
      case kRecKey:
        // The key holds for the items that follow, until another key record arrives.
        if (record.length >= sizeof key) std::memcpy(&key, record.data, sizeof key);
        break;
      case kRecItem: {
        if (record.length < CGoodRecord::kWireSize) break;
        CGoodRecord good;
        good.SetWire(reinterpret_cast<const BYTE*>(record.data), true);
        const DWORD id = good.Wire().id;
        // The record is stored even when no type matches, so it counts in GetItemCount although no
        // list shows it.
        m_items[id].Copy(good);
        if (target != nullptr)
          target->PushItem(id, key);
        else
          DebugPrintf("undefined menu id: %d,%d\n", static_cast<int>(mainValue), static_cast<int>(subValue));
        break;
      }
      default:
        break;
    }
  }
  SortClothes();
  CalculatePercent();
}

void CClothesMgr::SortClothes() {
  TRACE_SCOPE("CClothesMgr::SortClothes");
  // std::sort is not stable, so entries with equal keys may end up in either order.
  const auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
  for (CMainClothesType& main : m_mainTypes) {
    std::sort(main.items.begin(), main.items.end(), byKey);
    for (CSubClothesType& sub : main.subTypes) std::sort(sub.items.begin(), sub.items.end(), byKey);
  }
}

int CClothesMgr::IsRealItem(DWORD itemId, int& collected, int& total) const {
  const auto found = m_items.find(itemId);
  if (found == m_items.end()) return -1;
  ++total;
  const CGoodRecord& good = found->second;
  if (good.IsGoods() && (good.Wire().itemFlags & kNotCollected) != 0) return 0;
  ++collected;
  return 1;
}

void CClothesMgr::CalculatePercent() {
  TRACE_SCOPE("CClothesMgr::CalculatePercent");
  const auto share = [](int collected, int total) {
    return total != 0 ? static_cast<float>(collected) / static_cast<float>(total) : 0.0f;
  };
  for (CMainClothesType& main : m_mainTypes) {
    int mainCollected = 0;
    int mainTotal = 0;
    for (const Entry& entry : main.items) IsRealItem(entry.id, mainCollected, mainTotal);
    for (CSubClothesType& sub : main.subTypes) {
      if (sub.items.empty()) continue;
      int subCollected = 0;
      int subTotal = 0;
      for (const Entry& entry : sub.items) {
        // Each sub type item counts for the main type too. With no direct items and sub types of 1
        // out of 2 and 2 out of 2, the sub types get 0.5 and 1.0 and the main type 3 / 4 = 0.75.
        IsRealItem(entry.id, mainCollected, mainTotal);
        IsRealItem(entry.id, subCollected, subTotal);
      }
      sub.percent = share(subCollected, subTotal);
    }
    main.percent = share(mainCollected, mainTotal);
  }
}

bool CClothesMgr::UpdateItem(DWORD itemId, const BYTE* patches, std::size_t length) {
  TRACE_SCOPE("CClothesMgr::UpdateItem");
  const auto found = m_items.find(itemId);
  if (found == m_items.end()) {
    DebugPrintf("item not found\n");
    return false;
  }
  // The patches may change the id, which is the map key, so they are tried on a copy first to
  // learn the new id.
  CGoodRecord copy;
  copy.Copy(found->second);
  copy.ApplyPatches(patches, length);
  const DWORD newId = copy.Wire().id;
  if (newId == itemId) {
    found->second.ApplyPatches(patches, length);
  } else {
    const auto rename = [itemId, newId](std::vector<Entry>& list) {
      for (Entry& entry : list)
        if (entry.id == itemId) entry.id = newId;
    };
    // The lists are renamed along with the map, or their entries would name an id without a
    // record. The sort keys stay the same, so no new sort is needed.
    for (CMainClothesType& main : m_mainTypes) {
      rename(main.items);
      for (CSubClothesType& sub : main.subTypes) rename(sub.items);
    }
    m_items.erase(found);
    m_items[newId].Copy(copy);
  }
  CalculatePercent();
  RootWndMsg(904, 3, 0);
  return true;
}

void CClothesMgr::ResetLooks(DWORD ownerId) {
  TRACE_SCOPE("CClothesMgr::ResetLooks");
  // The owner id is read first and put back last, so rebuilding the figure does not change whose
  // wardrobe this is.
  const DWORD kept = m_previewer.GetOwnerId();
  m_previewer.ClearLooks();
  m_previewer.InitLooks(ownerId);
  m_previewer.SetOwnerId(kept);
}

void CClothesMgr::RefreshOwnFigure() {
  TRACE_SCOPE("CClothesMgr::RefreshOwnFigure");
  if (GetOwnerId() == 0) ResetLooks(0);
}
