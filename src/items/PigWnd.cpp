/*
 * Draws the player's pig as a small on-screen monitor and runs the windows for its details,
 * feeding, repairs and the leave-game prompt. The pig's data sits in one shared CPigState, which
 * the windows read again as they draw, so a change there shows on a later draw without being
 * passed between them. Drawing also does work: the monitor's draw counts down warnings, runs
 * automatic feeding and repair and acts on a recorded press, and the details window takes coin
 * clicks while it draws the coins. Player choices mostly leave as requests through g_pGameControl,
 * which is tested for null before each use.
 */
#include "items/PigWnd.h"

#include <cstdio>

#include "core/Audio.h"
#include "core/Colours.h"
#include "core/ConfigData.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "items/Wiring.h"
#include "items/WindowText.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/PigState.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CPigMonitorWnd, CCtrlWindowSAuto)
WindowClassState CPigMonitorWnd::s_classState{305, 1, 240, true, 0, 0};
IMPLEMENT_TAGCLASS(CPigWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CPigWnd, 239)
IMPLEMENT_TAGCLASS(CPigFeedWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CPigFeedWnd, 241)
IMPLEMENT_TAGCLASS(CPigRepairWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CPigRepairWnd, 262)
IMPLEMENT_TAGCLASS(CPigLeaveGameWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CPigLeaveGameWnd, 0)

using feature::IsClick;
using feature::kDarkText;
using feature::PointerIn;

namespace {

constexpr int kPigSlot = CPigState::kPigSlot;
// The liquid is looked up in the bag by this name, so the text has to match the item's name
// exactly.
constexpr char kRepairLiquid[] = "通用修理液";
constexpr char kNoLiquid[] = "你的通用修理液已经用完,请快去商城购买!";
constexpr int kCheckSkin = 146;
constexpr int kRepairLiquidPicture = 2164;

CPigState& Pig() { return GetPigState(); }

// The size of an interface picture, or the fallback while it is not loaded.
void PictureSize(int number, int& width, int& height) {
  if (ITexture* texture = tk::GetTex(tk::kInterfacePackage, number)) {
    width = texture->GetWidth();
    height = texture->GetHeight();
  } else {
    width = 48;
    height = 48;
  }
}

// Tests the picture's whole rectangle, transparent parts included. While the picture is not loaded
// the rectangle is 48 by 48, so the spot still reacts to the pointer.
bool PointerOnPicture(const CControl& window, int number, int x, int y) {
  int width = 0;
  int height = 0;
  PictureSize(number, width, height);
  return feature::PointerInRect(window, x, y, width, height);
}

// Whether the pointer rests on an opaque pixel of an interface picture drawn at (x, y); false
// while the picture is not loaded.
bool PointerOnPixels(const CControl& window, int number, int x, int y) {
  constexpr int kOpaquePixel = 2;
  ITexture* texture = tk::GetTex(tk::kInterfacePackage, number);
  const POINT p = PointerIn(window);
  // Subtracting the drawing position turns the window point into a texture point: a pointer at
  // (60, 40) over a picture drawn at (50, 30) tests pixel (10, 10).
  return texture != nullptr && texture->IsPointInTex(p.x - x, p.y - y) == kOpaquePixel;
}

// Adds the button to the window before creating it, then sets its look: state 1 for on, 0 for off.
CCtrlButtonS* AddCheckButton(CCtrlWindowSAuto* window, int x, int y, bool on) {
  auto* button = new CCtrlButtonS;
  window->AddControl(button, -1);
  button->Create(window, x, y, kCheckSkin, 2);
  button->SetState(on ? 1 : 0);
  return button;
}

// Half the text's width is taken off the centre, so a text 60 wide centred on 105 starts at 75.
void DrawCentred(CControl& window, int centreX, int y, const char* text, DWORD colour) {
  window.DrawString(centreX - STRLEN(text, 1) / 2, y, text, colour, 0, 0, 0, 1);
}

bool BagHas(int type) { return CSelfHelper::FindBagItemById(type) >= 0; }

}  // namespace

// ---- The monitor ----

CPigMonitorWnd::CPigMonitorWnd() = default;

void CPigMonitorWnd::OnCreate() {
  TRACE_SCOPE("CPigMonitorWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
}

// Only records the press. DrawPig acts on it in a later draw, where the pointer is tested against
// the picture, and the release clears it so that a press made elsewhere on the window does not
// linger.
bool CPigMonitorWnd::OnLeftButtonDown(int x, int y) {
  m_bClicked = true;
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

bool CPigMonitorWnd::OnLeftButtonUp(int x, int y) {
  m_bClicked = false;
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

const char* CPigMonitorWnd::WarningText(int warning) {
  // The order must follow the warning numbers of CPigState, because CurrentWarning's result is the
  // index. A number out of range, such as its -1 for no warning, gives an empty text.
  static constexpr const char* kTexts[] = {
      "注意：小猪快接近饥饿状态了，但是您的包裹中\n没有小猪蛋糕，请您尽快补充！",
      "注意：小猪目前处于饥饿状态，经验转化和成长\n度增加都暂时停止了，请您尽快给小猪喂食蛋糕。",
      "您的小猪成长度已经到达99％！为了控制食量，\n小猪不会自动升到下一级。如果您想让小猪升级\n，请找梅莉婶婶帮忙！"};
  return warning >= 0 && warning < CPigState::kWarningCount ? kTexts[warning] : "";
}

const char* CPigMonitorWnd::StatusTip(int status) {
  switch (status) {
    case 0:
      return "小猪当前状态非常好！人物若使用双倍经验卡，\n小猪也将拥有双倍的经验转换能力。";
    case 2:
      return "小猪生病了无法查看详细信息。请去晴岚商城购\n买“万能药”，或者去长乐城水晶附近(572，\n462)找梅莉婶婶。";
    case 3:
      return "小猪进入长期沉睡状态，无法查看详细信息。请\n去晴岚商城购买神仙香果来唤醒它。";
    case 5:
      return "小猪肚子饿了它将停止成长，请去购买“小猪饼\n干”与“小猪蛋糕”喂养它。";
    // States 1 and 4 end here with an empty tip; DrawPig likewise has an empty name and no face
    // for them.
    default:
      return "";
  }
}

// Picks at most one warning, the first that applies, or -1. The near-hungry range includes both
// 0.1 and 0.2 and counts only without kFood in the bag, while below 0.1 the hungry warning comes
// whatever the bag holds. At 0.15 with food in the bag, both are passed over and growth is tested.
int CPigMonitorWnd::CurrentWarning() {
  const CPigState& pig = Pig();
  const float satiety = pig.GetSatietyFraction();
  if (pig.IsWarningOn(CPigState::kNearHungry) && satiety >= 0.1f && satiety <= 0.2f && !BagHas(CPigState::kFood))
    return CPigState::kNearHungry;
  if (pig.IsWarningOn(CPigState::kHungry) && satiety < 0.1f) return CPigState::kHungry;
  const int level = pig.GetLevel();
  // The level counts from zero, so 6 and 7 are the pigs that CPigWnd shows as levels 7 and 8. The
  // cast cuts off the fraction: a growth of 0.995 gives 99 and warns, a full 1.0 gives 100 and
  // does not.
  if (pig.IsWarningOn(CPigState::kGrowth) && (level == 6 || level == 7) &&
      static_cast<int>(pig.GetGrowthFraction() * 100.0f) == 99)
    return CPigState::kGrowth;
  return -1;
}

void CPigMonitorWnd::DrawWarning() {
  const int warning = CurrentWarning();
  if (warning < 0) return;
  DrawTalkBubble(m_nScreenX + 22, m_nScreenY + 22, WarningText(warning));
  // Counts draws, not time, so how long a warning lasts depends on the frame rate. The count
  // survives a break in the warning and goes on when it returns; at the limit the warning is
  // switched off in the shared state and the count starts afresh for its next use.
  if (++m_warningFrames[warning] >= kWarningFrames) {
    Pig().SetWarningOff(warning);
    m_warningFrames[warning] = 0;
  }
}

// Called on each monitor draw, so the two timers keep feeding and repair from being tried every
// frame. The stamp is set before the attempt, which makes a fruitless attempt wait the full
// interval too. The unsigned subtraction stays right when the tick count wraps: 0x10 minus
// 0xFFFFFFF0 is 32 ms.
void CPigMonitorWnd::RunCare() {
  const DWORD now = GetTickCount();
  CPigState& pig = Pig();
  if ((pig.GetOptions() & CPigState::kAutoFeed) != 0 && now - m_dwFeedCheck > kFeedInterval) {
    m_dwFeedCheck = now;
    pig.Feed();
  }
  if ((pig.GetOptions() & CPigState::kAutoRepair) != 0 && now - m_dwRepairCheck > kRepairInterval) {
    m_dwRepairCheck = now;
    pig.Repair(false);
  }
}

void CPigMonitorWnd::DrawPig(bool& onPicture) {
  const CPigState& pig = Pig();
  const int stage = pig.GetSizeClass();
  const int status = pig.GetState();
  if (pig.GetStateByte() <= 95) {
    // Each size class has its own group of pictures, four numbers apart. For class 1, state 0
    // shows 7380, state 3 shows 7379 and the other drawn states show 7382; states 1 and 4 show no
    // face.
    int face = 7378 + 4 * stage;
    if (status == 0) face = 7376 + 4 * stage;
    if (status == 3) face = 7375 + 4 * stage;
    if (status != 1 && status != 4) DrawTextureByNum(0, 0, face, tk::kInterfacePackage, kWhite);
  }
  static constexpr int kClickPictures[] = {7365, 7368, 7371};
  // This picture serves as the hit shape, and the number before it is the pressed look: class 1
  // tests 7368 and shows 7367 while held. Other classes fall back to 7374, the picture OnDraw uses
  // when no pig is worn.
  const int click = stage >= 0 && stage < 3 ? kClickPictures[stage] : 7374;
  CSelfHelper* helper = g_pSelfData != nullptr ? &g_pSelfData->m_helper : nullptr;
  if (helper != nullptr) {
    const bool hover = IsHover();
    // Masking the window's colour instead of using a fixed one keeps its alpha byte, so the bars
    // follow the window's transparency.
    helper->DrawValue(this, 56, 25, 53, 8, GetColor() & 0xFF00B4FF, CSelfHelper::kValueSatiety, hover);
    helper->DrawValue(this, 56, 39, 53, 8, GetColor() & 0xFFFFFF00, CSelfHelper::kValueGrowth, hover);
  }
  static constexpr const char* kShownStatus[] = {"正常", "", "生病", "沉睡", "", "饥饿"};
  if (status >= 0 && status < 6) DrawString(67, 4, kShownStatus[status], kGreen, 0, 0, 0, 1);
  onPicture = PointerOnPixels(*this, click, 0, 0);
  if (!onPicture) return;
  // The face looks pressed while the button is held on it.
  if (m_bLButtonHeld != 0) DrawTextureByNum(0, 0, click - 1, tk::kInterfacePackage, kWhite);
  if (m_bClicked) {
    // A press toggles the details window. When it is closed, nothing opens here: the wish is noted
    // in the shared state and the pig's data is requested. The argument 0 marks a plain data
    // request, since CPigWnd sends a chosen rate through the same call.
    if (feature::IsAutoWndOpen(CPigWnd::kId)) {
      feature::RootLater(CPigWnd::kId, 0, 0);
    } else {
      GetPigState().RequestOpen();
      if (g_pGameControl != nullptr) g_pGameControl->SEND_PigDataRequest(0);
    }
    // Uses up the press; otherwise holding the button would repeat the toggle on each draw.
    m_bClicked = false;
  }
  DrawTalkBubble(m_nScreenX + 22, m_nScreenY + 22, StatusTip(status));
}

// Hands the root services a test for owning a pig. It looks at the worn slot on each call, so
// putting the pig on or taking it off counts at once.
void InstallPigMonitor() { GetRootServices().ownsPig = [] { return feature::WornGood(kPigSlot) != nullptr; }; }

void CPigMonitorWnd::OnDraw() {
  TRACE_SCOPE("CPigMonitorWnd::OnDraw");
  // Without a record there is nothing to judge, so warnings, feeding and repair wait for it as
  // well as the picture. Once it is there, warnings and care run whether or not the pig is worn.
  if (!Pig().HasRecord()) return;
  SetTips(nullptr);
  DrawWarning();
  RunCare();
  if (feature::WornGood(kPigSlot) != nullptr) {
    bool onPicture = false;
    DrawPig(onPicture);
    return;
  }
  DrawTextureByNum(0, 0, 7374, tk::kInterfacePackage, kWhite);
  DrawString(67, 4, "无", kGreen, 0, 0, 0, 1);
  if (PointerOnPicture(*this, 7374, 0, 0))
    DrawTalkBubble(m_nScreenX + 22, m_nScreenY + 22,
                   "你尚未拥有富贵猪护身符，想获得它赶快去找长\n乐城找梅莉婶婶(572，462)吧！");
}

// ---- The pig window ----

namespace {

constexpr POINT kCoinPlaces[CPigState::kCoinCount] = {{37, 365}, {99, 365}, {163, 365}};
// The bases lie seven apart because CoinStage gives 0 to 6: the first coin uses 7343 to 7349 and
// the next starts at 7350. A further stage would run into the next coin's pictures.
constexpr int kCoinBases[CPigState::kCoinCount] = {7343, 7350, 7357};
constexpr const char* kCoinTips[CPigState::kCoinCount] = {
    "人物获得经验值的同时，小猪将为你在经验金币\n中额外累积一定比例的经验值。小猪等级越高，\n累积效率越高，可累积的上限值也将越高。",
    "6级以上的小猪可去梅莉婶婶处学习“4倍经验绝\n技”，之后小猪即可为你开始生产绝技金币。绝\n技金币可提供一定时间的4倍打怪经验效果。",
    "当小猪累积的额外经验值到一定程度之后，将为\n你带来一枚可进入“猪笼城寨”的神秘金币。"};
constexpr int kSparkleEffect = 3915;
constexpr int kBurstEffect = 3916;

}  // namespace

// Turns a percentage into a picture offset. The experience coin has just two looks, full at
// exactly 100 and empty otherwise. The others climb in uneven steps: 75 gives 4, 94 gives 5, and
// 95 already gives the last stage, although OnDraw offers a coin only at 100. Values above 100
// fall back to 0.
int CPigWnd::CoinStage(int coin, int percent) {
  if (coin == CPigState::kExpCoin) return percent == 100 ? 6 : 0;
  if (percent < 10) return 0;
  if (percent < 30) return 1;
  if (percent < 50) return 2;
  if (percent < 70) return 3;
  if (percent < 80) return 4;
  if (percent < 95) return 5;
  return percent <= 100 ? 6 : 0;
}

void CPigWnd::OnCreate() {
  TRACE_SCOPE("CPigWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_sparkle.Clear();
  m_sparkle.AddFrame(kSparkleEffect);
  m_sparkle.SetMode(1);
  SetCloseButton(202, 3, 1);
  m_pFeed = CCtrlButtonS::AddTo(this, 44, 260, 710, "小猪饱食度高于30%才会获得成长度");
  m_pPlay = CCtrlButtonS::AddTo(this, 132, 260, 708, "与小猪玩耍可帮助小猪成长");
  m_pRepair = CCtrlButtonS::AddTo(this, 44, 289, 747, "小猪帮你修理装备");
  m_pHidden = CCtrlButtonS::AddTo(this, 132, 289, 748, "隐藏功能");
  m_pHidden->SetEnable(false);
  m_pRateEdit = new CChoiceEdit;
  AddControl(m_pRateEdit, -1);
  m_pRateEdit->Create(this, 1, -1, kWhite, 0x801, 85, 91, 105, 14);
  m_pRateEdit->SetMaxLen(15);
  m_pRateButton = CCtrlButtonS::AddTo(this, 191, 89, 449, "选择经验转换率");
  // Starting the timer now puts the first grunt one interval after opening.
  m_dwLastGrunt = GetTickCount();
}

// The press is kept for DrawCoin, which finds out during the next draw whether a coin lies under
// the pointer.
bool CPigWnd::OnLeftButtonDown(int x, int y) {
  m_bPressed = true;
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

bool CPigWnd::OnLeftButtonUp(int x, int y) {
  m_bPressed = false;
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

// Draws one coin and handles a press on it. The coin number indexes the places, tips and bursts
// and is also what the server is sent, so all of them must keep the same order.
void CPigWnd::DrawCoin(int base, int percent, int coin) {
  const POINT place = kCoinPlaces[coin];
  const int picture = base + CoinStage(coin, percent);
  DrawTextureByNum(place.x, place.y, picture, tk::kInterfacePackage, kWhite);
  if (PointerOnPicture(*this, picture, place.x, place.y)) {
    SetTips(kCoinTips[coin]);
    if (m_bPressed) {
      // Clearing the press here makes one click send one request, however many draws pass before
      // the release.
      m_bPressed = false;
      m_bLButtonHeld = 0;
      if (g_pGameControl != nullptr) g_pGameControl->SEND_PigGold(coin);
      // The request goes out at any percentage, but the burst plays only for a full coin. Clearing
      // the animation first lets a second click start it from the beginning.
      if (percent == 100) {
        m_bBurst[coin] = true;
        m_bursts[coin].Clear();
        m_bursts[coin].AddFrame(kBurstEffect);
      }
    }
  }
  if (coin == CPigState::kExpCoin) {
    DrawString(place.x - 7, place.y + 47, Fmt("%u", Pig().GetExpCoinNumber()).c_str(), kWhite, 0, 0, 0, 1);
  } else {
    DrawString(place.x + 6, place.y + 47, Fmt("%d%% ", percent).c_str(), kWhite, 0, 0, 0, 1);
  }
  // Drawn after the coin so that the burst lies on top. Draw returning false means the animation
  // has ended, which stops further calls until the next full coin is clicked.
  if (m_bBurst[coin] && !m_bursts[coin].Draw(m_nScreenX + place.x, m_nScreenY + place.y)) m_bBurst[coin] = false;
}

void CPigWnd::DrawPig() {
  const CPigState& pig = Pig();
  const int status = pig.GetState();
  if (pig.GetStateByte() > 95 || status == 1 || status == 4) return;
  const int stage = pig.GetSizeClass();
  // Size classes are five effects apart. For class 1, state 2 plays 3888, state 5 plays 3886 and
  // the remaining drawn states play 3889.
  const int effect = status == 2 ? 3883 + 5 * stage : status == 5 ? 3881 + 5 * stage : 3884 + 5 * stage;
  // The animation is rebuilt only when the effect changes; doing it on each draw would hold it at
  // its first frame.
  if (effect != m_nPigEffect) {
    m_nPigEffect = effect;
    m_pig.Clear();
    m_pig.AddFrame(static_cast<DWORD>(effect));
    m_pig.SetMode(1);
  }
  m_pig.Draw(m_nScreenX + 46, m_nScreenY + 145);
}

void CPigWnd::OnDraw() {
  TRACE_SCOPE("CPigWnd::OnDraw");
  const CPigState& pig = Pig();
  DrawCentred(*this, 105, 13, "富贵猪", kWhite);
  SetTips(nullptr);
  DrawString(115, 42, Fmt("%d级富贵猪", pig.GetLevel() + 1).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(130, 68, CPigState::StatusName(pig.GetState()), kWhite, 0, 0, 0, 1);
  const std::string rate = Fmt("       %d", pig.GetRate() * 10);
  // The field is rewritten only when its text differs. Because the text comes from the shared
  // state, a rate picked from the list does not stay in the field until the state holds it too.
  if (m_pRateEdit != nullptr && rate != m_pRateEdit->GetText()) m_pRateEdit->SetText(rate.c_str());
  DrawBar(80, 320, 14, pig.GetSatietyFraction(), 0);
  DrawBar(80, 335, 14, pig.GetGrowthFraction(), 0);
  int takeable = -1;
  for (int coin = 0; coin < CPigState::kCoinCount; ++coin) {
    const int percent = pig.GetCoinPercent(coin);
    DrawCoin(kCoinBases[coin], percent, coin);
    // Keeps the first full coin only, so one bubble and one sparkle appear even when several are
    // full. They are drawn after the loop and the pig, so neither covers them.
    if (takeable < 0 && percent == 100) takeable = coin;
  }
  DrawPig();
  if (takeable >= 0) {
    const POINT place = kCoinPlaces[takeable];
    const int x = m_nScreenX + place.x + 12;
    const int y = m_nScreenY + place.y;
    if (takeable == CPigState::kExpCoin) {
      DrawTalkBubble(x, y, Fmt("   此金币可领取  \n包含经验值%u点", pig.GetCoinExp()).c_str());
    } else {
      DrawHintBubble(x, y, "此金币可领取", false);
    }
    m_sparkle.Draw(m_nScreenX + place.x, m_nScreenY + place.y);
  }
  const POINT p = PointerIn(*this);
  // These bounds follow the two bars drawn at heights 320 and 335 and have to move with them. The
  // comparisons are strict, so the first bar reacts from 322 to 331.
  if (p.x > 83 && p.x < 198) {
    if (p.y > 321 && p.y < 332) SetTips(Fmt("饱食度：%d%%", static_cast<int>(pig.GetSatietyFraction() * 100)).c_str());
    if (p.y > 336 && p.y < 347) SetTips(Fmt("成长度：%d%%", static_cast<int>(pig.GetGrowthFraction() * 100)).c_str());
  }
  const DWORD now = GetTickCount();
  if (now - m_dwLastGrunt > kGruntInterval) {
    PlayInterfaceSound(kGruntSound);
    m_dwLastGrunt = now;
  }
}

// Lists the rates of each level up to the pig's own. A choice's position must equal its level,
// because Msg passes the position straight to GetRateAt. That is why a zero rate ends the list
// instead of being skipped. Rates are shown tenfold: a stored 5 reads 50.
void CPigWnd::FillRates() {
  // The choice list is shared rather than owned by this window, so entries left from an earlier
  // use have to go first.
  CEditPoper::ClearChoice();
  const CPigState& pig = Pig();
  int added = 0;
  for (int i = 0; i <= pig.GetLevel() && i < CPigState::kLevelCount; ++i) {
    const DWORD rate = pig.GetRateAt(i);
    if (rate == 0) break;
    CEditPoper::PushChoice(Fmt("       %4u", rate * 10).c_str());
    ++added;
  }
  // With no rate to offer, the list is not opened at all.
  if (added > 0 && m_pRootWnd != nullptr) m_pRootWnd->Msg(kCmdChoicePoper, 1, CtrlParam(m_pRateEdit));
}

bool CPigWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPigWnd::Msg");
  if (IsClick(code, second, m_pPlay)) {
    if (g_pGameControl != nullptr)
      g_pGameControl->SEND_TreasureBoxOper(static_cast<std::int32_t>(feature::OwnId()), 6, 0, 0);
    return true;
  }
  if (IsClick(code, second, m_pFeed)) {
    feature::RootLater(CPigFeedWnd::kId, 1, 0);
    return true;
  }
  if (IsClick(code, second, m_pRepair)) {
    feature::RootLater(CPigRepairWnd::kId, 1, 0);
    return true;
  }
  // The button takes the same path as the field's own fill notice, so the list is built in one
  // place.
  if (IsClick(code, second, m_pRateButton)) return Msg(kNtChoiceFill, 1, CtrlParam(m_pRateEdit));
  if (code == kNtChoiceFill && m_pRateEdit != nullptr && ParamCtrl(second) == m_pRateEdit) {
    FillRates();
    return true;
  }
  if (code == kNtChoiceTaken && m_pRateEdit != nullptr && ParamCtrl(second) == m_pRateEdit) {
    const DWORD rate = Pig().GetRateAt(static_cast<int>(first));
    // A zero rate must not be sent: it marks a position without a rate, and in this request 0
    // means a plain data request.
    if (rate != 0 && g_pGameControl != nullptr) g_pGameControl->SEND_PigDataRequest(rate);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// ---- Feeding ----

void CPigFeedWnd::OnCreate() {
  TRACE_SCOPE("CPigFeedWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(239, 2, 1);
  m_pFood = CCtrlButtonS::AddTo(this, 36, 112, 713);
  m_pCake = CCtrlButtonS::AddTo(this, 147, 112, 714);
  // The tick is read from the pig's options once, at creation; drawing does not refresh it.
  m_pAuto = AddCheckButton(this, 179, 156, (Pig().GetOptions() & CPigState::kAutoFeed) != 0);
}

void CPigFeedWnd::OnDraw() {
  TRACE_SCOPE("CPigFeedWnd::OnDraw");
  DrawCentred(*this, 120, 10, "小猪喜爱的食物", kWhite);
  static constexpr POINT kSlots[] = {{60, 54}, {170, 54}};
  static constexpr int kFoods[] = {CPigState::kSmallFood, CPigState::kFood};
  for (int i = 0; i < 2; ++i) {
    DrawTextureByNum(kSlots[i].x, kSlots[i].y, 3205, tk::kInterfacePackage, kWhite);
    DrawTextureByNum(kSlots[i].x, kSlots[i].y, kFoods[i], kItemPackage, kWhite);
    // The bag is counted on each draw, so the number follows as food is used or bought.
    DrawString(kSlots[i].x - (i == 0 ? 1 : 0), kSlots[i].y, Fmt("%d", CSelfHelper::CountBagItems(kFoods[i])).c_str(),
               kYellow, 0, 0, 0, 1);
  }
}

bool CPigFeedWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPigFeedWnd::Msg");
  if (IsClick(code, second, m_pFood) || IsClick(code, second, m_pCake)) {
    const int type = ParamCtrl(second) == m_pFood ? CPigState::kSmallFood : CPigState::kFood;
    // UseFood returning false is taken to mean that the bag has too little of this food.
    if (!CPigState::UseFood(type)) g_MsgBoxMgr.PopSimpleAlert("这种小猪食物份量不足，请去晴岚商城购买！", 0, 0, nullptr, false);
  } else if (IsClick(code, second, m_pAuto)) {
    m_pAuto->SetState(m_pAuto->GetState() != 0 ? 1 : 0);
    // PigGold carries more than coins: below 3 it is a coin's number, while 3 stands for automatic
    // feeding, 4 for automatic repair and 5 for buying liquid. No on or off value goes with the
    // switch. A new coin would collide with these numbers.
    if (g_pGameControl != nullptr) g_pGameControl->SEND_PigGold(3);
  }
  // Clicks handled above still reach the base class, unlike in CPigWnd::Msg, which returns at
  // once.
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// ---- Repair ----

void CPigRepairWnd::OnCreate() {
  TRACE_SCOPE("CPigRepairWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(241, 2, 1);
  m_pUse = CCtrlButtonS::AddTo(this, 142, 80, 741);
  m_pBuy = CCtrlButtonS::AddTo(this, 142, 53, 741);
  m_pAuto = AddCheckButton(this, 198, 125, (Pig().GetOptions() & CPigState::kAutoRepair) != 0);
}

void CPigRepairWnd::OnDraw() {
  TRACE_SCOPE("CPigRepairWnd::OnDraw");
  DrawString(79, 15, "小猪的自动修理", kWhite, 0, 0, 0, 1);
  // Both labels sit five pixels right of and below the corner of their button, so label and button
  // have to be moved together.
  DrawString(147, 58, "购买修理液", kDarkText, 0, 0, 0, 1);
  DrawString(147, 85, "使用修理液", kDarkText, 0, 0, 0, 1);
  DrawTextureByNum(66, 55, kRepairLiquidPicture, kItemPackage, kWhite);
}

// Every worn piece below its maximum durability on a repairable slot gets one request.
void CPigRepairWnd::RepairWorn() {
  const bool haveLiquid = CSelfHelper::FindBagItemByName(kRepairLiquid) != nullptr;
  bool sent = false;
  for (int slot = 0; slot < CCtrlGoodIcon::kEquipSlots; ++slot) {
    const CGoodRecord* good = feature::WornGood(slot);
    // The null test must come first, since the durability is read from the record. Pieces at full
    // durability and slots outside the plain kinds are passed over.
    if (good == nullptr || good->Wire().Dura >= good->Wire().DuraMax || !CSelfHelper::IsPlainItemKind(slot)) continue;
    // Missing liquid matters only once a piece needs repair. A player with undamaged gear and no
    // liquid therefore gets the nothing-to-repair message, not the advice to buy.
    if (!haveLiquid) {
      g_MsgBoxMgr.PopSimpleAlert(kNoLiquid, 0, 0, nullptr, false);
      return;
    }
    if (g_pGameControl != nullptr)
      g_pGameControl->SEND_QueryResource(1, static_cast<std::int32_t>(good->Wire().id), 0, nullptr);
    sent = true;
  }
  if (!sent) g_MsgBoxMgr.PopSimpleAlert("身上没有需要修理的装备(装饰类道具除外)", 0, 0, nullptr, false);
}

bool CPigRepairWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPigRepairWnd::Msg");
  if (IsClick(code, second, m_pUse)) {
    RepairWorn();
  } else if (IsClick(code, second, m_pBuy)) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_PigGold(5);
  } else if (IsClick(code, second, m_pAuto)) {
    m_pAuto->SetState(m_pAuto->GetState() != 0 ? 1 : 0);
    if (g_pGameControl != nullptr) g_pGameControl->SEND_PigGold(4);
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// ---- Leaving the game ----

namespace {

// Null until the game data exists, so callers test the result before using it.
CConfigData* ScreenSaverConfig() { return g_pGameData != nullptr ? &g_pGameData->GetConfig() : nullptr; }

}  // namespace

CPigLeaveGameWnd::~CPigLeaveGameWnd() {
  // Undoes the darkening only if OnCreate's push succeeded, so that another user's level is not
  // popped.
  if (m_bPushed && ScreenSaverConfig() != nullptr) ScreenSaverConfig()->PopScrSaver(false);
}

void CPigLeaveGameWnd::OnCreate() {
  TRACE_SCOPE("CPigLeaveGameWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_bFixedPos = 1;
  const int screenWidth = tk::ScreenWidth();
  // The layout is made for full size; at a width of 800 it shrinks by 800/1024. The window then
  // becomes 531 by 485 after the fractions are cut, and its left edge lands at 400 - 265 = 135.
  // Positions of the buttons and pictures use the same factor to stay aligned.
  m_fScale = screenWidth == 800 ? 0.78125f : 1.0f;
  const float s = m_fScale;
  ReSize(static_cast<int>(680 * s), static_cast<int>(622 * s));
  MoveScreen(screenWidth / 2 - static_cast<int>(340 * s), 0);
  m_pStay = CCtrlButtonS::AddTo(this, static_cast<int>(30 * s), static_cast<int>(500 * s), 711);
  m_pLeave = CCtrlButtonS::AddTo(this, static_cast<int>(430 * s), static_cast<int>(500 * s), 712);
  if (ScreenSaverConfig() != nullptr) m_bPushed = ScreenSaverConfig()->PushScrSaver(-100, false);
}

// Only the picture is drawn bright over the darkened scene.
void CPigLeaveGameWnd::Draw() {
  CConfigData* config = ScreenSaverConfig();
  if (config != nullptr) config->SetScrSaver(100);
  CCtrlWindowSAuto::Draw();
  // Must return to -100, the level pushed in OnCreate, or whatever is drawn after this window
  // would be bright as well.
  if (config != nullptr) config->SetScrSaver(-100);
}

void CPigLeaveGameWnd::OnDraw() {
  TRACE_SCOPE("CPigLeaveGameWnd::OnDraw");
  const float s = m_fScale;
  // Size classes 0 to 2 take pictures 7340 to 7342; the number after them already belongs to the
  // first coin. The negative offset starts the picture left of the window's edge.
  DrawTextureZoom(static_cast<int>(-185 * s), 0, s, s, 7340 + Pig().GetSizeClass(), tk::kInterfacePackage, kWhite);
  DrawTextureZoom(0, static_cast<int>(600 * s), s, s, 7390, tk::kInterfacePackage, kWhite);
}

bool CPigLeaveGameWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPigLeaveGameWnd::Msg");
  if (IsClick(code, second, m_pStay)) {
    feature::RootLater(kId, 0, 0);
    return true;
  }
  if (IsClick(code, second, m_pLeave)) {
    // Leaving itself is left to the root window; this one only passes the command on and does not
    // close itself here.
    if (m_pRootWnd != nullptr) m_pRootWnd->Msg(kLeaveCommand, 0, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}
