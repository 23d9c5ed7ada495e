/*
 * Builds a table of maps from XML and hands out copies of its names and NPC lists. Each "map"
 * element is read into a temporary node, which collects its own "npc" and "monster" children, and
 * is then moved into the table under its number. The lookups share that table and treat an unknown
 * map as an ordinary result.
 */
#include "gamedata/NpcListMgr.h"

#include <tinyxml.h>

#include "core/Trace.h"
#include "gamedata/TableFind.h"

CNpcListMgr g_NpcListMgr;

const XmlAttrEntry CNpcNode::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CNpcNode::m_name>, XmlTextDefault("")},
    {XML_ATTR_TEXT, "Job", XmlStore<&CNpcNode::m_job>, XmlTextDefault("")},
    {XML_ATTR_INT, "X", XmlStore<&CNpcNode::m_x>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Y", XmlStore<&CNpcNode::m_y>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CNpcNode::kAttrMap = {&CXmlObj::kXmlObjMap, CNpcNode::kAttrs};

const XmlAttrEntry CMonsterNode::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CMonsterNode::m_name>, XmlTextDefault("")},
    {XML_ATTR_INT, "X", XmlStore<&CMonsterNode::m_x>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Y", XmlStore<&CMonsterNode::m_y>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CMonsterNode::kAttrMap = {&CXmlObj::kXmlObjMap, CMonsterNode::kAttrs};

const XmlAttrEntry CMapNode::kAttrs[] = {
    {XML_ATTR_INT, "Index", XmlStore<&CMapNode::m_index>, XmlIntDefault(0)},
    {XML_ATTR_TEXT, "Name", XmlStore<&CMapNode::m_name>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CMapNode::kAttrMap = {&CXmlObj::kXmlObjMap, CMapNode::kAttrs};

bool CMapNode::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CMapNode::InitChildElement");
  if (CmpName(element, "npc", false)) {
    // The node is added first and filled in place, so it stays in the list even when its Init
    // returns false.
    m_npcs.emplace_back();
    return m_npcs.back().Init(element);
  }
  if (CmpName(element, "monster", false)) {
    m_monsters.emplace_back();
    return m_monsters.back().Init(element);
  }
  return false;
}

void CMapNode::Clear() {
  TRACE_SCOPE("CMapNode::Clear");
  m_npcs.clear();
  m_monsters.clear();
}

bool CNpcListMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CNpcListMgr::InitChildElement");
  if (!CmpName(element, "map", false)) return false;
  CMapNode map;
  map.Init(element);
  // The key is the low 16 bits of the index, while the node keeps the full value: an index of
  // 65537 is stored under key 1.
  m_maps.emplace(static_cast<WORD>(map.m_index), std::move(map));  // the first map of a number stays
  return true;
}

void CNpcListMgr::Clear() {
  TRACE_SCOPE("CNpcListMgr::Clear");
  m_maps.clear();
}

void CNpcListMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CNpcListMgr::LoadFile");
  LoadXmlFile(path);
}

std::string CNpcListMgr::GetMapName(WORD map) const {
  TRACE_SCOPE("CNpcListMgr::GetMapName");
  const CMapNode* node = FindInTable(m_maps, map);
  return node ? node->m_name : std::string();
}

bool CNpcListMgr::GetNpc(WORD map, std::vector<CNpcNode>& npcs) const {
  TRACE_SCOPE("CNpcListMgr::GetNpc");
  const CMapNode* node = FindInTable(m_maps, map);
  if (!node) return false;
  // Assigned only once the map is found, which keeps the caller's list intact on failure. A known
  // map without NPCs empties the list and still returns true.
  npcs = node->m_npcs;
  return true;
}
