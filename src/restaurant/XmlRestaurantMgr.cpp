/*
 * Holds the restaurant's fixed tables, read from one XML file, and answers lookups on them. Each
 * record type lists its attributes, their fields and their defaults in a table, and some also take
 * element text or child elements. The manager sorts the top-level elements by tag into keyed maps,
 * searched by id or type, and ordered lists, searched by position or by the first matching row.
 * LoadFile has to succeed before the lookups have rows to find. UpdateNpcTime later writes live
 * counters over one column of the NPC time rows, so those rows change after loading.
 */
#include "restaurant/XmlRestaurantMgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "core/Trace.h"
#include "gamedata/DataFile.h"
#include "gamedata/XmlRecordStore.h"
#include "restaurant/RestaurantData.h"

CXmlRestaurantMgr g_XmlRestaurantMgr;

namespace {

// Larger than any restaurant table; a longer file is cut and then fails to parse.
constexpr std::size_t kMaxTablesFileBytes = 4 * 1048576;
// Ids 1 to 4 have a counter in the restaurant data; UpdateNpcTime gives rows with other ids a
// count of 0.
constexpr int kNpcKinds = 4;

constexpr XmlAttrValue DefaultInt(int32_t value) { return XmlIntDefault(value); }
constexpr XmlAttrValue DefaultText(const char* text) { return XmlTextDefault(text); }
// Written as text because the colour columns are text attributes. XmlUnsignedBase0 reads it as
// 0xFFFFFFFF, the value the colour lookups also return when no row matches.
constexpr XmlAttrValue kNoColour = XmlTextDefault("0xFFFFFFFF");

// Counts from 1 in file order and ignores the record's own id or level: in a list of five, 1 gives
// list[0], while 0 and 6 give null. The pointer leads into the vector, so it must not be kept
// across a clear or a load.
template <typename Record>
const Record* AtPosition(const std::vector<Record>& list, int n) {
  // The lower bound is what stops 0, which would pass the size test and then wrap round to a huge
  // index in the subtraction below.
  if (n < 1 || static_cast<std::size_t>(n) > list.size()) return nullptr;
  return &list[static_cast<std::size_t>(n) - 1];
}

// The first record of a map, walked in key order, whose field equals the value.
template <typename Record, auto Field>
bool CopyFirstWith(const std::map<int32_t, Record>& map, int value, Record& out) {
  // Compares the field inside the record and not the map key, so the cost grows with the size of
  // the map.
  for (const auto& [key, record] : map) {
    if (record.*Field != value) continue;
    out = record;
    return true;
  }
  // On a miss the caller's record keeps whatever it held before the call.
  return false;
}

// The view points into the element's own string and is valid only while the XML document lives. A
// missing element or value becomes an empty view, since a string_view must not be built from a
// null pointer.
std::string_view ElementName(const TiXmlElement* element) {
  const char* value = element != nullptr ? element->Value() : nullptr;
  return value != nullptr ? value : "";
}

}  // namespace

// Base 0 lets the prefix choose the number system: "0x1F" gives 31, "31" gives 31, and "010" gives
// 8 because a leading zero means octal. Reading stops at the first character that does not fit,
// and text with no number at the start gives 0.
uint32_t XmlUnsignedBase0(const char* text) {
  return text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 0)) : 0;
}

// ---- Records -------------------------------------------------------------------------------

const XmlAttrEntry CWashReward::kAttrs[] = {
    {XML_ATTR_INT, "level", XmlStore<&CWashReward::m_level>, DefaultInt(0)},
    {XML_ATTR_INT, "min", XmlStore<&CWashReward::m_min>, DefaultInt(0)},
    {XML_ATTR_INT, "max", XmlStore<&CWashReward::m_max>, DefaultInt(0)},
    {}};
// Chains the record's own attributes to those of the base record. The map stores no count, so the
// empty entry marks the end of the table and a new attribute has to go before it.
const CXmlAttrMap CWashReward::kAttrMap = {&CXmlObj::kXmlObjMap, CWashReward::kAttrs};

const XmlAttrEntry CWashEvent::kAttrs[] = {
    {XML_ATTR_INT, "type", XmlStore<&CWashEvent::m_type>, DefaultInt(0)},
    {XML_ATTR_INT, "tex", XmlStore<&CWashEvent::m_tex>, DefaultInt(0)},
    {}};
const CXmlAttrMap CWashEvent::kAttrMap = {&CXmlObj::kXmlObjMap, CWashEvent::kAttrs};

// Assigns and does not append, so if an element holds several text nodes the last one handed in
// remains.
bool CWashEvent::InitChildText(const TiXmlText* text) {
  m_text = TextValue(text);
  return true;
}

// The num column is only a starting value: UpdateNpcTime replaces it in every row.
const XmlAttrEntry CNpcTime::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CNpcTime::m_id>, DefaultInt(0)},
    {XML_ATTR_TEXT, "name", XmlStore<&CNpcTime::m_name>, DefaultText("")},
    {XML_ATTR_TEXT, "num", XmlStoreUnsigned<&CNpcTime::m_num>, DefaultText("0")},
    {XML_ATTR_INT, "tex", XmlStore<&CNpcTime::m_tex>, DefaultInt(0)},
    {}};
const CXmlAttrMap CNpcTime::kAttrMap = {&CXmlObj::kXmlObjMap, CNpcTime::kAttrs};

bool CNpcTime::InitChildText(const TiXmlText* text) {
  m_text = TextValue(text);
  return true;
}

const XmlAttrEntry CKitchenwareLevel::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CKitchenwareLevel::m_id>, DefaultInt(0)},
    {XML_ATTR_INT, "min", XmlStore<&CKitchenwareLevel::m_min>, DefaultInt(0)},
    {XML_ATTR_INT, "max", XmlStore<&CKitchenwareLevel::m_max>, DefaultInt(0)},
    {}};
const CXmlAttrMap CKitchenwareLevel::kAttrMap = {&CXmlObj::kXmlObjMap, CKitchenwareLevel::kAttrs};

const XmlAttrEntry CChefNameColor::kAttrs[] = {
    {XML_ATTR_INT, "min", XmlStore<&CChefNameColor::m_min>, DefaultInt(0)},
    {XML_ATTR_INT, "max", XmlStore<&CChefNameColor::m_max>, DefaultInt(0)},
    {XML_ATTR_TEXT, "color", XmlStoreUnsigned<&CChefNameColor::m_color>, kNoColour},
    {}};
const CXmlAttrMap CChefNameColor::kAttrMap = {&CXmlObj::kXmlObjMap, CChefNameColor::kAttrs};

const XmlAttrEntry CFluctuation::kAttrs[] = {
    {XML_ATTR_INT, "value", XmlStore<&CFluctuation::m_value>, DefaultInt(0)},
    {XML_ATTR_TEXT, "color", XmlStoreUnsigned<&CFluctuation::m_color>, kNoColour},
    {}};
const CXmlAttrMap CFluctuation::kAttrMap = {&CXmlObj::kXmlObjMap, CFluctuation::kAttrs};

const XmlAttrEntry CDishPlusItem::kAttrs[] = {
    {XML_ATTR_TEXT, "name", XmlStore<&CDishPlusItem::m_name>, DefaultText("")},
    {XML_ATTR_INT, "value", XmlStore<&CDishPlusItem::m_value>, DefaultInt(0)},
    {XML_ATTR_INT, "time", XmlStore<&CDishPlusItem::m_time>, DefaultInt(0)},
    {}};
const CXmlAttrMap CDishPlusItem::kAttrMap = {&CXmlObj::kXmlObjMap, CDishPlusItem::kAttrs};

// Takes only plusitem children and adds them to what is already there; false tells the caller that
// the child was not used.
bool CDishPlus::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CDishPlus::InitChildElement");
  if (ElementName(element) != "plusitem") return false;
  AddListed(m_items, element);
  return true;
}

const XmlAttrEntry CDishMaterial::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CDishMaterial::m_id>, DefaultInt(0)},
    {XML_ATTR_TEXT, "name", XmlStore<&CDishMaterial::m_name>, DefaultText("")},
    {XML_ATTR_INT, "num", XmlStore<&CDishMaterial::m_num>, DefaultInt(0)},
    {}};
const CXmlAttrMap CDishMaterial::kAttrMap = {&CXmlObj::kXmlObjMap, CDishMaterial::kAttrs};

// The id is also the key under which the manager files the dish, and it falls back to 0 when the
// attribute is absent.
const XmlAttrEntry CDish::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CDish::m_id>, DefaultInt(0)},
    {XML_ATTR_TEXT, "name", XmlStore<&CDish::m_name>, DefaultText("")},
    {XML_ATTR_INT, "tex", XmlStore<&CDish::m_tex>, DefaultInt(0)},
    {XML_ATTR_INT, "type", XmlStore<&CDish::m_type>, DefaultInt(0)},
    {XML_ATTR_INT, "price", XmlStore<&CDish::m_price>, DefaultInt(0)},
    {XML_ATTR_INT, "popularity", XmlStore<&CDish::m_popularity>, DefaultInt(0)},
    {XML_ATTR_INT, "choose", XmlStore<&CDish::m_choose>, DefaultInt(0)},
    {XML_ATTR_INT, "knife", XmlStore<&CDish::m_knife>, DefaultInt(0)},
    {XML_ATTR_INT, "season", XmlStore<&CDish::m_season>, DefaultInt(0)},
    {XML_ATTR_INT, "cook", XmlStore<&CDish::m_cook>, DefaultInt(0)},
    {XML_ATTR_INT, "cost", XmlStore<&CDish::m_cost>, DefaultInt(0)},
    {XML_ATTR_INT, "starlevel", XmlStore<&CDish::m_starLevel>, DefaultInt(0)},
    {XML_ATTR_INT, "cheflevel", XmlStore<&CDish::m_chefLevel>, DefaultInt(0)},
    {}};
const CXmlAttrMap CDish::kAttrMap = {&CXmlObj::kXmlObjMap, CDish::kAttrs};

// Empties only what text and child elements fill, leaving the attribute fields alone. Both lists
// grow by appending, so a record read a second time without this would keep its old bonuses and
// materials.
void CDish::Clear() {
  m_text.clear();
  m_plus.m_items.clear();
  m_materials.clear();
}

bool CDish::InitChildText(const TiXmlText* text) {
  m_text = TextValue(text);
  return true;
}

bool CDish::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CDish::InitChildElement");
  const std::string_view name = ElementName(element);
  if (name == "dishplus") {
    // Several dishplus children add to the one list: the bonus record clears nothing.
    m_plus.Init(element);
  } else if (name == "material") {
    // Materials stay a plain list, so two entries with the same id remain two entries.
    AddListed(m_materials, element);
  } else {
    return false;
  }
  return true;
}

const XmlAttrEntry CRestaurantGood::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CRestaurantGood::m_id>, DefaultInt(0)},
    {XML_ATTR_INT, "tex", XmlStore<&CRestaurantGood::m_tex>, DefaultInt(0)},
    {XML_ATTR_INT, "price", XmlStore<&CRestaurantGood::m_price>, DefaultInt(0)},
    {XML_ATTR_TEXT, "name", XmlStore<&CRestaurantGood::m_name>, DefaultText("")},
    {XML_ATTR_TEXT, "tip", XmlStore<&CRestaurantGood::m_tip>, DefaultText("")},
    {}};
const CXmlAttrMap CRestaurantGood::kAttrMap = {&CXmlObj::kXmlObjMap, CRestaurantGood::kAttrs};

// Rows without an id read as 1 and do not collide, because NPCs are kept in a list and GetNpc goes
// by row position, not by this id.
const XmlAttrEntry CRestaurantNpc::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CRestaurantNpc::m_id>, DefaultInt(1)},
    {XML_ATTR_TEXT, "name", XmlStore<&CRestaurantNpc::m_name>, DefaultText("")},
    {XML_ATTR_INT, "shape", XmlStore<&CRestaurantNpc::m_shape>, DefaultInt(2)},
    {XML_ATTR_INT, "type", XmlStore<&CRestaurantNpc::m_type>, DefaultInt(0)},
    {XML_ATTR_INT, "offset", XmlStore<&CRestaurantNpc::m_offset>, DefaultInt(0)},
    {}};
const CXmlAttrMap CRestaurantNpc::kAttrMap = {&CXmlObj::kXmlObjMap, CRestaurantNpc::kAttrs};

// GetLvlInfo counts rows and does not look at lvl, so position and level agree only while the file
// lists the levels from 1 upwards without gaps. With rows for levels 1 and 3, asking for 2 returns
// the row of level 3.
const XmlAttrEntry CLvlInfo::kAttrs[] = {
    {XML_ATTR_INT, "lvl", XmlStore<&CLvlInfo::m_lvl>, DefaultInt(1)},
    {XML_ATTR_INT, "tablemoney", XmlStore<&CLvlInfo::m_tableMoney>, DefaultInt(0)},
    {XML_ATTR_INT, "tablerepute", XmlStore<&CLvlInfo::m_tableRepute>, DefaultInt(0)},
    {XML_ATTR_INT, "gardenlvl", XmlStore<&CLvlInfo::m_gardenLvl>, DefaultInt(0)},
    {XML_ATTR_INT, "restaurantmoney", XmlStore<&CLvlInfo::m_restaurantMoney>, DefaultInt(0)},
    {XML_ATTR_INT, "restaurantrepute", XmlStore<&CLvlInfo::m_restaurantRepute>, DefaultInt(0)},
    {}};
const CXmlAttrMap CLvlInfo::kAttrMap = {&CXmlObj::kXmlObjMap, CLvlInfo::kAttrs};

const XmlAttrEntry CRestaurantTest::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CRestaurantTest::m_id>, DefaultInt(1)},
    {}};
const CXmlAttrMap CRestaurantTest::kAttrMap = {&CXmlObj::kXmlObjMap, CRestaurantTest::kAttrs};

// StrengthenValue is a percentage that GetStrengthenBonus applies to the base value, one row per
// level in file order.
const XmlAttrEntry CStrengthenLevel::kAttrs[] = {
    {XML_ATTR_INT, "lvl", XmlStore<&CStrengthenLevel::m_lvl>, DefaultInt(1)},
    {XML_ATTR_INT, "SucProb", XmlStore<&CStrengthenLevel::m_sucProb>, DefaultInt(0)},
    {XML_ATTR_INT, "StrengthenValue", XmlStore<&CStrengthenLevel::m_strengthenValue>, DefaultInt(0)},
    {XML_ATTR_INT, "ExpAdd", XmlStore<&CStrengthenLevel::m_expAdd>, DefaultInt(0)},
    {}};
const CXmlAttrMap CStrengthenLevel::kAttrMap = {&CXmlObj::kXmlObjMap, CStrengthenLevel::kAttrs};

// ---- The tables ----------------------------------------------------------------------------

void CXmlRestaurantMgr::Clear() {
  // Pointers handed out by FindDish, GetNpc, GetLvlInfo and GetStrengthenLevel are dead after
  // this. The loaded flag is not touched here, so emptying the tables does not by itself make
  // LoadFile read again.
  TRACE_SCOPE("CXmlRestaurantMgr::Clear");
  m_washRewards.clear();
  m_washEvents.clear();
  m_npcTimes.clear();
  m_kitchenwareLevels.clear();
  m_chefNameColors.clear();
  m_fluctuations.clear();
  m_qualityColors.clear();
  m_dishes.clear();
  m_goods.clear();
  m_npcs.clear();
  m_lvlInfos.clear();
  m_strengthenLevels.clear();
  // The test record is a single value and not a container, so it is initialised again with no
  // element.
  m_test.Init(nullptr);
}

bool CXmlRestaurantMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CXmlRestaurantMgr::InitChildElement");
  // Tags are compared with case, so "NPC" and "LvlInfo" must be spelled exactly so in the file.
  // The listed tables depend on file order, because their lookups count positions, add up the
  // first rows or take the first match; moving one to a keyed map would change those results.
  const std::string_view name = ElementName(element);
  if (name == "washreward") AddKeyed<CWashReward, &CWashReward::m_level>(m_washRewards, element);
  else if (name == "washevent") AddKeyed<CWashEvent, &CWashEvent::m_type>(m_washEvents, element);
  else if (name == "npctime") AddKeyed<CNpcTime, &CNpcTime::m_id>(m_npcTimes, element);
  else if (name == "kitchenwarelevel") AddListed(m_kitchenwareLevels, element);
  else if (name == "chefnamecolor") AddListed(m_chefNameColors, element);
  else if (name == "fluctuation") AddListed(m_fluctuations, element);
  else if (name == "qualitycolor") AddListed(m_qualityColors, element);
  else if (name == "dish") AddKeyed<CDish, &CDish::m_id>(m_dishes, element);
  else if (name == "good") AddKeyed<CRestaurantGood, &CRestaurantGood::m_id>(m_goods, element);
  else if (name == "NPC") AddListed(m_npcs, element);
  else if (name == "LvlInfo") AddListed(m_lvlInfos, element);
  else if (name == "test") m_test.Init(element);
  else if (name == "StrengthenLevel") AddListed(m_strengthenLevels, element);
  else return false;
  return true;
}

void CXmlRestaurantMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CXmlRestaurantMgr::LoadFile");
  // One successful load is final and later calls return here. After a failed load the flag is
  // still false, so the call can be repeated.
  if (m_bLoaded || path == nullptr) return;
  // GetNpc counts positions, so rows left from an earlier attempt would shift every NPC after
  // them. This runs before the read, which means an unreadable file leaves the list empty.
  m_npcs.clear();
  const auto bytes = ReadDataFile(path, kMaxTablesFileBytes);
  if (!bytes) return;
  m_bLoaded = LoadXmlText(std::string(bytes->begin(), bytes->end()));
}

// Copies the whole dish with its text, bonuses and materials, so the result stays valid whatever
// happens to the table. When the id is unknown, out is unchanged.
bool CXmlRestaurantMgr::GetDishByID(int id, CDish& out) const {
  TRACE_SCOPE("CXmlRestaurantMgr::GetDishByID");
  const CDish* dish = FindDish(id);
  if (dish == nullptr) return false;
  out = *dish;
  return true;
}

// Spares the copy GetDishByID makes; the pointer leads into the table, and an unknown id gives
// null.
const CDish* CXmlRestaurantMgr::FindDish(int id) const { return FindKeyed(m_dishes, id); }

bool CXmlRestaurantMgr::GetGoodByID(int id, CRestaurantGood& out) const {
  TRACE_SCOPE("CXmlRestaurantMgr::GetGoodByID");
  const CRestaurantGood* good = FindKeyed(m_goods, id);
  if (good == nullptr) return false;
  out = *good;
  return true;
}

// The count in the copy is the one from the last UpdateNpcTime, or the file's num if that has not
// run yet, so refresh first when the current figure matters.
bool CXmlRestaurantMgr::GetNpcTimeByID(int id, CNpcTime& out) const {
  TRACE_SCOPE("CXmlRestaurantMgr::GetNpcTimeByID");
  const CNpcTime* entry = FindKeyed(m_npcTimes, id);
  if (entry == nullptr) return false;
  out = *entry;
  return true;
}

bool CXmlRestaurantMgr::GetWashEventByType(int type, CWashEvent& out) const {
  TRACE_SCOPE("CXmlRestaurantMgr::GetWashEventByType");
  return CopyFirstWith<CWashEvent, &CWashEvent::m_type>(m_washEvents, type, out);
}

bool CXmlRestaurantMgr::GetWashReward(int level, CWashReward& out) const {
  TRACE_SCOPE("CXmlRestaurantMgr::GetWashReward");
  return CopyFirstWith<CWashReward, &CWashReward::m_level>(m_washRewards, level, out);
}

DWORD CXmlRestaurantMgr::GetFluctuationColor(int value) const {
  TRACE_SCOPE("CXmlRestaurantMgr::GetFluctuationColor");
  // Only the low 16 bits count, taken as unsigned: -1 is looked up as 65535 and 70000 as 4464.
  const auto wanted = static_cast<int32_t>(static_cast<WORD>(value));
  for (const CFluctuation& row : m_fluctuations) {
    if (row.m_value == wanted) return row.m_color;
  }
  return 0xFFFFFFFF;
}

DWORD CXmlRestaurantMgr::GetQualityColor(float quality) const {
  TRACE_SCOPE("CXmlRestaurantMgr::GetQualityColor");
  for (const CQualityColor& row : m_qualityColors) {
    // Both ends belong to the band and the first matching row wins. With bands 0 to 10 and 10 to
    // 20, a quality of 10 takes the first colour; with 0 to 10 and 11 to 20, a quality of 10.5
    // falls between them and gets the fallback.
    if (static_cast<double>(row.m_min) <= quality && quality <= static_cast<double>(row.m_max)) return row.m_color;
  }
  return 0xFFFFFFFF;
}

const CRestaurantNpc* CXmlRestaurantMgr::GetNpc(int n) const { return AtPosition(m_npcs, n); }
const CLvlInfo* CXmlRestaurantMgr::GetLvlInfo(int n) const { return AtPosition(m_lvlInfos, n); }
const CStrengthenLevel* CXmlRestaurantMgr::GetStrengthenLevel(int n) const {
  return AtPosition(m_strengthenLevels, n);
}

// Adds up one share for each level, each taken from the original base, so the levels do not
// compound. With base 50 and rows of 1, 10 and 20 percent, three levels give 1 + 5 + 10 = 16.
int CXmlRestaurantMgr::GetStrengthenBonus(int base, int levels) const {
  TRACE_SCOPE("CXmlRestaurantMgr::GetStrengthenBonus");
  const int base16 = static_cast<WORD>(base);
  // A negative level count becomes 0 and gives no bonus; a count beyond the table stops at its
  // last row, so 10 levels with 6 rows add 6 shares.
  const int count = std::min(std::max(levels, 0), static_cast<int>(m_strengthenLevels.size()));
  long long total = 0;
  for (int i = 0; i < count; ++i) {
    // Held in 64 bits because the product below can outgrow an int: 65535 times 40000 is over 2.6
    // billion.
    const long long percent = m_strengthenLevels[static_cast<std::size_t>(i)].m_strengthenValue;
    // Multiplying before dividing keeps small percentages alive, and the fraction is dropped. The
    // floor of 1 makes each level count: 1 percent of 50 would be 0 but adds 1, and a base of 0
    // still gains 1 a level.
    total += std::max<long long>(1, base16 * percent / 100);
  }
  return static_cast<int>(total);
}

// Copies the counters of the current restaurant into the rows. They are a snapshot, so this has to
// run again after the counters or the current restaurant change.
void CXmlRestaurantMgr::UpdateNpcTime() {
  TRACE_SCOPE("CXmlRestaurantMgr::UpdateNpcTime");
  const CRestaurant& shown = g_RestaurantData.GetCurRestaurant();
  for (auto& [id, entry] : m_npcTimes) {
    // The range is tested before the id is narrowed to a byte; otherwise an id of 257 would turn
    // into 1 and show the first kind's counter.
    const bool kind = entry.m_id >= 1 && entry.m_id <= kNpcKinds;
    entry.m_num = kind ? static_cast<WORD>(shown.GetNpcCounter(static_cast<BYTE>(entry.m_id))) : 0;
  }
}
