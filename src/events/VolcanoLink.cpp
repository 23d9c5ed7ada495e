// How the rest of the client reaches the volcano island, the activity notices and the puppet
// windows: the server messages' slots, the item counters, the root window's island HUD and
// notice windows, the start-up load of the dialog scripts and the session resets.
#include "events/VolcanoLink.h"

#include "events/ActivityBulletinMgr.h"
#include "events/PuppetWnds.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/GoodRefresh.h"
#include "gamedata/StaticData.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "protocol/ProtocolServices.h"

namespace {

void LoadVolcanoTable() { g_VolcanoTextTable.AutoLoadFile("../data/help/volcano"); }
void ClearVolcanoCounters() { g_VolcanoIslandMgr.ClearCounters(); }
void ClearBulletins() { g_ActivityBulletinMgr.Clear(); }

const DataStep kLoadVolcano{DataStage::Startup, 340, LoadVolcanoTable};
const DataStep kStartBulletins{DataStage::Startup, 281, ClearBulletins};
const DataStep kResetVolcano{DataStage::Reset, 88, ClearVolcanoCounters};
const DataStep kResetBulletins{DataStage::Reset, 89, ClearBulletins};
const DataStep kLeaveBulletins{DataStage::LeaveGame, 54, ClearBulletins};

}  // namespace

void InstallVolcanoLink() {
  ProtocolServices& services = GetProtocolServices();
  services.volcanoUpdateTeam = [](const char* name, int kind, int value) {
    g_VolcanoTeamAdcMgr.UpdateTeam(name, kind, value);
  };
  services.volcanoReset = [] { g_VolcanoIslandMgr.Reset(); };
  services.volcanoParseProperty = [](const char* data, std::size_t length) {
    g_VolcanoIslandMgr.ParseProperty(data, length);
  };
  services.volcanoStateFlag = [](int flag) { return g_VolcanoIslandMgr.StateFlag(flag); };
  services.volcanoTeamClear = [] { g_VolcanoTeamAdcMgr.ClearMembers(); };
  services.volcanoTeamRebuild = [] { g_VolcanoTeamAdcMgr.RebuildMembers(); };
  services.activityBulletinPush = [](const char* text, DWORD colour, int first, int second) {
    g_ActivityBulletinMgr.PushActivity(text, colour, first, second);
  };
  services.setPuppetIntroValue = [](int value) { CBUOUIntroduceWnd::s_nLastValue = value; };
  GoodRefresh().countItemsOfKind268 = [] { g_VolcanoIslandMgr.CountItemsOfKind268(); };

  RootServices& root = GetRootServices();
  root.volcanoMonitorShown = [] {
    const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
    return (island.VolcanoStateFlag5() || island.VolcanoStateFlag6()) && island.m_byMonHidden == 0;
  };
  root.volcanoWizardShown = [] {
    return g_VolcanoIslandMgr.VolcanoStateFlag6() && g_VolcanoIslandMgr.m_byWizardMagic != 0;
  };

  FeatureWndCallsTable& calls = FeatureWndCalls();
  calls.createBulletinWnd = [](int kind) { return g_ActivityBulletinMgr.CreateWnd(kind); };
  calls.buouSetData = [](CControl* window, int scene, WPARAM lock) {
    if (auto* cartoon = dynamic_cast<CBUOUIntroduceWnd*>(window)) {
      cartoon->SetScene(scene);
      cartoon->SetLock(static_cast<int>(lock));
    }
  };
  calls.puppetSetMode = [](CControl* window, LPARAM phase) {
    if (auto* effect = dynamic_cast<CPuppetEffectWnd*>(window)) effect->SetPhase(static_cast<int>(phase));
  };
}
