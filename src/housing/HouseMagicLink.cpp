// The house magic takes its place at start-up: the package goods that the upgrade target follows.
#include "core/Trace.h"
#include "gamedata/GoodRefresh.h"
#include "housing/FurUpgrade.h"
#include "housing/HouseMagicLink.h"

namespace {

void FollowPackageGood(const CGoodRecord& good) { g_FurUpgradeState.UpdateTarget(good); }

}  // namespace

void InstallHouseMagicLink() {
  TRACE_SCOPE("InstallHouseMagicLink");
  GoodRefresh().setFurnitureUpgradeTarget = FollowPackageGood;
}
