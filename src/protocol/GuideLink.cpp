// The main guide behind the root window's keys: whether it runs. A new session starts with the
// main and the home guide cleared.
#include "gamedata/StaticData.h"
#include "mainwnd/RootKeyServices.h"
#include "quests/NewbieGuide.h"
#include "protocol/Wiring.h"

void InstallGuideLink() {
  RootKeyServices().guideRunning = [] { return CMainGuide.IsRunning(); };
}

namespace {

const DataStep kResetGuides{DataStage::Reset, 67, ClearServerGuides};

}  // namespace
