// The log-in backdrop: the logo, the scene at rest and scrolling, and the command table that
// opens and closes the log-in child windows.
#include "login/KelvoWnd.h"
#include "login/SafeCardWnd.h"
#include "login/SelectServerWnd.h"
#include "login/SoftKBQ.h"
#include "login/WebWnds.h"
#include "render/Texture.h"
#include "support/LoginRig.h"
#include "ui/ToolkitRender.h"
#include "world/SelfHelper.h"

namespace logintest {
namespace {

class LoginScreen : public LoginRig {
 protected:
  // The pixel a picture of the interface package shows at (x, y) when drawn alone at (0, 0).
  DWORD PicturePixel(int number, int x, int y) {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    tk::DrawTextureNL(0, 0, Loaded(number), 0xFFFFFFFF);
    return Pixel(x, y);
  }
  // The scene alone on a cleared screen, without particles (they are drawn at random).
  int DrawScene(bool still, float peak) {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    CParticle::ReleaseParticles();
    return CLoginWnd::DrawExtra(nullptr, still, 1.0f, peak);
  }
  CUserLoginWnd* Account() { return GetLoginWnd()->GetUserLoginWnd(); }
};

TEST_F(LoginScreen, LogoAlphaFollowsItsCurve) {
  const std::pair<int, int> table[] = {{0, 0}, {16, 240}, {17, 255}, {60, 255}, {103, 255}, {104, 240}, {119, 15}};
  for (const auto& [counter, alpha] : table) EXPECT_EQ(CLoginWnd::LogoAlpha(counter), alpha) << counter;
}

TEST_F(LoginScreen, TheLogoEndsAtCounter120AndLastsTwiceAsManyFramesAtTheDoubleRate) {
  for (int setting : {0, 2}) {
    SCOPED_TRACE(setting);
    Reopen(800, 600);
    gameData_->GetConfig().m_nFrameControl = setting;
    CLoginWnd* login = OpenLogin();
    ASSERT_NE(login, nullptr);
    int frames = 0;
    while (login->GetLogoStage() == 0 && frames < 500) {
      Frame();
      ++frames;
      EXPECT_FALSE(login->IsEnabled());
    }
    EXPECT_EQ(frames, setting == 2 ? 120 : 60);
    // While the logo plays the screen is white; the account window exists but waits.
    ASSERT_NE(Account(), nullptr);
    Frame();
    EXPECT_TRUE(login->IsEnabled());
    const std::vector<int> ids = CommandIds(kCmdLoginFocusAccount, kCmdLoginFocusAccount);
    EXPECT_FALSE(ids.empty());
  }
}

TEST_F(LoginScreen, CreationMarksTheScreenAndAsksForTheAccountWindow) {
  CLoginWnd* login = OpenLogin();
  EXPECT_EQ(g_dwOpenScreenFlags & kOpenScreenLogin, kOpenScreenLogin);
  EXPECT_EQ(login->m_nWidth, 800);
  EXPECT_NE(Account(), nullptr);
  EXPECT_EQ(GetFairy().GetStep(), 0);
  root_->Msg(kCmdStageSelectChar, 0, 0);  // character selection replaces it
  EXPECT_EQ(GetLoginWnd(), nullptr);
  EXPECT_EQ(g_dwOpenScreenFlags & kOpenScreenLogin, 0u);
}

// Back at the log-in screen, nothing of the last session stays: its goods and its pending
// item move are gone before the next account logs in.
TEST_F(LoginScreen, TheLogInScreenStartsANewSession) {
  CGoodRecord& good = g_pSelfData->GetGoodsPack(CSelfData::kBagPack)[3];
  good.SetId(77);
  ASSERT_TRUE(g_pSelfData->m_helper.Submit(&good, 1, 3, 253, 0, false));
  ASSERT_NE(OpenLogin(), nullptr);
  EXPECT_EQ(g_pSelfData->GetGoodsPack(CSelfData::kBagPack)[3].Wire().id, 0u);
  EXPECT_FALSE(g_pSelfData->m_helper.CheckSubmit());
}

TEST_F(LoginScreen, TheStillSceneShowsTheFirstScreenAndNeverTheSprite) {
  OpenLogin();
  PreloadScene();
  const DWORD expected = PicturePixel(CLoginWnd::SceneBase() + 310, 100, 420);
  const DWORD right = PicturePixel(CLoginWnd::SceneBase() + 311, 100, 420);
  EXPECT_EQ(DrawScene(true, 0), 0);
  EXPECT_EQ(Pixel(100, 420), expected);
  EXPECT_EQ(Pixel(500, 420), right);
  EXPECT_FALSE(CLoginWnd::Scene().spriteMoved);
  EXPECT_EQ(CLoginWnd::Scene().scrollPos, 0);
}

TEST_F(LoginScreen, TheScrollEasesAcrossTheSecondScreenAndStopsAtItsEnd) {
  OpenLogin();
  PreloadScene();
  const int base = CLoginWnd::SceneBase();
  DrawScene(true, 0);
  int frames = 0;
  while (CLoginWnd::Scene().scrollPos < 300 && frames < 500) {
    DrawScene(false, 12.5f);
    ++frames;
  }
  const int p = static_cast<int>(CLoginWnd::Scene().scrollPos);
  ASSERT_GT(p, 200);
  ASSERT_LT(p, 400);
  // (700, 430) shows the third panel's point 700 + p - 800 while 300 <= p < 400.
  const DWORD scrolled = Pixel(700, 430);
  EXPECT_EQ(scrolled, PicturePixel(base + 312, 700 + p - 800, 430));
  // The speed reached its peak at a quarter of the way and holds it.
  EXPECT_FLOAT_EQ(CLoginWnd::Scene().scrollSpeed, 12.5f);
  int result = 0;
  while (result == 0 && frames < 1000) {
    result = DrawScene(false, 12.5f);
    ++frames;
  }
  EXPECT_EQ(result, 1);
  const DWORD atEnd = Pixel(100, 420);
  EXPECT_EQ(atEnd, PicturePixel(base + 312, 100, 420));
  EXPECT_EQ(CLoginWnd::Scene().scrollSpeed, 0);
  EXPECT_TRUE(CLoginWnd::Scene().spriteMoved);
}

TEST_F(LoginScreen, TheScrollTakesTheSameTimeAtBothFrameRates) {
  Reopen(1024, 768);
  g_pTexManage = nullptr;  // the timing needs no pictures
  int framesAt[2] = {};
  for (int i = 0; i < 2; ++i) {
    CLoginWnd::Scene() = LoginSceneState{};
    gameData_->GetConfig().m_nFrameControl = i == 0 ? 0 : 2;
    GetFairy().InitFairy();
    int result = 0;
    while (result == 0 && framesAt[i] < 2000) {
      result = DrawScene(false, 16);
      ++framesAt[i];
    }
  }
  EXPECT_EQ(framesAt[1], 2 * framesAt[0] - 1);  // the last frame is the one that finds the end
  g_pTexManage = texManage_.get();
}

TEST_F(LoginScreen, CountedEffectsDrawBothSeriesAndReportAMissingPicture) {
  OpenLogin();
  const int base = CLoginWnd::SceneBase();
  ASSERT_NE(Loaded(CLoginWnd::CountedPicture(base, 0, 1)), nullptr);
  ASSERT_NE(Loaded(CLoginWnd::CountedPicture(base, 1, 1)), nullptr);
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  EXPECT_EQ(CLoginWnd::DrawEffect(base, -1), 1);
  EXPECT_NE(Changed(0, 0, 64, 32), 0);
  EXPECT_EQ(CLoginWnd::DrawEffect(base, -200), 0);  // no picture 619 or 649
}

TEST_F(LoginScreen, ANewAccountWindowRestartsTheFairyAndRewindsTheScroll) {
  CLoginWnd::Scene().scrollPos = 300;
  GetFairy().SetStep(5);
  OpenLogin();
  PassLogo();
  EXPECT_EQ(CLoginWnd::Scene().scrollPos, 0);
  EXPECT_FALSE(CLoginWnd::Scene().reset);
  EXPECT_EQ(GetFairy().GetStep(), 0);
  EXPECT_EQ(GetFairy().GetState(), CFairy::kFlying);
}

TEST_F(LoginScreen, CommandsOpenAndCloseTheChildWindows) {
  CLoginWnd* login = OpenLogin();
  CUserLoginWnd* first = Account();
  // A second 2561/0 keeps the window but sets the fairy's step again.
  GetFairy().SetStep(8);
  root_->Msg(kCmdLoginAccount, 0, 0);
  EXPECT_EQ(Account(), first);
  EXPECT_EQ(GetFairy().GetStep(), 0);

  // The keyboard: made on first demand above the account window, then shown and hidden.
  root_->Msg(kCmdLoginKeyboard, 0, 0);
  ASSERT_NE(login->GetSoftKB(), nullptr);
  EXPECT_EQ(login->GetSoftKB()->m_nY, first->m_nY - 170);
  root_->Msg(kCmdLoginKeyboard, 1, 0);
  EXPECT_FALSE(login->GetSoftKB()->IsVisible());

  // 2576 without count or positions does nothing; with them it opens the token window.
  root_->Msg(kCmdLoginToken, 0, 0);
  EXPECT_EQ(login->GetKelvoWnd(), nullptr);
  const BYTE positions[] = {'2', '5', '6'};
  root_->Msg(kCmdLoginToken, 3, reinterpret_cast<LPARAM>(positions));
  ASSERT_NE(login->GetKelvoWnd(), nullptr);
  EXPECT_EQ(login->GetKelvoWnd()->Heading(), "请依次输入恒岳令匣的第2 5 6 位：");
  EXPECT_FALSE(first->IsVisible());
  EXPECT_EQ(GetFairy().GetStep(), 9);
  root_->Msg(kCmdLoginToken, 0, 0);  // closes it whatever the parameter
  EXPECT_EQ(login->GetKelvoWnd(), nullptr);
  EXPECT_TRUE(first->IsVisible());
  EXPECT_TRUE(first->IsEnabled());

  // 2583 toggles the card window.
  const BYTE challenge[] = {0x02, 'B', '3', '|', 'H', '1', '5', '|', 'A', '1'};
  root_->Msg(kCmdLoginSafeCard, sizeof challenge, reinterpret_cast<LPARAM>(challenge));
  ASSERT_NE(login->GetSafeCardWnd(), nullptr);
  EXPECT_FALSE(first->IsVisible());
  root_->Msg(kCmdLoginSafeCard, 0, 0);
  EXPECT_EQ(login->GetSafeCardWnd(), nullptr);
  EXPECT_TRUE(first->IsVisible());

  // The server list replaces every other child for good, once.
  root_->Msg(kCmdLoginKeyboard, 0, 0);
  root_->Msg(kCmdLoginServerList, 0, reinterpret_cast<LPARAM>("12345"));
  CSelectServerWnd* list = login->GetSelectServerWnd();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetLoginText(), "12345");
  EXPECT_EQ(Account(), nullptr);
  EXPECT_EQ(login->GetSoftKB(), nullptr);
  EXPECT_EQ(GetFairy().GetStep(), 3);
  EXPECT_EQ(g_dwOpenScreenFlags & kOpenScreenServerList, kOpenScreenServerList);
  root_->Msg(kCmdLoginServerList, 0, reinterpret_cast<LPARAM>("other"));
  EXPECT_EQ(login->GetSelectServerWnd(), list);
  EXPECT_EQ(list->GetLoginText(), "12345");
}

TEST_F(LoginScreen, TokenCountsThatCannotBeShownOpenNoWindow) {
  CLoginWnd* login = OpenLogin();
  const BYTE positions[64] = {};
  root_->Msg(kCmdLoginToken, 0, reinterpret_cast<LPARAM>(positions));  // data but no digits
  EXPECT_EQ(login->GetKelvoWnd(), nullptr);
  root_->Msg(kCmdLoginToken, 40, reinterpret_cast<LPARAM>(positions));  // 40 boxes of 22 pixels
  EXPECT_EQ(login->GetKelvoWnd(), nullptr);
  EXPECT_TRUE(Account()->IsVisible());
}

TEST_F(LoginScreen, WebAuthenticationWithoutTheBrowserControlReturnsToAccountEntry) {
  CLoginWnd* login = OpenLogin();
  root_->Msg(kCmdLoginAuthen, 0, reinterpret_cast<LPARAM>("https://auth.example/check"));
  ASSERT_NE(login->GetAuthenRequestWnd(), nullptr);
  ASSERT_NE(login->GetAuthenInfoWnd(), nullptr);
  EXPECT_FALSE(Account()->IsVisible());
  // A second request while they exist is ignored.
  CAuthenRequestWnd* status = login->GetAuthenRequestWnd();
  root_->Msg(kCmdLoginAuthen, 0, reinterpret_cast<LPARAM>("https://other.example/"));
  EXPECT_EQ(login->GetAuthenRequestWnd(), status);
  EXPECT_EQ(login->GetAuthenAddress(), "https://auth.example/check");
  // No page object: the page window queued "log in again" for the next frame.
  Frame();
  EXPECT_EQ(login->GetAuthenRequestWnd(), nullptr);
  EXPECT_EQ(login->GetAuthenInfoWnd(), nullptr);
  EXPECT_TRUE(Account()->IsVisible());
}

TEST_F(LoginScreen, TheCardReportIsShownOnlyWhenWhole) {
  OpenLogin();
  TakeAlertTexts();
  const BYTE report[] = {40, 0, 12, 0, 88, 0};
  root_->Msg(kCmdLoginCardReport, sizeof report, reinterpret_cast<LPARAM>(report));
  const auto texts = TakeAlertTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("已经12天了"), std::string::npos);
  root_->Msg(kCmdLoginCardReport, 5, reinterpret_cast<LPARAM>(report));
  EXPECT_TRUE(TakeAlertTexts().empty());
}

TEST_F(LoginScreen, TheWholeScreenIsDrawnWithItsAccountWindow) {
  OpenLogin();
  PreloadScene();
  PassLogo();
  for (int i = 0; i < 3; ++i) Frame();
  CUserLoginWnd* account = Account();
  ASSERT_NE(account, nullptr);
  // The account window's skin shows at its place, the scene around it.
  EXPECT_NE(Changed(account->m_nScreenX, account->m_nScreenY, account->m_nScreenX + 20, account->m_nScreenY + 20), 0);
  const DWORD border = Pixel(2, 300);
  EXPECT_EQ(border, PicturePixel(CLoginWnd::SceneBase() + 335, 2, 300));
}

}  // namespace
}  // namespace logintest
