/*
 * Gives a bare container window its dragging and its two ways of closing, Escape and the close
 * button. A mouse move does not use the coordinates it is handed: it reads the pointer from the
 * input queue and moves the window by the difference from the position kept at the previous move.
 * The two free functions that read the queue also serve the paged windows.
 */
#include "ui/Window.h"

#include "core/Trace.h"
#include "platform/Win32.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"
#include "ui/WindowQ.h"

IMPLEMENT_TAGCLASS(CCtrlWindow, CControlContainer)

int g_nCursorShape = 1;

namespace {

const IToolkitInput* InputOf(const CControl* control) {
  if (control->m_pInput != nullptr) return control->m_pInput;
  return g_pControl != nullptr ? g_pControl->m_pInputQueue : nullptr;
}

}  // namespace

bool GetInputPointer(const CControl* control, int& x, int& y) {
  const IToolkitInput* input = InputOf(control);
  if (input == nullptr) return false;
  input->GetMousePos(x, y);
  return true;
}

void DropReleasedButtons(CControl* control) {
  const IToolkitInput* input = InputOf(control);
  if (input == nullptr) return;
  if (!input->IsLButtonDown()) control->m_bLButtonHeld = 0;
  if (!input->IsRButtonDown()) control->m_bRButtonHeld = 0;
}

CCtrlWindow::CCtrlWindow() {
  m_nKind = kKindWindow;
  GetInputPointer(this, m_nLastPointerX, m_nLastPointerY);
}

bool CCtrlWindow::OnKeyDown(int, WPARAM first) {
  TRACE_SCOPE("CCtrlWindow::OnKeyDown");
  if ((first & 0xFFFF) != VK_ESCAPE) return false;
  OnClose();
  return true;
}

bool CCtrlWindow::OnMouseMove(int, int) {
  TRACE_SCOPE("CCtrlWindow::OnMouseMove");
  g_nCursorShape = 1;
  if (m_bFixedPos != 0) return true;
  int x = 0;
  int y = 0;
  if (!GetInputPointer(this, x, y)) return true;
  DropReleasedButtons(this);
  // The held flags were refreshed from the queue just above, so a button released where this
  // window got no message ends the drag.
  if ((m_bLButtonHeld != 0 || m_bRButtonHeld != 0) && (x != m_nLastPointerX || y != m_nLastPointerY)) {
    const POINT step = CaptionKeptDelta(*this, x - m_nLastPointerX, y - m_nLastPointerY);
    Move(m_nX + step.x, m_nY + step.y);
  }
  // Kept even when nothing is dragged, so that a later drag starts from the latest position and
  // the window does not jump.
  m_nLastPointerX = x;
  m_nLastPointerY = y;
  return true;
}

bool CCtrlWindow::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlWindow::Msg");
  if (code == kNtClicked && ParamCtrl(second) == m_pCloseButton && m_pCloseButton != nullptr) {
    OnClose();
    return true;
  }
  return CControl::Msg(code, first, second);
}

void CCtrlWindow::Draw() {
  TRACE_SCOPE("CCtrlWindow::Draw");
  if (m_bShow != 0) CControlContainer::Draw();
}
