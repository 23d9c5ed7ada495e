// The guild cards of "../data/help/guildcard" (packed or plain): buildings, guild skills and
// guild powers, each with a name, a description, a crystal cost, a use limit and its levels'
// requirements. The guild windows look cards up by id and read their levels by index.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gamedata/XmlObj.h"

// One level of a card. The element's text is its description.
class CLvlDetail : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildText(const TiXmlText* text) override;
  void Clear() override;

  int32_t m_mCrystalSpend = 0;
  int32_t m_castleLvlNeed = 0;
  int32_t m_schoolLvlNeed = 0;
  int32_t m_mCrystalSpend1 = 0;
  int32_t m_honorNeed = 0;
  int32_t m_levelNeed = 0;
  std::string m_desc;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// One card; its "Level" children are its levels in order.
class CCommenCard : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildText(const TiXmlText* text) override;
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  // Level i, or null when i is negative or not below the number of levels.
  const CLvlDetail* GetLevel(int i) const;
  int GetLevelCount() const { return static_cast<int>(m_levels.size()); }

  std::string m_name;
  int32_t m_id = 0;
  int32_t m_mCrystalSpend = 0;
  int32_t m_maxUse = 0;
  std::string m_desc;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
  std::vector<CLvlDetail> m_levels;
};

class CGuildCardData : public CXmlObj {
 public:
  using CardMap = std::map<int32_t, CCommenCard>;

  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  // The card of an id; an id that is not in the table gets an empty card, which the table then
  // keeps under that id.
  CCommenCard& GetBuilding(int32_t id) { return m_buildings[id]; }
  CCommenCard& GetSkill(int32_t id) { return m_skills[id]; }
  CCommenCard& GetPower(int32_t id) { return m_powers[id]; }
  const CardMap& GetBuildings() const { return m_buildings; }
  const CardMap& GetSkills() const { return m_skills; }
  const CardMap& GetPowers() const { return m_powers; }

 private:
  CardMap m_buildings;
  CardMap m_skills;
  CardMap m_powers;
};
