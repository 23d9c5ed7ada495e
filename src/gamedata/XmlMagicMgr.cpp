/*
 * Binds the XML attributes of character skills and their levels to fields and leaves reading and
 * look-up to the shared skill table. An attribute missing from the XML leaves its field at 0 or
 * empty.
 */
#include "gamedata/XmlMagicMgr.h"

#include "core/Trace.h"

const XmlAttrEntry CxmlMagicLevel::kAttrs[] = {
    {XML_ATTR_INT, "Need", XmlStore<&CxmlMagicLevel::m_need>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CxmlMagicLevel::kAttrMap = {&CXmlObj::kXmlObjMap, CxmlMagicLevel::kAttrs};

const XmlAttrEntry CXmlMagic::kAttrs[] = {
    {XML_ATTR_INT, "Id", XmlStore<&CXmlMagic::m_id>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Job", XmlStore<&CXmlMagic::m_job>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Passive", XmlStore<&CXmlMagic::m_passive>, XmlIntDefault(0)},
    {XML_ATTR_INT, "PosX", XmlStore<&CXmlMagic::m_posX>, XmlIntDefault(0)},
    {XML_ATTR_INT, "PosY", XmlStore<&CXmlMagic::m_posY>, XmlIntDefault(0)},
    {XML_ATTR_TEXT, "Name", XmlStore<&CXmlMagic::m_name>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CXmlMagic::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlMagic::kAttrs};

void CXmlMagicMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CXmlMagicMgr::LoadFile");
  // Qualified so that the base version runs; unqualified, this override would call itself.
  CXmlSkillTable::LoadFile(path);
}
