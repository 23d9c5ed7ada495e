/*
 * Provides the web and waiting windows around the log-in: two host a browser page, one waits for
 * an authentication result under a deadline, and one shows a packed picture. The page windows get
 * browser callbacks through static sinks, which call class-level functions that post root
 * commands. The text of a finished authentication page travels as kCmdLoginAuthenResult to
 * CAuthenRequestWnd, which cuts out the result, waits a moment and queues the next step. Timeouts
 * and close buttons likewise post or queue a command instead of destroying the window.
 */
#include "login/WebWnds.h"

#include <strings.h>

#include <cstdio>
#include <vector>

#include "core/Colours.h"
#include "core/Compression.h"
#include "core/FatalError.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "login/LoginShared.h"
#include "platform/Files.h"
#include "platform/Time.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CUserRegisterWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CUserRegisterWnd, 264)
IMPLEMENT_TAGCLASS(CAuthenNeedFullInfoWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CAuthenNeedFullInfoWnd, 264)
IMPLEMENT_TAGCLASS(CAuthenRequestWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CAuthenRequestWnd, 44)
IMPLEMENT_TAGCLASS(CLoginIgaWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CLoginIgaWnd, 276)

CUserRegisterWnd* CUserRegisterWnd::s_pOpen = nullptr;
// The static functions reach the current window through this pointer. OnCreate sets it, and the
// destructor clears it if it still names the same window.
CAuthenNeedFullInfoWnd* CAuthenNeedFullInfoWnd::s_pOpen = nullptr;

namespace {

constexpr int kPageSkin = 264;
constexpr int kStatusSkin = 44;
constexpr int kAdvertSkin = 276;
constexpr int kPageCloseType = 455;
constexpr PageViewRect kRegisterRect = PageRectFromEdges(7, 20, 646, 485);
constexpr PageViewRect kAuthenRect = PageRectFromEdges(7, 20, 642, 483);
constexpr char kExternalName[] = "恒岳在线";
constexpr char kExternalEntry[] = "VorelRegID";
constexpr char kDefaultRegisterPage[] =
    "https://passport.vorel.example/register.asp?from=2&zone=client&cssid=client&hideos=true";
constexpr std::size_t kShortestSetting = 5;
constexpr char kAdvertPath[] = "../data/help/iga_bmp.pkt";

// What the first parameter of kCmdLoginAuthenResult reports.
enum AuthenResultKind : WPARAM { kAuthenDocComplete = 5, kAuthenResultDue = 6 };

class RegisterSink : public IWebPageSink {
 public:
  void OnDocComplete(const char*) override {}
  void OnExternalCall(const char* name, const char* value) override { CUserRegisterWnd::OnExternalCall(name, value); }
};
// One sink serves each registration page in turn. It holds nothing of a window, so it stays usable
// when one window goes and another opens.
RegisterSink s_registerSink;

class AuthenSink : public IWebPageSink {
 public:
  void OnDocComplete(const char* text) override { CAuthenNeedFullInfoWnd::OnDocComplete(text); }
  void OnExternalCall(const char*, const char*) override {}
};
AuthenSink s_authenSink;

void Centre(CControl& window) {
  window.Move((tk::ScreenWidth() - window.m_nWidth) / 2, (tk::ScreenHeight() - window.m_nHeight) / 2);
}

// Points a page at an address, hidden until its window shows it; stops at the first call that
// fails and answers whether all went through.
bool StartPage(IWebPage& page, IWebPageSink& sink, const std::string& address, bool declareExternal) {
  // The external entry and the event sink are set up before Navigate, so a page that loads at once
  // already finds both.
  if (declareExternal && !page.DeclareExternal(kExternalName, kExternalEntry)) return false;
  return page.SetEventSink(&sink) && page.SetOptions(1, 1) && page.Navigate(address.c_str()) && page.Show(false);
}

// Shows or hides and enables or disables a page window with its page.
void ShowPageWindow(CControl& window, IWebPage* page, bool show) {
  window.SetShow(show);
  window.SetEnable(show);
  // The page has its own visibility, which StartPage sets to hidden, so it must be switched
  // together with the window.
  if (page != nullptr) page->Show(show);
}

}  // namespace

// ---- Registration page --------------------------------------------------------------------

CUserRegisterWnd::CUserRegisterWnd() : m_dwStartTick(GetTickCount()) { m_nSkinNumber = kPageSkin; }

CUserRegisterWnd::~CUserRegisterWnd() { DestroyPage(); }

std::string CUserRegisterWnd::PageAddress() {
  return GetGameConfigAddress(GameKey::VorelRegist, kAddressBytes, kShortestSetting, kDefaultRegisterPage);
}

void CUserRegisterWnd::OnCreate() {
  TRACE_SCOPE("CUserRegisterWnd::OnCreate");
  SetCloseButton(626, 3, kPageCloseType);
  Centre(*this);
  // Must be set before UpdateWnd, which does nothing while it is null. UpdateWnd comes last
  // because Centre moved the window before the page existed.
  s_pOpen = this;
  m_pPage = CEmbedIE::CreateWeb(this);
  LoadPage();
  UpdateWnd();
}

void CUserRegisterWnd::LoadPage() {
  TRACE_SCOPE("CUserRegisterWnd::LoadPage");
  // A failing page call leaves the window shown without its page.
  if (m_pPage != nullptr && !StartPage(*m_pPage, s_registerSink, PageAddress(), true)) {
    DebugPrintf("CUserRegisterWnd: the registration page did not open\n");
  }
  ShowMe(true);
  SetFocus();
}

void CUserRegisterWnd::ShowMe(bool show) { ShowPageWindow(*this, m_pPage, show); }

// Works on s_pOpen and not on this window, so the page that is placed belongs to the window opened
// last.
void CUserRegisterWnd::UpdateWnd() {
  if (s_pOpen != nullptr) CEmbedIE::MoveWeb(s_pOpen->m_pPage, s_pOpen, kRegisterRect);
}

void CUserRegisterWnd::OnMove() {
  CCtrlWindowS::OnMove();
  UpdateWnd();
}

void CUserRegisterWnd::Draw() {
  // The unsigned subtraction gives the right elapsed time even when the tick count wraps. Past the
  // limit each draw posts the same command as the close button and paints nothing.
  if (GetTickCount() - m_dwStartTick > m_dwTimeout) {
    login::PostRootCmd(kCmdLoginRegister, 2);
    return;
  }
  CCtrlWindowS::Draw();
}

void CUserRegisterWnd::OnClickCloseButton() { login::PostRootCmd(kCmdLoginRegister, 2); }

// Draw measures from the start tick, so the new limit has to include the time already spent. With
// a start of 1000, a call at 61000 for 30000 more sets 90000, and the window expires after tick
// 91000.
void CUserRegisterWnd::Extend(DWORD time) { m_dwTimeout = GetTickCount() + time - m_dwStartTick; }

// The comparison with this keeps the pointer of a newer window that has already taken over
// s_pOpen.
void CUserRegisterWnd::DestroyPage() {
  CEmbedIE::DestroyWeb(m_pPage);
  if (s_pOpen == this) s_pOpen = nullptr;
}

// Accepts one call name, in either case, and ignores others. The value travels as a raw pointer,
// so its text has to stay valid until the command has been handled.
void CUserRegisterWnd::OnExternalCall(const char* name, const char* value) {
  TRACE_SCOPE("CUserRegisterWnd::OnExternalCall");
  if (CEmbedIE::GetInstance() == nullptr || name == nullptr || strcasecmp(name, kExternalEntry) != 0) return;
  login::PostRootCmd(kCmdLoginRegister, 1, reinterpret_cast<LPARAM>(value));
}

// ---- Authentication page ------------------------------------------------------------------

CAuthenNeedFullInfoWnd::CAuthenNeedFullInfoWnd() { m_nSkinNumber = kPageSkin; }

CAuthenNeedFullInfoWnd::~CAuthenNeedFullInfoWnd() {
  CEmbedIE::DestroyWeb(m_pPage);
  if (s_pOpen == this) s_pOpen = nullptr;
}

bool CAuthenNeedFullInfoWnd::IsWebAddress(const std::string& address) {
  return strncasecmp(address.c_str(), "http://", 7) == 0 || strncasecmp(address.c_str(), "https://", 8) == 0;
}

void CAuthenNeedFullInfoWnd::OnCreate() {
  TRACE_SCOPE("CAuthenNeedFullInfoWnd::OnCreate");
  SetCloseButton(626, 3, kPageCloseType);
  Centre(*this);
  s_pOpen = this;
  m_pPage = CEmbedIE::CreateWeb(this);
  // The address is the server's text: only a web address reaches the browser control.
  if (IsWebAddress(m_strAddress) && m_pPage != nullptr) {
    if (!StartPage(*m_pPage, s_authenSink, m_strAddress, false)) {
      DebugPrintf("CAuthenNeedFullInfoWnd: the authentication page did not open\n");
    }
    ShowMe(true);
    SetFocus();
  } else {
    // Without a web address or a page there is nothing to show, so the player is sent back to a
    // new log-in at once.
    login::QueueRootFrameMsg(kCmdLoginAuthen, kAuthenRelogin);
  }
  UpdateWnd();
}

void CAuthenNeedFullInfoWnd::ShowMe(bool show) { ShowPageWindow(*this, m_pPage, show); }

void CAuthenNeedFullInfoWnd::UpdateWnd() {
  if (s_pOpen != nullptr) CEmbedIE::MoveWeb(s_pOpen->m_pPage, s_pOpen, kAuthenRect);
}

void CAuthenNeedFullInfoWnd::OnMove() {
  CCtrlWindowS::OnMove();
  UpdateWnd();
}

void CAuthenNeedFullInfoWnd::OnClickCloseButton() { login::QueueRootFrameMsg(kCmdLoginAuthen, kAuthenCloseIE); }

// The text goes on as a raw pointer; CAuthenRequestWnd copies what it needs from it while handling
// the command.
void CAuthenNeedFullInfoWnd::OnDocComplete(const char* text) {
  TRACE_SCOPE("CAuthenNeedFullInfoWnd::OnDocComplete");
  login::PostRootCmd(kCmdLoginAuthenResult, kAuthenDocComplete, reinterpret_cast<LPARAM>(text));
}

// ---- Authentication status ----------------------------------------------------------------

CAuthenRequestWnd::CAuthenRequestWnd() : m_dwDeadline(GetTickCount() + kDeadlineMs) { m_nSkinNumber = kStatusSkin; }

void CAuthenRequestWnd::OnCreate() {
  TRACE_SCOPE("CAuthenRequestWnd::OnCreate");
  Centre(*this);
  AddButton(0, 100, &m_pOkBtn, 4, true, true, nullptr);
  AddButton(0, 100, &m_pCancelBtn, 5, true, true, nullptr);
  if (m_pOkBtn != nullptr && m_pCancelBtn != nullptr) {
    // Places the two buttons evenly: in a window 300 wide with buttons of 60, x is 60, so they
    // start at 60 and 180 and leave 60 free on both sides.
    const int x = (m_nWidth - m_pOkBtn->m_nWidth) / 4;
    m_pOkBtn->Move(x, 100);
    m_pCancelBtn->Move(3 * x, 100);
  }
}

void CAuthenRequestWnd::OnDraw() {
  TRACE_SCOPE("CAuthenRequestWnd::OnDraw");
  const DWORD now = GetTickCount();
  // The signed difference keeps the order right across a wrap of the tick count: at 0xFFFFFFF0 a
  // deadline of 5 gives -21 and is still ahead.
  if (static_cast<int>(now - m_dwDeadline) > 0) {
    DrawString(40, 25, "验证请求超时，确定重新登录，取消重新请求！", kYellow, 0, 0, 0, 1);
    // Lets one timeout queue one message; without the flag each draw would queue another.
    if (!m_bTimedOut) {
      m_bTimedOut = true;
      login::QueueRootFrameMsg(kCmdLoginAuthen, kAuthenRelogin);
    }
    return;
  }
  DrawString(40, 25, "验证请求中，确定重新登录，取消重新请求！", kYellow, 0, 0, 0, 1);
  // Zero means that no result is waiting, and clearing it first makes sure the result is reported
  // once. The return above means that a passed deadline wins over a waiting result.
  if (m_dwResultDue != 0 && static_cast<int>(now - m_dwResultDue) >= 0) {
    m_dwResultDue = 0;
    login::QueueRootFrameMsg(kCmdLoginAuthenResult, kAuthenResultDue);
  }
}

// Takes the text between the last '[' and the last ']'. For "<b>[3000]</b>" open is 3 and close is
// 8, so four characters from position 4 give "3000". An empty pair, a missing bracket or a ']'
// before the '[' leaves the result empty and starts no delay.
void CAuthenRequestWnd::OnCallbackDocComplete(const char* text) {
  TRACE_SCOPE("CAuthenRequestWnd::OnCallbackDocComplete");
  m_strResult.clear();
  if (text == nullptr) return;
  const std::string page = text;
  const std::size_t open = page.rfind('[');
  const std::size_t close = page.rfind(']');
  if (open == std::string::npos || close == std::string::npos || close <= open + 1) return;
  m_strResult = page.substr(open + 1, close - open - 1);
  const DWORD due = GetTickCount() + kResultDelayMs;
  // A due tick that lands on 0 is stored as 1, since OnDraw reads 0 as nothing waiting.
  m_dwResultDue = due != 0 ? due : 1;
}

// An empty or unknown result requests again; "0" reports success and "3000" leads to a new log-in.
void CAuthenRequestWnd::OnCallbackResult() {
  TRACE_SCOPE("CAuthenRequestWnd::OnCallbackResult");
  WPARAM step = kAuthenRerequest;
  if (m_strResult == "0") step = kAuthenSuccess;
  if (m_strResult == "3000") step = kAuthenRelogin;
  login::QueueRootFrameMsg(kCmdLoginAuthen, step);
}

bool CAuthenRequestWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CAuthenRequestWnd::Msg");
  // The null test keeps a click without a sender from matching a button that was never made.
  if (code == kNtClicked && ParamCtrl(second) == m_pOkBtn && m_pOkBtn != nullptr) {
    login::QueueRootFrameMsg(kCmdLoginAuthen, kAuthenRelogin);
    return true;
  }
  if (code == kNtClicked && ParamCtrl(second) == m_pCancelBtn && m_pCancelBtn != nullptr) {
    // Flag and deadline are renewed together: with the old deadline the next draw would time out
    // again, and with the old flag a second timeout would queue nothing.
    m_bTimedOut = false;
    m_dwDeadline = GetTickCount() + kDeadlineMs;
    login::QueueRootFrameMsg(kCmdLoginAuthen, kAuthenRerequest);
    return true;
  }
  if (code == kCmdLoginAuthenResult && first == kAuthenDocComplete) {
    OnCallbackDocComplete(reinterpret_cast<const char*>(second));
    return true;
  }
  if (code == kCmdLoginAuthenResult && first == kAuthenResultDue) {
    OnCallbackResult();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// ---- Advert -------------------------------------------------------------------------------

CLoginIgaWnd::CLoginIgaWnd() {
  m_nSkinNumber = kAdvertSkin;
  LoadTgaFile(kAdvertPath);
}

CLoginIgaWnd::~CLoginIgaWnd() { tk::DeleteTexture(m_pAdvert); }

// Reads the file, inflates it and builds the texture, with m_bLoaded false until the last step
// succeeds. In spite of the name, the inflated data goes to the BMP loader. A second call reuses
// the texture object.
void CLoginIgaWnd::LoadTgaFile(const char* path) {
  TRACE_SCOPE("CLoginIgaWnd::LoadTgaFile");
  m_bLoaded = false;
  std::FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) return;
  // A file that fills the whole buffer is at least as large as the limit.
  std::vector<BYTE> packed(kMaxFileBytes);
  const std::size_t length = std::fread(packed.data(), 1, packed.size(), file);
  std::fclose(file);
  if (length >= kMaxFileBytes) return;
  // The picture is inflated into a buffer of its own, never into the area it is read from.
  const auto image = DeCompMsg(packed.data(), length);
  if (!image || image->size() >= kMaxFileBytes) return;
  if (m_pAdvert == nullptr) m_pAdvert = tk::NewTexture();
  m_bLoaded = m_pAdvert != nullptr && m_pAdvert->CreateTexFromBMP(image->data(), image->size()) != 0;
}

void CLoginIgaWnd::Draw() {
  CCtrlWindowS::Draw();
  if (!m_bLoaded) return;
  // Stretches the picture to 320 by 240: one of 640 by 480 is drawn at 0.5. The m_bLoaded test
  // above also ensures that m_pAdvert is not null.
  tk::DrawTextureZoom(m_nScreenX + 14, m_nScreenY + 36, m_pAdvert, 320.0f / static_cast<float>(m_pAdvert->GetImageWidth()),
                      240.0f / static_cast<float>(m_pAdvert->GetImageHeight()), 0xFFFFFFFF);
}

// Claims no message and does not call the base class, so the window only displays.
bool CLoginIgaWnd::Msg(int, WPARAM, LPARAM) { return false; }
