// The pointer and keyboard of a player for a root window that a fixture made without input: a headless main
// window and the main input queue, made at the first pointer event, feed the root as the frame
// loop does, and a click holds its button over one drawn frame of the root.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "mainwnd/Input.h"
#include "platform/Win32.h"
#include "support/InputWindow.h"
#include "support/UiTestSupport.h"
#include "ui/MainWin.h"

class CRootPointer {
 public:
  explicit CRootPointer(CCtrlMainWin& root) : root_(root) {}
  ~CRootPointer() {
    if (!input_) return;
    window_.reset();
    if (g_pMainInput == input_.get()) g_pMainInput = nullptr;
  }
  CRootPointer(const CRootPointer&) = delete;
  CRootPointer& operator=(const CRootPointer&) = delete;

  // The pointer moved to a screen point or to a point given in a window, taken in as a frame
  // takes it.
  void PointAt(int x, int y) {
    Open();
    platform::InjectMouseMove(window_->hwnd(), x, y);
    Take();
  }
  void PointIn(const CControl& window, int x, int y) { PointAt(window.m_nScreenX + x, window.m_nScreenY + y); }
  // The wheel turned by whole notches (away from the player when positive) with the pointer
  // resting at a screen point or at a point given in a window.
  void WheelAt(int x, int y, int notches) {
    PointAt(x, y);
    platform::InjectMouseWheel(window_->hwnd(), notches, x, y);
    Take();
  }
  void WheelIn(const CControl& window, int x, int y, int notches) {
    WheelAt(window.m_nScreenX + x, window.m_nScreenY + y, notches);
  }
  // A left or a right click at a screen point, at a point given in a window, or on the middle
  // of a control, which must be shown with a size.
  void ClickAt(int x, int y) { Click(VK_LBUTTON, x, y); }
  void RightClickAt(int x, int y) { Click(VK_RBUTTON, x, y); }
  void ClickIn(const CControl& window, int x, int y) { ClickAt(window.m_nScreenX + x, window.m_nScreenY + y); }
  void RightClickIn(const CControl& window, int x, int y) {
    RightClickAt(window.m_nScreenX + x, window.m_nScreenY + y);
  }
  void ClickOn(const CControl* control) {
    POINT at{};
    if (uitest::ClickPoint(control, at)) ClickAt(at.x, at.y);
  }
  // A button pressed at a screen point and released there, each taken in on its own, no frame
  // drawn between.
  void PressAt(int x, int y, BYTE button = VK_LBUTTON) {
    PointAt(x, y);
    platform::InjectMouseButton(window_->hwnd(), button, true, x, y);
    Take();
  }
  void ReleaseAt(int x, int y, BYTE button = VK_LBUTTON) {
    Open();
    platform::InjectMouseButton(window_->hwnd(), button, false, x, y);
    Take();
  }
  // A double click as the system reports it: a click, then the double press and its release.
  void DoubleClickAt(int x, int y) {
    ClickAt(x, y);
    platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, true, x, y, true);
    Take();
    root_.Draw();
    ReleaseAt(x, y);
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
  // A key pressed and released, and text typed through the input method (one character event
  // per GBK byte), each taken in as the next frame takes it.
  void PressKey(BYTE virtualKey) {
    Open();
    platform::InjectKey(window_->hwnd(), virtualKey, true);
    platform::InjectKey(window_->hwnd(), virtualKey, false);
    Take();
  }
  void TypeText(std::u8string_view utf8) {
    Open();
    platform::InjectText(window_->hwnd(), utf8);
    Take();
  }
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
    PressAt(x, y, button);
    root_.Draw();
    ReleaseAt(x, y, button);
  }
  void Take() {
    PumpMessages();
    DrainInput(*input_, &root_);
  }

  CCtrlMainWin& root_;
  std::unique_ptr<CInput> input_;
  std::unique_ptr<CInputWindow> window_;
};
