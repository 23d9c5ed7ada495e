/*
 * Shows the mall window: tabs for category and subcategory, pages of shelves in one of three
 * styles, two scrolled icon lists, featured goods, a preview figure and ready-made outfits, plus a
 * small window for choosing a blessing time. The category, style and current page live in the
 * shared trade helper that Mall() returns; the window writes a new page there and then rebuilds
 * its controls from it in Update(). Clicks arrive in Msg() as kNtClicked, while a shelf answers
 * its own buy, gift and icon clicks first. A tab or featured click submits a request and stamps a
 * click time, and OnDraw() keeps the tabs and featured goods disabled until that time has run out.
 */
#include "trade/ShoppingMallNewWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Colours.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/XmlSimItemMgr.h"
#include "items/ItemWndHelpers.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "quests/HelpWndQ.h"
#include "quests/NewbieGuide.h"
#include "trade/EmbedIE.h"
#include "trade/MallShelf.h"
#include "trade/MallText.h"
#include "trade/PreviewerGoods.h"
#include "trade/ShoppingMallWnd.h"
#include "trade/TradeHelperNew.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CCtrlClothIcon, CCtrlGoodIcon)
IMPLEMENT_TAGCLASS(CCtrlGoodIconShelf, CControlContainer)
IMPLEMENT_TAGCLASS(CCtrlGoodFuncShelf, CControlContainer)
IMPLEMENT_TAGCLASS(CCtrlGoodClothShelf, CControlContainer)
IMPLEMENT_TAGCLASS(CCtrlHotItemNew, CControlContainer)
IMPLEMENT_TAGCLASS(CShoppingMallNewWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CShoppingMallNewWnd, CShoppingMallNewWnd::kSkin)
IMPLEMENT_TAGCLASS(CBlessTimeWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CBlessTimeWnd, CBlessTimeWnd::kSkin)


namespace {

// The mall window's own root command: closing sends it with 0, and Msg() rebuilds the window when
// it comes with 9. The main guide's open and close steps use the same number.
constexpr int kCmdNewMallWnd = 4430;
constexpr int kCmdBless = 4434;
// These three modes go into an icon's m_nDClickOper: 1 for icons on the shelves, 5 for the try-on
// list and 6 for the second list.
constexpr int kMallShelfIconMode = 1;
constexpr int kTryOnMode = 5;
constexpr int kSecondShelfMode = 6;
constexpr int kOutfitX = 691;
constexpr int kBalanceButtonsX = 416;  // the blessing-time and point-coupon buttons, right of the balances
// DrawOutfits() indexes this by outfit, so it needs an entry for each of the
// CTradeHelperNew::kOutfits outfits.
constexpr int kOutfitY[3] = {44, 225, 410};
// Indexed by bit number of a good's byte145, so the order of the pictures is part of the data
// format.
constexpr int kTagPictures[4] = {8006, 8008, 8007, 4317};
// Indexed by option button. The value is what gets sent, not the button's number: the third button
// sends 5.
constexpr WORD kBlessOptions[3] = {1, 2, 5};
// Where a figure's feet stand in the frame the figure compositor draws from its corner.
constexpr int kFigureFootX = 128;
constexpr int kFigureFootY = 148;

CTradeHelperNew& Mall() { return GetTradeHelperNew(); }

// The font cache's boxed text: broken into lines of 16 pixels within a box of the control, as
// many lines as the box shows.
void DrawBoxedText(const CControl& control, int x, int y, int width, int height, const char* text, DWORD colour) {
  // The renderer takes screen coordinates, so the control's screen origin is added to the box's
  // place within the control.
  tk::DrawScrollText(control.m_nScreenX + x, control.m_nScreenY + y, text, colour, width, height, 0, 0, 4, 0);
}

void ShowHelp() {
  CHelpWndQ::OpenFile("help/shop.txt");
}

}  // namespace

// ---- The cloth shelf's figure ----

bool CCtrlClothIcon::Create(CControl* parent, int x, int y, int packType, int index) {
  // The figure's box is the icon's size, which a scale then keeps.
  return CCtrlGoodIcon::Create(parent, x, y, packType, index) && ReSize(kWidth, kHeight);
}

// Stands in for the flat icon picture: it puts the good on a figure of its own and draws that,
// then lays the good's tags along the top edge.
void CCtrlClothIcon::Draw() {
  if (!IsVisible()) return;
  const CGoodRecord* good = GetGood();
  if (good == nullptr || good->IsEmpty()) return;
  // The looks are worked out again when the good's id differs from the one last shown or a refresh
  // was asked for; in other frames the figure is drawn as it is.
  if (m_bRefresh || good->Wire().id != m_dwShownId) {
    ApplyGoodToLooks(good, m_looks);
    m_player.SetLooks(&m_looks.looks, m_looks.classId, m_looks.sex, 0, 4, 0, 0);
    m_dwShownId = good->Wire().id;
    m_bRefresh = false;
  }
  // The feet belong at the middle of the box, 6 pixels above its bottom edge. Draw() takes the
  // corner of the figure's frame, in which the feet stand at 128, 148, so that offset is
  // subtracted.
  m_player.Draw(m_nScreenX + kWidth / 2 - kFigureFootX, m_nScreenY + kHeight - 6 - kFigureFootY);
  // Tags are drawn for goods of the shelf and featured packs; icons over other packs show the bare
  // figure.
  if (m_nPackType != CTradeHelper::kShelfPack && m_nPackType != CTradeHelper::kFeaturedPack) return;
  int x = m_nScreenX + 38;
  // x moves on after a drawn tag and not after a skipped bit, so the tags stay packed. A byte145
  // of 5 has bits 0 and 2 set and draws picture 8006 at 38 and 8007 at 54.
  for (int bit = 0; bit < 4; ++bit) {
    if ((good->Wire().byte145 & (1 << bit)) == 0) continue;
    tk::DrawTextureNL(x, m_nScreenY, tk::GetTex(tk::kInterfacePackage, kTagPictures[bit]), kWhite);
    x += 16;
  }
}

// ---- Shelves ----

void CMallNewShelf::Build(CCtrlGoodIcon* icon, int iconX, int iconY, float scale, int buyX, int buyY, int giftX,
                          int giftY) {
  // The cloth shelf passes its figure icon here; null gets a plain good icon. Either way m_pIcon
  // is what the other shelf methods work through.
  m_pIcon = icon != nullptr ? icon : new CCtrlGoodIcon;
  AddControl(m_pIcon, -1);
  // Index 0 is just a starting value; Update() points the shelves it shows at their goods through
  // SetIndex().
  m_pIcon->Create(this, iconX, iconY, CTradeHelper::kShelfPack, 0);
  m_pIcon->SetScale(scale);
  m_pIcon->m_nDClickOper = kMallShelfIconMode;
  m_pIcon->m_bNotifyClick = 1;
  m_pBuy = CCtrlButtonS::AddTo(this, buyX, buyY, kBuyType);
  m_pGift = CCtrlButtonS::AddTo(this, giftX, giftY, kGiftType);
}

// Null covers both a shelf that is not built yet and an icon whose index has no good behind it, so
// callers need a single check.
CGoodRecord* CMallNewShelf::GetShelfGood() const {
  if (m_pIcon == nullptr || m_pIcon->NoRefGood()) return nullptr;
  return m_pIcon->GetGood();
}

// Points the shelf at a good of the shelf pack and hides the icon and both buttons when there is
// none, as past the last good of the last page. The shelf's background remains, because the
// OnDraw() methods paint it before they look at the good.
void CMallNewShelf::SetIndex(int index) {
  if (m_pIcon == nullptr) return;
  // Has to come before GetShelfGood(), which reads the good through the icon's current index.
  m_pIcon->SetIndex(index);
  const bool filled = GetShelfGood() != nullptr;
  ShowMallControl(m_pIcon, filled);
  ShowMallControl(m_pBuy, filled);
  ShowMallControl(m_pGift, filled);
}

bool CMallNewShelf::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMallNewShelf::Msg");
  // The second parameter is taken as a control for these two codes alone; in other messages it may
  // hold something else, so the sender stays null and they go on to the base class.
  CControl* sender = code == kNtClicked || code == kNtItemIcon ? ParamCtrl(second) : nullptr;
  if (sender != nullptr && (sender == m_pBuy || sender == m_pGift)) {
    // Buying and giving share one path and differ in the 0 or 1 argument. SplitsGoods() of the
    // concrete shelf picks the split rule.
    MallShelfBuy(Mall(), GetShelfGood(), m_pIcon->GetIndex(), sender == m_pGift ? 1 : 0,
                 SplitsGoods() ? MallSplit::kNotPoints : MallSplit::kNever);
    return true;
  }
  if (sender != nullptr && sender == m_pIcon) {
    // A click on the icon tries the good on the preview figure before the parent hears of it. The
    // mall window matches no shelf in its chain of click senders, so there the notice is simply
    // taken as handled.
    if (const CGoodRecord* good = GetShelfGood()) GetPreviewerGoods().PreviewItem(*good);
    if (m_pParent != nullptr) m_pParent->Msg(kNtClicked, 3, CtrlParam(this));
    return true;
  }
  return CControlContainer::Msg(code, first, second);
}

// Shared by the icon and cloth shelves. StdMode 28 gets picture 8004 and 29 gets 8005; other goods
// get no mark.
void CMallNewShelf::DrawStdModeMark(int x, int y) {
  const CGoodRecord* good = GetShelfGood();
  if (good == nullptr) return;
  const WORD mode = good->Wire().StdMode;
  if (mode == 28 || mode == 29) DrawTextureByNum(x, y, mode == 28 ? 8004 : 8005, tk::kInterfacePackage, kWhite);
}

bool CCtrlGoodIconShelf::Create(CControl* parent, int x, int y) {
  return CControlContainer::Create(parent, x, y, 177, 72, kStyleNoBack, 0, nullptr);
}

void CCtrlGoodIconShelf::OnCreate() {
  // The gift button's 85 is provisional: the buy button's width can be read once Build() has made
  // it, and the gift button is then moved.
  Build(nullptr, 8, 9, 1.3f, 80, 43, 80 + 5, 43);
  // The gift button stands five pixels right of the buy button.
  if (m_pBuy != nullptr && m_pGift != nullptr) m_pGift->Move(m_pBuy->m_nX + m_pBuy->m_nWidth + 5, m_pBuy->m_nY);
}

void CCtrlGoodIconShelf::OnDraw() {
  DrawTextureByNum(0, 0, 8001, tk::kInterfacePackage, kWhite);
  const CGoodRecord* good = GetShelfGood();
  if (good == nullptr) return;
  const DWORD colour = GetPaletteColor(CTextColor::GetColorIndex(6));
  // The text starts beside the icon's current width, so it follows a change of the icon's size.
  const int x = m_pIcon->m_nX + m_pIcon->m_nWidth + 4;
  DrawString(x, m_pIcon->m_nY + 2, GoodName(*good).c_str(), colour, 0, 0, 0, 1);
  DrawString(x, m_pIcon->m_nY + 20, MallPriceText(*good, true).c_str(), colour, 0, 0, 0, 1);
}

void CCtrlGoodIconShelf::OnDrawTop() { DrawStdModeMark(52, 50); }

bool CCtrlGoodFuncShelf::Create(CControl* parent, int x, int y) {
  return CControlContainer::Create(parent, x, y, 357, 56, kStyleNoBack, 0, nullptr);
}

void CCtrlGoodFuncShelf::OnCreate() { Build(nullptr, 7, 7, 1.0f, 145, 5, 145, 30); }

void CCtrlGoodFuncShelf::OnDraw() {
  DrawTextureByNum(0, 0, 8002, tk::kInterfacePackage, kWhite);
  const CGoodRecord* good = GetShelfGood();
  if (good == nullptr) return;
  DrawString(58, 8, GoodName(*good).c_str(), kBlack, 0, 0, 0, 1);
  DrawString(58, 33, MallPriceText(*good, true).c_str(), kBlack, 0, 0, 0, 1);
  // The text at the right comes from the item table by the good's template index; a good without
  // an entry there shows just its name and price. The box ends at 189 + 163 = 352, inside the
  // shelf's width of 357.
  const CXmlSimItem* item = g_XmlSimItemMgr.FindItem(good->GetTemplateIndex());
  if (item != nullptr) DrawBoxedText(*this, 189, 4, 163, 50, item->m_obtain.c_str(), kBlack);
}

// The size equals the grid step that OnCreate() of the window gives these shelves, 91 by 137, so
// they stand edge to edge. Change both together.
bool CCtrlGoodClothShelf::Create(CControl* parent, int x, int y) {
  return CControlContainer::Create(parent, x, y, 91, 137, kStyleNoBack, 0, nullptr);
}

void CCtrlGoodClothShelf::OnCreate() { Build(new CCtrlClothIcon, 8, 8, 1.0f, 6, 111, 46, 111); }

// Unlike the other two shelves, this one writes the name without a price.
void CCtrlGoodClothShelf::OnDraw() {
  DrawTextureByNum(0, 0, 8003, tk::kInterfacePackage, kWhite);
  const CGoodRecord* good = GetShelfGood();
  if (good == nullptr) return;
  DrawString(12, 95, GoodName(*good).c_str(), kBlack, 0, 0, 0, 1);
}

void CCtrlGoodClothShelf::OnDrawTop() { DrawStdModeMark(65, 71); }

// ---- Featured good ----

bool CCtrlHotItemNew::Create(CControl* parent, int x, int y, int index) {
  // OnCreate() hands m_nIndex to the icon, so it is set before the base class creates the control.
  m_nIndex = index;
  return CControlContainer::Create(parent, x, y, 94, 75, kStyleNoBack, 0, nullptr);
}

void CCtrlHotItemNew::OnCreate() {
  m_pIcon = new CCtrlGoodIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, 50, 9, CTradeHelper::kFeaturedPack, m_nIndex);
  m_pIcon->SetScale(0.8f);
  // The icon is disabled; clicks are answered by the tile as a whole in OnLeftButtonUp().
  m_pIcon->SetEnable(false);
}

// Submits the featured good's category, subcategory and id, and starts the same lock as a tab
// click. While the lock lasts OnDraw() has the tile disabled, so a further click submits nothing.
// The base class gets the event in either case.
bool CCtrlHotItemNew::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlHotItemNew::OnLeftButtonUp");
  const CGoodRecord* good = CTradeHelper::GetFeatured(m_nIndex);
  if (good != nullptr && !good->IsEmpty() && IsEnabled()) {
    const MallFeaturedKey key = Mall().GetFeaturedKey(m_nIndex);
    Mall().SubmitHot(key.Category(), key.Subcategory(), good->Wire().id);
    CShoppingMallWnd::SetClickTime(GetTickCount());
  }
  return CControlContainer::OnLeftButtonUp(x, y);
}

void CCtrlHotItemNew::OnDraw() {
  DrawTextureByNum(0, 0, 4314, tk::kInterfacePackage, kWhite);
  const CGoodRecord* good = CTradeHelper::GetFeatured(m_nIndex);
  if (good == nullptr || good->IsEmpty()) return;
  CCtrlHotItem::DrawBadge(*this, Mall(), m_nIndex);
  DrawString(9, 47, GoodName(*good).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(9, 63, MallPriceText(*good, true).c_str(), kWhite, 0, 0, 0, 1);
}

// ---- The window ----

CShoppingMallNewWnd::CShoppingMallNewWnd() {
  m_nSkinNumber = kSkin;
  // The click time is static in CShoppingMallWnd, so a value left from earlier use could lock the
  // tabs of a newly opened window.
  CShoppingMallWnd::SetClickTime(0);
}

CShoppingMallNewWnd::~CShoppingMallNewWnd() {
  CMainGuide.CheckWindowStep(kCmdNewMallWnd, 0);  // the main tutorial waits for the mall to close
  // The helper is shared beyond this window, so its state is dropped when the window goes.
  Mall().Clear();
}

// Returns null past the end of the style's array, which Update() relies on to end its loops. A
// style other than the first two means the cloth shelves. A negative index is not caught, so
// callers count from 0.
CMallNewShelf* CShoppingMallNewWnd::GetShelf(int style, int i) const {
  switch (style) {
    case CTradeHelperNew::kIconShelves: return i < kIconShelves ? m_iconShelves[static_cast<std::size_t>(i)] : nullptr;
    case CTradeHelperNew::kFunctionShelves: return i < kFuncShelves ? m_funcShelves[static_cast<std::size_t>(i)] : nullptr;
    default: return i < kClothShelves ? m_clothShelves[static_cast<std::size_t>(i)] : nullptr;
  }
}

namespace {

// Creates one style's shelves and places them row by row. With the icon shelves' values (2
// columns, left 210, step 182, top 85, step 84), index 5 is column 1, row 2 and stands at 392,
// 253.
template <typename Shelf, std::size_t N>
void MakeShelves(CShoppingMallNewWnd* window, std::array<CMallNewShelf*, N>& shelves, int columns, int left, int dx,
                 int top, int dy) {
  for (std::size_t i = 0; i < N; ++i) {
    auto* shelf = new Shelf;
    window->AddControl(shelf, -1);
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    shelf->Create(window, left + dx * column, top + dy * row);
    shelves[i] = shelf;
  }
}

// Fills one list with small icons, three to a row, 50 pixels apart across and 46 down; index 4
// falls at x 72 and one row below top. Each icon starts at its own index, which is the list
// scrolled to its top.
template <std::size_t N>
void MakeListIcons(CShoppingMallNewWnd* window, std::array<CCtrlGoodIcon*, N>& icons, int pack, int mode, int top) {
  for (std::size_t i = 0; i < N; ++i) {
    auto* icon = new CCtrlGoodIcon;
    window->AddControl(icon, -1);
    icon->Create(window, 22 + 50 * static_cast<int>(i % 3), top + 46 * static_cast<int>(i / 3), pack, static_cast<int>(i));
    icon->SetScale(0.8f);
    icon->m_nDClickOper = mode;
    icons[i] = icon;
  }
}

}  // namespace

void CShoppingMallNewWnd::OnCreate() {
  TRACE_SCOPE("CShoppingMallNewWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  CMainGuide.CheckWindowStep(kCmdNewMallWnd, 1);  // the main tutorial waits for the mall to open
  m_pCategoryTabs = new CCtrlRadioGroup;
  AddControl(m_pCategoryTabs, -1);
  m_pCategoryTabs->Create(this, 202, 10, kCategoryTabType, kCategoryTabs, 0, 60, false);
  m_pPrev = CCtrlButtonS::AddTo(this, 300, 497, kPrevType);
  m_pNext = CCtrlButtonS::AddTo(this, 470, 497, kNextType);
  m_pTurnLeft = CCtrlButtonS::AddTo(this, 31, 179, kTurnLeftType);
  m_pTurnRight = CCtrlButtonS::AddTo(this, 149, 179, kTurnRightType);
  m_pReset = CCtrlButtonS::AddTo(this, 95, 207, kResetType);
  m_pNameEdit = new CCtrlEdit;
  AddControl(m_pNameEdit, -1);
  m_pNameEdit->Create(this, 1, -1, kWhite, kStyleNoBack, 46, 237, 124, 12);
  m_pNameEdit->SetMaxLen(12);
  m_pNameEdit->SetText("晴岚国度");
  // The previewer is given the starting name by hand, as Msg() does later whenever the edit
  // changes, so the figure bears it from the beginning.
  GetPreviewerGoods().SetName(m_pNameEdit->GetText());
  m_pTryUp = CCtrlButtonS::AddTo(this, 160, 340, kListUpType);
  m_pTryDown = CCtrlButtonS::AddTo(this, 160, 408, kListDownType);
  m_pSecondUp = CCtrlButtonS::AddTo(this, 160, 503, kListUpType);
  m_pSecondDown = CCtrlButtonS::AddTo(this, 160, 571, kListDownType);
  m_pTryBar = new CCtrlScroll;
  AddControl(m_pTryBar, -1);
  m_pTryBar->Create(this, 160, 355, 16, 54, kListBarType);
  m_pSecondBar = new CCtrlScroll;
  AddControl(m_pSecondBar, -1);
  m_pSecondBar->Create(this, 160, 518, 16, 54, kListBarType);
  m_pPose = CCtrlButtonS::AddTo(this, 106, 12, kPoseType);
  m_pBackground = CCtrlButtonS::AddTo(this, 141, 12, kBackgroundType);
  m_pClose = CCtrlButtonS::AddTo(this, 520, 560, kCloseType);
  m_pConfirm = CCtrlButtonS::AddTo(this, kBalanceButtonsX, 560, kConfirmType);
  m_pBless = CCtrlButtonS::AddTo(this, kBalanceButtonsX, 527, kBlessType);
  m_pHelp = CCtrlButtonS::AddTo(this, 520, 527, kHelpType);
  m_pWebMall = CCtrlButtonS::AddTo(this, 585, 527, kWebMallType);
  // The shelves of all three styles are made once and lie over the same area; Update() hides them
  // all and shows those of the current style.
  MakeShelves<CCtrlGoodIconShelf>(this, m_iconShelves, 2, 210, 182, 85, 84);
  MakeShelves<CCtrlGoodFuncShelf>(this, m_funcShelves, 1, 210, 0, 85, 59);
  MakeShelves<CCtrlGoodClothShelf>(this, m_clothShelves, 4, 205, 91, 85, 137);
  for (int i = 0; i < 5; ++i) {
    auto* hot = new CCtrlHotItemNew;
    AddControl(hot, -1);
    hot->Create(this, 572, 104 + 83 * i, i);
    m_hot[static_cast<std::size_t>(i)] = hot;
  }
  MakeListIcons(this, m_tryIcons, CTradeHelperNew::kTryOnPack, kTryOnMode, 343);
  MakeListIcons(this, m_secondIcons, CTradeHelperNew::kSecondShelfPack, kSecondShelfMode, 505);
  // Comes last because it shows and fills the shelves created above.
  Update();
}

// Replaces the row of page buttons with the group holding the current page. m_nGroupStart is the
// zero-based first page of that group and must stay a multiple of kGroup, since the pressed button
// is found as the current page modulo kGroup.
void CShoppingMallNewWnd::PageManager() {
  TRACE_SCOPE("CShoppingMallNewWnd::PageManager");
  CTradeHelperNew& mall = Mall();
  // A jump page above 0 overrides the current page once and is then set to -1, so later rebuilds
  // keep the page the user picks.
  if (mall.GetJumpPage() > 0) {
    mall.SetCurPage(mall.GetJumpPage());
    // Integer division rounds down to the start of the group: were kGroup 10, page 23 would give
    // 20.
    m_nGroupStart = mall.GetJumpPage() / kGroup * kGroup;
    mall.SetJumpPage(-1);
  }
  // The old buttons go before the count is checked, so a list without pages is left with none.
  if (m_pPages != nullptr) RemoveControlVar(m_pPages);
  // The last group may be short: with groups of 10, 23 pages and a group start of 20, three
  // buttons are made. A group start beyond the page count gives 0, not a negative number.
  const int buttons = std::clamp(mall.GetPageCount() - m_nGroupStart, 0, kGroup);
  if (buttons == 0) return;
  m_pPages = new CCtrlRadioGroup;
  AddControl(m_pPages, -1);
  m_pPages->Create(this, 350, 500, kPageType, buttons, mall.GetCurPage() % kGroup, 20, true);
  // Pages count from 0 inside and are labelled from 1.
  for (int i = 0; i < buttons; ++i) m_pPages->SetRadioText(std::to_string(m_nGroupStart + i + 1).c_str(), i);
}

// Rebuilds everything that depends on the helper's state. Runs at creation, after a page click and
// when the root command arrives with 9.
void CShoppingMallNewWnd::Update() {
  TRACE_SCOPE("CShoppingMallNewWnd::Update");
  CTradeHelperNew& mall = Mall();
  const int category = mall.GetCategory();
  // Categories count from 1 and tabs from 0; with no category chosen yet the tabs stay as they
  // are.
  if (m_pCategoryTabs != nullptr && category >= 1) m_pCategoryTabs->SetState(category - 1);
  // The number of subcategories and their names change with the category, so the row is made anew.
  if (m_pSubTabs != nullptr) RemoveControlVar(m_pSubTabs);
  // A category without entries has no subcategory row.
  if (const int count = mall.GetTypeCount(category); count > 0) {
    m_pSubTabs = new CCtrlRadioGroup;
    AddControl(m_pSubTabs, -1);
    m_pSubTabs->Create(this, 210, 46, kSubTabType, count, mall.GetEntryIndex(), 80, true);
    for (int i = 0; i < count; ++i) m_pSubTabs->SetRadioText(mall.GetTypeEntry(category, i)->name, i);
  }
  // Must run before the shelves are filled, because a pending jump changes the current page that
  // their indices are computed from.
  PageManager();
  // All three styles are hidden, since the previous list may have used a different style from the
  // current one.
  for (int style = 0; style < 3; ++style)
    for (int i = 0; CMallNewShelf* shelf = GetShelf(style, i); ++i) ShowMallControl(shelf, false);
  const int perPage = mall.GetPerPage();
  for (int j = 0; j < perPage; ++j) {
    CMallNewShelf* shelf = GetShelf(mall.GetStyle(), j);
    if (shelf == nullptr) break;
    ShowMallControl(shelf, true);
    // The index counts through the whole list: with 10 goods per page, page 2 fills its shelves
    // with goods 20 to 29.
    shelf->SetIndex(mall.GetCurPage() * perPage + j);
  }
}

// Scrolls a list by whole rows: a nonzero delta steps from the current top row, and 0 means that
// position is the new top. Two rows are shown, so the last top row is rows - 2, or 0 for a shorter
// list. Eight goods make 3 rows, the top can reach 1, and the icons then begin at good 3.
void CShoppingMallNewWnd::ScrollList(int& top, int rows, std::array<CCtrlGoodIcon*, kListIcons>& icons, int delta,
                                     int position) {
  const int last = std::max(0, rows - 2);
  top = std::clamp(delta != 0 ? top + delta : position, 0, last);
  for (int i = 0; i < kListIcons; ++i) icons[static_cast<std::size_t>(i)]->SetIndex(top * 3 + i);
}

// Handles the previous and next buttons and the numbered ones; selected counts within the shown
// group and matters for the numbered buttons alone. At the first or last page the arrows do
// nothing.
void CShoppingMallNewWnd::ClickPage(CControl* sender, int selected) {
  CTradeHelperNew& mall = Mall();
  const int page = mall.GetCurPage();
  if (sender == m_pPrev) {
    if (page == 0) return;
    // Stepping back from a group's first page, or forward from its last, shifts the group too.
    // With groups of 10, next on page 9 gives page 10 and group start 10.
    if (page % kGroup == 0) m_nGroupStart -= kGroup;
    mall.SetCurPage(page - 1);
  } else if (sender == m_pNext) {
    if (page + 1 >= mall.GetPageCount()) return;
    if (page % kGroup == kGroup - 1) m_nGroupStart += kGroup;
    mall.SetCurPage(page + 1);
  } else {
    mall.SetCurPage(m_nGroupStart + selected);
  }
  Update();
}

bool CShoppingMallNewWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CShoppingMallNewWnd::Msg");
  CTradeHelperNew& mall = Mall();
  CPreviewerGoods& previewer = GetPreviewerGoods();
  CControl* sender = ParamCtrl(second);
  // Adding 2 before dividing by 3 rounds up, so 7 goods count as 3 rows and an empty list as 0.
  const int tryRows = (static_cast<int>(mall.GetTryOnList().size()) + 2) / 3;
  const int secondRows = (static_cast<int>(mall.GetSecondShelf().size()) + 2) / 3;
  if (code == kCmdNewMallWnd) {
    if (first == 9) Update();
    return true;
  }
  // A bar's position is absolute, so the delta passed is 0; the arrow buttons below pass -1 or 1
  // instead.
  if (code == kNtScrollPos && sender != nullptr && (sender == m_pTryBar || sender == m_pSecondBar)) {
    if (sender == m_pTryBar)
      ScrollList(m_nTryTop, tryRows, m_tryIcons, 0, m_pTryBar->GetPos());
    else
      ScrollList(m_nSecondTop, secondRows, m_secondIcons, 0, m_pSecondBar->GetPos());
    return true;
  }
  if (code == kNtEditChanged && sender == m_pNameEdit && m_pNameEdit != nullptr) {
    previewer.SetName(m_pNameEdit->GetText());
    return true;
  }
  // The frame's own close button is left to the base class. Past this line the sender is a control
  // and the click counts as handled, even if no branch matches it.
  if (code != kNtClicked || sender == nullptr || sender == m_pCloseButton) return CCtrlWindowSAuto::Msg(code, first, second);
  const int selected = static_cast<int>(first);
  if (sender == m_pCategoryTabs || sender == m_pSubTabs) {
    m_nGroupStart = 0;
    // A category tab asks for its category with subcategory 0; a subcategory tab keeps the
    // category and sends its own number. The group start was reset so that the page buttons begin
    // again with the first group.
    mall.SubmitType(sender == m_pCategoryTabs ? selected + 1 : mall.GetCategory(), sender == m_pSubTabs ? selected : 0,
                    false);
    CShoppingMallWnd::SetClickTime(GetTickCount());
  } else if (sender == m_pPrev || sender == m_pNext || sender == m_pPages) {
    ClickPage(sender, selected);
  } else if (sender == m_pTurnLeft || sender == m_pTurnRight) {
    previewer.SetDirection(previewer.GetDirection() + (sender == m_pTurnLeft ? 1 : -1));
  } else if (sender == m_pReset) {
    previewer.InitLooks(nullptr);
    // The typed name is handed over again after the reset, so the looks start afresh while the
    // name stays.
    previewer.SetName(m_pNameEdit->GetText());
  } else if (sender == m_pTryUp || sender == m_pTryDown) {
    ScrollList(m_nTryTop, tryRows, m_tryIcons, sender == m_pTryUp ? -1 : 1, 0);
  } else if (sender == m_pSecondUp || sender == m_pSecondDown) {
    ScrollList(m_nSecondTop, secondRows, m_secondIcons, sender == m_pSecondUp ? -1 : 1, 0);
  } else if (sender == m_pPose) {
    previewer.SetPose(previewer.GetPose() + 1);
  } else if (sender == m_pBackground) {
    // Runs through 0 to 4 and back to 0; OnDraw() adds it to 8150, so pictures 8150 to 8154 must
    // exist.
    m_nBackground = (m_nBackground + 1) % 5;
  } else if (sender == m_pClose) {
    OnClickCloseButton();
  } else if (sender == m_pConfirm) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_DianQuan_Confirm();
  } else if (sender == m_pBless) {
    RootWndMsg(kCmdBless, 1, 0);
  } else if (sender == m_pHelp) {
    ShowHelp();
  } else if (sender == m_pWebMall) {
    CEmbedIE::GetInstance()->SendGUIDRequest(2);
  }
  return true;
}

void CShoppingMallNewWnd::OnDraw() {
  TRACE_SCOPE("CShoppingMallNewWnd::OnDraw");
  const DWORD clicked = CShoppingMallWnd::GetClickTime();
  // A click time of 0 means no lock. The unsigned subtraction stays right when the tick counter
  // wraps: a click at 0xFFFFFFF0 seen at 0x10 is 32 ms old.
  const bool locked = clicked != 0 && GetTickCount() - clicked < CShoppingMallWnd::kTabLockMs;
  // There is no timer for the lock; the first draw after it has run out clears it and enables the
  // controls again.
  if (clicked != 0 && !locked) CShoppingMallWnd::SetClickTime(0);
  if (m_pCategoryTabs != nullptr) m_pCategoryTabs->SetEnable(!locked);
  if (m_pSubTabs != nullptr) m_pSubTabs->SetEnable(!locked);
  for (CCtrlHotItemNew* hot : m_hot)
    if (hot != nullptr) hot->SetEnable(!locked);
  DrawTextureByNum(202, 38, 8000, tk::kInterfacePackage, kWhite);
  DrawTextureByNum(16, 38, 8150 + m_nBackground, tk::kInterfacePackage, kWhite);
  GetPreviewerGoods().DrawMe(m_nScreenX - 30, m_nScreenY + 30);
  DrawString(167, 263, MallSelfText(0), kWhite, 0, 0, 0, 1);
  DrawString(167, 283, MallSelfText(1), kWhite, 0, 0, 0, 1);
  DrawBalance(530, GetMoneyByType(0));
  DrawBalance(553, GetMoneyByType(2));
  DrawOutfits();
}

// A balance starts at x 389 while it ends left of the blessing-time and point-coupon buttons
// beside it; a longer one starts further left, so that no button stands over its last digits.
void CShoppingMallNewWnd::DrawBalance(int y, DWORD amount) {
  constexpr int kBalanceX = 389;
  constexpr int kGap = 2;
  const std::string text = ThousandsText(amount);
  // The buttons begin at 416, so the text must end by 414. A text 20 pixels wide keeps x 389,
  // while one of 30 starts at 384.
  const int x = std::min(kBalanceX, kBalanceButtonsX - kGap - STRLEN(text.c_str(), 1));
  DrawString(x, y, text.c_str(), kWhite, 0, 0, 0, 1);
}

void CShoppingMallNewWnd::DrawOutfits() {
  for (int i = 0; i < CTradeHelperNew::kOutfits; ++i) {
    const MallOutfitRecord& outfit = Mall().GetOutfit(i);
    const int x = kOutfitX;
    const int y = kOutfitY[i];
    DrawTextureByNum(x, y, 8100, tk::kInterfacePackage, kWhite);
    DrawString(x + 3, y + 143, outfit.name, kYellow, 0, 0, 0, 1);
    DrawString(x + 3, y + 161, std::to_string(outfit.number).c_str(), kYellow, 0, 0, 0, 1);
    LooksRecord& looks = m_outfitLooks[static_cast<std::size_t>(i)];
    // The length is that of the outfit's data, so LooksRecord must be at least as large and plain
    // enough to be copied by bytes.
    std::memcpy(&looks, outfit.looks, sizeof outfit.looks);
    CShowPlayer& player = m_outfitPlayers[static_cast<std::size_t>(i)];
    // The looks are set again in every draw, so a changed outfit appears without a refresh flag
    // such as the cloth icon has.
    player.SetLooks(&looks, outfit.extra[0], outfit.extra[1], outfit.extra[2], 4, 0, 0);
    // The player draws in screen coordinates, unlike the texture and text calls above, which take
    // places within the window.
    player.Draw(m_nScreenX + x - 80, m_nScreenY + y - 40);
  }
}

// Both the frame's close button and the window's own one end here; the root is asked to close the
// window, which does not remove itself.
void CShoppingMallNewWnd::OnClickCloseButton() { RootWndMsg(kCmdNewMallWnd, 0, 0); }

// ---- Blessing time ----

void CBlessTimeWnd::OnCreate() {
  TRACE_SCOPE("CBlessTimeWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(191, 8, kCloseType);
  // The button's index ties together its place (y 117, 147 and 177), its type and the value in
  // kBlessOptions that a click sends.
  for (int i = 0; i < 3; ++i) m_options[static_cast<std::size_t>(i)] = CCtrlButtonS::AddTo(this, 50, 117 + 30 * i, kOptionTypes[i]);
}

// A click on an option sends its value and closes the window, which happens even without a game
// control to send through. Other messages fall through to the base class.
bool CBlessTimeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CBlessTimeWnd::Msg");
  for (int i = 0; code == kNtClicked && i < 3; ++i) {
    if (ParamCtrl(second) != m_options[static_cast<std::size_t>(i)]) continue;
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Option_Choice(kBlessOptions[i]);
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CBlessTimeWnd::OnDraw() {
  // The text tells the player that for a certain time life and mana use is halved and the wear on
  // equipment drops to a fifth.
  DrawBoxedText(*this, 19, 43, 185, 65, "一定时间内使你的生命值，魔力值消耗减半，装备耐久消耗下降为原始的1/5", kWhite);
}
