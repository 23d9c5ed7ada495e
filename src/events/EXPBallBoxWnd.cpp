/*
 * Runs a wheel game as three states that Draw carries forward frame by frame: idle, spinning and
 * showing the result. A click on the start button sends the stake and lets the light run with no
 * target; the server's answer turns up in g_TreasureBoxMgr, where Spin polls for it, takes it and
 * picks the field. Once the light arrives, ShowResult holds the field for a while and BackToIdle
 * brings the button back. m_dwStart times both phases, so it is set anew on arrival.
 */
#include "events/EXPBallBoxWnd.h"

#include "core/Audio.h"
#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/MiniGameShared.h"
#include "events/TreasureBoxMgr.h"
#include "items/CtrlTip.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CEXPBallBoxWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CEXPBallBoxWnd, CEXPBallBoxWnd::kSkin)

CBoxLight CEXPBallBoxWnd::s_light;

namespace {

// Prize key of each ring field, 0 for an empty one. kPictures and kEmptyFields describe the same
// ring, so the three tables must change together: field 10 has key 20 and picture 7, and is absent
// from kEmptyFields.
constexpr int kKeys[CBoxLight::kFields] = {0, 1, 50, 2, 0, 0, 5, 0, 0, 3, 20, 4, 0, 0, 10, 0};
constexpr int kPictures[CBoxLight::kFields] = {0, 1, 8, 2, 0, 0, 5, 0, 0, 3, 7, 4, 0, 0, 6, 0};
constexpr int kEmptyFields[] = {0, 4, 5, 7, 8, 12, 13, 15};
constexpr POINT kStakeButtons[CEXPBallBoxWnd::kStakes] = {{21, 337},  {64, 337},  {112, 337},
                                                          {157, 337}, {205, 337}, {249, 337}};
constexpr int kStakeAmounts[CEXPBallBoxWnd::kStakes] = {1, 2, 3, 5, 8, 10};
constexpr int kFieldPicture = 7780;
constexpr int kBackground = 7775;
constexpr int kPrizeBackground = 7776;
constexpr DWORD kPrizeShowTime = 3000;
constexpr DWORD kEmptyShowTime = 1000;

bool Inside(int x, int y, int left, int top, int width, int height) {
  return x > left && x < left + width && y > top && y < top + height;
}

const char* RefusalText(int code) {
  switch (code) {
    case 3: return "您今天玩幸运大转盘的数量已经到达100次，先休息一下，明天再玩吧!";
    case 4: return "包裹已满!请先整理包裹!";
    case 5: return "您投入的经验球数量不足!";
    default: return "开启失败";
  }
}

}  // namespace

CEXPBallBoxWnd::~CEXPBallBoxWnd() { g_TreasureBoxMgr.Clear(); }

// An index outside the ring, such as the -1 of an unset target, reads as an empty field.
int CEXPBallBoxWnd::FieldKey(int field) { return field >= 0 && field < CBoxLight::kFields ? kKeys[field] : 0; }

// Key 20 gives field 10. Key 0 skips the search, which would otherwise stop at field 0 every time;
// it and a key the ring lacks get one of the eight empty fields at random.
int CEXPBallBoxWnd::PickTarget(int key) {
  for (int field = 0; key != 0 && field < CBoxLight::kFields; ++field)
    if (kKeys[field] == key) return field;
  return kEmptyFields[Rand() % static_cast<int>(std::size(kEmptyFields))];
}

int CEXPBallBoxWnd::FieldAt(int x, int y) {
  for (int field = 0; field < CBoxLight::kFields; ++field) {
    const POINT p = CBoxLight::FieldPos(field);
    if (Inside(x, y, p.x, p.y, 32, 32)) return field;
  }
  return -1;
}

int CEXPBallBoxWnd::StakeAt(int x, int y) {
  for (int i = 0; i < kStakes; ++i)
    if (Inside(x, y, kStakeButtons[i].x, kStakeButtons[i].y, 40, 30)) return i;
  return -1;
}

const char* CEXPBallBoxWnd::FieldTip(int field) {
  switch (FieldKey(field)) {
    case 0: return "没有经验球";
    case 1: return "获得1倍经验球";
    case 2: return "获得2倍经验球";
    case 3: return "获得3倍经验球";
    case 4: return "获得4倍经验球";
    case 5: return "获得5倍经验球";
    case 10: return "获得10倍经验球";
    case 20: return "获得20倍经验球";
    // Only key 50 is left for this case, as FieldKey returns nothing but table entries and 0.
    default: return "获得50倍经验球";
  }
}

void CEXPBallBoxWnd::OnCreate() {
  TRACE_SCOPE("CEXPBallBoxWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(296, 2, 1);
  m_nState = kIdle;
  m_pStart = CCtrlButtonS::AddTo(this, 128, 376, 707);
  m_pTip = minigame::AddTip(this);
}

bool CEXPBallBoxWnd::OnMouseMove(int x, int y) {
  const int field = FieldAt(x, y);
  minigame::ShowTip(m_pTip, field >= 0 ? FieldTip(field) : nullptr, x, y);
  m_nHoverStake = StakeAt(x, y);
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CEXPBallBoxWnd::OnLeftButtonUp(int x, int y) {
  const int stake = StakeAt(x, y);
  if (stake >= 0) {
    // A choice made while the light runs counts for the next spin only, because StartSpin has
    // already sent the stake.
    m_nStakeIndex = stake;
    m_nStake = kStakeAmounts[stake];
  }
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

void CEXPBallBoxWnd::StartSpin() {
  TRACE_SCOPE("CEXPBallBoxWnd::StartSpin");
  // m_nStake is 0 until a stake is picked, so a first click without a choice stops here.
  if (m_nStake < 1 || m_nStake > 10) {
    PopAlert("请先选定投入的经验球数量");
    return;
  }
  m_pStart->SetShow(false);
  m_pStart->SetEnable(false);
  m_nState = kSpinning;
  m_dwStart = GetTickCount();
  // Drops the last spin's target, so the light circles at full speed until Spin has an answer.
  m_nTarget = -1;
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_TreasureBoxOper(static_cast<std::int32_t>(minigame::OwnId()), kSpin, m_nStake, 0);
}

bool CEXPBallBoxWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CEXPBallBoxWnd::Msg");
  if (code == kEvMouseMove) {
    // The base class goes first and its answer is kept, so that the clearing below has the last
    // word on the tip and the hovered stake.
    const bool taken = CCtrlWindowSAuto::Msg(code, first, second);
    // The pointer left the wheel or went onto one of its buttons: no field's tip and no stake
    // framed under it any more.
    if (m_bPointInside == 0 || minigame::OnOwnControl(*this, first)) {
      minigame::ShowTip(m_pTip, nullptr, 0, 0);
      m_nHoverStake = -1;
    }
    return taken;
  }
  if (code == kNtClicked && m_pStart != nullptr && ParamCtrl(second) == m_pStart) {
    if (m_nState == kIdle) StartSpin();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CEXPBallBoxWnd::OnClickCloseButton() { minigame::RootLater(kId, 0, 0); }

void CEXPBallBoxWnd::BackToIdle() {
  m_nState = kIdle;
  m_pStart->SetShow(true);
  m_pStart->SetEnable(true);
}

void CEXPBallBoxWnd::Spin(DWORD now) {
  CTreasureBoxMgr& box = g_TreasureBoxMgr;
  // 0 means no answer yet. A result of 1 brings a prize key; both are zeroed once read, or the
  // next frame would pick another random field for an empty result.
  if (box.m_nWheelResult == 1) {
    m_nTarget = PickTarget(box.m_nWheelKey);
    box.m_nWheelResult = box.m_nWheelKey = 0;
  } else if (box.m_nWheelResult >= 2) {
    PopAlert(RefusalText(box.m_nWheelResult));
    box.m_nWheelResult = 0;
    minigame::RootLater(kId, 0, 0);
  }
  // A spin the server never answered stops the light at its time limit; the wheel waits, its
  // start button hidden, until it is closed.
  if (!s_light.Run(now, m_dwStart, m_nTarget)) return;
  const POINT p = CBoxLight::FieldPos(s_light.GetLight());
  minigame::DrawAdditive(*this, p.x - 104, p.y - 118, CBoxLight::kPicture);
  if (m_nTarget >= 0 && s_light.Arrived(now, m_dwStart, m_nTarget)) {
    m_nState = kResult;
    m_dwStart = now;
    m_result.Clear();
    m_result.AddFrame(minigame::kResultEffect);
    PlayInterfaceSound(minigame::kArrivalSound);
  }
}

void CEXPBallBoxWnd::ShowResult(DWORD now) {
  // The server hears at every frame that the result is shown.
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_TreasureBoxOper(static_cast<std::int32_t>(minigame::OwnId()), kShown, 0, 0);
  // The offset is the same as in Spin, so the light does not jump when the state changes.
  const POINT p = CBoxLight::FieldPos(m_nTarget);
  minigame::DrawAdditive(*this, p.x - 104, p.y - 118, CBoxLight::kPicture);
  const bool prize = FieldKey(m_nTarget) != 0;
  if (prize) m_result.Draw(m_nScreenX - 90, m_nScreenY - 80);
  if (now - m_dwStart > (prize ? kPrizeShowTime : kEmptyShowTime)) BackToIdle();
}

void CEXPBallBoxWnd::Draw() {
  CCtrlWindowSAuto::Draw();
  if (m_bShow == 0) return;
  const DWORD now = GetTickCount();
  // Two separate tests, since Spin may switch to kResult and the result then shows in the same
  // frame.
  if (m_nState == kSpinning) Spin(now);
  if (m_nState == kResult) ShowResult(now);
}

void CEXPBallBoxWnd::OnDraw() {
  TRACE_SCOPE("CEXPBallBoxWnd::OnDraw");
  minigame::DrawTitle(*this, 158, "幸运大转盘");
  // BackToIdle leaves m_nTarget set, so the state must be tested too, or the prize background
  // would stay.
  const bool prizeShown = m_nState == kResult && FieldKey(m_nTarget) != 0;
  DrawTextureByNum(0, 0, prizeShown ? kPrizeBackground : kBackground, tk::kInterfacePackage, kWhite);
  for (int field = 0; field < CBoxLight::kFields; ++field) {
    const POINT p = CBoxLight::FieldPos(field);
    DrawTextureByNum(p.x, p.y, kFieldPicture + kPictures[field], tk::kInterfacePackage, kWhite);
  }
  if (m_nHoverStake >= 0) {
    const POINT p = kStakeButtons[m_nHoverStake];
    tk::DrawRect(kBlue, m_nScreenX + p.x, m_nScreenY + p.y, m_nScreenX + p.x + 40, m_nScreenY + p.y + 27, 1);
  }
  if (m_nStakeIndex >= 0) {
    const POINT p = kStakeButtons[m_nStakeIndex];
    tk::DrawRect(kRed, m_nScreenX + p.x, m_nScreenY + p.y, m_nScreenX + p.x + 40, m_nScreenY + p.y + 27, 1);
    DrawString(p.x, p.y - 12, "选定", kRed, 0, 0, 0, 1);
  }
}
