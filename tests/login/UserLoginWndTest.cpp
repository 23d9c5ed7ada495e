// The account window: what it sends and refuses, the remembered account, keyboard input,
// the passcode box and the verification-code mode.
#include "Install.h"
#include "login/KelvoWnd.h"
#include "login/RememberedId.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "net/GameControl.h"
#include "net/MsgHeader.h"
#include "support/LoginRig.h"

using namespace testserver;

namespace logintest {
namespace {

class AccountWindow : public LoginRig {
 protected:
  CUserLoginWnd* OpenAccount() {
    OpenLogin();
    return GetLoginWnd()->GetUserLoginWnd();
  }
  std::vector<std::string> Bodies(WORD id) const {
    std::vector<std::string> bodies;
    for (const ReceivedMessage& m : server_->Received()) {
      if (m.header.id == id) bodies.push_back(m.body);
    }
    return bodies;
  }
};

TEST_F(AccountWindow, SendsOnlyAccountsAndPasswordsThatCannotShiftTheRequest) {
  StartServer({Accept(), WaitClose()});
  CUserLoginWnd* account = OpenAccount();
  CUserLoginWnd::OpenConnection();
  const std::string longest(21, 'a');
  struct Case {
    std::string account;
    const char* password;
    bool sent;
    CCtrlEdit* focus;  // the field shown when refused for a separator
  };
  const Case cases[] = {
      {"ab", "secret", false, nullptr},
      {"abc", "abc", true, nullptr},
      {"pl ayer", "secret", false, account->m_pAccountEdit},
      {"pl/ayer", "secret", false, account->m_pAccountEdit},
      {"player", "sec ret", false, account->m_pPasswordEdit},
      {"player", "sec/ret", false, account->m_pPasswordEdit},
      {"player", "ab", false, nullptr},
      {longest, "secret", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account + " " + c.password);
    account->m_pAccountEdit->SetText(c.account.c_str());
    account->m_pPasswordEdit->SetText(c.password);
    CUserLoginWnd::State().sent = false;
    EXPECT_EQ(account->SendUserPwd(), c.sent);
    EXPECT_EQ(CUserLoginWnd::State().sent, c.sent);
    if (c.focus != nullptr) {
      EXPECT_TRUE(c.focus->HasFocus());
    }
  }
  EXPECT_TRUE(account->m_pAccountEdit->HasFocus() || account->m_pPasswordEdit->HasFocus());
  ASSERT_TRUE(RunUntil([&] { return Bodies(209).size() >= 2; })) << ServerErrors();
  EXPECT_EQ(Bodies(209), (std::vector<std::string>{"abc/abc", longest + "/secret"}));
}

TEST_F(AccountWindow, StaffAccountsAreVrgmAndANumberFromOneToAHundred) {
  const std::pair<const char*, bool> table[] = {
      {"VRGM050", true}, {"vRgM100", true}, {"vrgm001", true},   {"vrgm101", false},
      {"vrgm0500", false}, {"vrgm000", false}, {"vrgx050", false}, {"vrgm05a", false},
  };
  for (const auto& [name, staff] : table) EXPECT_EQ(CUserLoginWnd::IsStaffAccount(name), staff) << name;
}

TEST_F(AccountWindow, TheRememberedAccountIsTheInvertedReversedRecord) {
  const auto record = EncodeRememberedId("player1");
  ASSERT_TRUE(record.has_value());
  ASSERT_EQ(record->size(), 22u);
  const std::string expectedName = "1reyalp";
  EXPECT_EQ(static_cast<BYTE>((*record)[0]), 0xF8);
  for (std::size_t i = 0; i < expectedName.size(); ++i) {
    EXPECT_EQ(static_cast<BYTE>((*record)[1 + i]), static_cast<BYTE>(~static_cast<BYTE>(expectedName[i])));
  }
  EXPECT_EQ(record->substr(8), std::string(14, '\0'));
  const auto* bytes = reinterpret_cast<const BYTE*>(record->data());
  EXPECT_EQ(DecodeRememberedId(bytes, record->size()), "player1");
  EXPECT_EQ(DecodeRememberedId(bytes, 21), "");  // short
  std::string longer = *record + '\0';
  EXPECT_EQ(DecodeRememberedId(reinterpret_cast<const BYTE*>(longer.data()), longer.size()), "");
  const std::string longest(21, 'z');
  const auto full = EncodeRememberedId(longest);
  ASSERT_TRUE(full.has_value());
  EXPECT_EQ(DecodeRememberedId(reinterpret_cast<const BYTE*>(full->data()), full->size()), longest);
  EXPECT_FALSE(EncodeRememberedId(std::string(22, 'z')).has_value());
  const auto none = EncodeRememberedId("");  // remembers no account
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(static_cast<BYTE>((*none)[0]), 0xFF);
  EXPECT_EQ(DecodeRememberedId(reinterpret_cast<const BYTE*>(none->data()), none->size()), "");
}

TEST_F(AccountWindow, SavingRemembersTheAccountForTheNextWindowAndRefusesLongNames) {
  install_->Write("data/tempid.bak", "");
  CUserLoginWnd* account = OpenAccount();
  PassLogo();  // the buttons take the pointer once the logo is over
  EXPECT_STREQ(account->m_pAccountEdit->GetText(), "");  // an empty file: nothing remembered
  EXPECT_TRUE(account->m_pAccountEdit->HasFocus());
  account->m_pAccountEdit->SetText(std::string(22, 'q').c_str());
  TakeAlertTexts();
  Click(account->m_pSaveBtn);
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"帐号太长，无法保存！帐号最多21个字符。"});
  EXPECT_EQ(install_->Read("data/tempid.bak"), "");
  account->m_pAccountEdit->SetText("player1");
  Click(account->m_pSaveBtn);
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"保存成功!"});
  EXPECT_EQ(install_->Read("data/tempid.bak").size(), 22u);
  Reopen(800, 600);
  account = OpenAccount();
  EXPECT_STREQ(account->m_pAccountEdit->GetText(), "player1");
  EXPECT_TRUE(account->m_pPasswordEdit->HasFocus());
  // Saved from an empty field, the next window remembers no account.
  PassLogo();
  account->m_pAccountEdit->SetText("");
  Click(account->m_pSaveBtn);
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"保存成功!"});
  EXPECT_EQ(install_->Read("data/tempid.bak").size(), 22u);
  Reopen(800, 600);
  account = OpenAccount();
  EXPECT_STREQ(account->m_pAccountEdit->GetText(), "");
  install_->Write("data/tempid.bak", "");
}

TEST_F(AccountWindow, OnScreenKeysTypeIntoTheLastFieldUpToTwentyOneBytes) {
  CUserLoginWnd* account = OpenAccount();
  PassLogo();
  account->m_pAccountEdit->SetFocus();
  root_->Msg(kEvMouseMove, MakeEventPos(1, 1), 0);  // any message records the focused field
  const char a[2] = {'a', '\0'};
  account->m_pAccountEdit->SetText(std::string(20, 'x').c_str());
  root_->Msg(kCmdLoginKeyInput, 0, reinterpret_cast<LPARAM>(a));
  root_->Msg(kCmdLoginKeyInput, 0, reinterpret_cast<LPARAM>(a));
  EXPECT_EQ(std::string(account->m_pAccountEdit->GetText()), std::string(20, 'x') + "a");
  root_->Msg(kCmdLoginKeyInput, 1, 0);
  EXPECT_EQ(std::string(account->m_pAccountEdit->GetText()), std::string(20, 'x'));
  root_->Msg(kCmdLoginKeyInput, 2, 0);  // Enter in the account field moves on to the password
  EXPECT_TRUE(account->m_pPasswordEdit->HasFocus());
}

TEST_F(AccountWindow, ThePasscodeBoxLeavesRoomForAccountAndPasswordInTheRequest) {
  StartServer({Accept(), WaitClose()});
  CUserLoginWnd* account = OpenAccount();
  PassLogo();
  g_pGameData->SetPasscodeRequired(true);
  account->m_pAccountEdit->SetText("player1");
  account->m_pPasswordEdit->SetText("secret");
  TakeAlertTexts();
  Click(account->m_pLoginBtn);
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "请输入Passcode：");
  EXPECT_EQ(box.nOkCmd, 1557);
  EXPECT_EQ(box.nInputLimit, 255 - 7 - 6 - 2);
  BoxAnswer answer;
  answer.id = 1557;
  answer.input = "7788";
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, answer);
  ASSERT_TRUE(RunUntil([&] { return !Bodies(209).empty(); })) << ServerErrors();
  EXPECT_EQ(Bodies(209)[0], "player1/secret/7788");
  EXPECT_FALSE(account->m_pLoginBtn->IsEnabled());
}

// The token window's digit boxes filled by the keys and answered by the Enter key in the last
// box: the answer goes to the log-in server as the token reply.
TEST_F(AccountWindow, EnterInADigitBoxSendsTheTokenAnswer) {
  StartServer({Accept(), WaitClose()});
  OpenAccount();
  PassLogo();
  CUserLoginWnd::OpenConnection();
  const BYTE positions[] = {'2', '5', '6'};
  root_->Msg(kCmdLoginToken, 3, reinterpret_cast<LPARAM>(positions));
  CKelvoWnd* token = GetLoginWnd()->GetKelvoWnd();
  ASSERT_NE(token, nullptr);
  Frame();
  const auto& boxes = token->GetEdits();
  ASSERT_EQ(boxes.size(), 3u);
  const char8_t* digits[] = {u8"4", u8"5", u8"6"};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    Click(boxes[i]);
    TypeText(digits[i]);
  }
  PressKey(VK_RETURN);
  ASSERT_TRUE(RunUntil([&] { return !Bodies(2046).empty(); })) << ServerErrors();
  EXPECT_EQ(Bodies(2046)[0], "456");
}

// The server's two questions of the security token, answered in their boxes by the player:
// the card number's last six digits (2577) and the challenge's answer (2578) are typed into the
// box's field and its OK sends them to the log-in server as the reserve and the protection reply.
class TokenQuestions : public AccountWindow {
 protected:
  TokenQuestions() { openBoxes_ = true; }
};

TEST_F(TokenQuestions, EachBoxesOkSendsWhatWasTyped) {
  StartServer({Accept(), WaitClose()});
  OpenAccount();
  PassLogo();
  CUserLoginWnd::OpenConnection();
  struct Case {
    const char* name;
    MsgHeader header;
    std::string body;
    const char8_t* typed;
    WORD request;
    const char* sent;
  };
  const Case cases[] = {
      {"card number", MsgHeader{0, 2808, 0, 0, 0}, "", u8"123456", 2012, "123456"},
      {"challenge", MsgHeader{1 << 8, 508, 0, 0, 0}, "A1B2", u8"87654321", 2046, "87654321"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message(reinterpret_cast<const char*>(&c.header), sizeof c.header);
    message += c.body;
    g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
    Frame();
    ASSERT_FALSE(g_MsgBoxMgr.GetOpenBoxes().empty()) << "the question opens";
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetOpenBoxes().back();
    ASSERT_NE(box->m_pInputEdit, nullptr);
    Click(box->m_pInputEdit);
    TypeText(c.typed);
    Click(box->m_pOkButton);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return !Bodies(c.request).empty(); })) << ServerErrors();
    EXPECT_EQ(Bodies(c.request).back(), c.sent);
  }
}

// Short passcodes go out as typed; one that would shift the fields is refused and reported so.
TEST_F(AccountWindow, EveryPasscodeFollowsThePasswordOrIsRefused) {
  StartServer({Accept(), WaitClose()});
  CUserLoginWnd* account = OpenAccount();
  CUserLoginWnd::OpenConnection();
  account->m_pAccountEdit->SetText("player1");
  account->m_pPasswordEdit->SetText("secret");
  const std::pair<const char*, bool> cases[] = {{"7", true}, {"778", true}, {"7/8", false}, {"7\t8", false}};
  for (const auto& [passcode, sent] : cases) EXPECT_EQ(account->SendUserPwd(passcode), sent) << passcode;
  ASSERT_TRUE(RunUntil([&] { return Bodies(209).size() >= 2; })) << ServerErrors();
  EXPECT_EQ(Bodies(209), (std::vector<std::string>{"player1/secret/7", "player1/secret/778"}));
}

TEST_F(AccountWindow, TheCodeModeShowsItsImageAndRefusesASixthRefresh) {
  OpenLogin();
  PassLogo();
  root_->Msg(kCmdLoginAccount, 3, 0);
  CUserLoginWnd* account = GetLoginWnd()->GetUserLoginWnd();
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->GetMode(), CUserLoginWnd::kCode);
  ASSERT_NE(account->m_pCodeEdit, nullptr);
  ASSERT_NE(account->m_pRefreshBtn, nullptr);
  for (int press = 0; press < 5; ++press) Click(account->m_pRefreshBtn);
  EXPECT_TRUE(account->m_pRefreshBtn->IsVisible());
  Click(account->m_pRefreshBtn);
  EXPECT_FALSE(account->m_pRefreshBtn->IsVisible());
  // Without a code of three bytes the request goes out without it and says so.
  account->m_pAccountEdit->SetText("player1");
  account->m_pPasswordEdit->SetText("secret");
  account->m_pCodeEdit->SetText("ab");
  EXPECT_FALSE(account->SendUserPwd());
  account->m_pCodeEdit->SetText("abcd");
  EXPECT_TRUE(account->SendUserPwd());
  Frame();
}

// The account windows' web pages, on the game.ini the data kit writes: 帮助 opens the support
// site at once; 新帐户 and 修改密码 ask first, and OK opens the account site's page.
class AccountPages : public LoginRig {
 protected:
  AccountPages() { openBoxes_ = true; }  // the questions open as the player sees them
  void SetUp() override {
    LoginRig::SetUp();
    install_->Write("data/game.ini", datakit::SampleGameIni(7000));
    OpenLogin();
    PassLogo();
    platform::TakeShellOpenRecords();
  }
  // The address the installation gives a key; empty when it gives none.
  std::string Address(const char* key) const {
    char value[256] = {};
    GetPrivateProfileStringA("Config", key, "", value, sizeof value, (install_->Root() / "data/game.ini").c_str());
    return value;
  }
  // The targets the shell was asked to open since the last look.
  static std::vector<std::string> Opened() {
    std::vector<std::string> targets;
    for (const platform::ShellOpenRecord& record : platform::TakeShellOpenRecords()) targets.push_back(record.target);
    return targets;
  }
};

TEST_F(AccountPages, EachButtonAsksTheShellToOpenItsAddress) {
  CUserLoginWnd* account = GetLoginWnd()->GetUserLoginWnd();
  ASSERT_NE(account, nullptr);
  ASSERT_NE(account->m_pPlus, nullptr);
  const std::string help = Address("Support");
  ASSERT_EQ(help.rfind("http", 0), 0u) << "the kit gives 帮助 a web address";
  Click(account->m_pHelpBtn);
  EXPECT_EQ(Opened(), std::vector<std::string>{help});

  struct Case {
    CCtrlButtonS* button;
    const char* key;
  };
  const Case cases[] = {{account->m_pPlus->m_pNewAccountBtn, "RegisterPageURL"},
                        {account->m_pPlus->m_pChangePasswordBtn, "PasswordPageURL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string page = Address(c.key);
    ASSERT_EQ(page.rfind("http", 0), 0u) << "the kit gives the page a web address";
    Click(c.button);
    Frame();
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
    ASSERT_NE(box, nullptr) << "the question opens";
    EXPECT_TRUE(Opened().empty()) << "nothing opens before OK";
    Click(box->m_pOkButton);
    Frame();
    EXPECT_EQ(Opened(), std::vector<std::string>{page});
    EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox(), nullptr);
  }
}

// The server's word that the new account was made asks, beside its notice, whether to open the
// account site; the question's OK opens the register page, and only it.
TEST_F(AccountPages, TheAccountMadeQuestionsOkOpensTheRegisterPage) {
  const std::string page = Address("RegisterPageURL");
  ASSERT_EQ(page.rfind("http", 0), 0u);
  const MsgHeader created{0, 467, 0, 0, 0};
  g_pGameControl->GCL_DoMsg(reinterpret_cast<const char*>(&created), sizeof created);
  Frame();
  std::vector<std::string> opened;
  for (int box = 0; box < 2; ++box) {
    // The player answers the box in front, the one opened last.
    ASSERT_FALSE(g_MsgBoxMgr.GetOpenBoxes().empty()) << "the question and the notice open";
    CCtrlMsgBoxS* top = g_MsgBoxMgr.GetOpenBoxes().back();
    Click(top->m_pOkButton);
    Frame();
    for (const std::string& target : Opened()) opened.push_back(target);
  }
  EXPECT_EQ(opened, std::vector<std::string>{page});
  EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox(), nullptr);
}

}  // namespace
}  // namespace logintest
