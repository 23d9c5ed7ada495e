// The house magic takes its places at start-up: the mouse game and the upgrade result of the
// house messages, the pending piece that the mouse's talk menu takes, the furniture used from a
// package and the package goods that the upgrade target follows.
#include "core/Trace.h"
#include "gamedata/GoodRefresh.h"
#include "housing/FurUpgrade.h"
#include "housing/HouseMagicLink.h"
#include "housing/MouseGameData.h"
#include "items/ItemServices.h"
#include "protocol/ProtocolServices.h"

namespace {

void FollowPackageGood(const CGoodRecord& good) { g_FurUpgradeState.UpdateTarget(good); }

}  // namespace

void InstallHouseMagicLink() {
  TRACE_SCOPE("InstallHouseMagicLink");
  ProtocolServices& s = GetProtocolServices();
  s.houseMouseGame = [](bool start, const char* data, std::size_t length) {
    if (start)
      g_MouseGameData.StartGame(data, length);
    else
      g_MouseGameData.SetExchange(data, length);
  };
  s.houseSetValue = [](int value, int flag) { g_FurUpgradeState.SetResult(static_cast<WORD>(value), flag); };
  s.furnitureTakePending = [] { g_FurUpgradeState.TakePending(); };
  s.furnitureHasFengShui = [] { return g_FurUpgradeState.HasFengShui(); };
  GetItemServices().setFurnitureUpgradeTarget = [](const CGoodRecord& good) { g_FurUpgradeState.SetPending(&good); };
  GoodRefresh().setFurnitureUpgradeTarget = FollowPackageGood;
}

namespace {
const bool kHouseMagicLinkInstalled = (InstallHouseMagicLink(), true);
}  // namespace
