/*
 * Shows the restaurant rankings as a tabbed, scrolled table and opens a small child page for the
 * player's own rank words. The rows belong to g_RestaurantData; opening the page may send a
 * request for them, and every draw and mouse move looks the current list up again, so an answer
 * shows as soon as it has been parsed. The tab is static and outlives the window. Hover and
 * selection are rows on screen, not list indexes, so the scroll position has to be added before
 * they pick an entry.
 */
#include "restaurant/RestaurantRankWnd.h"

#include <algorithm>

#include "core/NumberHelpers.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiLineTip.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"
#include "ui/TimerMsg.h"
#include "world/SelfHelper.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantRankWnd, CRestaurantContainer)
IMPLEMENT_TAGCLASS(CRestaurantRankWordsWnd, CRestaurantContainer)

int CRestaurantRankWnd::s_nTab = 0;
// Tick of the last request, shared by every opening of the page; it means nothing until
// s_bRequested is set.
DWORD CRestaurantRankWnd::s_dwLastRequest = 0;
// Tells "never asked" from a tick of 0. Without it, a page first opened less than 30 seconds after
// the tick count began would send no request.
BYTE CRestaurantRankWnd::s_bRequested = 0;

namespace {

constexpr int kRestaurantRankSkin = 8502;
constexpr int kWordsSkin = 8515;
constexpr int kRankRowLeft = 30;
constexpr int kRankRowRight = 660;
constexpr int kRankRowTop = 85;
constexpr int kRankRowHeight = 21;
// Five pixels below kRankRowTop, so the text of a row sits inside its 21 pixel bar.
constexpr int kRankTextTop = 90;
constexpr int kDishTab = 3;
constexpr int kRankColumnWidths[5] = {70, 146, 146, 146, 125};
// Indexed by tab, then column; each row must match the cells that DrawRow fills for that tab.
constexpr const char* kRankTitles[CRestaurantRankWnd::kTabs][5] = {
    {"名次", "角色名", "餐厅名称", "资金数目", "餐厅等级"},
    {"名次", "角色名", "餐厅名称", "知名度", "餐厅等级"},
    {"名次", "角色名", "餐厅名称", "厨师名", "厨师知名度"},
    {"名次", "角色名", "餐厅名称", "菜谱", "菜谱等级"},
    {"名次", "角色名", "餐厅名称", "刷盘数目", "餐厅等级"},
};
// The restaurant state's list of each tab but the dish tab (kinds 0, 1, 2 and 4).
constexpr int kTabList[CRestaurantRankWnd::kTabs] = {0, 2, 3, -1, 1};
constexpr int kOpenChampionNotice = 117;

// Left edge of a column, the widths before it added to the row's left: column 2 starts at 30 + 70
// + 146 = 246.
int RankColumnX(int column) {
  int x = kRankRowLeft;
  for (int i = 0; i < column; ++i) x += kRankColumnWidths[i];
  return x;
}

// The caller must keep at + width inside the entry: WireText gets a bare pointer, while the two
// readers below also pass on the entry's size.
std::string EntryText(const RankEntry& entry, std::size_t at, std::size_t width) { return WireText(entry.data() + at, width); }
DWORD EntryU32(const RankEntry& entry, std::size_t at) { return ReadRecordU32(entry.data(), entry.size(), at); }
WORD EntryU16(const RankEntry& entry, std::size_t at) { return ReadRecordU16(entry.data(), entry.size(), at); }

}  // namespace

// ---- CRestaurantRankWordsWnd ------------------------------------------------------------------

void CRestaurantRankWordsWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantRankWordsWnd::OnCreate");
  SetPageSkin(kWordsSkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 34, 4, 1);
  AddButton(95, 185, &m_pOk, 4, true, true, nullptr);
  AddButton(261, 185, &m_pCancel, 5, true, true, nullptr);
  m_pEdit = new CCtrlEdit();
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, kWhite, 0, 30, 104, 391, 15);
  // 56 agrees with the hint drawn in OnDraw: 28 Chinese characters of two bytes each.
  m_pEdit->SetMaxLen(kWordsBytes);
  const RestaurantInfo& info = OwnRestaurant().GetInfo();
  // The edit starts with the words already stored, cut to the same limit that holds for typing.
  m_pEdit->SetText(CutText(WireText(info.rankWords, sizeof info.rankWords), kWordsBytes).c_str());
}

void CRestaurantRankWordsWnd::OnDraw() {
  DrawStringAlign(0, 13, m_nWidth, "排行感言", 1, kWhite, 0, 0, 0, 1);
  DrawString(24, 57, "此处用来设置你的排行感言,当你进入前10名时,你的发言会在次日", kWhite, 0, 0, 0, 1);
  DrawString(24, 73, "显示在排行榜下文", kWhite, 0, 0, 0, 1);
  DrawString(136, 141, "(输入不能超过28个中文字符)", 0xFFFF6400, 0, 0, 0, 1);
}

bool CRestaurantRankWordsWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtClicked && m_pOk != nullptr && ParamCtrl(second) == m_pOk) {
    // An empty text is sent too. The page closes without waiting for the answer; the reply with
    // the same number, 32, shows the tip of success later.
    RestaurantRequest(32, 0, 0, 0, m_pEdit != nullptr ? m_pEdit->GetText() : "");
    OnCloseButton();
    return true;
  }
  if (code == kNtClicked && m_pCancel != nullptr && ParamCtrl(second) == m_pCancel) {
    OnCloseButton();
    return true;
  }
  return CRestaurantContainer::Msg(code, first, second);
}

// ---- CRestaurantRankWnd -----------------------------------------------------------------------

CRestaurantRankWnd::CRestaurantRankWnd() { m_nPageCount = kTabs; }

void CRestaurantRankWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantRankWnd::OnCreate");
  SetPageSkin(kRestaurantRankSkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 39, 4, 1);
  m_nHover = m_nSelected = -1;
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  // The group starts on s_nTab, so a reopened page comes back to the tab last used.
  m_pTabs->Create(this, 18, 41, 942, kTabs, s_nTab, 85, false);
  InitDishChoice();
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 656, 102, 18, 182, kScrollBarSkin);
  AddButton(580, 376, &m_pWordsButton, 952, true, true, nullptr);
  const DWORD now = GetTickCount();
  // Wrap-safe: the difference of two tick counts is the time between them.
  if (s_bRequested == 0 || now - s_dwLastRequest > kRequestGapMs) {
    // One answer can carry the lists of all tabs, so changing the tab sends nothing.
    RestaurantRequest(34);
    // The gap runs from the sending, not from the answer: a request that stays unanswered still
    // holds back the next one.
    s_dwLastRequest = now;
    s_bRequested = 1;
  }
  SetFocus();
}

// Builds the controls that depend on the tab: the dish field and its query button on the dish tab,
// the champion button on the others. The old ones go first, so repeated calls don't pile up
// controls.
void CRestaurantRankWnd::InitDishChoice() {
  TRACE_SCOPE("CRestaurantRankWnd::InitDishChoice");
  RemoveControlVar(m_pDishChoice);
  RemoveControlVar(m_pQuery);
  RemoveControlVar(m_pChampion);
  if (s_nTab == kDishTab) {
    m_pDishChoice = new CChoiceEdit();
    AddControl(m_pDishChoice, -1);
    m_pDishChoice->Create(this, 1, -1, 0xFF000000, 2049, 480, 35, 176, 22);
    // This text is also a key of m_rankByDish: OnRanks files the entries with dish number 0 under
    // it, so the tab opens on that list.
    m_pDishChoice->SetText(kAllDishes);
    // Placed 7 pixels right of the dish field: 480 + 176 + 7 = 663.
    AddButton(480 + 176 + 7, 35 + 8, &m_pQuery, 405, true, true, nullptr);
  } else {
    AddButton(600, 40, &m_pChampion, 951, true, true, nullptr);
  }
}

// The choices are kept by CEditPoper itself, not by the field, so those of an earlier field must
// be cleared before new ones are pushed.
void CRestaurantRankWnd::FillDishChoice() {
  CEditPoper::ClearChoice();
  CEditPoper::PushChoice(kAllDishes);
  for (const auto& [id, dish] : g_XmlRestaurantMgr.m_dishes) CEditPoper::PushChoice(dish.m_name.c_str());
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(m_pDishChoice));
}

// Finds the list anew on each call. The pointer leads into g_RestaurantData and must not be kept
// across a rank reply, which clears or replaces the lists.
const std::vector<RankEntry>* CRestaurantRankWnd::CurrentList() const {
  if (s_nTab < 0 || s_nTab >= kTabs) return nullptr;
  // The dish tab must not get here, since its place in kTabList is -1.
  if (s_nTab != kDishTab) return &g_RestaurantData.m_ranks[kTabList[s_nTab]];
  // The dish is looked up by the text in the field; a name without entries gives null, which
  // callers treat as an empty list.
  const std::string dish = m_pDishChoice != nullptr && m_pDishChoice->GetText() != nullptr ? m_pDishChoice->GetText() : kAllDishes;
  const auto found = g_RestaurantData.m_rankByDish.find(dish);
  return found == g_RestaurantData.m_rankByDish.end() ? nullptr : &found->second;
}

int CRestaurantRankWnd::GetRankCount() const {
  const std::vector<RankEntry>* list = CurrentList();
  return list == nullptr ? 0 : std::min(static_cast<int>(list->size()), kMaxRows);
}

// Also keeps the scroll range in step with the list, which is why it isn't const. With 37 entries
// the range is 27, and position 27 still shows 10 rows; 4 entries at position 0 show 4. The lower
// bound of 0 covers a position left beyond the end of a list that shrank.
int CRestaurantRankWnd::GetShownRows() {
  const int count = GetRankCount();
  if (m_pScroll == nullptr) return std::min(kShownRows, count);
  m_pScroll->SetRange(count - kShownRows);
  return std::max(0, std::min(kShownRows, count - m_pScroll->GetPos()));
}

// Takes an index into the list, not a row on screen. A missing list counts 0 entries, so the check
// also guards the dereference below.
std::string CRestaurantRankWnd::GetRankName(int index) const {
  if (index < 0 || index >= GetRankCount()) return {};
  return EntryText((*CurrentList())[static_cast<std::size_t>(index)], 2, 16);
}

void CRestaurantRankWnd::ToggleRankWords() {
  TRACE_SCOPE("CRestaurantRankWnd::ToggleRankWords");
  if (m_pWords != nullptr) {
    // The next toggle can open the page again only if this leaves m_pWords null.
    RemoveControlVar(m_pWords);
    return;
  }
  m_pWords = new CRestaurantRankWordsWnd();
  AddControl(m_pWords, 0);
  m_pWords->Create(this, 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
}

// The words page has to go through the toggle, or m_pWords would still point at it and the next
// click on the button would try to close it again.
void CRestaurantRankWnd::OnCloseChildControl(CControl* child) {
  if (child != nullptr && child == m_pWords)
    ToggleRankWords();
  else
    CRestaurantContainer::OnCloseChildControl(child);
}

// s_nTab must change before InitDishChoice, which picks its controls by it. Scroll and selection
// start over because the lists differ in length.
void CRestaurantRankWnd::SelectTab(int tab) {
  s_nTab = tab;
  m_nHover = m_nSelected = -1;
  if (m_pScroll != nullptr) m_pScroll->SetPos(0);
  InitDishChoice();
}

bool CRestaurantRankWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantRankWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pTabs) {
      // A click on the current tab keeps its scroll position and selection.
      if (m_pTabs->m_nSelected != s_nTab) SelectTab(m_pTabs->m_nSelected);
      return true;
    }
    if (sender == m_pChampion) {
      g_TimerMsgMgr.AddMsg(1, kRestaurantWndCmd, kOpenChampionNotice, 0, 1);
      return true;
    }
    if (sender == m_pQuery) {
      FillDishChoice();
      return true;
    }
    if (sender == m_pWordsButton) {
      ToggleRankWords();
      return true;
    }
  }
  if (code == kNtChoiceFill && sender != nullptr && sender == m_pDishChoice) {
    FillDishChoice();
    return true;
  }
  // Nothing to do for a taken choice: CurrentList reads the text of the field on every draw.
  if (code == kNtChoiceTaken) return true;
  return CRestaurantContainer::Msg(code, first, second);
}

bool CRestaurantRankWnd::OnMouseMove(int x, int y) {
  const int shown = GetShownRows();
  // The edges don't count, and with no rows shown the area is empty. At y = 130 the row is (130 -
  // 85) / 21 = 2.
  m_nHover = (x > kRankRowLeft && x < kRankRowRight && y > kRankRowTop && y < kRankRowTop + kRankRowHeight * shown)
                 ? (y - kRankRowTop) / kRankRowHeight
                 : -1;
  g_MultiLineTip.Reset();
  if (m_nHover >= 0) g_MultiLineTip.AddLine(1, "双击进入此人餐厅", 1);
  return CRestaurantContainer::OnMouseMove(x, y);
}

bool CRestaurantRankWnd::OnMouseOut(int x, int y, CControl* newHover) {
  m_nHover = -1;
  return CRestaurantContainer::OnMouseOut(x, y, newHover);
}

bool CRestaurantRankWnd::OnLeftButtonUp(int x, int y) {
  // A click off the rows keeps the selection. As this is a row on screen, scrolling leaves the bar
  // in place and changes the entry under it.
  if (m_nHover >= 0) m_nSelected = m_nHover;
  return CRestaurantContainer::OnLeftButtonUp(x, y);
}

bool CRestaurantRankWnd::OnLeftButtonDClick(int x, int y) {
  TRACE_SCOPE("CRestaurantRankWnd::OnLeftButtonDClick");
  if (m_nHover >= 0) {
    const int position = m_pScroll != nullptr ? m_pScroll->GetPos() : 0;
    // An index beyond the list gives an empty name, and then no visit is sent.
    const std::string name = GetRankName(position + m_nHover);
    if (!name.empty()) g_RestaurantData.SendVisit(name.c_str());
  }
  return CRestaurantContainer::OnLeftButtonDClick(x, y);
}

bool CRestaurantRankWnd::OnWheel(SHORT delta) { return m_pScroll != nullptr && m_pScroll->OnWheel(delta); }

// The place of a field in an entry depends on the tab; only the name at 2 is common to all. place
// counts from 1 over the whole list, not over the rows in view.
void CRestaurantRankWnd::DrawRow(int row, const RankEntry& entry, int place) {
  const int y = kRankTextTop + kRankRowHeight * row;
  std::string cells[5];
  cells[0] = Fmt("%d", place);
  cells[1] = EntryText(entry, 2, 16);
  DWORD colour3 = kWhite;
  switch (s_nTab) {
    case 2:
      cells[2] = EntryText(entry, 108, 16);
      cells[3] = EntryText(entry, 92, 16);
      // The number at 86 isn't shown here; it only picks the colour of the fourth column.
      colour3 = CRestaurantData::RestaurantLevelColor(EntryU16(entry, 86));
      cells[4] = Fmt("%u", EntryU32(entry, 88));
      break;
    case kDishTab:
      cells[2] = EntryText(entry, 90, 16);
      // The entry's dish isn't read: the list was found by this same text.
      cells[3] = m_pDishChoice != nullptr && m_pDishChoice->GetText() != nullptr ? m_pDishChoice->GetText() : kAllDishes;
      cells[4] = Fmt("%d", EntryU16(entry, 88));
      break;
    // Tabs 0, 1 and 4 share one layout; only the funds of tab 0 get thousands separators.
    default:
      cells[2] = EntryText(entry, 92, 16);
      cells[3] = s_nTab == 0 ? FormatThousands(EntryU32(entry, 86)) : Fmt("%u", EntryU32(entry, 86));
      cells[4] = Fmt("%d", EntryU16(entry, 90));
      break;
  }
  for (int c = 0; c < 5; ++c)
    DrawStringAlign(RankColumnX(c), y, kRankColumnWidths[c], cells[c].c_str(), 1, c == 3 ? colour3 : kWhite, 0, 0, 0, 1);
}

void CRestaurantRankWnd::DrawSelected() {
  const std::vector<RankEntry>* list = CurrentList();
  const int position = m_pScroll != nullptr ? m_pScroll->GetPos() : 0;
  const int index = position + m_nSelected;
  // Checked again because the list may have become shorter since the row was selected.
  if (list == nullptr || m_nSelected < 0 || index >= GetRankCount()) return;
  const RankEntry& entry = (*list)[static_cast<std::size_t>(index)];
  CSelfHelper::DrawPortait(this, 30, 326, 70, 72, entry[1], EntryU16(entry, 18), EntryU16(entry, 20), 0.8f);
  DrawString(126, 335, EntryText(entry, 2, 16).c_str(), kCyan, 0, 0, 0, 1);
  DrawString(126, 356, EntryText(entry, 22, 64).c_str(), kWhite, 0, 0, 0, 1);
}

void CRestaurantRankWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantRankWnd::OnDraw");
  // Comes first because it sets the scroll range before the position is read below.
  const int shown = GetShownRows();
  // Bars stand only on rows that are drawn: a list without rows shows its header alone.
  if (m_nSelected >= 0 && m_nSelected < shown)
    DrawBar(kRankRowLeft, kRankRowTop + kRankRowHeight * m_nSelected, kRankRowRight - kRankRowLeft, kWhite);
  if (m_nHover >= 0 && m_nHover < shown)
    DrawBar(kRankRowLeft, kRankRowTop + kRankRowHeight * m_nHover, kRankRowRight - kRankRowLeft, kHoverTint);
  if (s_nTab >= 0 && s_nTab < kTabs) {
    for (int c = 0; c < 5; ++c) DrawStringAlign(RankColumnX(c), 68, kRankColumnWidths[c], kRankTitles[s_nTab][c], 1, kCyan, 0, 0, 0, 1);
  }
  if (s_nTab == kDishTab) DrawTextureByNum(478, 39, 8053, kInterface, kWhite);
  const std::vector<RankEntry>* list = CurrentList();
  const int position = m_pScroll != nullptr ? m_pScroll->GetPos() : 0;
  // The first row is selected by default, but after the bars were drawn: its details show in this
  // draw, its bar from the next one.
  if (list != nullptr && shown > 0 && m_nSelected < 0) m_nSelected = 0;
  for (int row = 0; list != nullptr && row < shown; ++row) {
    const int index = position + row;
    if (index >= GetRankCount()) break;
    DrawRow(row, (*list)[static_cast<std::size_t>(index)], index + 1);
  }
  if (m_nSelected >= 0 && m_nSelected < shown) DrawSelected();
}
