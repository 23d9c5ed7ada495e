// The item rules of "../data/help/item.pkt", per item category (StdMode) with overrides per
// sub-kind (Shape): whether an item can be used, split or sold to a vendor, its tooltip flags,
// and the tooltip text whose value tokens ("[DURA]", "[AC]", ...) DumpTips fills from a record.
#pragma once

#include <map>
#include <string>

#include "gamedata/XmlObj.h"
#include "platform/Types.h"

class CGoodRecord;

// The tooltip as the tip rules see it: one line appended at a time, in a colour (0 = the
// tooltip's default) with the tooltip's two line flags (the rules pass 1 and 0).
class ITipLines {
 public:
  virtual ~ITipLines() = default;
  virtual void AddText(const char* text, DWORD colour, int flag1, int flag2) = 0;
};

// A placed furniture piece as its tip reads it: its Shape and its durability in hundredths.
class IDoodadTipSource {
 public:
  virtual ~IDoodadTipSource() = default;
  virtual WORD GetShape() const = 0;
  virtual WORD GetDura() const = 0;
  virtual WORD GetDuraMax() const = 0;
};

// One rule. Use, Split and Vender are -1 when the file leaves them unset.
class CShape : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildText(const TiXmlText* text) override;
  void Clear() override;

  int32_t m_shapeId = 0;
  int32_t m_use = -1;
  int32_t m_split = -1;
  int32_t m_backColor = 0;
  int32_t m_vender = -1;
  int32_t m_tipsFlag = 0;
  std::string m_tips;

  static const CXmlAttrMap kAttrMap;

 private:
  static const XmlAttrEntry kAttrs[];
};

// The rule of one category and its overrides by Shape.
class CStdMode : public CShape {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  // The override of a Shape, or null.
  const CShape* FindShape(int32_t shape) const;

  int32_t m_stdModeId = 0;
  std::map<int32_t, CShape> m_shapes;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CTipsMgr : public CXmlObj {
 public:
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;
  // The packed table at the path as given; no plain form is tried.
  virtual void LoadFile(const char* path);

  // The rule's value for the record's StdMode and Shape; -1 without a record or a rule.
  int IsUsable(const CGoodRecord* record) const;
  int IsSplitable(const CGoodRecord* record) const;
  int IsVenderable(const CGoodRecord* record) const;
  // TipsFlag of the rule; 0 without a rule (or a record).
  int GetTipsFlagByStdAndShape(int stdMode, int shape) const;
  int GetTipsFlag(const CGoodRecord* record) const;

  // Writes the tooltip lines of an item: the category's text, then its Shape's. 1 after both,
  // -1 without a record, lines or rule, or when the Shape has no text of its own (what the
  // category wrote stays).
  int DumpTips(const CGoodRecord* record, ITipLines* tip) const;
  // The same for a placed furniture piece (category 209); only "[DURA]" is filled. 1 after
  // both passes, -1 without a piece, lines or furniture rule.
  int DumpDoodadTips(const IDoodadTipSource* doodad, ITipLines* tip) const;

  const CStdMode* FindStdMode(int32_t stdMode) const;

 private:
  // The override when there is one, else the category; null without a category.
  const CShape* FindRule(int32_t stdMode, int32_t shape) const;
  int RuleValue(const CGoodRecord* record, int32_t CShape::*field) const;

  std::map<int32_t, CStdMode> m_stdModes;
};

extern CTipsMgr g_TipsMgr;
