// Whole log-ins through the log-in screens against the test server: typing and clicking, the
// automatic log-in and server choice of the launch parameters, the security steps, and the
// refusals that return to account entry.
#include <fstream>
#include <sstream>

#include "login/KelvoWnd.h"
#include "login/SafeCardWnd.h"
#include "login/SelectServerWnd.h"
#include "login/SoftKBQ.h"
#include "login/WebWnds.h"
#include "support/LoginRig.h"
#include "support/TestPaths.h"

using namespace testserver;

namespace logintest {
namespace {

class LoginFlow : public LoginRig {
 protected:
  CLoginWnd* Login() { return GetLoginWnd(); }
  CUserLoginWnd* Account() { return Login() != nullptr ? Login()->GetUserLoginWnd() : nullptr; }
  bool ReachedCharacterSelection() { return root_->GetStage() == kCmdStageSelectChar; }
  std::vector<std::string> Bodies(WORD id) const {
    std::vector<std::string> bodies;
    for (const ReceivedMessage& m : server_->Received()) {
      if (m.header.id == id) bodies.push_back(m.body);
    }
    return bodies;
  }
  // Types into a box of the token window with the on-screen keyboard: a click in the box, then
  // one on the key.
  void TypeDigit(CKelvoWnd* token, int box, char digit) {
    Click(token->GetEdits()[static_cast<std::size_t>(box)]);
    Click(Login()->GetSoftKB()->GetKey(6 + (digit - '0')));
  }
};

TEST_F(LoginFlow, TheSampleWorldScriptOfTheRunCommandParses) {
  std::ifstream file(testpaths::SourceDir() / "tools/testserver/scripts/login_screens.script");
  std::stringstream text;
  text << file.rdbuf();
  const Script script = ParseText(text.str());
  EXPECT_GE(script.size(), 8u);
}

TEST_F(LoginFlow, ATypedAccountAndAClickedServerReachCharacterSelection) {
  StartServer(ParseText("accept\n"
                        "expect 209 text=player1/secret\n"
                        "send 465\n"
                        "on 214 send 470 body=sample/35/meadow/80\n"
                        "expect 210 text=sample1\n"
                        "send 466 body=127.0.0.1/$PORT/4242\n"
                        "accept\n"
                        "sleep 300\n"));
  OpenLogin();
  PassLogo();
  CUserLoginWnd* account = Account();
  ASSERT_NE(account, nullptr);
  Click(account->m_pAccountEdit);
  TypeText(u8"player1");
  Click(account->m_pPasswordEdit);
  TypeText(u8"secret");  // both fields hold text: the connection opens
  EXPECT_NE(CUserLoginWnd::State().connectTick, 0u);
  Click(account->m_pLoginBtn);
  EXPECT_EQ(GetFairy().GetStep(), 8);
  ASSERT_TRUE(RunUntil([&] { return Login()->GetSelectServerWnd() != nullptr; })) << ServerErrors();
  CSelectServerWnd* list = Login()->GetSelectServerWnd();
  EXPECT_EQ(Account(), nullptr);
  EXPECT_EQ(GetFairy().GetStep(), 3);
  ASSERT_TRUE(RunUntil([&] { return g_pGameData->GetGroupPlayerNum(1) == 80; })) << ServerErrors();
  EXPECT_EQ(g_pGameData->GetGroupPlayerNum(0), 35);
  ASSERT_NE(list->GetGroupButton(0), nullptr);
  Click(list->GetGroupButton(0));
  Click(list->GetGroupButton(1));  // a second choice within 10 s is not sent
  ASSERT_TRUE(RunUntil([&] { return ReachedCharacterSelection(); })) << ServerErrors();
  EXPECT_EQ(g_pGameData->GetServerName(), std::string("sample"));
  EXPECT_EQ(g_pGameData->GetLoginTicket(), 4242u);
  server_->WaitDone(3000);
  EXPECT_EQ(ServerErrors(), "");
  EXPECT_EQ(Bodies(210).size(), 1u);
}

TEST_F(LoginFlow, LaunchParametersLogInPassATokenStepAndChooseTheServerByName) {
  StartServer(ParseText("accept\n"
                        "expect 209 text=player1/secret\n"
                        "send 508 body=256\n"
                        "expect 2046 text=123\n"
                        "send 465\n"
                        "expect 210 text=meadow2\n"
                        "send 466 body=127.0.0.1/$PORT/77\n"
                        "accept\n"
                        "sleep 300\n"));
  LoginLaunchParams& launch = GetLoginLaunch();
  launch.given = true;
  launch.user = "player1";
  launch.password = "secret";
  launch.servername = "meadow";  // game.ini values are read in lower case
  OpenLogin();
  PassLogo();  // the request goes out in the first frame after the logo
  ASSERT_TRUE(RunUntil([&] { return Login()->GetKelvoWnd() != nullptr; })) << ServerErrors();
  CKelvoWnd* token = Login()->GetKelvoWnd();
  EXPECT_EQ(token->Heading(), "请依次输入恒岳令匣的第2 5 6 位：");
  EXPECT_FALSE(Account()->IsVisible());
  EXPECT_EQ(GetFairy().GetStep(), 9);
  Click(token->m_pKeyboardBtn);  // the first press shows the on-screen keyboard
  ASSERT_NE(Login()->GetSoftKB(), nullptr);
  EXPECT_TRUE(Login()->GetSoftKB()->IsVisible());
  TypeDigit(token, 0, '1');
  TypeDigit(token, 0, '9');  // a filled box is left alone
  TypeDigit(token, 1, '2');
  TypeDigit(token, 2, '3');
  EXPECT_STREQ(token->GetEdits()[0]->GetText(), "1");
  Click(token->m_pSubmitBtn);
  ASSERT_TRUE(RunUntil([&] { return ReachedCharacterSelection(); })) << ServerErrors();
  server_->WaitDone(3000);
  EXPECT_EQ(ServerErrors(), "");
  EXPECT_EQ(Bodies(209).size(), 1u);
}

TEST_F(LoginFlow, TheSecurityCardAndItsReportThenWebAuthenticationWithoutABrowser) {
  StartServer(ParseText("accept\n"
                        "expect 209 text=player1/secret\n"
                        "send 508 value=0x200 hex=0242337c4831357c4131\n"
                        "expect 2045 text=B3:12|H15:|A1:7\n"
                        "send 508 value=0x300 hex=28000c005800\n"
                        "send 729 body=ftp://auth.example/\n"
                        "sleep 400\n"));
  OpenLogin();
  PassLogo();
  CUserLoginWnd* account = Account();
  account->m_pAccountEdit->SetText("player1");
  account->m_pPasswordEdit->SetText("secret");
  Click(account->m_pLoginBtn);
  ASSERT_TRUE(RunUntil([&] { return Login()->GetSafeCardWnd() != nullptr; })) << ServerErrors();
  CSafeCardWnd* card = Login()->GetSafeCardWnd();
  EXPECT_EQ(card->GetCell(1).m_strLabel, "H15");
  Click(card->GetEdit(0));
  Click(card->GetDigitButton(1));
  Click(card->GetDigitButton(2));
  Click(card->GetDigitButton(3));  // the box is full
  Click(card->GetEdit(2));
  Click(card->GetDigitButton(7));
  TakeAlertTexts();
  Click(card->m_pLoginBtn);
  std::vector<std::string> alerts;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& text : TakeAlertTexts()) alerts.push_back(text);
    return !alerts.empty();
  })) << ServerErrors();
  EXPECT_EQ(alerts[0].rfind("安全卡验证通过！", 0), 0u);
  EXPECT_NE(alerts[0].find("该卡已经使用了40次"), std::string::npos);
  // The authentication address is no web address: the page is never opened and the screen
  // returns to account entry on the next frame.
  const auto sawAuthen = [&](WPARAM kind) {
    for (const auto& [id, word] : commands_) {
      if (id == kCmdLoginAuthen && word == kind) return true;
    }
    return false;
  };
  ASSERT_TRUE(RunUntil([&] { return sawAuthen(0) && sawAuthen(3); })) << ServerErrors();
  EXPECT_EQ(Login()->GetAuthenRequestWnd(), nullptr);
  EXPECT_TRUE(Account()->IsVisible());
  server_->WaitDone(3000);
  EXPECT_EQ(ServerErrors(), "");
}

// Refusals of the log-in server and what they leave on the screen.
TEST_F(LoginFlow, RefusalsClearTheFieldsTheyNameAndStopTheAutomaticLogIn) {
  OpenLogin();
  PassLogo();
  CUserLoginWnd* account = Account();
  const auto refuse = [&](std::int32_t value) {
    const std::string message = MessageBytes(MsgHeader{value, 721, 0, 0, 0}, {});
    g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
  };
  struct Case {
    std::int32_t value;
    const char* account;
    const char* password;
    const char* alert;
  };
  const Case cases[] = {
      {1, "", "", "该帐号不存在，请重新输入帐号。"},
      {2, "player1", "", "密码不正确，请重新输入密码"},
      {255, "player1", "secret", "动态密码不正确，请重试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    account->m_pAccountEdit->SetText("player1");
    account->m_pPasswordEdit->SetText("secret");
    CUserLoginWnd::State().sent = true;
    CUserLoginWnd::State().automatic = true;
    account->m_pLoginBtn->SetEnable(false);
    TakeAlertTexts();
    refuse(c.value);
    EXPECT_STREQ(account->m_pAccountEdit->GetText(), c.account);
    EXPECT_STREQ(account->m_pPasswordEdit->GetText(), c.password);
    const auto alerts = TakeAlertTexts();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts[0], c.alert);
    EXPECT_FALSE(CUserLoginWnd::State().sent);
    EXPECT_FALSE(CUserLoginWnd::State().automatic);
    EXPECT_TRUE(account->m_pLoginBtn->IsEnabled());  // 2568 gave the buttons back
    EXPECT_EQ(GetFairy().GetStep(), 0);
  }
  // A wrong token code closes the token window and shows the account window again.
  const BYTE positions[] = {'1', '4'};
  root_->Msg(kCmdLoginToken, 2, reinterpret_cast<LPARAM>(positions));
  ASSERT_NE(Login()->GetKelvoWnd(), nullptr);
  refuse(255);
  EXPECT_EQ(Login()->GetKelvoWnd(), nullptr);
  EXPECT_TRUE(account->IsVisible());
}

}  // namespace
}  // namespace logintest
