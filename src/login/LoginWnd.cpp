/*
 * Drives the log-in stage through two entry points: Draw, which advances the logo and then the
 * scene, and Msg, which turns commands into child windows opened, hidden or removed. Until the
 * logo counter has run out, the logo stands alone on white and the window stays disabled. Each
 * child pointer doubles as that child's state: null means closed, and the token and card commands
 * open or close depending on it. The account window is hidden while another step covers it, so it
 * can come back or resend the log-in. EnterServerList clears the other children before it opens
 * the server list.
 */
#include "login/LoginWnd.h"

#include "core/LoginTiming.h"
#include "core/Trace.h"
#include "gamedata/StaticData.h"
#include "login/Fairy.h"
#include "login/KelvoWnd.h"
#include "login/LoginShared.h"
#include "login/SafeCardWnd.h"
#include "login/SelectServerWnd.h"
#include "login/SoftKBQ.h"
#include "login/UserLoginWnd.h"
#include "login/WebWnds.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/GraphicD3Dn.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CLoginWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CLoginWnd, 0)

namespace {

// Set by the constructor and cleared by the destructor, so GetLoginWnd answers null while no
// log-in window exists.
CLoginWnd* s_pLoginWnd = nullptr;

constexpr int kSmallLogo = 2601;
constexpr int kLargeLogo = 2602;
// Up to this counter value LogoAlpha measures from the start of the logo, after it from the end.
constexpr int kLogoFadeIn = 40;
// Distance from either end of the logo, in counter units, at which the picture is fully opaque.
constexpr int kLogoFull = 17;
constexpr int kKeyboardRaise = 170;
constexpr DWORD kRegisterExtendMs = 120000;
// game.ini keys of the operator's registration and password pages.
constexpr char kRegisterPageKey[] = "RegisterPageURL";
constexpr char kPasswordPageKey[] = "PasswordPageURL";

// These arrive as the first parameter of kCmdLoginAccount. The value 1 has no entry and falls to
// the default branch; 2 is passed on to OnRegister as kRegisterClose.
enum AccountKind : WPARAM { kAccountPlain = 0, kAccountRegisterClose = 2, kAccountCode = 3, kAccountCodeImage = 4 };
enum RegisterKind : WPARAM { kRegisterAsk = 0, kRegisterAccount = 1, kRegisterClose = 2 };

// The box only asks. The page opens when okCommand comes back to Msg as a command of its own.
void Confirm(const char* text, int okCommand) {
  g_MsgBoxMgr.PopSimpleComfirm(text, okCommand, 0, nullptr, false, tk::kOkButtonType, tk::kCancelButtonType);
}

}  // namespace

CLoginWnd* GetLoginWnd() { return s_pLoginWnd; }

CLoginWnd::CLoginWnd() {
  TRACE_SCOPE("CLoginWnd::CLoginWnd");
  // Every log-in starts a session of its own: nothing of an earlier one is carried into it.
  ResetSessionData();
  // The texture may be null; loading and drawing both test for that, and the logo then runs its
  // full time without a picture.
  m_pLogoTex = tk::NewTexture();
  if (m_pLogoTex != nullptr) tk::LoadTexture(m_pLogoTex, tk::kInterfacePackage, login::IsSmallScreen() ? kSmallLogo : kLargeLogo);
  g_dwOpenScreenFlags |= kOpenScreenLogin;
  s_pLoginWnd = this;
}

CLoginWnd::~CLoginWnd() {
  TRACE_SCOPE("CLoginWnd::~CLoginWnd");
  StoreClassState();
  // The children go while the backdrop is still whole: their destructors reach it.
  DestroyChildren();
  ReleaseExtra();
  tk::DeleteTexture(m_pLogoTex);
  g_dwOpenScreenFlags &= ~static_cast<DWORD>(kOpenScreenLogin);
  // The test keeps the entry of a newer log-in window that registered itself before this one was
  // destroyed.
  if (s_pLoginWnd == this) s_pLoginWnd = nullptr;
}

void CLoginWnd::OnCreate() {
  TRACE_SCOPE("CLoginWnd::OnCreate");
  InitExtra();
  Move(0, 0);
  ReSize(tk::ScreenWidth(), tk::ScreenHeight());
  // The account window is requested by command, so the first one takes the same path through
  // OnAccountCommand as any later request.
  login::PostRootCmd(kCmdLoginAccount, kAccountPlain);
  g_LoginTiming.OnStage(CLoginTiming::kLoginWindowCreated);
}

// Both ramps share one formula, with m the distance to the nearer end. Counter 10 gives m = 10 and
// 255 - 15 * 7 = 150; counter 110 gives the same on the way out. At 0 the alpha is 0, and from 17
// to 103 it is 255.
int CLoginWnd::LogoAlpha(int counter) {
  const int m = counter <= kLogoFadeIn ? counter : kLogoEnd - counter;
  return m >= kLogoFull ? 255 : 255 - 15 * (kLogoFull - m);
}

// Disables the window first and enables it again only when the logo is over, so the children get
// no input while it plays.
bool CLoginWnd::DrawLogo() {
  TRACE_SCOPE("CLoginWnd::DrawLogo");
  SetEnable(false);
  if (m_nLogoStage >= 1) {
    SetEnable(true);
    // The focus command is posted once, on the first call after the logo; without the flag each
    // later frame would take the focus back to the account field.
    if (!m_bFocusHanded) {
      m_bFocusHanded = true;
      login::PostRootCmd(kCmdLoginFocusAccount);
    }
    return true;
  }
  // The closing frame draws no logo and still answers false; the scene starts with the next call.
  if (m_nLogoCounter >= kLogoEnd) {
    m_nLogoStage = 1;
    m_nLogoCounter = 0;
    return false;
  }
  const auto alpha = static_cast<DWORD>(LogoAlpha(m_nLogoCounter));
  // The alpha goes into the top byte over a white tint, which leaves the picture's own colours
  // unchanged: 150 gives 0x96FFFFFF.
  if (m_pLogoTex != nullptr) tk::DrawTextureNL(0, 0, m_pLogoTex, alpha << 24 | 0xFFFFFF);
  return false;
}

void CLoginWnd::Draw() {
  TRACE_SCOPE("CLoginWnd::Draw");
  // The counter stands still while the graphics object skips drawing, so the logo is not used up
  // by frames nobody sees.
  if (g_pGraphic == nullptr || !g_pGraphic->IsSkipDraw()) m_nLogoCounter += login::FrameStep();
  // DrawLogo sets the flag after this test, so the first frame of the scene still gets the white
  // ground beneath it.
  if (!m_bFocusHanded) tk::FillRect(0xFFFFFFFF, 0, 0, tk::ScreenWidth(), tk::ScreenHeight());
  if (!DrawLogo()) return;
  SetEnable(true);
  // The scene goes down before the base class draws, which keeps it behind the window's own
  // content.
  DrawExtra(this, true, 1.0f, 0);
  CCtrlWindowS::Draw();
}

// ---- Commands -----------------------------------------------------------------------------

bool CLoginWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CLoginWnd::Msg");
  // Pointers travel as integers in either parameter and are cast back here, so each sender must
  // use the slot its case reads. A command listed here answers true even when its handler finds
  // nothing to do; other codes go to the base class.
  switch (code) {
    case kCmdLoginAccount:
      OnAccountCommand(first);
      return true;
    case kCmdLoginAccountCreated:
      Confirm("    包括“晴岚国度”在内的多款恒岳网络游戏均使用恒岳通行证进行游戏，点击“确定”按钮登录相关网站进行注册",
              kCmdLoginRegisterSite);
      return true;
    case kCmdLoginChangePassword:
      Confirm("    请登录相关网页进行密码的修改点击确定按钮将链接至相关页面", kCmdLoginPasswordSite);
      return true;
    case kCmdLoginServerList:
      EnterServerList(reinterpret_cast<const char*>(second));
      return true;
    case kCmdLoginKeyboard:
      OnKeyboard(first);
      return true;
    case kCmdLoginToken:
      OnToken(first, second);
      return true;
    case kCmdLoginReserve:
      // The text is in the first parameter here and in kCmdLoginChallenge, while the server list
      // and authentication commands carry theirs in the second.
      if (g_pGameControl != nullptr) g_pGameControl->SEND_PasswordReserve(reinterpret_cast<const char*>(first));
      return true;
    case kCmdLoginChallenge:
      SetFairyStep(9);
      if (g_pGameControl != nullptr) g_pGameControl->SEND_PasswordProtection(reinterpret_cast<const char*>(first));
      return true;
    case kCmdLoginRegisterSite:
      login::OpenConfiguredPage(kRegisterPageKey);
      return true;
    case kCmdLoginPasswordSite:
      login::OpenConfiguredPage(kPasswordPageKey);
      return true;
    case kCmdLoginRegister:
      OnRegister(first, second);
      return true;
    case kCmdLoginSafeCard:
      OnSafeCard(static_cast<int>(first), reinterpret_cast<const BYTE*>(second));
      return true;
    case kCmdLoginCardReport: {
      std::string text;
      // The length is the first parameter and the data the second. The parser is static, so a
      // report can be shown after the card window has closed; one it refuses raises no alert.
      if (CSafeCardWnd::ParseSecurity(reinterpret_cast<const BYTE*>(second), first, text)) PopAlert(text.c_str());
      return true;
    }
    case kCmdLoginAuthen:
      switch (first) {
        case kAuthenOpen: On_AUTHEN_REQUEST_OPEN(reinterpret_cast<const char*>(second)); break;
        case kAuthenCloseIE: On_AUTHEN_REQUEST_CLOSE_IE(); break;
        case kAuthenRerequest: On_AUTHEN_REQUEST_REREQUEST(); break;
        case kAuthenRelogin: On_AUTHEN_REQUEST_RELOGIN(); break;
        case kAuthenSuccess: On_AUTHEN_REQUEST_SUCCESS(); break;
        default: break;
      }
      return true;
    default:
      return CCtrlWindowS::Msg(code, first, second);
  }
}

// Adds the window to this parent before creating it. The caller stores the returned pointer, so
// while Create runs the matching member does not yet point to the new child.
template <typename T>
T* CLoginWnd::AddChildWnd(T* window, int position) {
  AddControl(window, position);
  window->Create(this, 0);
  return window;
}

void CLoginWnd::CreateAccountWnd(int mode) {
  TRACE_SCOPE("CLoginWnd::CreateAccountWnd");
  m_pUserLoginWnd = AddChildWnd(new CUserLoginWnd(mode), -1);
}

// A plain request leaves an existing account window alone and only resets the fairy. A code
// request replaces the window, because the mode is fixed by its constructor.
void CLoginWnd::OnAccountCommand(WPARAM kind) {
  TRACE_SCOPE("CLoginWnd::OnAccountCommand");
  switch (kind) {
    case kAccountPlain:
      if (m_pUserLoginWnd == nullptr) {
        // A fresh account window also rewinds the scene; the flag is acted on at the next drawing.
        Scene().reset = true;
        CreateAccountWnd(CUserLoginWnd::kPlain);
      }
      SetFairyStep(0);
      break;
    case kAccountRegisterClose:
      OnRegister(kRegisterClose, 0);
      break;
    case kAccountCode:
      if (m_pUserLoginWnd != nullptr) RemoveControlVar(m_pUserLoginWnd);
      CreateAccountWnd(CUserLoginWnd::kCode);
      // CreateAccountWnd has just set the pointer, so no null test is needed here.
      m_pUserLoginWnd->LoadCodeImage();
      break;
    case kAccountCodeImage:
      if (m_pUserLoginWnd != nullptr) m_pUserLoginWnd->LoadCodeImage();
      break;
    default:
      break;
  }
}

// Visibility and input are switched together, so a hidden account window cannot take input. Focus
// is given only when it is shown; without an account window the call does nothing.
void CLoginWnd::ShowAccountWnd(bool show) {
  if (m_pUserLoginWnd == nullptr) return;
  m_pUserLoginWnd->SetShow(show);
  m_pUserLoginWnd->SetEnable(show);
  if (show) m_pUserLoginWnd->SetFocus();
}

void CLoginWnd::EnterServerList(const char* text) {
  TRACE_SCOPE("CLoginWnd::EnterServerList");
  // An open server list wins: a repeated command is dropped together with its text.
  if (m_pSelectServerWnd != nullptr) return;
  // Open message boxes go first, so none that belongs to an earlier step stays above the server
  // list.
  g_MsgBoxMgr.ClearAllExistMsgBox();
  RemoveRegisterWnd();
  if (m_pUserLoginWnd != nullptr) RemoveControlVar(m_pUserLoginWnd);
  if (m_pSoftKB != nullptr) RemoveControlVar(m_pSoftKB);
  if (m_pKelvoWnd != nullptr) RemoveControlVar(m_pKelvoWnd);
  if (m_pSafeCardWnd != nullptr) RemoveControlVar(m_pSafeCardWnd);
  RemoveAuthenWnds();
  m_pSelectServerWnd = AddChildWnd(new CSelectServerWnd(), -1);
  m_pSelectServerWnd->SetLoginText(text);
  SetFairyStep(3);
}

// A parameter of 0 shows the keyboard and any other value hides it. Hiding keeps the window, so
// the next showing reuses it where it stands.
void CLoginWnd::OnKeyboard(WPARAM show) {
  TRACE_SCOPE("CLoginWnd::OnKeyboard");
  if (show != 0) {
    if (m_pSoftKB != nullptr) m_pSoftKB->SetShow(false);
    return;
  }
  if (m_pSoftKB != nullptr) {
    m_pSoftKB->SetShow(true);
    return;
  }
  m_pSoftKB = AddChildWnd(new CSoftKBQ(), 0);
  if (m_pUserLoginWnd != nullptr) {
    // The keyboard is placed by the account window's top edge: with that at 400 it goes to 230.
    // This happens only on creation.
    m_pSoftKB->Move(m_pUserLoginWnd->m_nX, m_pUserLoginWnd->m_nY - kKeyboardRaise);
  } else {
    m_pSoftKB->Move(0, 0);
  }
  m_pSoftKB->SetTips("填写密码的时候，使用\n软键盘输入会更安全");
}

// Works as a toggle. While the token window is open, any further command closes it, whatever its
// parameters, and brings the account window back.
void CLoginWnd::OnToken(WPARAM count, LPARAM positions) {
  TRACE_SCOPE("CLoginWnd::OnToken");
  if (m_pKelvoWnd != nullptr) {
    RemoveControlVar(m_pKelvoWnd);
    ShowAccountWnd(true);
    SetFairyStep(0);
    return;
  }
  // A command without count and positions is a plain close request, and there is nothing to close.
  if (count == 0 && positions == 0) return;
  // The digit count is static and is set before the window is constructed, so the new window can
  // be checked against it below.
  CKelvoWnd::SetDigitCount(static_cast<int>(count));
  m_pKelvoWnd = AddChildWnd(new CKelvoWnd(CKelvoWnd::kLogin), -1);
  // A digit count of 0, or more boxes than the window holds, opens no window.
  if (!m_pKelvoWnd->HasUsableDigits()) {
    RemoveControlVar(m_pKelvoWnd);
    return;
  }
  m_pKelvoWnd->SetDigitalPos(reinterpret_cast<const BYTE*>(positions), static_cast<int>(count));
  // The account window is hidden only after the digit check, so a refused count leaves it visible
  // and usable.
  ShowAccountWnd(false);
  SetFairyStep(9);
}

// Toggles like OnToken: with the card window open, the call closes it and ignores the data.
void CLoginWnd::OnSafeCard(int length, const BYTE* data) {
  TRACE_SCOPE("CLoginWnd::OnSafeCard");
  if (m_pSafeCardWnd != nullptr) {
    RemoveControlVar(m_pSafeCardWnd);
    ShowAccountWnd(true);
    return;
  }
  // The card window's back button posts this command with no data; if the window is already gone,
  // the request ends here.
  if (data == nullptr || length <= 0) return;
  m_pSafeCardWnd = AddChildWnd(new CSafeCardWnd(), -1);
  m_pSafeCardWnd->ParseCoordinate(data, static_cast<std::size_t>(length));
  ShowAccountWnd(false);
}

void CLoginWnd::RemoveRegisterWnd() {
  if (m_pRegisterWnd == nullptr) return;
  m_pRegisterWnd->DestroyPage();
  RemoveControlVar(m_pRegisterWnd);
}

// Closing restores the account window and the first hint whether or not a registration window was
// open.
void CLoginWnd::OnRegister(WPARAM kind, LPARAM account) {
  TRACE_SCOPE("CLoginWnd::OnRegister");
  switch (kind) {
    case kRegisterAsk:
      Confirm("    点击“确定”按钮登录相关网站进行注册", kCmdLoginRegisterSite);
      break;
    case kRegisterAccount:
      if (m_pRegisterWnd != nullptr) m_pRegisterWnd->Extend(kRegisterExtendMs);
      if (m_pUserLoginWnd != nullptr) m_pUserLoginWnd->PutAccount(reinterpret_cast<const char*>(account));
      break;
    case kRegisterClose:
      RemoveRegisterWnd();
      ShowAccountWnd(true);
      SetFairyStep(0);
      break;
    default:
      break;
  }
}

// ---- Web authentication -------------------------------------------------------------------

void CLoginWnd::OpenAuthenPage() {
  auto* page = new CAuthenNeedFullInfoWnd();
  // The address is set before AddChildWnd, which creates the window at once.
  page->SetAddress(m_strAuthenAddress);
  m_pAuthenInfoWnd = AddChildWnd(page, 0);
}

void CLoginWnd::RemoveAuthenWnds() {
  if (m_pAuthenInfoWnd != nullptr) RemoveControlVar(m_pAuthenInfoWnd);
  if (m_pAuthenRequestWnd != nullptr) RemoveControlVar(m_pAuthenRequestWnd);
}

// Ignored while either authentication window is open, so a second request cannot replace the
// stored address or leak the first pair of windows.
void CLoginWnd::On_AUTHEN_REQUEST_OPEN(const char* text) {
  TRACE_SCOPE("CLoginWnd::On_AUTHEN_REQUEST_OPEN");
  if (m_pAuthenInfoWnd != nullptr || m_pAuthenRequestWnd != nullptr) return;
  ShowAccountWnd(false);
  // Kept as a member because a repeated request opens the same page again without sending the
  // address; null becomes an empty text.
  m_strAuthenAddress = text != nullptr ? text : "";
  m_pAuthenRequestWnd = AddChildWnd(new CAuthenRequestWnd(), 0);
  OpenAuthenPage();
}

// Closes the page only. The request window stays, so On_AUTHEN_REQUEST_REREQUEST can open the page
// again beside it.
void CLoginWnd::On_AUTHEN_REQUEST_CLOSE_IE() {
  if (m_pAuthenInfoWnd != nullptr) RemoveControlVar(m_pAuthenInfoWnd);
}

// Drops the old page first, since OpenAuthenPage overwrites the pointer without looking at it.
void CLoginWnd::On_AUTHEN_REQUEST_REREQUEST() {
  TRACE_SCOPE("CLoginWnd::On_AUTHEN_REQUEST_REREQUEST");
  if (m_pAuthenInfoWnd != nullptr) RemoveControlVar(m_pAuthenInfoWnd);
  OpenAuthenPage();
}

void CLoginWnd::On_AUTHEN_REQUEST_RELOGIN() {
  TRACE_SCOPE("CLoginWnd::On_AUTHEN_REQUEST_RELOGIN");
  RemoveAuthenWnds();
  ShowAccountWnd(true);
}

// The account window was hidden, not removed, by On_AUTHEN_REQUEST_OPEN, so it can now send the
// log-in again. It is not shown here.
void CLoginWnd::On_AUTHEN_REQUEST_SUCCESS() {
  TRACE_SCOPE("CLoginWnd::On_AUTHEN_REQUEST_SUCCESS");
  RemoveAuthenWnds();
  if (m_pUserLoginWnd != nullptr) m_pUserLoginWnd->SendUserPwd();
}
