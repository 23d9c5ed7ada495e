/*
 * Shows a modal-looking notice whose text and callback arrive together through one window command,
 * and which ends when OK is clicked. SetWndData stores both, and Msg runs the callback before
 * asking the root to close the window. Drawing also keeps a clock shared by all instances, so a
 * second notice goes on from the first one's start until ResetFirstDraw is called.
 */
#include "hud/HealthNoticeWnd.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "hud/HudRoot.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CHealthNoticeWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CHealthNoticeWnd, 0)

namespace {

constexpr POINT kOkPlace{164, 368};
// Right and bottom are edges, so the box created from it is 320 wide and 360 high.
constexpr RECT kNoticeTextBox{12, 40, 332, 400};
constexpr int kNoticeBackground = 364;

bool s_bDrawn = false;
DWORD s_dwFirstDraw = 0;

}  // namespace

void CHealthNoticeWnd::ResetFirstDraw() { s_bDrawn = false; }

void CHealthNoticeWnd::OnCreate() {
  TRACE_SCOPE("CHealthNoticeWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  ReSize(kWidth, kHeight);
  // On an 800 x 600 screen this gives 198, 86.
  MoveScreen((tk::ScreenWidth() - kWidth) / 2, (tk::ScreenHeight() - kHeight) / 2);
  m_pOkButton = CCtrlButtonS::AddTo(this, kOkPlace.x, kOkPlace.y, tk::kOkButtonType);
  SetEnterButton(m_pOkButton);
  m_pTextBox = new CCtrlMultiEdit;
  AddControl(m_pTextBox, -1);
  m_pTextBox->Create(this, 0, kNoticeTextBox.left, kNoticeTextBox.top, kNoticeTextBox.right - kNoticeTextBox.left,
                     kNoticeTextBox.bottom - kNoticeTextBox.top);
  m_pTextBox->SetEnable(false);
  m_pTextBox->SetShow(true);
}

void CHealthNoticeWnd::SetWndData(const char* text, const HealthNoticeCallback* callback) {
  TRACE_SCOPE("CHealthNoticeWnd::SetWndData");
  if (m_pTextBox != nullptr) m_pTextBox->SetText(text != nullptr ? text : "");
  m_callback = callback != nullptr ? *callback : HealthNoticeCallback{};
}

bool CHealthNoticeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHealthNoticeWnd::Msg");
  if (code == kCmdHealthNotice) {
    SetWndData(reinterpret_cast<const char*>(first), reinterpret_cast<const HealthNoticeCallback*>(second));
    return true;
  }
  if (code == kNtClicked && m_pOkButton != nullptr && ParamCtrl(second) == m_pOkButton) {
    // Works on a copy, so the call does not depend on the member if the callback sets new content.
    const HealthNoticeCallback callback = m_callback;
    if (callback.function != nullptr) callback.function(callback.argument);
    RootWndMsg(kCmdHealthNotice, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CHealthNoticeWnd::OnDraw() {
  TRACE_SCOPE("CHealthNoticeWnd::OnDraw");
  DrawTextureByNum(0, 0, kNoticeBackground, kInterfacePackage, 0xFFFFFFFF);
  SetFocus();
  const DWORD now = GetTickCount();
  if (!s_bDrawn) {
    s_bDrawn = true;
    s_dwFirstDraw = now;
  }
  // The unsigned difference stays right when the tick count wraps; exactly 1000 ms does not
  // release yet, 1001 does.
  if (now - s_dwFirstDraw > kHoldReleaseMs && g_pSelfData != nullptr) g_pSelfData->m_character.m_nInputHold = 0;
}
