// One item of the task-trace list written as an XML snippet: the trace text, wrapped in
// "<Task>" and "</Task>", names an NPC, a monster, a location or a plain text, each with a
// colour. The trace list shows the part named by the last element of the snippet.
#pragma once

#include <string>

#include "gamedata/XmlObj.h"
#include "platform/Types.h"

// A part of a snippet: "Name" and "Color" (hexadecimal), whose default depends on the kind.
class CTaskPart : public CXmlObj {
 public:
  std::string m_name;
  DWORD m_color = 0;
};

template <DWORD DefaultColor>
class CTaskPartOf : public CTaskPart {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

 private:
  static constexpr XmlAttrEntry kAttrs[] = {
      {XML_ATTR_TEXT, "Name", XmlStore<&CTaskPart::m_name>, XmlTextDefault("")},
      {XML_ATTR_HEX, "Color", XmlStore<&CTaskPart::m_color>, XmlHexDefault(DefaultColor)},
      {}};
  static constexpr CXmlAttrMap kAttrMap = {&CXmlObj::kXmlObjMap, kAttrs};
};

class CTaskNpc : public CTaskPartOf<0xFF00FF00> {};
class CTaskMonster : public CTaskPartOf<0xFF00FF00> {};
class CTaskLocation : public CTaskPartOf<0xFFFFFF00> {};
class CTaskText : public CTaskPartOf<0xFFFF7D00> {};

class CXmlTaskTraceParse : public CXmlObj {
 public:
  // Records the name of every child element and fills the part it names. Parts that a snippet
  // does not name keep what earlier snippets gave them.
  bool InitChildElement(const TiXmlElement* element) override;

  // Parses one trace text; false for an empty text. A text that is not well-formed changes
  // nothing.
  bool ParseTaskXml(const char* text);

  const std::string& GetLastKind() const { return m_lastKind; }
  // The part of the last kind name, or null when it names none of the four.
  const CTaskPart* GetLastPart() const;

  CTaskNpc m_npc;
  CTaskMonster m_monster;
  CTaskLocation m_location;
  CTaskText m_text;

 private:
  template <typename Self>
  static auto* PartOf(Self& self, const std::string& kind);
  std::string m_lastKind;
};

extern CXmlTaskTraceParse g_XmlTaskTraceParse;
