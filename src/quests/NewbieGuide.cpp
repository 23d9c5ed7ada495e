/*
 * Runs the step tables of the tutorial guides and matches what the player did against the current
 * step. A report looks the current step up by key, compares its arguments with that step's fields
 * and calls Finish on a match; GotoStep and NextStep move the key, start the step found there and
 * tell the step-changed hook. The table is built by the first GotoStep and destroyed by Clear, so
 * a step pointer must not be kept across a clearing or a rebuild. Walk links act on the main
 * guide, whose walker FollowLink sends off.
 */
#include "quests/NewbieGuide.h"

#include <cstdlib>
#include <strings.h>
#include <utility>

#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "housing/HouseScene.h"
#include "quests/QuestWndHelpers.h"
#include "ui/MainWin.h"
#include "world/GameWnd.h"
#include "world/RouteWalker.h"
#include "quests/Wiring.h"

CNewbieGuide CMainGuide(kGuideMain);
CHomeGuide g_HomeGuide;
CGardenGuide g_GardenGuide;
CRestaurantGuide g_RestaurantGuide;

WORD CNewbieGuide::s_wGuideItem = 0;
void (*CNewbieGuide::s_pfnStepChanged)(bool cleared) = nullptr;

namespace {

constexpr int kPromptWnd = 4382;
constexpr int kPromptRefresh = 6;
constexpr int kWalkerGuideMode = 2;

void TellStepChanged(bool cleared) {
  if (CNewbieGuide::s_pfnStepChanged != nullptr) CNewbieGuide::s_pfnStepChanged(cleared);
}

}  // namespace

// The house scene reports furniture picks and placements to the house tutorial.
void InstallPlaceStep() {
  // The casts narrow the operation and kind to 16 bits like the step fields, so a kind of -1
  // arrives as 0xFFFF and matches a step whose aimSlot is kAnySlot.
  CHouseScene::s_checkPlaceStep = [](int operation, int kind, int subOperation, int value) {
    return g_HomeGuide.CheckPlaceStep(static_cast<WORD>(operation), static_cast<WORD>(kind), subOperation, value);
  };
}

CNewbieGuide* FindGuide(int toolkitGuide) {
  switch (toolkitGuide) {
    case kGuideMain:
      return &CMainGuide;
    case kGuideHouse:
      return &g_HomeGuide;
    case kGuideGarden:
      return &g_GardenGuide;
    case kGuideRestaurant:
      return &g_RestaurantGuide;
    default:
      return nullptr;
  }
}

void ClearServerGuides() {
  // Clear tells the step-changed hook even when the guide is idle, so the running test keeps idle
  // guides from reporting a clearing.
  if (CMainGuide.IsRunning()) CMainGuide.Clear();
  if (g_HomeGuide.IsRunning()) g_HomeGuide.Clear();
}

void InstallGuideServices() {
  ToolkitServices& services = GetToolkitServices();
  // A control's aim key names the step key it points at.
  services.getGuideStep = [](int guide, GuideStepRef& ref) {
    CNewbieGuide* owner = FindGuide(guide);
    CGuideStep* step = owner != nullptr ? owner->GetCurStep() : nullptr;
    if (step == nullptr) return false;
    // The toolkit gets the address of the live step's state. The address holds only until Clear or
    // a rebuild destroys the step.
    ref = GuideStepRef{step->key, step->hint.c_str(), reinterpret_cast<DWORD*>(&step->state), step->key};
    return true;
  };
  services.nextGuideStep = [](int guide) {
    if (CNewbieGuide* owner = FindGuide(guide)) owner->NextStep();
  };
}

// ---- Steps ----------------------------------------------------------------------------------

void CGuideStep::CommonStart() {
  TRACE_SCOPE("CGuideStep::CommonStart");
  // Without the reset, a click left from an earlier showing would still stand in bit 0 when the
  // step starts again.
  state = 0;
  RootWndMsg(CNewbieGuide::kGuideWindowCmd, key, 0);
}

void CGuideStep::ServerGuideStart() {
  TRACE_SCOPE("CGuideStep::ServerGuideStart");
  PushFrameMsg(kPromptWnd, kPromptRefresh, 0, nullptr);
  // Only a walk step acts on its own here. One without a link has nowhere to go, so it is reported
  // at once.
  if (kind != kWalk) return;
  if (!link.empty()) {
    CNewbieGuide::FollowLink(link.c_str());
  } else {
    Report();
  }
}

// ---- The guide ------------------------------------------------------------------------------

CNewbieGuide::CNewbieGuide(int toolkitGuide) : m_nGuide(toolkitGuide) {}
// Defaulted here, where CRouteWalker is complete; the header only declares it, and a unique_ptr
// cannot delete an incomplete type.
CNewbieGuide::~CNewbieGuide() = default;
CHomeGuide::CHomeGuide() : CNewbieGuide(kGuideHouse) {}
CGardenGuide::CGardenGuide() : CNewbieGuide(kGuideGarden) {}
CRestaurantGuide::CRestaurantGuide() : CNewbieGuide(kGuideRestaurant) {}

// The loaded flag drops first, so GetCurStep answers null from then on, and the hook runs last,
// when the guide is already empty.
void CNewbieGuide::Clear() {
  TRACE_SCOPE("CNewbieGuide::Clear");
  m_bLoaded = 0;
  m_steps.clear();
  m_nKey = 0;
  // The world view must not follow a walker that is gone.
  if (m_bWalkerActive) SetWorldViewWalker(nullptr);
  m_bWalkerActive = false;
  m_pWalker.reset();
  TellStepChanged(true);
}

CGuideStep* CNewbieGuide::FindStep(int key) const {
  for (const auto& step : m_steps) {
    // The argument is cut to 16 bits to fit the step keys: 65538 finds step 2, and -1 looks for
    // 65535.
    if (static_cast<int>(step->key) == (key & 0xFFFF)) return step.get();
  }
  return nullptr;
}

int CNewbieGuide::GotoStep(int key) {
  TRACE_SCOPE("CNewbieGuide::GotoStep");
  if (!IsRunning()) BuildSteps();
  m_nKey = key & 0xFFFF;
  CGuideStep* step = FindStep(m_nKey);
  if (step == nullptr) {
    // An unknown key ends the guide, so key 0 stops it as long as no step bears that key.
    Clear();
    return 0;
  }
  const int shown = step->Start();
  TellStepChanged(false);
  return shown;
}

int CNewbieGuide::SetStep(int key) {
  TRACE_SCOPE("CNewbieGuide::SetStep");
  if (key == 2) BuildSteps();
  return GotoStep(key);
}

int CNewbieGuide::NextStep() {
  TRACE_SCOPE("CNewbieGuide::NextStep");
  if (CGuideStep* step = GetCurStep()) step->Finish();
  if (!IsRunning()) return 0;  // the step's finish may have moved the guide on or ended it
  const int next = m_nKey + 1;
  // Keys must follow one another without a gap: after step 7 only key 8 is looked for, and a table
  // that continues at 9 is cleared instead.
  if (FindStep(next) != nullptr) {
    GotoStep(next);
  } else {
    Clear();
  }
  return 0;
}

void CNewbieGuide::CheckWindowStep(int windowCmd, int opened) {
  TRACE_SCOPE("CNewbieGuide::CheckWindowStep");
  CGuideStep* step = GetCurStep();
  if (step != nullptr && step->kind == GuideStepDesc::kWindow && step->target == windowCmd && step->value == opened)
    step->Finish();
}

void CNewbieGuide::CheckItemStep(WORD pack, WORD looks) {
  TRACE_SCOPE("CNewbieGuide::CheckItemStep");
  CGuideStep* step = GetCurStep();
  if (step != nullptr && step->kind == GuideStepDesc::kItem && step->target == pack && step->value == looks)
    step->Finish();
}

int CNewbieGuide::CheckTackStep(WORD pack, int looks, int /*ignored*/) {
  TRACE_SCOPE("CNewbieGuide::CheckTackStep");
  CGuideStep* step = GetCurStep();
  // The picture is compared with the guide item shared by the whole class, not with the step's own
  // value.
  if (step == nullptr || pack != kTackPack || step->kind != GuideStepDesc::kTack || looks != s_wGuideItem) return 0;
  return step->Finish();
}

int CNewbieGuide::CheckPlaceStep(WORD operation, WORD elementKind, int subOperation, int value) {
  TRACE_SCOPE("CNewbieGuide::CheckPlaceStep");
  CGuideStep* step = GetCurStep();
  // Here aimPack holds the operation and aimSlot the element kind. All four fields must match,
  // while the step's kind is not tested.
  if (step == nullptr || step->aimPack != operation || step->aimSlot != elementKind || step->target != subOperation ||
      step->value != value)
    return 0;
  return step->Finish();
}

bool CNewbieGuide::IsIconTarget(const GuideItem* item, int pack, int slot) const {
  const CGuideStep* step = GetCurStep();
  if (step == nullptr || item == nullptr) return false;
  switch (step->kind) {
    case GuideStepDesc::kItem:
    case GuideStepDesc::kTack:
      if (pack != step->aimPack) return false;
      // With kAnySlot the item is recognised by its picture wherever it lies in the pack;
      // otherwise the slot alone decides, whatever item it holds.
      if (step->aimSlot == GuideStepDesc::kAnySlot) return item->looks == step->value;
      return slot == step->aimSlot;
    case GuideStepDesc::kPlace:
      // Placement steps mark bag icons only when their operation is 1, either by slot or, for
      // sub-operation 1, by the furniture's element kind.
      if (pack != kWholeBagPack || step->aimPack != 1) return false;
      if (step->aimSlot != GuideStepDesc::kAnySlot) return slot == step->aimSlot;
      return step->target == 1 && item->elementKind == step->value;
    default:
      return false;
  }
}

void CNewbieGuide::FollowLink(const char* link) {
  TRACE_SCOPE("CNewbieGuide::FollowLink");
  CNewbieGuide& guide = CMainGuide;
  if (guide.m_pWalker == nullptr) guide.BuildSteps();
  const long number = std::strtol(link, nullptr, 10);
  // A link that starts with a positive number is a jump. In a table of 20 steps, 5 starts step 5,
  // 2 rebuilds the table first, and 21 goes to key 0. Text without leading digits makes strtol
  // return 0 and is walked to as a name.
  if (number > 0 && static_cast<std::size_t>(number) > guide.m_steps.size()) {
    guide.GotoStep(0);
  } else if (number > 0) {
    guide.SetStep(static_cast<int>(number));
  } else if (CRouteWalker* walker = guide.m_pWalker.get()) {
    walker->m_nMode = kWalkerGuideMode;
    walker->Enable(true);
    walker->GoTo(link);
    walker->SetArrivalCallback([](const WalkDest& destination) { CMainGuide.OnWalkerArrived(destination.name); });
    SetWorldViewWalker(walker);
    guide.m_bWalkerActive = true;
  }
}

int CNewbieGuide::OnWalkerArrived(const char* name) {
  TRACE_SCOPE("CNewbieGuide::OnWalkerArrived");
  CGuideStep* step = GetCurStep();
  if (step == nullptr || step->link.empty()) return 0;
  // Names compare without regard to case. Any arrival during a linked step answers 1, even at
  // another place; 0 means there was no step or no link.
  if (name != nullptr && strcasecmp(step->link.c_str(), name) == 0) step->Finish();
  return 1;
}

// The guide takes ownership, and the assignment destroys the walker it held before.
void CNewbieGuide::SetWalker(std::unique_ptr<CRouteWalker> walker) { m_pWalker = std::move(walker); }
