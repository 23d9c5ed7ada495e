// The character skills of "../data/help/magic.xml": each skill's job, passive mark, button
// place on its skill page, name, description and levels (the character level each needs).
#pragma once

#include <string>

#include "gamedata/XmlSkillTable.h"

class CxmlMagicLevel : public CXmlDescribed {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  int32_t m_need = 0;  // the character level this skill level needs

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CXmlMagic : public CXmlLevelledSkill<CxmlMagicLevel> {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  int32_t m_id = 0;
  int32_t m_job = 0;
  int32_t m_passive = 0;
  int32_t m_posX = 0;
  int32_t m_posY = 0;
  std::string m_name;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CXmlMagicMgr : public CXmlSkillTable<CXmlMagic> {
 public:
  void LoadFile(const char* path) override;
  const CXmlMagic* FindMagic(int32_t id) const { return Find(id); }
};
