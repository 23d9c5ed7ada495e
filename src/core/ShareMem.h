// The instance block that running copies of the client share: a named 1024-byte block
// holding the instance count, the minimised count and the tick of the instance that last got
// the keyboard focus. A block that cannot be opened or created is simply invalid: reads and
// writes answer 0 and the instance rules do nothing.
#pragma once

#include <functional>

#include "platform/Types.h"

// Layout of the first bytes of the block.
struct ShareMemBlock {
  DWORD dwInstanceCount;
  DWORD dwMinimisedCount;
  DWORD dwFocusTick;
};
static_assert(sizeof(ShareMemBlock) == 12);

class CShareMem {
 public:
  static constexpr DWORD kBlockSize = 1024;
  static constexpr char kDefaultName[] = "VOREL_SHARE_MEM";

  explicit CShareMem(const char* name = kDefaultName);
  ~CShareMem();
  CShareMem(const CShareMem&) = delete;
  CShareMem& operator=(const CShareMem&) = delete;

  // Clears length bytes of the destination, then copies min(length, 1024) bytes of the block
  // into it. 1 on success, 0 when the block is invalid, the destination is null or no view
  // can be mapped.
  int Read(void* destination, DWORD length) const;
  // Copies min(length, 1024) bytes into the block; 1 on success, 0 as for Read.
  int Write(const void* source, DWORD length);
  // Changes one field of the block in one indivisible step, so that copies changing the block
  // at the same moment lose none of each other's changes: change gets the block as it stands
  // and answers the field's new value; it is asked again when another copy changed the field
  // in between. Answers the value stored, 0 when the block is invalid or cannot be mapped.
  DWORD Update(DWORD ShareMemBlock::*field, const std::function<DWORD(const ShareMemBlock&)>& change);
  bool IsValid() const { return m_bValid; }

 private:
  bool m_bValid = false;
  HANDLE m_hMapping = nullptr;
};

// The process-wide instance block, opened on first use (the entry point uses it first).
CShareMem& GetShareMem();
