#include "hud/PlayerMonWnd.h"

#include "core/Trace.h"
#include "hud/MonitorValues.h"
#include "ui/ButtonR.h"
#include "ui/MainWin.h"
#include "world/OwnPortrait.h"

IMPLEMENT_TAGCLASS(CPlayerMonWnd, CCtrlWindowS)
// At the top-left corner of the screen (a saved place of 1 is the first pixel).
WindowClassState CPlayerMonWnd::s_classState{1, 1, 0, true, 0, 0};

namespace {

constexpr int kNewbieMask = 8;
constexpr float kOwnPortraitScale = 0.8f;

constexpr MonitorValue kValues[] = {
    {CSelfHelper::kValueHP, CSelfHelper::kValueBar, {92, 4, 73, 8}, 0xFFF03214},
    {CSelfHelper::kValueMP, CSelfHelper::kValueBar, {92, 19, 73, 8}, 0xFF00B4F0},
    {CSelfHelper::kValueEnergy, CSelfHelper::kValueBar, {92, 34, 73, 8}, 0xFFFFFF00},
    {CSelfHelper::kValueLevel, CSelfHelper::kValueNumber, {65, 47, 21, 22}, 0xFF00FFFF},
    {CSelfHelper::kValueExp, CSelfHelper::kValuePercent, {88, 52, 22, 12}, 0xFFFFFFFF},
};

}  // namespace

void CPlayerMonWnd::OnCreate() {
  TRACE_SCOPE("CPlayerMonWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  ReSize(kWidth, kHeight);
  m_nNewbieUnlock = kNewbieMask;
  m_pPortraitButton = new CCtrlButtonR;
  AddControl(m_pPortraitButton, -1);
  m_pPortraitButton->Create(this, kPortraitOrigin.x, kPortraitOrigin.y, kPortraitButton, 0);
  // The portrait reacts only where its picture is opaque.
  m_pPortraitButton->m_bTexHitTest = 1;
}

bool CPlayerMonWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPlayerMonWnd::Msg");
  if (code == kNtClicked && m_pPortraitButton != nullptr && ParamCtrl(second) == m_pPortraitButton) {
    if (g_pControl != nullptr) g_pControl->Msg(kCmdEquipWnd, 2, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// The monitor takes the pointer where it draws: over the portrait and the values, not in the
// gaps between them, where the world lies.
bool CPlayerMonWnd::IsInMask(int x, int y) {
  const bool portrait = x >= kPortraitOrigin.x && y >= kPortraitOrigin.y && x < kPortraitOrigin.x + kPortraitSize &&
                        y < kPortraitOrigin.y + kPortraitSize;
  return (portrait || InMonitorValue(kValues, x, y)) && CCtrlWindowS::IsInMask(x, y);
}

void CPlayerMonWnd::OnDraw() {
  TRACE_SCOPE("CPlayerMonWnd::OnDraw");
  DrawMonitorValues(this, kValues, IsHover());
}

void CPlayerMonWnd::Draw() {
  TRACE_SCOPE("CPlayerMonWnd::Draw");
  CCtrlWindowS::Draw();
  if (m_bShow == 0) return;
  DrawOwnPortrait(this, kPortraitOrigin.x, kPortraitOrigin.y, kPortraitSize, kPortraitSize,
                               kOwnPortraitScale);
}
