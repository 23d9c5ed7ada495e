// The modal control list: while it is on, key and left/right button events go to its
// controls only (the first that takes one ends the offer) and are swallowed even when none
// takes them; mouse moves, the wheel and typed characters pass on as usual. The list does not
// own its controls; destroying any of them switches the list off and empties it.
#pragma once

#include <vector>

#include "platform/Types.h"

class CControl;

class ModalCtrlList {
 public:
  // Every control's destructor reaches DropModalCtrl through the toolkit's services.
  ModalCtrlList();
  ~ModalCtrlList();
  ModalCtrlList(const ModalCtrlList&) = delete;
  ModalCtrlList& operator=(const ModalCtrlList&) = delete;

  void ResetModalCtrls(bool on);
  void AddModalCtrl(CControl* control);
  // True when the event belongs to the list (taken or swallowed).
  bool DispatchModalCtrls(int id, WPARAM wParam, LPARAM lParam);
  void DropModalCtrl(CControl* control);

  bool IsActive() const { return m_bActive != 0; }
  const std::vector<CControl*>& GetControls() const { return m_controls; }

 private:
  BYTE m_bActive = 0;
  std::vector<CControl*> m_controls;
};

extern ModalCtrlList g_ModalCtrlList;

inline void ResetModalCtrls(bool on) { g_ModalCtrlList.ResetModalCtrls(on); }
inline void AddModalCtrl(CControl* control) { g_ModalCtrlList.AddModalCtrl(control); }
inline bool DispatchModalCtrls(int id, WPARAM wParam, LPARAM lParam) {
  return g_ModalCtrlList.DispatchModalCtrls(id, wParam, lParam);
}
inline void DropModalCtrl(CControl* control) { g_ModalCtrlList.DropModalCtrl(control); }
