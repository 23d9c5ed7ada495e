#include "gamedata/SelfDBlockData.h"

#include <cstdio>
#include <cstring>

#include "core/Trace.h"
#include "platform/Time.h"

// An empty body with a valid pointer passes the check, so it empties the list and renews the tick.
// Pointers obtained from GetTimer or FindBlock are invalid afterwards.
void CSelfDBlockData::SetData(const BYTE* body, std::size_t length) {
  TRACE_SCOPE("CSelfDBlockData::SetData");
  if (!body || length % kRecordBytes != 0) return;
  m_timers.clear();
  for (std::size_t at = 0; at < length; at += kRecordBytes) {
    WORD number = 0;
    DWORD seconds = 0;
    // Records are packed, so the seconds start at offset 2 and memcpy avoids an unaligned read.
    std::memcpy(&number, body + at, sizeof(number));
    std::memcpy(&seconds, body + at + sizeof(number), sizeof(seconds));
    m_timers.push_back({static_cast<WORD>(number - 1), seconds});
  }
  m_dwTick = GetTickCount();
}

void CSelfDBlockData::Clear() {
  m_timers.clear();
  m_dwTick = 0;
}

const BlockTimer* CSelfDBlockData::GetTimer(int index) const {
  return index >= 0 && index < GetCount() ? &m_timers[static_cast<std::size_t>(index)] : nullptr;
}

// Duplicates are kept by SetData, and the first one in list order is returned.
const BlockTimer* CSelfDBlockData::FindBlock(int block) const {
  for (const BlockTimer& timer : m_timers)
    if (timer.block == block) return &timer;
  return nullptr;
}

// The DWORD subtraction stays right when the tick counter wraps once. With 90 seconds, arrival at
// 1000 and now at 31500, 30 whole seconds have passed and 60 remain.
long long CSelfDBlockData::GetRemaining(const BlockTimer& timer, DWORD now) const {
  return static_cast<long long>(timer.seconds) - static_cast<long long>(static_cast<DWORD>(now - m_dwTick) / 1000);
}

// Smaller units are cut off, not rounded: 90000 gives 1天1时, 3725 gives 1时2分.
std::string CSelfDBlockData::FormatRemaining(long long seconds) {
  TRACE_SCOPE("CSelfDBlockData::FormatRemaining");
  if (seconds <= 0) return {};
  constexpr long long kDay = 86400;
  constexpr long long kHour = 3600;
  char text[64];
  if (seconds >= kDay)
    std::snprintf(text, sizeof(text), "%lld天%lld时", seconds / kDay, seconds % kDay / kHour);
  else if (seconds >= kHour)
    std::snprintf(text, sizeof(text), "%lld时%lld分", seconds / kHour, seconds % kHour / 60);
  else
    std::snprintf(text, sizeof(text), "%lld分%lld秒", seconds / 60, seconds % 60);
  return text;
}
