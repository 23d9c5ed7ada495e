// The restaurant's fixed data, read from "../data/help/RestaurantMgr.xml" into one global
// object when the restaurant window is first created: dishes with their ingredients and bonus
// items, the goods sold for the restaurant, NPC guests, restaurant levels, kitchenware
// strengthening levels, washing rewards and events, NPC visit entries and three colour scales.
// Element names are compared exactly, attribute names without regard to case; a keyed map
// keeps the first record of a key, a list keeps every record in file order. A missing or
// broken file leaves the tables as they are and is tried again by the next load.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamedata/XmlObj.h"
#include "platform/Types.h"

// An unsigned attribute read as C's strtoul with base 0 (decimal, 0x hexadecimal, 0 octal),
// cut to 32 bits. XmlStoreUnsigned binds it: the row is a text row whose setter converts.
uint32_t XmlUnsignedBase0(const char* text);
template <auto Member>
void XmlStoreUnsigned(CXmlObj& object, XmlAttrValue value);

class CWashReward : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_level = 0;
  int32_t m_min = 0;
  int32_t m_max = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CWashEvent : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildText(const TiXmlText* text) override;
  void Clear() override { m_text.clear(); }
  int32_t m_type = 0;
  int32_t m_tex = 0;
  std::string m_text;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// An NPC visit entry (business hours); its count is the live counter of the shown restaurant
// once UpdateNpcTime ran.
class CNpcTime : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildText(const TiXmlText* text) override;
  void Clear() override { m_text.clear(); }
  int32_t m_id = 0;
  std::string m_name;
  uint32_t m_num = 0;
  int32_t m_tex = 0;
  std::string m_text;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// A level segment of the kitchenware shop.
class CKitchenwareLevel : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_id = 0;
  int32_t m_min = 0;
  int32_t m_max = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// A colour of a range: chef names (kept, unread) and quality scores.
class CChefNameColor : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_min = 0;
  int32_t m_max = 0;
  uint32_t m_color = 0xFFFFFFFF;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CQualityColor : public CChefNameColor {};

// The colour of a price at a fluctuation in percent.
class CFluctuation : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_value = 0;
  uint32_t m_color = 0xFFFFFFFF;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CDishPlusItem : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  std::string m_name;
  int32_t m_value = 0;
  int32_t m_time = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// The bonus items of a dish; several dishplus elements add to one list.
class CDishPlus : public CXmlObj {
 public:
  bool InitChildElement(const TiXmlElement* element) override;
  std::vector<CDishPlusItem> m_items;
};

class CDishMaterial : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_id = 0;
  std::string m_name;
  int32_t m_num = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CDish : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildText(const TiXmlText* text) override;
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  int32_t m_id = 0;
  std::string m_name;
  int32_t m_tex = 0;
  int32_t m_type = 0;
  int32_t m_price = 0;  // one serving at 100 %
  int32_t m_popularity = 0;
  int32_t m_choose = 0;  // requirements: 选料, 刀工, 调味, 火候
  int32_t m_knife = 0;
  int32_t m_season = 0;
  int32_t m_cook = 0;
  int32_t m_cost = 0;  // the chef's stamina per serving
  int32_t m_starLevel = 0;
  int32_t m_chefLevel = 0;  // the lowest level of a chef who may eat it as a guest
  std::string m_text;
  CDishPlus m_plus;
  std::vector<CDishMaterial> m_materials;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CRestaurantGood : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_id = 0;
  int32_t m_tex = 0;
  int32_t m_price = 0;
  std::string m_name;
  std::string m_tip;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CRestaurantNpc : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_id = 1;
  std::string m_name;
  int32_t m_shape = 2;
  int32_t m_type = 0;  // 0: figure kind 2, else 1
  int32_t m_offset = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CLvlInfo : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_lvl = 1;
  int32_t m_tableMoney = 0;
  int32_t m_tableRepute = 0;
  int32_t m_gardenLvl = 0;
  int32_t m_restaurantMoney = 0;
  int32_t m_restaurantRepute = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CRestaurantTest : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_id = 1;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CStrengthenLevel : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_lvl = 1;
  int32_t m_sucProb = 0;
  int32_t m_strengthenValue = 0;  // percent added by this level
  int32_t m_expAdd = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CXmlRestaurantMgr : public CXmlObj {
 public:
  static constexpr const char* kPath = "../data/help/RestaurantMgr.xml";

  ~CXmlRestaurantMgr() override = default;
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  // Loads the file once: nothing while loaded; the flag is set only by a file that parses.
  void LoadFile(const char* path);
  bool IsLoaded() const { return m_bLoaded; }

  bool GetDishByID(int id, CDish& out) const;
  const CDish* FindDish(int id) const;
  bool GetGoodByID(int id, CRestaurantGood& out) const;
  bool GetNpcTimeByID(int id, CNpcTime& out) const;
  bool GetWashEventByType(int type, CWashEvent& out) const;
  bool GetWashReward(int level, CWashReward& out) const;
  // -1 when no record matches.
  DWORD GetFluctuationColor(int value) const;
  DWORD GetQualityColor(float quality) const;
  // The n-th record counting from 1; null for 0 or past the list.
  const CRestaurantNpc* GetNpc(int n) const;
  const CLvlInfo* GetLvlInfo(int n) const;
  const CStrengthenLevel* GetStrengthenLevel(int n) const;
  // What the first `levels` strengthening levels add to a base value, each at least 1.
  int GetStrengthenBonus(int base, int levels) const;
  // The visit counts of the NPC entries from the restaurant being shown.
  void UpdateNpcTime();

  // Read in place by the restaurant windows; maps are ordered by key.
  std::map<int32_t, CWashReward> m_washRewards;
  std::map<int32_t, CWashEvent> m_washEvents;
  std::map<int32_t, CNpcTime> m_npcTimes;
  std::vector<CKitchenwareLevel> m_kitchenwareLevels;
  std::vector<CChefNameColor> m_chefNameColors;
  std::vector<CFluctuation> m_fluctuations;
  std::vector<CQualityColor> m_qualityColors;
  std::map<int32_t, CDish> m_dishes;
  std::map<int32_t, CRestaurantGood> m_goods;
  std::vector<CRestaurantNpc> m_npcs;
  std::vector<CLvlInfo> m_lvlInfos;
  std::vector<CStrengthenLevel> m_strengthenLevels;
  CRestaurantTest m_test;

 private:
  bool m_bLoaded = false;
};

extern CXmlRestaurantMgr g_XmlRestaurantMgr;

template <auto Member>
void XmlStoreUnsigned(CXmlObj& object, XmlAttrValue value) {
  using Traits = xml_detail::MemberClass<decltype(Member)>;
  auto& self = static_cast<typename Traits::Class&>(object);
  self.*Member = XmlUnsignedBase0(value.text);
}
