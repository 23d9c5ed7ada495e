#include "world/Character.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"

void CCharacter::SetRecord(const void* data, std::size_t length) {
  TRACE_SCOPE("CCharacter::SetRecord");
  if (data == nullptr) return;
  std::memcpy(m_record, data, std::min(length, kRecordSize));
}

void CCharacter::Clear() {
  TRACE_SCOPE("CCharacter::Clear");
  std::memset(m_record, 0, sizeof m_record);
  m_nInputHold = 0;
}

DWORD CCharacter::ReadWord(std::size_t offset) const {
  DWORD word;
  std::memcpy(&word, m_record + offset, sizeof word);
  return word;
}

bool CCharacter::TestStatusEx(int n) const {
  if (n <= 0 || n > 63) return false;
  if (n <= 31) return (ReadWord(kStatusMask1Offset) >> (n - 1) & 1u) != 0;
  return (ReadWord(kStatusMask2Offset) >> (n - 32) & 1u) != 0;
}
