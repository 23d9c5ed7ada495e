// The profiler: numbered high-resolution timers that sum the time spent in marked sections.
// The frame loop shows their shares in its profiler overlay and clears them as it goes.
#pragma once

#include <memory>

#include "platform/Types.h"

class CPerfCounter {
 public:
  static constexpr int kDefaultCount = 34;

  explicit CPerfCounter(int count);

  // Starts counter i; End adds the time since its start and stops it. Numbers outside the
  // counter range are ignored.
  void Begin(int i);
  void End(int i);
  // Accumulated milliseconds of counter i; 0 for a number outside the range.
  float GetTime(int i) const;
  void Reset(int i);
  int GetCount() const { return m_nCount; }

 private:
  struct Counter {
    ULONGLONG accumulated = 0;
    ULONGLONG start = 0;  // 0 = not running
  };

  bool IsValid(int i) const { return i >= 0 && i < m_nCount; }

  int m_nCount = 0;
  LONGLONG m_llFrequency = 0;  // counts per second
  std::unique_ptr<Counter[]> m_pCounters;
};

// The process-wide profiler, created at start-up with kDefaultCount counters; null while absent.
extern CPerfCounter* g_pPerfCounter;
