// The table of house elements read from "../data/HERes.sbl": every piece that can stand in a
// house, looked up by element id, with the questions the scene asks of an element (its parts,
// variants, base point and bounding box).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "world/HElement.h"

// One part of a composite or one variant of a variant set.
struct HEA_SubEntry_t {
  std::int16_t dx;
  std::int16_t dy;
  WORD element;
  WORD kept;
};
static_assert(sizeof(HEA_SubEntry_t) == 8, "a sub-entry is 8 bytes");

// One support entry: the kind that must already stand where the element goes.
struct HESupport {
  std::int16_t x;
  std::int16_t y;
  WORD kind;
  WORD kept;
};
static_assert(sizeof(HESupport) == 8, "a support entry is 8 bytes");

// Inclusive bounds in scene units (16 pixels).
struct HEBox {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  bool Meets(const HEBox& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
  }
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  int Area() const { return (right - left + 1) * (bottom - top + 1); }
};

class CHEMgr {
 public:
  static constexpr const char* kPath = "../data/HERes.sbl";
  static constexpr int kBasePointMode = 3;  // EP_BASEPOINT
  static constexpr DWORD kOverlapTested = 0x2;
  static constexpr DWORD kOnePerHouse = 0x4;
  static constexpr DWORD kFixed = 0x10;
  static constexpr DWORD kCollidesBit2 = 0x20;
  static constexpr DWORD kComposite = 0x80;
  static constexpr DWORD kVariantSet = 0x100;
  static constexpr DWORD kTranslucent = 0x200;
  static constexpr DWORD kBlocksWalking = 0x10000;

  // Reads the file whole: its size, -1 when it cannot be opened, 0 for a wrong magic.
  int Load(const char* path);
  // The same over bytes in memory (the path is kept for the traces).
  int LoadBytes(const BYTE* data, std::size_t size, const char* path);
  void Clear();

  // The element of an id; id 0 and unknown ids give null.
  const HElement* Find(int id) const;
  const std::vector<std::unique_ptr<HElement>>& Elements() const { return m_elements; }
  const std::string& GetPath() const { return m_path; }

  static std::size_t SubEntryCount(const HElement& element) { return element.m_subEntries.count; }
  static HEA_SubEntry_t SubEntry(const HElement& element, std::size_t index);
  static std::size_t SupportCount(const HElement& element) { return element.m_supports.count; }
  static HESupport Support(const HElement& element, std::size_t index);
  // The index of the first sub-entry whose element exists and faces `orientation` (-1: any),
  // or -1.
  int FindHE(const HElement& element, int orientation) const;
  // counts[orientation] += 1 for each sub-entry with an existing element; the number counted.
  int CountByOrientation(const HElement& element, int counts[3]) const;
  // Point `index` of the base-point list; false when out of range.
  static bool GetBasePoint(const HElement& element, int index, int& x, int& y);
  static bool IsComposite(const HElement& element) { return element.HasSubEntries(); }
  // For a variant set, the sub-entry element of that orientation, else the element itself
  // (null when a variant set has none of it).
  const HElement* VariantFor(const HElement& element, int orientation) const;
  // The footprint's rectangle, or for a composite the union of its parts' boxes moved by their
  // offsets (in units); in base-point mode moved by minus the base point.
  HEBox GetBBox(const HElement& element, int mode) const;

 private:
  bool ReadElementList(const BYTE* data, std::size_t size);
  HEBox BoxOf(const HElement& element, int depth) const;

  std::vector<std::unique_ptr<HElement>> m_elements;
  std::map<int, const HElement*> m_byId;
  std::string m_path;
};

extern CHEMgr g_HEMgr;

// The kind and category names of the furniture kind table, and the two name lists kept beside it.
const char* GetHECategoryName(int category);
const char* GetHEGroundKindName(int kind);
const char* GetHEOrientationName(int orientation);
