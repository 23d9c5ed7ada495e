/*
 * Carves malloc'd blocks into equal elements and keeps the free ones in a single chain, whose
 * links lie inside the free elements themselves. Alloc takes the head of the chain and adds a
 * block when it is empty; Free puts an element back at the head, so the last one returned is the
 * next handed out. No constructors or destructors of the stored objects run here.
 */
#include "core/FixedPool.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/Trace.h"

namespace {

constexpr std::size_t kLinkSize = sizeof(void*);
constexpr std::size_t kMaxNameLength = 255;
static_assert(sizeof(void*) % alignof(void*) == 0);

// Rounds up to whole pointers: with 8-byte pointers, 20 becomes 24 and 1 becomes 8.
std::size_t ElementSizeFor(std::size_t requested) {
  if (requested < kLinkSize) return kLinkSize;
  return (requested + kLinkSize - 1) / kLinkSize * kLinkSize;
}

void* NextOf(void* element) {
  void* next;
  std::memcpy(&next, element, kLinkSize);
  return next;
}

void SetNext(void* element, void* next) { std::memcpy(element, &next, kLinkSize); }

}  // namespace

CFixedPool::CFixedPool(std::size_t elementSize, std::size_t firstCount, std::size_t growCount, const char* name)
    : m_nElementSize(ElementSizeFor(elementSize)), m_nFirstCount(firstCount), m_nGrowCount(growCount) {
  TRACE_SCOPE("CFixedPool::CFixedPool");
  // A name over 255 characters is dropped whole, not cut, and the pool stays unnamed.
  if (name != nullptr && std::strlen(name) <= kMaxNameLength) m_strName = name;
  AddBlock();  // a failure here is tolerated: Alloc tries again
}

CFixedPool::~CFixedPool() { FreeAll(); }

bool CFixedPool::AddBlock() {
  TRACE_SCOPE("CFixedPool::AddBlock");
  // A grow count of 0 limits the pool to its first block; a first count of 0 means it never gets
  // one.
  const std::size_t count = m_pBlocks == nullptr ? m_nFirstCount : m_nGrowCount;
  // Dividing the largest size keeps the multiplication below from wrapping round to a small block.
  if (count == 0 || count > (static_cast<std::size_t>(-1) - sizeof(Block)) / m_nElementSize) return false;
  const std::size_t bytes = sizeof(Block) + count * m_nElementSize;
  auto* block = static_cast<Block*>(std::malloc(bytes));
  if (block == nullptr) return false;
  block->size = bytes;
  if (m_pBlocks == nullptr) {
    block->next = block->prev = block;
  } else {
    // In the circle, the newest block's prev is the oldest one, so linking in needs no walk.
    Block* oldest = m_pBlocks->prev;
    block->next = m_pBlocks;
    block->prev = oldest;
    oldest->next = block;
    m_pBlocks->prev = block;
  }
  m_pBlocks = block;

  // Thread the new elements into a chain in front of whatever is still free.
  char* first = reinterpret_cast<char*>(block + 1);
  for (std::size_t i = 0; i + 1 < count; ++i) SetNext(first + i * m_nElementSize, first + (i + 1) * m_nElementSize);
  SetNext(first + (count - 1) * m_nElementSize, m_pFreeList);
  m_pFreeList = first;
  m_nCapacity += count;
  return true;
}

void* CFixedPool::Alloc() {
  TRACE_SCOPE("CFixedPool::Alloc");
  if (m_pFreeList == nullptr && !AddBlock()) return nullptr;
  void* element = m_pFreeList;
  m_pFreeList = NextOf(element);
  if (++m_nUsedCount > m_nPeakCount) m_nPeakCount = m_nUsedCount;
  return element;
}

// The element must come from this pool and be returned once per Alloc. The link overwrites its
// first pointer-sized bytes, so its contents are gone after this call.
void CFixedPool::Free(void* element) {
  if (element == nullptr || m_nUsedCount == 0) return;
  SetNext(element, m_pFreeList);
  m_pFreeList = element;
  --m_nUsedCount;
}

// The pool stays usable: with no blocks left, the next Alloc starts again with the first count.
void CFixedPool::FreeAll() {
  TRACE_SCOPE("CFixedPool::FreeAll");
  if (m_pBlocks != nullptr) {
    m_pBlocks->prev->next = nullptr;  // open the circle, then walk it
    for (Block* block = m_pBlocks; block != nullptr;) {
      Block* next = block->next;
      std::free(block);
      block = next;
    }
  }
  m_pBlocks = nullptr;
  m_pFreeList = nullptr;
  m_nUsedCount = 0;
  m_nPeakCount = 0;
  m_nCapacity = 0;
}
