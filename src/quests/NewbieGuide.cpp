#include "quests/NewbieGuide.h"

#include <utility>

#include "core/Trace.h"
#include "ui/ToolkitServices.h"
#include "world/WorldServices.h"

CNewbieGuide CMainGuide(kGuideMain);
CNewbieGuide CHomeGuide(kGuideHouse);
CNewbieGuide CGardenGuide(kGuideGarden);
CNewbieGuide CRestaurantGuide(kGuideRestaurant);

namespace {

CNewbieGuide* FindGuide(int guide) {
  if (guide == kGuideMain) return &CMainGuide;
  if (guide == kGuideHouse) return &CHomeGuide;
  if (guide == kGuideGarden) return &CGardenGuide;
  if (guide == kGuideRestaurant) return &CRestaurantGuide;
  return nullptr;
}

// The world view and the hands-free assistant ask whether the main (0) or the house guide (1)
// runs.
const bool kGuideQuestionInstalled = [] {
  GetWorldServices().isGuideRunning = [](int guide) {
    const CNewbieGuide* owner = guide == 0 ? &CMainGuide : guide == 1 ? &CHomeGuide : nullptr;
    return owner != nullptr && owner->IsRunning();
  };
  return true;
}();

}  // namespace

void InstallGuideServices() {
  ToolkitServices& services = GetToolkitServices();
  services.getGuideStep = [](int guide, GuideStepRef& ref) {
    CNewbieGuide* owner = FindGuide(guide);
    CNewbieGuide::Step* step = owner != nullptr ? owner->GetCurStep() : nullptr;
    if (step == nullptr) return false;
    ref = GuideStepRef{step->aim, step->tip.c_str(), &step->flags, step->key};
    return true;
  };
  services.nextGuideStep = [](int guide) {
    if (CNewbieGuide* owner = FindGuide(guide)) owner->NextStep();
  };
}

void CNewbieGuide::SetSteps(std::vector<Step> steps) {
  TRACE_SCOPE("CNewbieGuide::SetSteps");
  m_steps = std::move(steps);
  Clear();
}

int CNewbieGuide::GetKey() const { return IsRunning() ? m_steps[static_cast<std::size_t>(m_nCurrent)].key : 0; }

void (*CNewbieGuide::s_pfnStepChanged)() = nullptr;

namespace {

void TellStepChanged() {
  if (CNewbieGuide::s_pfnStepChanged != nullptr) CNewbieGuide::s_pfnStepChanged();
}

}  // namespace

void CNewbieGuide::Clear() {
  m_nCurrent = -1;
  TellStepChanged();
}

void CNewbieGuide::GotoStep(int key) {
  TRACE_SCOPE("CNewbieGuide::GotoStep");
  m_nCurrent = -1;
  for (std::size_t i = 0; i < m_steps.size(); ++i) {
    if (m_steps[i].key != key) continue;
    m_nCurrent = static_cast<int>(i);
    m_steps[i].flags = 0;
    break;
  }
  TellStepChanged();
}

void CNewbieGuide::NextStep() {
  TRACE_SCOPE("CNewbieGuide::NextStep");
  if (!IsRunning()) return;
  if (static_cast<std::size_t>(m_nCurrent) + 1 >= m_steps.size()) {
    Clear();
    return;
  }
  ++m_nCurrent;
  m_steps[static_cast<std::size_t>(m_nCurrent)].flags = 0;
  TellStepChanged();
}

CNewbieGuide::Step* CNewbieGuide::GetCurStep() {
  return IsRunning() ? &m_steps[static_cast<std::size_t>(m_nCurrent)] : nullptr;
}
