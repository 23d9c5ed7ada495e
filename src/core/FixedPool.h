// A named pool of fixed-size elements handed out from large blocks, for the many small
// objects created every frame. Memory only goes back to the heap when the whole pool is
// cleared. A pool takes no lock: only its owner's thread may use it.
#pragma once

#include <cstddef>
#include <string>

class CFixedPool {
 public:
  // Elements are at least one pointer wide (a free element holds the link to the next one)
  // and a multiple of the pointer size, so that every element is aligned for the objects
  // placed in it.
  CFixedPool(std::size_t elementSize, std::size_t firstCount, std::size_t growCount, const char* name);
  ~CFixedPool();
  CFixedPool(const CFixedPool&) = delete;
  CFixedPool& operator=(const CFixedPool&) = delete;

  // An element, or null when no block can be added.
  void* Alloc();
  // Returns an element; null, or a call while nothing is in use, changes nothing.
  void Free(void* element);
  // Returns every block to the heap; elements still handed out become invalid.
  void FreeAll();

  const std::string& GetName() const { return m_strName; }
  std::size_t GetElementSize() const { return m_nElementSize; }
  std::size_t GetUsedCount() const { return m_nUsedCount; }
  std::size_t GetPeakCount() const { return m_nPeakCount; }
  // Elements held in all blocks, used or free.
  std::size_t GetCapacity() const { return m_nCapacity; }

 private:
  struct Block {
    Block* next;
    Block* prev;
    std::size_t size;  // bytes, header included
  };

  bool AddBlock();

  std::string m_strName;
  std::size_t m_nElementSize;
  std::size_t m_nFirstCount;
  std::size_t m_nGrowCount;
  std::size_t m_nUsedCount = 0;
  std::size_t m_nPeakCount = 0;
  std::size_t m_nCapacity = 0;
  void* m_pFreeList = nullptr;
  Block* m_pBlocks = nullptr;  // circular, newest first
};
