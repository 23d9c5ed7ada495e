#include "world/SelfHelper.h"

#include "core/Trace.h"
#include "ui/ToolkitServices.h"

namespace {
constexpr DWORD kDefaultStatusWord0 = 0x0FC3;  // bits 0, 1, 6, 7, 8, 9, 10, 11
}  // namespace

bool CSelfHelper::IsStatusOn(int n) const {
  if (n < 0 || n >= kStatusBits) return false;
  return (m_status[n / 32] >> (n % 32) & 1u) != 0;
}

void CSelfHelper::SetStatus(int n, bool on) {
  if (n < 0 || n >= kStatusBits) return;
  const DWORD bit = 1u << (n % 32);
  m_status[n / 32] = on ? m_status[n / 32] | bit : m_status[n / 32] & ~bit;
}

void CSelfHelper::ResetStatus() {
  for (DWORD& word : m_status) word = 0;
  m_status[0] = kDefaultStatusWord0;
}

void CSelfHelper::PushFrameMsg(int code, WPARAM value, LPARAM parameter, CControl* target) {
  TRACE_SCOPE("CSelfHelper::PushFrameMsg");
  ::PushFrameMsg(code, value, parameter, target);
}
