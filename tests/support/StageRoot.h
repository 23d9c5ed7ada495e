// The program's root window in the game stage for the toolkit rig's tests, fed as the frame
// loop feeds it: pointer input reaches a headless main window whose procedure hands it to the
// main input queue, and the main queue's step of a frame passes the queued events to the root.
// The root leaves message boxes queued for the test to read (or opens them as the program does,
// for a rig that presses them) and records the commands (codes from 600 on) that reach it, those
// it passes to itself included. The windows it makes on
// demand are read from its own slots.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Win32.h"
#include "support/InputWindow.h"
#include "ui/MainWin.h"

namespace uitest {

class StageRoot {
 public:
  struct Command {
    int code;
    int first;
    LPARAM second;
  };

  // `heldFrame` draws the frame that passes while a click's button is held; a rig without a
  // renderer passes none. `screen` is the size of the screen the root fills; `openBoxes` keeps
  // the root's own way of opening a queued message box.
  explicit StageRoot(std::function<void()> heldFrame = {}, SIZE screen = {800, 600}, bool openBoxes = false)
      : heldFrame_(std::move(heldFrame)) {
    input_ = MakeFullInput();
    g_pMainInput = input_.get();
    window_ = std::make_unique<CInputWindow>(input_.get(), RECT{0, 0, screen.cx, screen.cy});
    input_->Acquire();
    root_ = std::make_unique<CMainWnd>();
    created_ = root_->Create();
    root_->ReSize(screen.cx, screen.cy);
    if (!openBoxes) g_MsgBoxMgr.SetRootCommand(nullptr);
    root_->Msg(kCmdStageInGame, 0, 0);
    root_->SetCommandObserver([this](int code, WPARAM first, LPARAM second) {
      if (code >= 600) commands.push_back({code, static_cast<int>(first), second});
    });
  }
  ~StageRoot() {
    root_.reset();
    g_pControl = nullptr;
    window_.reset();
    g_pMainInput = nullptr;
    input_.reset();
  }
  StageRoot(const StageRoot&) = delete;
  StageRoot& operator=(const StageRoot&) = delete;

  bool Created() const { return created_; }
  CMainWnd& operator*() const { return *root_; }
  CMainWnd* operator->() const { return root_.get(); }
  CMainWnd* get() const { return root_.get(); }

  // The window the root made on demand for a command id, while it is open.
  template <typename Window>
  Window* AutoWnd(int id) const {
    return dynamic_cast<Window*>(*root_->FindAutoWndSlot(id));
  }
  // The main window's messages translated and the main queue's events handed to the root, as
  // a frame starts.
  static void TakeInput() {
    PumpMessages();
    TakeMainInput();
  }
  // The pointer moved to a point of the screen, taken in as the next frame takes it.
  void PointAt(int x, int y) {
    platform::InjectMouseMove(window_->hwnd(), x, y);
    TakeInput();
  }
  // The wheel turned by whole notches (away from the player when positive) with the pointer
  // resting there, taken in as the next frame takes it.
  void WheelAt(int x, int y, int notches) {
    PointAt(x, y);
    platform::InjectMouseWheel(window_->hwnd(), notches, x, y);
    TakeInput();
  }
  // A left click there as a player makes it: the press is taken in, a frame passes while the
  // button is held, then the release is taken in.
  void ClickAt(int x, int y) { ClickWith(VK_LBUTTON, x, y); }

  // A button (the left one unless another is named) pressed there, and released there, each
  // taken in on its own.
  void PressAt(int x, int y, BYTE button = VK_LBUTTON) {
    platform::InjectMouseButton(window_->hwnd(), button, true, x, y);
    TakeInput();
  }
  void ReleaseAt(int x, int y, BYTE button = VK_LBUTTON) {
    platform::InjectMouseButton(window_->hwnd(), button, false, x, y);
    TakeInput();
  }

  // A right click there, the button held over one frame as a left click holds it.
  void RightClickAt(int x, int y) { ClickWith(VK_RBUTTON, x, y); }
  // A double click there as the system reports it: press, release, the double press, release,
  // with a frame between the two clicks.
  void DoubleClickAt(int x, int y) {
    ClickAt(x, y);
    platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, true, x, y, true);
    TakeInput();
    if (heldFrame_) heldFrame_();
    platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, false, x, y);
    TakeInput();
  }
  // A left-button drag: the press at the first point, the pointer moved to the last in `steps`
  // moves with a frame after each, the release there.
  void DragFromTo(int fromX, int fromY, int toX, int toY, int steps = 4) {
    PointAt(fromX, fromY);
    platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, true, fromX, fromY);
    TakeInput();
    if (heldFrame_) heldFrame_();
    for (int step = 1; step <= steps; ++step) {
      PointAt(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
      if (heldFrame_) heldFrame_();
    }
    platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, false, toX, toY);
    TakeInput();
  }
  // The same at a point given in a window, where the window stands on the screen.
  void PointIn(const CControl& window, int x, int y) { PointAt(window.m_nScreenX + x, window.m_nScreenY + y); }
  void ClickIn(const CControl& window, int x, int y) { ClickAt(window.m_nScreenX + x, window.m_nScreenY + y); }
  void RightClickIn(const CControl& window, int x, int y) { RightClickAt(window.m_nScreenX + x, window.m_nScreenY + y); }
  void DoubleClickIn(const CControl& window, int x, int y) {
    DoubleClickAt(window.m_nScreenX + x, window.m_nScreenY + y);
  }
  // A key pressed and released as the keyboard reports it (with the character it types, where
  // it types one), taken in as the next frame takes it.
  void PressKey(BYTE virtualKey) {
    platform::InjectKey(window_->hwnd(), virtualKey, true);
    platform::InjectKey(window_->hwnd(), virtualKey, false);
    TakeInput();
  }
  // A left click while a key (Shift, Control, Alt) is held.
  void ClickWithHeld(BYTE held, int x, int y) {
    platform::InjectKey(window_->hwnd(), held, true);
    TakeInput();
    ClickAt(x, y);
    platform::InjectKey(window_->hwnd(), held, false);
    TakeInput();
  }
  // A key pressed while another (Shift, Control, Alt) is held.
  void PressKeyWith(BYTE held, BYTE virtualKey) {
    platform::InjectKey(window_->hwnd(), held, true);
    PressKey(virtualKey);
    platform::InjectKey(window_->hwnd(), held, false);
    TakeInput();
  }
  // Text typed through the input method: one character event per GBK byte.
  void TypeText(std::u8string_view utf8) {
    platform::InjectText(window_->hwnd(), utf8);
    TakeInput();
  }

  std::vector<Command> commands;

 private:
  void ClickWith(BYTE button, int x, int y) {
    PointAt(x, y);
    platform::InjectMouseButton(window_->hwnd(), button, true, x, y);
    TakeInput();
    if (heldFrame_) heldFrame_();
    platform::InjectMouseButton(window_->hwnd(), button, false, x, y);
    TakeInput();
  }

  std::function<void()> heldFrame_;
  std::unique_ptr<CInput> input_;
  std::unique_ptr<CInputWindow> window_;
  std::unique_ptr<CMainWnd> root_;
  bool created_ = false;
};

}  // namespace uitest
