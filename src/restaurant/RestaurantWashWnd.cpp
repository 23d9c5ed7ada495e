/*
 * Runs the dish-washing page as a set of steps: a click changes the step, and the step picks the
 * buttons and the text that are drawn. The drawing code also times a washing pass and sends the
 * wash request once the time has run. The totals come back through g_RestaurantData, and a notice
 * with reply code 51 moves the page to its finished step. The second window pages through
 * g_RestaurantData.m_washEvents, a list it shares with other code and empties when it is
 * destroyed.
 */
#include "restaurant/RestaurantWashWnd.h"

#include <algorithm>

#include "core/ConfigData.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "platform/Time.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/RestaurantWnd.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/ButtonS.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantWashWnd, CRestaurantContainer)
IMPLEMENT_TAGCLASS(CRestaurantWashEventWnd, CRestaurantContainer)

namespace {

constexpr int kWashSkin = 8517;
constexpr int kEventSkin = 8524;
constexpr int kWashButtonY = 335;
// Several buttons share a place, because no row of kStepButtons shows two of them at the same x.
// Idle shows set at 18 and start at 133, and washing shows stop at 18 and hide at 133. A change to
// either table must keep this.
constexpr struct {
  int x;
  int texture;
} kWashButtonPlaces[CRestaurantWashWnd::kButtonCount] = {{18, 962}, {133, 963}, {18, 964}, {133, 965}, {133, 966}, {133, 584}};
// Which buttons each step shows (set, start, stop, hide, continue, confirm).
constexpr bool kStepButtons[5][CRestaurantWashWnd::kButtonCount] = {
    {true, true, false, false, false, false},  {false, false, true, true, false, false},
    {false, false, false, false, true, false}, {false, false, false, false, false, true},
    {false, false, false, false, false, true},
};
constexpr int kProgressBarX = 23;
constexpr int kProgressBarY = 286;
constexpr int kProgressBarWidth = 200;
constexpr int kProgressBarHeight = 9;
constexpr int kOpenSettings = 106;

constexpr const char* kIntro =
    "*当餐厅开启了1号桌后，脏盘子就随之出现了。盘子越少，您的餐厅客流量越高！脏盘子每小时会增加一次，所以要经常刷盘子哦！"
    "\n*您可以设置刷盘子的报酬，让好友帮您刷盘子，您也可以去好友餐厅帮他刷盘子。每刷一个别人的盘子耗2点精力，精力最大值为100，每小时会自动恢复。";
constexpr const char* kIntroEvents =
    "*好友给您刷盘子时，有可能会发生特殊事件，让您获得厨师经验和粮票哦！获得数量和刷盘子价格成正比！"
    "所以想要获得更多的厨师经验和粮票，就要把刷盘子价格提高哦~";

// Falls back to white while no game data is loaded. The index goes unchecked into the configured
// colours.
DWORD Shade(int i) {
  if (g_pGameData == nullptr) return kWhite;
  return g_pGameData->GetConfig().m_dwCurColor[i];
}

}  // namespace

// ---- CRestaurantWashWnd -----------------------------------------------------------------------

CCtrlButtonS* CRestaurantWashWnd::GetButton(int i) const { return i >= 0 && i < kButtonCount ? m_pButtons[i] : nullptr; }

void CRestaurantWashWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantWashWnd::OnCreate");
  SetPageSkin(kWashSkin, 0);
  SetCloseButton(m_nWidth - 33, 9, 1);
  for (int i = 0; i < kButtonCount; ++i)
    AddButton(kWashButtonPlaces[i].x, kWashButtonY, &m_pButtons[i], kWashButtonPlaces[i].texture, false, false, nullptr);
  UpdateBotton();
}

// The parent's stacking order depends on whether this window is shown, so a change of visibility
// has it rebuild that order.
void CRestaurantWashWnd::OnSetShow(bool) {
  if (auto* window = dynamic_cast<CRestaurantWnd*>(m_pParent)) window->Restack();
}

// A button is on only if the shown restaurant has two open tables or more and the row of the
// current step allows it. m_nStep indexes the table directly, so a new step needs a row of its
// own. The set button is further limited to the player's own restaurant.
void CRestaurantWashWnd::UpdateBotton() {
  TRACE_SCOPE("CRestaurantWashWnd::UpdateBotton");
  const bool playable = Shown().CountOpenTables() >= 2;
  for (int i = 0; i < kButtonCount; ++i) {
    bool on = playable && kStepButtons[m_nStep][i];
    if (i == kSet) on = on && IsOwn();
    SetBotton(m_pButtons[i], on, on);
  }
}

void CRestaurantWashWnd::SetStep(int step) {
  m_nStep = step;
  UpdateBotton();
}

// Called when the window is opened again. The comparison relies on the enum order: the result
// steps (2, 3 and 4) go back to idle, while a running pass (1) is kept.
void CRestaurantWashWnd::ClickUpdateWash() {
  if (m_nStep >= kFinished) m_nStep = kIdle;
  UpdateBotton();
}

// Ends a running pass when the room changes, with the same request as the stop button. The step
// stays at washing until the notice with code 51 arrives.
void CRestaurantWashWnd::SwitchRestaurant() {
  if (m_nStep == kWashing) RestaurantRequest(51, 0, 0, 0, SelfName());
}

// Only code 51 ends the washing. The window is shown even if the player had hidden it, so that the
// result is seen.
void CRestaurantWashWnd::OnWashNotice(int replyCode) {
  if (replyCode != 51) return;
  SetShow(true);
  SetStep(kFinished);
}

// Plates are checked before energy, so a visitor without energy in a restaurant without dirty
// dishes reads that there are no plates. Energy is the player's own and is required only in
// somebody else's restaurant.
void CRestaurantWashWnd::OnBtStart() {
  TRACE_SCOPE("CRestaurantWashWnd::OnBtStart");
  m_wPlates = 0;
  if (Shown().GetInfo().dirtyDishes == 0) {
    SetStep(kNoPlates);
  } else if (OwnRestaurant().GetInfo().washEnergy == 0 && !IsOwn()) {
    SetStep(kNoEnergy);
  } else {
    // The totals are cleared before the pass, so the finished step shows this run alone. Clearing
    // m_bSent lets DrawPass send one new request.
    g_RestaurantData.m_wWashValue = 0;
    g_RestaurantData.m_wWashReward = 0;
    m_dwStart = GetTickCount();
    m_bSent = 0;
    // The buttons follow the step when the next restaurant data or notice arrives.
    m_nStep = kWashing;
  }
}

void CRestaurantWashWnd::OnClose() {
  SetStep(kIdle);
  SetShow(false);
  if (auto* window = dynamic_cast<CRestaurantWnd*>(m_pParent)) window->CloseWashEventWindow();
}

bool CRestaurantWashWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantWashWnd::Msg");
  if (code == kNtClicked) {
    CControl* sender = ParamCtrl(second);
    if (sender != nullptr && sender == GetCloseButton()) {
      OnClose();
      return true;
    }
    int index = -1;
    // The null test matters: a null sender would otherwise match a button slot that is still
    // empty.
    for (int i = 0; i < kButtonCount; ++i) {
      if (sender != nullptr && sender == m_pButtons[i]) index = i;
    }
    switch (index) {
      case kSet:
        if (m_pParent != nullptr) m_pParent->Msg(kRestaurantWndCmd, kOpenSettings, CtrlParam(this));
        return true;
      case kStart: OnBtStart(); return true;
      case kStop: RestaurantRequest(51, 0, 0, 0, SelfName()); return true;
      case kHide: SetShow(false); return true;
      case kContinue:
        m_wPlates = 0;
        SetStep(kIdle);
        return true;
      case kConfirm:
        SetStep(kIdle);
        SetShow(false);
        return true;
      default: break;
    }
  }
  return CRestaurantContainer::Msg(code, first, second);
}

// The unsigned subtraction keeps the elapsed time right even when the tick counter wraps around
// during a pass.
void CRestaurantWashWnd::DrawPass() {
  const DWORD elapsed = GetTickCount() - m_dwStart;
  float done = 0.0f;
  // Until the duration is over the bar grows. After that the request goes out once, guarded by
  // m_bSent because this runs at each draw, and the bar is empty again as done stays 0.
  if (elapsed < m_dwDuration) {
    done = static_cast<float>(elapsed) / static_cast<float>(m_dwDuration);
  } else if (m_bSent == 0) {
    m_bSent = 1;
    RestaurantRequest(50, 0, 0, 0, SelfName());
  }
  DrawTextureByNum(17, 45, 8970, kInterface, kWhite);
  const int left = m_nScreenX + kProgressBarX;
  const int top = m_nScreenY + kProgressBarY;
  // With 500 of 2000 ms gone, done is 0.25 and the filled part is 50 of the 200 pixels.
  const int doneWidth = static_cast<int>(kProgressBarWidth * done);
  tk::DrawRect(0xFF000000, left - 1, top - 1, left + kProgressBarWidth + 1, top + kProgressBarHeight + 1, 1);
  tk::FillRect(Shade(1), left, top, left + kProgressBarWidth, top + kProgressBarHeight);
  if (doneWidth > 0) {
    tk::FillRect(Shade(3), left, top, left + doneWidth, top + kProgressBarHeight);
    tk::DrawHLine(0xA0FFFFFF, 0, left, left + doneWidth, top);
    tk::DrawHLine(0xA0000000, 0, left, left + doneWidth, top + kProgressBarHeight - 1);
  }
  DrawString(70, 50, Fmt("当前刷盘子数量：%d", m_wPlates).c_str(), kYellow, 0, 0, 0, 1);
}

void CRestaurantWashWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantWashWnd::OnDraw");
  DrawString(94, 18, "刷盘子", kWhite, 0, 0, 0, 1);
  if (m_nStep == kWashing) {
    DrawPass();
  } else {
    switch (m_nStep) {
      case kIdle:
        DrawString(55, 49, "——刷盘玩法介绍——", kWhite, 0, 0, 0, 1);
        DrawWrapped(*this, 21, 68, 205, kIntro, kWhite);
        DrawWrapped(*this, 21, 194, 205, kIntroEvents, kRed);
        break;
      case kFinished:
        DrawTextureByNum(17, 45, 8971, kInterface, kWhite);
        DrawString(60, 50, Fmt("您本次刷盘子数量：%d", g_RestaurantData.m_wWashValue).c_str(), kYellow, 0, 0, 0, 1);
        DrawString(60, 65, Fmt("您本次刷盘子报酬：%d", g_RestaurantData.m_wWashReward).c_str(), kYellow, 0, 0, 0, 1);
        break;
      case kNoPlates:
        DrawTextureByNum(17, 45, 8972, kInterface, kWhite);
        DrawString(45, 50, "餐厅里的盘子已经刷干净啦~", kYellow, 0, 0, 0, 1);
        break;
      default:
        DrawTextureByNum(17, 45, 8973, kInterface, kWhite);
        DrawString(66, 50, "你的精力已经用光了~", kYellow, 0, 0, 0, 1);
        break;
    }
  }
  // Drawn in all steps, with the energy of the player's own restaurant even during a visit.
  DrawString(22, 311, "当前精力值：", kGreen, 0, 0, 0, 1);
  DrawStringAlign(0, 311, 214, Fmt("%d", OwnRestaurant().GetInfo().washEnergy).c_str(), 2, kYellow, 0, 0, 0, 1);
}

// ---- CRestaurantWashEventWnd ------------------------------------------------------------------

CRestaurantWashEventWnd::~CRestaurantWashEventWnd() { g_RestaurantData.m_washEvents.clear(); }

int CRestaurantWashEventWnd::Count() { return static_cast<int>(g_RestaurantData.m_washEvents.size()); }

void CRestaurantWashEventWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantWashEventWnd::OnCreate");
  SetPageSkin(kEventSkin, 0);
  SetCloseButton(m_nWidth - 33, 9, 1);
  AddButton(16, kWashButtonY, &m_pPrev, 1013, false, false, nullptr);
  AddButton(133, kWashButtonY, &m_pNext, 1014, false, false, nullptr);
  // With exactly one event there is nothing to page to, so the next button stays off.
  if (Count() == 0 || Count() >= 2) SetBotton(m_pNext, true, true);
  m_pText = new CCtrlMultiEdit();
  AddControl(m_pText, -1);
  m_pText->Create(this, 0, 17, 43, 210, 48);
  m_pText->m_dwTextColor = kCyan;
  m_pText->SetEnable(false);
  if (Count() > 0) ShowEvent(0);
}

// The position is stored before the range check, so OnDraw has to test it again. An event type
// without a record gives an empty text.
void CRestaurantWashEventWnd::ShowEvent(int position) {
  m_nPos = position;
  if (m_pText == nullptr || position < 0 || position >= Count()) return;
  CWashEvent record;
  const bool known = g_XmlRestaurantMgr.GetWashEventByType(
      static_cast<int>(g_RestaurantData.m_washEvents[static_cast<std::size_t>(position)]), record);
  m_pText->SetText(known ? record.m_text.c_str() : "");
}

std::string CRestaurantWashEventWnd::GetShownText() const { return m_pText != nullptr ? m_pText->GetText() : ""; }

// Position 1 of 5 events gives "特殊事件2/5". Without an event the bare title is returned, and OnDraw
// compares against that text to choose where the title starts.
std::string CRestaurantWashEventWnd::GetTitle() const {
  if (m_nPos != -1 && Count() > 0) return Fmt("特殊事件%d/%d", m_nPos + 1, Count());
  return "特殊事件";
}

// Jumps to the newest event, the last in the list, so only the previous button is useful. A single
// event needs no jump, as OnCreate shows the first one.
void CRestaurantWashEventWnd::OnNewEvent() {
  TRACE_SCOPE("CRestaurantWashEventWnd::OnNewEvent");
  if (Count() < 2) return;
  SetBotton(m_pPrev, true, true);
  SetBotton(m_pNext, false, false);
  ShowEvent(Count() - 1);
}

// The test looks at the position before the move: from 1 the page goes to 0, which has nothing
// before it.
void CRestaurantWashEventWnd::OnBtPrev() {
  if (Count() == 0) return;
  if (m_nPos <= 1) SetBotton(m_pPrev, false, false);
  if (Count() >= 2) SetBotton(m_pNext, true, true);
  // The position never goes below the first event.
  ShowEvent(std::max(m_nPos - 1, 0));
}

// The position is capped at the last event. With 3 events, a click at position 1 leads to 2, which
// turns next off and previous on.
void CRestaurantWashEventWnd::OnBtNext() {
  if (Count() == 0) return;
  const int position = std::min(m_nPos + 1, Count() - 1);
  if (position >= Count() - 1) SetBotton(m_pNext, false, false);
  if (position > 0) SetBotton(m_pPrev, true, true);
  ShowEvent(position);
}

bool CRestaurantWashEventWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtClicked) {
    CControl* sender = ParamCtrl(second);
    if (sender != nullptr && sender == m_pPrev) {
      OnBtPrev();
      return true;
    }
    if (sender != nullptr && sender == m_pNext) {
      OnBtNext();
      return true;
    }
  }
  return CRestaurantContainer::Msg(code, first, second);
}

void CRestaurantWashEventWnd::OnDraw() {
  if (m_nPos >= 0 && m_nPos < Count()) {
    CWashEvent record;
    if (g_XmlRestaurantMgr.GetWashEventByType(static_cast<int>(g_RestaurantData.m_washEvents[static_cast<std::size_t>(m_nPos)]),
                                              record))
      DrawTextureByNum(17, 101, record.m_tex, kInterface, kWhite);
  }
  const std::string title = GetTitle();
  DrawString(title == "特殊事件" ? 88 : 80, 18, title.c_str(), kWhite, 0, 0, 0, 1);
}
