// The tutorial guides behind the server's messages and the root window's keys: the step replies
// of the main and the home guide, the map change that ends both, the items that arrive in a
// package, and the question whether a guide runs. A new session starts with both guides cleared.
#include "gamedata/StaticData.h"
#include "mainwnd/RootKeyServices.h"
#include "protocol/ProtocolServices.h"
#include "quests/NewbieGuide.h"
#include "protocol/Wiring.h"

namespace {

CNewbieGuide* ServerGuide(int guide) {
  if (guide == 0) return &CMainGuide;
  if (guide == 1) return &g_HomeGuide;
  return nullptr;
}

void ClearServerGuides() {
  if (CMainGuide.IsRunning()) CMainGuide.Clear();
  if (g_HomeGuide.IsRunning()) g_HomeGuide.Clear();
}

}  // namespace

void InstallGuideLink() {
  ProtocolServices& services = GetProtocolServices();
  services.newbieGuideSetStep = [](int guide, int step) {
    if (CNewbieGuide* owner = ServerGuide(guide)) owner->SetStep(step);
  };
  services.newbieGuideRunning = [](int guide) {
    const CNewbieGuide* owner = ServerGuide(guide);
    return owner != nullptr && owner->IsRunning();
  };
  services.newbieGuideClear = ClearServerGuides;
  services.newbieCheckItemStep = [](int pack, int looks) {
    CMainGuide.CheckItemStep(static_cast<WORD>(pack), static_cast<WORD>(looks));
    g_HomeGuide.CheckItemStep(static_cast<WORD>(pack), static_cast<WORD>(looks));
  };
  RootKeyServices().guideRunning = [] { return CMainGuide.IsRunning(); };
}

namespace {

const DataStep kResetGuides{DataStage::Reset, 67, ClearServerGuides};

}  // namespace
