// The garden's fixed data, read from "../data/help/GardenMgr.xml" into one global object the
// first time a garden window is created: plants, seed levels, land prices, garden level
// requirements, the picking skill, backgrounds, tool animations, the beehive's cells and a few
// texts. Every garden part reads its constants through these lookups. Element names are
// compared exactly, attribute names without regard to case; a map keeps the first record of a
// key, a list keeps every record and its lookups take the first match. A missing or broken
// file leaves the tables empty and is tried again by the next load.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamedata/XmlObj.h"
#include "platform/Types.h"

// A plant: seed, crop and fruit share its id. Its pictures in package 91 start at `tex`: the
// card picture, tex + 1 the icon, tex + 2 to tex + 7 the growth stages.
class CPlantItem : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  static constexpr int kRipeStage = 8;

  // Stage 2-9 of a crop that has grown for `seconds`: 2 and 3 in its first hour, 4-7 in the
  // quarters of its growing time, 8 ripe, 9 more than ten years past ripe. A plant without a
  // growing time is ripe after its first hour.
  int GetGrowthStage(DWORD seconds) const;
  // The picture of the crop's stage: tex + stage, tex + 7 when ripe, 499 when long past.
  int GetCurTex(DWORD seconds) const;
  int GetIconTex() const { return m_tex + 1; }
  // Seconds to the end of a stage (2, 3 and 4 count as 4); negative once it is over, never
  // above 0 for a plant without a growing time.
  int GetStageRemain(DWORD seconds, int stage) const;

  int32_t m_id = 0;
  int32_t m_tex = 0;
  std::string m_name;
  int32_t m_type = 0;  // 0 ordinary crop; 1-3 special plants
  int32_t m_needGardenLevel = 0;
  int32_t m_growthCycle = 0;  // hours
  int32_t m_probability = 0;
  int32_t m_multiple = 0;
  int32_t m_baseYield = 0;
  int32_t m_buyPrice = 0;
  int32_t m_salePrice = 0;
  int32_t m_temperature = 0;
  int32_t m_light = 0;
  int32_t m_humidity = 0;
  int32_t m_adaptability = 0;

 private:
  DWORD Quarter() const;
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CBackgroundItem : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_id = 0;
  std::string m_name;
  std::string m_tips;
  int32_t m_tex = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// The animation of a garden tool, keyed by the tool's id.
class CAnimationItem : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_id = 0;
  std::string m_name;
  int32_t m_tex = 0;
  int32_t m_speed = 0;
  int32_t m_loop = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// What the next garden level asks for.
class CGardenLvlDetail : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_lvl = 0;
  int32_t m_loveNeed = 0;
  int32_t m_yieldNeed1 = 0;
  int32_t m_yieldNeed2 = 0;
  int32_t m_yieldLvl = 0;
  int32_t m_timeNeed = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CLandKaiFa : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_gardenLevel = 0;
  int32_t m_kaifaPrice = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CLandOper : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_curLevel = 0;
  int32_t m_levelupPlus = 0;
  int32_t m_levelupPrice = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CToolCardStore : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_id = 0;
  std::string m_rule;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CGardenHint : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_id = 0;
  std::string m_hint;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// The love-point tip: the element's text content (the last piece when there are several).
class CLoveTip : public CXmlObj {
 public:
  bool InitChildText(const TiXmlText* text) override;
  void Clear() override { m_text.clear(); }
  std::string m_text;
};

// One picking-skill level; the list runs from level 1 upward.
class CStealLevel : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_lvl = 0;
  int32_t m_exp = 0;
  int32_t m_strength = 0;
  int32_t m_strengthDaily = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CSpecialPlantGuard : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_id = 0;
  int32_t m_guardTime = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// A seed level ("LV%d"): the chance of a multiple yield and the guard times in minutes of the
// ordinary crops of 5, 8, 12 and 16 growing hours.
class CLevel : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  // Guard time in minutes of the plant at this seed level.
  int GetGuardTime(const CPlantItem& plant) const;

  int32_t m_lvl = 0;
  int32_t m_probability = 0;
  int32_t m_multiple = 0;
  int32_t m_guardTime5 = 0;
  int32_t m_guardTime8 = 0;
  int32_t m_guardTime12 = 0;
  int32_t m_guardTime16 = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CVisitCellHint : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_id = 0;
  std::string m_str;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// The beehive cell items min_id to max_id belong to this level.
class CCellLevel : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_level = 0;
  int32_t m_honey = 0;
  int32_t m_minId = 0;
  int32_t m_maxId = 0;
  int32_t m_tex = 0;
  int32_t m_frameTex = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// Two names and pictures of one cell item; the hive style flag of the beehive chooses.
class CCellProperty : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  const std::string& GetName() const;
  int32_t GetTex() const;

  int32_t m_id = 0;
  std::string m_name0;
  std::string m_name1;
  int32_t m_tex0 = 0;
  int32_t m_tex1 = 0;
  int32_t m_pos = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CCellTex : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_id = 0;
  int32_t m_tex0 = 0;
  int32_t m_tex1 = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// A slot of the beehive window. Its id is overwritten at run time with the server's cell index
// shown in the slot (-1 none).
class CCellItem : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_row = 0;
  int32_t m_col = 0;
  int32_t m_number = 0;
  int32_t m_id = 0;
  int32_t m_level = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CXmlGardenMgr : public CXmlObj {
 public:
  static constexpr const char* kPath = "../data/help/GardenMgr.xml";

  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  // Loads the file once: nothing while loaded; the flag is set only by a file that parses.
  void LoadFile(const char* path);
  bool IsLoaded() const { return m_bLoaded; }

  bool GetPlant(int id, CPlantItem& out) const;
  std::string GetPlantName(int id) const;
  int GetPlantNeedLevel(WORD id) const;
  WORD GetGeneChangePlantIcon(int id) const;
  bool GetBackground(int id, std::string& out) const;
  bool GetBackgroundTip(int id, std::string& out) const;
  // The background's base texture plus the shown garden's level, added in 16 bits.
  bool GetBackgroundTex(int id, WORD& out) const;
  bool GetAnimation(int id, CAnimationItem& out) const;
  const CAnimationItem* FindAnimation(int id) const;
  // Prices by garden or land level; only the level's low byte is compared.
  int GetKaiFaPrice(int gardenLevel) const;
  int GetLevelUpPlus(int landLevel) const;
  int GetLevelUpPrice(int landLevel) const;
  // The picking-skill record at list position level - 1; null below 1 or past the list.
  const CStealLevel* GetStealLevel(int level) const;
  bool GetLevel(WORD level, CLevel& out) const;
  int GetSpecialPlantGuardTime(int id) const;
  // Guard time is off: every seed level's guard times become 0.
  void ClearGuardTime();
  bool GetCellProperty(int id, CCellProperty& out) const;
  bool GetCell(int number, CCellItem& out) const;
  bool FindCellById(int id, CCellItem& out) const;
  bool FindCellLevelById(int id, CCellLevel& out) const;
  int GetCellLevelTex(int level) const;
  WORD GetCellLevelFrameTex(int level) const;
  WORD GetCellTex(int id) const;
  void ResetCellIds();

  // Read in place by the garden windows; maps are ordered by key.
  std::map<int32_t, CPlantItem> m_plants;
  std::map<int32_t, CBackgroundItem> m_backgrounds;
  std::map<int32_t, CAnimationItem> m_animations;
  std::vector<CGardenLvlDetail> m_lvlDetails;
  std::vector<CLandKaiFa> m_landKaiFa;
  std::vector<CLandOper> m_landOpers;
  CToolCardStore m_toolCardStore;
  std::map<int32_t, CGardenHint> m_gardenHints;
  CLoveTip m_loveTip;
  std::vector<CStealLevel> m_stealLevels;
  std::vector<CSpecialPlantGuard> m_specialPlantGuards;
  std::vector<CLevel> m_levels;
  std::map<int32_t, CVisitCellHint> m_visitCellHints;
  std::map<int32_t, CCellLevel> m_cellLevels;
  std::map<int32_t, CCellProperty> m_cellProperties;
  std::map<int32_t, CCellTex> m_cellTexs;
  std::map<int32_t, CCellItem> m_cells;

 private:
  bool m_bLoaded = false;
};

extern CXmlGardenMgr g_XmlGardenMgr;
