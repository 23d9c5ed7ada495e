// The log-in screen's smaller windows: the on-screen keyboard, the token digits, the security
// card, the server list and the web windows, each drawn headless.
#include <map>

#include "LoginArt.h"
#include "items/CtrlTip.h"
#include "items/RootTip.h"
#include "login/KelvoWnd.h"
#include "login/SafeCardWnd.h"
#include "login/SelectServerWnd.h"
#include "login/SoftKBQ.h"
#include "login/WebWnds.h"
#include "net/MsgHeader.h"
#include "support/ColourContrast.h"
#include "support/FakePageLibrary.h"
#include "support/LoginRig.h"

namespace logintest {
namespace {

class LoginChildren : public LoginRig {
 protected:
  CLoginWnd* Ready() {
    CLoginWnd* login = OpenLogin();
    PassLogo();
    return login;
  }
  // The card window as the server's challenge for cells B3, H15 and A1 opens it, drawn.
  CSafeCardWnd* OpenCard(CLoginWnd& login) {
    const std::string challenge = "\x02" "B3|H15|A1";
    root_->Msg(kCmdLoginSafeCard, challenge.size(), reinterpret_cast<LPARAM>(challenge.data()));
    CSafeCardWnd* card = login.GetSafeCardWnd();
    if (card != nullptr) ExpectDrawn(card);
    return card;
  }
  // A window drawn alone over the cleared screen changes the pixels of its rectangle once the
  // loader has its pictures (within ten seconds).
  void ExpectDrawn(CControl* window) {
    int changed = 0;
    for (int i = 0; i < 1000 && changed == 0; ++i) {
      if (i > 0) Sleep(10);
      graphic_->ClearScreen(nullptr, rendertest::kBackground);
      window->Draw();
      changed = Changed(window->m_nScreenX, window->m_nScreenY, window->m_nScreenX + window->m_nWidth,
                        window->m_nScreenY + std::min(window->m_nHeight, 40));
    }
    EXPECT_GT(changed, 0);
  }
  // How the text typed into an edit stands out in the last frame: the contrast of the edit's
  // text colour with the colour most of its rectangle shows, once it shows that colour (the
  // typed characters are drawn).
  double TypedContrast(const CCtrlEdit& edit) {
    const RECT box{edit.m_nScreenX, edit.m_nScreenY, edit.m_nScreenX + edit.m_nWidth, edit.m_nScreenY + edit.m_nHeight};
    std::map<DWORD, int> counts;
    for (const DWORD pixel : rendertest::ReadBackBuffer(graphic_->GetDevice(), box)) ++counts[pixel];
    const DWORD ink = edit.m_dwTextColor | 0xFF000000;
    EXPECT_GT(counts[ink], 0) << "the typed text is drawn in the edit's colour";
    const DWORD ground = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first;
    return colourcontrast::Contrast(ink, ground);
  }
};

TEST_F(LoginChildren, KeyboardShiftAndCapsLock) {
  CLoginWnd* login = Ready();
  root_->Msg(kCmdLoginKeyboard, 0, 0);
  CSoftKBQ* keys = login->GetSoftKB();
  ASSERT_NE(keys, nullptr);
  ExpectDrawn(keys);
  const int kA = 16;
  const int kB = 17;
  struct Case {
    std::vector<int> presses;
    std::string typed;
  };
  const Case cases[] = {
      {{CSoftKBQ::kShift, kA, kB}, "Ab"},
      {{CSoftKBQ::kCapsLock, CSoftKBQ::kShift, kA}, "a"},
      {{CSoftKBQ::kShift, 7, kA}, "1A"},  // a digit leaves the shift set
      {{4, 5, 15}, "_.9"},
  };
  for (const Case& c : cases) {
    CSoftKBQ fresh;
    std::string typed;
    for (int key : c.presses) {
      const char character = key > CSoftKBQ::kShift ? fresh.KeyCharacter(key) : '\0';
      if (key == CSoftKBQ::kShift) fresh.PressKey(key);
      if (key == CSoftKBQ::kCapsLock) fresh.PressKey(key);
      if (character != '\0') typed += character;
    }
    EXPECT_EQ(typed, c.typed);
  }
  // Keys reach the token window only while the account window waits behind it.
  CUserLoginWnd* account = login->GetUserLoginWnd();
  account->m_pAccountEdit->SetText("");
  const BYTE positions[] = {'3'};
  root_->Msg(kCmdLoginToken, 1, reinterpret_cast<LPARAM>(positions));
  Click(keys->GetKey(kA));
  EXPECT_STREQ(login->GetKelvoWnd()->GetEdits()[0]->GetText(), "a");
  EXPECT_STREQ(account->m_pAccountEdit->GetText(), "");
  Click(keys->GetKey(CSoftKBQ::kBackspace));
  EXPECT_STREQ(login->GetKelvoWnd()->GetEdits()[0]->GetText(), "");
}

// The on-screen keyboard by the player's pointer, opened by its button: caps lock turns the
// letters up, '_' and '.' type themselves into the field last chosen, and its Enter moves on from
// the account field to the password field as the Enter key does.
TEST_F(LoginChildren, TheOnScreenKeysCapsLockUnderscoreDotAndEnterByPointer) {
  CLoginWnd* login = Ready();
  CUserLoginWnd* account = login->GetUserLoginWnd();
  ASSERT_NE(account, nullptr);
  ASSERT_NE(account->m_pKeyboardBtn, nullptr);
  Click(account->m_pKeyboardBtn);
  Frame();
  CSoftKBQ* keys = login->GetSoftKB();
  ASSERT_NE(keys, nullptr);
  ExpectDrawn(keys);
  account->m_pAccountEdit->SetText("");
  Click(account->m_pAccountEdit);
  const int kA = 16;
  const int kUnderscore = 4;
  const int kDot = 5;
  for (int key : {static_cast<int>(CSoftKBQ::kCapsLock), kA, kUnderscore, kDot}) {
    ASSERT_NE(keys->GetKey(key), nullptr) << "key " << key;
    Click(keys->GetKey(key));
  }
  EXPECT_STREQ(account->m_pAccountEdit->GetText(), "A_.");
  Click(keys->GetKey(CSoftKBQ::kEnter));
  EXPECT_EQ(root_->GetFocus(), account->m_pPasswordEdit) << "Enter moves on to the password";
}

TEST_F(LoginChildren, TheTokenWindowSendsOnlyAFullAnswerAndSpacesItsBoxes) {
  CLoginWnd* login = Ready();
  const BYTE positions[] = {'2', '5', '6'};
  root_->Msg(kCmdLoginToken, 3, reinterpret_cast<LPARAM>(positions));
  CKelvoWnd* token = login->GetKelvoWnd();
  ASSERT_NE(token, nullptr);
  ExpectDrawn(token);
  const auto& edits = token->GetEdits();
  ASSERT_EQ(edits.size(), 3u);
  const int a = (token->m_nWidth - 66) / 4;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(edits[static_cast<std::size_t>(i)]->m_nX, (i + 1) * a + 22 * i + 3);
  edits[0]->SetText("4");
  edits[2]->SetText("6");
  EXPECT_FALSE(token->OnSubmit());
  edits[1]->SetText("5");
  EXPECT_TRUE(token->OnSubmit());
  // The close button hands the window back to its owner.
  token->OnClickCloseButton();
  EXPECT_EQ(login->GetKelvoWnd(), nullptr);
  // A heading of many positions is cut to its 40 bytes.
  const BYTE many[] = {'1', '2', '3', '4', '5', '6', '7', '8'};
  root_->Msg(kCmdLoginToken, 8, reinterpret_cast<LPARAM>(many));
  EXPECT_LE(login->GetKelvoWnd()->Heading().size(), 39u);
}

// The digits a player types into the token's boxes and the card's answer fields read on what
// they are written on.
TEST_F(LoginChildren, TypedTokenAndCardDigitsStandOutFromTheirFields) {
  CLoginWnd* login = Ready();
  const BYTE positions[] = {'3'};
  root_->Msg(kCmdLoginToken, 1, reinterpret_cast<LPARAM>(positions));
  CKelvoWnd* token = login->GetKelvoWnd();
  ASSERT_NE(token, nullptr);
  ExpectDrawn(token);
  ASSERT_NE(Loaded(5000), nullptr);
  TypeText(u8"4");
  ASSERT_STREQ(token->GetEdits()[0]->GetText(), "4");
  EXPECT_GE(TypedContrast(*token->GetEdits()[0]), colourcontrast::kReadable) << "a token digit";
  root_->Msg(kCmdLoginToken, 0, 0);

  CSafeCardWnd* card = OpenCard(*login);
  ASSERT_NE(card, nullptr);
  for (int j = 0; j < CSafeCardWnd::kCells; ++j) {
    Click(card->GetEdit(j));
    TypeText(u8"42");
    ASSERT_STREQ(card->GetEdit(j)->GetText(), "42");
    EXPECT_GE(TypedContrast(*card->GetEdit(j)), colourcontrast::kReadable) << "the card's answer " << j;
  }
}

// The card's picture ends inside the card window's body, on both screens.
TEST_F(LoginChildren, TheCardPictureEndsInsideTheCardWindow) {
  constexpr int kCardTop = 51;
  for (const SIZE screen : {SIZE{800, 600}, SIZE{1024, 768}}) {
    SCOPED_TRACE(screen.cx);
    Reopen(screen.cx, screen.cy);
    CLoginWnd* login = Ready();
    CSafeCardWnd* card = OpenCard(*login);
    ASSERT_NE(card, nullptr);
    ITexture* picture = Loaded(7455);
    ASSERT_NE(picture, nullptr);
    EXPECT_LE(kCardTop + picture->GetHeight(), card->m_nHeight) << "the card runs past the window's foot";
  }
  Reopen(800, 600);
}

TEST_F(LoginChildren, CardChallengesSetTheCellsAndTheGrid) {
  CLoginWnd* login = Ready();
  CSafeCardWnd* card = OpenCard(*login);
  ASSERT_NE(card, nullptr);
  struct Cell {
    const char* label;
    int column;
    int row;
  };
  const Cell expected[] = {{"B3", 1, 2}, {"H15", 7, 14}, {"A1", 0, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(card->GetCell(i).m_strLabel, expected[i].label);
    EXPECT_EQ(card->GetCell(i).m_nColumn, expected[i].column);
    EXPECT_EQ(card->GetCell(i).m_nRow, expected[i].row);
  }
  EXPECT_EQ(card->GetColumns(), 8);
  EXPECT_EQ(card->GetRows(), 15);
  const std::string fourth = std::string("\x01") + "C2|D5|E8|Z9|";
  card->ParseCoordinate(reinterpret_cast<const BYTE*>(fourth.data()), fourth.size());
  EXPECT_EQ(card->GetCell(0).m_strLabel, "Z9");  // the fourth piece overwrites the first
  EXPECT_EQ(card->GetCell(0).m_nColumn, 0);       // outside the grid: highlighted at A1
  EXPECT_EQ(card->GetCell(0).m_nRow, 0);
  EXPECT_EQ(CSafeCardWnd::GetCardType(), 1);
  EXPECT_EQ(card->GetColumns(), 5);
  // A piece longer than a label can be is cut on a character boundary.
  std::string huge = "\x02";
  huge += std::string(254, 'A') + "晴岚" + "|B2";
  card->ParseCoordinate(reinterpret_cast<const BYTE*>(huge.data()), huge.size());
  EXPECT_EQ(card->GetCell(0).m_strLabel.size(), 254u);
  EXPECT_EQ(card->GetCell(1).m_strLabel, "B2");
  card->GetEdit(0)->SetText("35");
  EXPECT_EQ(card->AnswerText().substr(254, 4), ":35|");
}

TEST_F(LoginChildren, CardReportsAdviseByUsesAndCardType) {
  struct Case {
    int type;
    int uses;
    const char* advice;
  };
  const Case cases[] = {
      {1, 30, "恒岳网络祝您游戏愉快！"},
      {1, 40, "恒岳网络提醒您游戏之余准备一张新的安全卡来保护帐号！"},
      {1, 61, "恒岳网络强烈建议您尽快更换一张新的安全卡来保护帐号！"},
      {2, 40, "恒岳网络祝您游戏愉快！"},
      {2, 120, "恒岳网络提醒您游戏之余准备一张新的安全卡来保护帐号！"},
  };
  CLoginWnd* login = Ready();
  const std::string challenge = "\x01" "A1|B1|C1";
  root_->Msg(kCmdLoginSafeCard, challenge.size(), reinterpret_cast<LPARAM>(challenge.data()));
  CSafeCardWnd* card = login->GetSafeCardWnd();
  for (const Case& c : cases) {
    const std::string type(1, static_cast<char>(c.type));
    card->ParseCoordinate(reinterpret_cast<const BYTE*>(type.data()), 1);
    const BYTE report[] = {static_cast<BYTE>(c.uses), 0, 3, 0, 70, 0};
    std::string text;
    ASSERT_TRUE(CSafeCardWnd::ParseSecurity(report, sizeof report, text));
    EXPECT_EQ(text.substr(text.size() - std::string(c.advice).size()), c.advice) << c.uses;
    EXPECT_NE(text.find("您的帐号安全系数为：70。 "), std::string::npos);
  }
  std::string text = "x";
  const BYTE shortReport[5] = {};
  EXPECT_FALSE(CSafeCardWnd::ParseSecurity(shortReport, sizeof shortReport, text));
  EXPECT_EQ(text, "");
}

TEST_F(LoginChildren, ServerListLightsTipsAndWatchdog) {
  const std::pair<int, int> lights[] = {{-1, 3164}, {0, 3165}, {69, 3165}, {70, 3167}, {89, 3167}, {90, 3166}};
  for (const auto& [load, picture] : lights) EXPECT_EQ(CSelectServerWnd::LoadPicture(load), picture) << load;
  EXPECT_STREQ(CSelectServerWnd::LoadTip(-1), "蓝色：服务器正在维护，不能进入游戏");
  ManualClock clock;
  CSelectServerWnd* list = OpenServerList(*Ready());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetGroupCount(), 2);
  Frame();
  ExpectDrawn(list);
  list->ChooseGroup(1);
  EXPECT_TRUE(CSelectServerWnd::IsChoicePending());
  EXPECT_EQ(g_pGameData->GetSelGroup(), 1);
  list->ChooseGroup(0);  // ignored while the first waits
  EXPECT_EQ(g_pGameData->GetSelGroup(), 1);
  clock.Advance(10000);
  Frame();
  EXPECT_TRUE(CSelectServerWnd::IsChoicePending());
  clock.Advance(1);
  TakeAlertTexts();
  Frame();  // the watchdog pushes the connection error
  EXPECT_FALSE(CSelectServerWnd::IsChoicePending());
  g_pGameControl->DispatchQueuedMsgs();
  const auto alerts = TakeAlertTexts();
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts[0], "连接服务器失败！");
}

// The pointer comes to rest on a group's load light, two moves with a frame after each and then
// the tip's delay, and the root draws the light's text as the list's tip.
TEST_F(LoginChildren, ALoadLightShowsItsTextWhereThePointerRests) {
  const RootTipInstalled installed;
  CSelectServerWnd* list = OpenServerList(*Ready());
  ASSERT_NE(list, nullptr);
  g_pGameData->SetGroupPlayerNum(1, 95);
  TipFrame();
  const CCtrlButtonS* button = list->GetGroupButton(1);
  ASSERT_NE(button, nullptr);
  RestAt(button->m_nScreenX + button->m_nWidth + 16 + 10, button->m_nScreenY + 10);
  const auto* tip = dynamic_cast<const CCtrlTip*>(root_->m_pHoverTip.get());
  ASSERT_NE(tip, nullptr);
  EXPECT_NE(tip->m_bShow, 0);
  EXPECT_STREQ(tip->GetText(), CSelectServerWnd::LoadTip(95));
}

TEST_F(LoginChildren, ALaunchServerNameThatMatchesNoGroupLeavesAUsableList) {
  GetLoginLaunch().given = true;
  GetLoginLaunch().servername = "Nowhere";
  CLoginWnd* login = Ready();
  g_pGameData->SetGroupCount(1);
  g_pGameData->SetGroup(0, "Sample", "sample1");
  root_->Msg(kCmdLoginServerList, 0, 0);
  CSelectServerWnd* list = login->GetSelectServerWnd();
  Frame();
  EXPECT_FALSE(CSelectServerWnd::IsChoicePending());
  ExpectDrawn(list);
  Click(list->GetGroupButton(0));
  EXPECT_TRUE(CSelectServerWnd::IsChoicePending());
  EXPECT_EQ(std::string(g_pGameData->GetServerName()), "Sample");
}

class WebWindows : public LoginChildren {
 protected:
  void SetUp() override {
    LoginChildren::SetUp();
    pages_ = std::make_unique<FakePageLibrary>(*install_);
  }
  void TearDown() override {
    pages_.reset();
    LoginChildren::TearDown();
  }
  // The values of the newest page's last call of `op` ("" when it made none).
  std::string Last(const std::string& op) const {
    std::string values;
    for (const std::string& asked : pages_->Ops(pages_->Made())) {
      if (asked.starts_with(op + "(")) values = asked.substr(op.size() + 1, asked.size() - op.size() - 2);
    }
    return values;
  }

  std::unique_ptr<FakePageLibrary> pages_;
};

TEST_F(WebWindows, OnlyWebAddressesReachTheBrowser) {
  CLoginWnd* login = Ready();
  root_->Msg(kCmdLoginAuthen, 0, reinterpret_cast<LPARAM>("https://auth.example/check?u=1"));
  ASSERT_NE(login->GetAuthenInfoWnd(), nullptr);
  ASSERT_EQ(pages_->Made(), 1);
  EXPECT_EQ(Last("navigate"), "https://auth.example/check?u=1,0");
  EXPECT_EQ(Last("show"), "1");
  EXPECT_EQ(Last("move").substr(0, Last("move").find(',')), std::to_string(login->GetAuthenInfoWnd()->m_nScreenX + 7));
  ExpectDrawn(login->GetAuthenRequestWnd());
  Frame();
  EXPECT_NE(login->GetAuthenInfoWnd(), nullptr);  // the page stays
  root_->Msg(kCmdLoginAuthen, 3, 0);
  EXPECT_EQ(CEmbedIE::GetOpenPages(), 0);
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "httpx://a"}) {
    SCOPED_TRACE(address);
    const int made = pages_->Made();
    root_->Msg(kCmdLoginAuthen, 0, reinterpret_cast<LPARAM>(address));
    ASSERT_EQ(pages_->Made(), made + 1);
    EXPECT_EQ(Last("navigate"), "");
    Frame();  // "log in again" through the frame queue
    EXPECT_EQ(login->GetAuthenInfoWnd(), nullptr);
    EXPECT_EQ(login->GetAuthenRequestWnd(), nullptr);
  }
}

TEST_F(WebWindows, ThePageTextsResultIsReadBetweenItsLastBrackets) {
  ManualClock clock;
  CLoginWnd* login = Ready();
  struct Case {
    const char* page;
    const char* result;
    bool due;
  };
  const Case cases[] = {
      {"<p>done [1] [0]</p>", "0", true}, {"x[3000]", "3000", true}, {"x[]", "", false},
      {"x[12", "", false},                {"x]12[", "", false},     {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    CAuthenRequestWnd fresh;
    fresh.OnCallbackDocComplete(c.page);
    EXPECT_EQ(fresh.GetResult(), c.result);
    EXPECT_EQ(fresh.GetResultDue() != 0, c.due);
  }
  root_->Msg(kCmdLoginAuthen, 0, reinterpret_cast<LPARAM>("http://auth.example/"));
  CAuthenRequestWnd* status = login->GetAuthenRequestWnd();
  ASSERT_NE(status, nullptr);
  // The page's text reaches the status window through the root; 3000 ms later the result
  // "0" sends the account again.
  ASSERT_TRUE(pages_->Loaded(pages_->Made(), "ok [0]"));
  EXPECT_EQ(status->GetResult(), "0");
  clock.Advance(2999);
  Frame();
  EXPECT_NE(login->GetAuthenRequestWnd(), nullptr);
  clock.Advance(1);
  Frame();  // the result is due: 2586/6 queued
  Frame();  // the result: 2585/4 queued
  Frame();
  EXPECT_EQ(login->GetAuthenRequestWnd(), nullptr);
  EXPECT_EQ(login->GetAuthenInfoWnd(), nullptr);
}

TEST_F(WebWindows, TheRequestTimesOutAfterThreeMinutesUnlessCancelled) {
  ManualClock clock;
  CLoginWnd* login = Ready();
  root_->Msg(kCmdLoginAuthen, 0, reinterpret_cast<LPARAM>("http://auth.example/"));
  CAuthenRequestWnd* status = login->GetAuthenRequestWnd();
  clock.Advance(170000);
  // Cancel asks again: the deadline starts over (the page lies over the status window, so
  // the button's notice is given directly).
  status->Msg(kNtClicked, 0, CtrlParam(status->m_pCancelBtn));
  Frame();
  Frame();
  EXPECT_NE(login->GetAuthenInfoWnd(), nullptr);
  clock.Advance(179000);
  Frame();
  EXPECT_FALSE(status->IsTimedOut());
  clock.Advance(2000);
  Frame();
  Frame();
  EXPECT_EQ(login->GetAuthenRequestWnd(), nullptr);
}

// The page lies over the status window until the player closes it by its close box; then the
// status window's buttons take the pointer: Cancel opens the page again with a new deadline, OK
// (with that page closed too) returns the screen to the account entry.
TEST_F(WebWindows, OnceThePageIsClosedTheStatusWindowsButtonsTakeThePointer) {
  ManualClock clock;
  CLoginWnd* login = Ready();
  root_->Msg(kCmdLoginAuthen, 0, reinterpret_cast<LPARAM>("http://auth.example/"));
  CAuthenRequestWnd* status = login->GetAuthenRequestWnd();
  ASSERT_NE(status, nullptr);
  const auto closePage = [&] {
    CAuthenNeedFullInfoWnd* page = login->GetAuthenInfoWnd();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->m_pCloseBtn, nullptr);
    Click(page->m_pCloseBtn);
    Frame();
    Frame();
    EXPECT_EQ(login->GetAuthenInfoWnd(), nullptr);
    EXPECT_EQ(login->GetAuthenRequestWnd(), status) << "closing the page leaves the status window";
  };
  closePage();
  clock.Advance(170000);
  Click(status->m_pCancelBtn);
  Frame();
  Frame();
  EXPECT_NE(login->GetAuthenInfoWnd(), nullptr) << "Cancel asks again";
  clock.Advance(179000);
  Frame();
  EXPECT_FALSE(status->IsTimedOut());
  closePage();
  Click(status->m_pOkBtn);
  Frame();
  Frame();
  EXPECT_EQ(login->GetAuthenRequestWnd(), nullptr);
  EXPECT_EQ(login->GetAuthenInfoWnd(), nullptr);
}

TEST_F(WebWindows, TheRegistrationPageReturnsAnAccountAndClosesOnItsDeadline) {
  ManualClock clock;
  WriteGameIni("VorelRegist=abcde\r\n");  // five bytes: the default page
  CLoginWnd* login = Ready();
  auto* page = new CUserRegisterWnd();
  login->AddControl(page, -1);
  page->Create(login, 0);
  ASSERT_EQ(pages_->Made(), 1);
  EXPECT_EQ(Last("navigate").find("register.asp?from=2&zone=client&cssid=client&hideos=true") != std::string::npos, true);
  EXPECT_EQ(Last("declare"), "恒岳在线,VorelRegID");
  EXPECT_EQ(CUserRegisterWnd::PageAddress() + ",0", Last("navigate"));
  ExpectDrawn(page);
  // The page's call, in any case, hands the new account to the account field.
  ASSERT_TRUE(pages_->External(pages_->Made(), "vorelregid", "newplayer"));
  EXPECT_STREQ(login->GetUserLoginWnd()->m_pAccountEdit->GetText(), "newplayer");
  CUserRegisterWnd::OnExternalCall("OtherName", "someone");
  EXPECT_STREQ(login->GetUserLoginWnd()->m_pAccountEdit->GetText(), "newplayer");
  clock.Advance(1000);
  page->Extend(120000);
  EXPECT_EQ(page->GetTimeout(), 121000u);
  page->DestroyPage();
  EXPECT_EQ(CUserRegisterWnd::GetOpen(), nullptr);
  EXPECT_EQ(CEmbedIE::GetOpenPages(), 0);
  WriteGameIni("VorelRegist=https://reg.example/new\r\n");
  EXPECT_EQ(CUserRegisterWnd::PageAddress(), "https://reg.example/new");
}

TEST_F(LoginChildren, TheAdvertLoadsOnlyAWholeCompressedPicture) {
  struct Case {
    std::string bytes;
    bool loaded;
  };
  const std::string good = datakit::AdvertFileBytes();
  const Case cases[] = {
      {good, true},
      {good.substr(0, good.size() / 2), false},
      {"not a zlib stream", false},
      {std::string(CLoginIgaWnd::kMaxFileBytes, 'x'), false},
  };
  for (const Case& c : cases) {
    install_->Write("data/help/iga_bmp.pkt", c.bytes);
    CLoginIgaWnd advert;
    EXPECT_EQ(advert.IsLoaded(), c.loaded) << c.bytes.size();
  }
  install_->Write("data/help/iga_bmp.pkt", good);
  auto* advert = new CLoginIgaWnd();
  root_->AddControl(advert, -1);
  advert->Create(root_.get(), 0);
  ExpectDrawn(advert);
  EXPECT_FALSE(advert->Msg(kNtClicked, 0, 0));
}

}  // namespace
}  // namespace logintest
