/*
 * Draws the candidates straight from the own restaurant's data on each pass, so a changed list
 * shows without being copied into the window. Clicks become requests on the staff sub-command, and
 * the notices that come back through Msg restart the countdown, show the hire buttons again or
 * carry the answer to a confirmation. OnDraw also drives the timing: it counts the minutes and
 * releases the refresh buttons, so neither moves on while the window is not drawn. The last tick
 * and the refresh click are static and outlive a single window, while the minutes left belong to
 * each instance.
 */
#include "restaurant/RestaurantEmployeeRecruit.h"

#include "core/Trace.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantStaffUi.h"
#include "restaurant/RestaurantUi.h"
#include "ui/ButtonS.h"
#include "ui/MultiLineTip.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantEmployeeRecruit, CRestaurantContainer)

DWORD CRestaurantEmployeeRecruit::s_dwLastTick = 0;
// Tells whether s_dwLastTick holds a real reading; without it the first StepMinutes would measure
// from 0 and could take off a minute at once.
BYTE CRestaurantEmployeeRecruit::s_bTickSet = 0;
// Tick of the last refresh click; 0 means that no lock is running.
DWORD CRestaurantEmployeeRecruit::s_dwRefreshClick = 0;

namespace {

constexpr int kRecruitSkin = 8513;
constexpr int kHiredMark = 8085;
constexpr int kRecruitGuideAim = 4;
// Compared with a strict greater-than in OnFresh: talent 20 is replaced without a question, 21
// asks first.
constexpr int kHighTalent = 20;
constexpr DWORD kCoupon = 0xFF04EBFF;

const std::vector<CRestaurantEmployee>& Candidates() { return OwnRestaurant().m_candidates; }

// A candidate without a mark counts as not hired, as does one whose mark is anything but 1.
bool IsHired(const CRestaurantEmployee& candidate) {
  const auto& marks = OwnRestaurant().m_candidateMarks;
  const auto mark = marks.find(candidate.GetId());
  return mark != marks.end() && mark->second == 1;
}

}  // namespace

void CRestaurantEmployeeRecruit::ResetClock() {
  s_dwLastTick = 0;
  s_bTickSet = 0;
  s_dwRefreshClick = 0;
}

void CRestaurantEmployeeRecruit::OnCreate() {
  TRACE_SCOPE("CRestaurantEmployeeRecruit::OnCreate");
  SetPageSkin(kRecruitSkin, 0);
  MoveToParentCenter();
  if (CCtrlButtonS* close = SetCloseButton(m_nWidth - 36, 5, 1)) close->m_nRestaurantGuideAim = 5;
  // The same request StepMinutes sends when the minutes run out.
  RestaurantRequest(kStaffSub, 0, 0, 0);
  for (int i = 0; i < kCandidates; ++i) AddButton(49 + 138 * i, 243, &m_pHire[static_cast<std::size_t>(i)], 934, true, true, "招募需要资金100");
  AddButton(75, 300, &m_pRefresh, 935, true, true, "更换列表中的员工，每次消耗1点券");
  AddButton(350, 300, &m_pSenior, 936, true, true, "更换列表中的员工，有较高概率出现高天赋厨师，\n每次消耗5点券");
  for (CDrawCharacter& figure : m_figures) figure.SetDir(4);
}

// Takes at most one minute off per call. The tick difference is unsigned, so it stays right when
// GetTickCount wraps round to 0.
void CRestaurantEmployeeRecruit::StepMinutes() {
  const DWORD now = GetTickCount();
  if (s_bTickSet == 0) {
    s_dwLastTick = now;
    s_bTickSet = 1;
  }
  // A fresh offer starts a full minute from now. Otherwise the remainder of an older tick, perhaps
  // left by an earlier window, would shorten its first minute.
  if (m_bRestart != 0) {
    s_dwLastTick = now;
    m_bRestart = 0;
  } else if (now - s_dwLastTick > kMinuteMs) {
    // Restarts from now instead of adding 60000, so a gap of 150000 ms costs one minute, not two.
    s_dwLastTick = now;
    --m_nMinutesLeft;
    // The count may go below zero: the request is then repeated each further minute until an offer
    // brings a new time.
    if (m_nMinutesLeft <= 0) RestaurantRequest(kStaffSub, 0, 0, 0);
  }
}

// Keeps both refresh buttons disabled while fewer than 301 ms have passed since the click: at 300
// they are still locked, at 301 they come back. The pass that clears the click also enables them;
// later passes return early and leave the buttons alone.
void CRestaurantEmployeeRecruit::StepRefreshLock() {
  if (s_dwRefreshClick == 0) return;
  const bool locked = GetTickCount() - s_dwRefreshClick < kRefreshLockMs;
  if (!locked) s_dwRefreshClick = 0;
  for (CCtrlButtonS* button : {m_pRefresh, m_pSenior}) {
    if (button != nullptr) button->SetEnable(!locked);
  }
}

void CRestaurantEmployeeRecruit::OnDraw() {
  TRACE_SCOPE("CRestaurantEmployeeRecruit::OnDraw");
  DrawString(260, 15, "员工招募", kWhite, 0, 0, 0, 1);
  DrawString(180, 306, "（消耗1点券）", kCoupon, 0, 0, 0, 1);
  DrawString(455, 306, "（消耗5点券）", kCoupon, 0, 0, 0, 1);
  // Runs before the text below, so the line already shows the new count.
  StepMinutes();
  DrawString(198, 272, Fmt("(距离下一次招募剩余：%d分钟)", m_nMinutesLeft).c_str(), kRed, 0, 0, 0, 1);
  const auto& candidates = Candidates();
  for (int i = 0; i < kCandidates && i < static_cast<int>(candidates.size()); ++i) {
    const CRestaurantEmployee& candidate = candidates[static_cast<std::size_t>(i)];
    DrawTextureByNum(32 + 137 * i, 58, PortraitFrame(candidate.GetState()), kInterface, kWhite);
    DrawEmployee(m_figures[static_cast<std::size_t>(i)], candidate, 4, m_nScreenX + 137 * i - 35, m_nScreenY + 20);
    DrawStringAlign(30 + 137 * i, 200, 121, candidate.GetName().c_str(), 1, candidate.GetNameColor(), 0, 0, 0, 1);
    DrawStringAlign(30 + 137 * i, 219, 121, Fmt("天赋：%u", candidate.GetTalent()).c_str(), 1, kWhite, 0, 0, 0, 1);
    // The hire button is hidden here on each pass; only the offer notice in Msg shows it again.
    if (IsHired(candidate)) {
      DrawTextureByNum(26 + 138 * i, 164, kHiredMark, kInterface, kWhite);
      if (m_pHire[static_cast<std::size_t>(i)] != nullptr) m_pHire[static_cast<std::size_t>(i)]->SetShow(false);
    }
  }
  StepRefreshLock();
}

// There are always four buttons but perhaps fewer candidates, hence the range check. The request
// carries the candidate's id rather than its place in the list, and the hired sign waits until the
// marks say so.
void CRestaurantEmployeeRecruit::OnRecruit(int i) {
  TRACE_SCOPE("CRestaurantEmployeeRecruit::OnRecruit");
  const auto& candidates = Candidates();
  if (i < 0 || i >= static_cast<int>(candidates.size())) return;
  if (g_RestaurantGuide.IsRunning() && g_RestaurantGuide.GetKey() == 4) g_RestaurantGuide.NextStep();
  RestaurantRequest(kStaffSub, 1, 0, static_cast<std::int32_t>(candidates[static_cast<std::size_t>(i)].GetId()));
}

// The kind is 1 for the plain refresh and 5 for the senior one, matching the coupons shown. The
// lock starts before the question is asked, so both buttons pause even if the player then
// declines.
void CRestaurantEmployeeRecruit::OnFresh(int kind) {
  TRACE_SCOPE("CRestaurantEmployeeRecruit::OnFresh");
  s_dwRefreshClick = GetTickCount();
  for (const CRestaurantEmployee& candidate : Candidates()) {
    if (candidate.GetTalent() > kHighTalent && !IsHired(candidate)) {
      // One such candidate is enough to ask. The kind travels in the box's pointer argument, and
      // Msg reads it back from its second parameter.
      PushConfirm("招募列表中有高天赋员工哦，确定要更换列表中的员工吗？", kEmployeeCmd, kRefreshAnswer,
                  reinterpret_cast<void*>(static_cast<LPARAM>(kind)), kMsgBoxCancel);
      return;
    }
  }
  RestaurantRequest(kStaffSub, 6, static_cast<WORD>(kind), 0);
}

// Moves the guide's aim to the hire button of the most talented candidate still free; on a tie the
// earlier one keeps it. With talents 12, 18, 18 and 25, the last already hired, best goes from 0
// to 1 and stays there.
void CRestaurantEmployeeRecruit::OnGetEmployeeData() {
  TRACE_SCOPE("CRestaurantEmployeeRecruit::OnGetEmployeeData");
  const auto& candidates = Candidates();
  int best = -1;
  for (int i = 0; i < kCandidates && i < static_cast<int>(candidates.size()); ++i) {
    const CRestaurantEmployee& candidate = candidates[static_cast<std::size_t>(i)];
    if (candidate.GetTalent() == 0 || IsHired(candidate)) continue;
    if (best < 0 || candidate.GetTalent() > candidates[static_cast<std::size_t>(best)].GetTalent()) best = i;
  }
  // With nobody left to choose, or an empty list, the first button takes the aim.
  if (best < 0) best = 0;
  for (int i = 0; i < kCandidates; ++i) {
    if (m_pHire[static_cast<std::size_t>(i)] != nullptr)
      m_pHire[static_cast<std::size_t>(i)]->m_nRestaurantGuideAim = i == best ? kRecruitGuideAim : 0;
  }
}

// Passes the closing on as a frame message that names this window's slot, instead of tearing the
// window down inside its own handler.
void CRestaurantEmployeeRecruit::OnCloseButton() { PushFrameMsg(kSubWndCmd, CRestaurantEmployeeManage::kRecruit, 0); }

bool CRestaurantEmployeeRecruit::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantEmployeeRecruit::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    for (int i = 0; i < kCandidates; ++i) {
      if (sender == m_pHire[static_cast<std::size_t>(i)]) return OnRecruit(i), true;
    }
    if (sender == m_pRefresh) return OnFresh(1), true;
    if (sender == m_pSenior) return OnFresh(5), true;
  }
  if (code == kEmployeeCmd && first == kOffer) {
    if (second != 0) {
      // Seconds become whole minutes, rounded down: 119 gives 1. A zero leaves the running count
      // untouched.
      m_nMinutesLeft = static_cast<int>(static_cast<DWORD>(second) / 60);
      m_bRestart = 1;
    }
    // Shows all four; the next OnDraw hides those whose candidates are marked hired.
    for (CCtrlButtonS* button : m_pHire) {
      if (button != nullptr) button->SetShow(true);
    }
    return true;
  }
  if (code == kEmployeeCmd && first == kRefreshAnswer) {
    // Sends the request directly, since going through OnFresh would ask the same question again.
    RestaurantRequest(kStaffSub, 6, static_cast<WORD>(second), 0);
    return true;
  }
  if (code == kRestaurantWndCmd && first == 130) {
    OnGetEmployeeData();
    return CRestaurantContainer::Msg(code, first, second);
  }
  return CRestaurantContainer::Msg(code, first, second);
}

// The tip is rebuilt on each move, so it vanishes once the pointer leaves both areas. The kind
// icon spans y 55 to 80 and the talent line y 217 to 237, so one candidate never gives both tips.
bool CRestaurantEmployeeRecruit::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRestaurantEmployeeRecruit::OnMouseMove");
  g_MultiLineTip.Reset();
  const auto& candidates = Candidates();
  for (int i = 0; i < kCandidates && i < static_cast<int>(candidates.size()); ++i) {
    const int kindX = 122 + 137 * i;
    const int talentX = 30 + 137 * i;
    if (x >= kindX && x < kindX + 28 && y >= 55 && y < 55 + 26) {
      g_MultiLineTip.AddLine(1, KindTip(candidates[static_cast<std::size_t>(i)].GetState()), 1);
    } else if (x >= talentX && x < talentX + 121 && y >= 217 && y < 217 + 21) {
      for (const char* line : {"天赋越高，初始知名度越高", "天赋越高，可以穿着的装饰道具也越多", "天赋越高，进修时学习到高级菜谱的概率越高",
                               "天赋越高，进修时提高同时做菜能力的概率也越高", "天赋越高，初始的CP值以及每次升级获得的CP值越高"})
        g_MultiLineTip.AddLine(1, line);
    }
  }
  return CRestaurantContainer::OnMouseMove(x, y);
}
