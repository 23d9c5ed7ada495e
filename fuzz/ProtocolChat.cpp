// The chat, guild, team, friend and quest messages. The first byte picks the message id of the
// families, the rest is the message (header and body) handed to the dispatcher over the real
// game data and a headless root window.
#include <cstddef>
#include <cstdint>

#include "ProtocolWorldSetup.h"

namespace {

constexpr WORD kIds[] = {40,  104, 103, 100, 39,  2810, 24660, 1537, 885,  276,  187,  883,  762,  763,  758,
                         759, 760, 761, 768, 770, 769,  771,   767,  753,  756,  764,  717,  714,  1305, 667,
                         661, 664, 665, 1044, 449, 450, 451,   452,  453,  455,  458,  459,  460,  461,  38,
                         1094, 1096, 1097, 2017, 292, 1429, 1732, 274, 400, 870};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* const root = MakeProtocolWorld();
  DispatchPickedMessage(*root, kIds, data, size);
  return 0;
}
