// The garden side game's request: the callers build the whole header, this only names it.
#include "core/Trace.h"
#include "net/GameControl.h"

int CGardenFamily::SEND_Garden(MsgHeader& header, const void* body, int length) {
  TRACE_SCOPE("CGameControl::SEND_Garden");
  return SendCallerHeader(kGardenMsgId, header, body, length > 0 ? static_cast<std::size_t>(length) : 0);
}
