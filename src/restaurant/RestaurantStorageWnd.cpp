/*
 * Shows the own restaurant's stock in a scrolling grid of cells, with funds, food stamps and the
 * details of one good below. Page 0 lists ingredients and page 1 fruit; the current page picks the
 * stock, the cell kind and the picture package together. Hovering a cell passes its index to
 * Point, which copies that entry into the members OnDraw reads. Scrolling creates no cells but
 * gives the existing ones new indices.
 */
#include "restaurant/RestaurantStorageWnd.h"

#include "core/NumberHelpers.h"
#include "core/Trace.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "restaurant/RestaurantUi.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantStorageWnd, CRestaurantContainer)

namespace {

constexpr int kStorageSkin = 8507;
constexpr int kPurchaseNotice = 109;
constexpr std::size_t kNumberBytes = 31;

// Returns a reference to the stock itself, so callers see its present size and entries; pages
// other than 0 get the fruit.
const std::vector<StockEntry>& StockOf(int page) { return page == 0 ? OwnRestaurant().m_ingredientStock : OwnRestaurant().m_fruitStock; }

}  // namespace

CRestaurantStorageWnd::CRestaurantStorageWnd() { m_nPageCount = 2; }

void CRestaurantStorageWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantStorageWnd::OnCreate");
  // Cleared before anything is built: OnScroll skips null cells, and Msg cannot match a sender
  // against a control that does not exist yet.
  m_pTabs = nullptr;
  m_pBack = nullptr;
  m_pScroll = nullptr;
  m_pCells.fill(nullptr);
  SetPageSkin(kStorageSkin, m_nCurPage);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 37, 5, 1);
  SetFocus();
  AddButton(440, 40, &m_pBack, 913, true, true, "点击此处返回采购界面");
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 500, 71, 20, 221, 115);
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 20, 40, 914, 2, m_nCurPage, 80, false);
  InitStorage(m_nCurPage == 0 ? CRestaurantGoodCtrl::kStuff : CRestaurantGoodCtrl::kGarden);
}

// Needs m_pScroll to exist already, because the scroll range is set here.
void CRestaurantStorageWnd::InitStorage(int kind) {
  TRACE_SCOPE("CRestaurantStorageWnd::InitStorage");
  for (int j = 0; j < kCells; ++j) {
    auto* cell = new CRestaurantGoodCtrl();
    AddControl(cell, -1);
    // Cells are numbered row by row, 60 pixels apart across and 57 down, so the second cell of the
    // second row sits at (83, 128).
    cell->Create(this, 23 + 60 * (j % kColumns), 71 + 57 * (j / kColumns), kind, j);
    m_pCells[static_cast<std::size_t>(j)] = cell;
  }
  const int slots = CRestaurantGoodCtrl::GetGoodCtrlCount(kind);
  // The range is the number of rows that do not fit, with a part-filled row counted as whole. For
  // instance, 50 slots in 8 columns with 4 rows visible give (50 + 7) / 8 - 4 = 3; when all rows
  // fit it is 0.
  m_pScroll->SetRange(std::max((slots + kColumns - 1) / kColumns - kShownRows, 0));
  const bool ingredients = kind == CRestaurantGoodCtrl::kStuff;
  m_nPackage = ingredients ? kGoodsPackage : kDishPackage;
  m_nDetailX = ingredients ? 32 : 27;
  m_nDetailY = ingredients ? 357 : 352;
  // Id 0 means no details. An empty stock leaves it so; otherwise the first entry is shown before
  // any hover.
  m_wGoodId = 0;
  if (!StockOf(m_nCurPage).empty()) Point(0);
}

// An index past the stock, as an empty cell has, is ignored and the previous details stay.
void CRestaurantStorageWnd::Point(std::size_t entry) {
  const auto& stock = StockOf(m_nCurPage);
  if (entry >= stock.size()) return;
  m_wGoodId = stock[entry].id;
  m_dwCount = stock[entry].count;
  // Reset first so that a failed lookup does not leave the previous good's name and picture under
  // the new id.
  m_good = CRestaurantGood();
  g_XmlRestaurantMgr.GetGoodByID(m_wGoodId, m_good);
}

// The row is the first visible one: with 8 columns, row 2 gives cell 3 the index 19.
void CRestaurantStorageWnd::OnScroll(int row) {
  for (int j = 0; j < kCells; ++j) {
    if (m_pCells[static_cast<std::size_t>(j)] != nullptr)
      m_pCells[static_cast<std::size_t>(j)]->SetIndex(static_cast<WORD>(kColumns * row + j));
  }
}

bool CRestaurantStorageWnd::OnMouseEnterChild(CControl* child) {
  // The cell's index is already shifted by scrolling, so it serves directly as the stock entry;
  // other child controls fail the cast.
  if (const auto* cell = dynamic_cast<const CRestaurantGoodCtrl*>(child)) Point(cell->GetIndex());
  return CRestaurantContainer::OnMouseEnterChild(child);
}

bool CRestaurantStorageWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantStorageWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr && sender == m_pBack) {
    PushFrameMsg(kRestaurantWndCmd, kPurchaseNotice, 0);
    return true;
  }
  if (code == kNtClicked && sender != nullptr && sender == m_pTabs) {
    // Clicking the tab already open is consumed without switching the page.
    if (m_pTabs->m_nSelected != m_nCurPage) SwitchToPage(m_pTabs->m_nSelected);
    return true;
  }
  if (code == kNtScrollPos && sender != nullptr && sender == m_pScroll) {
    OnScroll(static_cast<int>(first));
    return true;
  }
  return CRestaurantContainer::Msg(code, first, second);
}

void CRestaurantStorageWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantStorageWnd::OnDraw");
  const RestaurantInfo& info = OwnRestaurant().GetInfo();
  DrawString(248, 15, "仓库", kWhite, 0, 0, 0, 1);
  DrawString(26, 310, "当前资金", kYellow, 0, 0, 0, 1);
  DrawString(105, 310, CutText(FormatThousands(info.funds), kNumberBytes).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(300, 310, "当前粮票", kYellow, 0, 0, 0, 1);
  DrawString(375, 310, CutText(FormatThousands(info.foodStamps), kNumberBytes).c_str(), kWhite, 0, 0, 0, 1);
  if (m_wGoodId == 0) return;
  DrawTextureByNum(m_nDetailX, m_nDetailY, m_good.m_tex, m_nPackage, kWhite);
  // The limit applies to name and count together, so a long name leaves less room for the count.
  const std::string line = CutText(Fmt("%s(%s个)", m_good.m_name.c_str(), FormatThousands(m_dwCount).c_str()), kNumberBytes);
  DrawString(86, 360, line.c_str(), kYellow, 0, 0, 0, 1);
  DrawString(86, 380, m_good.m_tip.c_str(), kYellow, 0, 0, 0, 1);
}
