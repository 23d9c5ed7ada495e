// The pointer of a player for a root window that a fixture made without input: a headless main
// window and the main input queue, made at the first pointer event, feed the root as the frame
// loop does, and a click holds its button over one drawn frame of the root.
#pragma once

#include <memory>

#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "platform/Win32.h"
#include "support/InputWindow.h"

class CRootPointer {
 public:
  explicit CRootPointer(CMainWnd& root) : root_(root) {}
  ~CRootPointer() {
    if (!input_) return;
    window_.reset();
    if (g_pMainInput == input_.get()) g_pMainInput = nullptr;
  }
  CRootPointer(const CRootPointer&) = delete;
  CRootPointer& operator=(const CRootPointer&) = delete;

  // The pointer moved to a screen point, taken in as a frame takes it.
  void PointAt(int x, int y) {
    Open();
    platform::InjectMouseMove(window_->hwnd(), x, y);
    Take();
  }
  // A left or a right click at a point given in a window.
  void ClickIn(const CControl& window, int x, int y) { Click(VK_LBUTTON, window.m_nScreenX + x, window.m_nScreenY + y); }
  void RightClickIn(const CControl& window, int x, int y) {
    Click(VK_RBUTTON, window.m_nScreenX + x, window.m_nScreenY + y);
  }

 private:
  void Open() {
    if (input_) return;
    input_ = MakeFullInput();
    g_pMainInput = input_.get();
    window_ = std::make_unique<CInputWindow>(input_.get(), RECT{0, 0, 800, 600});
    input_->Acquire();
  }
  void Click(BYTE button, int x, int y) {
    PointAt(x, y);
    platform::InjectMouseButton(window_->hwnd(), button, true, x, y);
    Take();
    root_.Draw();
    platform::InjectMouseButton(window_->hwnd(), button, false, x, y);
    Take();
  }
  void Take() {
    PumpMessages();
    DrainInput(*input_, &root_);
  }

  CMainWnd& root_;
  std::unique_ptr<CInput> input_;
  std::unique_ptr<CInputWindow> window_;
};
