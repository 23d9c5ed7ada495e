#include "world/CharacterParts.h"

#include "core/FatalError.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "mainwnd/MainWnd.h"
#include "platform/Time.h"
#include "world/Character.h"

namespace {

constexpr int kFlyEffectCommand = 2322;

}  // namespace

void ReportPatchError(const char* source, int line) { DebugPrintf("%s(%d):error\n", source, line); }

void WriteTalkLine(char (&area)[128], DWORD& talkTick, int line, const char* text, DWORD id) {
  TRACE_SCOPE("WriteTalkLine");
  if (line < 0 || line >= 3) return;
  if (line == 0) {
    talkTick = GetTickCount();
    std::memset(area, 0, sizeof(area));
  }
  char* target = area + line * CCharacter::kTalkLineBytes;
  std::memset(target, 0, CCharacter::kTalkLineBytes);
  if (text == nullptr) return;
  std::size_t fit = GbkFitLength(text, CCharacter::kTalkLineBytes - 1);
  std::memcpy(target, text, fit);
  const BYTE first = static_cast<BYTE>(text[0]);
  // An empty text has no second byte to read.
  const BYTE second = first != 0 ? static_cast<BYTE>(text[1]) : 0;
  const bool fly = (first == 0xF2 && second >= 1 && second <= 4) || (first == 0xF4 && second == 1);
  if (fly && g_pMainWnd != nullptr) g_pMainWnd->Msg(kFlyEffectCommand, id, second);
}

const char* ShownName(bool masked, bool anonymous, const char* name) {
  if (masked) return kMaskedName;
  if (anonymous) return kAnonymousName;
  return name;
}

const char* ShownText(bool masked, bool anonymous, const char* text) {
  if (masked) return "???";
  if (anonymous) return " ";
  return text;
}

const char* TextFieldOf(const void* record, int n) {
  if (n < 0 || n >= static_cast<int>(std::size(kTextFieldOffsets))) return nullptr;
  return static_cast<const char*>(record) + kTextFieldOffsets[n];
}
