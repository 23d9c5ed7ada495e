/*
 * Keeps the furniture piece being upgraded, the pending piece and the last result for the upgrade
 * windows. The records are private copies, so a change to a package good arrives here through
 * UpdateTarget.
 */
#include "housing/FurUpgrade.h"

#include "core/Trace.h"
#include "housing/HouseHelpers.h"
#include "ui/MainWin.h"

CFurUpgradeState g_FurUpgradeState;

namespace {

constexpr WORD kMostAppraised = 100;
constexpr int kElements = 5;
constexpr int kClimbMs = 2000;
constexpr int kGrowthWrap = 10000;

}  // namespace

bool IsUpgradableFurniture(const CGoodRecord* good) {
  if (good == nullptr) return false;
  const GoodWire& wire = good->Wire();
  // AC2 may be 100 at most; 101 already rules the piece out.
  if (wire.StdMode != CGoodRecord::kFurnitureStdMode || wire.AC2 > kMostAppraised) return false;
  return wire.MAC2 != 35 && wire.MAC2 != 37 && wire.MAC2 != 39;
}

std::vector<std::string> FengShuiUnits(const CGoodRecord& good) {
  TRACE_SCOPE("FengShuiUnits");
  std::vector<std::string> units;
  for (int element = 0; element < kElements; ++element)
    for (int level = good.GetFengShui(element); level > 0; --level) units.emplace_back(GetElementName(element));
  return units;
}

std::string FengShuiText(const CGoodRecord& good) {
  std::string text;
  for (const std::string& unit : FengShuiUnits(good)) text += unit;
  return text;
}

int ShownGrowth(int growthWord, int gain, int elapsedMs) {
  int shown = growthWord;
  // The word is already the new growth, so the part not yet climbed is taken off: word 500 and
  // gain 200 show 300 at 0 ms, 350 at 500 ms and 500 from 2000 ms. Word 50 with gain 200 starts at
  // -150, shown as 9850.
  if (elapsedMs < kClimbMs) shown = growthWord - static_cast<int>(gain * (kClimbMs - elapsedMs) * 0.0005);
  return shown < 0 ? shown + kGrowthWrap : shown;
}

void CFurUpgradeState::Store(std::unique_ptr<CGoodRecord>& record, const CGoodRecord* good) {
  // The record object is reused once made, and clearing sets its id to 0 instead of freeing it.
  // Callers must therefore test the id as well as the pointer.
  if (record == nullptr) record = std::make_unique<CGoodRecord>();
  if (good != nullptr)
    record->Copy(*good);
  else
    record->SetId(0);
}

void CFurUpgradeState::SetTarget(const CGoodRecord* good) {
  TRACE_SCOPE("CFurUpgradeState::SetTarget");
  Store(m_target, good);
}

void CFurUpgradeState::SetPending(const CGoodRecord* good) {
  TRACE_SCOPE("CFurUpgradeState::SetPending");
  Store(m_pending, good);
}

void CFurUpgradeState::TakePending() {
  TRACE_SCOPE("CFurUpgradeState::TakePending");
  // The pending piece stays stored; if none was ever set, the target is cleared.
  SetTarget(m_pending.get());
}

bool CFurUpgradeState::HasFengShui() const {
  // A zero id also covers the null target, so the loop may dereference it.
  if (TargetId() == 0) return false;
  for (int element = 0; element < kElements; ++element)
    if (m_target->GetFengShui(element) != 0) return true;
  return false;
}

void CFurUpgradeState::OpenResult() const {
  TRACE_SCOPE("CFurUpgradeState::OpenResult");
  if (m_resultMode == kPlainResult || m_resultMode == kDoubledResult)
    RootWndMsg(kResultWnd, 1, m_resultMode);
}

void CFurUpgradeState::UpdateTarget(const CGoodRecord& good) {
  TRACE_SCOPE("CFurUpgradeState::UpdateTarget");
  if (m_target != nullptr && m_target->Wire().id == good.Wire().id) SetTarget(&good);
}

void CFurUpgradeState::SetResult(WORD gain, int mode) {
  m_gain = gain;
  m_resultMode = mode;
}
