// The item templates of "../data/help/itemtemplate.pkt": every item kind by its template index,
// with a ready-made item record that the client shows wherever it needs an item it does not own
// (mall shelves and previews, the try-on previewer, template icons, tips of an item given by
// index, the mall's hot items).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "gamedata/GoodRecord.h"
#include "gamedata/XmlObj.h"

// One template. The element's text is the description (the last text piece counts).
class CXmlSimItem : public CXmlObj {
 public:
  CXmlSimItem() = default;
  CXmlSimItem(const CXmlSimItem& other) { *this = other; }
  CXmlSimItem& operator=(const CXmlSimItem& other);

  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildText(const TiXmlText* text) override;
  void Clear() override;
  // Builds the item record once the attributes are read, unless StdMode is 0.
  void OnCreate() override;

  // The template's item record, or null when the template builds none.
  const CGoodRecord* GetGood() const { return m_pGood.get(); }
  CGoodRecord* GetGood() { return m_pGood.get(); }

  std::string m_name;
  int32_t m_index = 0;
  int32_t m_stdMode = 0;
  int32_t m_shape = 0;
  int32_t m_looks = 0;
  int32_t m_need = 0;
  int32_t m_pkNeed = 0;
  int32_t m_price = 0;
  int32_t m_moneyType = 0;
  std::string m_obtain;
  int32_t m_dura = 0;
  int32_t m_duraMax = 0;
  int32_t m_ac1 = 0, m_ac2 = 0;
  int32_t m_dc1 = 0, m_dc2 = 0;
  int32_t m_mac1 = 0, m_mac2 = 0;
  int32_t m_mc1 = 0, m_mc2 = 0;
  int32_t m_sex = 0;
  std::string m_desc;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
  std::unique_ptr<CGoodRecord> m_pGood;
};

class CXmlSimItemMgr : public CXmlObj {
 public:
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;
  // The packed table at the path as given; nothing when it is missing, 1 MiB or larger, or
  // does not inflate or parse (the previous content then stays).
  virtual void LoadFile(const char* path);

  // The template of an index, or null.
  const CXmlSimItem* FindItem(int32_t index) const;
  CXmlSimItem* FindItem(int32_t index);
  const std::map<int32_t, CXmlSimItem>& GetItems() const { return m_items; }

 private:
  std::map<int32_t, CXmlSimItem> m_items;
};

extern CXmlSimItemMgr g_XmlSimItemMgr;
