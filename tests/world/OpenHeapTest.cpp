#include "world/OpenHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/SeededRandom.h"

namespace {

// The heap written the plain way: entries swapped level by level, each comparison as the rules
// say it (rise while the parent is not lower; sink unless strictly lower than the left child,
// and take the right child when the chosen one is not lower than it).
class PlainHeap {
 public:
  explicit PlainHeap(std::size_t slots) : m_posOf(slots) {}
  void Push(uint32_t slot, int32_t cost) {
    m_entries.push_back({cost, slot});
    m_posOf[slot] = m_entries.size() - 1;
    Up(m_entries.size() - 1);
  }
  void Lower(uint32_t slot, int32_t drop) {
    const std::size_t pos = m_posOf[slot];
    m_entries[pos].cost -= drop;
    Up(pos);
  }
  uint32_t TakeLeast() {
    const uint32_t slot = m_entries[1].slot;
    m_entries[1] = m_entries.back();
    m_entries.pop_back();
    if (m_entries.size() > 1) m_posOf[m_entries[1].slot] = 1;
    for (std::size_t pos = 1;;) {
      const std::size_t left = pos * 2, right = left + 1;
      if (left >= m_entries.size()) break;
      std::size_t chosen = m_entries[pos].cost < m_entries[left].cost ? pos : left;
      if (right < m_entries.size() && !(m_entries[chosen].cost < m_entries[right].cost)) chosen = right;
      if (chosen == pos) break;
      Swap(pos, chosen);
      pos = chosen;
    }
    return slot;
  }
  std::size_t Count() const { return m_entries.size() - 1; }

 private:
  struct Entry {
    int32_t cost;
    uint32_t slot;
  };
  void Up(std::size_t pos) {
    for (; pos > 1 && m_entries[pos / 2].cost >= m_entries[pos].cost; pos /= 2) Swap(pos, pos / 2);
  }
  void Swap(std::size_t a, std::size_t b) {
    std::swap(m_entries[a], m_entries[b]);
    m_posOf[m_entries[a].slot] = a;
    m_posOf[m_entries[b].slot] = b;
  }
  std::vector<Entry> m_entries{1};  // 1-based
  std::vector<std::size_t> m_posOf;  // a held slot's place
};

using seededrandom::Lcg;

// Random pushes, lowered costs and takes, with costs drawn from a small range so that ties are
// everywhere; the slots come out in the plain heap's order. Each case runs several rounds on
// one heap, emptied in between, and fills it to its last place along the way.
template <uint32_t Places>
void ExpectPlainOrder(int costRange, uint32_t seed) {
  const auto heap = std::make_unique<COpenHeap<Places>>();
  Lcg random(seed);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    heap->Clear();
    PlainHeap plain(Places);
    std::vector<uint32_t> freeSlots;
    for (uint32_t slot = Places; slot > 0; --slot) freeSlots.push_back(slot - 1);
    std::vector<uint32_t> held;
    std::vector<std::size_t> heldAt(Places);  // a held slot's index in `held`
    std::vector<int32_t> costOf(Places, 0);
    // Fill while pushes outweigh takes, then drain.
    for (int op = 0; op < static_cast<int>(Places) * 6; ++op) {
      const bool filling = op < static_cast<int>(Places) * 3;
      const int roll = random.Below(10);
      if (!freeSlots.empty() && roll < (filling ? 6 : 2)) {
        const uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        costOf[slot] = random.Below(costRange) + costRange;
        heap->Push(slot, costOf[slot]);
        plain.Push(slot, costOf[slot]);
        heldAt[slot] = held.size();
        held.push_back(slot);
      } else if (!held.empty() && roll < (filling ? 8 : 5)) {
        const uint32_t slot = held[random.Below(static_cast<int>(held.size()))];
        const int32_t drop = std::min(costOf[slot], random.Below(3) + 1);
        costOf[slot] -= drop;
        heap->Lower(slot, drop);
        plain.Lower(slot, drop);
      } else if (!held.empty()) {
        const uint32_t slot = heap->Least();
        heap->PopLeast();
        ASSERT_EQ(slot, plain.TakeLeast()) << "take at op " << op;
        held[heldAt[slot]] = held.back();
        heldAt[held.back()] = heldAt[slot];
        held.pop_back();
        freeSlots.push_back(slot);
      }
      ASSERT_EQ(heap->Count(), plain.Count());
    }
  }
}

TEST(OpenHeapTest, TakesInThePlainHeapsOrder) {
  // 64 places: below place 8 the descent reads three levels at once, deeper one at a time.
  ExpectPlainOrder<64>(4, 1);
  ExpectPlainOrder<64>(40, 2);
  // 4096 places: deep heaps read three levels at once all the way.
  ExpectPlainOrder<4096>(3, 3);
  ExpectPlainOrder<4096>(1000, 4);
}

}  // namespace
