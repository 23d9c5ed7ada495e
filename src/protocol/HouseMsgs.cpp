// The house operation message (1428, sub-code at +6): the fixed-point teleporter's sub-codes.
#include "core/FatalError.h"
#include "core/Trace.h"
#include "net/GameControl.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/ProtocolServices.h"

namespace {

constexpr int kCmdPointingTransport = 4378;
constexpr int kMapListSelector = 1;

}  // namespace

void CGameControl::MSG_HouseOper(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_HouseOper");
  MsgHeader header;
  if (!protocol::ReadHeader(msg, length, header)) return;
  const std::string_view body = protocol::Body(msg, length);
  ProtocolServices& services = GetProtocolServices();
  switch (header.param1) {
    case 38:
      if (body.empty()) return;
      if (static_cast<BYTE>(body[0]) == kMapListSelector)
        CallSlot(services.transportParseDetails, "transportParseDetails", body.data() + 1, body.size() - 1);
      else
        DebugPrintf("MSG_HouseOper: the fireplace targets are not kept yet\n");
      break;
    case 40:
      CallSlot(services.transportParseList, "transportParseList", body.data(), body.size());
      // An open teleporter stays and shows the new list from its next frame on.
      protocol::RootCommand(kCmdPointingTransport, 1, 0);
      break;
    case 42:
      protocol::RootCommand(kCmdPointingTransport, 0, 0);
      break;
    default:
      DebugPrintf("MSG_HouseOper: sub-code %d is not handled yet\n", header.param1);
      break;
  }
}

namespace {

const CGameControl::MsgHandlerEntry kHouseHandlers[] = {
    {1428, &CGameControl::MSG_HouseOper},
};
const CGameControl::CMsgFamily kHouseFamily(kHouseHandlers);

}  // namespace
