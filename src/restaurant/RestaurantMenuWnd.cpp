/*
 * Shows the dishes of the restaurant given by Shown() a page at a time, with details of the
 * selected one, and lets a guest with a requested seat order it. Mouse moves set the hovered row,
 * a click makes it the selection, and drawing, tips and ordering turn a row into a dish entry
 * through the same lookup. A page turn or page notice clears the selection, and the next draw
 * picks the first row again. The seat state is shared with other code through g_RestaurantData.
 */
#include "restaurant/RestaurantMenuWnd.h"

#include <algorithm>

#include "core/NumberHelpers.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "render/TextDrawing.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/ButtonS.h"
#include "ui/MultiLineTip.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantMenuWnd, CRestaurantContainer)

namespace {

constexpr int kMenuSkin = 8511;
constexpr int kMenuListLeft = 28;
constexpr int kMenuListTop = 62;
constexpr int kMenuListWidth = 304;
constexpr int kMenuRowHeight = 21;
// Text starts 4 pixels below the top of its row, so a row's y in DrawRows is the text line, not
// the row edge.
constexpr int kTextTop = 66;
constexpr int kPageNotice = 129;
constexpr int kIconHalf = 8;
// Compared with the effect's name as text, so it must match the dish data exactly or the stamina
// scaling is skipped.
constexpr const char* kStaminaEffect = "厨师体力";
struct MenuColumn {
  int x;
  int width;
  const char* title;
};
// The columns adjoin and fill the list exactly: 28 + 84 = 112, 112 + 85 = 197, 197 + 70 = 267, and
// 267 + 65 = 332, which is kMenuListLeft + kMenuListWidth. OnMouseMove repeats some of these
// positions as plain numbers, so change both together.
constexpr MenuColumn kMenuColumns[4] = {{28, 84, "菜名"}, {112, 85, "价格"}, {197, 70, "状态"}, {267, 65, "厨师"}};

}  // namespace

// The request goes out only while a seat is requested and is marked neither left nor ordered. The
// seat flag is cleared in every case, since OnCreate reads it to decide whether the order button
// is made.
CRestaurantMenuWnd::~CRestaurantMenuWnd() {
  CRestaurantData& data = g_RestaurantData;
  if (data.m_bSeatRequested != 0 && data.m_bLeftSeat == 0 && data.m_bOrdered == 0)
    RestaurantRequest(11, 1, data.m_bySeatTable, static_cast<std::int32_t>(data.m_dwEatingChef));
  data.m_bSeatRequested = 0;
}

// Capping the elapsed time at kOrderMs keeps the bar from passing full; the casts avoid an integer
// division that would give 0 until the very end.
float CRestaurantMenuWnd::OrderShare(DWORD elapsed) {
  return static_cast<float>(std::min(elapsed, kOrderMs)) / static_cast<float>(kOrderMs);
}

// Only stamina depends on quality: half the value is fixed and the rest grows with quality. A
// value of 100 gives 50 at quality 0, 87 at quality 50 (37.5 + 50, cut down) and 125 at quality
// 100.
int CRestaurantMenuWnd::EffectValue(const std::string& name, int value, float quality) {
  if (name != kStaminaEffect) return value;
  return static_cast<int>(value * quality * 0.0075 + value * 0.5);
}

// Packs 4 + 2 + 2 bytes in this order, field by field so that no struct padding can slip in. The
// string may hold zero bytes, so its length counts, not a terminator.
std::string CRestaurantMenuWnd::OrderBody(DWORD chefId, WORD dishId, WORD pricePercent) {
  std::string body(reinterpret_cast<const char*>(&chefId), sizeof chefId);
  body.append(reinterpret_cast<const char*>(&dishId), sizeof dishId);
  body.append(reinterpret_cast<const char*>(&pricePercent), sizeof pricePercent);
  return body;
}

void CRestaurantMenuWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantMenuWnd::OnCreate");
  SetPageSkin(kMenuSkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 36, 5, 1);
  AddButton(80, 363, &m_pPrev, 927, true, false, nullptr);
  AddButton(223, 363, &m_pNext, 928, true, false, nullptr);
  // The order button depends on the seat flag at creation time; a flag set later does not add it.
  if (g_RestaurantData.m_bSeatRequested != 0) {
    AddButton(607, 363, &m_pOrder, 926, true, true, nullptr);
    if (m_pOrder != nullptr) m_pOrder->m_nRestaurantGuideAim = 26;
  }
  UpdatePageButtons();
  const RestaurantInfo& info = Shown().GetInfo();
  RestaurantRequest(2, 0, 0, 0, WireText(info.ownerName, sizeof info.ownerName));
}

// Rounds up, so kRows + 1 entries make two pages. An empty menu still counts as one page, which
// keeps the page label at 1/1.
int CRestaurantMenuWnd::GetPageCount() const {
  const int count = static_cast<int>(Shown().m_menuEntries.size());
  return count == 0 ? 1 : (count + kRows - 1) / kRows;
}

// Pages count from 1. A full page gives kRows, the last one the remainder, and a page past the end
// gives 0 instead of a negative number.
int CRestaurantMenuWnd::RowsOnPage() const {
  const int count = static_cast<int>(Shown().m_menuEntries.size());
  return std::clamp(count - (m_nPage - 1) * kRows, 0, kRows);
}

// Rows count from 0 within the current page. Null covers -1, so callers can pass the hover or
// selection unchecked. The pointer leads into the menu list itself, so look it up again rather
// than keep it across a menu update.
const MenuEntryWire* CRestaurantMenuWnd::Entry(int row) const {
  if (row < 0 || row >= kRows) return nullptr;
  const auto& entries = Shown().m_menuEntries;
  const std::size_t at = static_cast<std::size_t>((m_nPage - 1) * kRows + row);
  return at < entries.size() ? &entries[at] : nullptr;
}

void CRestaurantMenuWnd::UpdatePageButtons() {
  if (m_pPrev != nullptr) m_pPrev->SetEnable(m_nPage > 1);
  if (m_pNext != nullptr) m_pNext->SetEnable(m_nPage * kRows < static_cast<int>(Shown().m_menuEntries.size()));
  // The selection is a row, not a dish; kept across a page or menu change it would point at a
  // different dish.
  m_nSelected = -1;
}

void CRestaurantMenuWnd::OnOrder() {
  TRACE_SCOPE("CRestaurantMenuWnd::OnOrder");
  const MenuEntryWire* entry = Entry(m_nSelected);
  const CDish* dish = entry != nullptr ? entry->GetDish() : nullptr;
  // A non-null dish also proves that the entry is non-null, which the chef lookup below relies on.
  if (dish == nullptr) {
    CRestaurantData::ShowTip("未选择任何菜!");
    return;
  }
  const CRestaurantEmployee* chef = entry->GetChef();
  if (chef == nullptr) {
    CRestaurantData::ShowTip("餐厅老板未给这道菜设置掌勺厨师!");
    return;
  }
  RestaurantRequest(11, 2, g_RestaurantData.m_bySeatTable, 0,
                    OrderBody(chef->GetId(), entry->dishId, entry->pricePercent));
}

bool CRestaurantMenuWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantMenuWnd::Msg");
  CControl* sender = ParamCtrl(second);
  // Without the null test, a null sender would match any button pointer that is null, such as that
  // of an order button that was not made.
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pPrev) {
      if (m_nPage > 1) --m_nPage;
      UpdatePageButtons();
      return true;
    }
    if (sender == m_pNext) {
      if (m_nPage < GetPageCount()) ++m_nPage;
      UpdatePageButtons();
      return true;
    }
    if (sender == m_pOrder) {
      OnOrder();
      return true;
    }
  }
  // The page number stays as it is here; only the buttons and the selection are refreshed.
  if (code == kRestaurantWndCmd && first == kPageNotice) {
    UpdatePageButtons();
    return true;
  }
  return CRestaurantContainer::Msg(code, first, second);
}

bool CRestaurantMenuWnd::OnMouseOut(int x, int y, CControl* newHover) {
  m_nHover = -1;
  return CRestaurantContainer::OnMouseOut(x, y, newHover);
}

bool CRestaurantMenuWnd::OnLeftButtonUp(int x, int y) {
  // Uses the row from the last mouse move; a click outside the rows leaves the selection alone.
  if (m_nHover >= 0) m_nSelected = m_nHover;
  return CRestaurantContainer::OnLeftButtonUp(x, y);
}

void CRestaurantMenuWnd::AddChefLines(const CRestaurantEmployee& chef, bool withAttributes) {
  g_MultiLineTip.AddLabelLine(1, "厨师:", chef.GetTalentGrade(), chef.GetName());
  g_MultiLineTip.AddLabelLine(1, "等级:", kTipValue, Fmt("%d", chef.GetLevel()));
  g_MultiLineTip.AddLabelLine(1, "天赋:", kTipValue, Fmt("%d", chef.GetTalent()));
  g_MultiLineTip.AddLabelLine(1, "体力:", kTipValue, Fmt("%u", chef.GetStamina()));
  if (withAttributes) {
    // The label order must follow the attribute indexes 0 to 3 of GetAttr.
    const char* labels[4] = {"选料:", "刀工:", "调味:", "火候:"};
    for (int i = 0; i < 4; ++i) g_MultiLineTip.AddLabelLine(1, labels[i], kTipValue, Fmt("%d", chef.GetAttr(i)));
  }
  const RestaurantInfo& info = Shown().GetInfo();
  g_MultiLineTip.AddLabelLine(1, "老板:", kTipValue, WireText(info.ownerName, sizeof info.ownerName));
}

bool CRestaurantMenuWnd::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRestaurantMenuWnd::OnMouseMove");
  // One pixel short of the full height, so the division cannot reach a row past the last. With
  // three rows h is 62, and even an offset of 62 gives 62 / 21 = 2, the third row.
  const int h = kMenuRowHeight * RowsOnPage() - 1;
  m_nHover = PointInRect(x, y, kMenuListLeft, kMenuListTop, kMenuListWidth, h) ? (y - kMenuListTop) / kMenuRowHeight : -1;
  g_MultiLineTip.Reset();
  const MenuEntryWire* hovered = Entry(m_nHover);
  const MenuEntryWire* selected = Entry(m_nSelected);
  // This strip starts at the chef icon's left edge as DrawRows computes it: 267 + 65 / 2 - 8 =
  // 291.
  if (PointInRect(x, y, 291, kMenuListTop, 28, h)) {
    if (hovered != nullptr && hovered->GetChef() != nullptr) AddChefLines(*hovered->GetChef(), false);
  } else if (PointInRect(x, y, 221, kMenuListTop, 28, h)) {
    g_MultiLineTip.AddLabelLine(1, "上架:", kTipValue, "仅供NPC食用");
    g_MultiLineTip.AddLabelLine(1, "下架:", kTipValue, "没有菜可食用");
    g_MultiLineTip.AddLabelLine(1, "出售中:", kTipValue, "可供NPC和玩家食用");
    g_MultiLineTip.AddLabelLine(1, "不可食用:", kTipValue, "厨师等级不够");
  } else if (m_chef.IsHover()) {
    if (selected != nullptr && selected->GetChef() != nullptr) AddChefLines(*selected->GetChef(), true);
  } else if (g_RestaurantData.m_bSeatRequested != 0 && PointInRect(x, y, 197, kMenuListTop, 70, h) && hovered != nullptr) {
    const CDish* dish = hovered->GetDish();
    if (dish != nullptr && hovered->IsServable() && !hovered->CanEmployeeCook(g_RestaurantData.m_dwEatingChef))
      g_MultiLineTip.AddLine(1, Fmt("%d级及以上厨师才可食用", dish->m_chefLevel));
  }
  return CRestaurantContainer::OnMouseMove(x, y);
}

void CRestaurantMenuWnd::DrawRows() {
  const bool seated = g_RestaurantData.m_bSeatRequested != 0;
  for (int row = 0; row < RowsOnPage(); ++row) {
    const MenuEntryWire* entry = Entry(row);
    if (entry == nullptr) break;
    const int y = kTextTop + kMenuRowHeight * row;
    const bool servable = entry->IsServable();
    DrawStringAlign(kMenuColumns[0].x, y, kMenuColumns[0].width, entry->GetDishName().c_str(), 1, servable ? kWhite : kDimGrey, 0,
                    0, 0, 1);
    DrawStringAlign(kMenuColumns[1].x, y, kMenuColumns[1].width, FormatThousands(entry->GetPrice()).c_str(), 1,
                    entry->GetPriceColor(), 0, 0, 0, 1);
    const char* state = "下架";
    DWORD colour = kDimGrey;
    // The order of the cases matters: a servable dish the seated guest's chef cannot eat must show
    // as such even when it is open to players. Without a seat this case never applies, and an
    // unservable dish keeps the default state.
    if (servable && seated && !entry->CanEmployeeCook(g_RestaurantData.m_dwEatingChef)) {
      state = "不可食用";
      colour = kRed;
    } else if (servable && entry->forPlayers != 0) {
      state = "出售中";
      colour = kYellow;
    } else if (servable) {
      state = "上架";
      colour = kWhite;
    }
    DrawStringAlign(kMenuColumns[2].x, y, kMenuColumns[2].width, state, 1, colour, 0, 0, 0, 1);
    if (const int icon = entry->GetChefIcon(); icon != 0)
      DrawTextureByNum(kMenuColumns[3].x + kMenuColumns[3].width / 2 - kIconHalf, y - 4, icon, kInterface, kWhite);
  }
}

void CRestaurantMenuWnd::DrawDetail() {
  const MenuEntryWire* entry = Entry(m_nSelected);
  if (entry == nullptr) return;
  const CDish* dish = entry->GetDish();
  const CRestaurantEmployee* chef = entry->GetChef();
  float quality = 0.0f;
  int popularity = 0;
  // Must run before the effect lines, because EffectValue needs the quality; both results start at
  // zero.
  CRestaurantData::CalcDishQualityFor(chef, dish, quality, popularity);
  if (dish != nullptr) {
    DrawTextureByNum(406, 68, static_cast<WORD>(dish->m_tex), kDishPackage, kWhite);
    DrawString(518, 65, dish->m_name.c_str(), kCyan, 0, 0, 0, 1);
    DrawString(612, 65, Fmt("LV%d", entry->dishLevel).c_str(), kCyan, 0, 0, 0, 1);
    // The integer division 94 / 14 passes 6 as the last argument.
    DrawWrapped(*this, 518, 80, 153, dish->m_text, kWhite, 94 / 14);
    int y = 203;
    for (const CDishPlusItem& item : dish->m_plus.m_items) {
      // A zero effect is skipped before y moves on, so it leaves no gap in the list.
      if (item.m_value == 0) continue;
      DrawString(535, y, Fmt("%s:+%d", item.m_name.c_str(), EffectValue(item.m_name, item.m_value, quality)).c_str(),
                 kWhite, 0, 0, 0, 1);
      y += 16;
    }
  }
  if (chef != nullptr) {
    m_chef.SetSex(chef->GetSex());
    m_chef.SetState(chef->GetState());
    m_chef.SetLooksData(chef->GetLook(), CDrawCharacter::kLooksBytes);
    // The figure is placed in screen coordinates, unlike the text calls here, so the window
    // position is added. OnMouseMove asks this same figure whether it is hovered.
    m_chef.Draw(m_nScreenX + 333, m_nScreenY + 170);
    DrawStringAlign(404 - 60, 345, 120, chef->GetName().c_str(), 1, chef->GetNameColor(), 0, 0, 0, 1);
  }
}

void CRestaurantMenuWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantMenuWnd::OnDraw");
  DrawStringAlign(0, 14, m_nWidth, "菜单", 1, kWhite, 0, 0, 0, 1);
  for (const MenuColumn& column : kMenuColumns) DrawStringAlign(column.x, 46, column.width, column.title, 1, kCyan, 0, 0, 0, 1);
  const int rows = RowsOnPage();
  // Done before the bar and the detail are drawn, so a cleared selection shows the first dish in
  // the same frame. An empty page keeps -1 and draws no detail.
  if (m_nSelected < 0 && rows > 0) m_nSelected = 0;
  if (m_nSelected >= 0 && m_nSelected < rows) DrawBar(kMenuListLeft, kMenuListTop + kMenuRowHeight * m_nSelected, kMenuListWidth, kWhite);
  if (m_nHover >= 0 && m_nHover < rows) DrawBar(kMenuListLeft, kMenuListTop + kMenuRowHeight * m_nHover, kMenuListWidth, kHoverTint);
  DrawRows();
  // The subtraction is unsigned, so the elapsed time stays right when the tick counter wraps: from
  // 0xFFFFFFF0 to 0x10 is 32 ms.
  if (g_RestaurantData.m_bSeatRequested != 0)
    DrawProgressBar(402, 369, 201, 10, OrderShare(GetTickCount() - g_RestaurantData.m_dwSeatTick));
  DrawStringAlign(137, 367, 86, Fmt("%d/%d", m_nPage, GetPageCount()).c_str(), 1, kWhite, 0, 0, 0, 1);
  DrawString(506, 46, "招牌菜肴", kCyan, 0, 0, 0, 1);
  DrawStringAlign(398, 180, 132, "掌勺厨师", 1, kCyan, 0, 0, 0, 1);
  DrawStringAlign(530, 180, 132, "菜谱效果", 1, kCyan, 0, 0, 0, 1);
  DrawDetail();
  DrawString(535, 245, "菜谱星级", kGreen, 0, 0, 0, 1);
  if (const MenuEntryWire* entry = Entry(m_nSelected); entry != nullptr && entry->GetDish() != nullptr)
    DrawNumTex(m_nScreenX + 622, m_nScreenY + 294, entry->GetDish()->m_starLevel, kInterface, kStarDigits, 0);
}
