/*
 * Builds a package page with two independent icon grids, one for the bag and one for the material
 * pack, and scrolls each by whole rows. Buttons, balances and grid handling come from the shared
 * m_parts and CPackWindowParts; this class supplies the layout and routes each scroll bar's
 * position message to its own grid.
 */
#include "items/NewPackWnd.h"

#include "core/Trace.h"
#include "items/CtrlGoodIcon.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "ui/ToolkitServices.h"
#include "quests/NewbieGuide.h"

IMPLEMENT_TAGCLASS(CNewPackWnd, CCtrlWindowSAuto)
// Centred on every opening: the position is never stored.
IMPLEMENT_WINDOWS_STATE(CNewPackWnd, CNewPackWnd::kSkin)
bool CNewPackWnd::s_bAdvertised = false;

namespace {

constexpr int kStyleGuideAimLevel = 47;

const CPackWindowParts::Layout kNewPackLayout = {
    .goldX = 179, .goldY = 17, .couponX = 179, .couponY = 248,
    .styleX = 102, .styleY = 18, .styleType = 608, .styleTip = "点击此处切换至经典包裹界面",
    .treasureX = 108, .treasureY = 253,
    .moneyRight = 333, .moneyY = 24, .couponRight = 333, .couponTextY = 258,
    .styleWord = 1};

// The scroll is added to the window before it is created, and starts at row 0.
CCtrlScroll* NewScroll(CCtrlWindowS* window, int x, int y, int range) {
  auto* scroll = new CCtrlScroll();
  window->AddControl(scroll, -1);
  scroll->Create(window, x, y, 20, 190, CCtrlScroll::kFactorySkin);
  scroll->SetRange(range);
  scroll->SetPos(0);
  return scroll;
}

}  // namespace

CNewPackWnd::CNewPackWnd() : CPackWndBase(kNewPackLayout, {kId, 120, 239}, s_bAdvertised) {
  m_bRestorePage = m_bRestoreState = 0;
}

void CNewPackWnd::OnCreate() {
  TRACE_SCOPE("CNewPackWnd::OnCreate");
  CMainGuide.CheckWindowStep(4380, 1);  // the main tutorial waits for this window (both package styles)
  m_parts.CreateButtons(this);
  m_parts.m_pStyleButton->m_nNewbieUnlock = kStyleGuideAimLevel;
  GuideStepRef step;
  // While the main guide has a step, the window gets no close button.
  if (!GetGuideStep(kGuideMain, step)) SetCloseButton(344, 6, tk::kCloseButtonType);
  m_bagGrid = CPackWindowParts::CreateGrid(this, CCtrlGoodIcon::kPackBag, 4, 6, 20, 50, 54, 50, 0);
  m_materialGrid = CPackWindowParts::CreateGrid(this, CCtrlGoodIcon::kPackResource, 4, 6, 20, 285, 54, 50, 0);
  // The range comes from the pack's capacity, not from how many goods it holds.
  m_pBagScroll = NewScroll(this, 340, 50, CPackWindowParts::ScrollRange(CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackBag)));
  m_pMaterialScroll =
      NewScroll(this, 340, 285, CPackWindowParts::ScrollRange(CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackResource)));
  // Comes last, once the buttons, grids and scrolls exist.
  OnBuilt();
}

bool CNewPackWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CNewPackWnd::Msg");
  if (code == kNtScrollPos) {
    CControl* sender = ParamCtrl(second);
    const int row = static_cast<int>(first);
    // The bar counts rows and the grid counts goods, six to a row: row 3 makes good 18 the first
    // one shown. The null test matters because a scroll pointer is null until OnCreate.
    if (sender != nullptr && sender == m_pBagScroll) CPackWindowParts::ScrollGrid(m_bagGrid, 6 * row);
    if (sender != nullptr && sender == m_pMaterialScroll) CPackWindowParts::ScrollGrid(m_materialGrid, 6 * row);
    return true;
  }
  return CPackWndBase::Msg(code, first, second);
}

void CNewPackWnd::OnDraw() { m_parts.DrawBalances(this); }
