/*
 * Matches element names by exact letter case and keeps an element's last text run as its
 * description until the object is cleared.
 */
#include "gamedata/XmlSkillTable.h"

#include <tinyxml.h>

#include "core/Trace.h"

bool XmlElementIs(const TiXmlElement* element, const char* name) { return CXmlObj::CmpName(element, name, false); }

bool CXmlDescribed::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CXmlDescribed::InitChildText");
  m_desc = TextValue(text);
  return true;
}

void CXmlDescribed::Clear() {
  TRACE_SCOPE("CXmlDescribed::Clear");
  m_desc.clear();
}
