#include "world/SimpleCharacter.h"

#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Time.h"

void CSimpleCharacter::SetTalk(int line, const char* text) {
  TRACE_SCOPE("CSimpleCharacter::SetTalk");
  if (line < 0 || line >= kTalkLines) return;
  char* target = m_talk[line];
  std::memset(target, 0, kTalkLineBytes);
  if (text != nullptr) {
    const std::size_t length = GbkFitLength(text, kTalkLineBytes - 1);
    std::memcpy(target, text, length);
  }
  if (line == 0) m_dwTalkTick = GetTickCount();
}

const char* CSimpleCharacter::GetTalk(int line) const {
  if (line < 0 || line >= kTalkLines) return "";
  return m_talk[line];
}
