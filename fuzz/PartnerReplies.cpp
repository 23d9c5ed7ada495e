// The partner replies as the server sends them: the first byte picks the message (searches of
// the dating centre and of the player search, the recruiting records, the master search and
// the NPC box that carries the merit ranking), the rest is the whole message. The windows the
// replies open live across inputs.
#include <cstddef>
#include <cstdint>

#include "ProtocolWorldSetup.h"
#include "mainwnd/MainWnd.h"
#include "social/PartnerLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* const root = [] {
    CMainWnd* world = MakeProtocolWorld();
    world->Msg(kCmdStageInGame, 0, 0);
    world->Msg(853, 6, 0);  // the default search page takes the offline completion
    world->Msg(867, 0, 0);  // the master search takes its replies
    InstallPartnerLink();
    return world;
  }();
  static constexpr WORD kIds[] = {1096, 1094, 2017, 4627};
  DispatchPickedMessage(*root, kIds, data, size);
  root->Draw();
  return 0;
}
