// The pointer of a player for a root window that a fixture made without input: a headless main
// window and the main input queue, made at the first pointer event, feed the root as the frame
// loop does, and a click holds its button over one drawn frame of the root.
#pragma once

#include <gtest/gtest.h>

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
  // A double click there as the system reports it: a click, then the double press and its release.
  void DoubleClickIn(const CControl& window, int x, int y) {
    const int atX = window.m_nScreenX + x;
    const int atY = window.m_nScreenY + y;
    Click(VK_LBUTTON, atX, atY);
    platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, true, atX, atY, true);
    Take();
    root_.Draw();
    platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, false, atX, atY);
    Take();
  }
  // A left click on the middle of a control, which must be shown with a size.
  void ClickOn(const CControl& control) {
    ASSERT_TRUE(control.m_bShow != 0 && control.m_nWidth > 0 && control.m_nHeight > 0)
        << "a control not shown with a size takes no click";
    ClickIn(control, control.m_nWidth / 2, control.m_nHeight / 2);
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
