/*
 * Runs the revive count-down after a death, with g_ReliveDeath giving the kind of death and the
 * loss. OnCreate settles the texts and whether the button uses or buys a coin, dims the screen and
 * starts the clock. OnDraw follows that clock and, when it runs out, sends kTimeOut through the
 * HUD frame; Msg then sends the request for the kind of death and closes the window. A click on
 * the button leaves the window open and the clock running.
 */
#include "hud/CountDownReliveWnd.h"

#include "core/Colours.h"
#include "core/ConfigData.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "hud/HudRoot.h"
#include "hud/RebirthMgr.h"
#include "hud/SelfItemUse.h"
#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CCountDownReliveWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CCountDownReliveWnd, CCountDownReliveWnd::kSkin)

namespace {

constexpr char kStrongDescription[] =
    "使用复活币可以将HP、MP补满，产生短暂的无敌效果，并可对小怪造成伤害和震晕效果（除部分活动地图）";
constexpr char kPlainDescription[] = "使用复活币复活后可产生短暂的无敌效果和震晕效果（除部分活动地图）";
constexpr char kBuyHint[] = "\n2点券可以购买4个";
constexpr int kUseButtonType = 733;
constexpr POINT kUsePlace{131, 454};
constexpr int kBuyButtonType = 729;
constexpr POINT kBuyPlace{108, 454};
constexpr POINT kDigitsCentre{172, 154};
constexpr int kTeamReviveMark = 7711;
constexpr int kSlotBackground = 7398;
constexpr int kSlotFrame = 3205;
constexpr POINT kCoinPlace{150, 385};
constexpr POINT kCoinCountPlace{152, 387};
constexpr RECT kTextBox{15, 330, 337, 430};
constexpr POINT kCaptionPlace{146, 312};
constexpr int kDimmedScreen = -100;
constexpr int kLitScreen = 100;
constexpr int kTeamRevive = 2;
constexpr WORD kCoinTemplates[] = {3123, 3287, 3122, 3121};
constexpr WORD kBuyTemplate = 3121;

CConfigData* LiveConfig() { return g_pGameData != nullptr ? &g_pGameData->GetConfig() : nullptr; }

}  // namespace

CCountDownReliveWnd::CCountDownReliveWnd() { m_dwAutoFlags = 0; }

CCountDownReliveWnd::~CCountDownReliveWnd() {
  // Undoes the dimming of OnCreate just when that push succeeded, so pushes and pops stay paired.
  if (CConfigData* config = LiveConfig(); config != nullptr && m_bDimmed) config->PopScrSaver(false);
}

// Kinds 0 and 2 share code 3. For an unknown kind the 0 makes Msg skip the request, but the window
// still closes.
int CCountDownReliveWnd::TimeOutCode(int kind) {
  switch (kind) {
    case 0:
    case 2: return 3;
    case 1: return 4;
    case 3: return 10;
    default: return 0;
  }
}

// The outer loop runs over the templates, so preference beats bag order, and the inner one keeps
// the last match. With 3122 in slot 0 and 3287 in slots 4 and 9, the id from slot 9 is returned.
// Without a bag the result is 0.
DWORD CCountDownReliveWnd::FindCoinToUse() {
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  const int slots = CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag);
  for (const WORD coin : kCoinTemplates) {
    DWORD last = 0;
    for (int slot = 0; bag != nullptr && slot < slots; ++slot) {
      if (!bag[slot].IsEmpty() && bag[slot].GetTemplateIndex() == coin) last = bag[slot].Wire().id;
    }
    if (last != 0) return last;
  }
  return 0;
}

void CCountDownReliveWnd::OnCreate() {
  TRACE_SCOPE("CCountDownReliveWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_strDescription = g_ReliveDeath.kind == 3 ? kStrongDescription : kPlainDescription;
  // Decided once, when the window opens; the hint, the button's look and place, and what a click
  // does all follow this flag.
  m_bUse = CSelfHelper::FindBagItemById(kCoinLooks) >= 0;
  if (!m_bUse) m_strDescription += kBuyHint;
  const POINT place = m_bUse ? kUsePlace : kBuyPlace;
  m_pButton = CCtrlButtonS::AddTo(this, place.x, place.y, m_bUse ? kUseButtonType : kBuyButtonType);
  // For kinds 2 and 3 the loss text stays empty, and DrawTexts then leaves the first line blank.
  if (g_ReliveDeath.kind != 2 && g_ReliveDeath.kind != 3)
    m_strLoss = "死亡后你将损失聚魂蓝宝石内储存的" + std::to_string(g_ReliveDeath.loss) + "点经验";
  if (CConfigData* config = LiveConfig()) m_bDimmed = config->PushScrSaver(kDimmedScreen, false);
  m_dwStart = GetTickCount();
}

bool CCountDownReliveWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCountDownReliveWnd::Msg");
  if (code == kNtClicked && m_pButton != nullptr && ParamCtrl(second) == m_pButton) {
    if (!m_bUse) {
      if (g_pGameControl != nullptr) g_pGameControl->SEND_BuySingleByItemIndex(kBuyTemplate, 0, 1);
    } else if (const DWORD coin = FindCoinToUse(); coin != 0) {
      UseSelfItem(coin);
    }
    return true;
  }
  if (code == kId && first == kTimeOut) {
    const int request = TimeOutCode(g_ReliveDeath.kind);
    if (request != 0 && g_pGameControl != nullptr) g_pGameControl->SEND_Rebirth_Drug(request, 0, 0);
    RootWndMsg(kId, 0, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// Raises the screen setting while the window draws itself and lowers it again afterwards, so that
// the dialog stands out bright against the dimmed world.
void CCountDownReliveWnd::Draw() {
  CConfigData* config = LiveConfig();
  if (config != nullptr) config->SetScrSaver(kLitScreen);
  CCtrlWindowSAuto::Draw();
  if (config != nullptr) config->SetScrSaver(kDimmedScreen);
}

void CCountDownReliveWnd::OnDraw() {
  TRACE_SCOPE("CCountDownReliveWnd::OnDraw");
  DrawTexts();
  if (!m_bRunning) return;
  const DWORD elapsed = GetTickCount() - m_dwStart;
  if (elapsed >= kDurationMs) {
    // Cleared before the message goes out, so the time-out is reported once; later frames draw
    // just the texts.
    m_bRunning = false;
    HudFrameMsg(kId, kTimeOut, 0);
    return;
  }
  const DWORD remaining = kDurationMs - elapsed;
  // Counting the started second makes 19999 ms show as 20 and the last 999 ms as 1, so 0 is not
  // shown.
  const int shown = CCountDownDigits::ShownNumber(remaining, true);
  m_digits.Draw(m_nScreenX + kDigitsCentre.x, m_nScreenY + kDigitsCentre.y, shown, kDigitPitch,
                static_cast<float>(remaining % 1000) / 1000.0f);
  // The shown number reaches 10 when 9999 ms are left. The flag is set with the first request,
  // which keeps later frames from repeating it, and the mark below stays on for the rest of the
  // count-down.
  if (g_ReliveDeath.kind == 1 && OwnTeamSize() > 0 && shown <= kTeamReviveSeconds && !m_bTeamRevive) {
    m_bTeamRevive = true;
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Rebirth_Drug(kTeamRevive, 0, 0);
  }
  if (m_bTeamRevive) DrawTextureByNum(0, 0, kTeamReviveMark, kInterfacePackage, 0xFFFFFFFF);
}

void CCountDownReliveWnd::DrawTexts() {
  DrawString(kCaptionPlace.x, kCaptionPlace.y, "使用复活币", 0xFFFFFFFF, 0, 0, 0, 1);
  const std::string text = m_strLoss + "\n" + m_strDescription;
  tk::DrawScrollText(m_nScreenX + kTextBox.left, m_nScreenY + kTextBox.top, text.c_str(), 0xFFFFFFFF,
                     kTextBox.right - kTextBox.left, kTextBox.bottom - kTextBox.top, 0, 16, 4, 0);
  // Drawn from back to front: slot background, coin, frame, and the number on top. The count is
  // read anew each frame, so it follows changes in the bag.
  DrawTextureByNum(kCoinPlace.x, kCoinPlace.y, kSlotBackground, kInterfacePackage, 0xFFFFFFFF);
  DrawTextureByNum(kCoinPlace.x, kCoinPlace.y, kCoinLooks, kItemPackage, 0xFFFFFFFF);
  DrawTextureByNum(kCoinPlace.x, kCoinPlace.y, kSlotFrame, kInterfacePackage, 0xFFFFFFFF);
  const std::string count = std::to_string(CSelfHelper::CountBagItems(kCoinLooks));
  DrawString(kCoinCountPlace.x, kCoinCountPlace.y, count.c_str(), kYellow, 0, 0, 0, 1);
}
