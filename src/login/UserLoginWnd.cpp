/*
 * Runs the account step of the log-in screen: a window collects account, password and, in code
 * mode, a verification code, and passes them to g_pGameControl. Its Draw also drives the work: it
 * opens the connection once both fields hold text, posts the state of the on-screen keyboard and
 * starts the log-in with launch parameters. Clicks, Enter and on-screen keys arrive through Msg; a
 * log-in goes through OnLoginButton, which sends at once or asks for a passcode first. Ticks,
 * flags and mode sit in one static state, and constructing a window resets the two ticks.
 */
#include "login/UserLoginWnd.h"

#include <algorithm>
#include <cstring>

#include "core/LoginTiming.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "login/Fairy.h"
#include "login/LoginShared.h"
#include "login/LoginWnd.h"
#include "login/RememberedId.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Texture.h"
#include "ui/ButtonR.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/ToolkitRender.h"
#include "login/Wiring.h"

IMPLEMENT_TAGCLASS(CUserLoginWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CUserLoginWnd, CUserLoginWnd::kPlainSkin)
IMPLEMENT_TAGCLASS(CUserLoginWndPlus, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CUserLoginWndPlus, 78)

namespace {

constexpr int kLoginFrameStyle = 33;
constexpr int kPlusSkin = 78;
constexpr int kClickSound = 1;
constexpr int kTitlePicture = 6339;
constexpr int kFadeInStep = 6;
constexpr DWORD kConnectGraceMs = 500;
constexpr DWORD kReenableMs = 2000;
constexpr std::size_t kAccountBytes = 63;
constexpr std::size_t kPasswordBytes = 31;
constexpr std::size_t kCodeBytes = 31;
constexpr std::size_t kShortest = 3;
constexpr int kPasscodeBox = 1557;
constexpr int kStaffLength = 7;
constexpr int kStaffHighest = 100;
constexpr int kCodeImageX = 64;
constexpr int kCodeImageY = 160;
constexpr float kCodeImageWidth = 100;
constexpr float kCodeImageHeight = 50;
constexpr char kSaveIdTooLong[] = "帐号太长，无法保存！帐号最多21个字符。";
constexpr char kSaveIdNotWritten[] = "帐号保存失败！";

// Positions that differ by mode: plain first, then code mode.
struct ModePoint {
  int x[2];
  int y[2];
};
// Indexed with m_nMode, which the constructor limits to 0 or 1: the log-in button sits at y 26 in
// plain mode and at y 66 in code mode.
constexpr ModePoint kPlusPos{{0, 0}, {154, 268}};
constexpr ModePoint kLoginPos{{239, 239}, {26, 66}};
constexpr ModePoint kSavePos{{20, 20}, {93, 216}};
constexpr ModePoint kHelpPos{{129, 129}, {93, 216}};
constexpr ModePoint kKeyboardPos{{238, 238}, {93, 216}};
constexpr ModePoint kAccountPos{{96, 99}, {31, 58}};
constexpr ModePoint kPasswordEditPos{{96, 99}, {64, 91}};
constexpr ModePoint kTitleLeft{{58, 58}, {147, 261}};
constexpr ModePoint kTitleRight{{270, 270}, {154, 268}};

// Cuts the text to at most limit bytes through GbkFitLength, so that a two-byte character is not
// split at the end. A missing edit gives an empty string.
std::string FieldText(const CCtrlEdit* edit, std::size_t limit) {
  if (edit == nullptr) return {};
  const std::string text = edit->GetText();
  return text.substr(0, GbkFitLength(text, limit));
}

// A field that would shift the fields of the log-in request.
bool HoldsSeparator(const std::string& text) {
  const char* end = text.data() + text.size();
  return GbkFind(text.data(), end, ' ') != end || GbkFind(text.data(), end, '/') != end;
}

// AddButton hands the new button back through its pointer argument. The result stays null when
// none was made, so a member filled from here can be null.
CCtrlButtonS* AddLoginButton(CControlContainer& window, int x, int y, int type, const char* tip) {
  CCtrlButtonS* button = nullptr;
  window.AddButton(x, y, &button, type, true, true, tip);
  if (button != nullptr) button->SetClickSound(kClickSound);
  return button;
}

void SetEnabled(CControl* control, bool enable) {
  if (control != nullptr) control->SetEnable(enable);
}

// The answer comes after OnLoginButton has returned, so the window is looked up again here. If it
// is gone by then, the answer is dropped.
void PasscodeAnswer(CMainWnd&, const BoxAnswer& answer) {
  CLoginWnd* login = GetLoginWnd();
  if (login != nullptr && login->GetUserLoginWnd() != nullptr) login->GetUserLoginWnd()->SendUserPwd(answer.input);
}
// Both kinds of answer lead to the same handler, so the passcode is sent whichever way the box
// delivers it.
constexpr BoxAnswerEntry kPasscodeAnswers[] = {
    {kPasscodeBox, BoxAnswerKind::kRootInput, PasscodeAnswer},
    {kPasscodeBox, BoxAnswerKind::kQueued, PasscodeAnswer},
};

}  // namespace

// ---- Panel --------------------------------------------------------------------------------

CUserLoginWndPlus::CUserLoginWndPlus() { m_nSkinNumber = kPlusSkin; }

void CUserLoginWndPlus::OnCreate() {
  TRACE_SCOPE("CUserLoginWndPlus::OnCreate");
  SetFadeIn(4);
  m_pNewAccountBtn = AddLoginButton(*this, 18, 35, 73, "如果想申请一个新的帐号，请\n点击这里");
  m_pChangePasswordBtn = AddLoginButton(*this, 113, 35, 75, "点击修改帐号\n的密码。");
  m_pQuitBtn = AddLoginButton(*this, 226, 35, 72, "退出游戏");
}

// Leaves the quit button out, so the player can still leave while a request is pending.
void CUserLoginWndPlus::EnableButtons(bool enable) {
  SetEnabled(m_pNewAccountBtn, enable);
  SetEnabled(m_pChangePasswordBtn, enable);
}

void CUserLoginWndPlus::OnClickCloseButton() { login::QuitProgram(); }

// A click on a disabled button is not taken here and goes on to the base class; the quit button
// has no such test.
bool CUserLoginWndPlus::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CUserLoginWndPlus::Msg");
  if (code == kNtClicked) {
    CControl* sender = ParamCtrl(second);
    if (sender == m_pNewAccountBtn && m_pNewAccountBtn->IsEnabled()) {
      login::PostRootCmd(kCmdLoginRegister, 0);
      return true;
    }
    if (sender == m_pChangePasswordBtn && m_pChangePasswordBtn->IsEnabled()) {
      // Runs before the change command is posted. OpenConnection returns at once when a connection
      // was already started, so a second click sends no second connect request.
      if (CUserLoginWnd::State().mode == CUserLoginWnd::kPlain) CUserLoginWnd::OpenConnection();
      login::PostRootCmd(kCmdLoginKeyboard, 1);
      login::PostRootCmd(kCmdLoginChangePassword);
      return true;
    }
    if (sender == m_pQuitBtn) {
      login::QuitProgram();
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// ---- Account window -----------------------------------------------------------------------

UserLoginState& CUserLoginWnd::State() {
  static UserLoginState s_state;
  return s_state;
}

// The name must be exactly seven bytes, four letters and three digits, so small numbers need
// leading zeros. VrGm007 gives 7 and passes; vrgm000 and vrgm101 fall outside 1 to 100, and vrgm7
// fails on its length.
bool CUserLoginWnd::IsStaffAccount(const std::string& account) {
  if (account.size() != kStaffLength) return false;
  static constexpr char kPrefix[] = "vrgm";
  for (int i = 0; i < 4; ++i) {
    const char c = account[static_cast<std::size_t>(i)];
    if (c != kPrefix[i] && c != kPrefix[i] - 'a' + 'A') return false;
  }
  int number = 0;
  for (std::size_t i = 4; i < account.size(); ++i) {
    if (account[i] < '0' || account[i] > '9') return false;
    number = number * 10 + (account[i] - '0');
  }
  return number >= 1 && number <= kStaffHighest;
}

// The constructor, Draw, the log-in button and the panel may each call this. The tick guard turns
// their calls into one connect request until a new window resets the tick.
void CUserLoginWnd::OpenConnection() {
  TRACE_SCOPE("CUserLoginWnd::OpenConnection");
  UserLoginState& state = State();
  if (state.connectTick != 0) return;
  // Zero stands for "not opened", so a tick count of exactly 0 is stored as 1; otherwise the next
  // call would connect again.
  state.connectTick = std::max<DWORD>(GetTickCount(), 1);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Login_LoginInServer();
}

// Any value other than kCode becomes kPlain, which keeps m_nMode usable as an index into the
// position tables. The ticks are cleared before OpenConnection, which would otherwise return at
// once on the tick left by an earlier window.
CUserLoginWnd::CUserLoginWnd(int mode) : m_nMode(mode == kCode ? kCode : kPlain) {
  TRACE_SCOPE("CUserLoginWnd::CUserLoginWnd");
  UserLoginState& state = State();
  state.mode = m_nMode;
  m_nSkinNumber = m_nMode == kCode ? kCodeSkin : kPlainSkin;
  m_nSkinBase = GetFrameTexNum(kLoginFrameStyle);
  state.connectTick = 0;
  state.lastRequestTick = 0;
  if (GetLoginLaunch().given && m_nMode == kPlain) OpenConnection();
}

// Clearing sent lets the next window log in by itself again, as long as automatic is still set.
CUserLoginWnd::~CUserLoginWnd() {
  State().sent = false;
  tk::DeleteTexture(m_pCodeTex);
}

CCtrlEdit* CUserLoginWnd::NewEdit(int x, int y, int width, int height, int maxLen) {
  auto* edit = new CCtrlEdit();
  AddControl(edit, -1);
  edit->Create(this, 1, -1, 0xFFFFFFFF, kStyleNoBack, x, y, width, height);
  edit->SetMaxLen(maxLen);
  return edit;
}

// Builds the panel first, because its position and height decide how tall the window must be, then
// the buttons and edits. The account text comes last, since the starting focus depends on it.
void CUserLoginWnd::OnCreate() {
  TRACE_SCOPE("CUserLoginWnd::OnCreate");
  const int m = m_nMode;
  Move((tk::ScreenWidth() - m_nWidth) / 2, (tk::ScreenHeight() - m_nHeight) / 2);
  m_pPlus = new CUserLoginWndPlus();
  AddControl(m_pPlus, -1);
  m_pPlus->Create(this, 0);
  m_pPlus->Move(kPlusPos.x[m], kPlusPos.y[m]);
  // Down to the panel's bottom and no further: with the skin centred, a taller window would
  // reach below the screen.
  ReSize(kWidth, std::max(m_nHeight, m_pPlus->m_nY + m_pPlus->m_nHeight));
  m_pLoginBtn = AddLoginButton(*this, kLoginPos.x[m], kLoginPos.y[m], 71, "点击这里就可以进入下一步");
  m_pSaveBtn = AddLoginButton(*this, kSavePos.x[m], kSavePos.y[m], 70, "点击该按钮，自动保存帐号。");
  m_pHelpBtn = AddLoginButton(*this, kHelpPos.x[m], kHelpPos.y[m], 74, "可以登陆晴岚国度客服论坛\n寻求在线帮助或电话咨询");
  m_pKeyboardBtn =
      AddLoginButton(*this, kKeyboardPos.x[m], kKeyboardPos.y[m], 273, "填写密码的时候，使用\n软键盘输入会更安全");
  // This button and the code edit stay null in plain mode, so code that serves both modes has to
  // test them first.
  if (m == kCode) m_pRefreshBtn = AddLoginButton(*this, 200, 185, 792, "每次登录只可以刷新五次");
  m_pAccountEdit = NewEdit(kAccountPos.x[m], kAccountPos.y[m], 132, 16, 50);
  m_pPasswordEdit = NewEdit(kPasswordEditPos.x[m], kPasswordEditPos.y[m], 132, 16, 16);
  m_pPasswordEdit->SetPassword(true);
  if (m == kCode) m_pCodeEdit = NewEdit(99, 124, 137, 15, 10);

  const LoginLaunchParams& launch = GetLoginLaunch();
  std::string account;
  // A launch account takes precedence over the remembered one; without it, or when it is empty,
  // the remembered one is used.
  if (launch.given && !launch.user.empty()) {
    account = launch.user;
  } else {
    LoadID(account);
  }
  // Code mode does not fill in the account, even if a name was found, so there the player starts
  // in the account field.
  if (m == kPlain) m_pAccountEdit->SetText(account.c_str());
  if (std::strlen(m_pAccountEdit->GetText()) != 0) {
    if (m == kPlain) m_pPasswordEdit->SetFocus();
  } else {
    m_pAccountEdit->SetFocus();
  }
  // Gives the on-screen keyboard a field to type into before a later message updates m_pLastEdit.
  m_pLastEdit = FocusedEdit();
}

// Leaves the buffer as it was when no account is remembered, so the caller keeps its own default.
void CUserLoginWnd::LoadID(std::string& buffer) {
  TRACE_SCOPE("CUserLoginWnd::LoadID");
  const std::string name = LoadRememberedId();
  if (!name.empty()) buffer = name;
}

void CUserLoginWnd::SaveID() {
  TRACE_SCOPE("CUserLoginWnd::SaveID");
  if (m_pAccountEdit == nullptr) return;
  // An empty field forgets the remembered account; a name longer than the record's 21 bytes
  // is not kept, and the player is told so.
  switch (SaveRememberedId(m_pAccountEdit->GetText())) {
    case SaveIdResult::kSaved: PopAlert("保存成功!"); break;
    case SaveIdResult::kTooLong: PopAlert(kSaveIdTooLong); break;
    case SaveIdResult::kNotWritten: PopAlert(kSaveIdNotWritten); break;
  }
}

// Drops the old picture first and raises m_bCodeLoaded only after the new one was turned into a
// texture. Draw tests that flag, so a failed load shows no picture.
void CUserLoginWnd::LoadCodeImage() {
  TRACE_SCOPE("CUserLoginWnd::LoadCodeImage");
  tk::DeleteTexture(m_pCodeTex);
  m_bCodeLoaded = false;
  if (g_pGameData == nullptr) return;
  m_pCodeTex = tk::NewTexture();
  const int size = g_pGameData->GetCodeImageSize();
  // The reported size is capped at kCodeImageBytes before it reaches the decoder; a size of zero
  // or less loads nothing.
  if (m_pCodeTex != nullptr && size > 0 &&
      m_pCodeTex->CreateTexFromBMP(g_pGameData->GetCodeImage(),
                                   std::min<std::size_t>(static_cast<std::size_t>(size), CGameData::kCodeImageBytes)) != 0) {
    m_bCodeLoaded = true;
  }
}

void CUserLoginWnd::PutAccount(const char* account) {
  TRACE_SCOPE("CUserLoginWnd::PutAccount");
  if (m_pAccountEdit == nullptr || account == nullptr) return;
  m_pAccountEdit->SetText(account);
  m_pPasswordEdit->SetFocus();
}

void CUserLoginWnd::OnClickCloseButton() { login::QuitProgram(); }

void CUserLoginWnd::OnDraw() {
  TRACE_SCOPE("CUserLoginWnd::OnDraw");
  const int m = m_nMode;
  DrawTextureByNum(kTitleLeft.x[m], kTitleLeft.y[m], kTitlePicture, tk::kInterfacePackage, m_dwFadeColour);
  DrawTextureByNum(kTitleRight.x[m], kTitleRight.y[m], kTitlePicture, tk::kInterfacePackage, m_dwFadeColour);
  // The top byte is the alpha. It starts at 3 and grows by 6 a draw, so 42 draws bring it to
  // exactly 255, while the three colour bytes stay as they are. Draw waits for 255 before it asks
  // for the focus.
  const DWORD alpha = m_dwFadeColour >> 24;
  if (alpha < 255) m_dwFadeColour = (std::min<DWORD>(alpha + kFadeInStep, 255) << 24) | (m_dwFadeColour & 0xFFFFFF);
}

// Besides drawing, this polls the conditions for focus, connection and automatic log-in, so each
// takes effect in the first frame where it holds, without an event of its own.
void CUserLoginWnd::Draw() {
  TRACE_SCOPE("CUserLoginWnd::Draw");
  CCtrlWindowS::Draw();
  UserLoginState& state = State();
  if ((m_dwFadeColour >> 24) == 255 && !m_pAccountEdit->HasFocus() && !m_pPasswordEdit->HasFocus()) {
    login::PostRootCmd(kCmdLoginFocusAccount);
  }
  // Posted on each draw, 0 to show the keyboard and 1 to hide it, so the keyboard button has only
  // to flip m_bWantKeyboard.
  login::PostRootCmd(kCmdLoginKeyboard, m_bWantKeyboard ? 0 : 1);
  // Connecting starts as soon as both fields hold a character, while the player may still be
  // typing, so that less waiting is left after the log-in button is pressed.
  if (state.connectTick == 0 && m_nMode == kPlain && std::strlen(m_pAccountEdit->GetText()) != 0 &&
      std::strlen(m_pPasswordEdit->GetText()) != 0) {
    OpenConnection();
  }
  const LoginLaunchParams& launch = GetLoginLaunch();
  // SendUserPwd sets sent, which keeps the next frame from sending again. After a refusal
  // StopAutomaticOnRefusal clears automatic, so a later window does not retry the refused launch
  // account.
  if (state.automatic && !state.sent && launch.given && !launch.user.empty() && !launch.password.empty()) {
    m_pAccountEdit->SetText(launch.user.c_str());
    m_pPasswordEdit->SetText(launch.password.c_str());
    SendUserPwd();
  }
  if (m_nMode == kCode && m_bCodeLoaded) {
    // The picture is stretched to 100 by 50 pixels: one of 200 by 100 is drawn at 0.5 in both
    // directions. The lower bound of 1 prevents a division by zero.
    tk::DrawTextureZoom(m_nScreenX + kCodeImageX, m_nScreenY + kCodeImageY, m_pCodeTex,
                        kCodeImageWidth / static_cast<float>(std::max(1, m_pCodeTex->GetImageWidth())),
                        kCodeImageHeight / static_cast<float>(std::max(1, m_pCodeTex->GetImageHeight())), 0xFFFFFFFF);
  }
}

void CUserLoginWnd::EnableRequestButtons(bool enable) {
  SetEnabled(m_pLoginBtn, enable);
  SetEnabled(m_pHelpBtn, enable);
  if (m_pPlus != nullptr) m_pPlus->EnableButtons(enable);
}

// Both fields are checked before any shared state changes, so a text that is too short or holds a
// separator leaves the buttons, the request tick and the sent flag untouched.
bool CUserLoginWnd::SendUserPwd() {
  TRACE_SCOPE("CUserLoginWnd::SendUserPwd");
  if (m_pAccountEdit == nullptr || m_pPasswordEdit == nullptr) return false;
  const std::string account = FieldText(m_pAccountEdit, kAccountBytes);
  const std::string password = FieldText(m_pPasswordEdit, kPasswordBytes);
  if (account.size() < kShortest || password.size() < kShortest) return false;
  // A space or a '/' would shift the fields of the request: the field that holds it is shown.
  if (HoldsSeparator(account)) {
    m_pAccountEdit->SetFocus();
    m_pAccountEdit->OnSelectAll();
    return false;
  }
  if (HoldsSeparator(password)) {
    m_pPasswordEdit->SetFocus();
    return false;
  }
  UserLoginState& state = State();
  const DWORD now = GetTickCount();
  // A connection opened at tick 1000 leaves the buttons alone for a request at 1500 and disables
  // them from 1501 on. In code mode connectTick stays 0, so the whole tick count is compared.
  if (now - state.connectTick > kConnectGraceMs) EnableRequestButtons(false);
  // Set before the request goes out and whatever its outcome, so that Draw counts this attempt and
  // does not start another.
  state.sent = true;
  state.lastRequestTick = now;
  SetFairyStep(8);
  state.staffAccount = IsStaffAccount(account);
  if (g_pGameControl == nullptr) return false;
  if (m_nMode == kCode && m_pCodeEdit != nullptr) {
    const std::string code = FieldText(m_pCodeEdit, kCodeBytes);
    // A code of fewer than three bytes is left out: the request then goes with a null code and the
    // method returns false.
    if (code.size() >= kShortest) return g_pGameControl->SEND_Login_UserPwd(account.c_str(), password.c_str(), code.c_str()) >= 0;
    g_pGameControl->SEND_Login_UserPwd(account.c_str(), password.c_str(), nullptr);
    return false;
  }
  return g_pGameControl->SEND_Login_UserPwd(account.c_str(), password.c_str(), nullptr) >= 0;
}

// Serves the answer of the passcode box. It reads account and password from the edits again, and
// disables the buttons without the grace period of the other overload.
bool CUserLoginWnd::SendUserPwd(const char* passcode) {
  TRACE_SCOPE("CUserLoginWnd::SendUserPwd");
  if (m_pAccountEdit == nullptr || m_pPasswordEdit == nullptr) return false;
  const std::string account = FieldText(m_pAccountEdit, kAccountBytes);
  const std::string password = FieldText(m_pPasswordEdit, kPasswordBytes);
  if (account.size() < kShortest || password.size() < kShortest) return false;
  EnableRequestButtons(false);
  State().lastRequestTick = GetTickCount();
  if (g_pGameControl == nullptr) return false;
  // The passcode follows the password, whatever its length; a refused one sends nothing.
  return g_pGameControl->SEND_Login_UserPwdPasscode(account.c_str(), password.c_str(), passcode) >= 0;
}

void CUserLoginWnd::OnLoginButton() {
  TRACE_SCOPE("CUserLoginWnd::OnLoginButton");
  if (m_nMode == kPlain) OpenConnection();
  if (g_pGameData != nullptr && g_pGameData->IsPasscodeRequired()) {
    // The box takes no more than the request's body has room for beside account and password.
    const int used = static_cast<int>(FieldText(m_pAccountEdit, kAccountBytes).size() +
                                      FieldText(m_pPasswordEdit, kPasswordBytes).size() + 2);
    // With an account of 6 bytes and a password of 8, used is 16. The lower bound of 1 keeps the
    // box from getting a zero or negative limit.
    const int room = std::max(1, static_cast<int>(CGameControl::kMaxLoginBody) - used);
    g_MsgBoxMgr.PopEditBox("请输入Passcode：", kPasscodeBox, 0, nullptr, false, room, 0, 0, nullptr);
    return;
  }
  SendUserPwd();
}

bool CUserLoginWnd::IsOwnEdit(const CControl* control) const {
  return control != nullptr && (control == m_pAccountEdit || control == m_pPasswordEdit || control == m_pCodeEdit);
}

CCtrlEdit* CUserLoginWnd::FocusedEdit() const {
  for (CCtrlEdit* edit : {m_pAccountEdit, m_pPasswordEdit, m_pCodeEdit}) {
    if (edit != nullptr && edit->HasFocus()) return edit;
  }
  return nullptr;
}

void CUserLoginWnd::OnClick(CControl* sender) {
  TRACE_SCOPE("CUserLoginWnd::OnClick");
  UserLoginState& state = State();
  if (sender == m_pLoginBtn && m_pLoginBtn->IsEnabled()) {
    OnLoginButton();
  } else if (sender == m_pHelpBtn && m_pHelpBtn->IsEnabled()) {
    login::PostRootCmd(kCmdLoginKeyboard, 1);
    // The operator's support site: "Help" names the in-game help window's menu page.
    login::OpenConfiguredPage(GameKey::Support);
  } else if (sender == m_pKeyboardBtn && m_pKeyboardBtn->IsEnabled()) {
    m_bWantKeyboard = !m_bWantKeyboard;
  } else if (sender == m_pSaveBtn && m_pSaveBtn->IsEnabled()) {
    SaveID();
  } else if (sender == m_pRefreshBtn && m_pRefreshBtn != nullptr && m_pRefreshBtn->IsEnabled()) {
    // The first five clicks each ask for a new code; the sixth asks for nothing and hides the
    // button. The count is in the shared state and the constructor does not reset it, so a new
    // window goes on from the old count.
    if (state.refreshCount++ < kMaxRefresh) {
      if (g_pGameControl != nullptr) g_pGameControl->SEND_Query_CodeGen();
    } else {
      m_pRefreshBtn->SetEnable(false);
      m_pRefreshBtn->SetShow(false);
    }
  }
}

// Enter moves from the account to the password. From the other fields it starts the log-in, so in
// code mode Enter in the password does not stop at the code field.
void CUserLoginWnd::OnEnter(CControl* sender) {
  if (sender == m_pAccountEdit) {
    m_pPasswordEdit->SetFocus();
  } else if (m_pLoginBtn != nullptr && m_pLoginBtn->IsEnabled()) {
    OnLoginButton();
  }
}

// Works on m_pLastEdit, because a click on a picture key may take the focus from the field. Kind 0
// adds the character that data points to, 1 deletes the last one and 2 acts as Enter.
void CUserLoginWnd::OnKeyInput(WPARAM kind, LPARAM data) {
  TRACE_SCOPE("CUserLoginWnd::OnKeyInput");
  CCtrlEdit* edit = m_pLastEdit;
  if (!IsOwnEdit(edit)) return;
  std::string text = edit->GetText();
  if (kind == 0) {
    const char* character = reinterpret_cast<const char*>(data);
    if (character != nullptr && character[0] != '\0' && text.size() < static_cast<std::size_t>(kKeyFieldLimit)) {
      edit->SetText((text + character[0]).c_str());
    }
  } else if (kind == 1) {
    // Asking for one byte less removes a whole character: four bytes that end in a two-byte
    // character become two, not three.
    if (!text.empty()) edit->SetText(text.substr(0, GbkFitLength(text, text.size() - 1)).c_str());
  } else if (kind == 2) {
    OnEnter(edit);
  }
}

bool CUserLoginWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CUserLoginWnd::Msg");
  UserLoginState& state = State();
  switch (code) {
    case kNtClicked:
    case kNtEditEnter:
      // Gives the log-in button back when no reply came: after a request at tick 10000, an event
      // at 12001 enables it. This runs before OnClick and OnEnter, whose enabled test then passes
      // for the same event.
      if (state.lastRequestTick != 0 && GetTickCount() - state.lastRequestTick > kReenableMs) {
        SetEnabled(m_pLoginBtn, true);
      }
      if (code == kNtClicked) {
        OnClick(ParamCtrl(second));
      } else {
        OnEnter(ParamCtrl(second));
      }
      return true;
    case kNtEditEscape:
      // IsOwnEdit also establishes that the sender is an edit, which the cast relies on.
      if (IsOwnEdit(ParamCtrl(second))) static_cast<CCtrlEdit*>(ParamCtrl(second))->ClearText();
      return true;
    case kCmdLoginKeyInput:
      OnKeyInput(first, second);
      return true;
    case kCmdLoginFocusAccount:
      // Goes back to the field used last, or to the account if there was none. Code mode leaves
      // the command to the base class, so that Draw's requests do not pull the focus out of the
      // code field.
      if (m_nMode != kPlain) break;
      (IsOwnEdit(m_pLastEdit) ? m_pLastEdit : m_pAccountEdit)->SetFocus();
      return true;
    case kCmdLoginReply:
      // A reply of -3 sends the same fields again; any other value ends the wait and gives the
      // buttons back.
      if (static_cast<int>(first) == -3) {
        SendUserPwd();
      } else {
        EnableRequestButtons(true);
        SetFairyStep(0);
      }
      return true;
    case kCmdLoginClearPassword:
      m_pPasswordEdit->ClearText();
      m_pPasswordEdit->SetFocus();
      return true;
    case kCmdLoginClearAccount:
      m_pPasswordEdit->ClearText();
      m_pAccountEdit->ClearText();
      m_pAccountEdit->SetFocus();
      return true;
    default:
      // Notes the focused field on messages not handled above and keeps the old one when none has
      // the focus, so on-screen keys still have a target.
      if (CCtrlEdit* focused = FocusedEdit()) m_pLastEdit = focused;
      break;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void InstallPasscodeAnswers() { EnterBoxAnswers(kPasscodeAnswers); }
