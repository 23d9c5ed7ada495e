// The event messages whose bodies reach the volcano island, the activity notices, the puppet
// windows and the score table: 857, 865, 276, 809 and the NPC box (894's score body), each
// with any header and body over the real game data and a headless root window.
#include <cstddef>
#include <cstdint>

#include "ProtocolWorldSetup.h"
#include "events/ActivityBulletinMgr.h"
#include "events/VolcanoIslandMgr.h"

namespace {

constexpr WORD kIds[] = {857, 865, 276, 809, 1744, 841, 4627};
CMainWnd* s_pRoot = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool made = (s_pRoot = MakeProtocolWorld(), true);
  (void)made;
  if (size < 1) return 0;
  DispatchPickedMessage(*s_pRoot, kIds, data, size);
  s_pRoot->Draw();
  g_ActivityBulletinMgr.Clear();
  g_VolcanoIslandMgr.Reset();
  return 0;
}
