/*
 * Runs two windows that host embedded browser pages: one with a charge page and a side page, and
 * one that is only an anchor for its page. OnCreate records the instance in s_pOpen, creates the
 * pages, starts them through GoHomePage and then places them through the static UpdateWnd.
 * UpdateWnd reads s_pOpen, so that pointer has to be set first. A window's OnMove and
 * UpdateShopPages repeat the placement, and the destructors hand the pages to DestroyWeb.
 */
#include "trade/WebMallWnds.h"

#include "core/NumberHelpers.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "trade/TradeHelper.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS(CEmbeddedIEWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CEmbeddedIEWnd, CEmbeddedIEWnd::kSkin)
IMPLEMENT_TAGCLASS(CIEShoppingMallWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CIEShoppingMallWnd, CIEShoppingMallWnd::kSkin)

CEmbeddedIEWnd* CEmbeddedIEWnd::s_pOpen = nullptr;
CIEShoppingMallWnd* CIEShoppingMallWnd::s_pOpen = nullptr;

namespace {

constexpr int kCmdChargeWnd = 896;
constexpr int kCmdWebMallWnd = 897;
// The item mall's window command: the charge window's button opens its coupon shelves.
constexpr int kAmountFont = 1;
constexpr int kAmountY = 572;

void SendToRoot(int code, WPARAM first) {
  if (g_pControl != nullptr) g_pControl->Msg(code, first, 0);
}

// Points a page at an address and keeps it hidden until its window shows it.
void StartPage(IWebPage* page, const std::string& address) {
  // A null page is skipped, so GoHomePage can pass on whatever CreateWeb returned.
  if (page == nullptr) return;
  page->Navigate(address.c_str());
  page->Show(false);
}

}  // namespace

// ---- The charge window ----

CEmbeddedIEWnd::CEmbeddedIEWnd() { m_nSkinNumber = kSkin; }

CEmbeddedIEWnd::~CEmbeddedIEWnd() {
  CEmbedIE::DestroyWeb(m_pChargePage);
  CEmbedIE::DestroyWeb(m_pSidePage);
  // Cleared only while it still points here: a newer instance may already have registered itself,
  // and destroying the old one must not drop it.
  if (s_pOpen == this) s_pOpen = nullptr;
}

void CEmbeddedIEWnd::OnCreate() {
  TRACE_SCOPE("CEmbeddedIEWnd::OnCreate");
  SendToRoot(kCmdWebMallWnd, 0);
  SetCloseButton(715, 563, 404);
  AddButton(650, 563, &m_pMallBtn, 546, true, true, nullptr);
  AddButton(585, 563, &m_pSecondBtn, 526, true, true, nullptr);
  s_pOpen = this;
  m_pChargePage = CEmbedIE::CreateWeb(this);
  m_pSidePage = CEmbedIE::CreateWeb(this);
  GoHomePage();
  UpdateWnd();
}

void CEmbeddedIEWnd::GoHomePage() {
  TRACE_SCOPE("CEmbeddedIEWnd::GoHomePage");
  StartPage(m_pChargePage, CEmbedIE::GetInstance()->TokenAddress(GameKey::VorelCharge, kChargePage, "&gamenumid=2"));
  StartPage(m_pSidePage, kSidePage);
  // StartPage leaves both pages hidden, so without this call they would stay unseen after
  // navigating.
  ShowMe(true);
  SetFocus();
}

void CEmbeddedIEWnd::ShowMe(bool show) {
  SetShow(show);
  SetEnable(show);
  if (m_pChargePage != nullptr) m_pChargePage->Show(show);
  if (m_pSidePage != nullptr) m_pSidePage->Show(show);
}

void CEmbeddedIEWnd::UpdateWnd() {
  if (s_pOpen == nullptr) return;
  CEmbedIE::MoveWeb(s_pOpen->m_pChargePage, s_pOpen, kChargeRect);
  CEmbedIE::MoveWeb(s_pOpen->m_pSidePage, s_pOpen, kSideRect);
}

void CEmbeddedIEWnd::OnMove() {
  CCtrlWindowS::OnMove();
  UpdateWnd();
}

void CEmbeddedIEWnd::OnDraw() {
  TRACE_SCOPE("CEmbeddedIEWnd::OnDraw");
  CCtrlWindowS::OnDraw();
  const struct {
    int type;
    int right;
  } amounts[] = {{0, 407}, {2, 567}};
  // Each amount is right-aligned by subtracting its text width from the right edge: a text 60 wide
  // that ends at 407 starts at 347.
  for (const auto& amount : amounts) {
    const std::string text = FormatThousands(GetMoneyByType(amount.type));
    DrawString(amount.right - STRLEN(text.c_str(), kAmountFont), kAmountY, text.c_str(), m_dwTextColors[0], 0, 0, 0,
               kAmountFont);
  }
}

bool CEmbeddedIEWnd::Msg(int code, WPARAM first, LPARAM second) {
  // The null test keeps a click that names no control from matching a button that does not exist
  // yet.
  if (code == kNtClicked && m_pMallBtn != nullptr && ParamCtrl(second) == m_pMallBtn) {
    GetTradeHelper().OpenMall();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CEmbeddedIEWnd::OnClickCloseButton() { SendToRoot(kCmdChargeWnd, 0); }

// ---- The web mall ----

CIEShoppingMallWnd::CIEShoppingMallWnd() { m_nSkinNumber = kSkin; }

CIEShoppingMallWnd::~CIEShoppingMallWnd() {
  CEmbedIE::GetInstance()->DestroyGUIDPage();
  CEmbedIE::DestroyWeb(m_pPage);
  if (s_pOpen == this) s_pOpen = nullptr;
}

void CIEShoppingMallWnd::OnCreate() {
  TRACE_SCOPE("CIEShoppingMallWnd::OnCreate");
  s_pOpen = this;
  m_pPage = CEmbedIE::CreateWeb(this);
  GoHomePage();
  UpdateWnd();
  // The holder stays hidden: only its page is seen.
  SetEnable(false);
  SetShow(false);
}

void CIEShoppingMallWnd::GoHomePage() {
  TRACE_SCOPE("CIEShoppingMallWnd::GoHomePage");
  StartPage(m_pPage, CEmbedIE::GetInstance()->TokenAddress(GameKey::VorelMall, kMallPage, ""));
  ShowMe(true);
  SetFocus();
}

// Unlike the charge window's ShowMe, this touches the page alone; the holder's own show and enable
// state stay as OnCreate left them.
void CIEShoppingMallWnd::ShowMe(bool show) {
  if (m_pPage != nullptr) m_pPage->Show(show);
}

void CIEShoppingMallWnd::UpdateWnd() {
  if (s_pOpen != nullptr) CEmbedIE::MoveWeb(s_pOpen->m_pPage, s_pOpen, kPageRect);
}

void CIEShoppingMallWnd::OnMove() {
  CCtrlWindowS::OnMove();
  UpdateWnd();
}

// Either window may be closed; its UpdateWnd then finds s_pOpen null and does nothing.
void UpdateShopPages() {
  CEmbeddedIEWnd::UpdateWnd();
  CIEShoppingMallWnd::UpdateWnd();
}
