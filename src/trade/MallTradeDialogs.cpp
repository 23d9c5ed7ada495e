/*
 * Both dialogs work on the first good of the basket pack, which must be filled before they open.
 * The cut-price dialog sets the buy mode, closes itself and opens the buy or gift dialog with that
 * mode as parameter. That one gathers the gift texts and confirms the basket through
 * CTradeHelperNew, or empties it on cancel. Windows are opened and closed by sending their kCmd to
 * the root window.
 */
#include "trade/MallTradeDialogs.h"

#include <cstring>
#include <string>

#include "core/Colours.h"
#include "core/Trace.h"
#include "items/CtrlGoodIcon.h"
#include "items/ItemWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "trade/MallText.h"
#include "trade/ShoppingMallNewWnd.h"
#include "trade/TradeHelperNew.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS(CShoppingMallTradeWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CShoppingMallTradeWnd, CShoppingMallTradeWnd::kSkin)
IMPLEMENT_TAGCLASS(CCutPriceTradeWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CCutPriceTradeWnd, CCutPriceTradeWnd::kSkin)

namespace {

// Shows slot 0 of the basket, enlarged; it is disabled because it is only there to be looked at.
CCtrlGoodIcon* BasketIcon(CControlContainer* window, int x, int y) {
  auto* icon = new CCtrlGoodIcon;
  window->AddControl(icon, -1);
  icon->Create(window, x, y, CTradeHelper::kBasketPack, 0);
  icon->SetScale(1.3f);
  icon->SetEnable(false);
  return icon;
}

CCtrlEdit* AddEdit(CControlContainer* window, int x, int y, int width, int maxLength, const char* tip) {
  auto* edit = new CCtrlEdit;
  window->AddControl(edit, -1);
  edit->Create(window, 1, -1, kBlack, kStyleNoBack, x, y, width, 14);
  edit->SetMaxLen(maxLength);
  if (tip != nullptr) edit->SetTips(tip);
  return edit;
}

// The basket's first good's name and price, where the dialog shows them.
void DrawFirstGood(CControl& window, int x, int nameY, int priceY) {
  const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(CTradeHelper::kBasketPack);
  if (head == nullptr || head->IsEmpty()) return;
  window.DrawString(x, nameY, GoodName(*head).c_str(), kBlack, 0, 0, 0, 1);
  // Coupons are switched off here, so a type 32 good gets an empty price text.
  window.DrawString(x, priceY, MallPriceText(*head, false).c_str(), kBlack, 0, 0, 0, 1);
}

}  // namespace

// ---- Buy or gift ----

void CShoppingMallTradeWnd::SetParam(LPARAM mode) {
  // OnCreate picks its layout by this mode, so the parameter has to arrive first. Mode 0 takes
  // skin 451 and mode 1 skin 452; any other value leaves the skin as it was but still gets the
  // gift layout.
  m_nMode = static_cast<int>(mode);
  if (m_nMode == 0 || m_nMode == 1) SetSkinBase(m_nMode == 0 ? kSkin : kGiftSkin);
}

void CShoppingMallTradeWnd::OnCreate() {
  TRACE_SCOPE("CShoppingMallTradeWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  // Each layout creates only its own controls. In buy mode the gift buttons and the receiver and
  // message edits stay null; in gift mode the buy button does.
  if (m_nMode == 0) {
    m_pIcon = BasketIcon(this, 30, 28);
    m_pBuy = CCtrlButtonS::AddTo(this, 45, 130, kBuyType);
    m_pCancel = CCtrlButtonS::AddTo(this, 170, 130, kCancelType);
    m_pCount = AddEdit(this, 102, 99, 89, 8, nullptr);
  } else {
    m_pIcon = BasketIcon(this, 27, 28);
    m_pGift = CCtrlButtonS::AddTo(this, 30, 160, CMallNewShelf::kGiftType);
    m_pGift2 = CCtrlButtonS::AddTo(this, 90, 160, kSecondGiftType);
    m_pCancel = CCtrlButtonS::AddTo(this, 210, 160, kCancelType);
    m_pReceiver = AddEdit(this, 77, 96, 176, 16, "收礼人名字");
    m_pMessage = AddEdit(this, 77, 122, 176, 128, "请输入想说的话");
    m_pCount = AddEdit(this, 160, 69, 89, 8, nullptr);
  }
  // The count is for display: it cannot be edited, and Confirm does not read it.
  m_pCount->SetText("1");
  m_pCount->SetEnable(false);
}

// Hands over the gift texts before confirming the basket. A purchase passes null for both, so that
// no texts from an earlier gift remain set.
void CShoppingMallTradeWnd::Confirm() {
  CTradeHelperNew& mall = GetTradeHelperNew();
  if (m_nMode == 0) {
    mall.SetGiftTexts(nullptr, nullptr);
  } else {
    // Without a receiver the dialog stays open and the basket is untouched, so the player can fill
    // in the name and try again.
    if (m_pReceiver->GetText()[0] == '\0') {
      PopAlert("您还没有填写收礼人");
      return;
    }
    mall.SetGiftTexts(m_pReceiver->GetText(), m_pMessage->GetText());
  }
  mall.ConfirmPushcart();
  // Closes by message and not through OnClickCloseButton, which would also clear the basket.
  RootWndMsg(kCmd, 0, 0);
}

bool CShoppingMallTradeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CShoppingMallTradeWnd::Msg");
  CControl* sender = code == kNtClicked ? ParamCtrl(second) : nullptr;
  // Leaving on a null sender also protects the comparisons below, where the buttons of the other
  // layout are null and would match it. The close button is left to the base class.
  if (sender == nullptr || sender == m_pCloseButton) return CCtrlWindowSAuto::Msg(code, first, second);
  // The second gift button differs from the first only in this mode, which has to be set before
  // Confirm sends the basket off.
  if (sender == m_pGift2) GetTradeHelperNew().SetBuyMode(2);
  // The buy button buys for the player himself, as the gift buttons give.
  if (sender == m_pGift || sender == m_pGift2 || sender == m_pBuy) {
    Confirm();
  } else if (sender == m_pCancel) {
    OnClickCloseButton();
  }
  return true;
}

void CShoppingMallTradeWnd::OnDraw() {
  if (m_nMode == 0)
    DrawFirstGood(*this, 102, 35, 68);
  else
    DrawFirstGood(*this, 102, 18, 43);
}

// Cancel comes here too, so giving up a purchase empties the basket before the window closes.
void CShoppingMallTradeWnd::OnClickCloseButton() {
  GetTradeHelperNew().ClearPushcart(true);
  RootWndMsg(kCmd, 0, 0);
}

// ---- Cut price ----

CCutPriceTradeWnd::~CCutPriceTradeWnd() { GetTradeHelperNew().SetSecondShelfFlag(false); }

void CCutPriceTradeWnd::OnCreate() {
  TRACE_SCOPE("CCutPriceTradeWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_pIcon = BasketIcon(this, 30, 28);
  m_pBuy = CCtrlButtonS::AddTo(this, 45, 130, CMallNewShelf::kBuyType);
  m_pGift = CCtrlButtonS::AddTo(this, 120, 130, CMallNewShelf::kGiftType);
  m_pCancel = CCtrlButtonS::AddTo(this, 190, 130, CShoppingMallTradeWnd::kCancelType);
}

bool CCutPriceTradeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCutPriceTradeWnd::Msg");
  CControl* sender = code == kNtClicked ? ParamCtrl(second) : nullptr;
  if (sender == nullptr || sender == m_pCloseButton) return CCtrlWindowSAuto::Msg(code, first, second);
  if (sender == m_pCancel) {
    // Cancelling abandons the good, so the basket is emptied; the buy and gift branch leaves it
    // filled for the dialog it opens.
    GetTradeHelperNew().ClearPushcart(true);
    RootWndMsg(kCmd, 0, 0);
  } else if (sender == m_pBuy || sender == m_pGift) {
    // The same number serves twice: as the buy mode of the helper and as the parameter that
    // selects the layout of the next dialog, 0 to buy and 1 to give.
    const LPARAM mode = sender == m_pGift ? 1 : 0;
    GetTradeHelperNew().SetBuyMode(static_cast<int>(mode));
    RootWndMsg(kCmd, 0, 0);
    RootWndMsg(CShoppingMallTradeWnd::kCmd, 1, mode);
  }
  return true;
}

void CCutPriceTradeWnd::OnDraw() { DrawFirstGood(*this, 102, 35, 68); }

void CCutPriceTradeWnd::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }
