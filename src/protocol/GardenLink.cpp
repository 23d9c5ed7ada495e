// The garden state's way to the garden window's seed strip (4454) and barn (4458).
#include "garden/GardenWnd.h"
#include "mainwnd/MainWnd.h"
#include "protocol/ProtocolServices.h"
#include "protocol/Wiring.h"

namespace {

constexpr int kGardenWnd = 4453;
constexpr int kSeedWnd = 4454;
constexpr int kFruitWnd = 4458;

CControl* GardenChildWnd(int id) {
  if (g_pMainWnd == nullptr) return nullptr;
  auto* garden = dynamic_cast<CGardenWnd*>(*g_pMainWnd->FindAutoWndSlot(kGardenWnd));
  if (garden == nullptr) return nullptr;
  if (id == kSeedWnd) return garden->GetSlot(CGardenWnd::kSeedSlot);
  if (id == kFruitWnd) return garden->GetSlot(CGardenWnd::kFruitSlot);
  return nullptr;
}

}  // namespace

void InstallGardenLink() {
  GetProtocolServices().gardenChildWnd = GardenChildWnd;
}
