/*
 * Lays out a fan of buttons over a screen-sized window and recalculates their places on each draw.
 * OnCreate makes a hidden button for each valid index that ChooseButtons returns, and Draw calls
 * UpdateRing before the base class paints, so the buttons are painted at their new places.
 * m_dwStart is the clock they share: non-zero during the fly-out, zero once it is over. A click
 * comes back through Msg, which runs OnButton and then Close.
 */
#include "housing/RingMenu.h"

#include "core/Trace.h"
#include "housing/HouseHelpers.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/ArcPoints.h"

IMPLEMENT_TAGCLASS_ABSTRACT(CRingMenuWnd, CCtrlWindowSAuto)

void CRingMenuWnd::OnCreate() {
  TRACE_SCOPE("CRingMenuWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  ReSize(tk::ScreenWidth(), tk::ScreenHeight());
  SetFocus();
  m_shown = ChooseButtons();
  // Indexed by the button's place in the table, with null for those not shown, while m_inner and
  // m_outer are indexed by ring position.
  m_buttons.assign(static_cast<std::size_t>(ButtonCount()), nullptr);
  const ButtonDesc* table = Buttons();
  for (int index : m_shown) {
    if (index < 0 || index >= ButtonCount()) continue;
    const ButtonDesc& desc = table[index];
    CCtrlButtonS* button = CCtrlButtonS::AddTo(this, 0, 0, desc.type, desc.tip);
    button->SetText(desc.text);
    button->SetShow(false);
    m_buttons[static_cast<std::size_t>(index)] = button;
  }
  m_inner.assign(m_shown.size(), POINT{0, 0});
  m_outer.assign(m_shown.size(), POINT{0, 0});
  m_dwStart = GetTickCount();
  if (m_dwStart == 0) m_dwStart = 1;  // 0 stands for a finished fly-out
}

CCtrlButtonS* CRingMenuWnd::GetButton(int index) const {
  return index >= 0 && index < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

void CRingMenuWnd::UpdateRing() {
  TRACE_SCOPE("CRingMenuWnd::UpdateRing");
  const int count = static_cast<int>(m_shown.size());
  m_centre = Centre();
  Move(0, 0);
  if (count == 0) return;
  CalcArcPoints(m_centre.x, m_centre.y, InnerRadius(), count, kStepDegrees, m_inner.data(), true);
  CalcArcPoints(m_centre.x, m_centre.y, OuterRadius(), count, kStepDegrees, m_outer.data(), true);
  const DWORD total = static_cast<DWORD>(count) * kMsPerButton;
  // The unsigned difference stays right when the tick count wraps round to zero.
  const DWORD elapsed = m_dwStart != 0 ? GetTickCount() - m_dwStart : total;
  if (m_dwStart != 0 && elapsed >= total) m_dwStart = 0;
  for (int i = 0; i < count; ++i) {
    CCtrlButtonS* button = GetButton(m_shown[static_cast<std::size_t>(i)]);
    if (button == nullptr) continue;
    const POINT& inner = m_inner[static_cast<std::size_t>(i)];
    const POINT& outer = m_outer[static_cast<std::size_t>(i)];
    if (m_dwStart == 0) {
      button->Move(outer.x, outer.y);
      button->SetShow(true);
      continue;
    }
    const int n = static_cast<int>(elapsed) - static_cast<int>(kMsBetweenButtons) * i;
    if (n < 0) continue;
    // Later buttons start later but get a shorter span, so all arrive together. With three buttons
    // the total is 240 ms: the last starts at 120 ms and has 120 ms left.
    const int span = static_cast<int>(total) - static_cast<int>(kMsBetweenButtons) * i;
    int dx = 0;
    int dy = 0;
    ScaleValue(dx, outer.x - inner.x, n, span);
    ScaleValue(dy, outer.y - inner.y, n, span);
    button->Move(inner.x + dx, inner.y + dy);
    button->SetShow(true);
  }
}

void CRingMenuWnd::Draw() {
  TRACE_SCOPE("CRingMenuWnd::Draw");
  UpdateRing();
  CCtrlMainWin* root = m_pRootWnd;
  // Read before the base class draws, since that pass claims the pointer for this window.
  const int beneathKind = root != nullptr ? root->GetCursorKind() : 0;
  const CTipSubject beneath = root != nullptr ? root->TipSubject() : CTipSubject();
  CCtrlWindowSAuto::Draw();
  // The window claims the pointer as every window does; the ring has no tip of its own, so what
  // lies beneath keeps it (a button's tip stays).
  if (root != nullptr && root->TipCode() == -1 && root->TipOwner() == this)
    root->SetCursorKind(beneathKind, beneath);
}

void CRingMenuWnd::Close() { RootWndMsg(RingId(), 0, 0); }

bool CRingMenuWnd::OnLeftButtonDown(int, int) {
  Close();
  return true;
}

bool CRingMenuWnd::OnRightButtonDown(int, int) {
  Close();
  return true;
}

bool CRingMenuWnd::OnLeftButtonDClick(int, int) {
  Close();
  return false;
}

bool CRingMenuWnd::OnMouseMove(int, int) { return false; }

bool CRingMenuWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRingMenuWnd::Msg");
  // A null sender must not get through: GetButton answers null for an index without a button and
  // would match it.
  if (code == kNtClicked && second != 0) {
    for (int index : m_shown) {
      if (ParamCtrl(second) != GetButton(index)) continue;
      OnButton(index);
      Close();
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}
