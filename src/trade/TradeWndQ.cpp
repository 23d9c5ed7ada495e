/*
 * Shows the trade held in g_pGameData and turns clicks and edit notifications into requests to the
 * server. No click changes the trade's states here: each Draw reads them back through FollowStates
 * and sets the buttons, the gold edit and the own icons to match. The time line is checked from
 * Draw as well, so an expired trade closes from inside drawing. Closing by button or by time goes
 * through CloseTrade, which returns the carried goods, sends the end of the trade and asks the
 * root to remove the window.
 */
#include "trade/TradeWndQ.h"

#include <cstdio>
#include <string>

#include "core/NumberHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "trade/TradeUi.h"
#include "trade/Wiring.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

IMPLEMENT_TAGCLASS(CTradeWndQ, CCtrlWindowS)
WindowClassState CTradeWndQ::s_classState{20, 0, CTradeWndQ::kSkin, true, 0, 0};

using namespace tradeui;

namespace {

constexpr int kOwnOfferPack = CCtrlGoodIcon::kPackTrade;
constexpr int kPartnerOfferPack = 12;
constexpr int kGoldKind = 0;
constexpr int kGoldEditDigits = 8;
constexpr int kShownGoldLength = 16;
constexpr DWORD kTimerBarFrame = 0xFF808080;
constexpr DWORD kTimerBarFill = 0xFFE0C040;
constexpr const char* kTooMuchGoldText = "你没有这么多钱!";
constexpr const char* kGoldMustGrowText = "您放的钱只能比原来多，不能减少，请重新输入!";

CTradeData* OwnTradeData() { return g_pGameData != nullptr ? &g_pGameData->m_tradeData : nullptr; }

// The partner's name colour while the partner stands on the current map; white otherwise.
DWORD PartnerNameColour(const CTradeData& trade) {
  const CSimpleCharacter* partner =
      g_pClientData != nullptr ? g_pClientData->m_mapArray.FindCharacterByName(trade.GetPartnerName(), kNodePlayer)
                               : nullptr;
  return partner != nullptr ? NameColour(partner->m_record.nameColour) : kWhite;
}

CCtrlButtonS* AddButtonWithStates(CControlContainer* parent, int x, int y, int type, int states) {
  auto* button = new CCtrlButtonS;
  parent->AddControl(button, -1);
  button->Create(parent, x, y, type, states);
  return button;
}

}  // namespace

CTradeWndQ::CTradeWndQ() = default;

// Goods still carried on the mouse go back even when the window is deleted without passing through
// CloseTrade.
CTradeWndQ::~CTradeWndQ() { CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackMouse, 0); }

bool CTradeWndQ::ReadAmount(const char* text, std::uint32_t& amount) {
  std::uint64_t value = 0;
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    // Skipping everything but digits lets an amount written by ShowGold be read back with its
    // separators: "1,234" reads 1234. A minus sign is skipped too, so "-5" reads 5.
    if (*p < '0' || *p > '9') continue;
    value = value * 10 + static_cast<unsigned>(*p - '0');
    // Checked after each digit, so the 64-bit value can't wrap: 4294967295 passes, 4294967296 is
    // refused. On refusal amount is left untouched.
    if (value > 0xFFFFFFFFull) return false;
  }
  amount = static_cast<std::uint32_t>(value);
  return true;
}

void CTradeWndQ::OnCreate() {
  TRACE_SCOPE("CTradeWndQ::OnCreate");
  SetSwitchButton(300, 5, 2);
  m_bSwitchAllowed = 1;  // the "-" button folds the window to its title band
  SetCloseButton(330, 13, 1);
  m_pLockBtn = AddButtonWithStates(this, 182, 247, 113, 2);
  m_pTradeBtn = AddButtonWithStates(this, 291, 247, 196, 2);
  m_pGoldBtn = AddButtonWithStates(this, 24, 60, 92, 1);
  m_pGoldEdit = new CCtrlEdit;
  AddControl(m_pGoldEdit, -1);
  m_pGoldEdit->Create(this, 1, -1, kWhite, 1, 59, 65, 80, 12);
  m_pGoldEdit->SetNumberOnly(true);
  m_pGoldEdit->SetMaxLen(kGoldEditDigits);
  m_pGoldEdit->SetText("0");
  for (int i = 0; i < kOfferSlots; ++i) {
    // Both offers are 3 by 3 grids with a 48-pixel step: slot 4 is column 1, row 1, so the own
    // icon lands at 75, 142 and the partner's at 252, 142.
    const int x = 48 * (i % 3);
    const int y = 94 + 48 * (i / 3);
    m_pOwnIcons[i] = new CCtrlGoodIcon;
    AddControl(m_pOwnIcons[i], -1);
    m_pOwnIcons[i]->Create(this, 27 + x, y, kOwnOfferPack, i);
    m_pPartnerIcons[i] = new CCtrlGoodIcon;
    AddControl(m_pPartnerIcons[i], -1);
    m_pPartnerIcons[i]->Create(this, 204 + x, y, kPartnerOfferPack, i);
  }
}

void CTradeWndQ::ShowGold(std::int64_t amount, int index) {
  if (index != 0 || m_pGoldEdit == nullptr) return;
  // The eight-digit limit is for typing; a shown amount keeps its separators.
  m_pGoldEdit->SetMaxLen(kShownGoldLength);
  m_pGoldEdit->SetText(FormatThousands(amount).c_str());
  m_pGoldEdit->SetMaxLen(kGoldEditDigits);
}

// Reached from the gold button, the Enter key and the edit losing focus. With 500 offered and 2000
// owned, 400 and 3000 are refused and the edit goes back to 500, while 500 and 600 are sent. After
// a send the edit keeps the typed text until kCmdShowGold rewrites it.
void CTradeWndQ::OnPay(int index) {
  TRACE_SCOPE("CTradeWndQ::OnPay");
  CTradeData* trade = OwnTradeData();
  if (index != 0 || m_pGoldEdit == nullptr || trade == nullptr) return;
  const std::int64_t offered = trade->m_nOwnGold;
  std::uint32_t amount = 0;
  const bool read = ReadAmount(m_pGoldEdit->GetText(), amount);
  // Once the own side has locked or confirmed, the typed text is dropped without an alert and the
  // standing offer is shown again.
  if (trade->m_nOwnState != CTradeData::kUnlocked) {
    ShowGold(offered, index);
    return;
  }
  // Carried gold is cleared before the amount is judged, so a refused amount ends the carrying
  // too; while any is left, the lock button does nothing.
  if (g_pMainWnd != nullptr) g_pMainWnd->SetDragMoney(0);
  if (!read || amount > tradeui::OwnGold()) {
    ShowGold(offered, index);
    PopAlert(kTooMuchGoldText);
  } else if (amount < offered) {
    ShowGold(offered, index);
    PopAlert(kGoldMustGrowText);
  } else if (g_pGameControl != nullptr) {
    g_pGameControl->SEND_Trade_Money_Tackin(static_cast<std::int32_t>(amount), kGoldKind);
  }
}

bool CTradeWndQ::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kCmdShowGold) {
    // The cast to DWORD keeps the amount unsigned, so 2147483648 and above don't turn negative.
    // Indices 1 to 32 pass this check, but ShowGold acts on 0 alone.
    if (second >= 0 && second <= 32) ShowGold(static_cast<std::int64_t>(static_cast<DWORD>(first)), static_cast<int>(second));
    return true;
  }
  const bool fromGoldEdit = m_pGoldEdit != nullptr && ParamCtrl(second) == m_pGoldEdit;
  if ((code == kNtEditEnter || code == kNtEditKillFocus) && fromGoldEdit) {
    OnPay(0);
    return true;
  }
  if (code != kNtClicked) return CCtrlWindowS::Msg(code, first, second);
  CControl* clicked = ParamCtrl(second);
  CTradeData* trade = OwnTradeData();
  if (clicked == m_pGoldBtn && m_pGoldBtn != nullptr) {
    OnPay(0);
    return true;
  }
  if (clicked == m_pTradeBtn && m_pTradeBtn != nullptr) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Trade_Ok(CTradeData::kConfirmed);
    return true;
  }
  if (clicked == m_pLockBtn && m_pLockBtn != nullptr && trade != nullptr) {
    // Gold or goods still on the mouse hold the lock request back. The click is used up, and the
    // next FollowStates sets the button's state from the trade again.
    const bool carrying = (g_pMainWnd != nullptr && g_pMainWnd->GetDragMoney() != 0) ||
                          CCtrlGoodIcon::Mouse().state != 0;
    if (carrying) return true;
    if (trade->m_nOwnState == CTradeData::kUnlocked && g_pGameControl != nullptr)
      g_pGameControl->SEND_Trade_Ok(CTradeData::kLocked);
    else if (trade->m_nOwnState == CTradeData::kLocked && g_pGameControl != nullptr)
      g_pGameControl->SEND_Trade_Ok(CTradeData::kUnlocked);
    return true;  // the two-state button flipped its check state itself as it was clicked
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CTradeWndQ::CloseTrade() {
  TRACE_SCOPE("CTradeWndQ::CloseTrade");
  // The window lives on until the queued command is handled, and the expired time line calls this
  // on every Draw. Without the flag each of those frames would send another end of trade.
  if (m_bClosing) return;
  m_bClosing = true;
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackMouse, 0);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Trade_End();
  // The root deletes the window; from inside the window's own drawing that waits a frame.
  if (g_pSelfData != nullptr)
    g_pSelfData->m_helper.PushFrameMsg(kCmdTradeWnd, 0, 0, nullptr);
  else
    RootWndMsg(kCmdTradeWnd, 0, 0);
}

void CTradeWndQ::OnClickCloseButton() { CloseTrade(); }

bool CTradeWndQ::DrawTimeLine() {
  const CTradeData* trade = OwnTradeData();
  if (trade == nullptr || trade->m_dwTimeLineTick == 0) return false;
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 is 512
  // ms. A start tick of 0 means that no time line runs.
  const DWORD elapsed = GetTickCount() - trade->m_dwTimeLineTick;
  if (elapsed > kTimeLine) {
    const bool idle = trade->m_nOwnState == CTradeData::kUnlocked;
    const bool partnerWaits =
        trade->m_nOwnState == CTradeData::kLocked && trade->m_nPartnerState == CTradeData::kConfirmed;
    // Tested on every Draw after the limit, so if the own side is locked and the partner confirms
    // late, the trade closes at the next frame.
    if (idle || partnerWaits) {
      CloseTrade();
      return true;
    }
    return false;  // nothing left to count: the trade waits for the sides
  }
  char text[32];
  // Rounded up to whole seconds: 30000 ms elapsed leaves 15000 / 1000 + 1 = 16, and the last
  // second reads 1 rather than 0.
  std::snprintf(text, sizeof text, "%2d秒后取消交易", static_cast<int>((kTimeLine - elapsed) / 1000 + 1));
  DrawString(25, 250, text, TypeColour(6), 0, 0, 0, 1);
  if (!IsFolded()) {
    // The tk calls take screen coordinates, unlike DrawString, so the window's position is added.
    // At 30000 ms the bar is filled 150 * 30000 / 45000 = 100 pixels.
    const int left = m_nScreenX + 20;
    const int top = m_nScreenY + 265;
    const int filled = static_cast<int>(150ull * elapsed / kTimeLine);
    tk::DrawRect(kTimerBarFrame, left, top, left + 150, top + 5, 1);
    tk::FillRect(kTimerBarFill, left, top, left + filled, top + 5);
  }
  return false;
}

void CTradeWndQ::FollowStates() {
  const CTradeData* trade = OwnTradeData();
  if (trade == nullptr) return;
  const int own = trade->m_nOwnState;
  const int partner = trade->m_nPartnerState;
  const bool anyConfirmed = own == CTradeData::kConfirmed || partner == CTradeData::kConfirmed;
  if (m_pLockBtn != nullptr) {
    // Set anew on each Draw, so the flip the button made on its own click lasts only if the
    // reported state follows it. Once either side has confirmed, the button is hidden and
    // unlocking is no longer offered.
    m_pLockBtn->SetState(!anyConfirmed && own == CTradeData::kUnlocked ? 1 : 0);
    m_pLockBtn->SetEnable(!anyConfirmed);
    m_pLockBtn->SetShow(!anyConfirmed);
  }
  if (m_pTradeBtn != nullptr) {
    // Comparing with >= counts a confirmed side as locked too, which relies on kUnlocked < kLocked
    // < kConfirmed.
    const bool bothLocked = own >= CTradeData::kLocked && partner >= CTradeData::kLocked;
    m_pTradeBtn->SetShow(bothLocked);
    // After the own confirmation the button stays visible in its pressed state but can't be
    // clicked again.
    m_pTradeBtn->SetEnable(bothLocked && own == CTradeData::kLocked);
    m_pTradeBtn->SetState(own == CTradeData::kConfirmed ? 1 : 0);
  }
  const bool open = own == CTradeData::kUnlocked;
  if (m_pGoldBtn != nullptr) m_pGoldBtn->SetEnable(open);
  if (m_pGoldEdit != nullptr) m_pGoldEdit->SetEnable(open);
  for (CCtrlGoodIcon* icon : m_pOwnIcons)
    if (icon != nullptr) icon->SetEnable(open);
}

void CTradeWndQ::Draw() {
  TRACE_SCOPE("CTradeWndQ::Draw");
  // Armed only after the start, so focus moving while the window opens doesn't offer gold through
  // OnPay.
  if (m_pGoldEdit != nullptr && m_bStarted) m_pGoldEdit->m_bNotifyLostFocus = 1;
  // Must come before the base class draws the controls, or they would show the previous frame's
  // states.
  FollowStates();
  CCtrlWindowS::Draw();
  // The order matters: DrawTimeLine comes first so that a folded window still counts down and
  // closes. When it returns true the window may already be gone, as RootWndMsg delivers at once,
  // so no member may be touched after it.
  if (DrawTimeLine() || IsFolded()) return;
  const CTradeData* trade = OwnTradeData();
  if (trade == nullptr) return;
  if (trade->m_nOwnState == CTradeData::kConfirmed || trade->m_nPartnerState == CTradeData::kConfirmed) {
    DrawTextureByNum(165, 60, 3162, 3, kWhite);
  } else {
    if (trade->m_nOwnState == CTradeData::kLocked) DrawTextureByNum(150, 60, 3160, 3, kWhite);
    if (trade->m_nPartnerState == CTradeData::kLocked) DrawTextureByNum(187, 60, 3161, 3, kWhite);
  }
  RightAt(*this, 305, 65, FormatThousands(trade->m_nPartnerGold));
  Centred(*this, 80, 40, SelfTextName(), OwnNameColour());
  Centred(*this, 275, 40, trade->GetPartnerName(), PartnerNameColour(*trade));
}

// Registers the callback that arms the gold edit. It receives a plain CControl, so the class is
// checked before the cast and other windows are ignored.
void InstallTradeWnd() {
  FeatureWndCalls().tradeStarted = [](CControl* window) {
    if (window != nullptr && window->IsKindOf(TAGCLASS(CTradeWndQ))) static_cast<CTradeWndQ*>(window)->SetStarted();
  };
}
