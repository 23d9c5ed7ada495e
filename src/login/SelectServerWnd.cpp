/*
 * Draw is the engine of this window: each call first tries the launch parameters' server name,
 * then checks the watchdog, and only then draws the list, asks for fresh loads and paints the
 * lights. Clicks and the automatic match both end in ChooseGroup, which sets a pending flag that
 * blocks further choices. That flag and the load query counter are static, so they are shared
 * beyond a single window object. The flag is released by the watchdog, by ClearChoicePending or by
 * the destructor.
 */
#include "login/SelectServerWnd.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "login/LoginShared.h"
#include "net/GameControl.h"
#include "net/MsgHeader.h"
#include "platform/Time.h"
#include "ui/ButtonR.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CSelectServerWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CSelectServerWnd, 18)

bool CSelectServerWnd::s_bChoicePending = false;
// Counts drawn frames modulo kLoadQueryFrames; zero means that the next drawn frame asks for the
// loads.
int CSelectServerWnd::s_nLoadFrame = 0;

namespace {

constexpr int kServerListSkin = 18;
constexpr int kFrameStyle = 35;
constexpr int kGroupButtonType = 80;
constexpr int kGroupX = 34;
constexpr int kGroupY = 62;
constexpr int kGroupPitch = 29;
constexpr int kLightGap = 16;
constexpr int kLightWidth = 26;
constexpr int kLightHeight = 25;

}  // namespace

CSelectServerWnd::CSelectServerWnd() {
  m_nSkinNumber = kServerListSkin;
  m_nSkinBase = GetFrameTexNum(kFrameStyle);
  g_dwOpenScreenFlags |= kOpenScreenServerList;
}

CSelectServerWnd::~CSelectServerWnd() {
  // The flag is static and would outlive the window; left set, it would block every choice in the
  // next one.
  s_bChoicePending = false;
  g_dwOpenScreenFlags &= ~static_cast<DWORD>(kOpenScreenServerList);
}

// The bounds are below 0, 0 to 69, 70 to 89, and 90 up, and the picture numbers do not follow that
// order: 75 gives 3167, 95 gives 3166. LoadTip repeats the same bounds, so both must change
// together.
int CSelectServerWnd::LoadPicture(int load) {
  if (load < 0) return 3164;
  if (load < 70) return 3165;
  if (load < 90) return 3167;
  return 3166;
}

const char* CSelectServerWnd::LoadTip(int load) {
  if (load < 0) return "蓝色：服务器正在维护，不能进入游戏";
  if (load < 70) return "绿色：服务器里的人数维持正常通畅的程度";
  if (load < 90) return "黄色：服务器里的人数维持较为热闹的程度";
  return "红色：服务器里的人数达到了极其拥挤的程度";
}

void CSelectServerWnd::OnCreate() {
  TRACE_SCOPE("CSelectServerWnd::OnCreate");
  Move((tk::ScreenWidth() - m_nWidth) / 2, (tk::ScreenHeight() - m_nHeight) / 2);
  SetCloseButton(98, 342, kLeaveButtonType);
  if (m_pCloseBtn != nullptr) m_pCloseBtn->SetTips("退出游戏");
  // The count is capped at the size of m_pGroupBtn, so every loop up to m_nGroups stays inside the
  // array. Without game data the list is empty.
  m_nGroups = g_pGameData != nullptr ? std::min(g_pGameData->GetGroupCount(), kMaxGroups) : 0;
  for (int i = 0; i < m_nGroups; ++i) {
    // Rows are 29 pixels apart: group 0 sits at y 62, group 7 at 62 + 29 * 7 = 265.
    AddButton(kGroupX, kGroupY + kGroupPitch * i, &m_pGroupBtn[i], kGroupButtonType, true, true, nullptr);
    if (m_pGroupBtn[i] != nullptr) m_pGroupBtn[i]->SetText(g_pGameData->GetGroupName(i));
  }
}

void CSelectServerWnd::OnClickCloseButton() { login::QuitProgram(); }

void CSelectServerWnd::SetLoginText(const char* text) {
  TRACE_SCOPE("CSelectServerWnd::SetLoginText");
  // Null or empty text leaves the former text in place.
  if (text != nullptr && text[0] != '\0') m_strLoginText = text;
}

void CSelectServerWnd::ChooseGroup(int index) {
  TRACE_SCOPE("CSelectServerWnd::ChooseGroup");
  if (s_bChoicePending || index < 0 || index >= m_nGroups || g_pGameData == nullptr) return;
  // The flag and the tick are set before sending, so even a choice that could not be sent is ended
  // by the watchdog in Draw.
  s_bChoicePending = true;
  m_dwChoiceTick = GetTickCount();
  g_pGameData->SetSelGroup(index);
  if (g_pGameControl != nullptr) {
    g_pGameControl->SEND_Login_ServerName(g_pGameData->GetGroupNick(index), g_pGameData->GetGroupName(index));
  }
}

void CSelectServerWnd::AutoChoose() {
  const std::string& name = GetLoginLaunch().servername;
  // Draw calls this each time. While a choice is pending it waits; once the flag is released, a
  // matching name is chosen again.
  if (s_bChoicePending || name.empty() || m_bNoAutoMatch || g_pGameData == nullptr) return;
  for (int i = 0; i < m_nGroups; ++i) {
    if (name == g_pGameData->GetGroupName(i)) {
      ChooseGroup(i);
      return;
    }
  }
  // A name that matches no group leaves the list to the player.
  m_bNoAutoMatch = true;
}

bool CSelectServerWnd::LightOf(int group, POINT& at, int& load) const {
  const CCtrlButtonS* button = m_pGroupBtn[group];
  if (button == nullptr) return false;
  load = g_pGameData != nullptr ? g_pGameData->GetGroupPlayerNum(group) : 0;
  // The place is relative to the window, one gap right of the button: a button at x 34 and 100
  // wide puts its light at 34 + 100 + 16 = 150.
  at = POINT{button->m_nX + button->m_nWidth + kLightGap, button->m_nY};
  return true;
}

void CSelectServerWnd::DrawLoadLights() {
  POINT at{};
  int load = 0;
  for (int i = 0; i < m_nGroups; ++i)
    if (LightOf(i, at, load)) DrawTextureByNum(at.x, at.y, LoadPicture(load), tk::kInterfacePackage, 0xFFFFFFFF);
}

// The window's tip is the text of the light under the pointer, set before the window is drawn,
// where the window claims the pointer for its tip.
void CSelectServerWnd::TakeLightTip() {
  // Without an input object the pointer stays at -1, -1.
  int pointerX = -1;
  int pointerY = -1;
  if (m_pInput != nullptr) m_pInput->GetMousePos(pointerX, pointerY);
  // The pointer is converted to window coordinates, because LightOf answers in those.
  const int relX = pointerX - m_nScreenX;
  const int relY = pointerY - m_nScreenY;
  POINT at{};
  int load = 0;
  for (int i = 0; i < m_nGroups; ++i) {
    if (LightOf(i, at, load) && relX >= at.x && relX <= at.x + kLightWidth && relY >= at.y && relY <= at.y + kLightHeight)
      SetTips(LoadTip(load));
  }
}

void CSelectServerWnd::Draw() {
  TRACE_SCOPE("CSelectServerWnd::Draw");
  AutoChoose();
  // Last frame's tip is dropped first, otherwise it would remain after the pointer left the light.
  SetTips(nullptr);
  if (s_bChoicePending && GetTickCount() - m_dwChoiceTick > kWatchdogMs) {
    // The timeout is reported as a message consisting of a header alone, put into the game
    // control's own queue. Clearing the flag afterwards allows a new choice.
    const MsgHeader header{0, kConnectErrorId, 0, 0, 0};
    if (g_pGameControl != nullptr) g_pGameControl->PushMsg(&header, sizeof header);
    s_bChoicePending = false;
  }
  // A launch name that has not failed to match keeps the list undrawn. When AutoChoose finds no
  // match it sets m_bNoAutoMatch earlier in this same call, so the list appears without losing a
  // frame.
  if (!GetLoginLaunch().servername.empty() && !m_bNoAutoMatch) return;
  TakeLightTip();
  CCtrlWindowS::Draw();
  // Only frames that draw the list are counted, so the loads are asked for on the first of them
  // and then every 500.
  if (s_nLoadFrame == 0 && g_pGameControl != nullptr) g_pGameControl->SEND_Query_ServerPlayerNum();
  s_nLoadFrame = (s_nLoadFrame + 1) % kLoadQueryFrames;
  DrawLoadLights();
}

bool CSelectServerWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSelectServerWnd::Msg");
  if (code == kNtClicked) {
    for (int i = 0; i < m_nGroups; ++i) {
      if (ParamCtrl(second) == m_pGroupBtn[i]) {
        ChooseGroup(i);
        return true;
      }
    }
  }
  if (code == kCmdLoginServerLoads) {
    // The first button stands for all: only if it is disabled are the group buttons enabled again.
    if (m_pGroupBtn[0] != nullptr && !m_pGroupBtn[0]->IsEnabled()) {
      for (CCtrlButtonS* button : m_pGroupBtn) {
        if (button != nullptr) button->SetEnable(true);
      }
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}
