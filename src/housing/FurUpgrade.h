// The furniture upgrade shared by the neighbour mouse's windows: which goods may be upgraded,
// the feng-shui text of a good, the piece being upgraded and the one last used from a package,
// and the result of the last upgrade (the growth gained and whether it was the doubled one
// after a won mouse game).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"

// An appraised furniture piece that the mouse can still improve.
bool IsUpgradableFurniture(const CGoodRecord* good);
// The element names in element order, each repeated as often as its level; empty without
// feng-shui. Five elements at level 7 make 35 names, so the text has no fixed size.
std::string FengShuiText(const CGoodRecord& good);
// One element name per level unit, in element order (the choices of the attribute change).
std::vector<std::string> FengShuiUnits(const CGoodRecord& good);
// The growth word the result window shows t ms after it opened: it climbs from the old growth
// to the new one in two seconds; a negative value wraps by adding 10000.
int ShownGrowth(int growthWord, int gain, int elapsedMs);

class CFurUpgradeState {
 public:
  enum ResultMode : int { kNoResult = -1, kPlainResult = 0, kDoubledResult = 1 };
  static constexpr int kResultWnd = 4405;

  void SetTarget(const CGoodRecord* good);
  void SetPending(const CGoodRecord* good);
  // The menu for the mouse has arrived: the pending piece becomes the target.
  void TakePending();
  bool HasFengShui() const;
  // Opens the result window for an ordinary or doubled result; nothing without a result.
  void OpenResult() const;
  // A package good changed: the target with its id follows it.
  void UpdateTarget(const CGoodRecord& good);
  void SetResult(WORD gain, int mode);
  void ClearResult() { m_resultMode = kNoResult; }

  // The target, or null before the first use.
  CGoodRecord* GetTarget() const { return m_target.get(); }
  DWORD TargetId() const { return m_target != nullptr ? m_target->Wire().id : 0; }
  WORD GetGain() const { return m_gain; }
  int GetResultMode() const { return m_resultMode; }

 private:
  static void Store(std::unique_ptr<CGoodRecord>& record, const CGoodRecord* good);

  std::unique_ptr<CGoodRecord> m_target;
  std::unique_ptr<CGoodRecord> m_pending;
  WORD m_gain = 0;
  int m_resultMode = kNoResult;
};

extern CFurUpgradeState g_FurUpgradeState;
