// The friend lists and the texts of the friend family: grouped and plain lists (449), added
// friends (450), group edits (455), group changes (458), name cards (459) and leave words
// (38). The first byte picks the message id, the rest is the message (header and body).
#include <cstddef>
#include <cstdint>

#include "ProtocolWorldSetup.h"

namespace {

constexpr WORD kIds[] = {449, 450, 455, 458, 459, 38};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* const root = MakeProtocolWorld();
  DispatchPickedMessage(*root, kIds, data, size);
  return 0;
}
