// The top-attribute ball's upgrade options, "../data/help/nonsuchball.xml": which equipment
// counts as which of ten kinds (by StdMode) and which top attributes each kind can receive.
// Slot 0 stands for equipment of no kind.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gamedata/XmlObj.h"

class CGoodRecord;

// A "stdmode" or "item" child: its text.
class CItem : public CXmlObj {
 public:
  bool InitChildText(const TiXmlText* text) override;
  void Clear() override;

  std::string m_text;
};

// One "type" element: the kind's name, its StdMode values and its attribute names.
class CType : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  std::string m_name;
  std::vector<int32_t> m_stdModes;
  std::vector<std::string> m_itemNames;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CNonsuchBallMgr : public CXmlObj {
 public:
  static constexpr int kKindCount = 10;

  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;
  // The plain XML file at the path; the kinds and slot 0 are set whether or not it loads.
  virtual void LoadFile(const char* path);

  const std::vector<int>& GetKinds() const { return m_kinds; }
  // The lists of a kind 1-10; slot 0's for any other kind.
  const std::vector<int32_t>& GetStdModes(int kind) const;
  const std::vector<std::string>& GetItemNames(int kind) const;
  // The kind of an equipment record, 0 when it fits none. The two weapon kinds also need the
  // record to be goods whose Need byte is the kind's number.
  int FindKind(const CGoodRecord& record) const;

  std::string m_name;

 private:
  struct Slot {
    std::vector<int32_t> stdModes;
    std::vector<std::string> itemNames;
  };
  const Slot& SlotOf(int kind) const;

  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
  std::array<Slot, kKindCount + 1> m_slots;
  std::vector<int> m_kinds;
};
