// The NPC list of "../data/help/npclist.xml": for each map, its display name, the NPCs standing
// on it and the monsters living there. The NPC finder lists a map's NPCs and walks the player
// to one of them; the walk to a named NPC looks them up the same way.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gamedata/XmlObj.h"
#include "platform/Types.h"

class CNpcNode : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  std::string m_name;
  std::string m_job;
  int32_t m_x = 0;
  int32_t m_y = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CMonsterNode : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  std::string m_name;
  int32_t m_x = 0;
  int32_t m_y = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CMapNode : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  int32_t m_index = 0;
  std::string m_name;
  std::vector<CNpcNode> m_npcs;
  std::vector<CMonsterNode> m_monsters;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CNpcListMgr : public CXmlObj {
 public:
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;
  // The plain XML file at the path; a missing or malformed file leaves the table empty.
  virtual void LoadFile(const char* path);

  // A copy of the map's name; the empty text for a map not in the table.
  std::string GetMapName(WORD map) const;
  // Replaces the list with a copy of the map's NPCs in file order; false (the list untouched)
  // for a map not in the table.
  bool GetNpc(WORD map, std::vector<CNpcNode>& npcs) const;
  // The whole table in ascending map-number order.
  const std::map<WORD, CMapNode>& GetMaps() const { return m_maps; }

 private:
  std::map<WORD, CMapNode> m_maps;
};

extern CNpcListMgr g_NpcListMgr;
