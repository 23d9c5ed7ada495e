// The garden state's way to the garden window's seed strip (4454) and barn (4458).
#include "garden/GardenMgr.h"
#include "garden/GardenSeedWnd.h"
#include "garden/GardenWnd.h"
#include "mainwnd/MainWnd.h"
#include "protocol/ProtocolServices.h"
#include "protocol/Wiring.h"

namespace {

// Finds the garden window in the main window's auto-window slot and hands out its seed or fruit
// child; a missing main window, another window type or an unknown id gives null. Protocol code
// calls it through the installed service pointer.
CControl* FindGardenChildWnd(int id) {
  if (g_pMainWnd == nullptr) return nullptr;
  auto* garden = dynamic_cast<CGardenWnd*>(*g_pMainWnd->FindAutoWndSlot(CGardenMgr::kGardenWnd));
  if (garden == nullptr) return nullptr;
  if (id == CGardenSeedWnd::kId) return garden->GetSlot(CGardenWnd::kSeedSlot);
  if (id == CGardenFruitWnd::kId) return garden->GetSlot(CGardenWnd::kFruitSlot);
  return nullptr;
}

}  // namespace

void InstallGardenLink() {
  GetProtocolServices().gardenChildWnd = FindGardenChildWnd;
}
