/*
 * Runs the full-screen restaurant window: the room with its tables and staff, the button row, one
 * open page at a time, and the two washing windows. Notices sent under the window's id reach
 * HandleNotice through Msg, and they rebuild the room, open pages or pass the news on to a child.
 * Clicks take the second half of Msg. Draw paints the backdrop and then the children, one of which
 * calls back into DrawFace for the window's own texts. What is shown comes from Shown() and
 * OwnRestaurant(), and code that adds or replaces children calls Restack afterwards to keep
 * drawing and pointer order right.
 */
#include "restaurant/RestaurantWnd.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

#include "core/ClipboardText.h"
#include "core/NumberHelpers.h"
#include "core/TagClass.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "quests/NewbieGuide.h"
#include "render/TextDrawing.h"
#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantStaffCtrl.h"
#include "restaurant/RestaurantTableCtrl.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/RestaurantWashWnd.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MultiLineTip.h"
#include "ui/TimerMsg.h"
#include "ui/ToolkitRender.h"
#include "world/GameWnd.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CRestaurantWnd, 309)

bool CRestaurantWnd::s_bExpPageShown = false;

namespace {

constexpr const char* kTablesFile = "../data/help/RestaurantMgr.xml";
constexpr int kUpgradeTex = 929;
constexpr int kDirtyTex = 994;
constexpr int kCleanTex = 968;
constexpr POINT kUpgradePos{240, 546};
constexpr POINT kDishButtonPos{12, 440};
constexpr POINT kBossPos{645, 415};
constexpr int kButtonRowY = 558;
// Where a button is parked while its layout hides it. Another button may be visible at this x,
// which does no harm because the parked one is neither shown nor enabled.
constexpr int kHiddenX = 690;
constexpr int kMarkerTex = 3860;
constexpr int kLevelDigits = 8990;
constexpr int kClockTex = 9006;
constexpr DWORD kScreenDim = 0xD0000000;
constexpr DWORD kClockHover = 0x90505050;
constexpr int kBlendAdd = 3;
constexpr int kBlendNormal = 0;
constexpr DWORD kCountdownMs = 5000;
constexpr int kMarqueeLimit = 420;
constexpr int kMarqueeX = 300;
constexpr int kMarqueeY = 534;
constexpr int kDishesPerLevel = 120;
// The notice an accepted upgrade box sends back to this window. HandleNotice answers it with the
// upgrade request.
constexpr int kUpgradeAnswer = 113;
constexpr DWORD kUpgradeBoxFlags = 0x220;
constexpr int kCastleNoticeCommand = 3099;

// The page buttons: texture, tip, guide aim, page kind (-2: no page of its own).
struct PageButton {
  int texture;
  const char* tip;
  int aim;
  int kind;
};
// These are indexes into kRestaurantPageButtons, not page kinds. The castle, back and help buttons
// have kind -2, so OnPageButton must handle them before it reaches OpenPage.
constexpr int kCastleButton = 10;
constexpr int kBackButton = 11;
constexpr int kHelpButton = 14;
// The help browser opened on the restaurant's own help.
constexpr WPARAM kHelpWithTopic = 2;
constexpr LPARAM kRestaurantHelpTopic = 1;
// The button whose kind, 5, has no entry in kRestaurantPages. A click on it closes the open page
// and opens nothing.
constexpr int kNoPageButton = 5;
// The position in this table is the button's index in m_pButtons. kRowPlaces, the index constants
// above and the lists in HandleNotice and LayoutButtons depend on it, so new entries must not
// shift the old ones.
constexpr PageButton kRestaurantPageButtons[CRestaurantWnd::kPageButtons] = {
    {906, "信息", 0, 0},     {900, "厨房", 12, 1}, {901, "厨师", 2, 2},        {898, "采购", 0, 3},
    {908, "衣橱", 0, 4},     {907, "", 0, 5},      {905, "设置", 0, 6},        {904, "排行", 0, 7},
    {903, "好友", 20, 8},    {899, "菜单", 0, 9},  {971, "进入城堡", 28, -2}, {902, "返回", 27, -2},
    {982, "铁匠铺", 0, 14}, {998, "NPC时间", 0, 15}, {996, nullptr, 0, -2},
};

// Where each page button stands in the own (first) and the visiting (second) layout.
struct RowButtonPlace {
  int index;
  int ownX;
  bool ownShown;
  bool ownEnabled;
  int visitX;
  bool visitShown;
  bool visitEnabled;
};
// Buttons 1 and 9 take turns at x 346 and buttons 7 and 11 at x 690, depending on whose restaurant
// is shown. On a visit buttons 3 to 6 stay visible but disabled. Buttons 10, 12, 13 and 14 are
// missing here because they stand outside the row and are placed separately.
constexpr RowButtonPlace kRowPlaces[] = {
    {0, 300, true, true, 300, true, true},       {1, 346, true, true, kHiddenX, false, false},
    {9, kHiddenX, false, false, 346, true, true}, {2, 392, true, true, 392, true, true},
    {3, 438, true, true, 438, true, false},       {4, 484, true, true, 484, true, false},
    {5, 530, true, true, 530, true, false},       {6, 576, true, true, 576, true, false},
    {8, 644, true, true, 644, true, true},         {7, 690, true, true, kHiddenX, false, false},
    {11, kHiddenX, false, false, 690, true, true},
};
constexpr POINT kCastlePos{742, 533};
constexpr POINT kSmithPos{753, 104};
constexpr POINT kNpcTimePos{753, 144};

// The page kinds and their registered classes.
struct PageClass {
  int kind;
  const char* name;
};
// OpenPage creates a page by looking its name up among the registered classes, so a name must
// match its class exactly or the page does not open.
constexpr PageClass kRestaurantPages[] = {
    {0, "CRestaurantInfoWnd"},          {1, "CRestaurantKitchenWnd"},       {2, "CRestaurantEmployeeManage"},
    {3, "CRestaurantResBuyWnd"},        {4, "CRestaurantEmployeeEquipWnd"}, {6, "CRestaurantSetWnd"},
    {7, "CRestaurantRankWnd"},          {8, "CRestaurantFriendWnd"},        {9, "CRestaurantMenuWnd"},
    {10, "CRestaurantStorageWnd"},      {11, "CRestaurantChooseChefEatWnd"}, {12, "CRestaurantChampionWnd"},
    {13, "CRestaurantExpWnd"},          {14, "CKitchenwareStrengthenWnd"},  {15, "CRestaurantNpcTimeWnd"},
    {16, "CRestaurantDynamicInfoWnd"},
};

// The table controls: the table kind and the place in the room.
struct TablePlace {
  int kind;
  int x;
  int y;
};
// The position in this table is not the table kind: entry 4 is kind 8, and kind 4 is entry 5. Code
// that wants a certain kind has to search by GetTableKind. The last entry, kind 7, is the one
// notice 112 points at.
constexpr TablePlace kTablePlaces[CRestaurantWnd::kTableControls] = {
    {0, 200, 46}, {1, 400, 46}, {2, 600, 46}, {3, 200, 169}, {8, 378, 169},
    {4, 600, 169}, {5, 200, 292}, {6, 400, 292}, {7, 600, 292},
};
constexpr int kGuideTableKind = 1;

constexpr RECT kClockRect{173, 13, 173 + 50, 13 + 111};
constexpr RECT kLevelPicture{16, 531, 16 + 43, 531 + 43};
constexpr RECT kOwnerLine{74, 545, 74 + 192, 545 + 12};
constexpr RECT kFundsLine{74, 560, 74 + 192, 560 + 12};
constexpr RECT kFameLine{74, 575, 74 + 192, 575 + 12};

// Left and top belong to the box, right and bottom do not. For the clock, x 173 is inside and x
// 223 is outside.
bool InRect(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Static because GoToCastle puts its address into a message, so the text must outlive that call.
// The 17th byte keeps a terminator behind a name of up to 16 bytes.
char s_castleOwner[17] = {};

// The window's own face among its children: the walk draws it after the room's figures and
// before the buttons. It has no size, so the pointer never finds it.
class CRestaurantWndFace : public CControl {
 public:
  // Keeps a reference to the window, so the face must not outlive it.
  explicit CRestaurantWndFace(CRestaurantWnd& window) : m_window(window) {}
  void Draw() override { m_window.DrawFace(); }

 private:
  CRestaurantWnd& m_window;
};

}  // namespace

// Registers this window as the one the restaurant containers refer to.
CRestaurantWnd::CRestaurantWnd() {
  m_bFixedPos = 1;
  CRestaurantContainer::s_pRestaurantWnd = this;
}

// The world's switches are given back here too, in case the window is destroyed while shown. The
// shared pointer is cleared only if it still names this window, since a newer one may have
// registered itself in the meantime.
CRestaurantWnd::~CRestaurantWnd() {
  RemoveControlVar(m_pUpgrade);
  RestoreWorldSwitches();
  g_RestaurantGuide.Clear();
  g_RestaurantData.SendLeave();
  if (CRestaurantContainer::s_pRestaurantWnd == this) CRestaurantContainer::s_pRestaurantWnd = nullptr;
}

// Returns null for a kind without a page, such as 5 or -2, and OpenPage then stops.
const char* CRestaurantWnd::PageClassName(int kind) {
  for (const PageClass& page : kRestaurantPages) {
    if (page.kind == kind) return page.name;
  }
  return nullptr;
}

// Rates the dirty dishes as a share of 120 per restaurant level. At level 2 the divisor is 240, so
// 60 dishes are 25 percent (few), 120 are 50 (some) and 180 are 75 (many). Level 0 uses a divisor
// of 1 to avoid dividing by zero. The line breaks in the texts are split up by OnDraw.
const char* CRestaurantWnd::DirtyDishTip(int dirtyDishes, int level) {
  if (dirtyDishes <= 0) return "当前没有脏盘子，客人们\n非常满意，您的餐厅客流\n量有了大幅增长哦";
  const int divisor = level == 0 ? 1 : level * kDishesPerLevel;
  const float share = static_cast<float>(dirtyDishes) / static_cast<float>(divisor) * 100.0f;
  if (share < 30.0f) return "当前脏盘子数量挺少的，\n客人比较满意，您的餐厅\n客流量有了少许增长";
  if (share < 70.0f) return "当前脏盘子数量有点多，\n客人有点不满了，已经\n降低您餐厅的客流量了";
  return "当前脏盘子数量非常多啦，\n客人已经很不满喽，已经\n严重降低您餐厅客流量啦";
}

// Moves the text one pixel per call and turns at the ends. A text 100 pixels wide runs right until
// the offset is 320, where 100 + 320 reaches the limit of 420, and then back to 0. Its speed
// therefore follows the number of draws.
void CRestaurantWnd::StepMarquee(int textWidth, int& offset, int& direction) {
  if (direction == 1) {
    ++offset;
    if (textWidth + offset >= kMarqueeLimit) direction = 0;
  } else {
    --offset;
    if (offset <= 0) direction = 1;
  }
}

// The flag keeps a second call from saving the switch after it was already set to 0, which would
// lose the player's setting.
void CRestaurantWnd::SaveWorldSwitches() {
  if (g_pGameWnd == nullptr || m_bSwitchesSaved != 0) return;
  m_nSavedWorldSwitch = g_pGameWnd->GetFirstSwitch() != 0 ? 1 : 0;
  m_bSwitchesSaved = 1;
  g_pGameWnd->SetSwitches(0, 0, 0);
}

// Does nothing unless a save came before, so repeated hiding or the destructor cannot restore
// twice. Only the first switch was remembered; the other two are set to 1.
void CRestaurantWnd::RestoreWorldSwitches() {
  if (g_pGameWnd == nullptr || m_bSwitchesSaved == 0) return;
  m_bSwitchesSaved = 0;
  g_pGameWnd->SetSwitches(m_nSavedWorldSwitch, 1, 1);
}

void CRestaurantWnd::OnSetShow(bool shown) {
  TRACE_SCOPE("CRestaurantWnd::OnSetShow");
  if (shown)
    SaveWorldSwitches();
  else
    RestoreWorldSwitches();
}

void CRestaurantWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  // A window created without a size fills the screen. This comes before the close button, the help
  // button and the face, which are placed or sized from the width and height.
  if (m_nWidth == 0 || m_nHeight == 0) ReSize(tk::ScreenWidth(), tk::ScreenHeight());
  SetCloseButton(m_nWidth - 30, 3, 1);
  g_XmlRestaurantMgr.LoadFile(kTablesFile);
  m_pBoss = new CRestaurantBossCtrl();
  AddControl(m_pBoss, -1);
  m_pBoss->Create(this, kBossPos.x, kBossPos.y, 0, 0, kStyleNoBack, 0, nullptr);
  for (int i = 0; i < kTableControls; ++i) {
    const TablePlace& place = kTablePlaces[i];
    // Kind 8 needs its own control class; the other kinds share one. The kind and the guide aim
    // are set before Create.
    CRestaurantTableCtrl* table = place.kind == CRestaurantDTableCtrl::kKind
                                      ? static_cast<CRestaurantTableCtrl*>(new CRestaurantDTableCtrl())
                                      : new CRestaurantSTableCtrl();
    table->SetTableKind(static_cast<BYTE>(place.kind));
    if (place.kind == kGuideTableKind) table->m_nRestaurantGuideAim = kGuideTableAim;
    AddControl(table, -1);
    table->Create(this, place.x, place.y, 0, 0, kStyleNoBack, 0, nullptr);
    m_pTables[i] = table;
  }
  for (int i = 0; i < kPageButtons; ++i) {
    // The buttons start at (0, 0) and are not shown yet. LayoutButtons places the row when the
    // room is built, while the three buttons outside the row that follow are placed here.
    AddButton(0, 0, &m_pButtons[i], kRestaurantPageButtons[i].texture, false, true, kRestaurantPageButtons[i].tip);
    if (m_pButtons[i] != nullptr) m_pButtons[i]->m_nRestaurantGuideAim = kRestaurantPageButtons[i].aim;
  }
  auto place = [](CCtrlButtonS* button, int x, int y) {
    if (button == nullptr) return;
    button->Move(x, y);
    button->SetShow(true);
  };
  place(m_pButtons[12], kSmithPos.x, kSmithPos.y);
  place(m_pButtons[13], kNpcTimePos.x, kNpcTimePos.y);
  place(m_pButtons[kHelpButton], m_nWidth - 60, 2);
  // Created hidden and in advance, so that restaurant data and washing notices have a window to
  // update before the player first opens it.
  m_pWashWnd = new CRestaurantWashWnd();
  AddControl(m_pWashWnd, -1);
  m_pWashWnd->Create(this, 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
  m_pWashWnd->SetShow(false);
  m_pFace = new CRestaurantWndFace(*this);
  AddControl(m_pFace, -1);
  // The face is drawn in its place among the children; it covers the window and takes no pointer.
  m_pFace->Create(this, 0, 0, m_nWidth, m_nHeight, kStyleNoBack, 0, nullptr);
  m_pFace->SetEnable(false);
  Restack();
  // Applies the world switches for the state the window starts in. The saved flag makes it
  // harmless if showing the window has done so already.
  OnSetShow(m_bShow != 0);
}

// The children in the order the toolkit's walk draws them, first to last: the tables, the chef
// and the waiter figures (each group last first), the boss, the window's face, whatever else
// was added to the window, the page buttons, the close button, the dish buttons, the upgrade
// arrow, and last the open page and the washing windows: the washing window and its event
// window lie above the page while the washing window is shown, under it otherwise. The walk
// draws from the end of the list to its head and the pointer tries the head first, so what
// lies on top is offered the pointer first. Children kept behind the others stay last.
void CRestaurantWnd::Restack() {
  TRACE_SCOPE("CRestaurantWnd::Restack");
  // Both lists are written in drawing order, first to last, and walked backwards below because the
  // child list runs the other way. With the washing window shown, front ends in page, washing,
  // event, so the event window comes first in the child list.
  std::vector<CControl*> room(m_pTables.begin(), m_pTables.end());
  room.insert(room.end(), m_chefs.rbegin(), m_chefs.rend());
  room.insert(room.end(), m_waiters.rbegin(), m_waiters.rend());
  room.insert(room.end(), {m_pBoss, m_pFace});
  std::vector<CControl*> front(m_pButtons.begin(), m_pButtons.end());
  front.insert(front.end(), {m_pCloseBtn, m_pDirty, m_pClean, m_pUpgrade});
  if (m_pWashWnd != nullptr && m_pWashWnd->m_bShow != 0)
    front.insert(front.end(), {m_pPage, m_pWashWnd, m_pWashEventWnd});
  else
    front.insert(front.end(), {m_pWashWnd, m_pWashEventWnd, m_pPage});
  // Tells the children placed by the two lists from those added by other code. The latter keep
  // their relative order and go between the front group and the room.
  const auto known = [&](const CControl* child) {
    return std::find(room.begin(), room.end(), child) != room.end() ||
           std::find(front.begin(), front.end(), child) != front.end();
  };
  std::vector<CControl*> order;  // from the head of the list
  // Members may be null or no longer be children, so both are tested before a control is put into
  // the new order.
  for (auto child = front.rbegin(); child != front.rend(); ++child)
    if (*child != nullptr && HasChild(*child)) order.push_back(*child);
  std::vector<CControl*> behind;
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (known(child)) continue;
    (child->m_bFixedOrder != 0 ? behind : order).push_back(child);
  }
  for (auto child = room.rbegin(); child != room.rend(); ++child)
    if (*child != nullptr && HasChild(*child)) order.push_back(*child);
  order.insert(order.end(), behind.begin(), behind.end());
  // By now each child stands in the order once: as part of the front, as another child, as part of
  // the room, or behind them all. A control left out here would be missing from the relinked list.
  RelinkChildren(order);
}

// The page is remembered even if it is not a direct child, as with a window inside another page.
// Only a direct child is taken out and added again at position 0.
void CRestaurantWnd::SetFocusPage(CRestaurantContainer* page) {
  TRACE_SCOPE("CRestaurantWnd::SetFocusPage");
  m_pFocusPage = page;
  if (page == nullptr || !HasChild(page)) return;
  Unlink(page);
  AddControl(page, 0);
}

// Opening the kind that is already open just closes it, so buttons and notices act as toggles. The
// old kind must be read first, because ClosePage resets m_nPageKind. An unknown kind also leaves
// no page open.
void CRestaurantWnd::OpenPage(int kind) {
  TRACE_SCOPE("CRestaurantWnd::OpenPage");
  const int wasOpen = m_nPageKind;
  ClosePage();
  if (kind == wasOpen) return;
  const char* name = PageClassName(kind);
  const CTagClass* record = name != nullptr ? CTagClass::FindType(name) : nullptr;
  CCtrlBaseTag* object = record != nullptr ? record->CreateObject() : nullptr;
  if (object == nullptr) return;
  // Objects are created by class name, so the type is checked here. An object that is not a
  // restaurant container has no owner yet and is deleted.
  auto* page = dynamic_cast<CRestaurantContainer*>(object);
  if (page == nullptr) {
    delete object;
    return;
  }
  // Set before Create and SetFocus, so that code they call already finds this page as the open
  // one.
  m_pPage = page;
  m_nPageKind = kind;
  AddControl(page, 0);
  page->Create(this, 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
  page->SetFocus();
  Restack();
}

// The focus pointer is dropped before the page is removed, otherwise it would point at a page that
// is gone.
void CRestaurantWnd::ClosePage() {
  TRACE_SCOPE("CRestaurantWnd::ClosePage");
  if (m_pPage != nullptr && m_pFocusPage == m_pPage) m_pFocusPage = nullptr;
  RemoveControlVar(m_pPage);
  m_nPageKind = kNoPage;
}

// The notice carries a serial number and not a pointer, so a window that has gone by the time it
// arrives is simply not found. The windows held in members are closed through those members, which
// keeps the members in step with the child list.
void CRestaurantWnd::OnCloseNotice(LPARAM serial) {
  TRACE_SCOPE("CRestaurantWnd::OnCloseNotice");
  CRestaurantContainer* sender = CRestaurantContainer::FindSerial(*this, static_cast<DWORD>(serial));
  if (sender == nullptr) {
    OutputDebugStringA("CRestaurantWnd::OnCloseNotice: the window to close is not open\n");
    return;
  }
  if (sender == m_pPage) {
    ClosePage();
  } else if (sender == m_pWashEventWnd) {
    CloseWashEventWindow();
  } else if (sender == m_pWashWnd) {
    RemoveControlVar(m_pWashWnd);
  } else if (!HasChild(sender)) {
    // A window inside a page closes through the container that holds it, which forgets it.
    sender->OnCloseSelfControl();
  }
}

void CRestaurantWnd::CloseWashEventWindow() {
  TRACE_SCOPE("CRestaurantWnd::CloseWashEventWindow");
  // The washing window holds the event window as a tab target since notice 125, so it must forget
  // it before the event window is removed.
  if (m_pWashEventWnd != nullptr && m_pWashWnd != nullptr) m_pWashWnd->RemoveTabTarget(m_pWashEventWnd);
  RemoveControlVar(m_pWashEventWnd);
}

// Places the row for the own or the visiting layout. The castle button is on in both, while
// buttons 12 and 13 keep their place from OnCreate and show only in the own restaurant.
void CRestaurantWnd::LayoutButtons(bool own) {
  TRACE_SCOPE("CRestaurantWnd::LayoutButtons");
  for (const RowButtonPlace& place : kRowPlaces) {
    CCtrlButtonS* button = m_pButtons[place.index];
    if (button == nullptr) continue;
    button->Move(own ? place.ownX : place.visitX, kButtonRowY);
    button->SetShow(own ? place.ownShown : place.visitShown);
    button->SetEnable(own ? place.ownEnabled : place.visitEnabled);
  }
  if (CCtrlButtonS* castle = m_pButtons[kCastleButton]) {
    castle->Move(kCastlePos.x, kCastlePos.y);
    castle->SetShow(true);
    castle->SetEnable(true);
  }
  for (int i : {12, 13}) {
    if (m_pButtons[i] != nullptr) m_pButtons[i]->SetShow(own);
  }
}

// Replaces the chef figures by new ones for the shown restaurant. The room is divided by the
// number of ids plus one, which also avoids a division by zero. Three ids give a step of 92, and
// the figures stand at y 276, 184 and 92, with the last id lowest.
void CRestaurantWnd::RebuildChefs() {
  TRACE_SCOPE("CRestaurantWnd::RebuildChefs");
  for (CRestaurantChefCtrl*& chef : m_chefs) RemoveControlVar(chef);
  m_chefs.clear();
  const CRestaurant& restaurant = Shown();
  std::vector<DWORD> ids;
  restaurant.GetChefIds(ids);
  const int n = static_cast<int>(ids.size());
  const int step = 370 / (n + 1);
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    const CRestaurantEmployee* employee = restaurant.FindEmployee(*id);
    // An id without an employee, or with one who is no chef, is skipped and takes up no place, as
    // k counts the figures made so far.
    if (employee == nullptr || !employee->IsChef()) continue;
    const int k = static_cast<int>(m_chefs.size());
    auto* chef = new CRestaurantChefCtrl();
    chef->m_dwEmployeeId = *id;
    AddControl(chef, -1);
    chef->Create(this, 47, step * (n - k), 0, 0, kStyleNoBack, 0, nullptr);
    m_chefs.push_back(chef);
  }
  Restack();
}

// Like RebuildChefs, but in a row from left to right. Four ids give a step of 100 and the x
// positions 200, 300, 400 and 500.
void CRestaurantWnd::RebuildWaiters() {
  TRACE_SCOPE("CRestaurantWnd::RebuildWaiters");
  for (CRestaurantWaiterCtrl*& waiter : m_waiters) RemoveControlVar(waiter);
  m_waiters.clear();
  const CRestaurant& restaurant = Shown();
  std::vector<DWORD> ids;
  restaurant.GetWaiterIds(ids);
  const int step = 500 / (static_cast<int>(ids.size()) + 1);
  for (DWORD id : ids) {
    const CRestaurantEmployee* employee = restaurant.FindEmployee(id);
    if (employee == nullptr || !employee->IsWaiter()) continue;
    const int k = static_cast<int>(m_waiters.size());
    auto* waiter = new CRestaurantWaiterCtrl();
    waiter->m_dwEmployeeId = id;
    AddControl(waiter, -1);
    waiter->Create(this, 100 + step * (k + 1), 415, 0, 0, kStyleNoBack, 0, nullptr);
    m_waiters.push_back(waiter);
  }
  Restack();
}

// Both buttons lie at the same place. OnDraw shows at most one of them, depending on whether there
// are dirty dishes.
void CRestaurantWnd::AddDishButtons() {
  AddButton(kDishButtonPos.x, kDishButtonPos.y, &m_pDirty, kDirtyTex, true, true, nullptr);
  AddButton(kDishButtonPos.x, kDishButtonPos.y, &m_pClean, kCleanTex, true, true, nullptr);
}

void CRestaurantWnd::BuildRoom() {
  TRACE_SCOPE("CRestaurantWnd::BuildRoom");
  if (IsOwn()) {
    // The figures and buttons are rebuilt only when the view changes between the own restaurant
    // and a visit. A further notice 100 in the same layout just restacks the children, restarts
    // the running text and ends a washing pass. Staff changes come in through notices 102 and 103.
    if (m_nLayout != kLayoutOwn) {
      RemoveControlVar(m_pUpgrade);
      AddButton(kUpgradePos.x, kUpgradePos.y, &m_pUpgrade, kUpgradeTex, true, true, nullptr);
      RebuildChefs();
      RebuildWaiters();
      AddDishButtons();
      m_nLayout = kLayoutOwn;
      LayoutButtons(true);
      RestaurantRequest(9);
      if (!g_RestaurantEmloyeeEquipMgr.IsHaveEquipData()) RestaurantRequest(57);
    }
  } else if (m_nLayout != kLayoutVisit) {
    // A visitor gets no upgrade arrow, so m_pUpgrade has to be tested for null wherever it is
    // used.
    RemoveControlVar(m_pUpgrade);
    RebuildChefs();
    RebuildWaiters();
    AddDishButtons();
    m_nLayout = kLayoutVisit;
    LayoutButtons(false);
  }
  Restack();
  m_nMarqueeDirection = 1;
  m_nMarqueeOffset = 0;
  if (m_pWashWnd != nullptr) m_pWashWnd->SwitchRestaurant();
}

// Reacts to new restaurant data. The guide is started from the flags of the own restaurant: step 1
// at home when bit 0 is set, step 23 on a visit to a restaurant with more than one open table when
// bits 0 and 1 are both clear.
void CRestaurantWnd::OnRestaurantData() {
  TRACE_SCOPE("CRestaurantWnd::OnRestaurantData");
  const BYTE ownFlags = OwnRestaurant().GetInfo().flags;
  if (IsOwn() && !g_RestaurantGuide.IsRunning() && (ownFlags & 1) != 0) {
    g_RestaurantGuide.GotoStep(1);
  } else if (!IsOwn() && Shown().CountOpenTables() > 1 && !g_RestaurantGuide.IsRunning() && (ownFlags & 3) == 0) {
    g_RestaurantGuide.GotoStep(23);
  }
  // Whether the guide runs is asked again, as the lines above may have started it. In that case
  // the page waits for a later notice. The flag is static, so the page opens by itself once per
  // program run, even if the window is closed and opened again.
  if (!s_bExpPageShown && !g_RestaurantGuide.IsRunning() && (ownFlags & 1) == 0) {
    s_bExpPageShown = true;
    OpenPage(12);
  }
  if (OwnRestaurant().GetInfo().level >= kMaxRestaurantLevel && m_pUpgrade != nullptr) {
    m_pUpgrade->SetEnable(false);
    m_pUpgrade->SetShow(false);
  }
  // The number of open tables may have changed, and with it the washing buttons. After a click on
  // start this is also where they change over to the washing step.
  if (m_pWashWnd != nullptr) m_pWashWnd->UpdateWash();
}

// The old frame is cleared first so that repeated notices do not pile up frames. The position is
// relative to the window; DrawTop adds the window's own place.
void CRestaurantWnd::SetMarker(CFrameAnim& marker, POINT& position, int x, int y) {
  position = POINT{x, y};
  marker.Clear();
  marker.AddFrame(kMarkerTex);
}

// Returns whether the notice was used. An unknown one returns false, and Msg then passes it on to
// the base class.
bool CRestaurantWnd::HandleNotice(WPARAM notice, LPARAM value) {
  TRACE_SCOPE("CRestaurantWnd::HandleNotice");
  switch (notice) {
    case 100: BuildRoom(); return true;
    case CRestaurantContainer::kCloseNotice: OnCloseNotice(value); return true;
    case 102: RebuildChefs(); return true;
    case 103: RebuildWaiters(); return true;
    case 104: OpenPage(11); return true;
    case 105: OpenPage(10); return true;
    case 106: OpenPage(6); return true;
    case 108: OpenPage(9); return true;
    case 109: OpenPage(3); return true;
    case 112:
      if (IsOwn()) {
        SetMarker(m_markerA, m_markerAPos, -90, 450);
        if (CRestaurantTableCtrl* table = m_pTables[kTableControls - 1])
          SetMarker(m_markerB, m_markerBPos, table->m_nX - 60, table->m_nY - 20);
      }
      return true;
    case kUpgradeAnswer: RestaurantRequest(8); return true;
    case 114: OpenPage(1); return true;
    case 117: OpenPage(12); return true;
    case 119: OpenPage(14); return true;
    // Turns a fixed group of page buttons on or off together, depending on whether the value is
    // zero. The buttons not listed keep their state.
    case 121:
      for (int i : {0, 9, 2, 5, 7, 8, 11, 10}) {
        if (m_pButtons[i] != nullptr) m_pButtons[i]->SetEnable(value != 0);
      }
      return true;
    case 122:
      if (IsOwn()) {
        const auto index = static_cast<int>(value);
        CRestaurantTableCtrl* table = nullptr;
        // Indexes of 8 and above share the control of kind 8, and those above 7 move the marker 15
        // pixels to the right. With that control at (378, 169), index 11 puts the marker at (333,
        // 149).
        for (CRestaurantTableCtrl* candidate : m_pTables) {
          if (candidate != nullptr && candidate->GetTableKind() == std::min(index, 8)) table = candidate;
        }
        if (table != nullptr)
          SetMarker(m_markerB, m_markerBPos, table->m_nX - 60 + (index > 7 ? 15 : 0), table->m_nY - 20);
      }
      return true;
    case 123: ClosePage(); return true;
    case 124:
      if (m_pWashWnd != nullptr) m_pWashWnd->OnWashNotice(static_cast<int>(value));
      return true;
    case 125:
      // The event window is created at the first event and reused for later ones. OnNewEvent runs
      // in both cases, so the newest event is shown.
      if (m_pWashEventWnd == nullptr) {
        m_pWashEventWnd = new CRestaurantWashEventWnd();
        AddControl(m_pWashEventWnd, 0);
        m_pWashEventWnd->Create(this, 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
        m_pWashEventWnd->SetFocus();
        if (m_pWashWnd != nullptr) m_pWashWnd->AddTabTarget(m_pWashEventWnd);
        Restack();
      }
      m_pWashEventWnd->OnNewEvent();
      return true;
    // Without an open page this opens page 0. Otherwise the page gets the notice and its answer is
    // returned. The three notices below go only to an open page and count as unused without one.
    case 126:
      if (m_pPage == nullptr) {
        OpenPage(0);
        return true;
      }
      return m_pPage->Msg(kId, notice, value);
    case 115:
    case 118:
    case 127: return m_pPage != nullptr && m_pPage->Msg(kId, notice, value);
    case 131: OnRestaurantData(); return true;
    case 132: m_dwCountdownEnd = GetTickCount() + kCountdownMs; return true;
    case 140: OpenPage(16); return true;
    default: return false;
  }
}

// The null test keeps a null control from matching a button slot that is empty.
int CRestaurantWnd::PageButtonIndex(const CControl* control) const {
  for (int i = 0; i < kPageButtons; ++i) {
    if (control != nullptr && m_pButtons[i] == control) return i;
  }
  return -1;
}

// Creates the window if it was closed for good, hides it if it is shown, and shows it again
// otherwise. Hiding leaves its step alone, so a running pass is still there afterwards, while
// ClickUpdateWash takes an old result back to idle.
void CRestaurantWnd::ToggleWashWnd() {
  TRACE_SCOPE("CRestaurantWnd::ToggleWashWnd");
  if (m_pWashWnd == nullptr) {
    m_pWashWnd = new CRestaurantWashWnd();
    AddControl(m_pWashWnd, 0);
    m_pWashWnd->Create(this, 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
  } else if (m_pWashWnd->m_bShow != 0) {
    m_pWashWnd->SetShow(false);
    return;
  }
  m_pWashWnd->SetShow(true);
  m_pWashWnd->ClickUpdateWash();
  m_pWashWnd->SetFocus();
}

// Only asks. The OK of the box sends kUpgradeAnswer to this window, and HandleNotice then makes
// the request. Nothing is asked on a visit or at the highest level.
void CRestaurantWnd::AskUpgrade() {
  TRACE_SCOPE("CRestaurantWnd::AskUpgrade");
  const int level = OwnRestaurant().GetInfo().level;
  if (!IsOwn() || level >= kMaxRestaurantLevel) return;
  // The same level record as the arrow's tip, so the box asks for the sum the tip named.
  const CLvlInfo* record = g_XmlRestaurantMgr.GetLvlInfo(level);
  PushConfirm(Fmt("餐厅等级从LV%d到LV%d需要资金%d,确认升级吗", level, level + 1,
                  record != nullptr ? record->m_restaurantMoney : 0),
              kId, kUpgradeAnswer, nullptr, kUpgradeBoxFlags);
}

void CRestaurantWnd::GoToCastle() {
  TRACE_SCOPE("CRestaurantWnd::GoToCastle");
  // Cleared first, so no rest of a longer earlier name stays behind and the copied bytes, which
  // may lack a terminator, end in a zero.
  std::memset(s_castleOwner, 0, sizeof s_castleOwner);
  std::memcpy(s_castleOwner, Shown().GetInfo().ownerName, sizeof Shown().GetInfo().ownerName);
  g_TimerMsgMgr.AddMsg(3, kCastleNoticeCommand, 0, reinterpret_cast<LPARAM>(s_castleOwner), 1);
}

void CRestaurantWnd::OnPageButton(int index) {
  TRACE_SCOPE("CRestaurantWnd::OnPageButton");
  switch (index) {
    case kCastleButton: GoToCastle(); return;
    case kBackButton:
      // The page belongs to the visited restaurant, so it is closed before the visit to the
      // player's own restaurant is requested.
      ClosePage();
      g_RestaurantData.SendVisit(SelfName().c_str());
      return;
    case kHelpButton: RootWndMsg(kCmdHelpWndQ, kHelpWithTopic, kRestaurantHelpTopic); return;
    default: break;
  }
  OpenPage(kRestaurantPageButtons[index].kind);
  // Sent after OpenPage, so also when the click closed the page.
  if (index == 3) RootWndMsg(kId, 139, 2);
}

bool CRestaurantWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantWnd::Msg");
  if (code == kId && HandleNotice(first, second)) return true;
  // Escape is used up only if a page closed something. With nothing open it goes on to the base
  // class.
  if (code == kEvKeyDown && first == VK_ESCAPE && CloseTopPage()) return true;
  if (code == kNtClicked) {
    CControl* sender = ParamCtrl(second);
    const int index = PageButtonIndex(sender);
    if (index >= 0) {
      OnPageButton(index);
      return true;
    }
    if (sender != nullptr && sender == m_pUpgrade) {
      AskUpgrade();
      return true;
    }
    if (sender != nullptr && (sender == m_pDirty || sender == m_pClean)) {
      ToggleWashWnd();
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// Walks from the head of the child list, where Restack puts what lies on top, and stops at the
// first container that closes something. One key press thus closes one layer.
bool CRestaurantWnd::CloseTopPage() {
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    auto* page = dynamic_cast<CRestaurantContainer*>(child);
    if (page != nullptr && page->CloseTopmost()) return true;
  }
  return false;
}

// The tip is emptied at each move and filled again for the area under the pointer, so leaving an
// area clears its tip. The four areas do not overlap. m_bOnClock also makes Draw light up the
// clock.
bool CRestaurantWnd::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRestaurantWnd::OnMouseMove");
  g_MultiLineTip.Reset();
  m_bOnClock = InRect(kClockRect, x, y) ? 1 : 0;
  if (InRect(kFundsLine, x, y)) TipFunds();
  else if (InRect(kFameLine, x, y)) TipFame();
  else if (m_bOnClock != 0) TipClock();
  else if (InRect(kLevelPicture, x, y))
    g_MultiLineTip.AddLabelLine(1, "餐厅等级:", kTipValue, Fmt("%d", Shown().GetInfo().level));
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CRestaurantWnd::OnMouseOut(int x, int y, CControl* newHover) {
  // Without this the clock would stay lit after the pointer has left the window.
  m_bOnClock = 0;
  return CCtrlWindowSAuto::OnMouseOut(x, y, newHover);
}

bool CRestaurantWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CRestaurantWnd::OnLeftButtonUp");
  // Page 13 toggles like any other, so a second click on the clock closes it.
  if (InRect(kClockRect, x, y)) OpenPage(13);
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

bool CRestaurantWnd::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CRestaurantWnd::OnRightButtonUp");
  if (InRect(kOwnerLine, x, y)) {
    // The name field may fill its whole width without a terminator, so it is read with its size
    // and not as a C string.
    const std::string owner = WireText(Shown().GetInfo().ownerName, sizeof Shown().GetInfo().ownerName);
    CopyTextToClipboard(owner.c_str(), static_cast<int>(owner.size()));
  }
  return CCtrlWindowSAuto::OnRightButtonUp(x, y);
}

void CRestaurantWnd::TipFunds() {
  const RestaurantInfo& info = Shown().GetInfo();
  g_MultiLineTip.AddLabelLine(1, "当前资金:", kTipValue, FormatThousands(info.funds));
  g_MultiLineTip.AddLabelLine(1, "累计资金:", kTipValue, FormatThousands(info.accumulatedFunds));
}

void CRestaurantWnd::TipFame() {
  g_MultiLineTip.AddLine(4, "餐厅的总知名度");
  for (const char* line : {"餐厅的总知名度是餐厅所有设备、", "员工、上架菜谱知名度的总和。", "餐厅的总知名度越高，客流量越高！"})
    g_MultiLineTip.AddLine(9, line, 1);
}

void CRestaurantWnd::TipClock() {
  const RestaurantInfo& info = Shown().GetInfo();
  g_MultiLineTip.AddLine(4, "神奇的座钟");
  for (const char* line : {"具有累积人物经验值的神奇功能", "厨师做菜获得经验值时，就会在钟", "摆里积累一些人物经验值。",
                           "当日只能提取昨日累积的经验值。"})
    g_MultiLineTip.AddLine(1, line);
  g_MultiLineTip.AddLabelLine(1, "今日经验:", kTipValue, Fmt("(%u/%u)", info.clockExp, info.clockExpLimit));
  g_MultiLineTip.AddLabelLine(1, "昨日经验:", kTipValue, Fmt("%u", info.expYesterday));
  // The owner is told to collect, a visitor only to look.
  g_MultiLineTip.AddLine(kTipHint, IsOwn() ? "(点击领取)" : "(点击查看)");
}

// Explains the upgrade arrow, which exists only in the own layout, and so reads the own
// restaurant. While an upgrade runs only the time left is shown, and the conditions are left out.
void CRestaurantWnd::TipUpgrade() {
  TRACE_SCOPE("CRestaurantWnd::TipUpgrade");
  CRestaurant& own = OwnRestaurant();
  const RestaurantInfo& info = own.GetInfo();
  g_MultiLineTip.AddLine(1, "当前状态");
  if (const DWORD left = own.GetUpgradeTimeLeft(); left != 0) {
    g_MultiLineTip.AddLine(11, "升级中");
    g_MultiLineTip.AddLabelLine(1, "距离升级还差:", 11, FormatDuration(static_cast<int>(left), false));
    g_MultiLineTip.AddLine(1, "每来访一位玩家,减少升级时间30分钟");
    return;
  }
  const CLvlInfo* level = g_XmlRestaurantMgr.GetLvlInfo(info.level);
  if (level == nullptr) return;
  const bool money = info.funds >= static_cast<DWORD>(level->m_restaurantMoney);
  const bool fame = info.fame >= static_cast<DWORD>(level->m_restaurantRepute);
  const bool garden = own.m_wGardenLevel >= level->m_gardenLvl;
  // All three conditions must hold. Each also colours its own line, 4 when met and 3 when not:
  // with enough funds and garden level but too little fame, only the fame line gets colour 3.
  const bool can = money && fame && garden;
  g_MultiLineTip.AddLine(11, can ? "可升级" : "不可升级");
  g_MultiLineTip.AddLabelLine(1, "升级所需资金:", money ? 4 : 3, Fmt("%d", level->m_restaurantMoney));
  g_MultiLineTip.AddLabelLine(1, "升级所需知名度:", fame ? 4 : 3, Fmt("%d", level->m_restaurantRepute));
  g_MultiLineTip.AddLabelLine(1, "升级所需花园等级:", garden ? 4 : 3, Fmt("%d", level->m_gardenLvl));
  if (can) g_MultiLineTip.AddLine(kTipHint, "点击箭头提升等级");
  g_MultiLineTip.AddLine(kTipHint, "  ");
  g_MultiLineTip.AddLine(1, "升级可以获得：");
  for (const char* line : {"增加知名度", "增加员工数量", "可开启更多桌子", "在线获得粮票数量增多", "增加精力值回复速度"})
    g_MultiLineTip.AddLine(6, line);
  g_MultiLineTip.AddLine(6, Fmt("%d级后每级会增加特色菜数量", 3));
}

// Sets the state of the buttons for this frame. It runs from DrawFace, which comes before the
// buttons in drawing order, so the changes show at once. The tips of hovered buttons are rebuilt
// at each draw and replace what OnMouseMove put there.
void CRestaurantWnd::OnDraw() {
  const CRestaurant& restaurant = Shown();
  // The same limit of two open tables as for the buttons of the washing window.
  const bool dishesShown = restaurant.CountOpenTables() >= 2;
  const bool dirty = restaurant.GetInfo().dirtyDishes != 0;
  if (m_pDirty != nullptr) m_pDirty->SetShow(dishesShown && dirty);
  if (m_pClean != nullptr) m_pClean->SetShow(dishesShown && !dirty);
  if (m_pUpgrade != nullptr) m_pUpgrade->m_bFlashing = (IsOwn() && OwnRestaurant().GetInfo().level < kMaxRestaurantLevel) ? 1 : 0;
  for (CCtrlButtonS* button : {m_pDirty, m_pClean}) {
    if (button == nullptr) continue;
    button->m_bFlashing = button->IsHover() ? 1 : 0;
    if (button->IsHover() && button->m_bShow != 0) {
      g_MultiLineTip.Reset();
      // The tip's text breaks into its lines where it says so.
      std::istringstream lines(DirtyDishTip(restaurant.GetInfo().dirtyDishes, restaurant.GetInfo().level));
      for (std::string line; std::getline(lines, line);) g_MultiLineTip.AddLine(1, line);
    }
  }
  if (m_pUpgrade != nullptr && m_pUpgrade->IsHover()) {
    g_MultiLineTip.Reset();
    TipUpgrade();
  }
  if (m_pButtons[kNoPageButton] != nullptr && m_pButtons[kNoPageButton]->IsHover()) {
    g_MultiLineTip.Reset();
    g_MultiLineTip.AddLine(1, std::string(kRestaurantPageButtons[kNoPageButton].tip) + "(暂未开通)");
  }
}

// The full-screen view: where the screen is larger than the room, the dimmed strips beside it
// are the view's too, and the world and the panels under them take no pointer.
bool CRestaurantWnd::ReachesTo(int, int) { return m_bShow != 0; }

void CRestaurantWnd::Draw() {
  TRACE_SCOPE("CRestaurantWnd::Draw");
  if (m_bShow == 0) return;
  tk::FillRect(kScreenDim, 0, 0, tk::ScreenWidth(), tk::ScreenHeight());
  constexpr struct {
    int number;
    int x;
    int y;
  } kRoom[] = {{9001, 0, 0}, {9002, 0, 70}, {9004, 169, 103}, {9005, 169, 0}, {kClockTex, 169, 0}, {9007, 169, 103}};
  for (const auto& picture : kRoom) DrawTextureByNum(picture.x, picture.y, picture.number, kInterface, kWhite);
  if (m_bOnClock != 0) {
    tk::SetDrawMode(kBlendAdd);
    DrawTextureByNum(169, 0, kClockTex, kInterface, kClockHover);
    tk::SetDrawMode(kBlendNormal);
  }
  // Yesterday's experience waiting to be collected makes the clock pulse red. The alpha climbs
  // from 0 to 159 within 500 ms and starts over: at 250 ms it is 80. It stays below 256, so the
  // shift by 24 bits loses nothing.
  if (IsOwn() && OwnRestaurant().GetInfo().expYesterday != 0) {
    const auto alpha = static_cast<DWORD>(static_cast<float>(GetTickCount() % 500) * 160.0f * 0.002f);
    tk::SetDrawMode(kBlendAdd);
    DrawTextureByNum(169, 0, kClockTex, kInterface, (alpha << 24) | 0x00FF0000);
    tk::SetDrawMode(kBlendNormal);
  }
  DrawContainerParts();
}

// Called by the face control during the walk over the children, so this lies over the figures of
// the room and under the buttons and pages.
void CRestaurantWnd::DrawFace() {
  DrawBackground();
  OnDraw();
  DrawTexts();
}

void CRestaurantWnd::DrawTexts() {
  TRACE_SCOPE("CRestaurantWnd::DrawTexts");
  CRestaurant& restaurant = Shown();
  const RestaurantInfo& info = restaurant.GetInfo();
  DrawString(78, 545, Fmt("老  板:  %s", WireText(info.ownerName, sizeof info.ownerName).c_str()).c_str(), kYellow, 0, 0,
             0, 1);
  DrawString(78, 560, Fmt("资  金:  %s", FormatThousands(info.funds).c_str()).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(78, 575, Fmt("知名度:  %u", info.fame).c_str(), kWhite, 0, 0, 0, 1);
  // The same condition under which OnDraw shows the button for dirty dishes, so the count and the
  // reward appear together with it.
  if (info.dirtyDishes != 0 && restaurant.CountOpenTables() > 1) {
    DrawString(106, 479, Fmt("× %d", info.dirtyDishes).c_str(), kYellow, 0, 0, 0, 2);
    DrawString(78, 495, Fmt("（报酬：%u/个）", info.washReward).c_str(), kYellow, 0, 0, 0, 1);
  }
  if (const DWORD left = restaurant.GetUpgradeTimeLeft(); left != 0) {
    DrawStringPair(75, 511, 188, "剩余升级时间:", 1, kGreen,
                   ("  " + FormatDuration(static_cast<int>(left), false)).c_str(), kYellow, 0, 0, 0, 1);
  }
  // Left out only in the own restaurant while bit 0 of its flags is set.
  if (!IsOwn() || (info.flags & 1) == 0) {
    // The time is cut to whole minutes and one is added, so the line never reads zero: 59 gives 1
    // and 125 gives 3.
    DrawStringPair(0, 20, m_nWidth, "距离下一位NPC顾客到来大约还有: ", 1, kGreen,
                   Fmt("%u分钟", restaurant.GetNpcTimeLeft() / 60 + 1).c_str(), kYellow, 0, 0, 0, 1);
  }
  DrawNumTex(m_nScreenX + 34, m_nScreenY + 535, info.level, kInterface, kLevelDigits, 0);
  if (m_dwCountdownEnd != 0 && IsOwn()) {
    // The difference is read as signed, so the comparison holds when the tick counter wraps
    // around. Once the end has passed, the field goes back to 0, which means no countdown.
    if (static_cast<int>(m_dwCountdownEnd - GetTickCount()) > 0)
      DrawArrowTips("顾客光临时间倒计时", 0, m_nScreenX + 480, m_nScreenY + 30);
    else
      m_dwCountdownEnd = 0;
  }
  CNpcTime entry;
  // Business hours of 0, or an id without a record, count as ordinary time.
  if (info.businessHours != 0 && g_XmlRestaurantMgr.GetNpcTimeByID(info.businessHours, entry))
    DrawString(338, 40, Fmt("%s，剩余次数：%u", entry.m_name.c_str(), entry.m_num).c_str(), kGreen, 0, 0, 0, 1);
  else
    DrawString(378, 40, "普通时间", kGreen, 0, 0, 0, 1);
  DrawMarquee();
}

// Draws the name, a colon and the message as one line in three colours, each part starting where
// the measured width of the one before ends. The offset moves on after drawing, by one step per
// frame.
void CRestaurantWnd::DrawMarquee() {
  const RestaurantInfo& info = Shown().GetInfo();
  const std::string name = WireText(info.name, sizeof info.name);
  const std::string words = WireText(info.leaveWord, sizeof info.leaveWord);
  int x = kMarqueeX + m_nMarqueeOffset;
  DrawString(x, kMarqueeY, name.c_str(), kGreen, 0, 0, 0, 1);
  x += STRLEN(name.c_str(), 1);
  DrawString(x, kMarqueeY, ":", kWhite, 0, 0, 0, 1);
  x += STRLEN(":", 1);
  DrawString(x, kMarqueeY, words.c_str(), kYellow, 0, 0, 0, 1);
  const int width = STRLEN(name.c_str(), 1) + STRLEN(":", 1) + STRLEN(words.c_str(), 1);
  StepMarquee(width, m_nMarqueeOffset, m_nMarqueeDirection);
}

void CRestaurantWnd::DrawTop() {
  // The base class draws first, so the markers and the closed sign lie over what it draws.
  CCtrlWindowSAuto::DrawTop();
  if (IsOwn()) {
    m_markerA.Draw(m_nScreenX + m_markerAPos.x, m_nScreenY + m_markerAPos.y);
    m_markerB.Draw(m_nScreenX + m_markerBPos.x, m_nScreenY + m_markerBPos.y);
  }
  // A visitor, too, reads that the restaurant is closed.
  const CRestaurant& restaurant = Shown();
  // Waits until the information has arrived, because an open flag that was not filled yet would
  // read as closed.
  if (restaurant.m_bInfoReceived != 0 && restaurant.GetInfo().open == 0)
    DrawStringAlign(0, 300, 800, "餐厅歇业中!", 1, kYellow, 0, 0xFF606060, 1, 1);
}
