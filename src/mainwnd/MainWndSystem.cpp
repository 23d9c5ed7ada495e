// The system menu (815) and the one window it opens at a time (816): the settings dialog, the
// quit page or an alert. The child rides along with the menu while both are open.
#include "core/Trace.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/WindowS.h"

namespace {

constexpr WPARAM kSystemMenuClose = 0;
constexpr WPARAM kSystemMenuOpen = 2;
constexpr WPARAM kChildAlert = 0;
constexpr WPARAM kChildClose = 3;
constexpr char kUnavailableText[] = "该功能目前无法使用";

// The class behind an entry of the menu; null for the entries that open no window.
const char* ChildClass(WPARAM entry) {
  switch (entry) {
    case 1: return "CSystemConfigWndQ";
    case 2: return "CSystemYesNoWndQ";
    default: return nullptr;
  }
}

}  // namespace

bool CMainWnd::SystemWndCommand(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CMainWnd::SystemWndCommand");
  const bool wasOpen = m_pSystemWnd != nullptr;
  if (wParam == kSystemMenuOpen && wasOpen) return true;
  // Closing goes through the child's close first, so that the settings dialog saves.
  SystemChildCommand(kChildClose, 0);
  RemoveStageWindow(&m_pSystemWnd);
  if (wParam == kSystemMenuClose || (wParam != kSystemMenuOpen && wasOpen)) return true;
  OpenFixedWnd("CSystemWndQ", &m_pSystemWnd, 0, wndopening::kFocused, static_cast<std::uintptr_t>(wParam));
  return true;
}

bool CMainWnd::SystemChildCommand(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CMainWnd::SystemChildCommand");
  RemoveStageWindow(&m_pSystemChild);
  if (wParam == kChildAlert) {
    g_MsgBoxMgr.PopSimpleAlert(kUnavailableText, 0, 0, nullptr, false);
    return true;
  }
  if (wParam == kChildClose) return true;
  const char* className = ChildClass(wParam);
  if (className == nullptr) return true;
  CControl* child = OpenFixedWnd(className, &m_pSystemChild, 0, wndopening::kOnTop);
  if (child == nullptr) return true;
  if (child->IsKindOf(TAGCLASS(CCtrlWindowS)) && m_pSystemWnd != nullptr && m_pSystemWnd->IsKindOf(TAGCLASS(CCtrlWindowS)))
    static_cast<CCtrlWindowS*>(m_pSystemWnd)->AddTabTarget(static_cast<CCtrlWindowS*>(child));
  if (m_pSystemChild == child) child->SetFocus();
  return true;
}
