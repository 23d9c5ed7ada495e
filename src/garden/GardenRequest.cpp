/*
 * Packs the request code, its two parameters and the object id into a header and sends them with
 * the body.
 */
#include "garden/GardenRequest.h"

#include "core/Trace.h"
#include "net/GameControl.h"
#include "net/MsgHeader.h"

int GardenRequest(WORD code, WORD p8, WORD p10, std::int32_t objectId, std::string_view body) {
  TRACE_SCOPE("GardenRequest");
  if (g_pGameControl == nullptr) return -1;
  MsgHeader header{objectId, 0, code, p8, p10};
  return g_pGameControl->SEND_Garden(header, body.data(), static_cast<int>(body.size()));
}
