// The region's text of the online-award line of the head-up monitor, read from
// "../data/help/AreaConfigMgr.pkt" the first time that line is drawn. The content is a format
// text taking one text and one integer.
#pragma once

#include <string>

#include "gamedata/XmlObj.h"

class COnlineAward : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  std::string m_content;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CAreaConfigMgrMgr : public CXmlObj {
 public:
  bool InitChildElement(const TiXmlElement* element) override;
  // Loads the packed file once: a missing file is tried again at the next call; one that opens
  // is given up for good whether or not it loads.
  virtual void LoadFile(const char* path);

  bool IsLoaded() const { return m_loaded; }
  const std::string& GetContent() const { return m_award.m_content; }
  // The content with the text and the number put in; a content whose conversions are not
  // exactly one text then one integer ("%%" aside) is given as it stands.
  std::string FormatContent(const char* text, int number) const;

 private:
  COnlineAward m_award;
  bool m_loaded = false;
};

extern CAreaConfigMgrMgr g_AreaConfigMgrMgr;
