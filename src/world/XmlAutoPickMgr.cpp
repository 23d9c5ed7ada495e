/*
 * Keeps the automatic pick-up and drinking settings: a catalogue read from XML, a working copy by
 * item name that the player changes, and a word of flags. LoadFile parses the catalogue into
 * m_types, and FillSettings copies it into m_settings and the two sorted drug lists. A binary file
 * per character stores which items differ from the catalogue, so ReadConfig inverts settings and
 * needs them at their catalogue values first; ReloadConfig keeps that order. Changes to flags and
 * drink values notify the main window through UpdateViewer, which stays silent during
 * ReloadDefault.
 */
#include "world/XmlAutoPickMgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/LittleEndian.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/StaticData.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MainWnd.h"
#include "platform/Files.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kHandsFreeRight = 10;
constexpr int kCmdHandsFreeWnd = 875;
constexpr char kAllPrefix[] = "全部";
constexpr char kFlagsKey[] = "Flags";
constexpr const char* kDrinkKeys[3] = {"体力:", "魔力:", "活力:"};
constexpr DWORD kDefaultFlags = 0x00014FFEu;  // flags 1-11, 14 and 16
constexpr int kMinReplacementDura = 350;



// A record is a 4-byte key length, the key without a terminator and a 4-byte value, so "Flags"
// takes 13 bytes. The numbers are copied as they lie in memory, and ApplyConfig reads them as
// little-endian.
void AppendRecord(std::string& out, const std::string& key, std::uint32_t value) {
  const std::uint32_t length = static_cast<std::uint32_t>(key.size());
  out.append(reinterpret_cast<const char*>(&length), sizeof length);
  out += key;
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

const XmlAttrEntry CXmlAutoPickItem::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CXmlAutoPickItem::m_name>, XmlTextDefault("")},
    {XML_ATTR_INT, "Pick", XmlStore<&CXmlAutoPickItem::m_pick>, XmlIntDefault(1)},
    {XML_ATTR_INT, "SemiDrug", XmlStore<&CXmlAutoPickItem::m_semiDrug>, XmlIntDefault(0)},
    {XML_ATTR_INT, "UseSemiOn", XmlStore<&CXmlAutoPickItem::m_useSemiOn>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CXmlAutoPickItem::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlAutoPickItem::kAttrs};

const XmlAttrEntry CXmlAutoPickType::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CXmlAutoPickType::m_name>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CXmlAutoPickType::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlAutoPickType::kAttrs};

bool CXmlAutoPickType::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CXmlAutoPickType::InitChildElement");
  if (!CmpName(element, "Item", true)) return false;
  CXmlAutoPickItem item;
  item.Init(element);
  m_items.push_back(std::move(item));
  return true;
}

CXmlAutoPickMgr::CXmlAutoPickMgr() : m_dwFlags(kDefaultFlags) {}

bool CXmlAutoPickMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CXmlAutoPickMgr::InitChildElement");
  if (!CmpName(element, "ItemType", true)) return false;
  CXmlAutoPickType type;
  type.Init(element);
  m_types.push_back(std::move(type));
  return true;
}

// Of the flags only the master bit survives. The state word is emptied too, which drops a pending
// reset bit.
void CXmlAutoPickMgr::Clear() {
  TRACE_SCOPE("CXmlAutoPickMgr::Clear");
  m_settings.clear();
  m_types.clear();
  m_hpSemi.clear();
  m_mpSemi.clear();
  std::fill(std::begin(m_drinkValues), std::end(m_drinkValues), 0);
  m_dwState = 0;
  m_dwFlags &= 1u << kMaster;
}

// Asking for the master flag without the right switches it off instead. Switching it on also turns
// on drinking and restarts the statistics. The two pick flags exclude each other only when one is
// switched on; switching one off leaves the other alone, so both can be off. An n outside 0 to 31
// changes nothing, as the shift would be undefined.
void CXmlAutoPickMgr::SetAutoFlagOn(int n, bool on) {
  TRACE_SCOPE("CXmlAutoPickMgr::SetAutoFlagOn");
  if (n < 0 || n >= 32) return;
  const bool allowed = n != kMaster || (g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(kHandsFreeRight));
  if (!on || !allowed) {
    m_dwFlags &= ~(1u << n);
  } else {
    m_dwFlags |= 1u << n;
    if (n == kMaster) {
      m_dwFlags |= 1u << kDrink;
      GetAutoPlay().ResetStatistics();
    } else if (n == kPickAll) {
      m_dwFlags &= ~(1u << kPickSelected);
    } else if (n == kPickSelected) {
      m_dwFlags &= ~(1u << kPickAll);
    }
  }
  UpdateViewer();
}

// The word is cut down to the master bit, then rebuilt through SetAutoFlagOn so that its
// exclusions apply here too. Outside a reload each of these calls notifies the viewer.
void CXmlAutoPickMgr::SetDefaultFlag() {
  TRACE_SCOPE("CXmlAutoPickMgr::SetDefaultFlag");
  m_dwFlags &= 1u << kMaster;
  for (int n = 1; n <= kPickAll; ++n) SetAutoFlagOn(n, true);
  SetAutoFlagOn(14, true);
  SetAutoFlagOn(15, false);
  SetAutoFlagOn(kDrink, true);
}

bool CXmlAutoPickMgr::IsAutoMagicOn(int skill) const {
  switch (skill) {
    case 60: return IsAutoFlagOn(1);
    case 62: return IsAutoFlagOn(2);
    case 61: return IsAutoFlagOn(3);
    case 50: return IsAutoFlagOn(4);
    case 6: return IsAutoFlagOn(5);
    case 2: return IsAutoFlagOn(6);
    default: return false;
  }
}

void CXmlAutoPickMgr::SetAutoDrinkValue(int index, int value) {
  TRACE_SCOPE("CXmlAutoPickMgr::SetAutoDrinkValue");
  // The index wraps in both directions: 4 becomes 1 and -1 becomes 2, so the array is never left.
  m_drinkValues[((index % 3) + 3) % 3] = value;
  UpdateViewer();
}

// The products are truncated: a maximum of 355 HP gives 248. The third value is not touched, and
// without an own character nothing changes.
void CXmlAutoPickMgr::SetDefaultDrinkValue() {
  TRACE_SCOPE("CXmlAutoPickMgr::SetDefaultDrinkValue");
  if (g_pSelfData == nullptr) return;
  m_drinkValues[kHP] = static_cast<int>(SelfRecord().hpMax * 0.7);
  m_drinkValues[kMP] = static_cast<int>(SelfRecord().mpMax * 0.2);
}

const CXmlAutoPickItem* CXmlAutoPickMgr::FindEntry(const char* name) const {
  if (name == nullptr) return nullptr;
  const auto it = m_settings.find(name);
  return it == m_settings.end() ? nullptr : &it->second;
}

CXmlAutoPickItem* CXmlAutoPickMgr::FindEntry(const char* name) {
  return const_cast<CXmlAutoPickItem*>(static_cast<const CXmlAutoPickMgr*>(this)->FindEntry(name));
}

// A name made of the prefix and a type name switches every item of that type, besides an entry of
// that full name if there is one. Unknown names are ignored.
void CXmlAutoPickMgr::SetItemPickOn(const char* name, bool on) {
  TRACE_SCOPE("CXmlAutoPickMgr::SetItemPickOn");
  if (name == nullptr) return;
  if (CXmlAutoPickItem* entry = FindEntry(name)) entry->m_pick = on ? 1 : 0;
  if (std::strncmp(name, kAllPrefix, sizeof kAllPrefix - 1) != 0) return;
  const CXmlAutoPickType* type = FindType(name + sizeof kAllPrefix - 1);
  if (type == nullptr) return;
  for (const CXmlAutoPickItem& item : type->m_items)
    if (CXmlAutoPickItem* entry = FindEntry(item.m_name.c_str())) entry->m_pick = on ? 1 : 0;
}

// A name without an entry answers 1, so items outside the catalogue count as picked.
int CXmlAutoPickMgr::IsItemPickOn(const char* name) const {
  const CXmlAutoPickItem* entry = FindEntry(name);
  return entry != nullptr ? entry->m_pick : 1;
}

void CXmlAutoPickMgr::SetUseSemiOn(const char* name, int value) {
  TRACE_SCOPE("CXmlAutoPickMgr::SetUseSemiOn");
  CXmlAutoPickItem* entry = FindEntry(name);
  if (entry != nullptr && entry->m_semiDrug != 0) entry->m_useSemiOn = value;
}

int CXmlAutoPickMgr::IsUseSemiOn(const char* name) const {
  const CXmlAutoPickItem* entry = FindEntry(name);
  return entry != nullptr && entry->m_semiDrug != 0 ? entry->m_useSemiOn : 1;
}

const CXmlAutoPickType* CXmlAutoPickMgr::FindType(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const CXmlAutoPickType& type : m_types)
    if (type.m_name == name) return &type;
  return nullptr;
}

// Picks the bag item with the highest itemLevel that fits the slot, class, level and sex; on a tie
// the earlier one stays, and level 0 is never chosen. On failure the outputs are null and 0, and
// since 0 is also a valid bag index, callers must check the result. The returned pointer points
// into the bag array itself.
bool CXmlAutoPickMgr::FindSuitableItem(const CGoodRecord* worn, int slot, const CGoodRecord** out,
                                       int* outSlot) const {
  TRACE_SCOPE("CXmlAutoPickMgr::FindSuitableItem");
  if (out != nullptr) *out = nullptr;
  if (outSlot != nullptr) *outSlot = 0;
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  if (worn == nullptr || bag == nullptr || g_pSelfData == nullptr) return false;
  const CharacterRecord& own = SelfRecord();
  const CGoodRecord* best = nullptr;
  int bestSlot = 0;
  for (int i = 0; i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i) {
    const CGoodRecord& record = bag[i];
    if (record.IsEmpty()) continue;
    const GoodWire& wire = record.Wire();
    if (wire.kind == 0 && wire.Need != 0 && wire.Need != own.classId + 1) continue;
    if (wire.needLevel > own.level) continue;
    const int sex = CCtrlGoodIcon::GetKindSex(wire.StdMode);
    if (sex != 0 && sex != own.sex + 1) continue;
    const int kindSlot = CCtrlGoodIcon::GetKindSlot(wire.StdMode);
    // Two kinds serve a pair of slots: kind slot 7 also fits slot 8, and 5 also fits 6.
    if (kindSlot != slot && !(kindSlot == 7 && slot == 8) && !(kindSlot == 5 && slot == 6)) continue;
    if (wire.Dura < kMinReplacementDura) continue;
    if (wire.itemLevel == 0 || (best != nullptr && wire.itemLevel <= best->Wire().itemLevel)) continue;
    best = &record;
    bestSlot = i;
  }
  if (best == nullptr) return false;
  if (out != nullptr) *out = best;
  if (outSlot != nullptr) *outSlot = bestSlot;
  return true;
}

// The sign of m_semiDrug chooses the list: 50 goes to the HP list, -50 to the MP list as 50, and 0
// to neither, while m_settings keeps the signed value. Both lists must be empty on entry, or their
// items would be appended a second time. The stable sort puts small amounts first and keeps
// catalogue order among equals.
void CXmlAutoPickMgr::FillSettings() {
  for (const CXmlAutoPickType& type : m_types) {
    for (const CXmlAutoPickItem& item : type.m_items) {
      m_settings[item.m_name] = item;
      if (item.m_semiDrug > 0) {
        m_hpSemi.push_back(item);
      } else if (item.m_semiDrug < 0) {
        m_mpSemi.push_back(item);
        m_mpSemi.back().m_semiDrug = -item.m_semiDrug;
      }
    }
  }
  const auto bySemiDrug = [](const CXmlAutoPickItem& a, const CXmlAutoPickItem& b) {
    return a.m_semiDrug < b.m_semiDrug;
  };
  std::stable_sort(m_hpSemi.begin(), m_hpSemi.end(), bySemiDrug);
  std::stable_sort(m_mpSemi.begin(), m_mpSemi.end(), bySemiDrug);
}

void CXmlAutoPickMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CXmlAutoPickMgr::LoadFile");
  m_path = path != nullptr ? path : "";
  if (LoadXmlFile(m_path.c_str()) == XmlFileLoad::Loaded) FillSettings();
}

// While m_bReloading is set the setters do not notify the viewer, so one message at the end
// replaces one for each flag. The path is copied first because LoadFile overwrites m_path. The
// drink values are zeroed because the defaults fill only two of the three.
void CXmlAutoPickMgr::ReloadDefault() {
  TRACE_SCOPE("CXmlAutoPickMgr::ReloadDefault");
  m_bReloading = true;
  const std::string path = m_path;
  LoadFile(path.c_str());
  std::fill(std::begin(m_drinkValues), std::end(m_drinkValues), 0);
  SetDefaultDrinkValue();
  SetDefaultFlag();
  m_bReloading = false;
  UpdateViewer();
}

void CXmlAutoPickMgr::ClearConfig() {
  TRACE_SCOPE("CXmlAutoPickMgr::ClearConfig");
  for (const CXmlAutoPickType& type : m_types)
    for (const CXmlAutoPickItem& item : type.m_items)
      if (CXmlAutoPickItem* entry = FindEntry(item.m_name.c_str())) *entry = item;
}

// The name becomes part of a file path, so one that fails the check yields an empty path, which
// the callers treat as having no file.
std::string CXmlAutoPickMgr::ConfigPath(const char* characterName) {
  if (!IsSafeFileNamePart(characterName, kNameLimit)) return {};
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, kConfigFormat, characterName);
  return path;
}

// Reading stops at the first cut-off or oversized record, and the records before it stay applied.
// The length limit is tested first so that adding 4 to the length cannot overflow, and at never
// passes size, so size - at cannot wrap.
void CXmlAutoPickMgr::ApplyConfig(const BYTE* data, std::size_t size) {
  TRACE_SCOPE("CXmlAutoPickMgr::ApplyConfig");
  std::size_t at = 0;
  while (data != nullptr && size - at >= sizeof(std::uint32_t)) {
    const std::uint32_t length = ReadLE32(data + at);
    if (length > kMaxKeyBytes || size - at - sizeof(std::uint32_t) < length + sizeof(std::uint32_t)) return;
    at += sizeof(std::uint32_t);
    const std::string key(reinterpret_cast<const char*>(data + at), length);
    at += length;
    const std::uint32_t value = ReadLE32(data + at);
    at += sizeof(std::uint32_t);
    if (key == kFlagsKey) {
      m_dwFlags = value;
      continue;
    }
    const char* name = key.c_str();
    // The bits mean "differs from the catalogue" and invert the present setting: applying the same
    // file twice without ClearConfig between would undo it.
    if (value & 1) SetItemPickOn(name, IsItemPickOn(name) == 0);
    if (value & 2) SetUseSemiOn(name, IsUseSemiOn(name) == 0 ? 1 : 0);
    // A drink record has passed the two bit tests above as well; that has no effect as long as no
    // catalogue item bears its key.
    for (int i = 0; i < 3; ++i)
      if (key == kDrinkKeys[i]) SetAutoDrinkValue(i, static_cast<int>(value));
  }
}

// The defaults come first, so a drink value the file lacks keeps its default. Without a file the
// default flags are set as well.
void CXmlAutoPickMgr::ReadConfig() {
  TRACE_SCOPE("CXmlAutoPickMgr::ReadConfig");
  SetDefaultDrinkValue();
  if (g_pSelfData == nullptr) return;
  const std::string path = ConfigPath(SelfName().c_str());
  std::FILE* file = path.empty() ? nullptr : platform::OpenFile(path.c_str(), "rb");
  if (file == nullptr) {
    SetDefaultFlag();
    return;
  }
  std::string bytes;
  char block[4096];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, n);
  std::fclose(file);
  ApplyConfig(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

// Only differences are stored: a catalogue Pick of 1 now at 0 gives mask 1, a changed m_useSemiOn
// gives 2 and both give 3. Unchanged items get no record and so follow later changes of the
// catalogue.
std::string CXmlAutoPickMgr::BuildConfig() const {
  TRACE_SCOPE("CXmlAutoPickMgr::BuildConfig");
  std::string out;
  for (const CXmlAutoPickType& type : m_types) {
    for (const CXmlAutoPickItem& item : type.m_items) {
      const CXmlAutoPickItem* entry = FindEntry(item.m_name.c_str());
      if (entry == nullptr) continue;
      std::uint32_t mask = entry->m_pick != item.m_pick ? 1u : 0u;
      if (item.m_semiDrug != 0 && entry->m_useSemiOn != item.m_useSemiOn) mask |= 2u;
      if (mask != 0) AppendRecord(out, item.m_name, mask);
    }
  }
  for (int i = 0; i < 3; ++i)
    if (m_drinkValues[i] != 0) AppendRecord(out, kDrinkKeys[i], static_cast<std::uint32_t>(m_drinkValues[i]));
  AppendRecord(out, kFlagsKey, m_dwFlags);
  return out;
}

void CXmlAutoPickMgr::SaveConfig() const {
  TRACE_SCOPE("CXmlAutoPickMgr::SaveConfig");
  if (g_pSelfData == nullptr) return;
  const std::string path = ConfigPath(SelfName().c_str());
  std::FILE* file = path.empty() ? nullptr : platform::OpenFile(path.c_str(), "wb");
  if (file == nullptr) return;
  const std::string bytes = BuildConfig();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

void CXmlAutoPickMgr::UpdateViewer() const {
  if (!m_bReloading && g_pMainWnd != nullptr) g_pMainWnd->Msg(kCmdHandsFreeWnd, 3, 0);
}

void CXmlAutoPickMgr::SetStateBit(int n, bool on) {
  if (n < 0 || n >= 32) return;
  if (on)
    m_dwState |= 1u << n;
  else
    m_dwState &= ~(1u << n);
}

void CXmlAutoPickMgr::ReloadConfig() {
  ClearConfig();
  ReadConfig();
}

// Acts once for each raising of bit 0: the master flag goes off, then the bit is cleared so that
// the player can switch it on again.
void CXmlAutoPickMgr::SettleResetBit() {
  if (!IsStateBitOn(0)) return;
  SetAutoFlagOn(kMaster, false);
  SetStateBit(0, false);
}

CXmlAutoPickMgr& GetAutoPickMgr() {
  static CXmlAutoPickMgr manager;
  return manager;
}

namespace {

void LoadAutoPick() {
  GetAutoPickMgr().LoadFile(CXmlAutoPickMgr::kCatalogPath);
  // Raised after the load, because a Clear() during it would wipe the state word.
  GetAutoPickMgr().SetStateBit(0, true);
}

// A reset only leaves a mark; the master flag stays as it is until SettleResetBit runs.
void MarkAutoPickReset() { GetAutoPickMgr().SetStateBit(0, true); }

const DataStep kLoadAutoPick{DataStage::Startup, 190, LoadAutoPick};
const DataStep kResetAutoPick{DataStage::Reset, 85, MarkAutoPickReset};

}  // namespace
