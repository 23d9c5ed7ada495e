/*
 * Sells ingredients for food stamps, imports garden fruit and sells kitchenware on three tabs, of
 * which OnCreate builds the current one. On the two list tabs the edits are the source: each draw
 * runs UpdateEditInput, which copies them to the sliders and to m_quantities, a map by list row
 * that also keeps amounts scrolled out of view. SendGoods turns this map into one request. The
 * kitchenware tab sends its requests directly and updates its cells when notice 110 arrives; the
 * confirm boxes answer through Msg.
 */
#include "restaurant/RestaurantResBuyWnd.h"

#include <algorithm>
#include <cstdlib>

#include "core/ConfigData.h"
#include "core/NumberHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/MsgHeader.h"
#include "platform/Time.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "restaurant/RestaurantGoodsBody.h"
#include "restaurant/RestaurantStaffUi.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "trade/EmbedIE.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MsgBoxS.h"
#include "ui/MultiLineTip.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantResBuyWnd, CRestaurantContainer)

namespace {

constexpr int kListSkin = 8508;
constexpr int kShopSkin = 8520;
constexpr int kSliderSkin = 924;
// Sub-type of the kitchenware requests. The parameter after it is 0 for the offers of a level
// segment, 1 for a plain refresh, 2 for a senior one and 3 for a purchase.
constexpr int kShopSub = 60;
// Sub-type of the goods requests: OnCreate sends it with 0 and 3, a purchase with 2 and an import
// with 4.
constexpr int kGoodsSub = 3;
constexpr int kStorageNotice = 105;
constexpr int kSmithNotice = 119;
constexpr int kCouponMoney = 2;
// From this grade on, an unsold offer makes OnRenew ask before it is replaced.
constexpr int kHighGrade = 3;
constexpr long long kRenewHours = 6;
constexpr DWORD kGardenPink = 0xFFD03C9A;
// Indexed by the kind of refresh: 0 plain, 1 senior.
constexpr const char* kRenewTexts[] = {
    "                  —提示—\n立即刷新装备需要消耗1点券，需要立即刷新吗？\n    （立即刷新对刷新倒计时不产生影响）",
    "                  —提示—\n高级刷新需要消耗5点券，需要进行高级刷新吗？\n    （高级刷新对刷新倒计时不产生影响）"};

std::string LevelText(const CKitchenwareLevel& level) { return Fmt("%d — %d", level.m_min, level.m_max); }

// A missing edit, an empty text or one that doesn't start with a number gives 0.
long TypedNumber(const CCtrlEdit* edit) { return edit != nullptr ? std::strtol(edit->GetText(), nullptr, 10) : 0; }

// Without game data there is no hint, and a refresh goes on as if it had been switched off.
bool HintOn() { return g_pGameData != nullptr && g_pGameData->GetConfig().GetBuyKitchenwareHint(); }

}  // namespace

CRestaurantResBuyWnd::CRestaurantResBuyWnd() { m_nPageCount = 3; }

// Returns the ingredients for the kitchenware tab too, which is why RowCount answers 0 for that
// tab by itself.
const std::vector<RestaurantGoodEntry>& CRestaurantResBuyWnd::List() const {
  return m_nCurPage == kGardenPage ? OwnRestaurant().m_fruitGoods : OwnRestaurant().m_ingredientGoods;
}

int CRestaurantResBuyWnd::RowCount() const { return m_nCurPage == kShopPage ? 0 : static_cast<int>(List().size()); }

// A row that was never touched has no place in the map and counts as 0.
int CRestaurantResBuyWnd::GetQuantity(int row) const {
  const auto found = m_quantities.find(row);
  return found != m_quantities.end() ? found->second : 0;
}

void CRestaurantResBuyWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantResBuyWnd::OnCreate");
  // Controls of the other tabs must be null here: Msg compares senders with these pointers, and
  // the update methods skip edits and cells that are null.
  m_pStorage = m_pBuy = m_pImport = m_pMine = m_pLevelDrop = m_pRefresh = m_pSenior = nullptr;
  m_pTabs = nullptr;
  m_pEdits.fill(nullptr);
  m_pSliders.fill(nullptr);
  m_pCells.fill(nullptr);
  m_pScroll = nullptr;
  m_pRequired = m_pHeld = nullptr;
  m_pLevel = nullptr;
  m_dwUpdateTick = 0;
  // -1 means that no renewal time is known yet, so CountdownText stays empty.
  m_llRenewSeconds = -1;
  m_nTop = 0;
  m_nSelected = m_nHover = -1;
  m_quantities.clear();
  m_qwRequired = 0;
  m_bListReady = 0;
  m_dwRenewClick = 0;
  m_bRenewClicked = 0;
  SetPageSkin(m_nCurPage == kShopPage ? kShopSkin : kListSkin, m_nCurPage);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 39, 5, 1);
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 20, 40, 953, 3, m_nCurPage, 80, false);
  RestaurantRequest(kGoodsSub, 0);
  RestaurantRequest(kGoodsSub, 3);
  if (m_nCurPage == kShopPage)
    InitBuyKitchenware();
  else
    CreatePublic();
}

void CRestaurantResBuyWnd::CreatePublic() {
  TRACE_SCOPE("CRestaurantResBuyWnd::CreatePublic");
  AddButton(588, 40, &m_pStorage, 974, true, true, nullptr);
  if (m_nCurPage == kStuffPage)
    AddButton(568, 280, &m_pBuy, 923, true, true, nullptr);
  else
    AddButton(305, 280, &m_pImport, 956, true, true, nullptr);
  // Edit i and slider i stand on the same row, 21 pixels below the one before, and serve list row
  // m_nTop + i.
  for (int i = 0; i < kRows; ++i) {
    auto* edit = new CCtrlEdit();
    AddControl(edit, -1);
    edit->Create(this, 1, -1, kWhite, 0, 594, 87 + 21 * i, 35, 17);
    edit->SetNumberOnly(true);
    // Three digits still let in numbers above the limit of 600 that the tip names; UpdateEditInput
    // cuts those.
    edit->SetMaxLen(3);
    edit->SetText("0");
    edit->SetCaretColor(static_cast<DWORD>(-1));
    edit->SetTips("一次最多只能购买600");
    m_pEdits[static_cast<std::size_t>(i)] = edit;
    auto* slider = new CCtrlScroll(kSliderSkin);
    slider->m_bVertical = 0;
    AddControl(slider, -1);
    slider->Create(this, 388, 87 + 21 * i, 157, 11, kSliderSkin);
    // With this range the slider's position is the quantity itself.
    slider->SetRange(kMaxQuantity);
    m_pSliders[static_cast<std::size_t>(i)] = slider;
  }
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 656, 88, 17, 187, 115);
  // A list that fits the page gets range 0 instead of a negative one.
  m_pScroll->SetRange(std::max(RowCount() - kRows, 0));
  if (m_nCurPage == kStuffPage) {
    // Runs over the addresses of the two members so that both totals get the same setup. They are
    // disabled because they only display what UpdateEditInput works out.
    for (auto [display, x] : {std::pair{&m_pRequired, 90}, std::pair{&m_pHeld, 370}}) {
      *display = new CCtrlEdit();
      AddControl(*display, -1);
      (*display)->Create(this, 1, -1, kWhite, 0, x, 285, 158, 20);
      (*display)->SetNumberOnly(true);
      (*display)->SetEnable(false);
    }
  }
  InitStaffTable(m_table, 26, 85, 26 + 366, 85 + 291, kRows, {110, 135, 95});
  m_table.m_nRowCount = RowCount();
  if (RowCount() > 0) {
    m_bListReady = 1;
    m_nSelected = 0;
  }
}

void CRestaurantResBuyWnd::InitBuyKitchenware() {
  TRACE_SCOPE("CRestaurantResBuyWnd::InitBuyKitchenware");
  AddButton(588, 40, &m_pMine, 995, true, true, nullptr);
  AddButton(264, 80, &m_pLevelDrop, kDropButton, true, true, nullptr);
  // Both refresh buttons start disabled; OnBuyKicthenwareUpdate enables them once offers have
  // arrived.
  AddButton(481, 299, &m_pRefresh, 935, true, false, nullptr);
  AddButton(582, 299, &m_pSenior, 936, true, false, nullptr);
  m_pLevel = new CChoiceEdit();
  AddControl(m_pLevel, -1);
  m_pLevel->Create(this, 1, -1, -1, kChoiceStyle, 136, 82, 127, 12);
  // The first segment is only a placeholder until the reply names the segment it was made for.
  if (!g_XmlRestaurantMgr.m_kitchenwareLevels.empty())
    m_pLevel->SetText(LevelText(g_XmlRestaurantMgr.m_kitchenwareLevels.front()).c_str());
  for (int i = 0; i < kOffers; ++i) {
    auto* cell = new CRestaurantGoodCtrl();
    AddControl(cell, -1);
    cell->Create(this, 51 + 129 * i, 125, CRestaurantGoodCtrl::kBuyKitchenware, i);
    m_pCells[static_cast<std::size_t>(i)] = cell;
  }
  // -1 names no segment.
  RequestKitchenwareData(-1);
}

// A segment goes out as its highest level, and the reply brings that number back in at10. A
// negative index sends 0, and an index past the table sends nothing.
void CRestaurantResBuyWnd::RequestKitchenwareData(int segment) {
  const auto& levels = g_XmlRestaurantMgr.m_kitchenwareLevels;
  if (segment >= static_cast<int>(levels.size())) return;
  const int max = segment >= 0 ? levels[static_cast<std::size_t>(segment)].m_max : 0;
  RestaurantRequest(kShopSub, 0, static_cast<WORD>(max), 0, SelfName());
}

// Looks at the rows on screen; amounts of other rows were already limited when they were stored.
bool CRestaurantResBuyWnd::VisibleRowsOutOfRange() const {
  return std::any_of(m_pEdits.begin(), m_pEdits.end(), [](const CCtrlEdit* edit) {
    const long typed = TypedNumber(edit);
    return typed < 0 || typed > kMaxQuantity;
  });
}

int CRestaurantResBuyWnd::VisibleSum() const {
  int sum = 0;
  for (const CCtrlEdit* edit : m_pEdits) sum += static_cast<int>(TypedNumber(edit));
  return sum;
}

// Brings edits, sliders, m_quantities and the stamp totals into line, with the edits as the
// source. A typed 750 becomes 600 in the edit, on the slider and in the map, given the limit of
// 600.
void CRestaurantResBuyWnd::UpdateEditInput() {
  const int rows = RowCount();
  for (int i = 0; i < kRows; ++i) {
    CCtrlEdit* edit = m_pEdits[static_cast<std::size_t>(i)];
    if (edit == nullptr) continue;
    const long typed = TypedNumber(edit);
    const int number = static_cast<int>(std::clamp<long>(typed, 0, kMaxQuantity));
    if (number != typed) edit->SetText(Fmt("%d", number).c_str());
    m_pSliders[static_cast<std::size_t>(i)]->SetPos(number);
    // Edits below the end of the list belong to no row and aren't stored.
    if (m_nTop + i < rows) m_quantities[m_nTop + i] = static_cast<WORD>(number);
    const std::string plain = Fmt("%d", number);
    // Tidies texts whose value is fine but whose form isn't: "007" equals 7 and passes the check
    // above, yet is longer than "7". An empty edit becomes "0" this way.
    if (std::string(edit->GetText()).size() != plain.size()) edit->SetText(plain.c_str());
  }
  // Fruit costs no stamps, so the totals exist on the ingredient tab alone.
  if (m_nCurPage != kStuffPage) return;
  const auto& list = List();
  // Summed anew from the whole map, so rows scrolled out of view count too.
  m_qwRequired = 0;
  for (const auto& [row, quantity] : m_quantities) {
    // Here valueA is the price: 20 pieces at 150 add 3000. The quantity is widened first so that
    // the product is formed in 64 bits. The row is checked because the list may have become
    // shorter since the amount was stored.
    if (row < static_cast<int>(list.size())) m_qwRequired += static_cast<unsigned long long>(quantity) * list[static_cast<std::size_t>(row)].valueA;
  }
  const DWORD held = OwnRestaurant().GetInfo().foodStamps;
  if (m_pRequired != nullptr) {
    m_pRequired->SetText(FormatThousands(static_cast<long long>(m_qwRequired)).c_str());
    m_pRequired->m_dwTextColor = m_qwRequired > held ? kRed : kWhite;
  }
  if (m_pHeld != nullptr) m_pHeld->SetText(FormatThousands(held).c_str());
}

// Takes a moved slider over into the map and the edit. The edit must be written too: the next
// UpdateEditInput reads it and would otherwise put the slider back.
void CRestaurantResBuyWnd::OnScrollSetNum(int slider) {
  if (slider < 0 || slider >= kRows || m_pSliders[static_cast<std::size_t>(slider)] == nullptr) return;
  const int value = std::min(m_pSliders[static_cast<std::size_t>(slider)]->GetPos(), kMaxQuantity);
  if (m_nTop + slider < RowCount()) m_quantities[m_nTop + slider] = static_cast<WORD>(value);
  m_pEdits[static_cast<std::size_t>(slider)]->SetText(Fmt("%d", value).c_str());
}

// Loads the edits and sliders with the amounts of the rows now in view. This has to be finished
// before the next UpdateEditInput, which would otherwise store the old texts under the new rows.
void CRestaurantResBuyWnd::OnScrollMove(int position) {
  m_nTop = std::max(position, 0);
  m_table.m_nFirstRow = m_nTop;
  for (int i = 0; i < kRows; ++i) {
    if (m_pEdits[static_cast<std::size_t>(i)] == nullptr) continue;
    const int quantity = GetQuantity(m_nTop + i);
    m_pEdits[static_cast<std::size_t>(i)]->SetText(Fmt("%d", quantity).c_str());
    m_pSliders[static_cast<std::size_t>(i)]->SetPos(quantity);
  }
}

// The sliders aren't touched here; they follow at the next UpdateEditInput.
void CRestaurantResBuyWnd::ResetEdits() {
  for (CCtrlEdit* edit : m_pEdits) {
    if (edit != nullptr) edit->SetText("0");
  }
  // What was just sent must not go out again with the next purchase from rows out of view.
  m_quantities.clear();
}

// Sends all stored amounts in one body, with p8 telling a purchase (2) from an import (4). The map
// is kept by list row, so rows are translated to goods ids here.
void CRestaurantResBuyWnd::SendGoods(WORD p8) {
  const auto& list = List();
  CGoodsBody body;
  for (const auto& [row, quantity] : m_quantities) {
    // Zeros are common, since UpdateEditInput stores one for each untouched row in view.
    if (quantity != 0 && row < static_cast<int>(list.size())) body.Add(list[static_cast<std::size_t>(row)].id, quantity);
  }
  if (!body.Empty()) RestaurantRequest(kGoodsSub, p8, 0, 0, body.Bytes());
  ResetEdits();
}

void CRestaurantResBuyWnd::OnConfirmBuy() {
  TRACE_SCOPE("CRestaurantResBuyWnd::OnConfirmBuy");
  // Must come before UpdateEditInput, which would quietly cut a wrong number to the limit and
  // leave nothing to report.
  if (VisibleRowsOutOfRange()) {
    PopAlert("数量输入有误！");
    return;
  }
  // Brings m_qwRequired up to date for the comparison with the stamps held.
  UpdateEditInput();
  if (OwnRestaurant().GetInfo().foodStamps < m_qwRequired) {
    PopAlert("您当前粮票不足，不能购买");
    return;
  }
  if (VisibleSum() == 0) return;
  SendGoods(2);
}

void CRestaurantResBuyWnd::OnConfirmImport() {
  TRACE_SCOPE("CRestaurantResBuyWnd::OnConfirmImport");
  const auto& list = List();
  for (int i = 0; i < kRows && m_nTop + i < static_cast<int>(list.size()); ++i) {
    const long typed = TypedNumber(m_pEdits[static_cast<std::size_t>(i)]);
    // On the garden tab valueA is the stock in the garden, not a price: 50 typed against a stock
    // of 30 raises the alert and sends nothing.
    if (typed > static_cast<long>(list[static_cast<std::size_t>(m_nTop + i)].valueA)) {
      PopAlert("要导入的数量大于花园库存，无法导入！");
      return;
    }
    if (typed < 0 || typed > kMaxQuantity) {
      PopAlert("数量输入有误！");
      return;
    }
  }
  // Runs after the checks, as in OnConfirmBuy, because it changes the texts they read.
  UpdateEditInput();
  if (VisibleSum() == 0) return;
  SendGoods(4);
}

// Seconds until the next of the hours 0, 6, 12 and 18. At 14:20:30 the next is (14 / 6 + 1) * 6 =
// 18, which leaves 4 * 3600 - 20 * 60 - 30 = 13170. From 18 o'clock on the next hour is 24,
// midnight. A time that can't be converted gives 0.
long long CRestaurantResBuyWnd::SecondsToRenewal(long long serverTime) {
  SYSTEMTIME local{};
  if (!LocalTimeOfSeconds(serverTime, &local)) return 0;
  const long long nextHour = (local.wHour / kRenewHours + 1) * kRenewHours;
  return (nextHour - local.wHour) * 3600 - local.wMinute * 60LL - local.wSecond;
}

// Counts down from the last update by the local tick count, so no further server time is needed.
// With 13170 seconds at the update and 600 passed, 12570 remain, shown as 209 minutes. The text is
// empty before the first update and once the time has run out.
std::string CRestaurantResBuyWnd::CountdownText() const {
  if (m_llRenewSeconds < 0) return {};
  const long long since = (GetTickCount() - m_dwUpdateTick) / 1000;
  if (since > m_llRenewSeconds) return {};
  const long long minutes = (m_llRenewSeconds - since) / 60;
  return minutes < 1 ? std::string("少于一分钟") : Fmt("%lld分钟", minutes);
}

void CRestaurantResBuyWnd::OnBuyKicthenwareUpdate(const MsgHeader& header) {
  TRACE_SCOPE("CRestaurantResBuyWnd::OnBuyKicthenwareUpdate");
  // Taken together with m_llRenewSeconds below: CountdownText measures from this tick.
  m_dwUpdateTick = GetTickCount();
  for (const CKitchenwareLevel& level : g_XmlRestaurantMgr.m_kitchenwareLevels) {
    if (level.m_max == header.at10 && m_pLevel != nullptr) m_pLevel->SetText(LevelText(level).c_str());
  }
  // The cast to an unsigned type keeps a time with the top bit set from turning negative.
  m_llRenewSeconds = SecondsToRenewal(static_cast<DWORD>(header.value));
  const auto& offers = g_RestaurantData.m_kitchenwareOffers;
  for (int i = 0; i < kOffers; ++i) {
    CRestaurantGoodCtrl* cell = m_pCells[static_cast<std::size_t>(i)];
    if (cell == nullptr) continue;
    // A cell without an offer is shown as sold out, just like one already bought.
    const bool soldOut = i >= static_cast<int>(offers.size()) || offers[static_cast<std::size_t>(i)].bought == 1;
    cell->SetKichenwareSellOut(soldOut);
  }
  for (CCtrlButtonS* button : {m_pRefresh, m_pSenior}) {
    if (button != nullptr) button->SetEnable(true);
  }
}

// Starts a refresh of kind 0 (plain) or 1 (senior), which may first need an answer from the
// player. The request itself goes out in OnBuyKicthenwareRefreshConfirm.
void CRestaurantResBuyWnd::OnRenew(int kind) {
  TRACE_SCOPE("CRestaurantResBuyWnd::OnRenew");
  if (kind != 0 && kind != 1) return;
  const DWORD now = GetTickCount();
  // The flag tells a first click from a tick of 0. The unsigned difference stays right when the
  // tick count wraps.
  if (m_bRenewClicked != 0 && now - m_dwRenewClick < kRenewGapMs) {
    CRestaurantData::ShowTip("刷新间隔太短，请稍候刷新");
    return;
  }
  // Noted at the click, so a refresh that is then cancelled in the box still starts the waiting
  // time.
  m_dwRenewClick = now;
  m_bRenewClicked = 1;
  // While the hint is on, its box is the only question asked; the check for high grades below is
  // reached only with the hint off.
  if (HintOn()) {
    tagMsgBoxInfo box;
    box.strText = kRenewTexts[kind];
    box.nOkCmd = kRestaurantWndCmd;
    box.nOkValue = 137;
    // The kind travels in the pointer's value and comes back to Msg as the second parameter of
    // notice 137; it is never dereferenced.
    box.pOkObject = reinterpret_cast<void*>(static_cast<LPARAM>(kind));
    box.dwFlags = kMsgBoxCancel | kMsgBoxCheck;
    box.strCheckCaption = "以后不再显示该提示";
    g_MsgBoxMgr.PushMsg(box);
    return;
  }
  const auto& offers = g_RestaurantData.m_kitchenwareOffers;
  for (int i = 0; i < kOffers && i < static_cast<int>(offers.size()); ++i) {
    const KitchenwareOffer& offer = offers[static_cast<std::size_t>(i)];
    // Only an offer not yet bought can be lost by the refresh, and one such offer is enough to
    // ask.
    if (m_pCells[static_cast<std::size_t>(i)] != nullptr && offer.bought != 1 && offer.Grade() >= kHighGrade) {
      PushConfirm("当前列表中有高级厨具，确定要继续刷新吗？", kRestaurantWndCmd, 138,
                  reinterpret_cast<void*>(static_cast<LPARAM>(kind)), kMsgBoxCancel);
      return;
    }
  }
  OnBuyKicthenwareRefreshConfirm(kind);
}

// The tick in the box stops later hints; this refresh goes ahead either way.
void CRestaurantResBuyWnd::OnBuyKicthenwareHintConfirm(int kind) {
  const CCtrlMsgBoxS* box = g_MsgBoxMgr.GetAnsweredBox();
  if (box != nullptr && box->IsChecked() && g_pGameData != nullptr) g_pGameData->GetConfig().SetBuyKitchenwareHint(false);
  OnBuyKicthenwareRefreshConfirm(kind);
}

void CRestaurantResBuyWnd::OnBuyKicthenwareRefreshConfirm(int kind) {
  // Shifted by one because 0 in this place asks for the offers of a segment: kind 0 goes out as 1,
  // kind 1 as 2. The kind is checked again since it arrives through a message.
  if (kind == 0 || kind == 1) RestaurantRequest(kShopSub, static_cast<WORD>(kind + 1), 0, 0, SelfName());
}

// Takes the place of the offer in the list but sends the goods id, which names the item itself.
// The place is checked against the offers held now.
void CRestaurantResBuyWnd::OnSendBuyKicthenware(int offer) {
  const auto& offers = g_RestaurantData.m_kitchenwareOffers;
  if (offer < 0 || offer >= static_cast<int>(offers.size())) return;
  RestaurantRequest(kShopSub, 3, 0, static_cast<std::int32_t>(offers[static_cast<std::size_t>(offer)].good.Wire().id),
                    SelfName());
}

// The choices are pushed in table order because OnSetLevel uses the place of the chosen one as an
// index into the same table.
void CRestaurantResBuyWnd::OnPopLevel() {
  CEditPoper::ClearChoice();
  for (const CKitchenwareLevel& level : g_XmlRestaurantMgr.m_kitchenwareLevels) CEditPoper::PushChoice(LevelText(level).c_str());
  OpenChoices(m_pLevel);
}

void CRestaurantResBuyWnd::OnSetLevel(int index) {
  if (index >= 0) RequestKitchenwareData(index);
}

bool CRestaurantResBuyWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantResBuyWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pStorage) return PushFrameMsg(kRestaurantWndCmd, kStorageNotice, 0), true;
    if (sender == m_pTabs) {
      // A click on the current tab is ignored, so typed amounts aren't lost.
      if (m_pTabs->m_nSelected != m_nCurPage) SwitchToPage(m_pTabs->m_nSelected);
      return true;
    }
    if (sender == m_pBuy) return OnConfirmBuy(), true;
    if (sender == m_pImport) {
      // Nothing is imported yet: the box answers with kImportCmd, and the branch below then calls
      // OnConfirmImport.
      PushConfirm("需要将这些果实从花园导到餐厅里吗？（导入餐厅的果实不能再导回到花园）", kImportCmd, 0, nullptr, kMsgBoxCancel);
      return true;
    }
    if (sender == m_pMine) return RootWndMsg(kRestaurantWndCmd, kSmithNotice, 0), true;
    if (sender == m_pLevelDrop) return OnPopLevel(), true;
    if (sender == m_pRefresh) return OnRenew(0), true;
    if (sender == m_pSenior) return OnRenew(1), true;
  }
  if (code == kNtScrollPos && sender != nullptr) {
    if (sender == m_pScroll) return OnScrollMove(static_cast<int>(first)), true;
    for (int i = 0; i < kRows; ++i) {
      // The slider's place in the array is its row on screen, which OnScrollSetNum turns into a
      // list row.
      if (sender == m_pSliders[static_cast<std::size_t>(i)]) return OnScrollSetNum(i), true;
    }
  }
  if (code == kNtChoiceTaken && sender != nullptr && sender == m_pLevel) return OnSetLevel(static_cast<int>(first)), true;
  if (code == kNtChoiceFill && sender != nullptr && sender == m_pLevel) return OnPopLevel(), true;
  if (code == kImportCmd && first == 0) return OnConfirmImport(), true;
  if (code == kRestaurantWndCmd) {
    switch (first) {
      case 110:
        // The second parameter is the address of the header that CRestaurantData::NoticeHeader
        // keeps.
        if (const auto* header = reinterpret_cast<const MsgHeader*>(second)) OnBuyKicthenwareUpdate(*header);
        return true;
      case 111: OnSendBuyKicthenware(static_cast<int>(second)); return true;
      case 137: OnBuyKicthenwareHintConfirm(static_cast<int>(second)); return true;
      case 138: OnBuyKicthenwareRefreshConfirm(static_cast<int>(second)); return true;
      case 139:
        // A number outside the tabs, or the current tab, is accepted without effect.
        if (second >= 0 && second <= kShopPage && second != m_nCurPage) SwitchToPage(static_cast<int>(second));
        return true;
      default: break;
    }
  }
  return CRestaurantContainer::Msg(code, first, second);
}

bool CRestaurantResBuyWnd::OnLeftButtonDown(int x, int y) {
  int row = -1;
  int column = -1;
  // A row on screen, not in the list: after scrolling, the bar stays and the details follow the
  // entry now under it.
  if (m_nCurPage != kShopPage && m_table.HitTest(x, y, row, column)) m_nSelected = row;
  return CRestaurantContainer::OnLeftButtonDown(x, y);
}

bool CRestaurantResBuyWnd::OnMouseMove(int x, int y) {
  int column = -1;
  // HitTest writes the row straight into m_nHover, so a miss has to put -1 back.
  if (m_nCurPage == kShopPage || !m_table.HitTest(x, y, m_nHover, column)) m_nHover = -1;
  g_MultiLineTip.Reset();
  // The area around the question about more food stamps that DrawPageList draws at 320, 315.
  if (m_nCurPage == kStuffPage && x >= 303 && x < 303 + 282 && y >= 314 && y < 314 + 17) {
    g_MultiLineTip.AddLine(4, "粮票获得方式", 1);
    for (const char* line : {"1.每天第一次登陆餐厅可获得大量粮票", "2.在线每10分钟获得1次粮票，餐厅等级越高获得越多", "3.火山岛的怪物会掉落",
                             "4.打完祭坛会获得", "5.完成羽神任务有粮票奖励"})
      g_MultiLineTip.AddLine(1, line);
  }
  return CRestaurantContainer::OnMouseMove(x, y);
}

// The wheel scrolls the list while the pointer rests on one of its rows.
bool CRestaurantResBuyWnd::OnWheel(SHORT delta) {
  if (m_nHover >= 0 && m_pScroll != nullptr) return m_pScroll->OnWheel(delta);
  return CRestaurantContainer::OnWheel(delta);
}

void CRestaurantResBuyWnd::DrawPageList() {
  const bool stuff = m_nCurPage == kStuffPage;
  constexpr int kHeadX[] = {53, 200, 295, 453, 578};
  constexpr const char* kStuffHeads[] = {"原料名称", "单价", "目前库存", "购买", "购买数量"};
  constexpr const char* kGardenHeads[] = {"果实名称", "花园库存", "餐厅库存", "导入", "导入数量"};
  for (int i = 0; i < 5; ++i) DrawString(kHeadX[i], 69, stuff ? kStuffHeads[i] : kGardenHeads[i], kLabelCyan, 0, 0, 0, 1);
  if (stuff) {
    DrawString(27, 289, "所需粮票", kYellow, 0, 0, 0, 1);
    DrawString(305, 289, "当前粮票", kYellow, 0, 0, 0, 1);
    DrawString(127, 315, "在线每10分钟会获得一次粮票", kLabelCyan, 0, 0, 0, 1);
    DrawString(320, 315, "如何获得更多粮票?", kLabelCyan, 0, 0, 0, 1);
    DrawTextureByNum(85, 285, 8088, kInterface, kWhite);
    DrawTextureByNum(363, 285, 8088, kInterface, kWhite);
  } else {
    DrawString(200, 315, "花园里收获的果实，必须在此导入到餐厅才能进行烹饪！", kGardenPink, 0, 0, 0, 1);
  }
  for (int i = 0; i < kRows; ++i) {
    DrawTextureByNum(388, 90 + 21 * i, 8080, kInterface, kWhite);
    DrawTextureByNum(557, 87 + 21 * i, 8081, kInterface, kWhite);
  }
  if (m_nSelected >= 0) DrawBar(25, 85 + 21 * m_nSelected, 2 * 172, kWhite);
  const auto& list = List();
  const auto& stock = stuff ? OwnRestaurant().m_ingredientStock : OwnRestaurant().m_fruitStock;
  // valueA is the price on the ingredient tab and the garden stock on the other, where it gets
  // thousands separators.
  auto stockOf = [&stock](WORD id) {
    DWORD count = 0;
    // Adds up all entries of the id, so goods split over several entries show their total; goods
    // not in stock show 0.
    for (const StockEntry& entry : stock) count += entry.id == id ? entry.count : 0;
    return count;
  };
  // Set on every draw because the list can change after CreatePublic first counted it.
  m_table.m_nRowCount = static_cast<int>(list.size());
  m_table.m_nFirstRow = m_nTop;
  for (int row = 0; row < kRows && m_nTop + row < static_cast<int>(list.size()); ++row) {
    const RestaurantGoodEntry& good = list[static_cast<std::size_t>(m_nTop + row)];
    m_table.DrawCell(m_nScreenX, m_nScreenY, row, 0, good.name.c_str(), -1, false);
    const std::string second = stuff ? Fmt("%u", good.valueA) : FormatThousands(good.valueA);
    m_table.DrawCell(m_nScreenX, m_nScreenY, row, 1, second.c_str(), -1, false);
    m_table.DrawCell(m_nScreenX, m_nScreenY, row, 2, FormatThousands(stockOf(good.id)).c_str(), -1, false);
  }
  const int selected = m_nSelected >= 0 ? m_nTop + m_nSelected : -1;
  if (selected >= 0 && selected < static_cast<int>(list.size())) {
    const RestaurantGoodEntry& good = list[static_cast<std::size_t>(selected)];
    // The two kinds of goods take their pictures from different packages, so the same texture
    // number means different pictures.
    if (stuff) DrawTextureByNum(29, 358, good.tex, kGoodsPackage, kWhite);
    else DrawTextureByNum(25, 354, good.tex, kDishPackage, kWhite);
    DrawString(85, 360, good.name.c_str(), kYellow, 0, 0, 0, 1);
    DrawString(85, 380, good.tip.c_str(), kWhite, 0, 0, 0, 1);
  }
  // Msg handles no change of the edits, so this call on every draw is what carries typed numbers
  // into the sliders, the map and the totals.
  UpdateEditInput();
}

void CRestaurantResBuyWnd::DrawPageKitchenware() {
  DrawTextureByNum(85, 302, 8088, kInterface, kWhite);
  DrawTextureByNum(312, 302, 8088, kInterface, kWhite);
  DrawString(67, 82, "选择等级段", kHeadCyan, 0, 0, 0, 1);
  DrawString(397, 82, "距离下次刷新时间", kHeadCyan, 0, 0, 0, 1);
  const std::string countdown = CountdownText();
  if (!countdown.empty()) DrawStringAlign(520, 82, 100, countdown.c_str(), 1, kWhite, 0, 0, 0, 1);
  DrawString(28, 306, "当前资金", kYellow, 0, 0, 0, 1);
  DrawStringAlign(88, 308, 150, FormatThousands(OwnRestaurant().GetInfo().funds).c_str(), 2, kWhite, 0, 0, 0, 1);
  DrawString(255, 306, "当前点券", kYellow, 0, 0, 0, 1);
  DrawStringAlign(315, 308, 150, FormatThousands(GetMoneyByType(kCouponMoney)).c_str(), 2, kWhite, 0, 0, 0, 1);
  // The runs of spaces here and in the next text leave room for the coloured words drawn over them
  // further down; a change of wording means moving their x positions as well.
  DrawString(35, 360, "1.厨具每天会自动刷新4次，分别在0点、6点、12点、18点，刷新的厨具会根据你的          配置。", kWhite, 0, 0, 0, 1);
  DrawString(35, 383, "2.可以消耗点券进行无限次手动刷新，其中        有更高的几率出现高级的厨具,刷新需要     ，高级刷新需要     。", kWhite,
             0, 0, 0, 1);
  DrawString(473, 360, "选择等级段", kRed, 0, 0, 0, 1);
  DrawString(263, 383, "高级刷新", kRed, 0, 0, 0, 1);
  DrawString(520, 383, "1点券", kHeadCyan, 0, 0, 0, 1);
  DrawString(637, 383, "5点券", kHeadCyan, 0, 0, 0, 1);
}

// The list is left out until m_bListReady is set, while the kitchenware tab draws at once and
// fills in its countdown later.
void CRestaurantResBuyWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantResBuyWnd::OnDraw");
  DrawString(310, 15, "采购", kWhite, 0, 0, 0, 1);
  if (m_nCurPage == kShopPage)
    DrawPageKitchenware();
  else if (m_bListReady != 0)
    DrawPageList();
}
