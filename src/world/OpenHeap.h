// The open list of the path search: a binary min-heap of slot numbers keyed by g + h, 1-based
// (root at 1, children 2i and 2i + 1), that knows each slot's place so that a lowered cost can
// rise. Which of several equal costs comes out first follows from the heap's exact moves, and
// the routes depend on it: an entry rises while its parent's cost is not lower; sinking, it
// stays while strictly lower than both children, and otherwise the lower child rises (on a tie
// the right one).
//
// The costs lie apart from the slots, one array of 32-bit values, and every place behind the
// last entry holds kEnd, higher than any real cost: a descent needs no test of where the heap
// ends, and reads the next three levels below a place (8 p to 8 p + 7 at most) at once. Place 0,
// above the root, holds a cost below any real one, so that a rise needs no test of the root.
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <climits>
#include <cstdint>

template <uint32_t Places>
class COpenHeap {
  static_assert(Places % 8 == 0 && Places >= 8);

 public:
  static constexpr int32_t kEnd = INT32_MAX;

  uint32_t Count() const { return m_count; }

  // Empties the heap (the places it used get their end mark back).
  void Clear() {
    if (!m_endsMarked) {
      std::fill(m_cost, m_cost + kPlacesRead, kEnd);
      m_cost[0] = INT32_MIN;
      m_endsMarked = true;
    }
    std::fill(m_cost + 1, m_cost + 1 + m_count, kEnd);
    m_count = 0;
    m_rootWayKnown = false;
  }

  // A slot below Places with its cost (above INT32_MIN); the heap holds at most Places entries.
  void Push(uint32_t slot, int32_t cost) { Up(++m_count, cost, slot); }

  // The slot's cost falls by `drop`.
  void Lower(uint32_t slot, int32_t drop) {
    const uint32_t pos = m_pos[slot];
    Up(pos, m_cost[pos] - drop, slot);
  }

  // The slot of least cost; the heap must not be empty.
  uint32_t Least() const { return m_slot[1]; }

  // Takes the slot of least cost away.
  void PopLeast() {
    const uint32_t last = m_count--;
    m_cost[1] = m_cost[last];
    m_slot[1] = m_slot[last];
    m_cost[last] = kEnd;
    if (last < kRootBlockEnd) m_rootWayKnown = false;
    if (last > 1) DownFromRoot();
    // The next descent's first turn is read now, while the caller goes on with the pushes of
    // its expansion; one that rises into those places makes the descent read it again.
    m_rootWay = ChooseWay(1);
    m_rootWayKnown = true;
  }

 private:
  // Below this place the three levels under it lie within the places read.
  static constexpr uint32_t kBlockDescentEnd = Places / 8;
  static constexpr uint32_t kPlacesRead = Places + 8;
  // The places of the root's first three levels below it end here.
  static constexpr uint32_t kRootBlockEnd = 16;

  // Writes an entry at a place. A place whose slot is not `placed` there (one that keeps its
  // entry, possibly behind the last) writes its slot's place to the spare one.
  void Place(uint32_t pos, int32_t cost, uint32_t slot, bool placed = true) {
    m_cost[pos] = cost;
    m_slot[pos] = slot;
    m_pos[placed ? slot : Places] = pos;
  }
  void Move(uint32_t from, uint32_t to) { Place(to, m_cost[from], m_slot[from]); }

  // Writes an entry at pos, or as far up as it rises.
  void Up(uint32_t pos, int32_t entryCost, uint32_t entrySlot) {
    for (uint32_t parent = pos / 2; m_cost[parent] >= entryCost; parent = pos / 2) {
      Move(parent, pos);
      pos = parent;
    }
    Place(pos, entryCost, entrySlot);
    if (pos < kRootBlockEnd) m_rootWayKnown = false;
  }

  // The chosen children of the three levels below a place p, which lie side by side at 2p, 4p
  // and 8p: their sibling pairs are compared all at once and the way down follows the choices,
  // so that no level waits for the one above it to be read.
  struct Way {
    uint32_t place[3];
  };
  Way ChooseWay(uint32_t pos) const {
    const int32_t* const cost = m_cost;
    const int32_t* const level1 = cost + 2 * pos;
    const int32_t* const level2 = cost + 4 * pos;
    const int32_t* const level3 = cost + 8 * pos;
    // One bit per sibling pair, set when its right cost is above its left: level 2's pairs at
    // bits 0 and 2, level 3's at bits 0, 4, 8 and 12.
    const auto above2 = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(RightAbove(level2))));
    const auto above3 =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi32(RightAbove(level3), RightAbove(level3 + 4))));
    // Each chosen child's offset within its level: the pair below offset o starts at 2o, and
    // its right child is chosen unless its cost is above the left's.
    const unsigned at1 = level1[1] <= level1[0] ? 1 : 0;
    const unsigned at2 = 2 * at1 + 1 - (above2 >> (2 * at1) & 1);
    const unsigned at3 = 2 * at2 + 1 - (above3 >> (4 * at2) & 1);
    return Way{{2 * pos + at1, 4 * pos + at2, 8 * pos + at3}};
  }

  // For four costs side by side (two sibling pairs): all ones in the lane of each pair's first
  // cost when the second is higher, zero where it is not.
  static __m128i RightAbove(const int32_t* pairs) {
    const __m128i both = _mm_load_si128(reinterpret_cast<const __m128i*>(pairs));
    return _mm_cmpgt_epi32(_mm_srli_epi64(both, 32), both);
  }

  // The entry sinks by none, one or both of the two levels below pos along the way. Each place
  // that keeps its entry rewrites it (a place behind the last entry writes its slot's place to
  // the spare one). Every choice is a mask, not a branch: where the entry stops cannot be
  // foreseen, and a compiler turns chained choices on one condition back into branches.
  [[gnu::always_inline]] void SinkWithin(uint32_t pos, uint32_t way1, uint32_t way2, int32_t entryCost,
                                         uint32_t entrySlot) {
    const uint32_t cost1 = static_cast<uint32_t>(m_cost[way1]), cost2 = static_cast<uint32_t>(m_cost[way2]);
    const uint32_t slot1 = m_slot[way1], slot2 = m_slot[way2];
    const uint32_t entry = static_cast<uint32_t>(entryCost);
    // All ones where the entry sinks past the place, zero where it does not.
    const uint32_t sinks1 = 0u - static_cast<uint32_t>(m_cost[way1] <= entryCost);
    const uint32_t sinks2 = 0u - static_cast<uint32_t>(m_cost[way2] <= entryCost);  // only with sinks1
    // What the first level holds unless the entry sinks past the second.
    const uint32_t keptCost1 = Select(sinks1, entry, cost1);
    const uint32_t keptSlot1 = Select(sinks1, entrySlot, slot1);
    Place(pos, static_cast<int32_t>(Select(sinks1, cost1, entry)), Select(sinks1, slot1, entrySlot));
    m_cost[way1] = static_cast<int32_t>(Select(sinks2, cost2, keptCost1));
    m_slot[way1] = Select(sinks2, slot2, keptSlot1);
    m_pos[Select(sinks1, Select(sinks2, slot2, entrySlot), Places)] = way1;
    m_cost[way2] = static_cast<int32_t>(Select(sinks2, entry, cost2));
    m_slot[way2] = Select(sinks2, entrySlot, slot2);
    m_pos[Select(sinks2, entrySlot, Places)] = way2;
  }
  // `a` where the mask is all ones, `b` where it is zero.
  static uint32_t Select(uint32_t mask, uint32_t a, uint32_t b) { return (a & mask) | (b & ~mask); }

  // Sinks the entry at the root, three levels a turn: the chosen children's costs rise along
  // the way, as a heap's do; when the third is not above the entry's, all three rise, and
  // otherwise the entry stops within the three.
  [[gnu::always_inline]] void DownFromRoot() {
    const int32_t* const cost = m_cost;
    uint32_t pos = 1;
    const int32_t entryCost = cost[pos];
    const uint32_t entrySlot = m_slot[pos];
    const uint32_t count = m_count;
    for (bool first = true; pos < kBlockDescentEnd; first = false) {
      // The last two levels: the third below is behind the last entry.
      if (8 * pos > count) {
        const uint32_t way1 = 2 * pos + (cost[2 * pos + 1] <= cost[2 * pos] ? 1 : 0);
        const uint32_t way2 = 2 * way1 + (cost[2 * way1 + 1] <= cost[2 * way1] ? 1 : 0);
        SinkWithin(pos, way1, way2, entryCost, entrySlot);
        return;
      }
      const Way way = first && m_rootWayKnown ? m_rootWay : ChooseWay(pos);
      const uint32_t way1 = way.place[0], way2 = way.place[1], way3 = way.place[2];
      if (cost[way3] <= entryCost) {
        Move(way1, pos);
        Move(way2, way1);
        Move(way3, way2);
        pos = way3;
        continue;
      }
      SinkWithin(pos, way1, way2, entryCost, entrySlot);
      return;
    }
    // Deep in a heap too large for the reads ahead, one level a turn.
    for (uint32_t child = pos * 2; child <= count; child = pos * 2) {
      child += cost[child + 1] <= cost[child] ? 1 : 0;
      if (entryCost < cost[child]) break;
      Move(child, pos);
      pos = child;
    }
    Place(pos, entryCost, entrySlot);
  }

  alignas(64) int32_t m_cost[kPlacesRead];
  uint32_t m_slot[kPlacesRead];
  uint32_t m_pos[Places + 1];  // a slot's place, and a spare
  uint32_t m_count = 0;
  bool m_endsMarked = false;  // every place read holds kEnd or an entry's cost, place 0 its mark
  Way m_rootWay{};             // the first turn of the next descent, while known
  bool m_rootWayKnown = false;
};
