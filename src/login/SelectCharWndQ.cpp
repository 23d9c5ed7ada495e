/*
 * Msg turns commands from the server and the child windows into state, and Draw acts on that
 * state: a running rainbow replaces the whole list, otherwise the slots are laid out, the children
 * drawn, and then either the verification picture or the automatic entry gets its turn. The
 * creation and recovery windows are made when asked for, and swap places with the slots and panels
 * through OpenInPlace and ShowPanel. Entering a game runs from kCmdRunServer through ShowRainbow
 * to DrawRainbow, whose last step makes the connection. OnCreate must have built the slots and
 * panels before the screen is drawn.
 */
#include "login/SelectCharWndQ.h"

#include <cstdio>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "login/CharPanelQ.h"
#include "login/CharPanelQPlus.h"
#include "login/CharWndQ.h"
#include "login/CreateCharWndQ.h"
#include "login/Fairy.h"
#include "login/LoginShared.h"
#include "login/LoginWnd.h"
#include "login/RecoverCharWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "world/AutoPlay.h"

IMPLEMENT_TAGCLASS(CSelectCharWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CSelectCharWndQ, 0)

CSelectCharWndQ* CSelectCharWndQ::s_pCurrent = nullptr;

namespace {

enum FairyStep : int { kFairyList = 4, kFairyCreate = 5, kFairyRecover = 6, kFairyEnter = 7 };

constexpr int kSlotRowWidth = 485;
constexpr int kRowLeftMargin = 43;
constexpr int kRowReference = 565;
constexpr int kPanelGap = 10;
constexpr int kPanelStack = 7;
constexpr int kLargeBase = 6000;
constexpr int kSmallBase = 5000;
constexpr float kLargePeakSpeed = 16.0f;
constexpr float kSmallPeakSpeed = 12.5f;
constexpr POINT kSelectedSpot{168, 36};
// Offsets from the upper panel's corner for the two slots that are not selected, in the order
// LayoutSlots lists them.
constexpr POINT kOtherSpots[2] = {{20, 135}, {110, 135}};
constexpr POINT kCheckCodeCentre{75, 45};
constexpr const char* kIntranetName = "内网";

}  // namespace

CSelectCharWndQ::CSelectCharWndQ() { s_pCurrent = this; }

CSelectCharWndQ::~CSelectCharWndQ() {
  StoreClassState();
  CLoginWnd::ReleaseExtra();
  tk::DeleteTexture(m_pCheckCodeTex);
  // Only the screen that is still registered clears the pointer, so a newer screen that has
  // already taken over stays reachable through GetCheckCodeTex.
  if (s_pCurrent == this) s_pCurrent = nullptr;
}

ITexture* CSelectCharWndQ::GetCheckCodeTex() { return s_pCurrent != nullptr ? s_pCurrent->m_pCheckCodeTex : nullptr; }

void CSelectCharWndQ::OnCreate() {
  TRACE_SCOPE("CSelectCharWndQ::OnCreate");
  // Paired with ReleaseExtra in the destructor.
  CLoginWnd::InitExtra();
  const int width = tk::ScreenWidth();
  const int height = tk::ScreenHeight();
  Move(0, 0);
  ReSize(width, height);
  for (int i = 0; i < kSlots; ++i) {
    m_pCharWnd[i] = new CCharWndQ();
    m_pCharWnd[i]->SetKind(CCharWndQ::kListSlot, i);
    AddControl(m_pCharWnd[i], -1);
    m_pCharWnd[i]->Create(this, 0);
  }
  // The space left in the 485 pixel row is split between the two gaps: slots 150 wide leave (485 -
  // 450) / 2 = 17. At a screen width of 800 the first slot starts at (800 - 565) / 2 + 43 = 160.
  // These places last until LayoutSlots first moves the slots around the upper panel.
  const int gap = (kSlotRowWidth - kSlots * m_pCharWnd[0]->m_nWidth) / 2;
  const int rowY = width == 800 ? 211 : 265;
  for (int i = 0; i < kSlots; ++i) {
    m_pCharWnd[i]->Move((width - kRowReference) / 2 + kRowLeftMargin + i * (m_pCharWnd[0]->m_nWidth + gap), rowY);
  }
  m_pPanel = new CCharPanelQ();
  AddControl(m_pPanel, -1);
  m_pPanel->Create(this, 0);
  m_pPanelPlus = new CCharPanelQPlus();
  AddControl(m_pPanelPlus, -1);
  m_pPanelPlus->Create(this, 0);
  // The two panels are centred as one block, upper panel on top. With a screen height of 600, an
  // upper panel of 200 and a lower one of 180, upperY is (600 - 380 - 10) / 2 = 105 and the lower
  // panel starts at 105 + 200 + 7 = 312.
  const int upperY = (height - m_pPanel->m_nHeight - m_pPanelPlus->m_nHeight - kPanelGap) / 2;
  m_pPanelPlus->Move((width - m_pPanelPlus->m_nWidth) / 2, upperY);
  m_pPanel->Move((width - m_pPanel->m_nWidth) / 2, upperY + m_pPanelPlus->m_nHeight + kPanelStack);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Selchar_SelectCharServer();
  const char* reason = GetAutoPlay().TakeStopReasonText();
  if (reason != nullptr) {
    char notice[256];
    std::snprintf(notice, sizeof notice, "%s，为了保护您的利益，\n系统已让您安全下线。", reason);
    g_MsgBoxMgr.PopSimpleAlert(notice, 0, 0, nullptr, false);
  }
}

void CSelectCharWndQ::ShowPanel(bool show) {
  TRACE_SCOPE("CSelectCharWndQ::ShowPanel");
  for (CControl* control : {static_cast<CControl*>(m_pPanel), static_cast<CControl*>(m_pPanelPlus),
                            static_cast<CControl*>(m_pCharWnd[0]), static_cast<CControl*>(m_pCharWnd[1]),
                            static_cast<CControl*>(m_pCharWnd[2])}) {
    // Null entries are skipped because the function may run before each child has been made.
    if (control == nullptr) continue;
    control->SetShow(show);
    control->SetEnable(show);
  }
  // Both windows are hidden whatever show is, so the panels never share the screen with them.
  // OpenInPlace has to show its own window again afterwards.
  for (CControl* control : {static_cast<CControl*>(m_pCreateWnd), static_cast<CControl*>(m_pRecoverWnd)}) {
    if (control == nullptr) continue;
    control->SetShow(false);
    control->SetEnable(false);
  }
}

void CSelectCharWndQ::ShowRainbow(bool on) {
  TRACE_SCOPE("CSelectCharWndQ::ShowRainbow");
  m_bRainbow = on;
  // The count restarts at 1, so each run fades in from the beginning.
  m_nRainbowStep = 1;
  for (CControl* panel : {static_cast<CControl*>(m_pPanel), static_cast<CControl*>(m_pPanelPlus)}) {
    if (panel != nullptr && panel->IsEnabled()) panel->SetEnable(false);
  }
  // The screen itself is disabled too, so that no click reaches it while the entry is under way.
  SetEnable(false);
}

void CSelectCharWndQ::OnSetFocus() {
  TRACE_SCOPE("CSelectCharWndQ::OnSetFocus");
  if (m_pPanel != nullptr && m_pPanel->IsEnabled()) m_pPanel->SetFocus();
}

template <typename T>
void CSelectCharWndQ::OpenInPlace(T*& member, int position, int fairyStep) {
  // The member is set before ShowPanel(false), which therefore hides the new window along with the
  // panels. The show and enable calls must stay after it, or the window would remain invisible and
  // disabled.
  member = new T();
  AddControl(member, position);
  member->Create(this, 0);
  ShowPanel(false);
  member->SetShow(true);
  member->SetEnable(true);
  SetFairyStep(fairyStep);
}

void CSelectCharWndQ::CloseCreateWnd() {
  RemoveControlVar(m_pCreateWnd);
  ShowPanel(true);
  SetFairyStep(kFairyList);
}

void CSelectCharWndQ::CloseRecoverWnd() {
  RemoveControlVar(m_pRecoverWnd);
  ShowPanel(true);
  SetFairyStep(kFairyList);
}

void CSelectCharWndQ::OnCreateWnd(WPARAM open) {
  // An open request while the window exists closes it, so the same command works as a toggle; zero
  // always means close.
  if (open == 0 || m_pCreateWnd != nullptr) {
    CloseCreateWnd();
  } else {
    OpenInPlace(m_pCreateWnd, 0, kFairyCreate);
  }
}

void CSelectCharWndQ::OnRecoverWnd() {
  if (m_pRecoverWnd != nullptr) {
    CloseRecoverWnd();
  } else {
    OpenInPlace(m_pRecoverWnd, -1, kFairyRecover);
  }
}

void CSelectCharWndQ::LoadCheckCode(const BYTE* bytes, int length) {
  TRACE_SCOPE("CSelectCharWndQ::LoadCheckCode");
  // An existing texture is loaded again for a new picture, so the screen holds at most one.
  if (m_pCheckCodeTex == nullptr) m_pCheckCodeTex = tk::NewTexture();
  // A picture that does not decode leaves none.
  if (m_pCheckCodeTex != nullptr && m_pCheckCodeTex->CreateTexFromBMP(bytes, static_cast<std::size_t>(length)) == 0) {
    tk::DeleteTexture(m_pCheckCodeTex);
  }
}

bool CSelectCharWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSelectCharWndQ::Msg");
  switch (code) {
    case kCmdCreateWnd:
      OnCreateWnd(first);
      return true;
    case kCmdCloseRecover:
      // Unlike kCmdRecoverWnd, which toggles, this command can only close; with no recovery window
      // it does nothing, but still counts as handled.
      if (m_pRecoverWnd != nullptr) CloseRecoverWnd();
      return true;
    case kCmdRecoverWnd:
      OnRecoverWnd();
      return true;
    case kCmdNameRefused:
      if (m_pCreateWnd != nullptr) m_pCreateWnd->Msg(code, first, second);
      return true;
    case kCmdRestore:
      if (m_pRecoverWnd != nullptr) m_pRecoverWnd->Msg(code, first, second);
      return true;
    case kCmdCheckCode:
      // first is the byte count and second the address of the picture; if either is zero the
      // present picture stays.
      if (first != 0 && second != 0) LoadCheckCode(reinterpret_cast<const BYTE*>(second), static_cast<int>(first));
      return true;
    case kCmdRunServer:
      SetFairyStep(kFairyEnter);
      ShowRainbow(true);
      return true;
    case kCmdNoChars:
    // Both commands lead back to the list; they differ only in whether the panels' buttons are
    // enabled.
    case kCmdChars:
      if (m_pPanel != nullptr) m_pPanel->SetBtEnable(code == kCmdChars);
      if (m_pPanelPlus != nullptr) m_pPanelPlus->SetBtEnable(code == kCmdChars);
      SetFairyStep(kFairyList);
      return true;
    default:
      return CCtrlWindowS::Msg(code, first, second);
  }
}

void CSelectCharWndQ::LayoutSlots() {
  if (g_pClientData == nullptr || m_pPanelPlus == nullptr) return;
  // The remainder keeps the index within the three slots: character 4 maps to slot 1.
  const int selected = g_pClientData->m_selChar % kSlots;
  const int ux = m_pPanelPlus->m_nX;
  const int uy = m_pPanelPlus->m_nY;
  // The first layout places all three slots from the fixed spots. Later ones only swap, so a slot
  // that is not involved stays where it is.
  if (m_nPrevSlot < 0) {
    m_pCharWnd[selected]->Move(ux + kSelectedSpot.x, uy + kSelectedSpot.y);
    // The others in a fixed order: 1 and 2, 0 and 2, or 1 and 0.
    static constexpr int kOthers[kSlots][2] = {{1, 2}, {0, 2}, {1, 0}};
    for (int k = 0; k < 2; ++k) {
      m_pCharWnd[kOthers[selected][k]]->Move(ux + kOtherSpots[k].x, uy + kOtherSpots[k].y);
    }
  } else if (m_nPrevSlot != selected) {
    // The newly selected slot trades places with the former one. Starting with 1 selected, 0
    // stands at (20, 135) and 2 at (110, 135); choosing 2 sends it to (168, 36) and 1 to (110,
    // 135).
    CCharWndQ* now = m_pCharWnd[selected];
    CCharWndQ* before = m_pCharWnd[m_nPrevSlot];
    const int oldX = now->m_nX;
    const int oldY = now->m_nY;
    now->Move(before->m_nX, before->m_nY);
    before->Move(oldX, oldY);
  }
  // Must be updated after the swap, which needs the former selection.
  m_nPrevSlot = selected;
}

void CSelectCharWndQ::DrawRainbow(int base) {
  TRACE_SCOPE("CSelectCharWndQ::DrawRainbow");
  const bool large = base == kLargeBase;
  ITexture* rainbow = tk::GetTex(tk::kInterfacePackage, large ? kLargeRainbow : kSmallRainbow);
  // The step grows by 2, or by 1 at the double rate, which keeps the duration about equal: 15
  // draws (3, 5 ... 31) against 29 (2, 3 ... 30).
  m_nRainbowStep += login::IsDoubleRate() ? 1 : 2;
  // The top byte becomes step * 8 - 1 and the lower 24 bits are all set: step 3 gives 0x17FFFFFF,
  // step 31 gives 0xF7FFFFFF. A step of 32 would overflow the 32 bits, so kRainbowEnd and the
  // increment must keep it below that.
  const DWORD colour = (static_cast<DWORD>(m_nRainbowStep) << 27) - 1;
  if (rainbow != nullptr) {
    tk::DrawTextureNL(m_nScreenX + (large ? 846 : 659), m_nScreenY + (large ? 355 : 277), rainbow, colour);
  }
  CLoginWnd::DrawEffect(base, -(m_nRainbowStep / 2));
  // The flag is cleared before connecting, so the connection is asked for once per run.
  if (m_nRainbowStep > kRainbowEnd) {
    m_bRainbow = false;
    if (g_pGameControl != nullptr) g_pGameControl->ConnectGameServer();
  }
}

void CSelectCharWndQ::DrawCheckCode() {
  if (!m_pPanel->IsEnabled()) return;
  // Half the picture's size is taken off so that its middle falls on the chosen point: a picture
  // 60 wide starts 75 - 30 = 45 right of the panel's edge.
  const int x = m_pPanel->m_nScreenX + kCheckCodeCentre.x - m_pCheckCodeTex->GetImageWidth() / 2;
  const int y = m_pPanel->m_nScreenY + kCheckCodeCentre.y - m_pCheckCodeTex->GetImageHeight() / 2;
  tk::DrawTextureNL(x, y, m_pCheckCodeTex, 0xFFFFFFFF);
}

// A launch for the internal network enters with the selected character without a click. The
// choice goes out once, and again only when the server has not answered within 10 s.
void CSelectCharWndQ::IntranetEntry() {
  const LoginLaunchParams& launch = GetLoginLaunch();
  if (m_pPanel == nullptr || !m_pPanel->IsEnabled() || launch.servername != kIntranetName || !launch.given ||
      m_bRainbow || m_pPanelPlus == nullptr || g_pGameControl == nullptr) {
    return;
  }
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps round to zero.
  if (m_bIntranetSent && now - m_dwIntranetTick < kIntranetResendMs) return;
  // A failed send leaves the flag and the tick untouched, so the next draw tries again at once
  // instead of waiting 10 s.
  if (g_pGameControl->SEND_Selchar_SelectChar(nullptr) < 0) return;
  m_bIntranetSent = true;
  m_dwIntranetTick = now;
}

void CSelectCharWndQ::Draw() {
  TRACE_SCOPE("CSelectCharWndQ::Draw");
  const int base = tk::ScreenWidth() == 1024 ? kLargeBase : kSmallBase;
  // A zero result from the backdrop skips the rest of the frame, including the rainbow's step and
  // the automatic entry.
  if (CLoginWnd::DrawExtra(this, false, 0, base == kLargeBase ? kLargePeakSpeed : kSmallPeakSpeed) == 0) return;
  if (m_bRainbow) {
    DrawRainbow(base);
    return;
  }
  // The slots are moved before the base class draws the children, so a changed selection shows in
  // the same frame.
  LayoutSlots();
  CCtrlWindowS::Draw();
  if (m_pCheckCodeTex != nullptr) {
    DrawCheckCode();
    // Returning here holds back the automatic entry for as long as a verification picture is
    // loaded.
    return;
  }
  IntranetEntry();
}
