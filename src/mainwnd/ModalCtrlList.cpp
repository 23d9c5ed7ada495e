/*
 * Keeps an ordered list of controls that key and button events are offered to. A reset sets the
 * on/off flag and empties the list, so controls are added after it, in the order they are to be
 * offered events.
 */
#include "mainwnd/ModalCtrlList.h"

#include <algorithm>

#include "core/Trace.h"
#include "ui/Control.h"
#include "ui/CtrlLifetime.h"
#include "ui/ToolkitServices.h"

ModalCtrlList g_ModalCtrlList;

ModalCtrlList::ModalCtrlList() {
  GetToolkitServices().removeModalCtrl = [this](CControl* control) { DropModalCtrl(control); };
}

ModalCtrlList::~ModalCtrlList() { GetToolkitServices().removeModalCtrl = nullptr; }

void ModalCtrlList::ResetModalCtrls(bool on) {
  m_bActive = on ? 1 : 0;
  m_controls.clear();
}

void ModalCtrlList::AddModalCtrl(CControl* control) {
  if (control) m_controls.push_back(control);
}

// The flag m_bActive is not tested here: even with the list off or empty, a key or button event
// returns true.
bool ModalCtrlList::DispatchModalCtrls(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("ModalCtrlList::DispatchModalCtrls");
  switch (id) {
    case kEvKeyDown:
    case kEvKeyUp:
    case kEvLButtonDown:
    case kEvLButtonUp:
    case kEvLButtonDClick:
    case kEvRButtonDown:
    case kEvRButtonUp:
      break;
    default:
      return false;
  }
  // A destroyed control empties the list, which ends the offer: walk the live list.
  for (std::size_t i = 0; i < m_controls.size(); ++i) {
    if (DeliverMsg(m_controls[i], id, wParam, lParam)) break;
  }
  return true;
}

void ModalCtrlList::DropModalCtrl(CControl* control) {
  // Only addresses are compared, as the control is already being destroyed; an unlisted one
  // changes nothing.
  if (std::find(m_controls.begin(), m_controls.end(), control) == m_controls.end()) return;
  m_bActive = 0;
  m_controls.clear();
}
