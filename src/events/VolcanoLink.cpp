// How the lower floors reach the volcano island, the activity notices and the puppet windows:
// the item counters, the root window's island HUD and notice windows, the start-up load of the
// dialog scripts and the session resets.
#include "events/VolcanoLink.h"

#include "events/ActivityBulletinMgr.h"
#include "events/PuppetWnds.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/GoodRefresh.h"
#include "gamedata/StaticData.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"

namespace {

// These three wrappers take no arguments and return nothing, the shape the DataStep entries below
// store; each looks up its global only when it runs.
void LoadVolcanoTable() { g_VolcanoTextTable.AutoLoadFile("../data/help/volcano"); }
void ClearVolcanoCounters() { g_VolcanoIslandMgr.ClearCounters(); }
void ClearBulletins() { g_ActivityBulletinMgr.Clear(); }

const DataStep kLoadVolcano{DataStage::Startup, 340, LoadVolcanoTable};
// ClearBulletins serves start-up, reset and leaving the game as well as the root window's slot, so
// it must stay harmless when run repeatedly.
const DataStep kStartBulletins{DataStage::Startup, 281, ClearBulletins};
const DataStep kResetVolcano{DataStage::Reset, 88, ClearVolcanoCounters};
const DataStep kResetBulletins{DataStage::Reset, 89, ClearBulletins};
const DataStep kLeaveBulletins{DataStage::LeaveGame, 54, ClearBulletins};

}  // namespace

void InstallVolcanoLink() {
  // The lambdas in this function capture nothing and read the globals at call time, so the slots
  // follow the current state.
  GoodRefresh().countItemsOfKind268 = [] { g_VolcanoIslandMgr.CountItemsOfKind268(); };

  RootServices& root = GetRootServices();
  root.onVolcanoIsland = [] { return g_VolcanoIslandMgr.VolcanoStateFlag5() || g_VolcanoIslandMgr.VolcanoStateFlag6(); };
  // Needs flag 5 or 6 and also a zero m_byMonHidden; a non-zero value hides the monitor while
  // onVolcanoIsland still answers true.
  root.volcanoMonitorShown = [] {
    const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
    return (island.VolcanoStateFlag5() || island.VolcanoStateFlag6()) && island.m_byMonHidden == 0;
  };
  // Flag 5 alone is not enough here: the wizard needs flag 6.
  root.volcanoWizardShown = [] {
    return g_VolcanoIslandMgr.VolcanoStateFlag6() && g_VolcanoIslandMgr.m_byWizardMagic != 0;
  };
  root.clearBulletins = ClearBulletins;

  FeatureWndCallsTable& calls = FeatureWndCalls();
  calls.createBulletinWnd = [](int kind) { return g_ActivityBulletinMgr.CreateWnd(kind); };
  calls.buouSetData = [](CControl* window, int scene, WPARAM lock) {
    // A null window or one of another class makes the cast null, and the call does nothing.
    if (auto* cartoon = dynamic_cast<CBUOUIntroduceWnd*>(window)) {
      cartoon->SetScene(scene);
      cartoon->SetLock(static_cast<int>(lock));
    }
  };
  calls.puppetSetMode = [](CControl* window, LPARAM phase) {
    if (auto* effect = dynamic_cast<CPuppetEffectWnd*>(window)) effect->SetPhase(static_cast<int>(phase));
  };
}
