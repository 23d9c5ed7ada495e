/*
 * Reads guild cards from XML into three tables, for buildings, skills and powers, each keyed by
 * card ID. The element name picks the table, the attribute tables tie XML attributes to members
 * with their defaults, and nested Level elements become a card's list of levels. Text inside a
 * card or level becomes its description.
 */
#include "gamedata/GuildCardData.h"

#include <tinyxml.h>

#include "core/Trace.h"

const XmlAttrEntry CLvlDetail::kAttrs[] = {
    {XML_ATTR_INT, "MCrystalSpend", XmlStore<&CLvlDetail::m_mCrystalSpend>, XmlIntDefault(0)},
    {XML_ATTR_INT, "CastlelvlNeed", XmlStore<&CLvlDetail::m_castleLvlNeed>, XmlIntDefault(0)},
    {XML_ATTR_INT, "SchoolLvlNeed", XmlStore<&CLvlDetail::m_schoolLvlNeed>, XmlIntDefault(0)},
    {XML_ATTR_INT, "MCrystalSpend1", XmlStore<&CLvlDetail::m_mCrystalSpend1>, XmlIntDefault(0)},
    {XML_ATTR_INT, "HonorNeed", XmlStore<&CLvlDetail::m_honorNeed>, XmlIntDefault(0)},
    {XML_ATTR_INT, "LevelNeed", XmlStore<&CLvlDetail::m_levelNeed>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CLvlDetail::kAttrMap = {&CXmlObj::kXmlObjMap, CLvlDetail::kAttrs};

const XmlAttrEntry CCommenCard::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CCommenCard::m_name>, XmlTextDefault("")},
    {XML_ATTR_INT, "ID", XmlStore<&CCommenCard::m_id>, XmlIntDefault(0)},
    {XML_ATTR_INT, "MCrystalSpend", XmlStore<&CCommenCard::m_mCrystalSpend>, XmlIntDefault(0)},
    {XML_ATTR_INT, "MaxUse", XmlStore<&CCommenCard::m_maxUse>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CCommenCard::kAttrMap = {&CXmlObj::kXmlObjMap, CCommenCard::kAttrs};

bool CLvlDetail::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CLvlDetail::InitChildText");
  m_desc = TextValue(text);
  return true;
}

// Empties only the description; the numbers keep their values.
void CLvlDetail::Clear() {
  TRACE_SCOPE("CLvlDetail::Clear");
  m_desc.clear();
}

bool CCommenCard::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CCommenCard::InitChildText");
  m_desc = TextValue(text);
  return true;
}

bool CCommenCard::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CCommenCard::InitChildElement");
  if (!CmpName(element, "Level", false)) return false;
  // The entry is added before it is read, so a Level whose Init fails still takes a place in the
  // list. Levels keep the order in which they arrive.
  m_levels.emplace_back();
  return m_levels.back().Init(element);
}

void CCommenCard::Clear() {
  TRACE_SCOPE("CCommenCard::Clear");
  m_levels.clear();
  m_desc.clear();
}

// The index counts from 0. The pointer refers into m_levels, so it must not be kept across Clear
// or the adding of another level.
const CLvlDetail* CCommenCard::GetLevel(int i) const {
  if (i < 0 || i >= GetLevelCount()) return nullptr;
  return &m_levels[static_cast<std::size_t>(i)];
}

bool CGuildCardData::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CGuildCardData::InitChildElement");
  CardMap* table = CmpName(element, "Building", false) ? &m_buildings
                   : CmpName(element, "Skill", false)  ? &m_skills
                   : CmpName(element, "Power", false)  ? &m_powers
                                                       : nullptr;
  if (!table) return false;
  CCommenCard card;
  // Init has to run first because it supplies the m_id used as the key. Its result is not checked,
  // and a later card with the same ID in the same table replaces the earlier one.
  card.Init(element);
  (*table)[card.m_id] = std::move(card);
  return true;
}

void CGuildCardData::Clear() {
  TRACE_SCOPE("CGuildCardData::Clear");
  m_buildings.clear();
  m_skills.clear();
  m_powers.clear();
}
