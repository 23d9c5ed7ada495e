// The guild page (753) and the guild rank list (1305): the first byte picks one of them, the rest
// is the message (header and body) handed to the dispatcher over the real game data.
#include <cstddef>
#include <cstdint>

#include "ProtocolWorldSetup.h"

namespace {

constexpr WORD kIds[] = {753, 1305};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* const root = MakeProtocolWorld();
  DispatchPickedMessage(*root, kIds, data, size);
  return 0;
}
