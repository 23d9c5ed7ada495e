/*
 * Draws one cell of a goods grid, where the kind given at creation decides its size, its data
 * source and what it reacts to. Stock, offer and champion cells look up their content by index on
 * each draw, while quick-buy cells show the good last handed to SetGood. Drawing also tests the
 * pointer, and so puts up the hover frames and tips. Buying is reported to the root window;
 * destroying runs from the menu through a confirmation to a request, with both steps returning
 * through Msg under one command.
 */
#include "restaurant/RestaurantGoodCtrl.h"

#include <cstring>

#include "core/Trace.h"
#include "ui/MsgBoxInfo.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantUi.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MenuManager.h"
#include "ui/MultiLineTip.h"
#include "ui/ToolkitRender.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantGoodCtrl, CControlContainer)

namespace {

constexpr int kBuyTex = 981;
constexpr int kHoverTex = 8981;
constexpr int kGoodsCursor = -14;
constexpr int kPopupMenu = 526;
constexpr DWORD kFrameRed = 0xFFFF0000;
constexpr DWORD kUnequipped = 0xFF505050;
// Byte offset in the champion data at which the kitchenware records begin, packed one after
// another.
constexpr std::size_t kChampionKitchenwareAt = 131;

}  // namespace

// The number of cells for a grid of the given kind; an unknown kind gives 0.
int CRestaurantGoodCtrl::GetGoodCtrlCount(int kind) {
  switch (kind) {
    case kStuff: return 80;
    case kGarden: return 32;
    case kBuyKitchenware: return 5;
    case kChampionKitchenware: return 4;
    case kQuickBuy: return 8;
    default: return 0;
  }
}

// Maps an id range to its texture package: 100 is still a dish, 101 the first of the goods. The 0
// returned for ids outside 1 to 1000 makes DrawGoodTex draw nothing.
int CRestaurantGoodCtrl::GetGoodPackage(WORD goodId) {
  if (goodId >= 1 && goodId <= 100) return kDishPackage;
  if (goodId >= 101 && goodId <= 1000) return kGoodsPackage;
  return 0;
}

// Kind and measurements are set before the base Create, because the cell size is passed to it and
// OnCreate reads the kind.
bool CRestaurantGoodCtrl::Create(CControl* parent, int x, int y, int kind, int index) {
  TRACE_SCOPE("CRestaurantGoodCtrl::Create");
  m_nKind = kind;
  m_wIndex = static_cast<WORD>(index);
  if (kind == kBuyKitchenware) {
    m_nCellWidth = 78;
    m_nCellHeight = 150;
    m_nIconX = 15;
    m_nIconY = 9;
  }
  return CControlContainer::Create(parent, x, y, m_nCellWidth, m_nCellHeight, kStyleNoBack, 0, nullptr);
}

void CRestaurantGoodCtrl::OnCreate() {
  if (m_nKind == kBuyKitchenware) AddButton(0, 120, &m_pBuy, kBuyTex, true, true, nullptr);
}

void CRestaurantGoodCtrl::SetGood(const RestaurantGoodEntry& good) {
  m_good = good;
  m_wGoodId = good.id;
  // This flag is what allows the right-click menu in OnRightButtonUp.
  m_bHasGood = 1;
}

// The zero id keeps ClaimGoodTip from showing a tip for the good that was here before.
void CRestaurantGoodCtrl::ClearGood() {
  m_good = RestaurantGoodEntry{};
  m_wGoodId = 0;
}

// Does nothing for the kinds that have no buy button.
void CRestaurantGoodCtrl::SetKichenwareSellOut(bool soldOut) {
  if (m_pBuy != nullptr) m_pBuy->SetEnable(!soldOut);
}

void CRestaurantGoodCtrl::OnBuy() {
  // Reports the cell's index in the offer list, not a good's id.
  if (m_nKind == kBuyKitchenware) RootWndMsg(kRestaurantWndCmd, 111, m_wIndex);
}

// The entries are gathered between BeginMenu and EndMenu, and only then is the popup asked for.
// The destroy entry carries this cell and the value 1, which Msg hands to OperateResGood.
void CRestaurantGoodCtrl::CallGoodMenu() {
  TRACE_SCOPE("CRestaurantGoodCtrl::CallGoodMenu");
  g_MenuManager.BeginMenu();
  MenuItem destroy;
  destroy.command = kDestroyCommand;
  destroy.value = 1;
  destroy.object = this;
  std::strncpy(destroy.text, "销毁", sizeof destroy.text - 1);
  g_MenuManager.AddItem(destroy);
  MenuItem close;
  close.command = kPopupMenu;
  std::strncpy(close.text, "关闭", sizeof close.text - 1);
  g_MenuManager.AddItem(close);
  g_MenuManager.EndMenu();
  RootWndMsg(kPopupMenu, 1, 0);
}

// Works in two steps under the same command: 1, from the menu, opens the question, and its answer
// comes back as 2 and sends the request. The good's id is read at that second step.
void CRestaurantGoodCtrl::OperateResGood(int value) {
  TRACE_SCOPE("CRestaurantGoodCtrl::OperateResGood");
  if (value == 1) {
    PushConfirm("你确定要销毁该物品吗？", kDestroyCommand, 2, this, kMsgBoxCancel);
  } else if (value == 2) {
    RestaurantRequest(3, 1, m_wGoodId);
  }
}

// Reports the move as handled whatever the base class answers.
bool CRestaurantGoodCtrl::OnMouseMove(int x, int y) {
  CControlContainer::OnMouseMove(x, y);
  return true;
}

bool CRestaurantGoodCtrl::OnRightButtonUp(int x, int y) {
  if (m_bMenuOff == 0 && m_bHasGood != 0) CallGoodMenu();
  return CControlContainer::OnRightButtonUp(x, y);
}

bool CRestaurantGoodCtrl::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtClicked && m_pBuy != nullptr && ParamCtrl(second) == m_pBuy) {
    OnBuy();
    return true;
  }
  // The object must be this very cell; a destroy command meant for another one goes to the base
  // class.
  if (code == kDestroyCommand && ParamCtrl(second) == this) {
    OperateResGood(static_cast<int>(first));
    return true;
  }
  return CControlContainer::Msg(code, first, second);
}

// Both borders are excluded. For a kitchenware offer, whose icon starts at 15, a pointer 15 pixels
// into the cell gives x = 0 and misses, while 16 gives 1 and can hit.
bool CRestaurantGoodCtrl::PointerInIcon() const {
  if (g_pControl == nullptr) return false;
  const int x = g_pControl->m_nPointerX - m_nScreenX - m_nIconX;
  const int y = g_pControl->m_nPointerY - m_nScreenY - m_nIconY;
  return x > 0 && x < m_nIconWidth && y > 0 && y < m_nIconHeight;
}

bool CRestaurantGoodCtrl::PointerInCell() const {
  if (g_pControl == nullptr) return false;
  return PointInRect(g_pControl->m_nPointerX - m_nScreenX, g_pControl->m_nPointerY - m_nScreenY, 0, 0, m_nWidth - 1,
                     m_nHeight - 1);
}

// Only pictures from the goods package are shifted by the inset; dishes start at the icon's
// corner.
void CRestaurantGoodCtrl::DrawGoodTex() {
  const int package = GetGoodPackage(m_good.id);
  if (package == 0) return;
  const int inset = package == kGoodsPackage ? 1 : 0;
  DrawTextureByNum(m_nIconX + inset * m_nInsetX, m_nIconY + inset * m_nInsetY, m_good.tex, package, kWhite);
}

void CRestaurantGoodCtrl::DrawGoodTexByTexID(int number) {
  DrawTextureByNum(m_nIconX, m_nIconY, number, kGoodsPackage, kWhite);
}

void CRestaurantGoodCtrl::DrawHoverIconFrame() {
  if (!PointerInIcon()) return;
  tk::DrawRect(kFrameRed, m_nScreenX + m_nIconX, m_nScreenY + m_nIconY, m_nScreenX + m_nIconX + m_nIconWidth,
               m_nScreenY + m_nIconY + m_nIconHeight, 1);
}

void CRestaurantGoodCtrl::DrawHoverWndFrame(int texture) {
  if (m_bMenuOff != 0 || !PointerInCell()) return;
  // Falls back to a plain red frame when the texture cannot be obtained.
  if (tk::GetTex(kInterface, texture) != nullptr)
    DrawTextureByNum(0, 0, texture, kInterface, kWhite);
  else
    tk::DrawRect(kFrameRed, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth, m_nScreenY + m_nHeight, 1);
}

void CRestaurantGoodCtrl::DrawGoodNum(DWORD n) {
  if (n != 0) DrawString(4, 4, Fmt("%u", n).c_str(), kYellow, 0, 0, 0, 1);
}

// Joins two lists: the stock entry gives id and count, the goods list gives picture and text for
// that id. Clearing first leaves a cell beyond the end of the stock empty: with 5 entries, index 4
// is the last one filled. If no good matches the id, the picture and tip are missing but the count
// is still drawn.
void CRestaurantGoodCtrl::DrawStock(const std::vector<StockEntry>& stock, const std::vector<RestaurantGoodEntry>& goods) {
  ClearGood();
  if (m_wIndex >= stock.size()) return;
  const StockEntry& entry = stock[m_wIndex];
  for (const RestaurantGoodEntry& good : goods) {
    if (good.id != entry.id) continue;
    m_good = good;
    m_wGoodId = good.id;
    break;
  }
  DrawGoodTex();
  DrawHoverIconFrame();
  DrawGoodNum(entry.count);
  ClaimGoodTip();
}

// The entry is a member because its address is handed to the cursor; a local one would be gone
// when this method returns.
void CRestaurantGoodCtrl::ClaimGoodTip() {
  if (m_wGoodId == 0 || !PointerInCell()) return;
  m_tipEntry.valid = 1;
  m_tipEntry.name = m_good.name;
  m_tipEntry.kind = GetGoodPackage(m_good.id) == kDishPackage ? 1 : 0;  // goods 1-100 come from the garden
  m_tipEntry.price = static_cast<int>(m_good.valueA);
  m_tipEntry.desc = m_good.tip;
  SetCursor(kGoodsCursor, CTipSubject(this, &m_tipEntry));
}

void CRestaurantGoodCtrl::DrawWndBuyKitchenware() {
  const auto& offers = g_RestaurantData.m_kitchenwareOffers;
  if (m_wIndex >= offers.size()) return;
  const KitchenwareOffer& offer = offers[m_wIndex];
  const CGoodRecord& item = offer.good;
  const std::string name = WireText(item.Wire().name, sizeof item.Wire().name);
  // Starting at 38 - 100 = -62 with a width of 200 centres the text on x = 38, with room for names
  // wider than the cell.
  DrawStringAlign(38 - 100, 67, 200, name.c_str(), 1, CRestaurantEmloyeeEquipMgr::GetGradeTextColor(&item), 0, 0, 0, 1);
  if (offer.bought != 0) {
    DrawStringAlign(38 - 100, 87, 200, "已购买", 1, kWhite, 0, 0, 0, 1);
  } else {
    DrawStringAlign(38 - 100, 87, 200, Fmt("%u资金", offer.Price()).c_str(), 1, kWhite, 0, 0, 0, 1);
    DrawHoverWndFrame(kHoverTex);
  }
  // The grade colour is filled before the picture, which it would otherwise cover.
  tk::FillRect(CRestaurantEmloyeeEquipMgr::GetGradeColor(&item), m_nScreenX + m_nIconX, m_nScreenY + m_nIconY,
               m_nScreenX + m_nIconX + m_nIconWidth, m_nScreenY + m_nIconY + m_nIconHeight);
  DrawGoodTexByTexID(item.Wire().Looks);
  if (PointerInIcon()) {
    g_MultiLineTip.Reset();
    CRestaurantEmloyeeEquipMgr::PopChuJuTips(&item, -1);
  }
}

// Reads its record from the raw champion data. The copy into a local struct is needed because
// offset 131 is odd, so the bytes may not be aligned for direct access. The cell at index 2 starts
// at 131 plus twice the record size; a texture of 0 marks an empty slot.
void CRestaurantGoodCtrl::DrawChampionKitchenware() {
  if (m_wIndex >= kChampionKitchenware) return;
  tagChujuInfo info{};
  const auto& champion = g_RestaurantData.m_championInfo;
  std::memcpy(&info, champion.data() + kChampionKitchenwareAt + sizeof info * m_wIndex, sizeof info);
  if (info.tex == 0) {
    DrawString(7, 19, "未装备", kUnequipped, 0, 0, 0, 1);
    return;
  }
  tk::FillRect(CRestaurantEmloyeeEquipMgr::GetChujuInfoGradeColor(info), m_nScreenX + m_nIconX, m_nScreenY + m_nIconY,
               m_nScreenX + m_nIconX + m_nIconWidth, m_nScreenY + m_nIconY + m_nIconHeight);
  DrawGoodTexByTexID(info.tex);
  // An item that was never strengthened shows no "+0".
  if (info.strengthenLevel != 0)
    DrawStringAlign(0, 34, 46, Fmt("+%d", info.strengthenLevel).c_str(), 2, kGreen, 0, 0, 0, 1);
  if (PointerInIcon()) {
    g_MultiLineTip.Reset();
    CRestaurantEmloyeeEquipMgr::PopChuJuTips2(&info, -1);
  }
}

// Unlike DrawStock it neither clears nor looks anything up, so the good stays until SetGood or
// ClearGood changes it.
void CRestaurantGoodCtrl::DrawQuickBuy() {
  DrawGoodTex();
  ClaimGoodTip();
}

void CRestaurantGoodCtrl::Draw() {
  TRACE_SCOPE("CRestaurantGoodCtrl::Draw");
  if (m_bShow == 0) return;
  // The base class draws first, so the cell's content lands on top of it.
  CControlContainer::Draw();
  // The stock kinds read the own restaurant's lists anew on each draw, so a changed stock shows
  // without a call to SetGood.
  switch (m_nKind) {
    case kStuff: DrawStock(OwnRestaurant().m_ingredientStock, OwnRestaurant().m_ingredientGoods); break;
    case kGarden: DrawStock(OwnRestaurant().m_fruitStock, OwnRestaurant().m_fruitGoods); break;
    case kBuyKitchenware: DrawWndBuyKitchenware(); break;
    case kChampionKitchenware: DrawChampionKitchenware(); break;
    case kQuickBuy: DrawQuickBuy(); break;
    default: break;
  }
}
