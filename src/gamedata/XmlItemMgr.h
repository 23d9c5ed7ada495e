// The item list of "../data/help/item.xml" and the forge requirements that the server reports
// while an NPC exchange window is open (the NPC trade window shows them).
#pragma once

#include <map>
#include <string>

#include "gamedata/XmlObj.h"
#include "platform/Types.h"

class CXmlItemEntry : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  std::string m_name;
  std::string m_forgeNeed;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// The two requirement texts of one item, each at most 15 bytes and NUL-terminated.
struct ForgeNeedRow {
  static constexpr std::size_t kTextBytes = 16;
  DWORD itemId;
  char first[kTextBytes];
  char second[kTextBytes];
};

class CXmlItemMgr : public CXmlObj {
 public:
  bool InitChildElement(const TiXmlElement* element) override;
  // Empties the item list and the forge requirements.
  void Clear() override;
  // The plain XML file at the path as given.
  virtual void LoadFile(const char* path);

  // Stores the requirements of an item, replacing earlier ones; each text is cut to 15 bytes
  // without splitting a character. Nothing for id 0 or a missing text.
  void AddForgeNeed(DWORD itemId, const char* first, const char* second);
  const ForgeNeedRow* FindForgeNeed(DWORD itemId) const;
  void ClearForgeNeed();

  const std::map<std::string, CXmlItemEntry>& GetItems() const { return m_items; }

 private:
  std::map<std::string, CXmlItemEntry> m_items;
  std::map<int32_t, ForgeNeedRow> m_forgeNeeds;
};

extern CXmlItemMgr g_XmlItemMgr;
