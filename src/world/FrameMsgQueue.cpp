#include "world/FrameMsgQueue.h"

#include <algorithm>

#include "core/Trace.h"
#include "ui/Control.h"
#include "ui/CtrlLifetime.h"

void CFrameMsgQueue::PushFrameMsg(int id, WPARAM first, LPARAM second, CControl* target, int delay) {
  TRACE_SCOPE("CFrameMsgQueue::PushFrameMsg");
  m_entries.push_back(Entry{id, first, second, target, std::max(delay, 1), m_nNextSerial++});
}

void CFrameMsgQueue::ExecuteFrameMsg(CControl* mainWnd) {
  TRACE_SCOPE("CFrameMsgQueue::ExecuteFrameMsg");
  // A delivered message may queue more entries or drop some with a destroyed target, so no
  // iterator is kept across a delivery: the walk goes on from the first entry queued after the
  // one last visited.
  std::uint64_t visited = 0;
  for (;;) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [visited](const Entry& entry) { return entry.serial > visited; });
    if (it == m_entries.end()) return;
    visited = it->serial;
    if (it->delay > 1) {
      --it->delay;
      continue;
    }
    const Entry entry = *it;
    m_entries.erase(it);
    CControl* receiver = entry.target != nullptr ? entry.target : mainWnd;
    if (receiver != nullptr) DeliverMsg(receiver, entry.id, entry.first, entry.second);
  }
}

void CFrameMsgQueue::ForgetTarget(const CControl* target) {
  std::erase_if(m_entries, [target](const Entry& entry) { return entry.target == target; });
}

int CFrameMsgQueue::Count(int id, WPARAM first, LPARAM second) const {
  return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
    return entry.id == id && entry.first == first && entry.second == second;
  }));
}
