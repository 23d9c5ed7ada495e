// Delayed toolkit messages: any code may ask for a message to reach the main root window some
// frames from now, once or a number of times. The frame loop ticks the list once per frame.
#pragma once

#include <map>
#include <string>

#include "platform/Types.h"

struct TimerMsg {
  int id = 0;
  int period = 0;
  int countdown = 0;
  int code = 0;
  WPARAM first = 0;
  LPARAM second = 0;
  int remaining = 0;
  std::string text;  // the text an entry added with AddTextMsg carries
};

class CTimerMsgMgr {
 public:
  // An entry that fires after `delay` ticks (at the first tick for 0) and, for a count above 1,
  // count times every `delay` ticks. Answers the entry's id: 0, 1, 2... in order of addition.
  int AddMsg(int delay, int code, WPARAM first, LPARAM second, int count);
  // The same with a text as the second parameter: the entry keeps its own copy, and every
  // delivery hands the receiver a pointer to it, valid until that delivery returns.
  int AddTextMsg(int delay, int code, WPARAM first, std::string text, int count);
  // The per-frame tick: delivers the entries that fall due, in id order.
  void Update();
  size_t GetCount() const { return m_entries.size(); }

 private:
  std::map<int, TimerMsg> m_entries;
  int m_nNextId = 0;
};

extern CTimerMsgMgr g_TimerMsgMgr;
