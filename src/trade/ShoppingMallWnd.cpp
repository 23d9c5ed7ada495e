/*
 * Draws the item mall and its gift window, and turns clicks into calls on the shared trade helper,
 * which holds the category, page, basket, featured goods and ranking. A tab or featured-good click
 * submits a request and stamps the click time; the display is rebuilt from the helper by Update,
 * which runs on message 876 and after local changes such as a page turn. While the stamp is set,
 * OnDraw keeps the tabs and featured goods disabled, and it releases them once the lock time has
 * passed. Slot controls hold just an index, so the good behind them is looked up again when it is
 * drawn or clicked.
 */
#include "trade/ShoppingMallWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Colours.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "items/ItemWndHelpers.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "quests/HelpWndQ.h"
#include "quests/NewbieGuide.h"
#include "trade/EmbedIE.h"
#include "trade/MallShelf.h"
#include "trade/MallText.h"
#include "trade/TradeHelper.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/MagicDescTable.h"

IMPLEMENT_TAGCLASS(CCtrlHotItem, CControlContainer)
IMPLEMENT_TAGCLASS(CCtrlPushcart, CControlContainer)
IMPLEMENT_TAGCLASS(CShoppingMallWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CShoppingMallWnd, CShoppingMallWnd::kSkin)
IMPLEMENT_TAGCLASS(CShoppingGiftWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CShoppingGiftWnd, CShoppingGiftWnd::kSkin)

bool g_bShoppingMallOpen = false;

namespace {

constexpr int kCmdMall = 876;
constexpr int kCmdGift = 919;
constexpr int kCmdWebMall = 897;
constexpr int kCmdCharge = 896;
constexpr int kCmdWhisper = 2055;
constexpr int kCmdAnswerSet = 3108;
constexpr int kCmdAnswerClear = 3109;
constexpr int kClosedCategory = 7;
// A click on this category is refused in ClickTab, Update leaves the subcategory row alone for it,
// and OnDraw shows a notice in place of the usual page.
constexpr int kCategoryStep = 56;
// Tab pitch: nine tabs from x 288 take 9 * 56 = 504 and end at 792.
constexpr int kBadgeDescription = 3031;
constexpr int kBadgeX = 70;
constexpr int kBadgeY = 10;
constexpr float kBadgeScale = 1.5f;
// Top, pitch and row count serve both DrawRank and RankRowAt, so a change here moves the drawn
// rows and their click areas together.
constexpr int kRankTop = 410;
constexpr int kRankPitch = 19;
constexpr int kRankRowsShown = 5;
constexpr int kCloseInset = 20;
// The index each shelf gets while the mall has no pages.
constexpr int kNoShelfSlot = -1;
constexpr const char* kNotOpen = "目前尚未开放";
// The ranking's help: three paragraphs of three lines each, in a dark box over the try-on
// figure, below the view tabs and above the turn buttons: the window's controls, drawn after its
// own drawing, leave it whole.
constexpr const char* kRankHelp[3][3] = {
    {"新贵榜：", "前一天0点至24点，在商城购买道具（不含赠送）", "支付的点券金额排名。每日0点更新。"},
    {"慈善榜：", "前一天0点至24点，在商城赠送道具（不含购买）", "支付的点券金额排名。每日0点更新。"},
    {"富豪榜：", "前一个月内，在商城购买和赠送道具支付的点券", "金额排名。每月1日0点更新。"}};
constexpr int kRankHelpLeft = 10;
constexpr int kRankHelpTop = 46;
constexpr int kRankHelpPad = 6;
constexpr int kRankHelpPitch = 16;
constexpr int kRankHelpGap = 6;
constexpr DWORD kRankHelpBack = 0xE0101010;

// Tick of the last submitted request, or 0 when no lock is running. It lives outside the window
// object because the featured goods stamp it too.
DWORD g_dwClickTime = 0;

// With 6 pixels a character and 12 a line, 100 by 44 gives the message box 16 columns and 3 rows;
// the integer division drops the rest.
constexpr SIZE kGiftMessage{100, 44};
constexpr int kGiftMessageBytes = 128;
constexpr int kGiftCharWidth = 6;
constexpr int kGiftLineHeight = 12;

// Null while there is no player data, so callers test it before reading the record.
const CCharacter* PlayerCharacter() { return g_pSelfData != nullptr ? &g_pSelfData->m_character : nullptr; }

}  // namespace

// ---- Featured good ----

bool CCtrlHotItem::Create(CControl* parent, int x, int y) {
  return CControlContainer::Create(parent, x, y, kWidth, kHeight, kStyleNoBack, 0, nullptr);
}

void CCtrlHotItem::OnCreate() {
  TRACE_SCOPE("CCtrlHotItem::OnCreate");
  // The icon is disabled because the whole plate is the button: this control's own OnLeftButtonUp
  // answers the click.
  m_pIcon = new CCtrlGoodIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, 22, 14, CTradeHelper::kFeaturedPack, m_nIndex);
  m_pIcon->SetScale(0.8f);
  m_pIcon->SetEnable(false);
}

// Works before and after creation: without an icon the index is just stored, and OnCreate passes
// it on later.
void CCtrlHotItem::SetHotIndex(int index) {
  m_nIndex = index;
  if (m_pIcon != nullptr) m_pIcon->SetIndex(index);
}

// A missing record and an empty one both come back as null, so callers need one test.
CGoodRecord* CCtrlHotItem::GetGood() const {
  CGoodRecord* good = CTradeHelper::GetFeatured(m_nIndex);
  return good != nullptr && !good->IsEmpty() ? good : nullptr;
}

// Asks the helper for the category and subcategory where the good is sold, passing its id along.
// The stamp makes the next OnDraw lock the tabs, and a locked plate fails the IsEnabled test, so
// further clicks submit nothing until the release. The base class gets the click in either case.
bool CCtrlHotItem::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlHotItem::OnLeftButtonUp");
  const CGoodRecord* good = GetGood();
  if (good != nullptr && IsEnabled()) {
    CTradeHelper& mall = GetTradeHelper();
    const MallFeaturedKey key = mall.GetFeaturedKey(m_nIndex);
    mall.SubmitHot(key.Category(), key.Subcategory(), good->Wire().id);
    g_dwClickTime = GetTickCount();
  }
  return CControlContainer::OnLeftButtonUp(x, y);
}

// The picture table draws in screen coordinates, so the offsets are added to the control's screen
// position; the texts in OnDraw use coordinates inside the control.
void CCtrlHotItem::DrawBadge(const CControl& item, const CTradeHelper& mall, int index) {
  GetMagicDescTable().DrawPicture(kBadgeDescription, mall.GetFeaturedKey(index).Badge(), item.m_nScreenX + kBadgeX,
                                  item.m_nScreenY + kBadgeY, kBadgeScale);
}

// The plate is drawn for an empty slot too; badge, name and price need a good.
void CCtrlHotItem::OnDraw() {
  DrawTextureByNum(0, 0, 4314, tk::kInterfacePackage, kWhite);
  const CGoodRecord* good = GetGood();
  if (good == nullptr) return;
  DrawBadge(*this, GetTradeHelper(), m_nIndex);
  const DWORD colour = GetPaletteColor(CTextColor::GetColorIndex(6));
  // Name and price hang from the icon's lower left corner, the price 16 below the name, so they
  // follow if the icon is moved.
  const int x = m_pIcon->m_nX;
  const int y = m_pIcon->m_nY + m_pIcon->m_nHeight;
  DrawString(x, y, GoodName(*good).c_str(), colour, 0, 0, 0, 1);
  DrawString(x, y + 16, MallPriceText(*good, true).c_str(), colour, 0, 0, 0, 1);
}

// ---- Basket slot ----

bool CCtrlPushcart::Create(CControl* parent, int x, int y) {
  return CControlContainer::Create(parent, x, y, kWidth, kHeight, kStyleNoBack, 0, nullptr);
}

void CCtrlPushcart::OnCreate() {
  TRACE_SCOPE("CCtrlPushcart::OnCreate");
  m_pIcon = new CCtrlGoodIcon;
  AddControl(m_pIcon, -1);
  // Slot 0 is a placeholder until SetSlot gives the real one.
  m_pIcon->Create(this, 5, 5, CTradeHelper::kBasketPack, 0);
  m_pIcon->m_nDClickOper = 3;
  m_pTakeOut = CCtrlButtonS::AddTo(this, 41, 36, 524, "点击从购物篮中取出");
  Update();
}

void CCtrlPushcart::SetSlot(int slot) {
  if (m_pIcon != nullptr) m_pIcon->SetIndex(slot);
  Update();
}

// The take-out button shows just while the slot refers to a good. Whoever changes the basket has
// to call this again, as nothing here watches it.
void CCtrlPushcart::Update() { ShowMallControl(m_pTakeOut, m_pIcon != nullptr && !m_pIcon->NoRefGood()); }

bool CCtrlPushcart::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlPushcart::Msg");
  // The test for a null button keeps a message without a sender from matching a button that isn't
  // there yet.
  if (code == kNtClicked && ParamCtrl(second) == m_pTakeOut && m_pTakeOut != nullptr) {
    // The slot is tested again because the button's visibility dates from the last Update and the
    // slot may have emptied since.
    if (!m_pIcon->NoRefGood()) GetTradeHelper().PushcartToShelf(m_pIcon->GetIndex());
    return true;
  }
  return CControlContainer::Msg(code, first, second);
}

// ---- The mall window ----

CShoppingMallWnd::CShoppingMallWnd() {
  m_nSkinNumber = kSkin;
  g_bShoppingMallOpen = true;
  // A stamp left by an earlier mall would otherwise lock the tabs of this one.
  g_dwClickTime = 0;
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackMouse, 0);
}

CShoppingMallWnd::~CShoppingMallWnd() {
  g_bShoppingMallOpen = false;
  CMainGuide.CheckWindowStep(kCmdMall, 0);  // the main tutorial waits for the mall to close
  RootWndMsg(kCmdWebMall, 0, 0);
  RootWndMsg(kCmdCharge, 0, 0);
  // The helper outlives the window, so its mall state is cleared here, after the tutorial and the
  // root window have been told.
  GetTradeHelper().Clear();
}

bool CShoppingMallWnd::IsOpen() { return g_bShoppingMallOpen; }
DWORD CShoppingMallWnd::GetClickTime() { return g_dwClickTime; }
// Setting 0 stops the timer but unlocks nothing: OnDraw then skips its lock step, so the caller
// also needs SetLocked(false) if the tabs are disabled.
void CShoppingMallWnd::SetClickTime(DWORD tick) { g_dwClickTime = tick; }

void CShoppingMallWnd::OnCreate() {
  TRACE_SCOPE("CShoppingMallWnd::OnCreate");
  CMainGuide.CheckWindowStep(kCmdMall, 1);  // the main tutorial waits for the mall to open
  CTradeHelper& mall = GetTradeHelper();
  m_pPrev = CCtrlButtonS::AddTo(this, 345, 539, 97);
  m_pNext = CCtrlButtonS::AddTo(this, 535, 539, 98);
  m_pCategoryTabs = new CCtrlRadioGroup;
  AddControl(m_pCategoryTabs, -1);
  // Nine tabs side by side: the group spans nine steps, which must end inside the 800-wide mall.
  m_pCategoryTabs->Create(this, 288, 13, 508, 9, 0, kCategoryStep, false);
  m_pNameEdit = new CCtrlEdit;
  AddControl(m_pNameEdit, -1);
  m_pNameEdit->Create(this, 1, -1, kWhite, kStyleNoBack, 46, 237, 124, 12);
  m_pNameEdit->SetMaxLen(12);
  m_pNameEdit->SetText("晴岚国度");
  // The figure takes its name from the edit, so the text must be set first.
  mall.GetPreviewer().SetName(m_pNameEdit->GetText());
  m_pReset = CCtrlButtonS::AddTo(this, 192, 246, 525);
  for (int i = 0; i < kShelves; ++i) {
    auto* shelf = new CCtrlGoodShelf;
    AddControl(shelf, -1);
    // Two columns, filled row by row: shelf 3 lands at x 282 + 182 = 464 and y 68 + 94 = 162.
    shelf->Create(this, 282 + 182 * (i % 2), 68 + 94 * (i / 2));
    m_shelves[static_cast<std::size_t>(i)] = shelf;
  }
  for (int i = 0; i < kHotItems; ++i) {
    auto* hot = new CCtrlHotItem;
    // The index goes in before Create, since OnCreate hands it to the icon.
    hot->SetHotIndex(i);
    AddControl(hot, -1);
    hot->Create(this, 656, 112 + 88 * i);
    m_hot[static_cast<std::size_t>(i)] = hot;
  }
  m_pViewTabs = new CCtrlRadioGroup;
  AddControl(m_pViewTabs, -1);
  m_pViewTabs->m_bPacked = 1;  // the three views side by side
  // The tabs open on the previewer's present mode, which may not be the first.
  m_pViewTabs->Create(this, 21, 15, 520, 3, mall.GetPreviewer().GetMode(), 0, false);
  m_pTurnLeft = CCtrlButtonS::AddTo(this, 55, 220, 88);
  m_pTurnRight = CCtrlButtonS::AddTo(this, 205, 220, 89);
  m_pHelp = CCtrlButtonS::AddTo(this, 639, 563, 526);
  m_pOrder = CCtrlButtonS::AddTo(this, 540, 563, 719);
  m_pRankTabs = new CCtrlRadioGroup;
  AddControl(m_pRankTabs, -1);
  m_pRankTabs->Create(this, 27, 372, 1007, 3, 0, 78, false);
  m_pRankHelp = CCtrlButtonS::AddTo(this, 240, 343, 1011);
  // The mall fills the screen: its close button sits in the free corner below the featured goods.
  SetCloseButton(m_nWidth - kCloseInset, m_nHeight - kCloseInset, tk::kCloseButtonType);
  // This must stay last: Update walks the shelves without null tests, so all of them have to exist
  // by now.
  Update();
}

int CShoppingMallWnd::GetRankTab() const { return m_pRankTabs != nullptr ? m_pRankTabs->m_nSelected : 0; }

// Brings the controls in line with the helper: tabs, subcategory row, page, shelf indices, turn
// buttons and order button. It sends no request, so it can be run after any local change.
void CShoppingMallWnd::Update() {
  TRACE_SCOPE("CShoppingMallWnd::Update");
  CTradeHelper& mall = GetTradeHelper();
  const int category = mall.GetCategory();
  // Categories count from 1 and tabs from 0; a category below 1 leaves the selected tab as it is.
  if (m_pCategoryTabs != nullptr && category >= 1) m_pCategoryTabs->SetState(category - 1);
  if (category != kClosedCategory) {
    // The row is rebuilt rather than changed, because the number of entries and their names differ
    // by category.
    if (m_pSubTabs != nullptr) RemoveControlVar(m_pSubTabs);
    // A category without entries has no subcategory row.
    if (const int count = mall.GetTypeCount(category); count > 0) {
      m_pSubTabs = new CCtrlRadioGroup;
      AddControl(m_pSubTabs, -1);
      m_pSubTabs->Create(this, 290, 48, 519, count, mall.GetEntryIndex(), 80, true);
      for (int i = 0; i < count; ++i) m_pSubTabs->SetRadioText(mall.GetTypeEntry(category, i)->name, i);
    }
  }
  // A jump page is used once. A value of 1 or more becomes the current page, and -1 marks it as
  // spent, so later updates don't undo the player's page turns.
  if (mall.GetJumpPage() > 0) {
    mall.SetCurPage(mall.GetJumpPage());
    mall.SetJumpPage(-1);
  }
  // Without pages the mall has no shelf: what the goods list still holds (an NPC's offer, the
  // shelf of the last visit) is not the mall's.
  const bool shelf = mall.GetPageCount() > 0;
  // Pages count from 0 and follow each other in the goods list: on page 2 the first shelf shows
  // index 2 * kShelves.
  for (int i = 0; i < kShelves; ++i)
    m_shelves[static_cast<std::size_t>(i)]->SetIndex(shelf ? mall.GetCurPage() * kShelves + i : kNoShelfSlot);
  const int view = mall.GetPreviewer().GetMode();
  if (m_pViewTabs != nullptr) m_pViewTabs->SetState(view);
  // The figure in view 0 can be turned at any time, view 1 only once a pet is chosen; the
  // remaining view has no turn buttons.
  const bool turns = view == 0 || (view == 1 && mall.GetPreviewer().GetPetId() != 0);
  ShowMallControl(m_pTurnLeft, turns);
  ShowMallControl(m_pTurnRight, turns);
  if (m_pOrder != nullptr) m_pOrder->ChangeType(mall.GetFlagA() != mall.GetFlagB() ? 720 : 719);
}

// Covers the controls that submit a new category: both tab rows and the featured goods. Shelves
// and page buttons stay usable during the wait.
void CShoppingMallWnd::SetLocked(bool locked) {
  if (m_pCategoryTabs != nullptr) m_pCategoryTabs->SetEnable(!locked);
  if (m_pSubTabs != nullptr) m_pSubTabs->SetEnable(!locked);
  for (CCtrlHotItem* hot : m_hot)
    if (hot != nullptr) hot->SetEnable(!locked);
}

// Takes the category counted from 1 and the subcategory from 0. A successful call changes no shelf
// itself; it submits the request, and the display follows with a later Update.
void CShoppingMallWnd::ClickTab(int category, int subIndex) {
  TRACE_SCOPE("CShoppingMallWnd::ClickTab");
  const CCharacter* self = PlayerCharacter();
  // Category 6 opens only with bit 4 of the player's state; without player data it counts as
  // closed.
  const bool sixthOpen = self != nullptr && (self->m_record.state & 4) != 0;
  if ((category == 6 && !sixthOpen) || category == 7) {
    PopAlert(kNotOpen);
    // The click may have moved the tab selection, so Update sets it back to the helper's category.
    Update();
    return;
  }
  RootWndMsg(kCmdWebMall, 0, 0);
  // Shows and enables the window's children again, leaving out the category tabs and the close
  // button.
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (child == m_pCategoryTabs || child == m_pCloseBtn) continue;
    child->SetShow(true);
    child->SetEnable(true);
  }
  GetTradeHelper().SubmitType(category, subIndex, false);
  g_dwClickTime = GetTickCount();
  // Must follow the loop above, which would otherwise enable the subcategory row and featured
  // goods again.
  SetLocked(true);
}

// Wraps at both ends: with 3 pages, forward from page 2 gives 3 and so 0, back from 0 gives -1 and
// so 2. Without pages the result is 0 either way.
void CShoppingMallWnd::TurnPage(int delta) {
  CTradeHelper& mall = GetTradeHelper();
  const int pages = mall.GetPageCount();
  int page = mall.GetCurPage() + delta;
  if (page < 0) page = pages > 0 ? pages - 1 : 0;
  if (page >= pages) page = 0;
  mall.SetCurPage(page);
  Update();
}

// Directions run from 0 to 7 in a ring. The wrap handles single steps, which is what the turn
// buttons send: the left one adds 1, the right one takes 1 away.
void CShoppingMallWnd::Turn(int delta) {
  CLooksPreviewer& previewer = GetTradeHelper().GetPreviewer();
  int direction = previewer.GetDirection() + delta;
  if (direction > 7) direction = 0;
  if (direction < 0) direction = 7;
  previewer.SetDirection(direction);
}

// Finds the control by pointer; the selected index has a meaning only for the radio groups. A
// sender not named here, such as a ranking tab, just gets an Update.
void CShoppingMallWnd::Click(CControl* sender, int selected) {
  CTradeHelper& mall = GetTradeHelper();
  if (sender == m_pCategoryTabs) {
    ClickTab(selected + 1, 0);
  } else if (sender == m_pSubTabs) {
    ClickTab(mall.GetCategory(), selected);
  } else if (sender == m_pPrev || sender == m_pNext) {
    TurnPage(sender == m_pPrev ? -1 : 1);
  } else if (sender == m_pViewTabs) {
    mall.GetPreviewer().SetMode(selected);
    Update();
  } else if (sender == m_pReset) {
    mall.GetPreviewer().InitLooks(0);
    // The typed name is given again after the looks are reset, so the figure keeps it.
    mall.GetPreviewer().SetName(m_pNameEdit->GetText());
    Update();
  } else if (sender == m_pTurnLeft || sender == m_pTurnRight) {
    Turn(sender == m_pTurnLeft ? 1 : -1);
  } else if (sender == m_pHelp) {
    CHelpWndQ::OpenFile("help/shop.txt");
  } else if (sender == m_pOrder) {
    mall.ToggleSubmit();
  } else {
    Update();
  }
}

bool CShoppingMallWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CShoppingMallWnd::Msg");
  CTradeHelper& mall = GetTradeHelper();
  switch (code) {
    case kCmdMall:
      // A first parameter of 4 confirms the basket and starts the same lock as a tab click; any
      // other value means the helper's data should be shown again.
      if (first == 4) {
        mall.ConfirmPushcart();
        g_dwClickTime = GetTickCount();
      } else {
        Update();
      }
      return true;
    case kCmdAnswerSet:
    case kCmdAnswerClear:
      // The second parameter packs two values: the low word is passed on as a number and a high
      // word other than 0 becomes 1. So 0x00020005 gives 5 and 1.
      mall.SetItemRec(static_cast<int>(second & 0xFFFF), static_cast<int>(first), code == kCmdAnswerSet,
                      (static_cast<DWORD>(second) >> 16) != 0 ? 1 : 0);
      return true;
    case kNtClicked:
      // The close button is left to the base class, as Click would treat it as an unknown sender.
      if (ParamCtrl(second) == m_pCloseBtn) break;
      Click(ParamCtrl(second), static_cast<int>(first));
      return true;
    case kNtEditChanged:
      if (ParamCtrl(second) == m_pNameEdit) {
        mall.GetPreviewer().SetName(m_pNameEdit->GetText());
        return true;
      }
      break;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// Takes window coordinates and returns the row from 0, or -1. Only the name column counts, x 65 to
// 187. The bounds are exclusive: row 0 covers y 411 to 428 and row 1 starts at 430, so 429 hits
// neither.
int CShoppingMallWnd::RankRowAt(int x, int y) const {
  if (x <= 64 || x >= 188) return -1;
  for (int i = 0; i < kRankRowsShown; ++i)
    if (y > kRankTop + kRankPitch * i && y < kRankTop + 19 + kRankPitch * i) return i;
  return -1;
}

bool CShoppingMallWnd::OnLeftButtonDClick(int x, int y) {
  TRACE_SCOPE("CShoppingMallWnd::OnLeftButtonDClick");
  const int row = RankRowAt(x, y);
  if (row >= 0) {
    // The three rankings lie one after another, five rows each: tab 2, row 3 is entry 13.
    const MallRankRow& rank = GetTradeHelper().GetRankRow(GetRankTab() * kRankRowsShown + row);
    // The length is capped at the field's size, because a name that fills it may have no
    // terminator.
    const std::string name(rank.name, strnlen(rank.name, sizeof rank.name));
    // Whispering needs a filled row and a name other than the player's own, and the command is
    // sent only if the talk manager accepts the name.
    if (rank.marker != 0 && !name.empty() && name != MallSelfText(0) && g_pClientData != nullptr &&
        g_pClientData->m_talkMgr.SetPrivateName(name.c_str()))
      RootWndMsg(kCmdWhisper, 0, 0);
  }
  return CCtrlWindowS::OnLeftButtonDClick(x, y);
}

// Entering and leaving just flip a flag; the box itself is painted by OnDraw.
bool CShoppingMallWnd::OnMouseEnterChild(CControl* child) {
  if (child != nullptr && child == m_pRankHelp) m_bRankHelp = true;
  return CCtrlWindowS::OnMouseEnterChild(child);
}

bool CShoppingMallWnd::OnMouseLeaveChild(CControl* child, CControl* newHover) {
  if (child != nullptr && child == m_pRankHelp) m_bRankHelp = false;
  return CCtrlWindowS::OnMouseLeaveChild(child, newHover);
}

void CShoppingMallWnd::OnDraw() {
  TRACE_SCOPE("CShoppingMallWnd::OnDraw");
  if (g_dwClickTime != 0) {
    // Applied on every draw while the stamp is set, so a subcategory row rebuilt by Update in the
    // meantime is locked as well.
    SetLocked(true);
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 32 ms.
    if (GetTickCount() - g_dwClickTime >= kTabLockMs) {
      SetLocked(false);
      g_dwClickTime = 0;
    }
  }
  CTradeHelper& mall = GetTradeHelper();
  if (mall.GetCategory() == kClosedCategory) {
    DrawTextureByNum(282, 68, 382, tk::kInterfacePackage, kWhite);
    DrawString(376, 300, "该功能目前无法使用", kWhite, 0, 0, 0, 1);
    return;
  }
  if (mall.GetTypeCount(mall.GetCategory()) == 0) {
    DrawTextureByNum(282, 68, 4300, tk::kInterfacePackage, kWhite);
    DrawTextureByNum(282, 68, 4325, tk::kInterfacePackage, kWhite);
  }
  char page[32];
  // Shown from 1 although stored from 0, and "0 / 0" without pages. Two ints of up to 11
  // characters and the separator fit the 32 bytes.
  std::snprintf(page, sizeof page, "%3d / %3d", mall.GetPageCount() > 0 ? mall.GetCurPage() + 1 : 0, mall.GetPageCount());
  // The text is centred in the gap between the page buttons, taken from their positions so that it
  // follows them.
  const int left = m_pPrev->m_nX + m_pPrev->m_nWidth;
  DrawStringAlign(left, 541, m_pNext->m_nX - left, page, 1, kWhite, 0, 0, 0, 1);
  DrawString(73, 286, MallSelfText(0), kWhite, 0, 0, 0, 1);
  DrawString(73, 307, MallSelfText(1), kWhite, 0, 0, 0, 1);
  DrawString(73, 520, ThousandsText(GetMoneyByType(0)).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(73, 546, (ThousandsText(GetMoneyByType(2)) + " 点券").c_str(), kWhite, 0, 0, 0, 1);
  DrawRank();
  // The previewer draws in screen coordinates, hence the window's position is added.
  mall.GetPreviewer().DrawMe(m_nScreenX + 10, m_nScreenY + 50);
  // Comes after the figure, which it has to cover.
  if (m_bRankHelp) DrawRankHelp();
}

void CShoppingMallWnd::DrawRank() {
  DrawString(37, 394, "名次", kGreen, 0, 0, 0, 1);
  DrawString(112, 394, "角色名", kGreen, 0, 0, 0, 1);
  DrawString(210, 394, "等级", kGreen, 0, 0, 0, 1);
  const int first = GetRankTab() * kRankRowsShown;
  for (int i = 0; i < kRankRowsShown; ++i) {
    const MallRankRow& row = GetTradeHelper().GetRankRow(first + i);
    // A marker of 0 ends the list, so rows after a gap aren't shown.
    if (row.marker == 0) break;
    const int y = kRankTop + kRankPitch * i;
    char number[16];
    std::snprintf(number, sizeof number, "%3d", i + 1);
    DrawStringAlign(22, y, 42, number, 1, kWhite, 0, 0, 0, 1);
    const std::string name(row.name, strnlen(row.name, sizeof row.name));
    DrawStringAlign(64, y, 124, name.c_str(), 1, kYellow, 0, 0, 0, 1);
    std::snprintf(number, sizeof number, "%3d", row.level);
    DrawStringAlign(188, y, 58, number, 1, kWhite, 0, 0, 0, 1);
    if (i < 2) DrawTextureByNum(39, kRankTop + 18 * i, 5480 + i, tk::kInterfacePackage, kWhite);
  }
}

void CShoppingMallWnd::DrawRankHelp() {
  // The box is as wide as its longest line, measured with the same font argument that DrawString
  // gets below.
  int width = 0;
  for (const auto& paragraph : kRankHelp)
    for (const char* line : paragraph) width = std::max(width, STRLEN(line, 1));
  constexpr int kLines = 3 * 3;
  // Nine lines, the two gaps between paragraphs and the padding at both ends: 46 + 144 + 12 + 12 =
  // 214, just above the turn buttons at 220.
  const int bottom = kRankHelpTop + kLines * kRankHelpPitch + 2 * kRankHelpGap + 2 * kRankHelpPad;
  tk::FillRect(kRankHelpBack, m_nScreenX + kRankHelpLeft, m_nScreenY + kRankHelpTop,
               m_nScreenX + kRankHelpLeft + width + 2 * kRankHelpPad, m_nScreenY + bottom);
  int y = kRankHelpTop + kRankHelpPad;
  for (const auto& paragraph : kRankHelp) {
    for (const char* line : paragraph) {
      DrawString(kRankHelpLeft + kRankHelpPad, y, line, kWhite, 0, 0, 0, 1);
      y += kRankHelpPitch;
    }
    // The gap added after the last paragraph has no effect, since no text follows it.
    y += kRankHelpGap;
  }
}

// The window doesn't delete itself; it asks the root window through the mall's own command.
void CShoppingMallWnd::OnClickCloseButton() { RootWndMsg(kCmdMall, 0, 0); }

// ---- Gift receiver ----

void CShoppingGiftWnd::OnCreate() {
  TRACE_SCOPE("CShoppingGiftWnd::OnCreate");
  m_pReceiver = new CCtrlEdit;
  AddControl(m_pReceiver, -1);
  m_pReceiver->Create(this, 1, -1, kWhite, kStyleNoBack, 94, 160, 100, 14);
  m_pReceiver->SetMaxLen(16);
  // A few lines of words: the box wraps them at its width and keeps the player's line breaks.
  m_pMessage = new CCtrlMultiEdit(kGiftMessageBytes, kGiftMessage.cx / kGiftCharWidth, kGiftMessage.cy / kGiftLineHeight);
  AddControl(m_pMessage, -1);
  m_pMessage->Create(this, 1, 94, 192, kGiftMessage.cx, kGiftMessage.cy);
  m_pMessage->SetTips("请输入想说的话");
  m_pOk = CCtrlButtonS::AddTo(this, 345, 539, 582);
}

// Shared by the OK and close buttons. Without a game connection the request is skipped, but the
// root window still gets its command.
void CShoppingGiftWnd::Close() {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Gift_Receiver(0, nullptr, nullptr);
  RootWndMsg(kCmdGift, 0, 0);
}

bool CShoppingGiftWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CShoppingGiftWnd::Msg");
  if (code == kNtClicked && m_pOk != nullptr && ParamCtrl(second) == m_pOk) {
    // Both texts are read from the edits before Close runs. If a control or the connection is
    // missing, nothing is sent here and the window still closes.
    if (m_pReceiver != nullptr && m_pMessage != nullptr && g_pGameControl != nullptr)
      g_pGameControl->SEND_Gift_Receiver(1, m_pReceiver->GetText(), m_pMessage->GetText());
    Close();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CShoppingGiftWnd::OnClickCloseButton() { Close(); }
