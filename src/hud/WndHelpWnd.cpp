/*
 * Explains another control in a pop-up, using the target's runtime class name as the key to the
 * help text and size. CreateWithParam brings the target in as an integer, and OnCreate looks up
 * the entry before it builds the pane. Msg does not close the window itself but passes the close
 * click to the root with this window as the argument.
 */
#include "hud/WndHelpWnd.h"

#include <new>

#include "core/Trace.h"
#include "gamedata/WindowHelpMgr.h"
#include "hud/HudRoot.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS_PARAM(CWndHelpWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CWndHelpWnd, 0)

namespace {

constexpr int kHelpCloseButtonType = 721;
constexpr POINT kViewerPlace{10, 20};
constexpr int kViewerMargin = 20;
constexpr int kViewerBottomMargin = 40;

}  // namespace

CWndHelpWnd::CWndHelpWnd(CControl* target) : m_pTarget(target) {
  SetStyleEx(kExFramePieces);
  m_nFrameBase = kFrameBase;
}

CCtrlBaseTag* CWndHelpWnd::CreateWithParam(std::uintptr_t param) {
  return new (std::nothrow) CWndHelpWnd(reinterpret_cast<CControl*>(param));
}

void CWndHelpWnd::OnCreate() {
  TRACE_SCOPE("CWndHelpWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_dwBackColor = kBackColour;
  const CWindowHelp* help = nullptr;
  if (m_pTarget != nullptr) help = g_WindowHelpMgr.FindHelp(m_pTarget->GetRuntimeClass()->m_lpszClassName);
  if (help != nullptr) {
    m_pane.Push(help->m_text.c_str());
    const int width = help->m_width != 0 ? help->m_width : kDefaultWidth;
    // A zero size in the entry means a default: 200 wide, or as high as the target, which cannot
    // be null once an entry was found.
    const int height = help->m_height != 0 ? help->m_height : m_pTarget->m_nHeight;
    ReSize(width, height);
  }
  // Made after ReSize because the pane is measured from the window: 200 wide leaves a pane of 180.
  m_pane.Create(this, kViewerPlace.x, kViewerPlace.y, m_nWidth - kViewerMargin, m_nHeight - kViewerBottomMargin);
  m_pClose = CCtrlButtonS::AddTo(this, 0, 0, kHelpCloseButtonType);
  m_pClose->Move(0, (m_nHeight - m_pClose->m_nHeight) / 2);
}

bool CWndHelpWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CWndHelpWnd::Msg");
  if (code == kNtClicked && m_pClose != nullptr && ParamCtrl(second) == m_pClose) {
    RootWndMsg(kHelpCommand, 0, CtrlParam(this));
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}
