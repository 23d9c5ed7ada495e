// The quest messages: an even first byte reads a quest record from a list message (274) as the
// quest log does, an odd one hands a quest-information message (400) to the dispatcher. Missing separators,
// empty fields, long numbers and short messages must never read past the message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ProtocolWorldSetup.h"
#include "quests/MissionMgr.h"

namespace {

constexpr WORD kIds[] = {274, 400};

CMainWnd* s_pRoot = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool made = (s_pRoot = MakeProtocolWorld(), true);
  (void)made;
  if (size < 1) return 0;
  if (data[0] % 2 == 0) {
    // The record reads its own copy, exactly as long as the message.
    const std::string message(reinterpret_cast<const char*>(data + 1), size - 1);
    CMissionData quest;
    quest.AnalyseAndInit(message.data(), static_cast<int>(message.size()));
    return 0;
  }
  DispatchPickedMessage(*s_pRoot, kIds, data, size);
  return 0;
}
