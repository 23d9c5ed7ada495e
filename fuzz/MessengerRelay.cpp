// The relayed messenger records: the first byte sets up the state the record meets (a call
// partner, an outstanding request of the client, a pending request, invitations off), the
// rest is the record from its type field on, handed to the bridge; the pending request is
// then answered.
#include <cstddef>
#include <cstdint>

#include "ProtocolWorldSetup.h"
#include "social/KeboVorel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* const root = MakeProtocolWorld();
  if (size == 0) return 0;
  CKeboVorel bridge;
  const uint8_t setup = data[0];
  const char* record = reinterpret_cast<const char*>(data + 1);
  const std::size_t length = size - 1;
  g_pGameData->GetConfig().m_bIMVoiceInvitable = (setup & 1) != 0 ? 0 : 1;
  if ((setup & 2) != 0) bridge.SetTalkPeer("peer", setup >> 6, (setup & 4) != 0);
  if ((setup & 8) != 0) bridge.SEND_Quest("peer", 5 + (setup >> 6), 0, 0, false);
  if ((setup & 16) != 0) bridge.SetPendingRequest(record, length);
  bridge.IM_MSG(record, length);
  bridge.IM_Answer(1 + (setup >> 5) % 4, (setup & 32) != 0 ? CKeboVorel::kRemember : CKeboVorel::kDontRemember);
  DropQueuedBoxes(*root);
  return 0;
}
