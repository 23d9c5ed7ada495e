// The block timers the server sends (message 1072): for each block of the face window, the
// seconds that remained when the list arrived, read against the tick of its arrival.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Types.h"

struct BlockTimer {
  WORD block = 0;     // the server's block number minus one (block 0 wraps to 0xFFFF)
  DWORD seconds = 0;  // remaining when the list arrived
};

class CSelfDBlockData {
 public:
  static constexpr std::size_t kRecordBytes = 6;

  // Replaces the list by the body's 6-byte records {u16 block number from 1, u32 seconds};
  // a missing body or a length that is not a multiple of 6 is ignored.
  void SetData(const BYTE* body, std::size_t length);
  void Clear();

  int GetCount() const { return static_cast<int>(m_timers.size()); }
  // Timer i; null outside the list.
  const BlockTimer* GetTimer(int index) const;
  // The timer of a block index, null when the list has none.
  const BlockTimer* FindBlock(int block) const;
  // Seconds left at tick now (negative once run out).
  long long GetRemaining(const BlockTimer& timer, DWORD now) const;
  DWORD GetArrivalTick() const { return m_dwTick; }

  // "%d天%d时", "%d时%d分" or "%d分%d秒" of the seconds left; empty at 0 or below.
  static std::string FormatRemaining(long long seconds);

 private:
  std::vector<BlockTimer> m_timers;
  DWORD m_dwTick = 0;
};
