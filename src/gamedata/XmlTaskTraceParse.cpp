/*
 * Fills one of four part members from a trace text, choosing the part by element name.
 * ParseTaskXml wraps the text for LoadXmlText, InitChildElement keeps the name and fills the part,
 * and GetLastPart later finds it again from the kept name.
 */
#include "gamedata/XmlTaskTraceParse.h"

#include <tinyxml.h>

#include <type_traits>

#include "core/Trace.h"

CXmlTaskTraceParse g_XmlTaskTraceParse;

template <typename Self>
auto* CXmlTaskTraceParse::PartOf(Self& self, const std::string& kind) {
  using Part = std::conditional_t<std::is_const_v<Self>, const CTaskPart, CTaskPart>;
  if (kind == "Npc") return static_cast<Part*>(&self.m_npc);
  if (kind == "Monster") return static_cast<Part*>(&self.m_monster);
  if (kind == "Location") return static_cast<Part*>(&self.m_location);
  if (kind == "Text") return static_cast<Part*>(&self.m_text);
  return static_cast<Part*>(nullptr);
}

bool CXmlTaskTraceParse::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CXmlTaskTraceParse::InitChildElement");
  if (!element) return false;
  // Stored before the lookup, so an unknown element makes GetLastPart return null instead of the
  // previous part.
  m_lastKind = element->Value() ? element->Value() : "";
  CTaskPart* part = PartOf(*this, m_lastKind);
  return part && part->Init(element);
}

bool CXmlTaskTraceParse::ParseTaskXml(const char* text) {
  TRACE_SCOPE("CXmlTaskTraceParse::ParseTaskXml");
  if (!text || !*text) return false;
  // The wrapper supplies the single root that XML needs, so the text may hold sibling elements.
  LoadXmlText(std::string("<Task>") + text + "</Task>");
  return true;
}

const CTaskPart* CXmlTaskTraceParse::GetLastPart() const {
  return PartOf(*this, m_lastKind);
}
