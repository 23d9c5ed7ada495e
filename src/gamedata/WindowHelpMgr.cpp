/*
 * Fills the help table from XML: every "wnd" child of the root becomes an entry keyed by its name,
 * with its text node as the help text. CXmlObj::Init drives both classes through their overrides,
 * and it empties the table before filling it, so pointers from FindHelp do not outlive a reload.
 */
#include "gamedata/WindowHelpMgr.h"

#include <tinyxml.h>

#include "core/Trace.h"
#include "gamedata/TableFind.h"

CWindowHelpMgr g_WindowHelpMgr;

const XmlAttrEntry CWindowHelp::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CWindowHelp::m_name>, XmlTextDefault("")},
    {XML_ATTR_INT, "Width", XmlStore<&CWindowHelp::m_width>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Height", XmlStore<&CWindowHelp::m_height>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CWindowHelp::kAttrMap = {&CXmlObj::kXmlObjMap, CWindowHelp::kAttrs};

bool CWindowHelp::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CWindowHelp::InitChildText");
  m_text = TextValue(text);
  return true;
}

void CWindowHelp::Clear() {
  TRACE_SCOPE("CWindowHelp::Clear");
  // Only the text needs emptying here: name, width and height are attributes, which Init sets back
  // to their defaults right after this call.
  m_text.clear();
}

bool CWindowHelpMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CWindowHelpMgr::InitChildElement");
  if (!CmpName(element, "wnd", true)) return false;
  CWindowHelp help;
  help.Init(element);
  // A later entry of the same name replaces the earlier one.
  m_helps[help.m_name] = std::move(help);
  return true;
}

void CWindowHelpMgr::Clear() {
  TRACE_SCOPE("CWindowHelpMgr::Clear");
  m_helps.clear();
}

const CWindowHelp* CWindowHelpMgr::FindHelp(const char* className) const {
  TRACE_SCOPE("CWindowHelpMgr::FindHelp");
  if (!className) return nullptr;
  return FindInTable(m_helps, className);
}

bool CWindowHelpMgr::HasHelp(const char* className) const {
  TRACE_SCOPE("CWindowHelpMgr::HasHelp");
  return FindHelp(className) != nullptr;
}
