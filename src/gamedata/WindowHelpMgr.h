// The per-window help table "../data/help/wndhelp" (packed or plain): for a window's registered
// class name, the help text and the size of its help pop-up. Auto windows get a help button
// when HasHelp answers yes for their class.
#pragma once

#include <map>
#include <string>

#include "gamedata/XmlObj.h"

class CWindowHelp : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildText(const TiXmlText* text) override;
  void Clear() override;

  std::string m_name;
  int32_t m_width = 0;   // 0: the pop-up is 200 wide
  int32_t m_height = 0;  // 0: the pop-up is as high as the window it explains
  std::string m_text;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CWindowHelpMgr : public CXmlObj {
 public:
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  // The entry of a class name (compared exactly), or null.
  const CWindowHelp* FindHelp(const char* className) const;
  bool HasHelp(const char* className) const;

 private:
  std::map<std::string, CWindowHelp> m_helps;
};

extern CWindowHelpMgr g_WindowHelpMgr;
