// The log-in, character-server and game-entry replies: the first byte picks the message id of
// the family, the rest is the message (header and body) handed to the dispatcher over the real
// game data and a headless root window. The redirect's address reader is fed directly, since
// the redirect itself waits a second before it reconnects.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ProtocolWorldSetup.h"
#include "platform/Shell.h"
#include "protocol/LoginProtocol.h"

namespace {

constexpr WORD kIds[] = {465, 467, 468, 469, 470, 472, 508, 527, 721, 722, 723, 724, 725, 728, 729, 902, 2808,
                         107, 131, 173, 264, 518, 519, 521, 522, 525, 532, 533, 534, 544, 1111, 1113,
                         528, 658, 1158, 2826, 65501, 65533};

CMainWnd* s_pRoot = nullptr;

void MakeWorld() { s_pRoot = MakeProtocolWorld(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool made = (MakeWorld(), true);
  (void)made;
  if (size < 1) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  protocol::ServerAddress address;
  if (protocol::ParseServerAddress(rest, address, data[0] & 1) && address.address.size() >= 16) std::abort();
  std::string message(rest);
  if (message.size() >= 6) {
    const WORD id = kIds[data[0] % std::size(kIds)];
    std::memcpy(message.data() + 4, &id, sizeof id);
  }
  g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
  DropQueuedBoxes(*s_pRoot);
  platform::TakeShellOpenRecords();
  for (const CharSlotRecord& slot : g_pClientData->m_charList) {
    if (strnlen(slot.name, sizeof slot.name) >= sizeof slot.name) std::abort();
  }
  return 0;
}
