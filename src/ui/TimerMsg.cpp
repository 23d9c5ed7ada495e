#include "ui/TimerMsg.h"

#include <utility>
#include <vector>

#include "core/Trace.h"
#include "ui/MainWin.h"

CTimerMsgMgr g_TimerMsgMgr;

int CTimerMsgMgr::AddMsg(int delay, int code, WPARAM first, LPARAM second, int count) {
  TRACE_SCOPE("CTimerMsgMgr::AddMsg");
  const int id = m_nNextId++;
  m_entries[id] = TimerMsg{id, delay, delay, code, first, second, count, {}};
  return id;
}

int CTimerMsgMgr::AddTextMsg(int delay, int code, WPARAM first, std::string text, int count) {
  TRACE_SCOPE("CTimerMsgMgr::AddTextMsg");
  const int id = AddMsg(delay, code, first, 0, count);
  // The map's node stays where it is until the entry is erased, and the text is not changed
  // again: the pointer stays valid while the entry lives.
  TimerMsg& entry = m_entries[id];
  entry.text = std::move(text);
  entry.second = reinterpret_cast<LPARAM>(entry.text.c_str());
  return id;
}

void CTimerMsgMgr::Update() {
  TRACE_SCOPE("CTimerMsgMgr::Update");
  std::vector<int> finished;
  // Entries added by a delivered message join the map at once (its iterators and references
  // stay valid while it grows) and are counted down in this walk when their id follows.
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    TimerMsg& entry = it->second;
    if (entry.countdown != 0) --entry.countdown;
    if (entry.countdown != 0) continue;
    if (g_pControl != nullptr) g_pControl->Msg(entry.code, entry.first, entry.second);
    if (entry.remaining != 0) {
      --entry.remaining;
      entry.countdown = entry.period;
    }
    if (entry.remaining == 0) finished.push_back(entry.id);
  }
  for (int id : finished) m_entries.erase(id);
}
