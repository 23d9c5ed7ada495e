// The ways out of the log-in screen, pressed by the player's pointer: the account panel's
// 退出游戏 and the server list's close box (its tip says 退出游戏). Each ends the client: the
// main window is asked to go.
#include "core/Process.h"
#include "login/LoginWnd.h"
#include "login/SelectServerWnd.h"
#include "login/UserLoginWnd.h"
#include "support/LoginRig.h"
#include "ui/ButtonS.h"

namespace logintest {
namespace {

class LeaveTheGame : public LoginRig {
 protected:
  void SetUp() override {
    LoginRig::SetUp();
    g_hMainWnd = inputWindow_->hwnd();
    OpenLogin();
    PassLogo();
  }
  void TearDown() override {
    g_hMainWnd = nullptr;
    LoginRig::TearDown();
  }
  // Whether the main window was asked to go since the last look.
  bool QuitPosted() {
    MSG msg;
    return PeekMessageA(&msg, inputWindow_->hwnd(), WM_DESTROY, WM_DESTROY, PM_REMOVE) != 0;
  }
};

TEST_F(LeaveTheGame, QuitAndTheServerListsCloseBoxEndTheClient) {
  CLoginWnd* login = GetLoginWnd();
  ASSERT_NE(login, nullptr);
  CUserLoginWnd* account = login->GetUserLoginWnd();
  ASSERT_NE(account, nullptr);
  ASSERT_NE(account->m_pPlus, nullptr);
  ASSERT_NE(account->m_pPlus->m_pQuitBtn, nullptr);
  EXPECT_FALSE(QuitPosted());
  Click(account->m_pPlus->m_pQuitBtn);
  EXPECT_TRUE(QuitPosted()) << "退出游戏";
  CSelectServerWnd* servers = OpenServerList(*login);
  ASSERT_NE(servers, nullptr);
  Frame();
  ASSERT_NE(servers->m_pCloseBtn, nullptr);
  Click(servers->m_pCloseBtn);
  EXPECT_TRUE(QuitPosted()) << "the server list's close box";
}

}  // namespace
}  // namespace logintest
