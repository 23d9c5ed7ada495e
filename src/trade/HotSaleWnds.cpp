/*
 * Shows a hot-item list as a column of template icons and asks for confirmation before one is
 * bought. The popup reads its indexes from g_HotItemMgr page by page, and a click on an icon sends
 * the template index to the root window with kCmdConfirm. The confirmation window holds such an
 * index, set through SetParam before OnCreate, and reads the good through its icon. WorkOut
 * settles price and voucher for the drawn text, the question and the purchase alike, so the three
 * follow one rule.
 */
#include "trade/HotSaleWnds.h"

#include <cstdio>
#include <cstring>

#include "core/Colours.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRecord.h"
#include "items/CtrlTemplateIcon.h"
#include "items/ItemWndHelpers.h"
#include "net/GameControl.h"
#include "trade/HotItemMgr.h"
#include "trade/MallText.h"
#include "trade/TradeUi.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CHotSaleItemWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CHotSaleItemWnd, CHotSaleItemWnd::kSkin)
IMPLEMENT_TAGCLASS(CHotSaleItemEqpWnd, CHotSaleItemWnd)
IMPLEMENT_WINDOWS_STATE(CHotSaleItemEqpWnd, CHotSaleItemWnd::kSkin)
IMPLEMENT_TAGCLASS(CHotSaleItemOtherWnd, CHotSaleItemWnd)
IMPLEMENT_WINDOWS_STATE(CHotSaleItemOtherWnd, CHotSaleItemWnd::kSkin)
IMPLEMENT_TAGCLASS(CHotSaleConfirmWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CHotSaleConfirmWnd, CHotSaleConfirmWnd::kSkin)

// ---- Popups ----

CHotSaleItemWnd::CHotSaleItemWnd(int list, const char* title) : m_nList(list), m_strTitle1(title) {
  m_nSkinNumber = kSkin;
}

// Uses list 1 and picks the title by the other player's sex; without client data it falls back to
// the title for sex 0.
CHotSaleItemOtherWnd::CHotSaleItemOtherWnd()
    : CHotSaleItemWnd(1, g_pClientData != nullptr && g_pClientData->m_opInfo.Record().sex != 0 ? "她的" : "他的") {}

void CHotSaleItemWnd::OnCreate() {
  TRACE_SCOPE("CHotSaleItemWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_pMore = CCtrlButtonS::AddTo(this, 3, 370, 706);
  m_pMore->SetText("更多");
  // Sits 3 pixels under the first button, whose height is needed here, so that button has to be
  // made first.
  m_pHide = CCtrlButtonS::AddTo(this, 3, m_pMore->m_nHeight + 373, 706);
  m_pHide->SetText("隐藏");
  for (int i = 0; i < kIcons; ++i) {
    auto* icon = new CCtrlTemplateIcon;
    AddControl(icon, -1);
    icon->Create(this, 7, 43 + 46 * i, kTemplateIconPack, 0);
    m_icons[static_cast<std::size_t>(i)] = icon;
  }
  // Rounds up, so one entry more than kIcons gives two pages, while an empty list gives 0 pages,
  // which Msg has to check for.
  m_nPageCount = (g_HotItemMgr.GetCount(m_nList) + kIcons - 1) / kIcons;
  UpdatePage();
}

void CHotSaleItemWnd::UpdatePage() {
  TRACE_SCOPE("CHotSaleItemWnd::UpdatePage");
  for (int i = 0; i < kIcons; ++i) {
    CCtrlTemplateIcon* icon = m_icons[static_cast<std::size_t>(i)];
    if (icon == nullptr) continue;
    // Positions past the end of the list answer 0, which hides and disables the spare icons of a
    // partly filled last page.
    const WORD index = g_HotItemMgr.GetIndex(m_nList, m_nPage * kIcons + i);
    icon->m_nTemplate = index;
    icon->SetShow(index != 0);
    icon->SetEnable(index != 0);
  }
}

bool CHotSaleItemWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHotSaleItemWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr && sender == m_pHide) {
    OnClickCloseButton();
    return true;
  }
  if (code == kNtClicked && sender != nullptr && sender == m_pMore) {
    // Guards the remainder below against division by zero when the list was empty; otherwise the
    // last page wraps round to the first.
    if (m_nPageCount != 0) {
      m_nPage = (m_nPage + 1) % m_nPageCount;
      UpdatePage();
    }
    return true;
  }
  if (code == kNtItemIcon) {
    // Runs through all icons without stopping at the sender, because the ones after it must lose
    // their selection too.
    for (CCtrlTemplateIcon* icon : m_icons) {
      if (icon == nullptr) continue;
      icon->m_bSelected = icon == sender ? 1 : 0;
      if (icon != sender) continue;
      m_nSelected = icon->m_nTemplate;
      RootWndMsg(kCmdConfirm, 1, m_nSelected);
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CHotSaleItemWnd::Draw() {
  CCtrlWindowSAuto::Draw();
  if (!IsVisible()) return;
  // The centre line of both titles: each starts half its own width to the left of it.
  const int x = m_nScreenX + 29;
  tk::DrawText(x - STRLEN(m_strTitle1.c_str(), 1) / 2, m_nScreenY + 4, m_strTitle1.c_str(), kYellow, 1, 0, 0, 0);
  tk::DrawText(x - STRLEN(m_strTitle2.c_str(), 1) / 2, m_nScreenY + 18, m_strTitle2.c_str(), kYellow, 1, 0, 0, 0);
}

// ---- Confirmation ----

void CHotSaleConfirmWnd::SetParam(LPARAM index) { m_nTemplate = static_cast<int>(index); }

void CHotSaleConfirmWnd::OnCreate() {
  TRACE_SCOPE("CHotSaleConfirmWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_pOk = CCtrlButtonS::AddTo(this, 28, 148, 4);
  SetCloseButton(180, 148, 404);
  m_pIcon = new CCtrlTemplateIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, 29, 40, kTemplateIconPack, 0);
  // The icon takes the index only here. SetParam merely stores it, so a call after creation would
  // change what Msg buys but not the good shown.
  m_pIcon->m_nTemplate = m_nTemplate;
}

// Works out what the good costs and which voucher applies, without changing either. A price of 300
// with a move count of 2 makes 600; a matching voucher with AC1 of 500 leaves 100, and one of 800
// leaves 0.
CHotSaleConfirmWnd::Payment CHotSaleConfirmWnd::WorkOut(const CGoodRecord& good) {
  Payment pay;
  const GoodWire& wire = good.Wire();
  pay.amount = wire.price * static_cast<DWORD>(good.GetMoveCount());
  // Without a mall mark no voucher can match, so the full amount stands and pay.voucher is left
  // unset.
  if (!good.IsGoods() || good.GetMallMark() == 0) return pay;
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  for (int i = 0; bag != nullptr && i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i) {
    const GoodWire& v = bag[i].Wire();
    // A voucher fits when its Shape[1] equals the good's mall mark and Shape[0] is 0. The first
    // fit in bag order is taken, even if a later one is worth more.
    if (bag[i].IsEmpty() || v.StdMode != kVoucherMode || v.Shape[0] != 0 || v.Shape[1] != good.GetMallMark()) continue;
    pay.voucher = &bag[i];
    // A voucher worth more than the price makes the good free, not a refund.
    pay.amount = pay.amount > v.AC1 ? pay.amount - v.AC1 : 0;
    break;
  }
  return pay;
}

// Empty when there is no good or its currency has no name. With a voucher the text names the
// voucher instead of the amount, even if part of the price remains to be paid.
std::string CHotSaleConfirmWnd::Question() const {
  const CGoodRecord* good = m_pIcon != nullptr ? m_pIcon->GetGood() : nullptr;
  if (good == nullptr || good->IsEmpty()) return {};
  const char* currency = GetMoneyTypeName(good->Wire().moneyType);
  if (currency == nullptr) return {};
  const Payment pay = WorkOut(*good);
  char text[160];
  if (pay.voucher != nullptr)
    std::snprintf(text, sizeof text, "你确认使用%s这件商品吗？", GoodName(*pay.voucher).c_str());
  else
    std::snprintf(text, sizeof text, "你确定支付 %d %s，购买这件商品吗？", static_cast<int>(pay.amount), currency);
  return text;
}

void CHotSaleConfirmWnd::OnDraw() {
  const CGoodRecord* good = m_pIcon != nullptr ? m_pIcon->GetGood() : nullptr;
  // Cleared before the early return, so a missing good does not keep the flag of an earlier draw.
  m_bVoucherUsed = false;
  if (good == nullptr || good->IsEmpty()) return;
  DrawString(100, 40, GoodName(*good).c_str(), GetPaletteColor(CTextColor::GetColorIndex(6)), 0, 0, 0, 1);
  const Payment pay = WorkOut(*good);
  m_bVoucherUsed = pay.voucher != nullptr;
  const char* currency = GetMoneyTypeName(good->Wire().moneyType);
  if (currency == nullptr) return;
  char amount[64];
  std::snprintf(amount, sizeof amount, "%d %s", static_cast<int>(pay.amount), currency);
  DrawString(100, 69, amount, kWhite, 0, 0, 0, 1);
  DrawStringAlign(0, 96, m_nWidth, Question().c_str(), 1, kWhite, 0, 0, 0, 1);
}

bool CHotSaleConfirmWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHotSaleConfirmWnd::Msg");
  if (code == kNtClicked && m_pOk != nullptr && ParamCtrl(second) == m_pOk) {
    // With no template set the click is still consumed, but nothing is sent and the window stays
    // open.
    if (m_nTemplate != 0) {
      const CGoodRecord* good = m_pIcon != nullptr ? m_pIcon->GetGood() : nullptr;
      // Worked out again at the click, since the bag may have changed after the last draw. Only
      // the flag is sent, not the voucher found or the amount.
      m_bVoucherUsed = good != nullptr && !good->IsEmpty() && WorkOut(*good).voucher != nullptr;
      if (g_pGameControl != nullptr) g_pGameControl->SEND_BuySingleByItemIndex(m_nTemplate, m_bVoucherUsed ? 1 : 0, 1);
      OnClickCloseButton();
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}
