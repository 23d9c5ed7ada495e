/*
 * Runs four shop windows: the shop list, the registration form, the sale log and the sale-price
 * dialog. OnCreate builds the controls, OnDraw reads the manager's current data on each call, and
 * Msg turns clicks into requests through g_pGameControl or messages to the root. Requests do not
 * alter the manager's data here; the list and log windows bring their controls up to date when
 * they receive their own command code. Three of the windows share CShopChoice, an edit whose arrow
 * opens a list of choices.
 */
#include "trade/ShopFormWnds.h"

#include <cstdio>
#include <cstring>

#include "core/NumberHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "trade/ShopMgr.h"
#include "trade/TradeUi.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/SymboledEdit.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CShopListWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CShopListWndQ, 116)
IMPLEMENT_TAGCLASS(CShopCreateWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CShopCreateWndQ, 115)
IMPLEMENT_TAGCLASS(CShopBillWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CShopBillWnd, 120)
IMPLEMENT_TAGCLASS(CShopSaleCFMWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CShopSaleCFMWnd, 121)

using namespace tradeui;

namespace {

constexpr int kListArrowSkin = 405;
constexpr int kCancelSkin = 5;
constexpr DWORD kNameScrollStep = 128;
constexpr RECT kInfoBox = {30, 376, 30 + 243, 376 + 40};
constexpr int kScrollGap = 16;
constexpr int kScrollSpacing = 4;

CShopMgr& Shops() { return GetShopMgr(); }

// Returned as a string because Drop takes an array of strings.
std::string CategoryNames(int index) { return Shops().GetCategoryName(index); }

}  // namespace

// ---- The choice edit with its arrow ----

void CShopChoice::Create(CCtrlWindowS* window, int x, int y, int width, int maxLen, int arrowX, int arrowY) {
  m_pEdit = new CChoiceEdit;
  window->AddControl(m_pEdit, -1);
  m_pEdit->Create(window, 1, -1, kWhite, 1, x, y, width, 14);
  m_pEdit->SetMaxLen(maxLen);
  // With typing off the text can come only from code or the choice list. CreateShop and the sale
  // log rely on this when they read the text back.
  m_pEdit->m_bTypingAllowed = 0;
  m_pArrow = CCtrlButtonS::AddTo(window, arrowX, arrowY, kListArrowSkin);
}

// The choices are shared by all choice edits, so the former ones are cleared before these are
// pushed. The edit goes along as the parameter, and the windows later compare it with the sender
// of kNtChoiceTaken. The array must hold at least count strings.
void CShopChoice::Drop(const std::string* texts, int count) const {
  CEditPoper::ClearChoice();
  for (int i = 0; i < count; ++i) CEditPoper::PushChoice(texts[i].c_str());
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(m_pEdit));
}

// ---- Shop list ----

CShopListWndQ::CShopListWndQ() = default;

void CShopListWndQ::OnCreate() {
  TRACE_SCOPE("CShopListWndQ::OnCreate");
  SetCloseButton(254, 20, 1);
  m_pPrev = CCtrlButtonS::AddTo(this, 35, 327, 312);
  m_pNext = CCtrlButtonS::AddTo(this, 210, 327, 313);
  m_pEnter = CCtrlButtonS::AddTo(this, 120, 420, kOkButtonSkin);
  m_category.Create(this, 126, 54, 85, 8, 211, 54);
}

void CShopListWndQ::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

// The list kind is taken from the list on show, so paging or changing the category stays within
// the same kind.
void CShopListWndQ::AskPage(int category, int page) const {
  const CShopMgr::CShopListWrapper& list = Shops().m_shopList;
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Query_Shop_List(TalkNpc(), category, list.GetListKind(), page);
}

void CShopListWndQ::CallDropSel() {
  // Pushed in index order, so the number of the choice taken is the category number that Msg
  // passes to AskPage.
  const std::string names[] = {CategoryNames(0), CategoryNames(1)};
  m_category.Drop(names, 2);
}

void CShopListWndQ::QueryShop() {
  TRACE_SCOPE("CShopListWndQ::QueryShop");
  const CShopMgr::CShopListWrapper& list = Shops().m_shopList;
  const ShopListEntry* entry = list.GetEntry(m_nSelected);
  // No entry is found when the list is empty; a closed shop cannot be entered, so no request is
  // sent for it.
  if (entry == nullptr || entry->state == kShopClosed || g_pGameControl == nullptr) return;
  // A shop for sale is opened in the for-sale view, one that is open for business in the browsing
  // view.
  g_pGameControl->SEND_Query_Shop(TalkNpc(), static_cast<std::int32_t>(entry->shopId), list.GetCategory(),
                                  entry->state == kShopForSale ? kViewForSale : kViewBrowse);
}

bool CShopListWndQ::Msg(int code, WPARAM first, LPARAM second) {
  const CShopMgr::CShopListWrapper& list = Shops().m_shopList;
  // New list data: the selection returns to the first row, because the old row number may now mean
  // another shop or none.
  if (code == kCmd) {
    m_nSelected = 0;
    m_dwSelectTick = GetTickCount();
    const int page = list.GetCurPage();
    if (m_pPrev != nullptr) {
      // On page 1 of 3 only next is shown, on page 3 only previous, on a single page neither. That
      // is why the click branches below need no limits on the page number.
      m_pPrev->SetShow(page > 1);
      m_pPrev->SetEnable(page > 1);
    }
    if (m_pNext != nullptr) {
      m_pNext->SetShow(page < list.GetPageCount());
      m_pNext->SetEnable(page < list.GetPageCount());
    }
    if (m_category.Edit() != nullptr) m_category.Edit()->SetText(Shops().GetCategoryName(list.GetCategory()));
    return true;
  }
  if (tradeui::Clicked(code, second, m_pPrev)) {
    AskPage(list.GetCategory(), list.GetCurPage() - 1);
  } else if (tradeui::Clicked(code, second, m_pNext)) {
    AskPage(list.GetCategory(), list.GetCurPage() + 1);
  } else if (tradeui::Clicked(code, second, m_pEnter)) {
    QueryShop();
  } else if (tradeui::Clicked(code, second, m_category.Arrow())) {
    CallDropSel();
  } else if (code == kNtChoiceTaken && ParamCtrl(second) == m_category.Edit()) {
    // The page number of the old category means nothing in the new one, so it starts at page 1.
    AskPage(static_cast<int>(first), 1);
  } else {
    return CCtrlWindowS::Msg(code, first, second);
  }
  return true;
}

// Returns true only when the point lies on a filled row; otherwise the selection stays as it was.
bool CShopListWndQ::SelectAt(int x, int y) {
  // The top edge is tested before the division because integer division rounds towards zero: a
  // point just above the list would otherwise count as row 0.
  if (x < kListX || x >= kListX + kListWidth || y < kListTop) return false;
  const int row = (y - kListTop) / kRowHeight;
  if (row >= Shops().m_shopList.GetCount()) return false;
  m_nSelected = row;
  // Restarting the clock makes the description scroll from its beginning.
  m_dwSelectTick = GetTickCount();
  return true;
}

bool CShopListWndQ::OnLeftButtonDown(int x, int y) {
  // The result is ignored because the base window handles the press in either case.
  SelectAt(x, y);
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CShopListWndQ::OnLeftButtonDClick(int x, int y) {
  // Asks only when the click hit a row, so a double click elsewhere does not enter the shop
  // selected earlier.
  if (SelectAt(x, y)) QueryShop();
  return true;
}

void CShopListWndQ::OnDraw() {
  const CShopMgr& shops = Shops();
  const CShopMgr::CShopListWrapper& list = shops.m_shopList;
  Text(*this, 132, 79, Rate(shops.GetShopRate()));
  Text(*this, 75, 105, "店名");
  Text(*this, 196, 105, list.GetListKind() == kShopForSale ? "售价" : "状态");
  Centred(*this, 150, 333, std::to_string(list.GetCurPage()) + " / " + std::to_string(list.GetPageCount()));
  for (int i = 0; i < list.GetCount(); ++i) {
    // The index stays below the count, so the entry can be used without a null test.
    const ShopListEntry& entry = *list.GetEntry(i);
    const int y = kListTop + i * kRowHeight;
    if (i == m_nSelected) {
      // The chosen shop's name and state stand on the interface's highlight shade.
      const DWORD highlight = GetLiveShade(kHighlightShade);
      tk::FillRect(highlight, m_nScreenX + kListX, m_nScreenY + y, m_nScreenX + kListX + 108, m_nScreenY + y + kRowHeight);
      tk::FillRect(highlight, m_nScreenX + kListX + kListWidth - 105, m_nScreenY + y, m_nScreenX + kListX + kListWidth,
                   m_nScreenY + y + kRowHeight);
    }
    const DWORD colour = TypeColour(entry.state == kShopClosed ? 8 : 0);
    Text(*this, kListX, y + 4, FieldText(entry.name), colour);
    std::string state = entry.state == kShopClosed ? "休息中" : "营业中";
    // For a shop on sale the price takes the place of the state, matching the column title above.
    if (entry.state == kShopForSale) state = std::to_string(entry.salePrice);
    RightAt(*this, kListX + kListWidth, y + 4, state, colour);
  }
  // Null for an empty list, which leaves the owner, date and description lines blank.
  if (const ShopListEntry* entry = list.GetEntry(m_nSelected)) {
    Text(*this, 30, 362, "店主: " + FieldText(entry->owner));
    Text(*this, 153, 362, "创建日期: " + FieldText(entry->date));
    // The description scrolls up inside its box, a pixel every 128 ms since the row was picked.
    const int position = static_cast<int>((GetTickCount() - m_dwSelectTick) / kNameScrollStep);
    // The position grows with the time since the selection: 1280 ms gives 10. The box is 243 by 40
    // pixels, and the origin is added here because this call draws in screen coordinates.
    tk::DrawScrollText(m_nScreenX + kInfoBox.left, m_nScreenY + kInfoBox.top, FieldText(entry->description).c_str(),
                       kWhite, kInfoBox.right - kInfoBox.left, kInfoBox.bottom - kInfoBox.top, position, kScrollGap,
                       kScrollSpacing, 0);
  }
}

// ---- Registration form ----

void CShopCreateWndQ::OnCreate() {
  TRACE_SCOPE("CShopCreateWndQ::OnCreate");
  SetCloseButton(278, 16, 1);
  m_pName = new CSymboledEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 25, 70, 110);
  if (m_pName->GetEdit() != nullptr) m_pName->GetEdit()->SetMaxLen(17);
  m_pCheck = CCtrlButtonS::AddTo(this, 104, 47, 389);
  m_category.Create(this, 192, 72, 87, 8, 279, 72);
  // Starting with the first category gives CreateShop a valid choice even when the player never
  // opens the list.
  m_category.Edit()->SetText(Shops().GetCategoryName(0));
  m_pOk = CCtrlButtonS::AddTo(this, 67, 263, kOkButtonSkin);
  m_pCancel = CCtrlButtonS::AddTo(this, 205, 263, kCancelSkin);
}

void CShopCreateWndQ::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

void CShopCreateWndQ::CallDropSel() {
  const std::string names[] = {CategoryNames(0), CategoryNames(1)};
  m_category.Drop(names, 2);
}

// Sends the form as one block and closes without waiting for an answer. With an empty name it
// shows an alert instead and the form stays open.
void CShopCreateWndQ::CreateShop() {
  TRACE_SCOPE("CShopCreateWndQ::CreateShop");
  const char* typed = m_pName != nullptr ? m_pName->GetText() : nullptr;
  const std::string name = typed != nullptr ? typed : "";
  if (name.empty()) {
    PopAlert("请先填写店名");
    return;
  }
  const char* choice = m_category.Edit() != nullptr ? m_category.Edit()->GetText() : nullptr;
  // The block is one byte with the category number, the name and a closing zero byte. Category 1
  // with the name "AB" gives 01 41 42 00, four bytes.
  std::string body(1, static_cast<char>(Shops().FindCategory(choice != nullptr ? choice : "")));
  body += name;
  // Appended by hand because size() does not count a string's own terminator, and the length sent
  // has to include it.
  body += '\0';
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Npc_Msgbox(TalkNpc(), body.data(), static_cast<int>(body.size()));
  OnClickCloseButton();
}

bool CShopCreateWndQ::Msg(int code, WPARAM first, LPARAM second) {
  if (tradeui::Clicked(code, second, m_pCheck)) {
    // Checking the name only sends the question; the form stays open and OK does not depend on the
    // answer here. A missing text is sent as an empty string.
    const char* typed = m_pName != nullptr ? m_pName->GetText() : nullptr;
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Check_Shop_Name(typed != nullptr ? typed : "");
  } else if (tradeui::Clicked(code, second, m_category.Arrow())) {
    CallDropSel();
  } else if (tradeui::Clicked(code, second, m_pOk)) {
    CreateShop();
  } else if (tradeui::Clicked(code, second, m_pCancel)) {
    OnClickCloseButton();
  } else {
    return CCtrlWindowS::Msg(code, first, second);
  }
  return true;
}

void CShopCreateWndQ::OnDraw() {
  const MerData& terms = Shops().m_merData.Get();
  Centred(*this, 158, 23, "商店登记表");
  // The order must follow the labels of the form: row 0 at y 102 is the player's name in its own
  // colour, and each further row stands 27 pixels lower, the last at 237.
  const std::string rows[] = {SelfTextName(),
                              FormatThousands(terms.valueA),
                              Rate(Shops().GetShopRate()),
                              FormatThousands(terms.valueB),
                              FormatThousands(terms.valueC),
                              FormatThousands(terms.valueD)};
  for (int row = 0; row < 6; ++row) Centred(*this, 220, 102 + 27 * row, rows[row], row == 0 ? OwnNameColour() : kWhite);
}

// ---- Sale log ----

void CShopBillWnd::OnCreate() {
  TRACE_SCOPE("CShopBillWnd::OnCreate");
  SetCloseButton(299, 15, 1);
  m_date.Create(this, 99, 77, 86, 10, 185, 76);
}

void CShopBillWnd::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

// Builds the list anew on each click by asking the sale log for the date of each day number from 0
// to kDays - 1.
void CShopBillWnd::CallBillDate() {
  std::string dates[kDays];
  for (int n = 0; n < kDays; ++n) dates[n] = Shops().m_saleLog.QueryBillDate(n);
  m_date.Drop(dates, kDays);
}

bool CShopBillWnd::Msg(int code, WPARAM first, LPARAM second) {
  // Sent when the log has new data; the date edit then shows the day the records belong to.
  if (code == kCmd) {
    if (m_date.Edit() != nullptr) m_date.Edit()->SetText(Shops().m_saleLog.GetDate().c_str());
    return true;
  }
  if (tradeui::Clicked(code, second, m_date.Arrow())) {
    CallBillDate();
    return true;
  }
  if (code == kNtChoiceTaken && ParamCtrl(second) == m_date.Edit()) {
    // The date is read back from the edit rather than derived from the choice number, and an empty
    // one sends no request. Shop id and category come from the shop data now loaded.
    const char* date = m_date.Edit()->GetText();
    const ShopData& shop = Shops().m_shopData.Get();
    if (date != nullptr && date[0] != '\0' && g_pGameControl != nullptr)
      g_pGameControl->SEND_Shop_Operate(TalkNpc(), static_cast<std::int32_t>(shop.shopId), 5, shop.category, date,
                                        std::strlen(date));
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CShopBillWnd::OnDraw() {
  const CShopMgr& shops = Shops();
  const ShopData& shop = shops.m_shopData.Get();
  const MerData& terms = shops.m_merData.Get();
  Centred(*this, 92, 22, FieldText(shop.name), OwnNameColour());
  Text(*this, 172, 28, shops.GetCategoryName(shop.category));
  Text(*this, 99, 53, SelfTextName());
  Text(*this, 220, 77, FieldText(shop.date));
  // Records stand 21 pixels apart: the first at y 142, the fourth at 205. The name is aligned
  // left, count and amount right so that their digits line up.
  for (int i = 0; i < shops.m_saleLog.GetCount(); ++i) {
    const SaleRecord& record = *shops.m_saleLog.GetRecord(i);
    const int y = 142 + 21 * i;
    Text(*this, 38, y, FieldText(record.name));
    RightAt(*this, 190, y, std::to_string(record.count));
    RightAt(*this, 310, y, FormatThousands(record.amount));
  }
  RightAt(*this, 176, 362, std::to_string(shop.categories));
  RightAt(*this, 176, 387, std::to_string(shop.counter));
  RightAt(*this, 319, 362, FormatThousands(terms.valueC));
  RightAt(*this, 319, 387, FormatThousands(terms.valueD));
}

// ---- Sale-price dialog ----

void CShopSaleCFMWnd::OnCreate() {
  TRACE_SCOPE("CShopSaleCFMWnd::OnCreate");
  SetCloseButton(302, 10, 1);
  m_pPrice = new CCtrlEdit;
  AddControl(m_pPrice, -1);
  m_pPrice->Create(this, 1, -1, kWhite, 1, 149, 362, 102, 14);
  m_pPrice->SetNumberOnly(true);
  m_pOk = CCtrlButtonS::AddTo(this, 80, 388, kOkButtonSkin);
  // The price starts out empty, so OK stays off until Msg sees text in the edit.
  m_pOk->SetEnable(false);
  m_pCancel = CCtrlButtonS::AddTo(this, 210, 388, kCancelSkin);
}

void CShopSaleCFMWnd::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

bool CShopSaleCFMWnd::Msg(int code, WPARAM first, LPARAM second) {
  // Read afresh for each message, because both the edit and the OK branch need the current text.
  const char* price = m_pPrice != nullptr ? m_pPrice->GetText() : nullptr;
  if (code == kNtEditChanged && ParamCtrl(second) == m_pPrice) {
    // Deleting the last digit turns OK off again, so a click cannot send an empty price.
    if (m_pOk != nullptr) m_pOk->SetEnable(price != nullptr && price[0] != '\0');
    return true;
  }
  if (tradeui::Clicked(code, second, m_pOk)) {
    // The message carries a bare pointer, so the text is copied into a local that lives to the end
    // of this block; the receiver must not keep the pointer. Having its own copy also keeps the
    // text apart from the edit, which goes with the window.
    const std::string text = price != nullptr ? price : "";
    RootWndMsg(1321, 7, reinterpret_cast<LPARAM>(text.c_str()));
    OnClickCloseButton();
    return true;
  }
  if (tradeui::Clicked(code, second, m_pCancel)) {
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}
