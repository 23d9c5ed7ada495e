/*
 * Keeps one prompt in a global manager and shows it in a window that is opened and closed through
 * root window messages. SetMsg stores the prompt before it opens the window, because OnCreate and
 * OnDraw read text and picture straight from the global. CheckMsg compares the stored step with
 * the guide's and ends the prompt through ClearMsg.
 */
#include "hud/NewbiePromptMsgMgr.h"

#include "core/Trace.h"
#include "gamedata/StaticData.h"
#include "hud/HudRoot.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CNewbiePromptMsgWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CNewbiePromptMsgWnd, CNewbiePromptMsgWnd::kSkin)

CNewbiePromptMsgMgr g_NewbiePromptMsgMgr;

namespace {

constexpr RECT kViewer{11, 17, 371, 242};
constexpr WPARAM kOpenPrompt = 1;
constexpr WPARAM kClosePrompt = 0;
constexpr WPARAM kMove = 3;

// Leaving the game forgets the prompt; its window goes with the stage.
void LeavePrompt() { g_NewbiePromptMsgMgr = CNewbiePromptMsgMgr{}; }
const DataStep kLeavePrompt{DataStage::LeaveGame, 53, LeavePrompt};

}  // namespace

void CNewbiePromptMsgMgr::SetMsg(int kind, int picture, int step, const char* text, std::size_t length) {
  TRACE_SCOPE("CNewbiePromptMsgMgr::SetMsg");
  m_byKind = static_cast<BYTE>(kind);
  m_wPicture = static_cast<WORD>(picture);
  m_wStep = static_cast<WORD>(step);
  // The length decides how much is copied, so the text needs no closing zero; a null pointer is
  // paired with length 0.
  m_strText.assign(text != nullptr ? text : "", text != nullptr ? length : 0);
  RootWndMsg(kWndId, kOpenPrompt, 0);
  RootWndMsg(kWndId, kMove, kPlace);
}

void CNewbiePromptMsgMgr::ClearMsg() {
  TRACE_SCOPE("CNewbiePromptMsgMgr::ClearMsg");
  m_byKind = kNone;
  m_wPicture = 0;
  m_wStep = 0;
  m_strText.clear();
  RootWndMsg(kWndId, kClosePrompt, 0);
}

void CNewbiePromptMsgMgr::CheckMsg() {
  TRACE_SCOPE("CNewbiePromptMsgMgr::CheckMsg");
  // A kind that is neither guide gives -1, which fails the test below, so a check without a prompt
  // sends the close message again.
  const int guide = m_byKind == kMainGuide ? kGuideMain : m_byKind == kHouseGuide ? kGuideHouse : -1;
  GuideStepRef step;
  if (guide >= 0 && GetGuideStep(guide, step) && step.key == m_wStep) return;
  ClearMsg();
}

void CNewbiePromptMsgWnd::OnCreate() {
  TRACE_SCOPE("CNewbiePromptMsgWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_pane.Push(g_NewbiePromptMsgMgr.m_strText.c_str());
  m_pane.Create(this, kViewer.left, kViewer.top, kViewer.right - kViewer.left, kViewer.bottom - kViewer.top);
}

bool CNewbiePromptMsgWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CNewbiePromptMsgWnd::Msg");
  if (code == CNewbiePromptMsgMgr::kWndId && first == kTakeFocus) {
    SetFocus();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CNewbiePromptMsgWnd::OnDraw() {
  TRACE_SCOPE("CNewbiePromptMsgWnd::OnDraw");
  // Minus the width puts the picture left of the window's x 0: width 100 and offset 5 give x -105.
  ITexture* picture = tk::GetTex(kInterfacePackage, kFirstPicture + g_NewbiePromptMsgMgr.m_wPicture);
  if (picture != nullptr) DrawTexture(-picture->GetWidth() - picture->GetOffsetX(), 0, picture, 0xFFFFFFFF);
}
