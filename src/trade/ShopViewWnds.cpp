/*
 * Draws and runs three views of a player shop: buying goods from it, buying the shop itself, and
 * the owner's panel. A common base builds the goods grid, scrolls it and handles the close and
 * action buttons; each view's Msg takes its own messages first and passes the rest down to it.
 * Drawing reads the shop manager afresh each time, so a new record shows without being copied into
 * the window. Requests go out through the game control, and the owner's panel refreshes its
 * buttons and description when told of an answer.
 */
#include "trade/ShopViewWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/NumberHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "trade/ShopMgr.h"
#include "trade/TradeUi.h"
#include "trade/TradeWndQ.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CShopViewWndBase, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CShopItemWndQ, CShopViewWndBase)
IMPLEMENT_WINDOWS_STATE(CShopItemWndQ, 122)
IMPLEMENT_TAGCLASS(CShopSaleWndQ, CShopViewWndBase)
IMPLEMENT_WINDOWS_STATE(CShopSaleWndQ, 118)
IMPLEMENT_TAGCLASS(CShopOperateWndQ, CShopViewWndBase)
IMPLEMENT_WINDOWS_STATE(CShopOperateWndQ, 117)

using namespace tradeui;

namespace {

constexpr int kStallGoodsPack = CCtrlGoodIcon::kPackStall;
constexpr int kViewOwner = 2;
constexpr int kBuyGood = 2;
constexpr std::int64_t kRenameFee = CShopMgr::kRenameFee;

// A reference to the manager's live record: the sale view and the owner's panel both read it, and
// a later message changes what it shows.
const ShopData& Shop() { return GetShopMgr().m_shopData.Get(); }

void SetShown(CControl* control, bool shown, bool enabled) {
  if (control == nullptr) return;
  control->SetShow(shown);
  control->SetEnable(enabled);
}

}  // namespace

// ---- The grid every view shares ----

CShopViewWndBase::Layout CShopViewWndBase::GetLayout() const { return {30, 100, 298, 96, 220, 322, 296, 14}; }

// The number of rows that can be scrolled past. A partly filled last row counts as a whole one,
// and the lower bound of kShownRows keeps the result from going below 0 for a small pack.
int CShopViewWndBase::ScrollRange() {
  const int rows = std::max((CCtrlGoodIcon::FindPackMax(kStallGoodsPack) + kColumns - 1) / kColumns, kShownRows);
  return rows - kShownRows;
}

void CShopViewWndBase::CreateGrid(const Layout& layout) {
  for (int i = 0; i < kIcons; ++i) {
    m_pIcons[i] = new CCtrlGoodIcon;
    AddControl(m_pIcons[i], -1);
    // Icon i starts on pack slot i, the same mapping ScrollTo gives for position 0. Columns lie 55
    // pixels apart and rows 50, so icon number kColumns begins the second row.
    m_pIcons[i]->Create(this, layout.iconX + 55 * (i % kColumns), layout.iconY + 50 * (i / kColumns), kStallGoodsPack,
                        i);
  }
  m_pScroll = new CCtrlScroll;
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, layout.scrollX, layout.scrollY, 24, 143, CCtrlScroll::kFactorySkin);
  m_pScroll->SetRange(ScrollRange());
  m_pClose = CCtrlButtonS::AddTo(this, layout.closeX, layout.closeY, kCloseButtonSkin);
  SetCloseButton(layout.frameCloseX, layout.frameCloseY, 1);
}

// The owner's panel does not come through here: it calls CreateGrid itself and gets no action
// button.
void CShopViewWndBase::OnCreate() {
  TRACE_SCOPE("CShopViewWndBase::OnCreate");
  CreateGrid(GetLayout());
  m_pAction = CCtrlButtonS::AddTo(this, 70, 322, kOkButtonSkin);
}

void CShopViewWndBase::ScrollTo(int position) {
  // The position counts rows, so each step moves the icons on by kColumns slots. The icons stay
  // where they are and only change the slot they show; the clamp keeps the last row from passing
  // the pack's end.
  m_nScroll = std::clamp(position, 0, ScrollRange());
  for (int i = 0; i < kIcons; ++i)
    if (m_pIcons[i] != nullptr) m_pIcons[i]->SetIndex(i + kColumns * m_nScroll);
}

void CShopViewWndBase::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

// The last stop for the messages the three views leave over. A click on the action button ends in
// the OnAction of the actual view.
bool CShopViewWndBase::Msg(int code, WPARAM first, LPARAM second) {
  if (tradeui::Clicked(code, second, m_pClose)) {
    OnClickCloseButton();
    return true;
  }
  if (tradeui::Clicked(code, second, m_pAction)) {
    OnAction();
    return true;
  }
  if (code == kNtScrollPos) {
    ScrollTo(static_cast<int>(first));
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// The goods view takes name and category from the short browse record, the sale view from the full
// one. The rate is the manager's shared one, from whichever record was stored last.
void CShopViewWndBase::DrawShopHeader(const std::string& owner, const std::string& date) {
  const CShopMgr& shops = GetShopMgr();
  const SimpleData& browse = shops.m_simpleData.Get();
  const bool browsing = IsKindOf(TAGCLASS(CShopItemWndQ));
  Centred(*this, 92, 22, browsing ? FieldText(browse.name) : FieldText(Shop().name), OwnNameColour());
  Text(*this, 170, 28, shops.GetCategoryName(browsing ? browse.category : Shop().category));
  Text(*this, 96, 53, owner, OwnNameColour());
  Text(*this, 96, 75, date);
  RightAt(*this, 316, 76, Rate(shops.GetShopRate()));
}

// ---- Buying goods of an open shop ----

void CShopItemWndQ::OnCreate() {
  TRACE_SCOPE("CShopItemWndQ::OnCreate");
  CShopViewWndBase::OnCreate();
  for (CCtrlGoodIcon* icon : m_pIcons) icon->m_bNotifyClick = 1;
  m_pPreview = new CCtrlGoodIcon;
  AddControl(m_pPreview, -1);
  m_pPreview->Create(this, 67, 250, kStallGoodsPack, 0);
  m_pCount = new CCtrlEdit;
  AddControl(m_pCount, -1);
  m_pCount->Create(this, 1, -1, kWhite, 1, 67, 300, 65, 14);
  m_pCount->SetNumberOnly(true);
  m_pCount->m_bNotifyLostFocus = 1;
  // Starts with nothing chosen, which hides the preview and the count. It has to follow their
  // creation, since SetShown skips a control that does not exist yet and both would stay visible.
  Update(nullptr);
}

// The choice is kept as the good's id and looked up in the pack at each use, so it holds when the
// good moves to another slot and gives null once the good has gone. Id 0 means that nothing is
// chosen.
const CGoodRecord* CShopItemWndQ::SelectedGood() const {
  const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(kStallGoodsPack);
  for (int i = 0; head != nullptr && m_dwSelected != 0 && i < CCtrlGoodIcon::FindPackMax(kStallGoodsPack); ++i)
    if (head[i].Wire().id == m_dwSelected) return &head[i];
  return nullptr;
}

// Drops the old choice before looking at the new icon, so a null icon or an empty slot simply
// leaves nothing chosen.
void CShopItemWndQ::Update(CCtrlGoodIcon* icon) {
  TRACE_SCOPE("CShopItemWndQ::Update");
  SetShown(m_pPreview, false, false);
  SetShown(m_pCount, false, true);
  m_dwSelected = 0;
  const CGoodRecord* good = icon != nullptr ? icon->GetGood() : nullptr;
  if (good == nullptr || good->IsEmpty()) return;
  // Stored before the count is set to "1", so that a LimitCount run by that change already finds
  // the good.
  m_dwSelected = good->Wire().id;
  if (m_pPreview != nullptr) m_pPreview->SetIndex(icon->GetIndex());
  if (m_pCount != nullptr) m_pCount->SetText("1");
  SetShown(m_pPreview, true, false);
  SetShown(m_pCount, true, true);
}

// Brings the typed count down to the stack and returns it. With a stack of 20, typing 35 gives 20
// and typing 5 stays 5; a number that ReadAmount refuses counts as the largest possible and also
// gives 20. Without a chosen good, or for one that is not IsGoods, the result is 0.
int CShopItemWndQ::LimitCount() {
  const CGoodRecord* good = SelectedGood();
  std::uint32_t typed = 0;
  if (!CTradeWndQ::ReadAmount(m_pCount != nullptr ? m_pCount->GetText() : nullptr, typed)) typed = 0xFFFFFFFFu;
  const std::uint32_t stack = good != nullptr && good->IsGoods() ? good->Wire().count : 0;
  const int count = static_cast<int>(std::min(typed, stack));
  const std::string text = std::to_string(count);
  // Writes only when the text differs, so the change notice of a corrected text finds nothing more
  // to correct and the calls end. A typed "007" becomes "7".
  if (m_pCount != nullptr && text != m_pCount->GetText()) m_pCount->SetText(text.c_str());
  return count;
}

void CShopItemWndQ::OnAction() {
  TRACE_SCOPE("CShopItemWndQ::OnAction");
  const CGoodRecord* good = SelectedGood();
  if (good == nullptr) return;
  // Limited once more at the moment of buying, because the stack may have shrunk since the last
  // edit notice.
  const int count = LimitCount();
  const SimpleData& browse = GetShopMgr().m_simpleData.Get();
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Shop_Item_Operate(static_cast<DWORD>(TalkNpc()), browse.category, kBuyGood,
                                           static_cast<std::int32_t>(good->Wire().price),
                                           static_cast<std::int32_t>(good->Wire().id),
                                           static_cast<std::int32_t>(browse.shopId), static_cast<WORD>(count));
  // Clears the choice after sending, so a second click sends nothing until a good is chosen again.
  Update(nullptr);
}

bool CShopItemWndQ::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtItemIcon) {
    CControl* icon = ParamCtrl(second);
    // A notice from anything but a good icon clears the choice instead of being cast to the wrong
    // type.
    Update(icon != nullptr && icon->IsKindOf(TAGCLASS(CCtrlGoodIcon)) ? static_cast<CCtrlGoodIcon*>(icon) : nullptr);
    return true;
  }
  // Without the null test, a message that carries no control would match a count edit that does
  // not exist.
  const bool countEdit = m_pCount != nullptr && ParamCtrl(second) == m_pCount;
  if (countEdit && (code == kNtEditEnter || code == kNtEditEscape || code == kNtEditKillFocus || code == kNtEditChanged)) {
    LimitCount();
    return true;
  }
  return CShopViewWndBase::Msg(code, first, second);
}

void CShopItemWndQ::OnDraw() {
  const SimpleData& browse = GetShopMgr().m_simpleData.Get();
  for (CCtrlGoodIcon* icon : m_pIcons) {
    const CGoodRecord* good = icon != nullptr ? icon->GetGood() : nullptr;
    // Compares ids and not icon positions, so the frame follows the good when the grid scrolls.
    if (good != nullptr && m_dwSelected != 0 && good->Wire().id == m_dwSelected)
      DrawTextureByNum(icon->m_nX - 5, icon->m_nY - 3, kSelectFrame, 3, kWhite);
  }
  DrawShopHeader(FieldText(browse.owner), FieldText(browse.date));
  const CGoodRecord* good = SelectedGood();
  if (good == nullptr || g_pSelfData == nullptr) return;
  const CharacterRecord& self = g_pSelfData->m_character.m_record;
  char load[32];
  // The load in percent: a weight of 150 with a limit of 600 shows 25.000. A limit of 0 shows
  // 0.000 and avoids the division.
  std::snprintf(load, sizeof load, "%2.3f",
                self.weightLimit != 0 ? self.weight * 100.0 / self.weightLimit : 0.0);
  RightAt(*this, 313, 250, load);
  std::uint32_t count = 0;
  CTradeWndQ::ReadAmount(m_pCount != nullptr ? m_pCount->GetText() : nullptr, count);
  // The price is widened before multiplying: 3,000,000 times 2,000 is 6,000,000,000, which 32 bits
  // could not hold.
  RightAt(*this, 313, 276, FormatThousands(static_cast<long long>(good->Wire().price) * count));
  RightAt(*this, 313, 299, FormatThousands(tradeui::OwnGold()));
}

// ---- Buying a shop for sale ----

const char* CShopSaleWndQ::DebtWarning(DWORD debt, DWORD value) {
  // A shop without value gets no warning, which also keeps 0 out of the division. Otherwise the
  // share of debt decides: 850 of 1000 gives the severe text, 600 the milder one and 500 none, as
  // both limits are exclusive. The higher limit has to be tested first, because the lower one
  // would catch its cases too.
  if (value == 0) return nullptr;
  const double ratio = static_cast<double>(debt) / value;
  if (ratio > 0.8) return "目前处于严重负债状态，购买后请即刻清偿负债，\n以避免即刻濒临倒闭的状况，真的要买下吗？";
  if (ratio > 0.5) return "目前处于不良负债状态，真的要买下吗？";
  return nullptr;
}

// Sends nothing to the server itself. A sound shop posts the buy command at once, an indebted one
// asks in a box first; the purchase goes out when Msg gets kCmdOperate with kBuyShop.
void CShopSaleWndQ::OnAction() {
  TRACE_SCOPE("CShopSaleWndQ::OnAction");
  const char* warning = DebtWarning(Shop().debt, Shop().value);
  if (warning == nullptr) {
    RootWndMsg(CShopOperateWndQ::kCmdOperate, kBuyShop, 0);
    return;
  }
  g_MsgBoxMgr.PopSimpleComfirm(warning, CShopOperateWndQ::kBoxResult, kBuyShop, nullptr);
}

bool CShopSaleWndQ::Msg(int code, WPARAM first, LPARAM second) {
  if (code == CShopOperateWndQ::kCmdOperate && first == kBuyShop) {
    const ShopData& shop = Shop();
    const CShopMgr::CShopListWrapper& list = GetShopMgr().m_shopList;
    // The body of the purchase is the four bytes of the sale price as this window last knew it.
    const DWORD price = shop.salePrice;
    if (g_pGameControl != nullptr) {
      g_pGameControl->SEND_Shop_Operate(TalkNpc(), static_cast<std::int32_t>(shop.shopId), kBuyShop, shop.category,
                                        reinterpret_cast<const char*>(&price), sizeof price);
      // Asked after the purchase and with the category, kind and page last listed, so the same
      // page of the shop list is fetched again.
      g_pGameControl->SEND_Query_Shop_List(TalkNpc(), list.GetCategory(), list.GetListKind(), list.GetCurPage());
    }
    OnClickCloseButton();
    return true;
  }
  return CShopViewWndBase::Msg(code, first, second);
}

void CShopSaleWndQ::OnDraw() {
  const ShopData& shop = Shop();
  DrawShopHeader(FieldText(shop.owner), FieldText(shop.date));
  // The net value is taken in 64 bits with a sign: a value of 1000 with a debt of 1500 shows -500,
  // where unsigned 32-bit arithmetic would wrap to a huge number.
  const std::int64_t amounts[] = {shop.funds, shop.debt,          std::int64_t{shop.value} - shop.debt,
                                  shop.value, tradeui::OwnGold(), shop.salePrice};
  // Fills three rows of two columns, even indexes left and odd ones right. Index 3, the shop's
  // value, lands at x 314 and y 275; index 1, the debt, has its own colour.
  for (int i = 0; i < 6; ++i)
    RightAt(*this, i % 2 == 0 ? 178 : 314, 250 + 25 * (i / 2), FormatThousands(amounts[i]),
            i == 1 ? TypeColour(5) : kWhite);
}

// ---- The owner's panel ----

CShopViewWndBase::Layout CShopOperateWndQ::GetLayout() const { return {31, 245, 300, 242, 252, 444, 301, 23}; }

void CShopOperateWndQ::OnCreate() {
  TRACE_SCOPE("CShopOperateWndQ::OnCreate");
  CreateGrid(GetLayout());
  SetSwitchButton(271, 8, 2);
  m_bSwitchAllowed = 1;  // the "-" button folds the window to its title band
  m_pOpen = new CCtrlButtonS;
  AddControl(m_pOpen, -1);
  m_pOpen->Create(this, 30, 444, 401, 2);
  m_pRefresh = CCtrlButtonS::AddTo(this, 158, 444, 403);
  m_pInvest = CCtrlButtonS::AddTo(this, 188, 138, 392);
  m_pWithdraw = CCtrlButtonS::AddTo(this, 257, 138, 393);
  m_pRename = CCtrlButtonS::AddTo(this, 176, 22, 394);
  // The 99 is the 100 bytes of the description field less its terminating zero.
  m_pDescription = new CCtrlMultiEdit(99, 250 / 6, 36 / 12, false);
  AddControl(m_pDescription, -1);
  m_pDescription->Create(this, 1, 30, 95, 250, 36);
  m_pEditToggle = new CCtrlButtonS;
  AddControl(m_pEditToggle, -1);
  m_pEditToggle->Create(this, 278, 97, 390, 2);
  m_pCategory = new CCtrlButtonS;
  AddControl(m_pCategory, -1);
  m_pCategory->Create(this, 181, 391, 395, 2);
  m_pCategory->SetState(Shop().category == 1 ? 1 : 0);
  m_pSaleLog = CCtrlButtonS::AddTo(this, 181, 418, 398);
  m_pSell = CCtrlButtonS::AddTo(this, 256, 418, 399);
  // Runs once the controls exist: 4 and 7 set the open and sell buttons from the shop's state, 1
  // loads the description. The description then stays locked until the edit toggle is pressed.
  Update(4);
  Update(1);
  m_pDescription->SetEditable(false);
  m_pDescription->SetEnable(false);
  Update(7);
}

// Brings the controls in line with the record after an operation, so the record has to be changed
// before this is called. Funds, debt and names need nothing here, as OnDraw reads them each time.
void CShopOperateWndQ::Update(int op) {
  TRACE_SCOPE("CShopOperateWndQ::Update");
  const ShopData& shop = Shop();
  if (op == 1 && m_pDescription != nullptr) m_pDescription->SetText(FieldText(shop.description).c_str());
  if (op != 4 && op != 7 && op != 8) return;
  if (m_pOpen != nullptr) {
    m_pOpen->SetState(shop.state == kShopOpen ? 1 : 0);
    // A closed shop shows both buttons, an open one only the open button and one for sale only the
    // sell button. An open shop must therefore be closed before it can be offered.
    SetShown(m_pOpen, shop.state != kShopForSale, shop.state != kShopForSale);
  }
  SetShown(m_pSell, shop.state != kShopOpen, shop.state != kShopOpen);
}

void CShopOperateWndQ::Send(int op, const void* body, std::size_t length) const {
  const ShopData& shop = Shop();
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Shop_Operate(TalkNpc(), static_cast<std::int32_t>(shop.shopId), op, shop.category,
                                      static_cast<const char*>(body), length);
}

// Turns an operation into its message body: text for 1 and 6, a 32-bit amount for 2, 3 and 7, a
// state for 4 and nothing for 8. The record is not touched here. Null text counts as empty, and
// empty text sends nothing.
void CShopOperateWndQ::Operate(int op, const char* text, int value) {
  TRACE_SCOPE("CShopOperateWndQ::Operate");
  const std::string typed = text != nullptr ? text : "";
  switch (op) {
    case 1:
    case 6:
      if (!typed.empty()) Send(op, typed.data(), typed.size());
      break;
    case 2:
    case 3:
    case 7: {
      // An amount beyond 32 bits is refused, never wrapped; 0 sends nothing.
      std::uint32_t amount = 0;
      if (!CTradeWndQ::ReadAmount(typed.c_str(), amount) || amount == 0) break;
      Send(op, &amount, sizeof amount);
      break;
    }
    case 4: {
      // Narrowed to two bytes, the size in which ApplyShopOperation reads a state.
      const WORD state = static_cast<WORD>(value);
      Send(op, &state, sizeof state);
      break;
    }
    case 8:
      Send(op, nullptr, 0);
      break;
    default:
      break;
  }
}

void CShopOperateWndQ::OnButton(CControl* button) {
  const ShopData& shop = Shop();
  if (button == m_pOpen) {
    // The wanted state comes from the record and not from the button's look: a closed shop asks
    // for 1, any other for 0.
    Operate(4, nullptr, shop.state == kShopClosed ? 1 : 0);
  } else if (button == m_pRefresh) {
    if (g_pGameControl != nullptr)
      g_pGameControl->SEND_Query_Shop(TalkNpc(), static_cast<std::int32_t>(shop.shopId), shop.category, kViewOwner);
  } else if (button == m_pRename) {
    char text[200];
    const std::string fee = FormatThousands(kRenameFee);
    // Exactly 100,000 gold is enough; 99,999 brings the alert.
    if (tradeui::OwnGold() < kRenameFee) {
      std::snprintf(text, sizeof text, "改名需要支付%s的手续费，你的现金不够哦", fee.c_str());
      PopAlert(text);
    } else {
      std::snprintf(text, sizeof text, "商店改名将需要支付%s的手续费，并且创店日期将变为现在的日期，请输入新店名",
                    fee.c_str());
      // The 6 is the operation that the typed name is meant for, and 17 is the 18-byte name field
      // less its zero.
      g_MsgBoxMgr.PopEditBox(text, kBoxResult, 6, nullptr, false, 17, 0, 0, nullptr);
    }
  } else if (button == m_pInvest) {
    // Ten digits are enough for 4,294,967,295, the largest amount that can be sent; a larger
    // ten-digit number is refused in Operate.
    g_MsgBoxMgr.PopEditBox("投入资金数额", kBoxResult, 2, nullptr, true, 10, 0, 0,
                           nullptr);
  } else if (button == m_pWithdraw) {
    if (shop.funds == 0)
      PopAlert("您目前无法取出资金！");
    else
      g_MsgBoxMgr.PopEditBox("取出资金数额", kBoxResult, 3, nullptr, true, 10, 0, 0,
                             nullptr);
  } else if (button == m_pEditToggle) {
    const bool down = m_pEditToggle->GetState() != 0;
    const char* typed = m_pDescription != nullptr ? m_pDescription->GetText() : nullptr;
    // Releasing the toggle ends the editing. The text goes out only if it differs from the record,
    // so opening and closing the editor unchanged sends nothing.
    if (!down && typed != nullptr && FieldText(shop.description) != typed) Operate(1, typed, 0);
    if (m_pDescription != nullptr) {
      m_pDescription->SetEditable(down);
      m_pDescription->SetEnable(down);
    }
  } else if (button == m_pCategory) {
    // Switches between categories 0 and 1 by asking for the same shop's record in the other one;
    // with a single category there is nothing to switch to.
    if (shop.categories > 1 && g_pGameControl != nullptr)
      g_pGameControl->SEND_Query_Shop(TalkNpc(), static_cast<std::int32_t>(shop.shopId), (shop.category + 1) % 2,
                                      kViewOwner);
  } else if (button == m_pSaleLog) {
    const std::string today = GetShopMgr().m_saleLog.QueryBillDate(0);
    // Operation 5 bypasses Operate. Its body is the ten characters of the date without a zero, the
    // same form in which the sale log begins.
    Send(5, today.data(), today.size());
  } else if (button == m_pSell) {
    // A shop on sale is taken off again with operation 8; any other calls up the sale-price
    // dialog, whose command is 848.
    if (shop.state == kShopForSale)
      Operate(8, nullptr, 0);
    else
      RootWndMsg(848, 1, 0);
  }
}

bool CShopOperateWndQ::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kCmdOperate) {
    // The second parameter is a text pointer here and the value is fixed at 0, so opening the shop
    // goes through OnButton instead.
    Operate(static_cast<int>(first), reinterpret_cast<const char*>(second), 0);
    return true;
  }
  if (code == kCmdAnswered) {
    Update(static_cast<int>(first));
    return true;
  }
  // The close button is left to the base class. The null test matters for the search below, where
  // a missing control would match a button that was never created.
  if (code == kNtClicked && ParamCtrl(second) != nullptr && ParamCtrl(second) != m_pClose) {
    CControl* button = ParamCtrl(second);
    // A new button has to be listed here as well as handled in OnButton, or its click goes on to
    // the base class.
    const CControl* mine[] = {m_pOpen, m_pRefresh, m_pInvest, m_pWithdraw, m_pRename,
                              m_pEditToggle, m_pCategory, m_pSaleLog, m_pSell};
    if (std::find(std::begin(mine), std::end(mine), button) != std::end(mine)) {
      OnButton(button);
      return true;
    }
  }
  return CShopViewWndBase::Msg(code, first, second);
}

void CShopOperateWndQ::OnDraw() {
  const ShopData& shop = Shop();
  Centred(*this, 92, 22, FieldText(shop.name), OwnNameColour());
  // Folded, the window shows only its title band, so everything below the shop's name is left out.
  if (IsFolded()) return;
  Text(*this, 100, 51, GetShopMgr().GetCategoryName(shop.category));
  Text(*this, 100, 76, SelfTextName(), OwnNameColour());
  Text(*this, 220, 76, FieldText(shop.date));
  struct Amount {
    int x;
    int y;
    std::int64_t value;
    DWORD colour;
  };
  const Amount amounts[] = {{180, 143, tradeui::OwnGold(), kWhite},
                            {180, 169, shop.funds, kWhite},
                            {317, 169, shop.debt, TypeColour(5)},
                            {180, 195, std::int64_t{shop.value} - shop.debt, kWhite},
                            {317, 195, shop.value, kWhite}};
  for (const Amount& amount : amounts) RightAt(*this, amount.x, amount.y, FormatThousands(amount.value), amount.colour);
  Centred(*this, 133, 219, Rate(shop.rate));
  char share[32];
  // The share is stored as a fraction: 0.125 shows as 12.500%.
  std::snprintf(share, sizeof share, "%.3f%%", static_cast<double>(shop.shareRate) * 100.0);
  Centred(*this, 286, 219, share);
  const int categories = shop.categories;
  // The category counts from 0 but is shown from 1 and never above the shop's number of
  // categories: category 1 of 2 gives "2 / 2". The inner bound keeps the first number at 1 when
  // the record holds no categories yet.
  RightAt(*this, 168, 397,
          std::to_string(std::min(shop.category + 1, std::max(categories, 1))) + " / " + std::to_string(categories));
  RightAt(*this, 168, 422, std::to_string(shop.counter));
}
