/*
 * Draws and turns the figures of the restaurant being shown, and fills the shared tip panel while
 * one is hovered. The base class keeps the facing, the figure and the aura arithmetic; the
 * subclasses fetch their person's looks anew at each draw, so a change in the restaurant data
 * shows without any update call. The turning clicks and the tips both depend on the figure
 * reporting hover, not on the control's rectangle. A staff control needs m_dwEmployeeId to match
 * an employee of that restaurant, otherwise it has neither picture nor tip.
 */
#include "restaurant/RestaurantStaffCtrl.h"

#include <algorithm>

#include "core/Trace.h"
#include "platform/Time.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantUi.h"
#include "ui/MultiLineTip.h"
#include "ui/ToolkitRender.h"
#include "world/ActionQueue.h"
#include "world/MagicShowControl.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantFigureCtrl, CControlContainer)
IMPLEMENT_TAGCLASS(CRestaurantBossCtrl, CRestaurantFigureCtrl)
IMPLEMENT_TAGCLASS(CRestaurantStaffCtrl, CRestaurantFigureCtrl)
IMPLEMENT_TAGCLASS(CRestaurantChefCtrl, CRestaurantStaffCtrl)
IMPLEMENT_TAGCLASS(CRestaurantWaiterCtrl, CRestaurantStaffCtrl)

namespace {

// Vertical offset of the aura from the control's top; horizontally it shares the figure's own
// offset.
constexpr int kAuraDy = -65;
constexpr int kBossRoom = 9003;
constexpr int kAuraFloor = 11;
constexpr int kAuraFileBase = 80;

}  // namespace

// ---- CRestaurantFigureCtrl --------------------------------------------------------------------

void CRestaurantFigureCtrl::OnCreate() {
  ReSize(kWidth, kHeight);
  // StartDir is virtual, so a chef begins at direction 5 while the owner and the waiters begin at
  // 0.
  SetDir(StartDir());
}

// Keeps m_nDir and the figure's own direction equal. The turn methods wrap before calling this: a
// left turn from 0 gives (0 + 7) % 8 = 7.
void CRestaurantFigureCtrl::SetDir(int direction) {
  m_nDir = direction;
  m_figure.SetDir(direction);
}

// The turn does not consume the click; the container still receives it, and its answer is the one
// returned.
bool CRestaurantFigureCtrl::OnLeftButtonUp(int x, int y) {
  if (m_figure.IsHover()) TurnLeft();
  return CControlContainer::OnLeftButtonUp(x, y);
}

bool CRestaurantFigureCtrl::OnRightButtonUp(int x, int y) {
  if (m_figure.IsHover()) TurnRight();
  return CControlContainer::OnRightButtonUp(x, y);
}

void CRestaurantFigureCtrl::DrawFigure(const BYTE* looks, int sex, int state) {
  m_figure.SetLooksData(looks, CDrawCharacter::kLooksBytes);
  m_figure.SetSex(sex);
  m_figure.SetState(state);
  DrawWindowFigure(m_figure, m_pointer, *this, m_nScreenX + kFigureDx, m_nScreenY + kFigureDy);
}

// The weakest slot alone decides the effect: 11 and 12 give 3987, 13 and 14 give 3988, 15 and up
// give 3986. Levels 15, 13, 12 and 16 therefore yield 3987.
int CRestaurantFigureCtrl::AuraEffect(const int (&levels)[CRestaurantEmployee::kChujuSlots]) {
  const int lowest = *std::min_element(std::begin(levels), std::end(levels));
  if (lowest < kAuraFloor) return 0;
  if (lowest <= 12) return 3987;
  if (lowest <= 14) return 3988;
  return 3986;
}

int CRestaurantFigureCtrl::AuraFrame(DWORD tick, int firstFrame, int frames, int speed) {
  if (frames <= 0) return firstFrame + 1;
  // A record with no speed would divide by zero; it plays at the slowest speed instead. Slow
  // animations take twice as long.
  const int divisor = std::max(speed, 1) * GetFrameFactor();
  // One cycle lasts divisor steps of 20 ms, and the 0.5 rounds to the nearest frame. With 10
  // frames and a divisor of 50, tick 1100 gives 55 * 10 / 50 + 0.5 = 11.5, cut to 11, so the
  // result is firstFrame + 2. Multiplying as double keeps a large tick from overflowing.
  const double position = static_cast<double>(tick / 20) * frames / divisor + 0.5;
  const auto frame = static_cast<WORD>(static_cast<long long>(position));
  return frame % frames + firstFrame + 1;
}

void CRestaurantFigureCtrl::DrawAura(const CRestaurantEmployee& employee) {
  int levels[CRestaurantEmployee::kChujuSlots];
  for (int slot = 0; slot < CRestaurantEmployee::kChujuSlots; ++slot) {
    const tagChujuInfo info = employee.GetChujuInfo(slot);
    // An empty slot counts as level 0 whatever level it reports, so a single missing piece of
    // kitchenware suppresses the aura.
    levels[slot] = info.tex == 0 ? 0 : info.strengthenLevel;
  }
  const int effect = AuraEffect(levels);
  if (effect == 0) return;
  const EffectRecord* record = GetMagicShowControl().GetEffectEntry(effect);
  if (record == nullptr) return;
  const int frame = AuraFrame(GetTickCount(), record->base, record->frames, record->duration);
  ITexture* texture = tk::GetTex(record->file + kAuraFileBase, frame);
  if (texture == nullptr) return;
  // The draw mode outlives this call, so it is set only once the texture is known to exist and is
  // put back to 0 right after; otherwise later drawing would inherit the effect's blending.
  tk::SetDrawMode(record->blend);
  tk::DrawTextureNL(m_nScreenX + kFigureDx, m_nScreenY + kAuraDy, texture, kWhite);
  tk::SetDrawMode(0);
}

// ---- CRestaurantBossCtrl ----------------------------------------------------------------------

bool CRestaurantBossCtrl::OnMouseMove(int x, int y) {
  // The tip panel is shared, so it is emptied before the hover test; moving off the figure thus
  // removes the old lines too.
  g_MultiLineTip.Reset();
  if (!m_figure.IsHover()) return CControlContainer::OnMouseMove(x, y);
  const RestaurantInfo& info = Shown().GetInfo();
  g_MultiLineTip.AddLabelLine(1, "老板:", kTipValue, WireText(info.ownerName, sizeof info.ownerName));
  g_MultiLineTip.AddLine(kTipHint, "(鼠标左键左转,右键右转)");
  return true;
}

bool CRestaurantBossCtrl::Msg(int code, WPARAM first, LPARAM second) {
  return CControlContainer::Msg(code, first, second);
}

void CRestaurantBossCtrl::Draw() {
  TRACE_SCOPE("CRestaurantBossCtrl::Draw");
  if (m_bShow == 0) return;
  DrawTextureByNum(-65, -15, kBossRoom, kInterface, kWhite);
  const RestaurantInfo& info = Shown().GetInfo();
  DrawFigure(info.ownerLook, info.ownerSex, info.ownerState);
  DrawControls();
}

// ---- CRestaurantStaffCtrl ---------------------------------------------------------------------

const CRestaurantEmployee* CRestaurantStaffCtrl::GetEmployee() const { return Shown().FindEmployee(m_dwEmployeeId); }

void CRestaurantStaffCtrl::Draw() {
  TRACE_SCOPE("CRestaurantStaffCtrl::Draw");
  // Looked up at each draw instead of being kept, because the employee can leave the restaurant
  // while the control still exists.
  const CRestaurantEmployee* employee = GetEmployee();
  if (employee == nullptr || m_bShow == 0) return;
  DrawFigure(employee->GetLook(), employee->GetSex(), employee->GetState());
  if (IsChefFigure()) DrawTextureByNum(10, 0, employee->GetStaminaFace(), kMoodPackage, kWhite);
  // Drawn after the figure and the stamina face so that it lies over them, but before the child
  // controls.
  DrawAura(*employee);
  DrawControls();
}

bool CRestaurantStaffCtrl::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRestaurantStaffCtrl::OnMouseMove");
  g_MultiLineTip.Reset();
  const CRestaurantEmployee* employee = GetEmployee();
  if (employee == nullptr || !m_figure.IsHover()) return CControlContainer::OnMouseMove(x, y);
  const bool chef = IsChefFigure();
  g_MultiLineTip.AddLabelLine(1, chef ? "厨师:" : "服务员:", employee->GetTalentGrade(), employee->GetName());
  g_MultiLineTip.AddLabelLine(1, "等级:", kTipValue, Fmt("%d", employee->GetLevel()));
  if (chef)
    g_MultiLineTip.AddLabelLine(1, "经验:", kTipValue, Fmt("%u/%u", employee->GetExp(), employee->GetNextLevelExp()));
  g_MultiLineTip.AddLabelLine(1, "天赋:", kTipValue, Fmt("%d", employee->GetTalent()));
  // The maximum is not stored with the employee: it is attribute 4 times kStaminaPerPoint.
  g_MultiLineTip.AddLabelLine(1, "体力:", kTipValue,
                              Fmt("%u/%d", employee->GetStamina(), employee->GetAttr(4) * kStaminaPerPoint));
  const RestaurantInfo& info = Shown().GetInfo();
  g_MultiLineTip.AddLabelLine(1, "老板:", kTipValue, WireText(info.ownerName, sizeof info.ownerName));
  const bool canEat = employee->CanEatNow();
  // The minutes appear only for a chef who cannot eat yet; a waiter gets just the closing hint
  // line.
  if (chef && !canEat) g_MultiLineTip.AddLabelLine(1, "可进食:", kTipValue, Fmt("%u分钟", employee->GetMealMinutes()));
  g_MultiLineTip.AddLine(kTipHint, canEat ? "(可进食)" : "(不可进食)");
  return true;
}
