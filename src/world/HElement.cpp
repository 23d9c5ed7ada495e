/*
 * Holds the constant table of furniture kinds and the work done on one house element: reading its
 * counted lists from raw bytes, comparing its footprint with other footprints, and emptying it.
 * The list readers return the bytes they used, so a caller can walk through a record list by list.
 * Two masks are compared cell by cell at equal coordinates, so both have to be brought into one
 * coordinate system, for instance with Offset, before Fits, Collides or Paint is called. Those
 * three first ask Meets and then look at single cells through Cell.
 */
#include "world/HElement.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/Trace.h"

namespace {

constexpr DWORD kSeat = 258;
constexpr DWORD kCabinet = 9281;

// Rows are found by position and the kind column is not searched, so a row has to stand at the
// index it names. Row 0 also answers for indexes out of range.
constexpr FurnitureKind kFurnitureKinds[kFurnitureKindCount] = {
    {0, 1, "无", 0, 0},
    {1, 2, "单人床", kSeat, 0},
    {2, 2, "双人床", kSeat, 0},
    {3, 3, "凳子", kSeat, 0},
    {4, 3, "单人椅", kSeat, 0},
    {5, 3, "双人椅", kSeat, 0},
    {6, 3, "双人沙发", kSeat, 0},
    {7, 3, "单人沙发", kSeat, 0},
    {8, 4, "小圆桌", kSeat, 0},
    {9, 4, "大圆桌", kSeat, 0},
    {10, 4, "长桌", kSeat, 0},
    {11, 4, "方桌", kSeat, 0},
    {12, 4, "小书桌\t", kSeat, 0},
    {13, 4, "写字台", kSeat, 0},
    {14, 5, "小茶几", kSeat, 0},
    {15, 5, "长茶几", kSeat, 0},
    {16, 6, "小书架", kSeat, 0},
    {17, 6, "大书架", kSeat, 0},
    {18, 7, "小梳妆台", kSeat, 0},
    {19, 7, "大梳妆台", kSeat, 0},
    {20, 8, "衣柜", kCabinet, 1},
    {21, 8, "抽屉柜", kCabinet, 1},
    {22, 8, "五斗柜", kCabinet, 1},
    {23, 8, "床头柜", 9283, 1},
    {24, 8, "橱柜", kCabinet, 1},
    {25, 9, "衣箱", kCabinet, 1},
    {26, 10, "落地灯", 1159, 0},
    {27, 10, "台灯", 0, 0},
    {28, 10, "壁灯", 0, 0},
    {29, 10, "吊灯", 0, 0},
    {30, 11, "落地钟", 1538, 0},
    {31, 11, "挂钟", 0, 0},
    {32, 11, "小型座钟", 0, 0},
    {33, 12, "屏风", 4096, 656360},
    {34, 12, "矮墙", 0, 0},
    {35, 13, "地板", 0, 0},
    {36, 14, "地毯", 2, 0},
    {37, 15, "墙板", 0, 0},
    {38, 16, "窗", 1155, 0},
    {39, 17, "窗帘", 1155, 0},
    {40, 18, "画", 0, 0},
    {41, 19, "壁挂", 0, 0},
    {42, 20, "玩具类", 16, 0},
    {43, 21, "植物类", 0, 0},
    {44, 22, "壁炉", 10259, 0},
    {45, 22, "神龛", 10259, 0},
    {46, 22, "台", 1024, 0},
    {47, 22, "背景墙", 0, 0},
    {48, 22, "门垫", 0, 0},
    {49, 22, "魔法水晶球", 10259, 0},
    {50, 22, "开合床", 1027, 0},
    {51, 22, "短隔断", 1027, 0},
    {52, 22, "木马", 1027, 0},
};

// The old content goes first, so a failed read leaves an empty list with tag 0, not the previous
// items. A result of 0 means failure, since even a list without items uses 4 bytes; three 8-byte
// items give 4 + 24 = 28.
std::size_t ReadList(HEList& list, const BYTE* data, std::size_t remaining, std::size_t itemSize) {
  TRACE_SCOPE("ReadList");
  FreeList(list);
  constexpr std::size_t kHeader = 4;
  if (data == nullptr || remaining < kHeader) return 0;
  std::int16_t tag;
  WORD count;
  // Copied with memcpy because the data may start at any address, aligned or not.
  std::memcpy(&tag, data, sizeof tag);
  std::memcpy(&count, data + 2, sizeof count);
  const std::size_t bytes = itemSize * count;
  // The header test above keeps this subtraction from wrapping below zero. Tag and count are
  // stored only once the items are known to fit.
  if (remaining - kHeader < bytes) return 0;
  list.tag = tag;
  list.count = count;
  list.items.assign(data + kHeader, data + kHeader + bytes);
  return kHeader + bytes;
}

}  // namespace

const FurnitureKind& GetFurnitureKind(int index) {
  return kFurnitureKinds[index >= 0 && index < kFurnitureKindCount ? index : 0];
}

const char* GetFurnitureKindName(int index) { return GetFurnitureKind(index).name; }

std::size_t ReadList4(HEList& list, const BYTE* data, std::size_t remaining) { return ReadList(list, data, remaining, 4); }

std::size_t ReadList8(HEList& list, const BYTE* data, std::size_t remaining) { return ReadList(list, data, remaining, 8); }

void FreeList(HEList& list) {
  list.tag = 0;
  list.count = 0;
  list.items.clear();
  list.items.shrink_to_fit();
}

// The far edges are derived from left and top, so those must be set beforehand: left -1 with width
// 3 gives right 1. A negative size counts as 0, which puts right at left - 1.
void CHEMask::Allocate(int width, int height) {
  TRACE_SCOPE("CHEMask::Allocate");
  width = std::max(width, 0);
  height = std::max(height, 0);
  right = left + width - 1;
  bottom = top + height - 1;
  cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

// An inverted rectangle gives an empty mask of width and height 0. Otherwise `bytes` must hold
// width × height bytes and must not point into this mask's own cells, which Allocate clears before
// the copy.
void CHEMask::SetRect(int l, int t, int r, int b, const BYTE* bytes) {
  TRACE_SCOPE("CHEMask::SetRect");
  left = l;
  top = t;
  if (r < l || b < t) {
    right = l - 1;
    bottom = t - 1;
    cells.clear();
    return;
  }
  Allocate(r - l + 1, b - t + 1);
  if (bytes != nullptr) std::memcpy(cells.data(), bytes, cells.size());
}

// The cells stay as they are, because Cell indexes them relative to left and top.
void CHEMask::Offset(int dx, int dy) {
  left += dx;
  right += dx;
  top += dy;
  bottom += dy;
}

const BYTE* CHEMask::Cell(int x, int y) const {
  if (x < left || x > right || y < top || y > bottom || cells.empty()) return nullptr;
  // Rows lie one after another: with left -1, top 0 and width 3, cell (0, 2) is at 2 * 3 + 1 = 7.
  return &cells[static_cast<std::size_t>(y - top) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x - left)];
}

BYTE* CHEMask::Cell(int x, int y) { return const_cast<BYTE*>(std::as_const(*this).Cell(x, y)); }

// Bounds are inclusive, so sharing a single row or column of cells is enough to meet.
bool CHEMask::Meets(const CHEMask& other) const {
  return !cells.empty() && !other.cells.empty() && left <= other.right && other.left <= right && top <= other.bottom &&
         other.top <= bottom;
}

bool CHEMask::Fits(const CHEMask& other, BYTE ownBits, BYTE otherBits) const {
  TRACE_SCOPE("CHEMask::Fits");
  if (!Meets(other)) return false;
  // Runs over the whole of this mask, not just the overlap, because a marked cell hanging outside
  // `other` must make the fit fail.
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      if ((*Cell(x, y) & ownBits) == 0) continue;
      const BYTE* under = other.Cell(x, y);
      if (under == nullptr || (*under & otherBits) == 0) return false;
    }
  return true;
}

bool CHEMask::Collides(const CHEMask& other, BYTE ownBits, BYTE otherBits) const {
  TRACE_SCOPE("CHEMask::Collides");
  if (!Meets(other)) return false;
  // Within the overlap both Cell calls return a pointer, so no null test is needed.
  for (int y = std::max(top, other.top); y <= std::min(bottom, other.bottom); ++y)
    for (int x = std::max(left, other.left); x <= std::min(right, other.right); ++x)
      if ((*Cell(x, y) & ownBits) != 0 && (*other.Cell(x, y) & otherBits) != 0) return true;
  return false;
}

int CHEMask::Paint(const CHEMask& other, BYTE bits) {
  TRACE_SCOPE("CHEMask::Paint");
  if (!Meets(other)) return 1;
  bool painted = false;
  for (int y = std::max(top, other.top); y <= std::min(bottom, other.bottom); ++y)
    for (int x = std::max(left, other.left); x <= std::min(right, other.right); ++x) {
      const BYTE add = static_cast<BYTE>(*other.Cell(x, y) & bits);
      if (add == 0) continue;
      *Cell(x, y) |= add;
      // Counts as painted even if the cell already had these bits, so 2 does not prove that the
      // mask changed.
      painted = true;
    }
  return painted ? 2 : 1;
}

bool HElement::HasSubEntries() const {
  return m_subEntries.count != 0 && (m_flags & kComposite) != 0 && (m_flags & kVariantSet) == 0;
}

void HElement::Clear() {
  TRACE_SCOPE("HElement::Clear");
  m_name.clear();
  // A fresh mask brings back the bounds 0 to -1, which matches having no cells.
  m_mask = CHEMask{};
  FreeList(m_subEntries);
  FreeList(m_basePoints);
  for (HEList& list : m_points) FreeList(list);
  FreeList(m_supports);
  m_id = m_word2 = 0;
  m_flags = 0;
  m_kind = m_layer = m_byte3 = m_orientation = 0;
  std::fill(std::begin(m_words), std::end(m_words), WORD{0});
}
