// The garden side game's messages: every 884 goes whole to the garden state, whatever its
// reply code.
#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "net/GameControl.h"

void CGardenFamily::MSG_Garden(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Garden");
  g_GardenMgr.ParseMsg(msg, length);
}

namespace {

const CGameControl::MsgHandlerEntry kGardenHandlers[] = {
    {CGameControl::kGardenMsgId, &CGameControl::MSG_Garden},
};
const CGameControl::CMsgFamily kGardenFamily(kGardenHandlers);

}  // namespace
