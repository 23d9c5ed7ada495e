/*
 * Reads a tagged chunk file into a table of house elements and answers questions about their
 * parts, variants and extents. Load passes the bytes to LoadBytes, which walks the chunks and
 * hands each element list to ReadElementList, where a bounded reader fills one HElement after
 * another. m_elements owns the elements and m_byId points into it, so pointers obtained from Find
 * end with the next Clear or successful reload. Sub-entries, supports and base points stay packed
 * as bytes and are decoded on request.
 */
#include "housing/HEMgr.h"

#include <algorithm>
#include <cstring>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/DataFile.h"

CHEMgr g_HEMgr;

namespace {

constexpr char kMagic[] = "HE Mgr";
constexpr std::size_t kMagicBytes = 6;
// The chunks start at byte 16; of the bytes before it only the 6 of the magic are looked at.
constexpr std::size_t kFirstChunk = 16;
// A chunk's head is its 32-bit size and a 4-byte tag, and the size counts the head too.
constexpr std::size_t kChunkHead = 8;
constexpr char kElementTag[] = "HEle";
constexpr std::size_t kMaxElementFileBytes = 64u << 20;
constexpr int kMaxNesting = 4;  // parts of parts: a file naming an element inside itself ends here

const char* const kCategories[] = {"无",   "房间", "床",   "椅子和沙发", "桌子", "茶几", "书架",   "梳妆台",
                                   "柜",   "箱",   "灯",   "钟",         "屏风", "地板", "地毯",   "墙板",
                                   "窗",   "窗帘", "画",   "壁挂",       "玩具类", "植物类", "特殊功能家具"};
const char* const kGroundKinds[] = {"地表大砖块", "小地表", "单格子高度的建筑", "多格子高度的建筑"};
const char* const kOrientations[] = {"无", "左", "右"};

// Takes the array by reference so that its length is known at compile time; a negative or too
// large index gives null.
template <typename T, std::size_t N>
const char* NameAt(const T (&names)[N], int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? names[index] : nullptr;
}

// A bounded reader over one element list: every read checks the bytes left first.
class ElementReader {
 public:
  ElementReader(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}
  template <typename T>
  bool Read(T& value) {
    // Comparing with the bytes left, rather than adding to m_at, cannot wrap as long as m_at stays
    // within m_size. A failed read moves nothing.
    if (m_size - m_at < sizeof(T)) return false;
    std::memcpy(&value, m_data + m_at, sizeof(T));
    m_at += sizeof(T);
    return true;
  }
  bool ReadBytes(std::string& text, std::size_t count) {
    if (m_size - m_at < count) return false;
    text.assign(reinterpret_cast<const char*>(m_data + m_at), count);
    m_at += count;
    return true;
  }
  // Item size 8 picks the 8-byte list, anything else the 4-byte one. Zero bytes used counts as
  // failure, so even an empty list must report the bytes it takes up.
  bool ReadList(HEList& list, std::size_t itemSize) {
    const std::size_t used = itemSize == 8 ? ReadList8(list, m_data + m_at, m_size - m_at)
                                           : ReadList4(list, m_data + m_at, m_size - m_at);
    m_at += used;
    return used != 0;
  }
  // The bounds are inclusive and followed by one byte per cell: 0, 0, 3, 1 is 4 by 2 cells and 8
  // bytes. An empty mask such as 0, 0, -1, -1 is allowed and passes null cells, but a mask empty
  // in one direction only is rejected.
  bool ReadMask(CHEMask& mask) {
    std::int32_t bounds[4];
    for (std::int32_t& bound : bounds)
      if (!Read(bound)) return false;
    // Widened to 64 bits because the difference of two extreme 32-bit bounds would overflow.
    const std::int64_t width = static_cast<std::int64_t>(bounds[2]) - bounds[0] + 1;
    const std::int64_t height = static_cast<std::int64_t>(bounds[3]) - bounds[1] + 1;
    if (width < 0 || height < 0 || (width == 0) != (height == 0)) return false;
    const std::uint64_t bytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (bytes > m_size - m_at) return false;
    mask.SetRect(bounds[0], bounds[1], bounds[2], bounds[3], bytes != 0 ? m_data + m_at : nullptr);
    m_at += static_cast<std::size_t>(bytes);
    return true;
  }

 private:
  const BYTE* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

// The order of the reads is the file's layout, and each field's own type sets how many bytes it
// takes, so neither may change alone. On false the element is only partly filled and must be
// dropped.
bool ReadElement(ElementReader& in, HElement& element) {
  std::int16_t nameLength;
  if (!in.Read(nameLength) || nameLength < 0) return false;
  if (!in.ReadBytes(element.m_name, static_cast<std::size_t>(nameLength))) return false;
  // Cuts the name at its first zero byte, so a 4-byte field holding "ab" and two zeros becomes a
  // string of length 2.
  element.m_name.resize(strnlen(element.m_name.c_str(), element.m_name.size()));
  if (!in.Read(element.m_id) || !in.Read(element.m_word2) || !in.Read(element.m_flags) || !in.Read(element.m_kind) ||
      !in.Read(element.m_layer) || !in.Read(element.m_byte3) || !in.Read(element.m_orientation))
    return false;
  for (WORD& word : element.m_words)
    if (!in.Read(word)) return false;
  if (!in.ReadMask(element.m_mask) || !in.ReadList(element.m_subEntries, 8) || !in.ReadList(element.m_basePoints, 4))
    return false;
  for (HEList& list : element.m_points)
    if (!in.ReadList(list, 4)) return false;
  return in.ReadList(element.m_supports, 8);
}

}  // namespace

const char* GetHECategoryName(int category) { return NameAt(kCategories, category); }
const char* GetHEGroundKindName(int kind) { return NameAt(kGroundKinds, kind); }
const char* GetHEOrientationName(int orientation) { return NameAt(kOrientations, orientation); }

// The index goes first because its pointers lead into the elements. The path is kept.
void CHEMgr::Clear() {
  m_byId.clear();
  m_elements.clear();
}

// A file that cannot be read leaves the previous table in place, since Clear runs only in
// LoadBytes.
int CHEMgr::Load(const char* path) {
  TRACE_SCOPE("CHEMgr::Load");
  const auto bytes = ReadDataFile(path, kMaxElementFileBytes);
  if (!bytes) return -1;
  return LoadBytes(bytes->data(), bytes->size(), path);
}

// Null or empty input also leaves the old table alone, while a wrong magic leaves an empty one.
// With the right magic the result is the size, capped to fit an int, even if a damaged chunk ended
// the walk early.
int CHEMgr::LoadBytes(const BYTE* data, std::size_t size, const char* path) {
  TRACE_SCOPE("CHEMgr::LoadBytes");
  if (data == nullptr || size == 0) return 0;
  Clear();
  if (size < kMagicBytes || std::memcmp(data, kMagic, kMagicBytes) != 0) {
    DebugPrintf("文件 %s 格式不正确。", path);
    return 0;
  }
  std::size_t at = kFirstChunk;
  // The first test keeps the subtraction from wrapping when the data is shorter than the 16 bytes
  // skipped at the start.
  while (at < size && size - at >= kChunkHead) {
    std::int32_t chunkSize;
    std::memcpy(&chunkSize, data + at, sizeof chunkSize);
    // A chunk that would not advance or that runs past the file ends the walk.
    if (chunkSize <= 0 || static_cast<std::size_t>(chunkSize) > size - at) {
      DebugPrintf("CHEMgr: chunk of %d bytes at %zu ends the file\n", chunkSize, at);
      break;
    }
    if (std::memcmp(data + at + 4, kElementTag, 4) == 0) {
      // A later element list replaces an earlier one instead of adding to it.
      Clear();
      // Sizes 1 to 7 pass the test above but are smaller than the head; the subtraction would wrap
      // to a huge length without this check.
      if (static_cast<std::size_t>(chunkSize) < kChunkHead || !ReadElementList(data + at + kChunkHead, chunkSize - kChunkHead)) {
        DebugPrintf("CHEMgr: element list of %s is damaged\n", path);
        break;
      }
    } else {
      DWORD tag;
      std::memcpy(&tag, data + at + 4, sizeof tag);
      DebugPrintf("没有找到 %d \n", static_cast<int>(tag));
    }
    // Unknown chunks are stepped over by their own size: one of 108 bytes at 16 puts the next at
    // 124.
    at += static_cast<std::size_t>(chunkSize);
  }
  m_path = path != nullptr ? path : "";
  return static_cast<int>(std::min<std::size_t>(size, 0x7FFFFFFF));
}

// Stops at the first element that cannot be read whole and does not keep that one. If two elements
// share an id, both stay in m_elements but Find returns the later one.
bool CHEMgr::ReadElementList(const BYTE* data, std::size_t size) {
  TRACE_SCOPE("CHEMgr::ReadElementList");
  ElementReader in(data, size);
  std::int16_t count;
  bool whole = in.Read(count) && count >= 0;
  for (int i = 0; whole && i < count; ++i) {
    auto element = std::make_unique<HElement>();
    whole = ReadElement(in, *element);
    // Id 0 names no element: nothing could ever find it, so it is not kept.
    if (whole && element->m_id != 0) m_elements.push_back(std::move(element));
  }
  // The elements read up to a damaged one stay usable.
  for (const auto& element : m_elements) m_byId[element->m_id] = element.get();
  return whole;
}

const HElement* CHEMgr::Find(int id) const {
  if (id == 0) return nullptr;
  const auto found = m_byId.find(id);
  return found != m_byId.end() ? found->second : nullptr;
}

// An index past the end gives an all-zero entry, whose element id 0 Find answers with null, so
// callers need no separate check. The copy avoids reading a structure from bytes that may not be
// aligned for it.
HEA_SubEntry_t CHEMgr::SubEntry(const HElement& element, std::size_t index) {
  HEA_SubEntry_t entry{};
  if (index < element.m_subEntries.count) std::memcpy(&entry, element.m_subEntries.items.data() + index * 8, 8);
  return entry;
}

// Past the end this too gives an all-zero entry.
HESupport CHEMgr::Support(const HElement& element, std::size_t index) {
  HESupport entry{};
  if (index < element.m_supports.count) std::memcpy(&entry, element.m_supports.items.data() + index * 8, 8);
  return entry;
}

// The result counts all sub-entries, including those whose element is unknown: if the first is
// unknown and the next two face 1 and 2, asking for 2 returns 2.
int CHEMgr::FindHE(const HElement& element, int orientation) const {
  for (std::size_t i = 0; i < SubEntryCount(element); ++i) {
    const HElement* part = Find(SubEntry(element, i).element);
    if (part != nullptr && (orientation == -1 || part->m_orientation == orientation)) return static_cast<int>(i);
  }
  return -1;
}

// Adds to counts without clearing it, so the caller has to zero the three entries first. Parts
// with an orientation above 2 are left out, as they would index past the array.
int CHEMgr::CountByOrientation(const HElement& element, int counts[3]) const {
  int counted = 0;
  for (std::size_t i = 0; i < SubEntryCount(element); ++i) {
    const HElement* part = Find(SubEntry(element, i).element);
    if (part == nullptr || part->m_orientation > 2) continue;
    ++counts[part->m_orientation];
    ++counted;
  }
  return counted;
}

// The coordinates are signed 16-bit values and may be negative. On false x and y are untouched.
bool CHEMgr::GetBasePoint(const HElement& element, int index, int& x, int& y) {
  if (index < 0 || index >= element.m_basePoints.count) return false;
  std::int16_t point[2];
  std::memcpy(point, element.m_basePoints.items.data() + static_cast<std::size_t>(index) * 4, 4);
  x = point[0];
  y = point[1];
  return true;
}

// A variant set without sub-entries also stands for itself. Orientation -1 takes the first variant
// that exists.
const HElement* CHEMgr::VariantFor(const HElement& element, int orientation) const {
  if ((element.m_flags & kVariantSet) == 0 || SubEntryCount(element) == 0) return &element;
  const int index = FindHE(element, orientation);
  return index >= 0 ? Find(SubEntry(element, static_cast<std::size_t>(index)).element) : nullptr;
}

// A composite's own mask counts only when none of its parts exists or the nesting limit is
// reached. Two parts spanning 0 to 3, the second moved by dx 4, give 0 to 7.
HEBox CHEMgr::BoxOf(const HElement& element, int depth) const {
  const CHEMask& mask = element.m_mask;
  HEBox box{mask.left, mask.top, mask.right, mask.bottom};
  if (!IsComposite(element) || depth >= kMaxNesting) return box;
  bool first = true;
  for (std::size_t i = 0; i < SubEntryCount(element); ++i) {
    const HEA_SubEntry_t entry = SubEntry(element, i);
    const HElement* part = Find(entry.element);
    if (part == nullptr) continue;
    HEBox partBox = BoxOf(*part, depth + 1);
    partBox.left += entry.dx;
    partBox.right += entry.dx;
    partBox.top += entry.dy;
    partBox.bottom += entry.dy;
    // The first part found replaces the starting box instead of being merged, or the composite's
    // own mask would widen the union.
    if (first) {
      box = partBox;
      first = false;
      continue;
    }
    box.left = std::min(box.left, partBox.left);
    box.top = std::min(box.top, partBox.top);
    box.right = std::max(box.right, partBox.right);
    box.bottom = std::max(box.bottom, partBox.bottom);
  }
  return box;
}

HEBox CHEMgr::GetBBox(const HElement& element, int mode) const {
  TRACE_SCOPE("CHEMgr::GetBBox");
  HEBox box = BoxOf(element, 0);
  int baseX = 0;
  int baseY = 0;
  // Uses the element's own first base point, not those of its parts: a box from 0 to 3 with base x
  // 1 becomes -1 to 2. Without a base point the box stays where it is.
  if (mode == kBasePointMode && GetBasePoint(element, 0, baseX, baseY)) {
    box.left -= baseX;
    box.right -= baseX;
    box.top -= baseY;
    box.bottom -= baseY;
  }
  return box;
}
