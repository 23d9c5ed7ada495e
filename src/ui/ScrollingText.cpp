/*
 * Computes a text's scroll offset from elapsed ticks, so the pace does not depend on how often
 * Update is called.
 */
#include "ui/ScrollingText.h"

void CScrollingText::Start(DWORD now) {
  start = now;
  flags = kWaiting;
}

void CScrollingText::Toggle(DWORD now) {
  if ((flags & kRunning) != 0) {
    start = 0;
    flags &= ~kRunning;
  } else {
    start = now;
    flags |= kRunning;
  }
  // offset dates from the last Update, so scrolling resumes from the place computed there.
  base = offset;
  flags &= ~kWaiting;
}

int CScrollingText::Update(DWORD now) {
  if ((flags & kWaiting) != 0 && now - start > kDelay) Toggle(now);
  offset = base;
  if ((flags & kRunning) != 0) offset += static_cast<int>((now - start) / kPace);
  return offset;
}
