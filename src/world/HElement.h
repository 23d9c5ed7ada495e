// The house element record and the fixed table of furniture kinds. An element is one piece
// that can stand in a house (furniture, floor, wall board, fixture): its name, id, flags, kind,
// floor layer and orientation, six picture words, its footprint mask and its count-prefixed
// lists (sub-entries, base points, four further point lists, supports). The house element file
// is read into these records by the housing code; the house scene uses the accessors here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

// One row of the furniture kind table: kind (equal to its index), category, name, flags, extra.
struct FurnitureKind {
  WORD kind;
  WORD category;
  const char* name;
  DWORD flags;
  DWORD extra;
};

constexpr int kFurnitureKindCount = 53;
// Row index of the table; an index outside it gives row 0.
const FurnitureKind& GetFurnitureKind(int index);
const char* GetFurnitureKindName(int index);

// A count-prefixed list as stored: {i16 tag, u16 count, count items of 4 or 8 bytes}.
struct HEList {
  std::int16_t tag = 0;
  WORD count = 0;
  std::vector<BYTE> items;  // count × item size bytes; empty for a count of 0
};

// Reads a list with 4-byte or 8-byte items from the bytes left in a record; answers the bytes
// consumed (4 + count × item size), or 0 when the header or the items run past the record.
std::size_t ReadList4(HEList& list, const BYTE* data, std::size_t remaining);
std::size_t ReadList8(HEList& list, const BYTE* data, std::size_t remaining);
void FreeList(HEList& list);

// The footprint: inclusive cell bounds relative to the base point and one mask byte per cell.
// Bits of a cell: 1 blocks walking, 2 and 4 further collision layers.
struct CHEMask {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = -1;
  std::int32_t bottom = -1;
  std::vector<BYTE> cells;

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool IsEmpty() const { return cells.empty(); }
  // A cleared w × h mask at the current left and top; the buffer is kept when it is large enough.
  void Allocate(int width, int height);
  // The rectangle with its cell bytes copied from `bytes` (row by row), or cleared without bytes.
  void SetRect(int l, int t, int r, int b, const BYTE* bytes);
  void Offset(int dx, int dy);
  // The byte of a cell in the mask's own coordinates, null outside.
  BYTE* Cell(int x, int y);
  const BYTE* Cell(int x, int y) const;
  // Every cell of this mask holding a bit of `ownBits` lies on a cell of `other` holding a bit of
  // `otherBits`; false when the rectangles do not meet.
  bool Fits(const CHEMask& other, BYTE ownBits, BYTE otherBits) const;
  // Some cell of this mask holding a bit of `ownBits` lies on a cell of `other` with `otherBits`.
  bool Collides(const CHEMask& other, BYTE ownBits, BYTE otherBits) const;
  // ORs the `bits` of the other mask's cells into this one where they overlap: 2 when something
  // was painted, 1 otherwise.
  int Paint(const CHEMask& other, BYTE bits);
  bool Meets(const CHEMask& other) const;
};

class HElement {
 public:
  static constexpr DWORD kComposite = 0x80;
  static constexpr DWORD kVariantSet = 0x100;
  static constexpr int kFurtherPointLists = 4;

  HElement() = default;
  ~HElement() { Clear(); }
  HElement(const HElement&) = delete;
  HElement& operator=(const HElement&) = delete;

  const FurnitureKind& GetKindInfo() const { return GetFurnitureKind(m_kind); }
  int GetKindCategory() const { return GetKindInfo().category; }
  // Sub-entries present, flag 0x80 set and 0x100 clear: the element is drawn from its parts.
  bool HasSubEntries() const;
  // Frees the name, the mask and every list, and zeroes the record.
  void Clear();

  std::string m_name;
  WORD m_id = 0;
  WORD m_word2 = 0;
  DWORD m_flags = 0;
  BYTE m_kind = 0;
  BYTE m_layer = 0;
  BYTE m_byte3 = 0;
  BYTE m_orientation = 0;
  WORD m_words[6] = {};
  CHEMask m_mask;
  HEList m_subEntries;  // 8-byte items {i16 dx, i16 dy, u16 element id, u16}
  HEList m_basePoints;  // 4-byte points; point 0 is the base point
  HEList m_points[kFurtherPointLists];
  HEList m_supports;    // 8-byte items {i16, i16, u16 kind, u16}
};
