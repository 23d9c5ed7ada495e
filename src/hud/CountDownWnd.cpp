/*
 * Covers the screen with a revive count-down that ends in using an item, buying one or giving up.
 * SetParam must give the duration before the first draw, and OnCreate asks g_RebirthMgr for a
 * revive item, which fixes the mode. OnDraw reports the end of the time through the HUD frame, and
 * Msg treats that report like a click on the quit button.
 */
#include "hud/CountDownWnd.h"

#include "core/Trace.h"
#include "hud/HudRoot.h"
#include "hud/RebirthMgr.h"
#include "hud/SelfItemUse.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CCountDownWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CCountDownWnd, 0)

namespace {

constexpr int kUseDrugButtonType = 688;
constexpr int kBuyDrugButtonType = 689;
constexpr int kQuitButtonType = 690;
constexpr int kActionX = 75;
constexpr int kQuitRightMargin = 60;
constexpr int kBottomMargin = 60;
constexpr int kBuyCaption = 7330;
constexpr int kUseCaption = 7329;
constexpr int kCaptionRise = 130;
constexpr int kGiveUpRebirth = 1;

}  // namespace

CCountDownWnd::CCountDownWnd() { m_dwAutoFlags = 0; }

// Seconds become milliseconds, 30 giving 30000. If this is not called the duration stays 0 and the
// first draw already counts as time out.
void CCountDownWnd::SetParam(LPARAM seconds) { m_dwDuration = static_cast<DWORD>(seconds) * 1000; }

void CCountDownWnd::OnCreate() {
  TRACE_SCOPE("CCountDownWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  // The buttons are placed from the window's right and bottom edges, so the size must be set
  // before they are.
  ReSize(tk::ScreenWidth(), tk::ScreenHeight());
  MoveScreen(0, 0);
  // Refreshes the manager first, because the mode depends on its m_dwItemId.
  g_RebirthMgr.Update();
  m_nMode = g_RebirthMgr.m_dwItemId != 0 ? kModeUse : kModeBuy;
  m_pAction = CCtrlButtonS::AddTo(this, kActionX, 0, kBuyDrugButtonType);
  m_pQuit = CCtrlButtonS::AddTo(this, 0, 0, kQuitButtonType);
  m_pQuit->Move(m_nWidth - kQuitRightMargin - m_pQuit->m_nWidth, m_nHeight - kBottomMargin - m_pQuit->m_nHeight);
  ShowButton();
  m_dwStart = GetTickCount();
}

void CCountDownWnd::ShowButton() {
  if (m_pAction == nullptr) return;
  // The type is changed before the move, as the new height is needed to keep the button's lower
  // edge 60 pixels above the window's bottom.
  m_pAction->ChangeType(m_nMode == kModeUse ? kUseDrugButtonType : kBuyDrugButtonType);
  m_pAction->Move(kActionX, m_nHeight - kBottomMargin - m_pAction->m_nHeight);
}

void CCountDownWnd::GiveUp() {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Rebirth_Drug(kGiveUpRebirth, 0, 0);
  RootWndMsg(kId, 0, 0);
}

bool CCountDownWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCountDownWnd::Msg");
  if (code == kNtClicked && m_pAction != nullptr && ParamCtrl(second) == m_pAction) {
    // Either branch closes the window without the give-up request. The item id is read from the
    // manager at the click.
    if (m_nMode == kModeUse)
      UseSelfItem(g_RebirthMgr.m_dwItemId);
    else if (g_pGameControl != nullptr)
      g_pGameControl->SEND_BuySingleByItemIndex(CRebirthMgr::kReviveItem, 0, 1);
    RootWndMsg(kId, 0, 0);
    return true;
  }
  if ((code == kNtClicked && m_pQuit != nullptr && ParamCtrl(second) == m_pQuit) ||
      (code == kId && first == kTimeOut)) {
    GiveUp();
    return true;
  }
  // Lays the action button out again for the current mode; the bag is not checked again.
  if (code == kId && first == kShowButton) {
    ShowButton();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CCountDownWnd::OnDraw() {
  TRACE_SCOPE("CCountDownWnd::OnDraw");
  if (!m_bRunning) return;
  const DWORD elapsed = GetTickCount() - m_dwStart;
  if (elapsed >= m_dwDuration) {
    // Stops the clock before reporting, so the give-up message is sent once.
    m_bRunning = false;
    HudFrameMsg(kId, kTimeOut, 0);
    return;
  }
  const DWORD remaining = m_dwDuration - elapsed;
  const int middleX = m_nWidth / 2;
  const int middleY = m_nHeight / 2;
  const float secondLeft = static_cast<float>(remaining % 1000) / 1000.0f;
  // The started second is not counted here: 29999 ms show as 29, and the last second shows 0.
  m_digits.Draw(m_nScreenX + middleX, m_nScreenY + middleY, CCountDownDigits::ShownNumber(remaining, false),
                kDigitPitch, secondLeft);
  // The caption is centred on a point 130 pixels above the window's middle, and is left out if its
  // texture is not available.
  if (ITexture* caption = tk::GetTex(kInterfacePackage, m_nMode == kModeUse ? kUseCaption : kBuyCaption))
    DrawTexture(middleX - caption->GetWidth() / 2, middleY - kCaptionRise - caption->GetHeight() / 2, caption,
                0xFFFFFFFF);
}
