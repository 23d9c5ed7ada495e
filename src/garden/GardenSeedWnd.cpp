/*
 * Pages through the seed store in a strip of cells and shows the fruit store on paged cards. The
 * strip keeps its own position in m_nFirst: the arrow buttons change it through DoMove, and
 * UpdateSeed maps it to the cells. One extra card, m_pHover, shows details of the cell under the
 * pointer. The barn leaves paging to m_pages and supplies a count and a fill callback. Both
 * windows request their data on creation and refill on a kRedraw sent under their own kId.
 */
#include "garden/GardenSeedWnd.h"

#include <algorithm>

#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPlantItem.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "garden/XmlGardenMgr.h"
#include "ui/ButtonS.h"
#include "ui/LargeArrows.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenSeedWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenSeedWnd, 287)
IMPLEMENT_TAGCLASS(CGardenFruitWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenFruitWnd, 288)

namespace {

constexpr int kSeedStore = 16;
constexpr int kFirstCellAim = 8;
constexpr int kArrowDown = 4;

}  // namespace

// ---- Seed strip ----

void CGardenSeedWnd::OnCreate() {
  TRACE_SCOPE("CGardenSeedWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  AddButton(10, 19, &m_pLeft, tk::kLargeArrowType, true, true, "");
  AddButton(m_nWidth - 30, 19, &m_pRight, tk::kLargeArrowType + 1, true, true, "");
  if (m_pParent != nullptr) Move((m_pParent->m_nWidth - m_nWidth) / 2, 465);
  for (int i = 0; i < kCells; ++i) {
    auto* cell = new CGardenPlantItem();
    AddControl(cell, -1);
    cell->Create(this, 47 + 64 * i, 9, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
    cell->SetItemType(static_cast<WORD>(i), CGardenPlantItem::kSeed);
    m_cells[static_cast<std::size_t>(i)] = cell;
  }
  m_cells[0]->m_nGardenGuideAim = kFirstCellAim;
  // A single detail card serves all cells. It starts hidden and disabled, and OnMouseLeaveChild
  // puts it back into that state.
  m_pHover = new CGardenPlantItem();
  AddControl(m_pHover, -1);
  m_pHover->Create(this, 0, 0, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
  m_pHover->SetItemType(0, CGardenPlantItem::kSeedTips);
  m_pHover->SetShow(false);
  m_pHover->SetEnable(false);
  // The card is a child of the strip but is centred in the strip's parent, so the strip's offset
  // is subtracted. With a parent 1000 wide, a card 300 wide and the strip at x 200, the card goes
  // to 350 - 200 = 150. The strip must therefore have been moved to its place before this.
  if (m_pParent != nullptr)
    m_pHover->Move((m_pParent->m_nWidth - m_pHover->m_nWidth) / 2 - m_nX,
                   (m_pParent->m_nHeight - m_pHover->m_nHeight) / 2 - m_nY);
  RequestSeedStore();
  // Must follow the loop above, because UpdateSeed uses the cells without a null check.
  UpdateSeed();
}

void CGardenSeedWnd::RequestSeedStore() { GardenRequest(kSeedStore); }

void CGardenSeedWnd::UpdateSeed() {
  TRACE_SCOPE("CGardenSeedWnd::UpdateSeed");
  const int n = static_cast<int>(g_GardenMgr.m_seedStore.size());
  // When the store has shrunk so that the page starts at or past its end, this steps back one
  // page. If the second page starts at kCells and only kCells entries remain, m_nFirst returns to
  // 0. An empty store also gives 0, and cells without an entry get seed 0.
  if (m_nFirst >= n) m_nFirst = std::max(0, m_nFirst - kCells);
  for (int i = 0; i < kCells; ++i) {
    const int entry = m_nFirst + i;
    m_cells[static_cast<std::size_t>(i)]->SetSeed(entry < n ? g_GardenMgr.m_seedStore[static_cast<std::size_t>(entry)].seedId
                                                            : 0);
  }
}

void CGardenSeedWnd::DoMove(const CControl* button) {
  const int n = static_cast<int>(g_GardenMgr.m_seedStore.size());
  const int old = m_nFirst;
  if (button == m_pLeft) m_nFirst = std::max(0, m_nFirst - kCells);
  // Moves on only if the next page has at least one entry: with exactly kCells entries the first
  // page is also the last.
  if (button == m_pRight && m_nFirst + kCells < n) m_nFirst += kCells;
  if (m_nFirst != old) UpdateSeed();
}

bool CGardenSeedWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenSeedWnd::Msg");
  if (code == kNtClicked && second != 0 && (ParamCtrl(second) == m_pLeft || ParamCtrl(second) == m_pRight)) {
    DoMove(ParamCtrl(second));
    return true;
  }
  if (code == kId && static_cast<int>(first) == kRedraw) {
    UpdateSeed();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

bool CGardenSeedWnd::OnMouseEnterChild(CControl* child) {
  auto* cell = dynamic_cast<CGardenPlantItem*>(child);
  // The detail card is a CGardenPlantItem too, so it is excluded here; otherwise it would be
  // filled from its own seed.
  if (cell != nullptr && cell != m_pHover) m_pHover->SetSeedTips(cell->GetSeed().seedId);
  return CCtrlWindowSAuto::OnMouseEnterChild(child);
}

bool CGardenSeedWnd::OnMouseLeaveChild(CControl* child, CControl* next) {
  if (dynamic_cast<CGardenPlantItem*>(child) != nullptr) {
    m_pHover->SetShow(false);
    m_pHover->SetEnable(false);
  }
  return CCtrlWindowSAuto::OnMouseLeaveChild(child, next);
}

void CGardenSeedWnd::OnDrawTop() {
  const WORD seed = m_cells[0]->GetSeed().seedId;
  if (seed == 0) return;
  CPlantItem plant;
  if (!g_XmlGardenMgr.GetPlant(seed, plant)) return;
  const SeedHints& hints = GetSeedHints();
  // Only the first cell of the current page is checked. The type 2 hint takes precedence: with
  // both flags set, a type 3 plant gets no arrow until type2 is cleared. The arrow's x of 66 lies
  // 19 to the right of that cell's left edge at 47.
  if ((hints.type2 && plant.m_type == 2) || (!hints.type2 && hints.type3 && plant.m_type == 3))
    DrawArrowTips(plant.m_name.c_str(), kArrowDown, m_nScreenX + 66, m_nScreenY + 15);
}

// ---- Barn ----

void CGardenFruitWnd::OnCreate() {
  TRACE_SCOPE("CGardenFruitWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(m_nWidth - 32, 5, 1);
  m_pages.Create(*this, CGardenPlantItem::kFruit);
  // Shows the fruit store already held before the request is made; a later kRedraw fills the cards
  // again.
  UpdateFruit();
  RequestFruit();
  if (m_pParent != nullptr) Move((m_pParent->m_nWidth - m_nWidth) / 2, (m_pParent->m_nHeight - m_nHeight) / 2);
}

void CGardenFruitWnd::RequestFruit() { GardenRequest(kFruitStore); }

CGardenCardPages::FillCard CGardenFruitWnd::Filler() {
  // The callback carries its own copy of the store, so later changes to the manager's list do not
  // reach it and a new callback is built for each use. A negative entry clears the card with an
  // empty GardenFruitEntry.
  return [store = g_GardenMgr.m_fruitStore](CGardenPlantItem& card, int entry) {
    card.SetFruit(entry >= 0 ? store[static_cast<std::size_t>(entry)] : GardenFruitEntry{});
  };
}

void CGardenFruitWnd::UpdateFruit() {
  TRACE_SCOPE("CGardenFruitWnd::UpdateFruit");
  m_pages.Update(static_cast<int>(g_GardenMgr.m_fruitStore.size()), Filler());
}

bool CGardenFruitWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenFruitWnd::Msg");
  if (code == kNtClicked && second != 0 &&
      m_pages.OnClick(ParamCtrl(second), static_cast<int>(g_GardenMgr.m_fruitStore.size()), Filler()))
    return true;
  if (code == kId && static_cast<int>(first) == kRedraw) {
    UpdateFruit();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGardenFruitWnd::OnClickCloseButton() {
  // The parent is told of the close as a click whose control is this window itself. Without a
  // parent nothing happens.
  if (m_pParent != nullptr) m_pParent->Msg(kNtClicked, 0, CtrlParam(this));
}

void CGardenFruitWnd::OnDraw() { m_pages.Draw(*this, "仓库"); }
