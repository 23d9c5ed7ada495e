// The guild skills of "../data/help/guildskill.xml": each skill's button picture and place,
// name, description and levels (required level, attack, contribution and time).
#pragma once

#include <string>

#include "gamedata/XmlSkillTable.h"

class CXmlGuildSkillLevel : public CXmlDescribed {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  int32_t m_lvl = 0;
  int32_t m_attack = 0;
  int32_t m_contribution = 0;
  int32_t m_time = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CXmlGuildSkillData : public CXmlLevelledSkill<CXmlGuildSkillLevel> {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  int32_t m_id = 0;
  int32_t m_tex = 0;  // the texture number of the skill's button
  int32_t m_posX = 0;
  int32_t m_posY = 0;
  std::string m_name;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CXmlGuildSkillMgr : public CXmlSkillTable<CXmlGuildSkillData> {
 public:
  void LoadFile(const char* path) override;
  const CXmlGuildSkillData* FindSkill(int32_t id) const { return Find(id); }
};
