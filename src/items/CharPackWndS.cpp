/*
 * Shows one of two packs as a grid of icons, depending on the current page. OnCreate builds the
 * tabs, buttons and the page's grid, and adds a scroll bar for the material pack only. Msg turns
 * scroll positions into cell offsets and accepts a page switch sent to the window's id. The scroll
 * position is static, so a reopened material page starts where it was left.
 */
#include "items/CharPackWndS.h"

#include "core/Trace.h"
#include "items/CtrlGoodIcon.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "quests/NewbieGuide.h"

IMPLEMENT_TAGCLASS(CCharPackWndS, CCtrlWindowSAuto)
WindowClassState CCharPackWndS::s_classState{380, 0, CCharPackWndS::kSkin, true, 0, 0};
int CCharPackWndS::s_nScrollPos = 0;
bool CCharPackWndS::s_bAdvertised = false;

namespace {

constexpr int kSwitchPage = 6;
constexpr int kMaterialRange = 9;
constexpr const char* kPackTabTips[2] = {"各种装备和消耗\n物品，如果想拆\n分叠加的物品，\n右键点击可操作\n拆分",
                                         "各种原料矿物品\n，如果想拆分叠\n加的物品，右键\n点击可操作拆分"};

const CPackWindowParts::Layout kLayout = {
    .goldX = 28, .goldY = 46, .couponX = 205, .couponY = 46,
    .styleX = 253, .styleY = 20, .styleType = 609, .styleTip = "点击此处切换至新版包裹界面",
    .treasureX = 196, .treasureY = 20,
    .moneyRight = 156, .moneyY = 55, .couponRight = 336, .couponTextY = 55,
    .styleWord = 0};

}  // namespace

CCharPackWndS::CCharPackWndS() : CPackWndBase(kLayout, {kId, 210, 6}, s_bAdvertised) { m_nPageCount = 2; }

void CCharPackWndS::OnCreate() {
  TRACE_SCOPE("CCharPackWndS::OnCreate");
  CMainGuide.CheckWindowStep(4380, 1);  // the main tutorial waits for this window (both package styles)
  SetCloseButton(329, 9, tk::kCloseButtonType);
  for (int i = 0; i < 2; ++i) {
    // Tab 0 spans x 29 to 103 and tab 1, 79 further right, 108 to 182. The disabled control of the
    // same size carries the tip.
    SetPageArea(i, 29 + 79 * i, 9, 103 + 79 * i, 40);
    auto* tab = new CControl();
    AddControl(tab, -1);
    tab->Create(this, 29 + 79 * i, 9, 74, 31, kStyleNoBack, 0, nullptr);
    tab->SetTips(kPackTabTips[i]);
    tab->SetEnable(false);
  }
  m_parts.CreateButtons(this);
  // Cleared first because the bag page makes no scroll bar and Msg tests this pointer.
  m_pScroll = nullptr;
  if (m_nCurPage == 1) {
    // A row holds five cells, so scroll position 3 starts the grid at cell 15.
    m_grid = CPackWindowParts::CreateGrid(this, CCtrlGoodIcon::kPackResource, 6, 5, 32, 80, 59, 50, 5 * s_nScrollPos);
    m_pScroll = new CCtrlScroll();
    AddControl(m_pScroll, -1);
    m_pScroll->Create(this, 320, 75, 18, 298, CCtrlScroll::kFactorySkin);
    m_pScroll->SetRange(kMaterialRange);
    m_pScroll->SetPos(s_nScrollPos);
  } else {
    m_grid = CPackWindowParts::CreateGrid(this, CCtrlGoodIcon::kPackBag, 6, 6, 26, 80, 55, 50, 0);
  }
  // Keeps OnBuilt to a single call per window, even if OnCreate runs again.
  if (!m_bBuilt) {
    m_bBuilt = true;
    OnBuilt();
  }
}

void CCharPackWndS::DoBeforeClose() {
  TRACE_SCOPE("CCharPackWndS::DoBeforeClose");
  CPackWndBase::DoBeforeClose();
  StoreClassState();
}

bool CCharPackWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCharPackWndS::Msg");
  if (code == kNtScrollPos) {
    // Without an enabled scroll bar the remembered position stays untouched.
    if (m_pScroll != nullptr && m_pScroll->m_bEnable != 0) s_nScrollPos = m_pScroll->GetPos();
    CPackWindowParts::ScrollGrid(m_grid, 5 * s_nScrollPos);
    return true;
  }
  if (code == kId && first == kSwitchPage) {
    SwitchToPage(static_cast<int>(second));
    return true;
  }
  return CPackWndBase::Msg(code, first, second);
}

void CCharPackWndS::Draw() {
  TRACE_SCOPE("CCharPackWndS::Draw");
  CPackWndBase::Draw();
  // Drawn after the base class so the balances lie on top, and left out while the window is hidden
  // or folded.
  if (m_bShow != 0 && !IsFolded()) m_parts.DrawBalances(this);
}
