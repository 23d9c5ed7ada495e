// The lists of the small social windows as the server sends them: the first byte picks the
// message (blessing pages, the pet contest list, compressed, and its updates, name cards, the
// true-love vote), the rest is the whole message; the same bytes then arrive as a drift bottle
// at the bottle window.
#include <cstddef>
#include <cstdint>

#include "ProtocolWorldSetup.h"
#include "mainwnd/MainWnd.h"
#include "social/PartnerLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* const root = [] {
    CMainWnd* world = MakeProtocolWorld();
    world->Msg(kCmdStageInGame, 0, 0);
    world->Msg(855, 1, 0);  // the drift bottle window
    InstallPartnerLink();
    return world;
  }();
  static constexpr WORD kIds[] = {1109, 1111, 1113, 459, 292};
  DispatchPickedMessage(*root, kIds, data, size);
  root->Msg(3083, size, reinterpret_cast<LPARAM>(data));
  root->Draw();
  return 0;
}
