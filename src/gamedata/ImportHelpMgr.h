// The queue of important helps: short explanations the important-help window shows, each named
// by two id parts and queued in one of two ways (kind 1 at the back, kind 2 in front). At most
// three wait; the help last shown is not queued again.
#pragma once

#include <deque>

#include "platform/Types.h"

class CImportHelpMgr {
 public:
  static constexpr std::size_t kMaxWaiting = 3;
  struct Entry {
    int part1 = 0;
    int part2 = 0;
    int kind = 0;
    bool operator==(const Entry&) const = default;
  };

  // Queues a help; false when it was the last shown, equals its neighbour at the place it would
  // take, or its kind is neither 1 nor 2. With three waiting the one at the back goes first.
  bool AddImportHelp(int part1, int part2, int kind);
  // The first waiting help taken out (it becomes the last shown); all zeros when none waits.
  Entry PopFrontHelp();
  const std::deque<Entry>& GetWaiting() const { return m_waiting; }
  void ClearImpHelp();

 private:
  std::deque<Entry> m_waiting;
  Entry m_lastShown;
};
