// The server list under the pointer as the main loop takes it: the window's messages into the
// main input queue, the queue into the root window, on a game window that stands away from the
// screen's corner (centred on a larger screen), so that screen and window points differ.
#include <memory>

#include "login/SelectServerWnd.h"
#include "mainwnd/Input.h"
#include "support/InputWindow.h"
#include "support/LoginRig.h"

namespace logintest {
namespace {

constexpr RECT kCentredWindow{240, 212, 1040, 812};

class ServerListPointer : public LoginRig {
 protected:
  void SetUp() override {
    LoginRig::SetUp();
    input_.EnableMouseMove(true);
    input_.EnableDblClick(true);
    window_ = std::make_unique<CInputWindow>(&input_, kCentredWindow);
    input_.Acquire();
  }
  void TearDown() override {
    window_.reset();
    LoginRig::TearDown();
  }

  // What waits in the window's queue, taken in and handed to the root, and a frame.
  void TakeInput() {
    PumpMessages();
    TakeQueued();
  }
  // One message taken from the window's queue, as the main loop takes one at a time.
  static void TakeOneMessage() {
    MSG msg{};
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  void TakeQueued() {
    DrainInput(input_, root_.get());
    Frame();
  }

  ManualClock clock_;  // before the input's timer starts
  std::unique_ptr<CInputWindow> window_;
};

// A quick click whose press and release arrive on either side of the input timer's tick: the
// release still waits in the queue while the timer looks for lost releases.
TEST_F(ServerListPointer, AQuickClickOnAGroupChoosesItWhenTheInputTimerTicksBetweenPressAndRelease) {
  CLoginWnd* login = OpenLogin();
  PassLogo();
  CSelectServerWnd* list = OpenServerList(*login);
  ASSERT_NE(list, nullptr);
  Frame();
  const CCtrlButtonS* group = list->GetGroupButton(0);
  ASSERT_TRUE(group != nullptr && group->m_nWidth > 0 && group->m_nHeight > 0);
  const int x = group->m_nScreenX + group->m_nWidth / 2;
  const int y = group->m_nScreenY + group->m_nHeight / 2;
  platform::InjectMouseMove(window_->hwnd(), x, y);
  TakeInput();

  platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, true, x, y);
  clock_.Advance(CInput::kTimerPeriod);
  TakeOneMessage();  // the press; the timer's tick is queued behind it
  TakeQueued();
  platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, false, x, y);
  TakeInput();

  EXPECT_FALSE(input_.IsLButtonDown());
  EXPECT_TRUE(CSelectServerWnd::IsChoicePending());
  EXPECT_EQ(g_pGameData->GetSelGroup(), 0);
}

}  // namespace
}  // namespace logintest
