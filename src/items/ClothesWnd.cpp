/*
 * Shows the wardrobe or closet held by g_ClothesMgr and turns clicks into move requests, previews
 * and page changes. For the selection the window keeps indexes (types, first tab, pages), and the
 * shelf icons look their good up again on each use, so they store no record pointer. Update
 * rebuilds the tabs, hands the selection to the shelves and ends in SetClothesShelfIndex, which
 * sets each shelf's buttons. Moves are sent through the game control; nothing here changes a pack
 * itself. The manager's kind has to be set before the window is created, since OnCreate picks
 * packs and pictures by it.
 */
#include "items/ClothesWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "housing/HouseMiscMgr.h"
#include "items/ClothesMgr.h"
#include "items/ItemWndHelpers.h"
#include "net/GameControl.h"
#include "trade/TradeHelperNew.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS_PARAM(CClothesWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CClothesWnd, 194)


namespace {

constexpr int kShelfColumns = 3;
constexpr int kBagColumns = 3;
// RefreshBagList leaves out bag goods whose StdMode is not in this list; the shelves do not
// consult it.
constexpr WORD kFittingModes[] = {24, 28, 29, 32, 33, 34, 35, 36, 37, 48, 51, 209};
constexpr int kShelfPicture = 4301;
constexpr int kShelfTextKind = 6;
constexpr int kEquipPack = 4;

// The closet of another player's house takes nothing and gives nothing.
bool ClosetLocked() { return g_ClothesMgr.GetKind() == 1 && g_HouseMiscMgr.IsOtherHouse(); }

void SendMove(const CGoodRecord* good, int srcPack, int srcSlot, int dstPack) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Use_Item(good, srcPack, srcSlot, dstPack, 0, 0, 0, 0);
}

bool Fits(const CGoodRecord& good) {
  return !good.IsEmpty() && std::find(std::begin(kFittingModes), std::end(kFittingModes), good.Wire().StdMode) !=
                                std::end(kFittingModes);
}

}  // namespace

// ---- Shelf icon and shelf ----

CGoodRecord* CClothesWnd::CClothesIcon::GetGood() {
  CClothesMgr::CMainClothesType* main = g_ClothesMgr.GetMainType(mainIndex);
  // Two steps lead to the good: the type's list gives the id at this index, then the map gives its
  // record. An index past the end of the list gives id 0 and so no good.
  const DWORD id = CClothesMgr::GetItemId(CClothesMgr::GetSubType(main, subIndex), GetIndex());
  return id != 0 ? g_ClothesMgr.GetItem(id) : nullptr;
}

void CClothesWnd::CCtrlClothesShelf::OnCreate() {
  TRACE_SCOPE("CClothesWnd::CCtrlClothesShelf::OnCreate");
  m_pIcon = new CClothesIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, 15, 15, g_ClothesMgr.GetPack(), 0);
  m_pIcon->SetEnable(false);
  const int iconRight = m_pIcon->m_nX + m_pIcon->m_nWidth;
  const int iconBottom = m_pIcon->m_nY + m_pIcon->m_nHeight;
  m_pTakeOut = CCtrlButtonS::AddTo(this, iconRight + 5, m_pIcon->m_nY + 20, 559);
  m_pPreview = CCtrlButtonS::AddTo(this, 10, iconBottom + 5, g_ClothesMgr.GetKind() == 1 ? 284 : 561);
  m_pWear = CCtrlButtonS::AddTo(this, m_pPreview->m_nX + m_pPreview->m_nWidth + 5, iconBottom + 5, 560);
  // The buy button sits exactly on the wear button. SetIndex asks for at most one of them, as one
  // needs a collected good and the other an uncollected one.
  if (m_bBuy) m_pBuy = CCtrlButtonS::AddTo(this, m_pWear->m_nX, m_pWear->m_nY, 565);
}

CGoodRecord* CClothesWnd::CCtrlClothesShelf::GetGood() {
  if (m_pIcon == nullptr || m_pIcon->NoRefGood()) return nullptr;
  return m_pIcon->GetGood();
}

void CClothesWnd::CCtrlClothesShelf::SetIndex(int index) {
  TRACE_SCOPE("CClothesWnd::CCtrlClothesShelf::SetIndex");
  if (m_pIcon == nullptr) return;
  // The icon's index is set first, because GetGood finds the good through it.
  m_pIcon->SetIndex(index);
  const CGoodRecord* good = GetGood();
  bool usable = good != nullptr;
  const bool notCollected =
      good == nullptr || (good->IsGoods() && (good->Wire().itemFlags & CClothesMgr::kNotCollected) != 0);
  // A locked closet or a read-only shelf loses all four buttons, the preview included, while
  // OnDraw still shows the good's name.
  if (ClosetLocked() || m_bReadOnly) usable = false;
  itemwnd::ShowButton(m_pTakeOut, usable && !notCollected);
  itemwnd::ShowButton(m_pWear, usable && !notCollected);
  // A preview needs a good whose looks part is 0 or more, but not a collected one, so goods still
  // to be bought can be tried on.
  const bool previewable =
      usable && good != nullptr && g_ClothesMgr.GetPreviewer().GetItemLooks(*good).part >= 0;
  itemwnd::ShowButton(m_pPreview, previewable);
  itemwnd::ShowButton(m_pBuy, usable && notCollected);
}

bool CClothesWnd::CCtrlClothesShelf::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CClothesWnd::CCtrlClothesShelf::Msg");
  CControl* sender = code == kNtClicked ? ParamCtrl(second) : nullptr;
  if (sender == nullptr || (sender != m_pWear && sender != m_pTakeOut && sender != m_pPreview && sender != m_pBuy))
    return CCtrlGoodShelf::Msg(code, first, second);
  CGoodRecord* good = GetGood();
  const int pack = g_ClothesMgr.GetPack();
  if (sender == m_pWear) {
    // The source slot is sent as 0: the wardrobe packs have no record array with slots of their
    // own, and the good is passed along.
    if (good != nullptr) SendMove(good, pack, 0, kEquipPack);
  } else if (sender == m_pTakeOut) {
    if (good != nullptr) SendMove(good, pack, 0, CCtrlGoodIcon::kPackBag);
  } else if (sender == m_pPreview) {
    if (good != nullptr) g_ClothesMgr.GetPreviewer().PreviewItem(*good);
  } else {
    GetActiveMall().OpenMall();
    RootWndMsg(kCmd, 0, 0);
  }
  return true;
}

void CClothesWnd::CCtrlClothesShelf::OnDraw() {
  const CGoodRecord* good = m_pIcon != nullptr ? m_pIcon->GetGood() : nullptr;
  // A shelf past the end of the list draws neither picture nor name, which leaves the rest of a
  // short last page blank.
  if (good == nullptr || good->IsEmpty()) return;
  DrawTextureByNum(0, 0, kShelfPicture, tk::kInterfacePackage, 0xFFFFFFFF);
  DrawString(70, 16, good->Wire().name, itemwnd::TextColour(kShelfTextKind), 0, 0, itemwnd::TextRim(kShelfTextKind), 1);
}

// ---- Window ----

CClothesWnd::CClothesWnd(DWORD ownerId) : m_dwOwnerId(ownerId) {
  g_bClothesWndOpen = true;
  // The previewer is filled in the constructor because Update, called from OnCreate, takes the
  // name in the title from it. The owner id stored here is what RefreshOwnFigure later tests.
  CLooksPreviewer& previewer = g_ClothesMgr.GetPreviewer();
  previewer.ClearLooks();
  previewer.InitLooks(ownerId);
  previewer.SetOwnerId(ownerId);
}

CClothesWnd::~CClothesWnd() { g_bClothesWndOpen = false; }

CCtrlBaseTag* CClothesWnd::CreateWithParam(std::uintptr_t ownerId) {
  return new (std::nothrow) CClothesWnd(static_cast<DWORD>(ownerId));
}

void CClothesWnd::OnCreate() {
  TRACE_SCOPE("CClothesWnd::OnCreate");
  SetCloseButton(708, 566, 404);
  m_pReset = CCtrlButtonS::AddTo(this, 141, 323, 525);
  for (int i = 0; i < kShelves; ++i) {
    auto* shelf = new CCtrlClothesShelf(m_dwOwnerId != 0, g_ClothesMgr.GetKind() != 1);
    AddControl(shelf, -1);
    // Shelves fill row by row: index 4 would be column 1 of row 1, at x = 238 + 184 = 422 and y =
    // 118 + 108 = 226.
    shelf->Create(this, 238 + 184 * (i % kShelfColumns), 118 + 108 * (i / kShelfColumns));
    shelf->SetIndex(i);
    m_shelves[static_cast<std::size_t>(i)] = shelf;
  }
  m_pShelfPrev = CCtrlButtonS::AddTo(this, 362, 570, 97);
  m_pShelfNext = CCtrlButtonS::AddTo(this, 573, 570, 98);
  m_pLeftArrow = CCtrlButtonS::AddTo(this, 20, 38, 88);
  m_pRightArrow = CCtrlButtonS::AddTo(this, m_nWidth - 35, 38, 89);
  // Update fills the shelves and shows or hides the arrows, so they are created above it. The bag
  // part waits for RefreshBagList, after its icons and page buttons exist.
  Update();
  for (int n = 0; n < kBagIcons; ++n) {
    const int column = n % kBagColumns;
    const int row = n / kBagColumns;
    CCtrlButtonS* button = CCtrlButtonS::AddTo(this, 67 + 63 * column, 426 + 55 * row, 562);
    button->SetText("放入衣橱");
    m_putIn[static_cast<std::size_t>(n)] = button;
    auto* icon = new CCtrlGoodIcon;
    AddControl(icon, -1);
    icon->Create(this, 34 + 63 * column, 396 + 55 * row, CCtrlGoodIcon::kPackBag, 0);
    icon->SetEnable(false);
    m_bagIcons[static_cast<std::size_t>(n)] = icon;
  }
  m_pBagPrev = CCtrlButtonS::AddTo(this, 30, 565, 97);
  m_pBagNext = CCtrlButtonS::AddTo(this, 155, 565, 98);
  RefreshBagList();
  m_pTurnLeft = CCtrlButtonS::AddTo(this, 55, 290, 88);
  m_pTurnRight = CCtrlButtonS::AddTo(this, 165, 290, 89);
  m_pNameEdit = new CCtrlEdit;
  AddControl(m_pNameEdit, -1);
  m_pNameEdit->Create(this, 1, -1, 0xFFFFFFFF, kStyleNoBack, 24, 328, 158, 12);
  m_pNameEdit->SetMaxLen(12);
  m_pNameEdit->SetText("晴岚国度");
  // The starting text is handed over directly, so the previewer has it before the player edits
  // anything.
  g_ClothesMgr.GetPreviewer().SetActionText(m_pNameEdit->GetText());
}

void CClothesWnd::Update() {
  TRACE_SCOPE("CClothesWnd::Update");
  char title[64];
  std::snprintf(title, sizeof title, "%s%s", g_ClothesMgr.GetPreviewer().GetName(),
                g_ClothesMgr.GetKind() == 1 ? "的衣柜" : "的晴岚衣橱");
  SetText(title);

  const int mains = g_ClothesMgr.GetMainTypeCount();
  if (m_pMainTabs != nullptr) RemoveControlVar(m_pMainTabs);
  int tabs = mains;
  // The last row may be shorter: with 20 types and a row starting at 16, at most 4 tabs are made.
  // The lower bound of 0 covers a menu that has fewer types than the first index.
  if (mains > kTabsShown) tabs = std::max(0, std::min(kTabsShown, mains - m_nFirstMain));
  // An empty wardrobe (or a type without sub types) has no tab row to show.
  if (tabs > 0) {
    m_pMainTabs = new CCtrlRadioGroup;
    AddControl(m_pMainTabs, -1);
    // The group counts its tabs from the start of the row, so the selection is passed as a
    // difference; HandleClick adds m_nFirstMain back.
    m_pMainTabs->Create(this, 38, 35, 563, tabs, m_nSelectedMain - m_nFirstMain, 80, true);
  }
  for (int t = 0; t < tabs; ++t) {
    const CClothesMgr::CMainClothesType* main = g_ClothesMgr.GetMainType(m_nFirstMain + t);
    CCtrlButtonS* tab = m_pMainTabs->GetRadio(t);
    if (main == nullptr || tab == nullptr) continue;
    m_pMainTabs->SetRadioText(main->name, t);
    char share[48];
    // The share is stored as a fraction, so 0.75 is shown as 75.00%.
    std::snprintf(share, sizeof share, "收集度 %2.2f%%", static_cast<double>(main->percent) * 100.0);
    tab->SetAppText(share);
    tab->m_nAppTextOffsetX = 0;
    tab->m_nAppTextOffsetY = 22;
  }
  itemwnd::ShowButton(m_pLeftArrow, m_nFirstMain > 7);
  itemwnd::ShowButton(m_pRightArrow, m_nFirstMain + kTabsShown < mains);

  if (m_pSubTabs != nullptr) RemoveControlVar(m_pSubTabs);
  const CClothesMgr::CMainClothesType* selected = g_ClothesMgr.GetMainType(m_nSelectedMain);
  if (selected != nullptr && !selected->subTypes.empty()) {
    const int subs = static_cast<int>(selected->subTypes.size());
    m_pSubTabs = new CCtrlRadioGroup;
    AddControl(m_pSubTabs, -1);
    m_pSubTabs->Create(this, 28, 86, 519, subs, m_nSelectedSub, 80, true);
    for (int s = 0; s < subs; ++s) m_pSubTabs->SetRadioText(selected->subTypes[static_cast<std::size_t>(s)].name, s);
  }
  for (CCtrlClothesShelf* shelf : m_shelves) {
    if (shelf == nullptr || shelf->m_pIcon == nullptr) continue;
    // Both indexes have to be in the icons before SetClothesShelfIndex runs, as it sets the
    // buttons from the goods found through them.
    shelf->m_pIcon->mainIndex = m_nSelectedMain;
    shelf->m_pIcon->subIndex = m_nSelectedSub;
  }
  SetClothesShelfIndex();
}

void CClothesWnd::SetClothesShelfIndex() {
  for (int i = 0; i < kShelves; ++i)
    if (CCtrlClothesShelf* shelf = m_shelves[static_cast<std::size_t>(i)]) shelf->SetIndex(m_nShelfPage * kShelves + i);
}

void CClothesWnd::RefreshBagList() {
  TRACE_SCOPE("CClothesWnd::RefreshBagList");
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackBag);
  const int slots = CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackBag);
  if (bag == nullptr || slots <= 0) return;
  for (int n = 0; n < kBagIcons; ++n) {
    if (CCtrlGoodIcon* icon = m_bagIcons[static_cast<std::size_t>(n)]) icon->SetShow(false);
    itemwnd::ShowButton(m_putIn[static_cast<std::size_t>(n)], false);
  }
  // In another player's wardrobe the own bag is not offered, so the icons stay hidden and the page
  // buttons go too.
  if (m_dwOwnerId != 0) {
    itemwnd::ShowButton(m_pBagPrev, false);
    itemwnd::ShowButton(m_pBagNext, false);
    return;
  }
  const bool usable = !ClosetLocked();
  int fitting = 0;
  for (int slot = 0; slot < slots; ++slot) {
    if (!Fits(bag[slot])) continue;
    // Every fitting good is counted, but only those of the current page get a place: on page 1 the
    // first kBagIcons goods give a negative n and are skipped. The loop runs on past the end of
    // the page because the page count needs the full number.
    const int n = fitting++ - m_nBagPage * kBagIcons;
    if (n < 0 || n >= kBagIcons) continue;
    CCtrlGoodIcon* icon = m_bagIcons[static_cast<std::size_t>(n)];
    if (icon == nullptr) continue;
    // The icon keeps the real bag slot, not its place in the window, as a click on the put-in
    // button sends that slot.
    icon->SetIndex(slot);
    icon->SetShow(true);
    if (usable) itemwnd::ShowButton(m_putIn[static_cast<std::size_t>(n)], true);
  }
  m_nBagCount = fitting;
}

int CClothesWnd::ShelfPageCount() {
  const CClothesMgr::CSubClothesType* type =
      CClothesMgr::GetSubType(g_ClothesMgr.GetMainType(m_nSelectedMain), m_nSelectedSub);
  // The division rounds up: kShelves + 1 items make 2 pages, an empty list makes 0.
  return type != nullptr ? (static_cast<int>(type->items.size()) + kShelves - 1) / kShelves : 0;
}

bool CClothesWnd::HandleClick(CControl* sender, WPARAM first) {
  const int mains = g_ClothesMgr.GetMainTypeCount();
  if (sender == m_pMainTabs) {
    m_nSelectedMain = m_nFirstMain + static_cast<int>(first);
    m_nSelectedSub = 0;
    m_nShelfPage = 0;
    Update();
  } else if (sender == m_pSubTabs) {
    m_nSelectedSub = static_cast<int>(first);
    m_nShelfPage = 0;
    Update();
  } else if (sender == m_pReset) {
    g_ClothesMgr.ResetLooks(g_ClothesMgr.GetOwnerId());
  } else if (sender == m_pShelfPrev) {
    if (m_nShelfPage > 0) {
      --m_nShelfPage;
      SetClothesShelfIndex();
    }
  } else if (sender == m_pShelfNext) {
    if (m_nShelfPage + 1 < ShelfPageCount()) {
      ++m_nShelfPage;
      SetClothesShelfIndex();
    }
  } else if (sender == m_pBagPrev) {
    if (m_nBagPage > 0) --m_nBagPage;
    RefreshBagList();
  } else if (sender == m_pBagNext) {
    if (m_nBagPage + 1 < (m_nBagCount + kBagIcons - 1) / kBagIcons) ++m_nBagPage;
    RefreshBagList();
  } else if (sender == m_pLeftArrow) {
    if (m_nFirstMain > 7) {
      m_nFirstMain -= kTabsShown;
      m_nSelectedMain = m_nFirstMain;
      Update();
    }
  } else if (sender == m_pRightArrow) {
    if (m_nFirstMain + kTabsShown < mains) {
      m_nFirstMain += kTabsShown;
      m_nSelectedMain = m_nFirstMain;
      Update();
    }
  } else if (sender == m_pTurnLeft) {
    CLooksPreviewer& previewer = g_ClothesMgr.GetPreviewer();
    previewer.SetDirection(previewer.GetDirection() + 1);
  } else if (sender == m_pTurnRight) {
    CLooksPreviewer& previewer = g_ClothesMgr.GetPreviewer();
    previewer.SetDirection(previewer.GetDirection() - 1);
  } else {
    // False lets Msg go on to the put-in buttons, which are not handled here.
    return false;
  }
  return true;
}

bool CClothesWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CClothesWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtEditChanged && sender != nullptr && sender == m_pNameEdit) {
    g_ClothesMgr.GetPreviewer().SetActionText(m_pNameEdit->GetText());
    return true;
  }
  if (code == kNtClicked && sender != nullptr) {
    if (HandleClick(sender, first)) return true;
    const auto put = std::find(m_putIn.begin(), m_putIn.end(), sender);
    if (put != m_putIn.end()) {
      // A button's place in m_putIn is also the place of its icon, as OnCreate fills both arrays
      // with the same n.
      CCtrlGoodIcon* icon = m_bagIcons[static_cast<std::size_t>(put - m_putIn.begin())];
      CGoodRecord* good = icon != nullptr ? icon->GetGood() : nullptr;
      // Nothing is sent while an earlier move is pending. The good is read at the moment of the
      // click, so an icon whose slot has emptied since the last refresh sends nothing either.
      const bool pending = g_pSelfData != nullptr && g_pSelfData->m_helper.CheckSubmit();
      if (good != nullptr && !good->IsEmpty() && !pending)
        SendMove(good, CCtrlGoodIcon::kPackBag, icon->GetIndex(), g_ClothesMgr.GetPack());
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}

std::string CClothesWnd::PageText(int page, int pages) {
  char text[32];
  // Pages count from 0 inside and from 1 on screen: page 2 of 5 reads "3 / 5", and no pages at all
  // read "0 / 0".
  std::snprintf(text, sizeof text, "%d / %d", pages > 0 ? page + 1 : 0, pages);
  return text;
}

void CClothesWnd::DrawPageText(const CCtrlButtonS* prev, const CCtrlButtonS* next, int page, int pages) {
  const std::string text = PageText(page, pages);
  // Centres the text in the gap between the buttons. With the left button ending at 400, the right
  // one starting at 573 and a text 30 wide, x is 486 - 15 = 471.
  const int x = (prev->m_nX + prev->m_nWidth + next->m_nX) / 2 - STRLEN(text.c_str(), 1) / 2;
  DrawString(x, (prev->m_nY + next->m_nY) / 2, text.c_str(), 0xFFFFFFFF, 0, 0, 0, 1);
}

void CClothesWnd::OnDraw() {
  TRACE_SCOPE("CClothesWnd::OnDraw");
  const char* title = GetText();
  DrawStringAlign(0, 12, m_nWidth, title, 1, 0xFFFFFFFF, 0, 0, 0, 1);
  // CountDraw raises its counter on each call, so it is called once per draw. The bag is polled
  // this way, at counts 24, 49 and 74 for example.
  if (g_ClothesMgr.CountDraw()) RefreshBagList();
  g_ClothesMgr.GetPreviewer().DrawMe(m_nScreenX - 5, m_nScreenY + 120);
  CClothesMgr::CMainClothesType* main = g_ClothesMgr.GetMainType(m_nSelectedMain);
  if (main != nullptr && CClothesMgr::GetSubType(main, m_nSelectedSub) != nullptr && m_pShelfPrev && m_pShelfNext)
    DrawPageText(m_pShelfPrev, m_pShelfNext, m_nShelfPage, ShelfPageCount());
  if (m_pBagPrev != nullptr && m_pBagNext != nullptr)
    DrawPageText(m_pBagPrev, m_pBagNext, m_nBagPage, (m_nBagCount + kBagIcons - 1) / kBagIcons);
}

// Closing is left to the root window, which gets a message; the window does not remove itself
// here.
void CClothesWnd::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }
