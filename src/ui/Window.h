// The plain container window without a skin: dragged with either mouse button, closed on
// Escape or by its close button. The base of the root window, the radio group and the world
// view.
#pragma once

#include "ui/ControlContainer.h"

extern int g_nCursorShape;

class CCtrlWindow : public CControlContainer {
  DECLARE_TAGCLASS(CCtrlWindow);

 public:
  CCtrlWindow();

  bool OnKeyDown(int high, WPARAM first) override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  // The close hook of derived windows.
  virtual void OnClose() {}

  int m_nLastPointerX = 0;
  int m_nLastPointerY = 0;
  CControl* m_pCloseButton = nullptr;
};

// The pointer position of the input queue behind a control (its own, else the main root's);
// false when there is none.
bool GetInputPointer(const CControl* control, int& x, int& y);
// Drops the held flags of the buttons the input queue no longer reports down.
void DropReleasedButtons(CControl* control);
