/*
 * Reads the wish table and answers look-ups by id, position and name, and keeps two lists beside
 * it: the current wishes and the random draw. Loading goes through CXmlObj::Init, which empties
 * the table and then passes each child to the overrides here. The random list holds ids rather
 * than pointers, so it survives a reload, but an id in it may then find no wish. Pointers to
 * wishes end with the next load.
 */
#include "gamedata/WishMgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

#include "core/LittleEndian.h"
#include "core/Trace.h"
#include "gamedata/TableFind.h"
#include "platform/Time.h"

CWishMgr g_WishMgr;

const XmlAttrEntry CWishEffect::kAttrs[] = {
    {XML_ATTR_TEXT, "Effect", XmlStore<&CWishEffect::m_effect>, XmlTextDefault("")},
    {XML_ATTR_INT, "EffectNum", XmlStore<&CWishEffect::m_effectNum>, XmlIntDefault(0)},
    {XML_ATTR_INT, "PowerCost", XmlStore<&CWishEffect::m_powerCost>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Dura", XmlStore<&CWishEffect::m_dura>, XmlIntDefault(0)},
    {XML_ATTR_INT, "NeedGeoIndex", XmlStore<&CWishEffect::m_needGeoIndex>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CWishEffect::kAttrMap = {&CXmlObj::kXmlObjMap, CWishEffect::kAttrs};

const XmlAttrEntry CMagicWish::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CMagicWish::m_name>, XmlTextDefault("")},
    {XML_ATTR_INT, "WishId", XmlStore<&CMagicWish::m_wishId>, XmlIntDefault(0)},
    {XML_ATTR_INT, "WishTex", XmlStore<&CMagicWish::m_wishTex>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Open", XmlStore<&CMagicWish::m_open>, XmlIntDefault(0)},
    {XML_ATTR_TEXT, "Tips", XmlStore<&CMagicWish::m_tips>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CMagicWish::kAttrMap = {&CXmlObj::kXmlObjMap, CMagicWish::kAttrs};

bool CMagicWish::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CMagicWish::InitChildText");
  m_desc = TextValue(text);
  return true;
}

bool CMagicWish::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CMagicWish::InitChildElement");
  if (!CmpName(element, "lvl", true)) return false;
  // The level is filled in place at the end of the list, so file order is level order. A growing
  // list may move earlier levels, so pointers from GetEffect hold only once the wish is complete.
  m_effects.emplace_back();
  return m_effects.back().Init(element);
}

void CMagicWish::Clear() {
  TRACE_SCOPE("CMagicWish::Clear");
  m_desc.clear();
  m_effects.clear();
}

const CWishEffect* CMagicWish::GetEffect(int i) const {
  if (i < 0 || i >= GetEffectCount()) return nullptr;
  return &m_effects[static_cast<std::size_t>(i)];
}

bool CWishMgr::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CWishMgr::InitChildText");
  m_generalText = TextValue(text);
  return true;
}

bool CWishMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CWishMgr::InitChildElement");
  if (!CmpName(element, "wish", true)) return false;
  CMagicWish wish;
  wish.Init(element);
  // The size before the push is the position the wish is about to get. The map stores positions
  // because a growing vector moves its elements.
  m_wishIndex[wish.m_wishId] = m_wishes.size();
  m_wishes.push_back(std::move(wish));
  return true;
}

void CWishMgr::Clear() {
  TRACE_SCOPE("CWishMgr::Clear");
  m_generalText.clear();
  m_wishes.clear();
  m_wishIndex.clear();
  // Init calls Clear on every load, so current wishes must be set after loading, not before.
  std::memset(m_currentWishes, 0, sizeof(m_currentWishes));
  m_currentCount = 0;
}

void CWishMgr::LoadFile(const char* base) {
  TRACE_SCOPE("CWishMgr::LoadFile");
  AutoLoadFile(base);
}

const CMagicWish* CWishMgr::FindWish(int32_t wishId) const {
  TRACE_SCOPE("CWishMgr::FindWish");
  const std::size_t* index = FindInTable(m_wishIndex, wishId);
  return index ? &m_wishes[*index] : nullptr;
}

const CMagicWish* CWishMgr::GetWish(int index) const {
  if (index < 0 || index >= GetWishCount()) return nullptr;
  return &m_wishes[static_cast<std::size_t>(index)];
}

const CMagicWish* CWishMgr::FindWishByName(const char* name) const {
  if (!name) return nullptr;
  const auto found = std::find_if(m_wishes.begin(), m_wishes.end(),
                                  [name](const CMagicWish& wish) { return wish.m_name == name; });
  return found == m_wishes.end() ? nullptr : &*found;
}

void CWishMgr::SetCurrentWishes(const BYTE* data, std::size_t length) {
  TRACE_SCOPE("CWishMgr::SetCurrentWishes");
  if (!data) length = 0;
  // At most 6 bytes count and an odd last byte is ignored: length 5 gives 2 wishes, length 9 gives
  // 3. Entries past the count keep older ids, which GetCurrentWish hides by checking the count.
  m_currentCount = static_cast<int>(std::min<std::size_t>(length, 2 * kMaxCurrentWishes) / 2);
  for (int i = 0; i < m_currentCount; ++i)
    m_currentWishes[i] = ReadLE16(data + 2 * i);
}

WORD CWishMgr::GetCurrentWish(int i) const {
  return i >= 0 && i < std::min(m_currentCount, kMaxCurrentWishes) ? m_currentWishes[i] : 0;
}

void CWishMgr::GenerateRandomId() {
  TRACE_SCOPE("CWishMgr::GenerateRandomId");
  m_randomIds.clear();
  // At least 1, so the remainder below never divides by zero; with an empty table GetWish(0) is
  // null and the list stays empty.
  const int count = std::max(GetWishCount(), 1);
  for (int draw = 0; draw < kRandomDraws; ++draw) {
    const CMagicWish* wish = GetWish(Rand() % count);
    // A draw that hits a closed wish is lost, not repeated, and a wish can be drawn more than
    // once, so the list ends with 0 to 20 ids, possibly with duplicates.
    if (wish && wish->m_open != 0) m_randomIds.push_back(wish->m_wishId);
  }
}

int32_t CWishMgr::GetRandomId(int i) const {
  if (i < 0 || i >= GetRandomIdCount()) return 0;
  return m_randomIds[static_cast<std::size_t>(i)];
}

void CWishMgr::PopRandomId() {
  TRACE_SCOPE("CWishMgr::PopRandomId");
  // Taking the last id leaves the positions of the others unchanged for GetRandomId.
  if (!m_randomIds.empty()) m_randomIds.pop_back();
}

std::string CWishMgr::FormatMinutes(int minutes) {
  std::string text;
  // 90 gives both parts, 1 and 30; 120 gives only the hours; 0 gives an empty text.
  if (minutes / 60 != 0) text += std::to_string(minutes / 60) + "小时";
  if (minutes % 60 != 0) text += std::to_string(minutes % 60) + "分钟";
  return text;
}
