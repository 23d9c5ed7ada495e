/*
 * Shows the market page held by GetMarketMgr and turns clicks into requests through
 * g_pGameControl. Paging and searching only send a request; the list redraws from the manager, and
 * the refresh message resets scroll position and selection. The buy button hands a pointer to the
 * selected good to the purchase window, which clamps the typed count, compares the total with the
 * player's gold, sends the purchase and asks for the same page again.
 */
#include "trade/MarketWnds.h"

#include <algorithm>
#include <new>

#include "core/NumberHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/CtrlGoodIcon.h"
#include "items/PackSource.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "trade/MarketMgr.h"
#include "trade/TradeUi.h"
#include "trade/Wiring.h"
#include "trade/TradeWndQ.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "gamedata/CaptionTable.h"
#include "ui/Scroll.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CMarketWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CMarketWnd, CMarketWnd::kSkin)
IMPLEMENT_TAGCLASS_PARAM(CMarketPopWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CMarketPopWnd, CMarketPopWnd::kSkin)

using namespace tradeui;

namespace {

constexpr BYTE kShortOfMoneyColour = 249;
constexpr int kSearchCodeBase = 2;

CMarketMgr& Market() { return GetMarketMgr(); }

// An empty search text goes out as a null pointer, not as an empty string.
void AskPage(int source, int page, int kind, const std::string& text) {
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Exchange_Proxy_Page(source, page, kind, text.empty() ? nullptr : text.c_str());
}

CCtrlEdit* AddEdit(CCtrlWindowS* window, int x, int y, int width, int height) {
  auto* edit = new CCtrlEdit;
  window->AddControl(edit, -1);
  edit->Create(window, 1, -1, kWhite, 1, x, y, width, height);
  return edit;
}

}  // namespace

// Lets an icon created with pack 23 find its good by index in the manager's array. The size given
// is the capacity of 20, so the slots behind a short page are part of the pack too.
void InstallMarketPack() {
  PackSource source;
  source.head = [] { return GetMarketMgr().GoodsHead(); };
  source.size = [] { return CMarketMgr::kMaxGoods; };
  CCtrlGoodIcon::SetPackSource(CMarketWnd::kMarketPack, std::move(source));
}

// ---- Market list ----

CMarketWnd::CMarketWnd() = default;

// Later requests address the NPC the player talks to.
CMarketWnd::~CMarketWnd() {
  TalkRecord().m_nMarketNpcId = 0;
}

void CMarketWnd::OnCreate() {
  TRACE_SCOPE("CMarketWnd::OnCreate");
  for (int row = 0; row < kRows; ++row) {
    m_pIcons[row] = new CCtrlGoodIcon;
    AddControl(m_pIcons[row], -1);
    // Rows are 50 pixels apart: row 0 stands at y 116, row 5 at 366. The row number is just the
    // first index; ShowFrom moves it when the list scrolls.
    m_pIcons[row]->Create(this, 28, 116 + 50 * row, kMarketPack, row);
    m_pIcons[row]->m_bNotifyClick = 1;
  }
  m_pScroll = new CCtrlScroll;
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 283, 96, 24, 318, CCtrlScroll::kFactorySkin);
  // Edit and button share the index i, which Search also turns into the source code of the
  // request.
  for (int i = 0; i < 2; ++i) {
    m_pSearch[i] = AddEdit(this, 104, 47 + 24 * i, 103, 14);
    m_pSearchBtn[i] = CCtrlButtonS::AddTo(this, 229, 42 + 24 * i, 883);
  }
  m_pPageEdit = AddEdit(this, 100, 425, 32, 12);
  m_pPageEdit->SetNumberOnly(true);
  m_pPageEdit->SetMaxLen(3);
  m_pBuy = CCtrlButtonS::AddTo(this, 180, 416, kOkButtonSkin);
  m_pGo = CCtrlButtonS::AddTo(this, 145, 422, kGoPageType);
  m_pPrev = CCtrlButtonS::AddTo(this, 25, 422, kPrevPageType);
  m_pNext = CCtrlButtonS::AddTo(this, 50, 422, kNextPageType);
  m_pClose = CCtrlButtonS::AddTo(this, 250, 416, kCloseButtonSkin);
  // Runs last because UpdatePage and ShowFrom skip controls that are still null.
  UpdatePage();
}

// The root takes the window's own code with 0 to close it, as Msg sends the purchase window's code
// with 1 to open it.
void CMarketWnd::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

// Keeps the first row within the page: 20 goods allow 0 to 14, four goods only 0. The icons then
// point at consecutive slots.
void CMarketWnd::ShowFrom(int first) {
  m_nFirst = std::clamp(first, 0, std::max(Market().GetCount() - kRows, 0));
  for (int row = 0; row < kRows; ++row)
    if (m_pIcons[row] != nullptr) m_pIcons[row]->SetIndex(m_nFirst + row);
}

void CMarketWnd::UpdatePage() {
  TRACE_SCOPE("CMarketWnd::UpdatePage");
  if (m_pScroll != nullptr) {
    m_pScroll->SetRange(std::max(Market().GetCount() - kRows, 0));
    m_pScroll->SetPos(0);
  }
  ShowFrom(0);
  // The selection points into the manager's array, whose slots may hold other goods after a new
  // page, so it is dropped.
  m_pSelected = nullptr;
  if (m_pPageEdit != nullptr) m_pPageEdit->SetText(std::to_string(Market().GetPage()).c_str());
}

// Repeats the current source, kind and search text so that only the page number differs from the
// list on show. A typed page that ReadAmount refuses sends nothing.
void CMarketWnd::GoPage(int page) {
  TRACE_SCOPE("CMarketWnd::GoPage");
  if (page == -1) {
    std::uint32_t typed = 0;
    if (!CTradeWndQ::ReadAmount(m_pPageEdit != nullptr ? m_pPageEdit->GetText() : nullptr, typed)) return;
    page = static_cast<int>(typed);
  }
  const CMarketMgr& market = Market();
  AskPage(market.GetSource(), page, market.GetKind(), market.GetSearchText());
}

// The index must be 0 or 1, since 1 - index picks the other edit. Edit 0 sends source code 2 and
// edit 1 sends 3, both for page 1; an empty edit does nothing.
void CMarketWnd::Search(int index) {
  TRACE_SCOPE("CMarketWnd::Search");
  CCtrlEdit* edit = m_pSearch[index];
  const char* typed = edit != nullptr ? edit->GetText() : nullptr;
  if (typed == nullptr || typed[0] == '\0') return;
  // Kept because GoPage sends this text again and OnDraw puts it in the title.
  Market().SetSearchText(typed);
  AskPage(kSearchCodeBase + index, 1, Market().GetKind(), typed);
  if (CCtrlEdit* other = m_pSearch[1 - index]) other->SetText("");
}

bool CMarketWnd::Msg(int code, WPARAM first, LPARAM second) {
  const CControl* from = ParamCtrl(second);
  const int page = Market().GetPage();
  if (code == kCmdRefresh) {
    m_pSelected = nullptr;
    UpdatePage();
  } else if (tradeui::Clicked(code, second, m_pBuy)) {
    // The pointer travels as the message parameter and CreateWithParam casts it back; without a
    // selection the button does nothing.
    if (m_pSelected != nullptr) RootWndMsg(CMarketPopWnd::kCmd, 1, reinterpret_cast<LPARAM>(m_pSelected));
  } else if (tradeui::Clicked(code, second, m_pGo) ||
             (code == kNtEditEnter && from == m_pPageEdit && m_pPageEdit != nullptr)) {
    GoPage(-1);
  } else if (tradeui::Clicked(code, second, m_pPrev)) {
    // Neither direction asks for a page below 1: from page 1 this asks for page 1 again, and from
    // page 0 both buttons ask for page 1.
    GoPage(std::max(page - 1, 1));
  } else if (tradeui::Clicked(code, second, m_pNext)) {
    GoPage(std::max(page + 1, 1));
  } else if (tradeui::Clicked(code, second, m_pClose)) {
    OnClickCloseButton();
  } else if (code == kNtScrollPos) {
    ShowFrom(static_cast<int>(first));
  } else if (code == kNtItemIcon) {
    const auto* icon = static_cast<const CControl*>(from);
    // Cleared before the search through the rows, so a click on an empty slot, or on an icon that
    // is not one of these rows, deselects.
    m_pSelected = nullptr;
    for (CCtrlGoodIcon* mine : m_pIcons) {
      if (mine != icon || mine == nullptr) continue;
      const CGoodRecord* good = Market().GetGood(mine->GetIndex());
      if (good != nullptr && !good->IsEmpty()) m_pSelected = good;
    }
  } else {
    // Each search edit answers to its button and to Enter; the null test keeps a missing sender
    // from matching a missing edit.
    for (int i = 0; i < 2; ++i) {
      if (tradeui::Clicked(code, second, m_pSearchBtn[i]) ||
          (code == kNtEditEnter && from == m_pSearch[i] && from != nullptr)) {
        Search(i);
        return true;
      }
    }
    return CCtrlWindowS::Msg(code, first, second);
  }
  return true;
}

void CMarketWnd::OnDraw() {
  const CMarketMgr& market = Market();
  const int kind = market.GetKind();
  // Kinds 1 to 8 have a title of their own; otherwise the search text stands before the general
  // title, so "铁" gives "铁出售清单".
  const std::string title =
      kind >= 1 && kind <= 8 ? CMarketMgr::KindName(kind) : market.GetSearchText() + CMarketMgr::KindName(0);
  Centred(*this, 95, 21, title);
  for (int row = 0; row < kRows; ++row) {
    CCtrlGoodIcon* icon = m_pIcons[row];
    const CGoodRecord* good = icon != nullptr ? market.GetGood(icon->GetIndex()) : nullptr;
    if (good == nullptr || good->IsEmpty()) continue;
    // Half the icon's height less 6 sets the text line near the icon's middle: an icon 40 high at
    // y 116 gives 130.
    const int middle = icon->m_nY + icon->m_nHeight / 2 - 6;
    RightAt(*this, 125, middle, FormatThousands(good->Wire().price));
    Centred(*this, 237, middle, market.GetRowText(icon->GetIndex()));
    // The selection frame in the interface's highlight shade, a quarter see-through.
    if (good == m_pSelected)
      DrawTextureByNum(icon->m_nX - 5, icon->m_nY - 3, kSelectFrame, 3, GetLiveShade(kHighlightShade) & 0xC0FFFFFF);
  }
}

// ---- Purchase ----

CMarketPopWnd::CMarketPopWnd(const CGoodRecord* good) : m_pGood(good) {}

// Returns null when memory runs out. The window keeps the pointer without owning the good.
CCtrlBaseTag* CMarketPopWnd::CreateWithParam(std::uintptr_t good) {
  return new (std::nothrow) CMarketPopWnd(reinterpret_cast<const CGoodRecord*>(good));
}

void CMarketPopWnd::OnCreate() {
  TRACE_SCOPE("CMarketPopWnd::OnCreate");
  const CMarketMgr& market = Market();
  // The icon needs an index, so the slot is found again by comparing addresses; a good that is not
  // in the array falls back to slot 0.
  int slot = 0;
  for (int i = 0; i < CMarketMgr::kMaxGoods; ++i)
    if (market.GetGood(i) == m_pGood) slot = i;
  m_pIcon = new CCtrlGoodIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, 30, 28, CMarketWnd::kMarketPack, slot);
  m_pIcon->SetEnable(false);
  m_pCount = AddEdit(this, 111, 43, 79, 14);
  m_pCount->SetNumberOnly(true);
  // The edit starts at the largest count allowed, so confirming at once buys that many.
  m_pCount->SetText(std::to_string(m_pGood != nullptr ? CMarketMgr::MaxCount(*m_pGood) : 1).c_str());
  m_pOk = CCtrlButtonS::AddTo(this, 30, 114, kOkButtonSkin);
  m_pClose = CCtrlButtonS::AddTo(this, 116, 114, kCloseButtonSkin);
}

void CMarketPopWnd::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

// With a largest count of 30, 45 becomes 30 and 0 becomes 1. Text that ReadAmount refuses is taken
// as the largest 32-bit number and so also ends at 30.
int CMarketPopWnd::ClampCount() {
  const int most = m_pGood != nullptr ? CMarketMgr::MaxCount(*m_pGood) : 1;
  std::uint32_t typed = 0;
  if (!CTradeWndQ::ReadAmount(m_pCount != nullptr ? m_pCount->GetText() : nullptr, typed)) typed = 0xFFFFFFFFu;
  const int count = static_cast<int>(std::clamp<std::uint32_t>(typed, 1, static_cast<std::uint32_t>(most)));
  const std::string text = std::to_string(count);
  // A text that already matches is left alone, so handling a change notice does not rewrite the
  // edit each time.
  if (m_pCount != nullptr && text != m_pCount->GetText()) m_pCount->SetText(text.c_str());
  return count;
}

void CMarketPopWnd::Confirm() {
  TRACE_SCOPE("CMarketPopWnd::Confirm");
  if (m_pGood == nullptr) return;
  const int count = ClampCount();
  // Multiplied in 64 bits, because a price of 2,000,000 times 2,000 is 4,000,000,000, beyond a
  // signed 32-bit number.
  const std::int64_t total = std::int64_t{m_pGood->Wire().price} * count;
  if (tradeui::OwnGold() < total) {
    OnClickCloseButton();
    PopAlert(g_CaptionTable.GetCaption(CCaptionTable::kNoMoney));
    return;
  }
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Exchange_Proxy_Sale(static_cast<std::int32_t>(m_pGood->Wire().id), 2, m_pGood->Wire().price,
                                             count);
  // What follows the close reads the manager and no member of this window. The request repeats the
  // current page so the list can show what the purchase left.
  OnClickCloseButton();
  const CMarketMgr& market = Market();
  AskPage(market.GetSource(), market.GetPage(), market.GetKind(), market.GetSearchText());
}

bool CMarketPopWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtEditChanged && ParamCtrl(second) == m_pCount && m_pCount != nullptr) {
    ClampCount();
    return true;
  }
  if (tradeui::Clicked(code, second, m_pOk)) {
    Confirm();
    return true;
  }
  if (tradeui::Clicked(code, second, m_pClose)) {
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// Clamps the count as ClampCount does but leaves the edit untouched, so drawing changes nothing.
// The total takes the warning colour under the same gold test that makes Confirm refuse.
void CMarketPopWnd::OnDraw() {
  if (m_pGood == nullptr) return;
  std::uint32_t typed = 0;
  CTradeWndQ::ReadAmount(m_pCount != nullptr ? m_pCount->GetText() : nullptr, typed);
  const std::int64_t count = std::clamp<std::int64_t>(typed, 1, CMarketMgr::MaxCount(*m_pGood));
  const std::int64_t total = count * m_pGood->Wire().price;
  RightAt(*this, 170, 72, FormatThousands(total),
          tradeui::OwnGold() < total ? GetPaletteColor(kShortOfMoneyColour) : kWhite);
}
