/*
 * Plays a guessing game in three states: choosing a number, waiting for the verdict and showing
 * the outcome. StartGuess sends the use of a card from the bag and starts the wait. The verdict
 * comes in through Msg and is only stored as m_nPigNumber; DrawState reveals it when kGuessTime is
 * over and later returns to choosing. Both timed states therefore end only while the window is
 * being drawn. m_dwTick marks the start of the current one.
 */
#include "events/GuessDigitWnd.h"

#include "core/Colours.h"
#include "core/Trace.h"
#include "events/MiniGameShared.h"
#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"
#include "items/WindowText.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CGuessDigitWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGuessDigitWnd, CGuessDigitWnd::kSkin)

namespace {

constexpr int kPigPackage = 81;
constexpr int kPigResting = 10843;
constexpr int kPigRight = 10896;
constexpr int kPigWrong = 10946;
constexpr int kGuessBackground = 7339;
constexpr int kHighlight = 7337;
constexpr int kFirstNumber = 3901;
constexpr int kWaitingEffect = 3910;
constexpr int kOutcomeEffect = 3909;
constexpr WORD kCardMode = 268;
constexpr int kCardShape[2] = {7, 19};
constexpr int kUseCode = 253;
constexpr POINT kPigPlaces[CGuessDigitWnd::kNumbers] = {{22, 47},  {187, 47},  {22, 99},  {187, 99},
                                                        {22, 151}, {187, 151}, {22, 203}, {187, 203}};

// Boxes 21 pixels wide at steps of 27, in window coordinates: number 3 spans x 92 to 113. The hit
// test, the highlights and the digits all use it, so they stay aligned.
RECT NumberRect(int n) { return {11 + 27 * n, 371, 32 + 27 * n, 397}; }

}  // namespace

void CGuessDigitWnd::OnCreate() {
  TRACE_SCOPE("CGuessDigitWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_pStart = CCtrlButtonS::AddTo(this, 73, 406, 707);
  m_pClose = CCtrlButtonS::AddTo(this, 202, 3, 1);
  InitLayout();
}

void CGuessDigitWnd::InitLayout() {
  // Emptied first, so that a repeated call does not add the frame twice; m_outcome stays empty
  // until DrawState fills it.
  m_waiting.Clear();
  m_waiting.AddFrame(kWaitingEffect);
  m_waiting.SetMode(1);
  m_outcome.Clear();
}

int CGuessDigitWnd::NumberAt(int x, int y) {
  for (int n = 0; n < kNumbers; ++n) {
    const RECT r = NumberRect(n);
    if (x > r.left && x < r.right && y > r.top && y < r.bottom) return n;
  }
  return -1;
}

bool CGuessDigitWnd::OnMouseMove(int x, int y) {
  m_nHover = NumberAt(x, y);
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CGuessDigitWnd::OnLeftButtonDown(int x, int y) {
  // The number is fixed once a guess runs, because SetPigNumber and DrawState compare with it.
  if (m_nState == kChoosing) {
    if (const int n = NumberAt(x, y); n >= 0) {
      m_nChosen = n;
      m_bPrompt = false;
    }
  }
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

void CGuessDigitWnd::StartGuess() {
  TRACE_SCOPE("CGuessDigitWnd::StartGuess");
  if (m_nChosen < 0 || m_nChosen >= kNumbers) {
    PopAlert("请您先选择一个数字！");
    return;
  }
  if (m_nState != kChoosing) {
    PopAlert("游戏进行中，请稍候再开始！");
    return;
  }
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(kWholeBagPack);
  const CGoodRecord* card = minigame::FindGood(kWholeBagPack, [](const CGoodRecord& good) {
    return minigame::ShapeBytesAre(good, kCardMode, kCardShape[0], kCardShape[1]);
  });
  // Both pointers are needed: the slot sent below is the distance of card from the head of the
  // bag, 4 for the fifth record.
  if (card == nullptr || bag == nullptr) {
    PopAlert("您包裹中没有夺宝卡！");
    return;
  }
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Use_Item(card, kWholeBagPack, static_cast<int>(card - bag), kUseCode, 0, 0, 0, 0);
  m_nState = kGuessing;
  m_dwTick = GetTickCount();
}

void CGuessDigitWnd::AskClose() {
  // Only a running guess asks first; a yes is handled in Msg as kCloseConfirmed.
  if (m_nState == kGuessing) {
    minigame::Ask("您确定要关闭本窗口吗？", kId, kCloseConfirmed);
    return;
  }
  minigame::RootLater(kId, 0, 0);
}

// Turns the verdict, 1 for a right guess, into a number to show. For a wrong one the step from the
// chosen number is 1 to kNumbers - 1, less than a full lap, so every other number is within reach.
void CGuessDigitWnd::SetPigNumber(int verdict) {
  TRACE_SCOPE("CGuessDigitWnd::SetPigNumber");
  if (m_nChosen < 0 || m_nChosen >= kNumbers) return;
  // A wrong guess never lands on the chosen number.
  m_nPigNumber = verdict == 1 ? m_nChosen : (m_nChosen + 1 + Rand() % (kNumbers - 1)) % kNumbers;
}

bool CGuessDigitWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGuessDigitWnd::Msg");
  if (code == kId && first == kCloseConfirmed) {
    minigame::RootLater(kId, 0, 0);
    return true;
  }
  if (code == kId && first == kVerdict) {
    SetPigNumber(static_cast<int>(second));
    return true;
  }
  if (code == kNtClicked && m_pStart != nullptr && ParamCtrl(second) == m_pStart) {
    StartGuess();
    return true;
  }
  if (code == kNtClicked && m_pClose != nullptr && ParamCtrl(second) == m_pClose) {
    AskClose();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGuessDigitWnd::DrawState(DWORD now) {
  // Stays false while no verdict has come; it guards the index into kPigPlaces and holds back the
  // message.
  const bool pigKnown = m_nPigNumber >= 0 && m_nPigNumber < kNumbers;
  if (m_nState == kGuessing) {
    const RECT r = NumberRect(m_nChosen);
    DrawTextureByNum(r.left, r.top, kHighlight, tk::kInterfacePackage, kWhite);
    for (const POINT& p : kPigPlaces) m_waiting.Draw(m_nScreenX + p.x, m_nScreenY + p.y);
    if (now - m_dwTick > kGuessTime) {
      m_outcome.Clear();
      m_outcome.AddFrame(kOutcomeEffect);
      m_outcome.SetMode(1);
      m_nState = kOutcome;
      m_dwTick = now;
      const bool right = m_nPigNumber == m_nChosen;
      m_nPigPicture = right ? kPigRight : kPigWrong;
      if (pigKnown) PopAlert(right ? "恭喜您，猜对了！" : "抱歉，您猜错了！");
    }
  } else if (m_nState == kOutcome) {
    if (pigKnown) {
      const POINT p = kPigPlaces[m_nPigNumber];
      m_waiting.Draw(m_nScreenX + p.x, m_nScreenY + p.y);
      m_outcome.Draw(m_nScreenX + p.x, m_nScreenY + p.y);
    }
    if (now - m_dwTick > kOutcomeTime) {
      m_nPigPicture = kPigResting;
      m_nState = kChoosing;
      m_dwTick = 0;
      // Without this the next round could show the old verdict.
      m_nPigNumber = -1;
    }
  } else {
    if (m_nHover >= 0) {
      const RECT r = NumberRect(m_nHover);
      DrawTextureByNum(r.left, r.top, kHighlight, tk::kInterfacePackage, kWhite);
    }
    if (m_bPrompt) DrawHintBubble(m_nScreenX + 180, m_nScreenY + 360, "请选择你想猜的数字", false);
  }
}

void CGuessDigitWnd::DrawNumbers(DWORD now) {
  if (m_nChosen >= 0 && m_nChosen < kNumbers) {
    const RECT r = NumberRect(m_nChosen);
    DrawTextureByNum(r.left, r.top, kHighlight, tk::kInterfacePackage, kWhite);
  }
  for (int n = 0; n < kNumbers; ++n) {
    const RECT r = NumberRect(n);
    DrawTextureZoom(r.left + 7, r.top + 9, 2.0f, 2.0f, kFirstNumber + n, tk::kInterfacePackage, kWhite);
  }
  if (m_nChosen < 0 || m_nChosen >= kNumbers || m_nState == kGuessing) return;
  // Starts from pure red because a change of hue shows only on a saturated colour. The hue then
  // follows the clock in steps of 18 degrees: now % 20 == 5 gives 90, and 19 gives 342, just short
  // of a full turn.
  m_hue.SetARGB(0xFFFF0000);
  m_hue.RGBToHSV();
  m_hue.m_fHue = static_cast<float>(now % 20) * 18.0f;
  m_hue.HSVToRGB();
  const RECT r = NumberRect(m_nChosen);
  tk::SetDrawMode(2);
  // Keeps the changing colour but swaps its alpha for 7F, about half, so the digit drawn above
  // still shows through.
  DrawTextureZoom(r.left + 7, r.top + 9, 2.0f, 2.0f, kFirstNumber + m_nChosen, tk::kInterfacePackage,
                  (m_hue.GetARGB() & 0x00FFFFFF) | 0x7F000000);
  // Back to mode 0, or later drawing would go on in mode 2.
  tk::SetDrawMode(0);
}

void CGuessDigitWnd::OnDraw() {
  TRACE_SCOPE("CGuessDigitWnd::OnDraw");
  const DWORD now = GetTickCount();
  DrawString(80, 13, "夺宝游戏", kWhite, 0, 0, 0, 1);
  DrawBoxText(*this, {15, 262, 209, 80},
              "天灵灵地灵灵，小猪选数猜起来！如果猜中小猪挑选的数字，可直接获10个宝石碎片。猜错，也可获1个宝石碎片。"
              "每1个宝石碎片可兑换12个小猪蛋糕，每10个宝石碎片可兑换1个传说宝石。",
              kBlack);
  DrawTextureByNum(0, 0, kGuessBackground, tk::kInterfacePackage, kWhite);
  if (m_nPigPicture == kPigWrong)
    DrawTextureByNum(50, 54, m_nPigPicture, kPigPackage, kWhite);
  else
    DrawTextureByNum(50, 79, m_nPigPicture, kPigPackage, kWhite);
  // Runs before DrawNumbers so that the highlights lie under the digits.
  DrawState(now);
  DrawNumbers(now);
}
