/*
 * Holds the garden's configuration tables, read from an XML file, and answers lookups in them.
 * Each record class lists its attributes, their target fields and their defaults in a static
 * table. LoadFile hands the text to the XML loader, and InitChildElement files each element by its
 * tag, either under a key or in a list. The lookups then copy a record or return a single value,
 * with false, null, zero or an empty string when nothing matches. A few results also depend on the
 * garden on show or on the hive style at the time of the call.
 */
#include "garden/XmlGardenMgr.h"

#include <tinyxml.h>

#include <string_view>

#include "core/Trace.h"
#include "gamedata/DataFile.h"
#include "gamedata/XmlRecordStore.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenMgr.h"

// The one shared set of tables. CLevel::GetGuardTime reads it directly, so even a copied CLevel
// depends on what is loaded here.
CXmlGardenMgr g_XmlGardenMgr;

namespace {

// Larger than any garden table; a longer file is cut and then fails to parse.
constexpr std::size_t kMaxTableBytes = 4 * 1048576;
// The bound belongs to the later stage: 19 seconds is stage 2, 20 seconds is stage 3.
constexpr DWORD kEarlyStageSeconds = 20;
constexpr DWORD kFirstHourSeconds = 3600;
constexpr DWORD kLongPastRipeSeconds = 315360000;  // 3,650 days
constexpr int kLongPastStage = 9;
constexpr int kLongPastTex = 499;

// These wrap the last column of the attribute tables: the value a field takes when its attribute
// is absent.
constexpr XmlAttrValue Int(int32_t value) { return XmlIntDefault(value); }
constexpr XmlAttrValue Text(const char* text) { return XmlTextDefault(text); }

}  // namespace

// ---- Records -------------------------------------------------------------------------------

const XmlAttrEntry CPlantItem::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CPlantItem::m_id>, Int(0)},
    {XML_ATTR_INT, "tex", XmlStore<&CPlantItem::m_tex>, Int(0)},
    {XML_ATTR_TEXT, "name", XmlStore<&CPlantItem::m_name>, Text("")},
    {XML_ATTR_INT, "type", XmlStore<&CPlantItem::m_type>, Int(0)},
    {XML_ATTR_INT, "need_garden_level", XmlStore<&CPlantItem::m_needGardenLevel>, Int(0)},
    {XML_ATTR_INT, "growth_cycle", XmlStore<&CPlantItem::m_growthCycle>, Int(0)},
    {XML_ATTR_INT, "probability", XmlStore<&CPlantItem::m_probability>, Int(0)},
    {XML_ATTR_INT, "multiple", XmlStore<&CPlantItem::m_multiple>, Int(0)},
    {XML_ATTR_INT, "base_yield", XmlStore<&CPlantItem::m_baseYield>, Int(0)},
    {XML_ATTR_INT, "buy_price", XmlStore<&CPlantItem::m_buyPrice>, Int(0)},
    {XML_ATTR_INT, "sale_price", XmlStore<&CPlantItem::m_salePrice>, Int(0)},
    {XML_ATTR_INT, "temperature", XmlStore<&CPlantItem::m_temperature>, Int(0)},
    {XML_ATTR_INT, "light", XmlStore<&CPlantItem::m_light>, Int(0)},
    {XML_ATTR_INT, "humidity", XmlStore<&CPlantItem::m_humidity>, Int(0)},
    {XML_ATTR_INT, "adaptability", XmlStore<&CPlantItem::m_adaptability>, Int(0)},
    {}};
// Chains the base class's map to the plant's own entries. No count is given, so the empty entry
// that closes the table marks its end and must stay last; the other records follow the same
// pattern.
const CXmlAttrMap CPlantItem::kAttrMap = {&CXmlObj::kXmlObjMap, CPlantItem::kAttrs};

// The growing time is in hours, so a quarter is 900 seconds per hour: 8 hours give 7200. Without a
// growing time it is 0, and callers must not divide by it.
DWORD CPlantItem::Quarter() const { return static_cast<DWORD>(m_growthCycle) * 3600u / 4u; }

// Turns the seconds since sowing into a stage. Two short stages fill the first hour, quarters of
// the growing time follow, then comes ripeness, and stage 9 long after that.
int CPlantItem::GetGrowthStage(DWORD seconds) const {
  TRACE_SCOPE("CPlantItem::GetGrowthStage");
  if (seconds < kEarlyStageSeconds) return 2;
  if (seconds < kFirstHourSeconds) return 3;
  // Without a growing time there are no quarters: the crop is ripe once its first hour is over.
  const DWORD quarter = Quarter();
  if (quarter != 0) {
    // With 8 hours a quarter is 7200: 3600 seconds give stage 4, 7200 give 5, 21600 give 7, and
    // 28800 give 8, which falls through to ripe. Short crops skip stages: with 2 hours the first
    // hour ends straight in stage 6.
    const DWORD stage = seconds / quarter + 4;
    if (stage <= 7) return static_cast<int>(stage);
  }
  const DWORD cycle = static_cast<DWORD>(m_growthCycle) * 3600u;
  // The first comparison guards the unsigned subtraction, which would wrap to a huge number for a
  // crop still inside its cycle. A crop of 8 hours changes to stage 9 after 315388800 seconds.
  return seconds > cycle && seconds - cycle > kLongPastRipeSeconds ? kLongPastStage : kRipeStage;
}

// A plant's pictures follow one another from m_tex, so with m_tex 100 stage 5 shows 105. Ripe is
// pinned to offset 7, and the long past stage uses one picture shared by all plants.
int CPlantItem::GetCurTex(DWORD seconds) const {
  TRACE_SCOPE("CPlantItem::GetCurTex");
  const int stage = GetGrowthStage(seconds);
  if (stage == kRipeStage) return m_tex + 7;
  if (stage == kLongPastStage) return kLongPastTex;
  return m_tex + stage;
}

// Gives the seconds left until the stage ends; the caller must pass the stage that belongs to the
// same time.
int CPlantItem::GetStageRemain(DWORD seconds, int stage) const {
  TRACE_SCOPE("CPlantItem::GetStageRemain");
  // Stages 2 and 3 lie inside the first quarter, so they count down to its end like stage 4. With
  // 8 hours, stage 3 at 100 seconds leaves 7100, and stage 5 at 10000 leaves 14400 - 10000 = 4400.
  const int counted = stage < 4 ? 4 : stage;
  const auto end = static_cast<DWORD>(Quarter() * static_cast<DWORD>(counted - 3));
  return static_cast<int>(end - seconds);
}

// The tex value is only a base: GetBackgroundTex adds the garden's level to it, so the pictures
// for the levels must follow one another.
const XmlAttrEntry CBackgroundItem::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CBackgroundItem::m_id>, Int(0)},
    {XML_ATTR_TEXT, "name", XmlStore<&CBackgroundItem::m_name>, Text("")},
    {XML_ATTR_TEXT, "tips", XmlStore<&CBackgroundItem::m_tips>, Text("")},
    {XML_ATTR_INT, "tex", XmlStore<&CBackgroundItem::m_tex>, Int(0)},
    {}};
const CXmlAttrMap CBackgroundItem::kAttrMap = {&CXmlObj::kXmlObjMap, CBackgroundItem::kAttrs};

// Speed and loop default to 100 and 1 instead of 0, so an entry that leaves them out still gives
// CGardenWnd::StartToolAnim usable values.
const XmlAttrEntry CAnimationItem::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CAnimationItem::m_id>, Int(0)},
    {XML_ATTR_TEXT, "name", XmlStore<&CAnimationItem::m_name>, Text("操作动画")},
    {XML_ATTR_INT, "tex", XmlStore<&CAnimationItem::m_tex>, Int(0)},
    {XML_ATTR_INT, "speed", XmlStore<&CAnimationItem::m_speed>, Int(100)},
    {XML_ATTR_INT, "loop", XmlStore<&CAnimationItem::m_loop>, Int(1)},
    {}};
const CXmlAttrMap CAnimationItem::kAttrMap = {&CXmlObj::kXmlObjMap, CAnimationItem::kAttrs};

// The garden window finds these rows by position, level 1 in the first, and does not look at lvl,
// so the file must list them in order without gaps. YieldNeed1 counts opened plots, YieldNeed2
// those that reach YieldLvl, and TimeNeed is shown in minutes.
const XmlAttrEntry CGardenLvlDetail::kAttrs[] = {
    {XML_ATTR_INT, "lvl", XmlStore<&CGardenLvlDetail::m_lvl>, Int(0)},
    {XML_ATTR_INT, "LoveNeed", XmlStore<&CGardenLvlDetail::m_loveNeed>, Int(0)},
    {XML_ATTR_INT, "YieldNeed1", XmlStore<&CGardenLvlDetail::m_yieldNeed1>, Int(0)},
    {XML_ATTR_INT, "YieldNeed2", XmlStore<&CGardenLvlDetail::m_yieldNeed2>, Int(0)},
    {XML_ATTR_INT, "YieldLvl", XmlStore<&CGardenLvlDetail::m_yieldLvl>, Int(0)},
    {XML_ATTR_INT, "TimeNeed", XmlStore<&CGardenLvlDetail::m_timeNeed>, Int(0)},
    {}};
const CXmlAttrMap CGardenLvlDetail::kAttrMap = {&CXmlObj::kXmlObjMap, CGardenLvlDetail::kAttrs};

// Found by garden_level, not by position, so the order of the rows matters only if a level appears
// twice.
const XmlAttrEntry CLandKaiFa::kAttrs[] = {
    {XML_ATTR_INT, "garden_level", XmlStore<&CLandKaiFa::m_gardenLevel>, Int(0)},
    {XML_ATTR_INT, "kaifa_price", XmlStore<&CLandKaiFa::m_kaifaPrice>, Int(0)},
    {}};
const CXmlAttrMap CLandKaiFa::kAttrMap = {&CXmlObj::kXmlObjMap, CLandKaiFa::kAttrs};

// One row serves both GetLevelUpPlus and GetLevelUpPrice, matched by the land's current level.
const XmlAttrEntry CLandOper::kAttrs[] = {
    {XML_ATTR_INT, "cur_level", XmlStore<&CLandOper::m_curLevel>, Int(0)},
    {XML_ATTR_INT, "levelup_plus", XmlStore<&CLandOper::m_levelupPlus>, Int(0)},
    {XML_ATTR_INT, "levelup_price", XmlStore<&CLandOper::m_levelupPrice>, Int(0)},
    {}};
const CXmlAttrMap CLandOper::kAttrMap = {&CXmlObj::kXmlObjMap, CLandOper::kAttrs};

// The manager keeps a single record of this kind, not a list.
const XmlAttrEntry CToolCardStore::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CToolCardStore::m_id>, Int(0)},
    {XML_ATTR_TEXT, "rule", XmlStore<&CToolCardStore::m_rule>, Text("")},
    {}};
const CXmlAttrMap CToolCardStore::kAttrMap = {&CXmlObj::kXmlObjMap, CToolCardStore::kAttrs};

const XmlAttrEntry CGardenHint::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CGardenHint::m_id>, Int(0)},
    {XML_ATTR_TEXT, "hint", XmlStore<&CGardenHint::m_hint>, Text("")},
    {}};
const CXmlAttrMap CGardenHint::kAttrMap = {&CXmlObj::kXmlObjMap, CGardenHint::kAttrs};

bool CLoveTip::InitChildText(const TiXmlText* text) {
  // The tip is the element's text, not an attribute. A missing text becomes an empty string,
  // because assigning a null pointer to a std::string is undefined.
  TRACE_SCOPE("CLoveTip::InitChildText");
  m_text = text != nullptr && text->Value() != nullptr ? text->Value() : "";
  return true;
}

// A row without exp reads as 99999, not 0, so an incomplete entry does not turn into a level that
// costs nothing.
const XmlAttrEntry CStealLevel::kAttrs[] = {
    {XML_ATTR_INT, "lvl", XmlStore<&CStealLevel::m_lvl>, Int(1)},
    {XML_ATTR_INT, "exp", XmlStore<&CStealLevel::m_exp>, Int(99999)},
    {XML_ATTR_INT, "strength", XmlStore<&CStealLevel::m_strength>, Int(10)},
    {XML_ATTR_INT, "strength_daily", XmlStore<&CStealLevel::m_strengthDaily>, Int(10)},
    {}};
const CXmlAttrMap CStealLevel::kAttrMap = {&CXmlObj::kXmlObjMap, CStealLevel::kAttrs};

// Guard times for single plants, used for the plant types 1 to 3 in place of the columns in
// CLevel.
const XmlAttrEntry CSpecialPlantGuard::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CSpecialPlantGuard::m_id>, Int(0)},
    {XML_ATTR_INT, "guard_time", XmlStore<&CSpecialPlantGuard::m_guardTime>, Int(0)},
    {}};
const CXmlAttrMap CSpecialPlantGuard::kAttrMap = {&CXmlObj::kXmlObjMap, CSpecialPlantGuard::kAttrs};

// The number in each guard_time column is the growing time in hours that it applies to. A new
// growing time needs a column here and a case in GetGuardTime.
const XmlAttrEntry CLevel::kAttrs[] = {
    {XML_ATTR_INT, "lvl", XmlStore<&CLevel::m_lvl>, Int(0)},
    {XML_ATTR_INT, "probability", XmlStore<&CLevel::m_probability>, Int(0)},
    {XML_ATTR_INT, "multiple", XmlStore<&CLevel::m_multiple>, Int(0)},
    {XML_ATTR_INT, "guard_time_5", XmlStore<&CLevel::m_guardTime5>, Int(0)},
    {XML_ATTR_INT, "guard_time_8", XmlStore<&CLevel::m_guardTime8>, Int(0)},
    {XML_ATTR_INT, "guard_time_12", XmlStore<&CLevel::m_guardTime12>, Int(0)},
    {XML_ATTR_INT, "guard_time_16", XmlStore<&CLevel::m_guardTime16>, Int(0)},
    {}};
const CXmlAttrMap CLevel::kAttrMap = {&CXmlObj::kXmlObjMap, CLevel::kAttrs};

int CLevel::GetGuardTime(const CPlantItem& plant) const {
  TRACE_SCOPE("CLevel::GetGuardTime");
  // Plants of types 1 to 3 have their own table, so neither this row nor the growing time plays a
  // part for them.
  if (plant.m_type >= 1 && plant.m_type <= 3) return g_XmlGardenMgr.GetSpecialPlantGuardTime(plant.m_id);
  if (plant.m_type != 0) return 0;
  // Only these four growing times have a column: an ordinary plant of 12 hours gets m_guardTime12,
  // one of 10 hours gets 0.
  switch (plant.m_growthCycle) {
    case 5:
      return m_guardTime5;
    case 8:
      return m_guardTime8;
    case 12:
      return m_guardTime12;
    case 16:
      return m_guardTime16;
    default:
      return 0;
  }
}

const XmlAttrEntry CVisitCellHint::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CVisitCellHint::m_id>, Int(0)},
    {XML_ATTR_TEXT, "str", XmlStore<&CVisitCellHint::m_str>, Text("")},
    {}};
const CXmlAttrMap CVisitCellHint::kAttrMap = {&CXmlObj::kXmlObjMap, CVisitCellHint::kAttrs};

// The range from min_id to max_id ties item ids to a level; FindCellLevelById searches by it,
// while the container is keyed by level.
const XmlAttrEntry CCellLevel::kAttrs[] = {
    {XML_ATTR_INT, "level", XmlStore<&CCellLevel::m_level>, Int(0)},
    {XML_ATTR_INT, "honey", XmlStore<&CCellLevel::m_honey>, Int(0)},
    {XML_ATTR_INT, "min_id", XmlStore<&CCellLevel::m_minId>, Int(0)},
    {XML_ATTR_INT, "max_id", XmlStore<&CCellLevel::m_maxId>, Int(0)},
    {XML_ATTR_INT, "tex", XmlStore<&CCellLevel::m_tex>, Int(0)},
    {XML_ATTR_INT, "frame_tex", XmlStore<&CCellLevel::m_frameTex>, Int(0)},
    {}};
const CXmlAttrMap CCellLevel::kAttrMap = {&CXmlObj::kXmlObjMap, CCellLevel::kAttrs};

// Names and textures come in pairs, one for each hive style, and the choice is made on reading,
// not on loading.
const XmlAttrEntry CCellProperty::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CCellProperty::m_id>, Int(0)},
    {XML_ATTR_TEXT, "name0", XmlStore<&CCellProperty::m_name0>, Text("")},
    {XML_ATTR_TEXT, "name1", XmlStore<&CCellProperty::m_name1>, Text("")},
    {XML_ATTR_INT, "tex0", XmlStore<&CCellProperty::m_tex0>, Int(0)},
    {XML_ATTR_INT, "tex1", XmlStore<&CCellProperty::m_tex1>, Int(0)},
    {XML_ATTR_INT, "pos", XmlStore<&CCellProperty::m_pos>, Int(0)},
    {}};
const CXmlAttrMap CCellProperty::kAttrMap = {&CXmlObj::kXmlObjMap, CCellProperty::kAttrs};

// The style is asked on each call, so a change of style shows at once without loading the tables
// again. The returned reference points into this record and must not outlive it.
const std::string& CCellProperty::GetName() const { return g_GardenCellMgr.GetHiveStyle() != 0 ? m_name1 : m_name0; }
int32_t CCellProperty::GetTex() const { return g_GardenCellMgr.GetHiveStyle() != 0 ? m_tex1 : m_tex0; }

const XmlAttrEntry CCellTex::kAttrs[] = {
    {XML_ATTR_INT, "id", XmlStore<&CCellTex::m_id>, Int(0)},
    {XML_ATTR_INT, "tex0", XmlStore<&CCellTex::m_tex0>, Int(0)},
    {XML_ATTR_INT, "tex1", XmlStore<&CCellTex::m_tex1>, Int(0)},
    {}};
const CXmlAttrMap CCellTex::kAttrMap = {&CXmlObj::kXmlObjMap, CCellTex::kAttrs};

// The number is the fixed key of a cell, while its id can change after loading: ResetCellIds
// overwrites it.
const XmlAttrEntry CCellItem::kAttrs[] = {
    {XML_ATTR_INT, "row", XmlStore<&CCellItem::m_row>, Int(0)},
    {XML_ATTR_INT, "col", XmlStore<&CCellItem::m_col>, Int(0)},
    {XML_ATTR_INT, "number", XmlStore<&CCellItem::m_number>, Int(0)},
    {XML_ATTR_INT, "id", XmlStore<&CCellItem::m_id>, Int(0)},
    {XML_ATTR_INT, "level", XmlStore<&CCellItem::m_level>, Int(0)},
    {}};
const CXmlAttrMap CCellItem::kAttrMap = {&CXmlObj::kXmlObjMap, CCellItem::kAttrs};

// ---- The tables ----------------------------------------------------------------------------

void CXmlGardenMgr::Clear() {
  // Empties the tables but leaves m_bLoaded alone, so after a successful load Clear by itself does
  // not make LoadFile read the file again.
  TRACE_SCOPE("CXmlGardenMgr::Clear");
  m_plants.clear();
  m_backgrounds.clear();
  m_animations.clear();
  m_lvlDetails.clear();
  m_landKaiFa.clear();
  m_landOpers.clear();
  // This record and the love tip are single objects, not containers, so they are reset by an Init
  // without an element.
  m_toolCardStore.Init(nullptr);
  m_gardenHints.clear();
  m_loveTip.Init(nullptr);
  m_stealLevels.clear();
  m_specialPlantGuards.clear();
  m_levels.clear();
  m_visitCellHints.clear();
  m_cellLevels.clear();
  m_cellProperties.clear();
  m_cellTexs.clear();
  m_cells.clear();
}

bool CXmlGardenMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CXmlGardenMgr::InitChildElement");
  const char* value = element != nullptr ? element->Value() : nullptr;
  // A null name becomes an empty view, since building one from a null pointer is undefined. It
  // matches no tag, and the element is reported as unknown.
  const std::string_view name = value != nullptr ? value : "";
  // Tags must match exactly, including case. Records looked up by a number go in under that key,
  // which is the level for celllevel and the number for cell; the others go into lists that are
  // searched or indexed by position. A new table needs a branch here and a line in Clear.
  if (name == "plant") AddKeyed<CPlantItem, &CPlantItem::m_id>(m_plants, element);
  else if (name == "background") AddKeyed<CBackgroundItem, &CBackgroundItem::m_id>(m_backgrounds, element);
  else if (name == "animation") AddKeyed<CAnimationItem, &CAnimationItem::m_id>(m_animations, element);
  else if (name == "lvldetail") AddListed(m_lvlDetails, element);
  else if (name == "landkaifa") AddListed(m_landKaiFa, element);
  else if (name == "landoper") AddListed(m_landOpers, element);
  else if (name == "toolcardstore") m_toolCardStore.Init(element);
  else if (name == "gardenhint") AddKeyed<CGardenHint, &CGardenHint::m_id>(m_gardenHints, element);
  else if (name == "lovetip") m_loveTip.Init(element);
  else if (name == "steal") AddListed(m_stealLevels, element);
  else if (name == "specialplantguard") AddListed(m_specialPlantGuards, element);
  else if (name == "level") AddListed(m_levels, element);
  else if (name == "visitcellhint") AddKeyed<CVisitCellHint, &CVisitCellHint::m_id>(m_visitCellHints, element);
  else if (name == "celllevel") AddKeyed<CCellLevel, &CCellLevel::m_level>(m_cellLevels, element);
  else if (name == "cellproperty") AddKeyed<CCellProperty, &CCellProperty::m_id>(m_cellProperties, element);
  else if (name == "celltex") AddKeyed<CCellTex, &CCellTex::m_id>(m_cellTexs, element);
  else if (name == "cell") AddKeyed<CCellItem, &CCellItem::m_number>(m_cells, element);
  else return false;
  return true;
}

void CXmlGardenMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CXmlGardenMgr::LoadFile");
  // A successful load happens only once. After a failed read or parse m_bLoaded stays false, so a
  // later call tries again.
  if (m_bLoaded || path == nullptr) return;
  const auto bytes = ReadDataFile(path, kMaxTableBytes);
  if (!bytes) return;
  m_bLoaded = LoadXmlText(std::string(bytes->begin(), bytes->end()));
}

// Copies the record, so the caller's version stays valid after Clear. When the id is unknown, out
// is left untouched; the other lookups with an out parameter do the same.
bool CXmlGardenMgr::GetPlant(int id, CPlantItem& out) const {
  TRACE_SCOPE("CXmlGardenMgr::GetPlant");
  const CPlantItem* plant = FindKeyed(m_plants, id);
  if (plant == nullptr) return false;
  out = *plant;
  return true;
}

std::string CXmlGardenMgr::GetPlantName(int id) const {
  TRACE_SCOPE("CXmlGardenMgr::GetPlantName");
  const CPlantItem* plant = FindKeyed(m_plants, id);
  return plant != nullptr ? plant->m_name : std::string();
}

// An unknown plant gives 0, which looks the same as a plant without a level requirement; use
// GetPlant to tell them apart.
int CXmlGardenMgr::GetPlantNeedLevel(WORD id) const {
  TRACE_SCOPE("CXmlGardenMgr::GetPlantNeedLevel");
  const CPlantItem* plant = FindKeyed(m_plants, id);
  return plant != nullptr ? plant->m_needGardenLevel : 0;
}

WORD CXmlGardenMgr::GetGeneChangePlantIcon(int id) const {
  TRACE_SCOPE("CXmlGardenMgr::GetGeneChangePlantIcon");
  const CPlantItem* plant = FindKeyed(m_plants, id);
  return plant != nullptr ? static_cast<WORD>(plant->GetIconTex()) : 0;
}

// Fills in only the background's name; its tip and texture have their own lookups.
bool CXmlGardenMgr::GetBackground(int id, std::string& out) const {
  TRACE_SCOPE("CXmlGardenMgr::GetBackground");
  const CBackgroundItem* background = FindKeyed(m_backgrounds, id);
  if (background == nullptr) return false;
  out = background->m_name;
  return true;
}

bool CXmlGardenMgr::GetBackgroundTip(int id, std::string& out) const {
  TRACE_SCOPE("CXmlGardenMgr::GetBackgroundTip");
  const CBackgroundItem* background = FindKeyed(m_backgrounds, id);
  if (background == nullptr) return false;
  out = background->m_tips;
  return true;
}

bool CXmlGardenMgr::GetBackgroundTex(int id, WORD& out) const {
  TRACE_SCOPE("CXmlGardenMgr::GetBackgroundTex");
  const CBackgroundItem* background = FindKeyed(m_backgrounds, id);
  if (background == nullptr) return false;
  // The level is that of the garden on show, so base 500 at level 3 gives 503. The result must be
  // fetched again when another garden is shown or the level changes.
  out = static_cast<WORD>(static_cast<WORD>(background->m_tex) + g_GardenMgr.m_shownInfo.level);
  return true;
}

bool CXmlGardenMgr::GetAnimation(int id, CAnimationItem& out) const {
  TRACE_SCOPE("CXmlGardenMgr::GetAnimation");
  const CAnimationItem* animation = FindAnimation(id);
  if (animation == nullptr) return false;
  out = *animation;
  return true;
}

// Returns a pointer into the table, null for an unknown id. It must not be kept across Clear;
// GetAnimation gives a copy instead.
const CAnimationItem* CXmlGardenMgr::FindAnimation(int id) const { return FindKeyed(m_animations, id); }

int CXmlGardenMgr::GetKaiFaPrice(int gardenLevel) const {
  TRACE_SCOPE("CXmlGardenMgr::GetKaiFaPrice");
  for (const CLandKaiFa& row : m_landKaiFa) {
    // Only the low byte of the level is compared, so 0x103 finds the row for 3. The first matching
    // row wins, and 0 means that there is none.
    if (row.m_gardenLevel == (gardenLevel & 0xFF)) return row.m_kaifaPrice;
  }
  return 0;
}

int CXmlGardenMgr::GetLevelUpPlus(int landLevel) const {
  TRACE_SCOPE("CXmlGardenMgr::GetLevelUpPlus");
  for (const CLandOper& row : m_landOpers) {
    // Compares the low byte of the land level, as GetKaiFaPrice does with the garden level.
    if (row.m_curLevel == (landLevel & 0xFF)) return row.m_levelupPlus;
  }
  return 0;
}

int CXmlGardenMgr::GetLevelUpPrice(int landLevel) const {
  TRACE_SCOPE("CXmlGardenMgr::GetLevelUpPrice");
  for (const CLandOper& row : m_landOpers) {
    if (row.m_curLevel == (landLevel & 0xFF)) return row.m_levelupPrice;
  }
  return 0;
}

// Levels count from 1 and the list from 0, so level 1 is the first row. The row's own m_lvl is not
// checked, which makes the order in the file binding. The pointer is good only until the list
// changes.
const CStealLevel* CXmlGardenMgr::GetStealLevel(int level) const {
  TRACE_SCOPE("CXmlGardenMgr::GetStealLevel");
  if (level < 1 || static_cast<std::size_t>(level) > m_stealLevels.size()) return nullptr;
  return &m_stealLevels[static_cast<std::size_t>(level) - 1];
}

// Unlike GetStealLevel this searches by m_lvl, so gaps and a different order in the file do no
// harm.
bool CXmlGardenMgr::GetLevel(WORD level, CLevel& out) const {
  TRACE_SCOPE("CXmlGardenMgr::GetLevel");
  for (const CLevel& row : m_levels) {
    if (row.m_lvl != level) continue;
    out = row;
    return true;
  }
  return false;
}

// Returns 0 for a plant without an entry, the same as an entry with no guard time.
int CXmlGardenMgr::GetSpecialPlantGuardTime(int id) const {
  TRACE_SCOPE("CXmlGardenMgr::GetSpecialPlantGuardTime");
  for (const CSpecialPlantGuard& row : m_specialPlantGuards) {
    if (row.m_id == id) return row.m_guardTime;
  }
  return 0;
}

// Zeroes the four columns for ordinary plants only; the special plants keep their times. The
// values in the file are lost until the tables are filled again, and copies handed out earlier by
// GetLevel do not change.
void CXmlGardenMgr::ClearGuardTime() {
  TRACE_SCOPE("CXmlGardenMgr::ClearGuardTime");
  for (CLevel& row : m_levels) {
    row.m_guardTime5 = 0;
    row.m_guardTime8 = 0;
    row.m_guardTime12 = 0;
    row.m_guardTime16 = 0;
  }
}

bool CXmlGardenMgr::GetCellProperty(int id, CCellProperty& out) const {
  TRACE_SCOPE("CXmlGardenMgr::GetCellProperty");
  const CCellProperty* property = FindKeyed(m_cellProperties, id);
  if (property == nullptr) return false;
  out = *property;
  return true;
}

bool CXmlGardenMgr::GetCell(int number, CCellItem& out) const {
  TRACE_SCOPE("CXmlGardenMgr::GetCell");
  const CCellItem* cell = FindKeyed(m_cells, number);
  if (cell == nullptr) return false;
  out = *cell;
  return true;
}

// The container is keyed by number, so finding an id means walking through the cells. After
// ResetCellIds a search for -1 matches the first cell, so callers should not pass it as a real id.
bool CXmlGardenMgr::FindCellById(int id, CCellItem& out) const {
  TRACE_SCOPE("CXmlGardenMgr::FindCellById");
  for (const auto& [number, cell] : m_cells) {
    if (cell.m_id != id) continue;
    out = cell;
    return true;
  }
  return false;
}

bool CXmlGardenMgr::FindCellLevelById(int id, CCellLevel& out) const {
  TRACE_SCOPE("CXmlGardenMgr::FindCellLevelById");
  for (const auto& [level, row] : m_cellLevels) {
    // Both ends belong to the range: with 10 to 19, ids 10 and 19 match and 20 does not. If ranges
    // overlap, the first level in the container's order wins.
    if (id < row.m_minId || id > row.m_maxId) continue;
    out = row;
    return true;
  }
  return false;
}

int CXmlGardenMgr::GetCellLevelTex(int level) const {
  TRACE_SCOPE("CXmlGardenMgr::GetCellLevelTex");
  const CCellLevel* row = FindKeyed(m_cellLevels, level);
  return row != nullptr ? row->m_tex : 0;
}

// Zero stands for an unknown level here and in GetCellLevelTex; this one also cuts the texture
// number to 16 bits.
WORD CXmlGardenMgr::GetCellLevelFrameTex(int level) const {
  TRACE_SCOPE("CXmlGardenMgr::GetCellLevelFrameTex");
  const CCellLevel* row = FindKeyed(m_cellLevels, level);
  return row != nullptr ? static_cast<WORD>(row->m_frameTex) : 0;
}

WORD CXmlGardenMgr::GetCellTex(int id) const {
  TRACE_SCOPE("CXmlGardenMgr::GetCellTex");
  const CCellTex* row = FindKeyed(m_cellTexs, id);
  if (row == nullptr) return 0;
  // Picks by the current hive style, as CCellProperty::GetTex does, so the result should not be
  // kept across a change of style.
  return static_cast<WORD>(g_GardenCellMgr.GetHiveStyle() != 0 ? row->m_tex1 : row->m_tex0);
}

// Sets each cell's id to -1 but keeps the cells and their keys, so GetCell still finds them by
// number while FindCellById no longer finds the old ids.
void CXmlGardenMgr::ResetCellIds() {
  TRACE_SCOPE("CXmlGardenMgr::ResetCellIds");
  for (auto& [number, cell] : m_cells) cell.m_id = -1;
}
