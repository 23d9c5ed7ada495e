// Event and guide messages: the revive count-downs (841) and the newbie prompt (2814).
#include "core/FatalError.h"
#include "core/Trace.h"
#include "net/GameControl.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/ProtocolServices.h"

namespace {

constexpr int kCmdCountDown = 4379;
constexpr int kCmdCountDownRelive = 4422;
constexpr LPARAM kCountDownSeconds = 20;

// The relive count-down's death kind of a sub-code, -1 for the others.
int DeathKind(int subCode) {
  switch (subCode) {
    case 3: return 0;
    case 4: return 1;
    case 7: return 2;
    case 10: return 3;
    default: return -1;
  }
}

}  // namespace

void CGameControl::MSG_RebirthDrug(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_RebirthDrug");
  MsgHeader header;
  if (!protocol::ReadHeader(msg, length, header)) return;
  ProtocolServices& services = GetProtocolServices();
  const int subCode = header.param1;
  if (subCode == 0) {
    protocol::RootCommand(kCmdCountDown, 1, kCountDownSeconds);
  } else if (subCode == 1 || subCode == 2) {
    CallSlot(services.rebirthShowCounter, "rebirthShowCounter", subCode == 1);
  } else if (const int kind = DeathKind(subCode); kind >= 0) {
    const std::string_view body = protocol::Body(msg, length);
    CallSlot(services.setReliveDeath, "setReliveDeath", kind, body.data(), body.size());
    protocol::RootCommand(kCmdCountDownRelive, 1, 0);
  } else if (subCode == 5) {
    protocol::RootCommand(kCmdCountDownRelive, 0, 0);
  } else {
    DebugPrintf("MSG_RebirthDrug: sub-code %d is not handled yet\n", subCode);
  }
}

void CGameControl::MSG_Newbie_Prompt(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Newbie_Prompt");
  MsgHeader header;
  if (!protocol::ReadHeader(msg, length, header)) return;
  const std::string_view body = protocol::Body(msg, length);
  CallSlot(GetProtocolServices().newbiePromptSet, "newbiePromptSet", header.param1 & 0xFF, header.param2,
           header.param3, body.data(), body.size());
}

namespace {

const CGameControl::MsgHandlerEntry kEventHandlers[] = {
    {841, &CGameControl::MSG_RebirthDrug},
    {2814, &CGameControl::MSG_Newbie_Prompt},
};
const CGameControl::CMsgFamily kEventFamily(kEventHandlers);

}  // namespace
