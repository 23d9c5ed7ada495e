/*
 * Binds the XML attributes of guild skills and their levels to fields and passes loading on to the
 * shared skill table. CXmlObj walks these rows twice per element: first to set the defaults, then
 * to store the attributes present.
 */
#include "gamedata/XmlGuildSkillMgr.h"

#include "core/Trace.h"

// Names match without regard to case, so "attack" also accepts "Attack"; the empty last row ends
// the walk.
const XmlAttrEntry CXmlGuildSkillLevel::kAttrs[] = {
    {XML_ATTR_INT, "Lvl", XmlStore<&CXmlGuildSkillLevel::m_lvl>, XmlIntDefault(0)},
    {XML_ATTR_INT, "attack", XmlStore<&CXmlGuildSkillLevel::m_attack>, XmlIntDefault(0)},
    {XML_ATTR_INT, "contribution", XmlStore<&CXmlGuildSkillLevel::m_contribution>, XmlIntDefault(0)},
    {XML_ATTR_INT, "time", XmlStore<&CXmlGuildSkillLevel::m_time>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CXmlGuildSkillLevel::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlGuildSkillLevel::kAttrs};

const XmlAttrEntry CXmlGuildSkillData::kAttrs[] = {
    {XML_ATTR_INT, "Id", XmlStore<&CXmlGuildSkillData::m_id>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Tex", XmlStore<&CXmlGuildSkillData::m_tex>, XmlIntDefault(0)},
    {XML_ATTR_INT, "PosX", XmlStore<&CXmlGuildSkillData::m_posX>, XmlIntDefault(0)},
    {XML_ATTR_INT, "PosY", XmlStore<&CXmlGuildSkillData::m_posY>, XmlIntDefault(0)},
    {XML_ATTR_TEXT, "Name", XmlStore<&CXmlGuildSkillData::m_name>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CXmlGuildSkillData::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlGuildSkillData::kAttrs};

void CXmlGuildSkillMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CXmlGuildSkillMgr::LoadFile");
  // The qualified name calls the base version; a plain LoadFile would call this override again
  // without end.
  CXmlSkillTable::LoadFile(path);
}
