/*
 * Runs one mall shelf slot, whose child controls are laid out from the icon's and each other's
 * edges. SetIndex rebinds the icon first and then derives the background and the buttons'
 * visibility from the good found there, so the background follows a category change only when
 * SetIndex is called again. Child clicks arrive in Msg, which hands the good to MallShelfBuy or
 * previews it. OnDraw looks the good up afresh for its name and price.
 */
#include "items/CtrlGoodShelf.h"

#include <cstring>

#include "core/TextColor.h"
#include "core/Trace.h"
#include "items/CtrlGoodIcon.h"
#include "items/ItemWndHelpers.h"
#include "trade/MallShelf.h"
#include "trade/MallText.h"
#include "trade/TradeHelper.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CCtrlGoodShelf, CControlContainer)

namespace {

constexpr int kShelfIconMode = 1;
constexpr int kShelfButtonGap = 2;

}  // namespace

bool CCtrlGoodShelf::Create(CControl* parent, int x, int y) {
  TRACE_SCOPE("CCtrlGoodShelf::Create");
  return CControlContainer::Create(parent, x, y, kWidth, kHeight, kStyleNoBack, 0, nullptr);
}

void CCtrlGoodShelf::OnCreate() {
  TRACE_SCOPE("CCtrlGoodShelf::OnCreate");
  m_pShelfIcon = new CCtrlGoodIcon;
  AddControl(m_pShelfIcon, -1);
  m_pShelfIcon->Create(this, 15, 15, CTradeHelper::kShelfPack, 0);
  m_pShelfIcon->m_nDClickOper = kShelfIconMode;
  // A click on the good tries it on instead of picking it up.
  m_pShelfIcon->m_bNotifyClick = 1;
  // The buttons start at the icon's bottom edge. The second and third take their x from the right
  // edge of the one before plus 2 pixels, so they must be added in this order.
  const int y = m_pShelfIcon->m_nY + m_pShelfIcon->m_nHeight;
  m_pBuyBtn = CCtrlButtonS::AddTo(this, 10, y, 565);
  m_pGiftBtn = CCtrlButtonS::AddTo(this, m_pBuyBtn->m_nX + m_pBuyBtn->m_nWidth + kShelfButtonGap, y, 586);
  m_pTryBtn = CCtrlButtonS::AddTo(this, m_pGiftBtn->m_nX + m_pGiftBtn->m_nWidth + kShelfButtonGap, y, 284);
}

// Null covers both a shelf without an icon and an icon that refers to no good, so callers need one
// test.
CGoodRecord* CCtrlGoodShelf::GetShelfGood() const {
  if (m_pShelfIcon == nullptr || m_pShelfIcon->NoRefGood()) return nullptr;
  return m_pShelfIcon->GetGood();
}

void CCtrlGoodShelf::SetIndex(int index) {
  TRACE_SCOPE("CCtrlGoodShelf::SetIndex");
  if (m_pShelfIcon == nullptr) return;
  m_pShelfIcon->SetIndex(index);
  CTradeHelper& mall = GetTradeHelper();
  // A category without goods gives 0, which OnDraw takes as no background; category 3 with goods
  // gives picture 4303.
  m_nBackground = mall.GetTypeCount(mall.GetCategory()) > 0 ? mall.GetCategory() + kBackgroundBase : 0;
  const CGoodRecord* good = GetShelfGood();
  itemwnd::ShowButton(m_pBuyBtn, good != nullptr);
  itemwnd::ShowButton(m_pGiftBtn, good != nullptr);
  // A good whose looks have a negative part gets no try-on button.
  itemwnd::ShowButton(m_pTryBtn, good != nullptr && mall.GetPreviewer().GetItemLooks(*good).part >= 0);
}

// The parent is told even when the slot is empty; only the preview needs a good.
void CCtrlGoodShelf::TryOn() {
  const CGoodRecord* good = GetShelfGood();
  if (good != nullptr) GetTradeHelper().GetPreviewer().PreviewItem(*good);
  if (m_pParent != nullptr) m_pParent->Msg(kNtClicked, 3, CtrlParam(this));
}

bool CCtrlGoodShelf::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlGoodShelf::Msg");
  CControl* sender = code == kNtClicked || code == kNtItemIcon ? ParamCtrl(second) : nullptr;
  // Without this test a null sender would equal any child pointer that is still null.
  if (sender == nullptr) return CControlContainer::Msg(code, first, second);
  if (sender == m_pBuyBtn || sender == m_pGiftBtn) {
    MallShelfBuy(GetTradeHelper(), GetShelfGood(), m_pShelfIcon->GetIndex(), sender == m_pGiftBtn ? 1 : 0,
                 MallSplit::kNotPointsNorCoupons);
    return true;
  }
  if (sender == m_pTryBtn || sender == m_pShelfIcon) {
    TryOn();
    return true;
  }
  return CControlContainer::Msg(code, first, second);
}

void CCtrlGoodShelf::OnDraw() {
  if (m_nBackground != 0) DrawTextureByNum(0, 0, m_nBackground, tk::kInterfacePackage, 0xFFFFFFFF);
  const CGoodRecord* good = GetShelfGood();
  if (good == nullptr) return;
  const DWORD colour = GetPaletteColor(CTextColor::GetColorIndex(6));
  const int x = m_pShelfIcon->m_nX + m_pShelfIcon->m_nWidth + 4;
  DrawString(x, m_pShelfIcon->m_nY + 18, GoodName(*good).c_str(), colour, 0, 0, 0, 1);
  DrawString(x, m_pShelfIcon->m_nY + 34, MallPriceText(*good, true).c_str(), colour, 0, 0, 0, 1);
}
