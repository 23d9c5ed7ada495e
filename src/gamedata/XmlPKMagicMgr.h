// The arena (PK) skills of "../data/help/pkmagic.xml" with the cost table of passive arena
// skills ("..\data\help\PKSkillConsume.txt"): each skill's icon, job, passive mark, nature,
// button place, name, description and levels (required level, money and reputation cost).
#pragma once

#include <string>
#include <string_view>

#include "gamedata/XmlSkillTable.h"

class CxmlPKMagicLevel : public CXmlDescribed {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  int32_t m_lvl = 0;
  int32_t m_money = 0;
  int32_t m_reputation = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CXmlPKMagic : public CXmlLevelledSkill<CxmlPKMagicLevel> {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  int32_t m_id = 0;
  int32_t m_icon = 0;
  int32_t m_job = 0;
  int32_t m_passive = 0;
  int32_t m_natrue = 0;  // the file's own spelling
  int32_t m_posX = 0;    // the skill button is centred here
  int32_t m_posY = 0;
  std::string m_name;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// The cost of learning a passive arena skill by level difference (own level minus passive
// points): index 0 stands for 29, index 69 for 98.
struct PKSkillConsume {
  static constexpr int kRows = 70;
  static constexpr int kFirstDifference = 29;
  static constexpr std::size_t kLineBytes = 1023;

  int32_t passiveMoney[kRows] = {};
  int32_t passiveReputation[kRows] = {};

  void Clear();
  // One line per difference: a label, the reputation cost and the money cost. A line longer
  // than 1,023 characters counts as one line; its rest is skipped.
  void ReadText(std::string_view text);
  // The row of a level difference, or -1 outside the table.
  static int Index(int level, int passivePoints);
};

class CXmlPKMagicMgr : public CXmlSkillTable<CXmlPKMagic> {
 public:
  void Clear() override;
  // Loads the XML file, then the cost file whether or not the XML loaded.
  void LoadFile(const char* path) override;
  void LoadCostFile(const char* path);
  const CXmlPKMagic* FindMagic(int32_t id) const { return Find(id); }
  // The costs for the own character (0 outside the table).
  int32_t GetPassiveMoney() const;
  int32_t GetPassiveReputation() const;
  const PKSkillConsume& Costs() const { return m_costs; }

  static constexpr const char* kCostPath = "..\\data\\help\\PKSkillConsume.txt";

 private:
  int OwnCostIndex() const;
  PKSkillConsume m_costs;
};
