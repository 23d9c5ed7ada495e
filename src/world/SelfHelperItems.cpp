// The own-character helper's item services: using an item by id, and the marbles (counting the
// usable ones, automatic use, the check the hands-free assistant runs).
#include <algorithm>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRefresh.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/ChatNotice.h"
#include "world/SelfHelper.h"
#include "world/Wiring.h"

namespace {

// Tested against statusMask2 of the own record.
constexpr DWORD kMarbleOptionBit = 0x08;  // flag word bit 3
constexpr int kUseTarget = 253;
constexpr int kAutoMarbleBox = 1602;
constexpr int kSystemNotice = 11;

// One marble kind: the class it is for and its level range, both bounds included.
struct MarbleKind {
  int classId;
  int lowest;
  int highest;
};
// The index of a row is the marble's shape, as GetShape returns it, so rows must not be reordered.
// Shape 5, for example, is for class 1 at levels 41 to 56.
constexpr MarbleKind kMarbleTable[CSelfHelper::kMarbleKinds] = {
    {0, 0, 0}, {0, 1, 40}, {0, 41, 56}, {0, 57, 80}, {1, 1, 40}, {1, 41, 56}, {1, 57, 80}, {0, 81, 99}, {1, 81, 99},
};


// A true answer also proves that g_pSelfData is set; UpdateHoodleNum and CallUseHoodle use the
// pointer after this test alone.
bool MarbleOptionOn() { return g_pSelfData != nullptr && (SelfRecord().statusMask2 & kMarbleOptionBit) != 0; }

// A kind outside the table holds no level, so ReviewAutoMarble can pass m_nLastHoodleType
// unchecked. Kind 2 holds 41 and 56 but not 57.
bool KindHoldsLevel(int kind, int level) {
  if (kind < 0 || kind >= CSelfHelper::kMarbleKinds) return false;
  return level >= kMarbleTable[kind].lowest && level <= kMarbleTable[kind].highest;
}

// A stack whose count is 0 still counts as one item.
int StackSize(const CGoodRecord& good) { return std::max<int>(1, good.Wire().count); }

void Notice(const char* text) { ShowChatNotice(text, kSystemNotice); }

}  // namespace

// Callers must have ruled out a null g_pGameControl and a use already pending; otherwise an older
// pending use would be taken for this one's success.
bool CSelfHelper::SendUse(const CGoodRecord& good, int pack, int slot) {
  // The request builder makes the use pending when it accepts it; while one is pending no use
  // starts, so a pending use afterwards is this one.
  g_pGameControl->SEND_Use_Item(&good, pack, slot, kUseTarget, 0, 0, 0, 0);
  return CheckSubmit();
}

// Sends at most one request, for the first usable good with this id in pack order. False means
// that nothing was found or that the request was not accepted.
bool CSelfHelper::UseItem(DWORD id) {
  TRACE_SCOPE("CSelfHelper::UseItem");
  if (id == 0 || CheckSubmit() || g_pGameControl == nullptr) return false;
  for (int pack = 0; pack < CCtrlGoodIcon::kPackCount; ++pack) {
    if (pack == CCtrlGoodIcon::kPackMouse && CCtrlGoodIcon::Mouse().state == 0) continue;
    CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
    // A pack without a head gets size 0, so its slots are never read.
    const int size = head != nullptr ? CCtrlGoodIcon::FindPackMax(pack) : 0;
    for (int slot = 0; slot < size; ++slot) {
      CGoodRecord& good = head[slot];
      if (good.Wire().id != id) continue;
      // An unusable match ends the search of this pack only; the outer loop goes on with the next
      // pack.
      if (!CCtrlGoodIcon::IsUsableGood(&good)) break;
      return SendUse(good, pack, slot);
    }
  }
  return false;
}

// The shape picks the table row, so it is checked against the table size before it is used. Class
// 9 appears in no row and fits shape 1 only, which limits it to levels 1 to 40.
bool CSelfHelper::IsUsableHoodle(const CGoodRecord& good) {
  if (g_pSelfData == nullptr || good.IsEmpty() || good.Wire().StdMode != kMarbleType) return false;
  const int kind = good.GetShape();
  if (kind >= kMarbleKinds) return false;
  const int classId = SelfRecord().classId;
  const bool classFits = kMarbleTable[kind].classId == classId || (kind == 1 && classId == 9);
  return classFits && KindHoldsLevel(kind, SelfRecord().level);
}

// True only where a range begins (0, 1, 41, 57 or 81): level 50 lies inside a range but answers
// false.
bool CSelfHelper::IsHoodleLevel(int level) {
  return std::any_of(std::begin(kMarbleTable), std::end(kMarbleTable),
                     [level](const MarbleKind& kind) { return kind.lowest == level; });
}

// Counts from zero each time. The value is the own marbleCount plus stack size times AC1: a
// marbleCount of 5 and a stack of 3 with AC1 100 give a value of 305 and a count of 3. With the
// option off both stay 0.
void CSelfHelper::UpdateHoodleNum() {
  TRACE_SCOPE("CSelfHelper::UpdateHoodleNum");
  m_nHoodleValue = m_nHoodleCount = 0;
  if (!MarbleOptionOn()) return;
  m_nHoodleValue = SelfRecord().marbleCount;
  const auto add = [this](const CGoodRecord& good) {
    if (!IsUsableHoodle(good)) return;
    m_nHoodleValue += StackSize(good) * good.Wire().AC1;
    m_nHoodleCount += StackSize(good);
    // The last marble counted wins, so one on the mouse overrides the bag. If none is usable, the
    // former kind stays.
    m_nLastHoodleType = good.GetShape();
  };
  for (const CGoodRecord& good : g_pSelfData->GetBag()) add(good);
  const MouseGood& mouse = g_pSelfData->m_mouseGood;
  if (mouse.state == 1 || mouse.state == 3) add(mouse.good);
}

// True means that nothing more is needed now: the option is off, marbleCount is not yet used up,
// or a request was accepted. The pending flag is raised before the checks, and here only an
// accepted request lowers it.
bool CSelfHelper::CallUseHoodle() {
  TRACE_SCOPE("CSelfHelper::CallUseHoodle");
  if (!MarbleOptionOn()) return true;
  m_bMarblePending = true;
  if (CheckSubmit()) return false;
  if (SelfRecord().marbleCount != 0) return true;
  // marbleCount is 0 here, but m_nHoodleValue is as old as the last UpdateHoodleNum, so this
  // relies on the recount after bag changes.
  if (!m_bAutoUse || m_nHoodleValue == 0 || g_pGameControl == nullptr) return false;
  const MouseGood& mouse = g_pSelfData->m_mouseGood;
  // The loop below looks through the bag only, so a usable marble on the mouse is returned before
  // the scan.
  if (mouse.state != 0 && IsUsableHoodle(mouse.good)) CCtrlGoodIcon::ReturnItems(0, 0);
  const std::span<const CGoodRecord> bag = g_pSelfData->GetBag();
  for (std::size_t slot = 0; slot < bag.size(); ++slot) {
    if (!IsUsableHoodle(bag[slot])) continue;
    // A refused request (input held, busy, too fast) keeps the flag for the next check.
    if (!SendUse(bag[slot], CCtrlGoodIcon::kPackBag, static_cast<int>(slot))) return false;
    m_bMarblePending = false;
    return true;
  }
  return false;
}

// Switching off also drops a pending marble; switching on asks for one at once.
void CSelfHelper::SetAutoUseFlag(bool on) {
  TRACE_SCOPE("CSelfHelper::SetAutoUseFlag");
  m_bAutoUse = on;
  m_bMarblePending = on;
}

void CSelfHelper::ReviewAutoMarble(bool levelChanged, bool classChangedTo1, bool countChanged) {
  TRACE_SCOPE("CSelfHelper::ReviewAutoMarble");
  if (g_pSelfData == nullptr) return;
  // Only the level range of the last counted kind is tested: with kind 1 (levels 1 to 40), rising
  // from 40 to 41 switches automatic use off, while rising from 39 to 40 does not.
  if (m_bAutoUse && ((levelChanged && !KindHoldsLevel(m_nLastHoodleType, SelfRecord().level)) || classChangedTo1)) {
    SetAutoUseFlag(false);
    Notice("当前自动使用的弹珠不符合当前角色级别，自动使用弹珠功能被关闭。");
    return;
  }
  // From here on only a marbleCount that has just changed to 0 matters.
  if (!countChanged || SelfRecord().marbleCount != 0) return;
  if (m_bAutoUse && m_nHoodleValue == 0) {
    SetAutoUseFlag(false);
    Notice("弹珠数量不够，自动使用弹珠功能被关闭。");
    return;
  }
  CallUseHoodle();
}

namespace {


// The marble box's OK: automatic use toggles and the next marble is tried.
void ToggleAutoMarble(CMainWnd& root, const BoxAnswer&) {
  CSelfHelper* helper = OwnHelper();
  if (helper == nullptr) return;
  // The toggle comes first because CallUseHoodle reads the new flag.
  helper->SetAutoUseFlag(!helper->GetAutoUseFlag());
  helper->CallUseHoodle();
  root.Msg(kCmdRefreshPanel, 0, 0);
}

constexpr BoxAnswerEntry kMarbleAnswers[] = {
    {kAutoMarbleBox, BoxAnswerKind::kRootOk, ToggleAutoMarble},
    {kAutoMarbleBox, BoxAnswerKind::kQueued, ToggleAutoMarble},
};

}  // namespace

// A changed bag record recounts the marbles.
void InstallMarbleSlots() {
  EnterBoxAnswers(kMarbleAnswers);
  // The helper is looked up on every call, so no pointer to it is kept here.
  GoodRefresh().updateHoodleNum = [] {
    if (CSelfHelper* helper = OwnHelper()) helper->UpdateHoodleNum();
  };
}
