/*
 * Sorts the XML's "type" elements into an array indexed by kind number and answers lookups from
 * it. Loading descends through temporary objects: each "type" fills a CType, whose children each
 * pass through a CItem, and the finished lists are moved into the slot that the type's name
 * selects. Lookups then read only the slots and the list of kind numbers, so LoadFile has to run
 * before FindKind can match anything.
 */
#include "gamedata/NonsuchBallMgr.h"

#include <tinyxml.h>

#include "core/Trace.h"
#include "gamedata/GoodRecord.h"

namespace {

// The "name" of each kind's "type" element, kind 1 first.
const char* const kKindNames[CNonsuchBallMgr::kKindCount] = {"战士武器", "法师武器", "帽子", "衣服", "外套",
                                                             "腰带",     "胸针",     "手套", "戒指", "宝石"};
constexpr int kWarriorWeapon = 1;
constexpr int kMageWeapon = 2;
const char* const kNoOption = "没有可升级的选项";

// The comparison is exact, byte for byte, so the file's names must reach here in the same encoding
// as kKindNames. The array starts at 0 and kinds at 1, which leaves 0 free to mean no match.
int KindOfName(const std::string& name) {
  for (int kind = 1; kind <= CNonsuchBallMgr::kKindCount; ++kind)
    if (name == kKindNames[kind - 1]) return kind;
  return 0;
}

}  // namespace

bool CItem::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CItem::InitChildText");
  m_text = TextValue(text);
  return true;
}

void CItem::Clear() {
  TRACE_SCOPE("CItem::Clear");
  m_text.clear();
}

const XmlAttrEntry CType::kAttrs[] = {
    {XML_ATTR_TEXT, "name", XmlStore<&CType::m_name>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CType::kAttrMap = {&CXmlObj::kXmlObjMap, CType::kAttrs};

bool CType::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CType::InitChildElement");
  const bool stdMode = CmpName(element, "stdmode", false);
  if (!stdMode && !CmpName(element, "item", false)) return false;
  CItem item;
  item.Init(element);
  if (stdMode)
    m_stdModes.push_back(XmlDecimal(item.m_text.c_str()));
  else
    m_itemNames.push_back(item.m_text);
  return true;
}

void CType::Clear() {
  TRACE_SCOPE("CType::Clear");
  m_stdModes.clear();
  m_itemNames.clear();
}

const XmlAttrEntry CNonsuchBallMgr::kAttrs[] = {
    {XML_ATTR_TEXT, "name", XmlStore<&CNonsuchBallMgr::m_name>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CNonsuchBallMgr::kAttrMap = {&CXmlObj::kXmlObjMap, CNonsuchBallMgr::kAttrs};

bool CNonsuchBallMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CNonsuchBallMgr::InitChildElement");
  if (!CmpName(element, "type", false)) return false;
  CType type;
  type.Init(element);
  const int kind = KindOfName(type.m_name);
  if (kind == 0) return false;
  // Kind 0 has already been turned away, so the file cannot write slot 0. A second "type" of the
  // same name replaces the earlier lists instead of adding to them.
  m_slots[static_cast<std::size_t>(kind)] = Slot{std::move(type.m_stdModes), std::move(type.m_itemNames)};
  return true;
}

void CNonsuchBallMgr::Clear() {
  TRACE_SCOPE("CNonsuchBallMgr::Clear");
  for (Slot& slot : m_slots) slot = Slot{};
}

void CNonsuchBallMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CNonsuchBallMgr::LoadFile");
  LoadXmlFile(path);
  m_kinds.clear();
  for (int kind = 1; kind <= kKindCount; ++kind) m_kinds.push_back(kind);
  // Set after the load because Clear empties slot 0 along with the others.
  m_slots[0] = Slot{{}, {kNoOption}};
}

const CNonsuchBallMgr::Slot& CNonsuchBallMgr::SlotOf(int kind) const {
  return m_slots[kind >= 1 && kind <= kKindCount ? static_cast<std::size_t>(kind) : 0];
}

const std::vector<int32_t>& CNonsuchBallMgr::GetStdModes(int kind) const { return SlotOf(kind).stdModes; }

const std::vector<std::string>& CNonsuchBallMgr::GetItemNames(int kind) const { return SlotOf(kind).itemNames; }

int CNonsuchBallMgr::FindKind(const CGoodRecord& record) const {
  TRACE_SCOPE("CNonsuchBallMgr::FindKind");
  const GoodWire& wire = record.Wire();
  for (int kind : m_kinds) {
    const bool weapon = kind == kWarriorWeapon || kind == kMageWeapon;
    // Need separates weapons that share a StdMode: if both weapon kinds list 5, a goods record
    // with StdMode 5 and Need 2 skips kind 1 and returns 2. For other overlaps the lowest kind
    // wins.
    if (weapon && (!record.IsGoods() || wire.Need != kind)) continue;
    for (int32_t stdMode : GetStdModes(kind))
      if (stdMode == wire.StdMode) return kind;
  }
  return 0;
}
