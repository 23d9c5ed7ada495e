/*
 * Decides how a shelf good gets into the basket, directly or through the quantity window, and how
 * many of it the player can pay for.
 */
#include "trade/MallShelf.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"
#include "items/ItemWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "trade/EmbedIE.h"
#include "trade/TradeHelper.h"
#include "ui/MainWin.h"

int MallAffordable(const CTradeHelper& mall, const CGoodRecord& good) {
  const int count = good.IsGoods() ? good.Wire().count : 1;
  const DWORD price = good.Wire().price;
  if (price == 0) return count;
  const int type = good.Wire().moneyType;
  const DWORD balance = GetMoneyByType(type);
  const DWORD committed = mall.GetTotalOfMoneyType(type);
  // The comparison keeps the unsigned subtraction from wrapping when the basket already exceeds
  // the balance. With balance 200, 50 committed, price 30 and count 10, 150 is left and the result
  // is 5.
  const DWORD left = balance > committed ? balance - committed : 0;
  return static_cast<int>(std::min<DWORD>(static_cast<DWORD>(count), left / price));
}

void MallShelfBuy(CTradeHelper& mall, CGoodRecord* good, int slot, int mode, MallSplit rule) {
  TRACE_SCOPE("MallShelfBuy");
  if (good == nullptr || good->IsEmpty()) return;
  if (CTradeHelper::BasketFull()) {
    PopAlert("购物篮已满");
    return;
  }
  // Set before the paths part, so it holds for a split purchase as well as a direct one.
  mall.SetBuyMode(mode);
  const int type = good->Wire().moneyType;
  // Type 2 goods go in whole under every rule; type 32 goods can still be split under kNotPoints.
  const bool whole =
      rule == MallSplit::kNever || type == 2 || (rule == MallSplit::kNotPointsNorCoupons && type == 32);
  if (!whole && CCtrlGoodIcon::IsSplitableGood(good, false)) {
    RootWndMsg(CCtrlGoodIcon::kCmdSplitDialog,
                         static_cast<WPARAM>(slot) << 16 | static_cast<WORD>(CTradeHelper::kShelfPack),
                         reinterpret_cast<LPARAM>(good));
    // Sent after the dialog is opened, to give it its upper limit and the basket as target.
    RootWndMsg(CCtrlGoodIcon::kCmdSplitLimit, static_cast<WPARAM>(MallAffordable(mall, *good)),
                         CTradeHelper::kBasketPack);
    return;
  }
  mall.ShelfToPushcart(good->Wire().id, 0);
}

void ShowMallControl(CControl* control, bool on) {
  if (control == nullptr) return;
  control->SetShow(on);
  control->SetEnable(on);
}

const char* MallSelfText(int field) {
  const char* text = g_pSelfData != nullptr ? g_pSelfData->m_character.GetTextField(field) : nullptr;
  return text != nullptr ? text : "";
}
