#include "trade/LinkSaleWnds.h"

#include <algorithm>
#include <cstdlib>

#include "core/Colours.h"
#include "core/Trace.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlSplitWndQ.h"
#include "net/GameControl.h"
#include "net/Tlv.h"
#include "social/FestivalForms.h"
#include "trade/TradeUi.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"

IMPLEMENT_TAGCLASS(CLinkeItemSaleWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CLinkeItemSaleWnd, 0)
IMPLEMENT_TAGCLASS(CLinkeItemBuyWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CLinkeItemBuyWnd, 0)

using namespace tradeui;

namespace {

constexpr int kSellOp = 0;
constexpr int kBuyOp = 2;
constexpr int kLinkPack = CCtrlGoodIcon::kPackLinkSale;
// The linked-sale record keeps its link id first and the price in gold second.
constexpr int kPriceValue = 1;
// Neither window has a skin: each holds its close button, its edits and the OK button at its
// foot, with a margin of some pixels.
constexpr SIZE kSaleSize{196, 318};
constexpr SIZE kBuySize{196, 228};

CCtrlMultiEdit* AddMultiEdit(CCtrlWindowS* window, int maxLen, int x, int y, int width, int height) {
  auto* edit = new CCtrlMultiEdit(maxLen, width / 6, height / 16, true);
  window->AddControl(edit, -1);
  edit->Create(window, 1, x, y, width, height);
  return edit;
}

}  // namespace

std::string LinkSaleOfferBody(DWORD goodId, DWORD price, const std::string& message) {
  std::string body;
  TlvAppend(body, 1, &goodId, sizeof goodId);
  TlvAppend(body, 5, &price, sizeof price);
  TlvAppend(body, 4, message.data(), message.size());
  return body;
}

std::string LinkSaleBuyBody(DWORD linkId, WORD count) {
  std::string body;
  TlvAppend(body, 0, &linkId, sizeof linkId);
  TlvAppend(body, 2, &count, sizeof count);
  return body;
}

int LinkSaleMostCount(int stack, DWORD price, std::int64_t gold) {
  if (price == 0) return stack;
  return static_cast<int>(std::min<std::int64_t>(stack, std::max<std::int64_t>(gold, 0) / price));
}

// ---- Sale ----

CLinkeItemSaleWnd::CLinkeItemSaleWnd() = default;

// The good in the slot goes back to where it came from.
CLinkeItemSaleWnd::~CLinkeItemSaleWnd() { g_ClientGoodBufMgr.FreeBuf(); }

void CLinkeItemSaleWnd::OnCreate() {
  TRACE_SCOPE("CLinkeItemSaleWnd::OnCreate");
  TakeCodeSize(kSaleSize.cx, kSaleSize.cy);
  SetCloseButton(169, 2, 1);
  g_ClientGoodBufMgr.InitBuf(1, true);
  m_pSlot = new CCtrlGoodIcon;
  AddControl(m_pSlot, -1);
  m_pSlot->Create(this, 76, 58, CCtrlGoodIcon::kPackGoodBuf, 0);
  m_pSlot->SetTips("请放入需要出售的物品");
  // Digits only, at most eight. The window has no skin: the price edit fills its own ground.
  m_pPrice = new CInputNumEdit;
  AddControl(m_pPrice, -1);
  m_pPrice->Create(this, 1, -1, kWhite, kStyleColorBack, 23, 138, 75, 14);
  m_pMessage = AddMultiEdit(this, 100, 18, 187, 162, 65);
  m_pOk = CCtrlButtonS::AddTo(this, 67, 275, 4, "点击确定发送链接销售信息");
}

bool CLinkeItemSaleWnd::OnLeftButtonUp(int x, int y) {
  if (x > 19 && x < 186 && y > 131 && y < 155 && m_pPrice != nullptr) m_pPrice->SetFocus();
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

void CLinkeItemSaleWnd::OnOk() {
  TRACE_SCOPE("CLinkeItemSaleWnd::OnOk");
  CGoodRecord& good = g_ClientGoodBufMgr.GetBuf()[0];
  const char* price = m_pPrice != nullptr ? m_pPrice->GetText() : nullptr;
  good.SetPrice(static_cast<DWORD>(std::strtoul(price != nullptr ? price : "", nullptr, 10)));
  const std::string message = m_pMessage != nullptr && m_pMessage->GetText() != nullptr ? m_pMessage->GetText() : "";
  m_strSent = LinkSaleOfferBody(good.Wire().id, good.Wire().price, message);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_LinkSale(kSellOp, m_strSent.data(), m_strSent.size());
  OnClickCloseButton();
}

bool CLinkeItemSaleWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (tradeui::Clicked(code, second, m_pOk)) {
    OnOk();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CLinkeItemSaleWnd::OnDraw() {
  Centred(*this, 91, 14, "交易喇叭");
  Text(*this, 120, 117, "（金币）", kRed);
}

// ---- Purchase ----

void CLinkeItemBuyWnd::OnCreate() {
  TRACE_SCOPE("CLinkeItemBuyWnd::OnCreate");
  TakeCodeSize(kBuySize.cx, kBuySize.cy);
  SetCloseButton(169, 2, 1);
  const LinkSaleRecord& record = GetLinkSaleRecord();
  m_good.Copy(record.good);
  m_strMessage = record.texts[0];
  m_pIcon = new CCtrlGoodIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, 19, 49, kLinkPack, 0);
  m_pIcon->SetEnable(false);
  m_pOk = CCtrlButtonS::AddTo(this, 70, 192, 368, "点击确定发送链接销售信息");
  m_pPrice = new CCtrlEdit;
  AddControl(m_pPrice, -1);
  m_pPrice->Create(this, 1, -1, kWhite, kStyleColorBack, 71, 74, 75, 14);
  m_pPrice->SetMaxLen(8);
  m_pPrice->SetText(std::to_string(record.values[kPriceValue]).c_str());
  m_pPrice->SetEnable(false);
  m_pMessage = AddMultiEdit(this, 100, 19, 107, 163, 65);
  m_pMessage->SetText(m_strMessage.c_str());
  m_pMessage->SetEnable(false);
}

void CLinkeItemBuyWnd::OnOk() {
  TRACE_SCOPE("CLinkeItemBuyWnd::OnOk");
  LinkSaleRecord& record = GetLinkSaleRecord();
  const DWORD price = record.values[kPriceValue];
  record.good.SetPrice(price);
  // Only an ordinary stack of a counted kind is bought in a chosen count; a single piece, a pet
  // or a good the tip table alone calls splittable is bought whole.
  const CGoodRecord& good = record.good;
  if (CCtrlGoodIcon::IsSplitableGood(&good, true) && CCtrlGoodIcon::IsCountStdMode(&good) && good.IsGoods() &&
      good.Wire().count > 1) {
    const int most = LinkSaleMostCount(record.good.Wire().count, price, tradeui::OwnGold());
    RootWndMsg(CCtrlGoodIcon::kCmdSplitDialog, static_cast<WPARAM>(kLinkPack), reinterpret_cast<LPARAM>(&record.good));
    // The dialog buys the chosen count instead of putting it on the mouse.
    RootWndMsg(CCtrlGoodIcon::kCmdSplitLimit, static_cast<WPARAM>(most), CCtrlSplitWndQ::kTargetLinkSale);
    return;
  }
  const std::string body = LinkSaleBuyBody(record.values[0], 1);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_LinkSale(kBuyOp, body.data(), body.size());
  RootWndMsg(kCmd, 0, 0);
}

bool CLinkeItemBuyWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (tradeui::Clicked(code, second, m_pOk)) {
    OnOk();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CLinkeItemBuyWnd::OnDraw() {
  Centred(*this, 85, 14, "交易喇叭");
  Text(*this, 108, 56, "（金币）", kRed);
}
