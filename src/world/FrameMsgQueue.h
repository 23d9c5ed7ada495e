// The frame messages: window commands that must run after the current message has been
// handled (a window closing itself, a notice to a parent that may be mid-change). Each entry
// waits a number of frames and is then sent to its target's Msg, or to the main window's when
// it has no target. An entry whose target is destroyed before it is due is dropped with it.
// The own character's helper keeps the queue; the root window's draw delivers it.
#pragma once

#include <cstdint>
#include <list>

#include "platform/Types.h"

class CControl;

class CFrameMsgQueue {
 public:
  // Queues (id, first, second) for the target (null = the main window), due after `delay`
  // frames (at least one).
  void PushFrameMsg(int id, WPARAM first, LPARAM second, CControl* target, int delay = 1);
  // Once per frame: lowers the delay of the entries not yet due and delivers the others in
  // order, the main window taking those without a target. Entries queued meanwhile are
  // visited in the same pass.
  void ExecuteFrameMsg(CControl* mainWnd);
  // Drops every entry meant for a control that is going away.
  void ForgetTarget(const CControl* target);
  void Clear() { m_entries.clear(); }
  // Entries with these three values.
  int Count(int id, WPARAM first, LPARAM second) const;
  std::size_t GetCount() const { return m_entries.size(); }

 private:
  struct Entry {
    int id;
    WPARAM first;
    LPARAM second;
    CControl* target;
    int delay;
    std::uint64_t serial;
  };

  std::list<Entry> m_entries;
  std::uint64_t m_nNextSerial = 1;
};
