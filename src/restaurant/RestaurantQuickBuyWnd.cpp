/*
 * Buys the materials for a number of portions of one dish, paid in food stamps, and imports the
 * fruits it needs from the garden. OnCreate must run before SetDish, which fills the cells and
 * works out the price. The slider and the edit box both feed m_nPortions, and each change
 * recomputes m_dwNeed, which OnConfirm checks against the stamps held. If garden goods are
 * involved, the purchase waits for a confirmation that comes back through Msg; otherwise it goes
 * straight to OnConfirmBuy, which sends the requests and closes the window.
 */
#include "restaurant/RestaurantQuickBuyWnd.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/Trace.h"
#include "mainwnd/MsgBoxMgr.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "restaurant/RestaurantGoodsBody.h"
#include "restaurant/RestaurantStaffUi.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/Scroll.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantQuickBuyWnd, CRestaurantContainer)

namespace {

constexpr int kQuickBuySkin = 8516;
constexpr int kGuideLastStep = 16;
constexpr int kQuickBuyGuideAim = 15;
constexpr int kKitchenNotice = 114;

// True from the guide's start up to and including step 16; it decides the starting portions and
// the extra steps in OnConfirm.
bool EarlyGuide() { return g_RestaurantGuide.IsRunning() && g_RestaurantGuide.GetKey() <= kGuideLastStep; }

}  // namespace

void CRestaurantQuickBuyWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantQuickBuyWnd::OnCreate");
  SetPageSkin(kQuickBuySkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 33, 5, 1);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 4; ++j) {
      auto* cell = new CRestaurantGoodCtrl();
      AddControl(cell, -1);
      // Cells are numbered row by row: the third cell of the second row is 4 * 1 + 2 = 6, at x 249
      // and y 125.
      cell->Create(this, 139 + 55 * j, 71 + 54 * i, CRestaurantGoodCtrl::kQuickBuy, 4 * i + j);
      cell->m_bMenuOff = 1;
      m_pCells[static_cast<std::size_t>(4 * i + j)] = cell;
    }
  }
  m_pEdit = new CCtrlEdit();
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, kWhite, 0, 269, 204, 90, 14);
  m_pEdit->SetNumberOnly(true);
  m_pEdit->SetMaxLen(3);
  m_pEdit->SetCaretColor(static_cast<DWORD>(-1));
  m_pEdit->SetTips(Fmt("一次最多只能购买%d", kMaxPortions).c_str());
  // Edit box and slider both start from this number, so the first poll of the edit box finds
  // nothing to change.
  m_nPortions = EarlyGuide() ? 10 : 1;
  m_pEdit->SetText(Fmt("%d", m_nPortions).c_str());
  m_pSlider = new CCtrlScroll(924);
  m_pSlider->m_bVertical = 0;
  AddControl(m_pSlider, -1);
  m_pSlider->Create(this, 100, 203, 157, 18, 924);
  m_pSlider->SetRange(kMaxPortions);
  m_pSlider->SetPos(m_nPortions);
  AddButton(76, 304, &m_pOk, 584, true, true, nullptr);
  m_pOk->m_nRestaurantGuideAim = kQuickBuyGuideAim;
  AddButton(241, 304, &m_pCancel, 585, true, true, nullptr);
}

void CRestaurantQuickBuyWnd::SetDish(WORD dishId) {
  TRACE_SCOPE("CRestaurantQuickBuyWnd::SetDish");
  // Starting from an empty item means a dish not on the shown menu leaves id 0, for which OnDraw
  // leaves out picture, name and level.
  m_dish = RestaurantMenuItem();
  for (const RestaurantMenuItem& item : OwnRestaurant().m_shownMenu) {
    if (item.dish.m_id == dishId) m_dish = item;
  }
  const auto& materials = m_dish.dish.m_materials;
  // Materials beyond the cells are not displayed, but UpdateNeedFoodStamp still charges for them.
  for (std::size_t i = 0; i < materials.size() && i < kCells; ++i) {
    CRestaurantGood good;
    if (!g_XmlRestaurantMgr.GetGoodByID(materials[i].m_id, good) || m_pCells[i] == nullptr) continue;
    RestaurantGoodEntry entry;
    entry.id = static_cast<WORD>(good.m_id);
    entry.tex = static_cast<WORD>(good.m_tex);
    // In these cells valueA is the good's price, unlike in m_fruitGoods, where it is the garden
    // stock. The count below is the amount for one portion, not for the whole purchase.
    entry.valueA = static_cast<DWORD>(good.m_price);
    entry.count = static_cast<DWORD>(materials[i].m_num);
    entry.name = good.m_name;
    entry.tip = good.m_tip;
    m_pCells[i]->SetGood(entry);
  }
  UpdateNeedFoodStamp();
}

// Sums portions times amount times price, taking negative table values as 0: 10 portions of 3
// pieces at 20 stamps add 600.
void CRestaurantQuickBuyWnd::UpdateNeedFoodStamp() {
  unsigned long long need = 0;
  for (const CDishMaterial& material : m_dish.dish.m_materials) {
    CRestaurantGood good;
    if (g_XmlRestaurantMgr.GetGoodByID(material.m_id, good))
      need += static_cast<unsigned long long>(m_nPortions) * static_cast<unsigned long long>(std::max(material.m_num, 0)) *
              static_cast<unsigned long long>(std::max(good.m_price, 0));
  }
  // The sum is kept in 64 bits and capped, since a wrapped total could look small enough to pass
  // the stamp check in OnConfirm.
  m_dwNeed = static_cast<DWORD>(std::min<unsigned long long>(need, 0xFFFFFFFFull));
}

void CRestaurantQuickBuyWnd::OnScrollMove() {
  m_nPortions = m_pSlider->GetPos();
  // The slider cannot choose 0 portions and is pushed back to 1; a cleared or zeroed edit box can
  // still give 0.
  if (m_nPortions == 0) {
    m_nPortions = 1;
    m_pSlider->SetPos(1);
  }
  UpdateNeedFoodStamp();
  m_pEdit->SetText(Fmt("%d", m_nPortions).c_str());
}

// Polled from OnDraw, so typed text takes effect without an edit message. Empty text reads as 0,
// and a number above the limit is rewritten as the limit.
void CRestaurantQuickBuyWnd::UpdateEditInput() {
  if (m_pEdit == nullptr) return;
  const std::string text = m_pEdit->GetText();
  const long typed = std::strtol(text.c_str(), nullptr, 10);
  const int number = static_cast<int>(std::clamp<long>(typed, 0, kMaxPortions));
  if (number != typed) m_pEdit->SetText(Fmt("%d", number).c_str());
  if (number != m_nPortions) {
    m_nPortions = number;
    m_pSlider->SetPos(number);
    UpdateNeedFoodStamp();
  }
  const std::string plain = Fmt("%d", number);
  // Comparing lengths catches text with the right value but the wrong form: "007" becomes "7" and
  // an empty box becomes "0". Text already in plain form is not set again on each draw.
  if (std::string(m_pEdit->GetText()).size() != plain.size()) m_pEdit->SetText(plain.c_str());
}

void CRestaurantQuickBuyWnd::OnConfirm() {
  TRACE_SCOPE("CRestaurantQuickBuyWnd::OnConfirm");
  // Checked before the guide moves on, so a purchase that cannot be paid for does not advance it.
  if (OwnRestaurant().GetInfo().foodStamps < m_dwNeed) {
    PopAlert("您当前粮票不足，不能购买");
    return;
  }
  if (EarlyGuide()) {
    if (m_nPortions == 0) {
      PopAlert("请选择购买的数量");
      return;
    }
    g_RestaurantGuide.NextStep();
    PushFrameMsg(kRestaurantWndCmd, kKitchenNotice, 0);
  }
  const auto& materials = m_dish.dish.m_materials;
  // A single garden material is enough to ask first. The answer arrives in Msg as kImportCmd with
  // kBuyAnswer and continues in OnConfirmBuy.
  if (std::any_of(materials.begin(), materials.end(), [](const CDishMaterial& m) { return IsGardenGood(m.m_id); })) {
    PushConfirm("本次购买需要将果实从花园导入到餐厅,确认导入吗?", kImportCmd, kBuyAnswer, nullptr, kMsgBoxCancel);
    return;
  }
  OnConfirmBuy();
}

void CRestaurantQuickBuyWnd::OnConfirmBuy() {
  TRACE_SCOPE("CRestaurantQuickBuyWnd::OnConfirmBuy");
  // Without the guide, 0 portions gets this far and simply closes the window with no request sent.
  if (m_nPortions == 0) {
    OnCancel();
    return;
  }
  CGoodsBody buy;
  CGoodsBody import;
  // The import goes out once a fruit the garden's goods list knows has the stock for it.
  bool importDue = false;
  const std::vector<RestaurantGoodEntry>& fruits = OwnRestaurant().m_fruitGoods;
  for (const CDishMaterial& material : m_dish.dish.m_materials) {
    const auto amount = static_cast<DWORD>(m_nPortions) * static_cast<DWORD>(std::max(material.m_num, 0));
    // Stamp goods go into the purchase and garden goods into the import; a material that is
    // neither goes into no request.
    if (IsStampGood(material.m_id)) {
      buy.Add(static_cast<WORD>(material.m_id), amount);
      continue;
    }
    if (!IsGardenGood(material.m_id)) continue;
    import.Add(static_cast<WORD>(material.m_id), amount);
    const auto stock = std::find_if(fruits.begin(), fruits.end(),
                                    [&](const RestaurantGoodEntry& good) { return good.id == material.m_id; });
    if (stock == fruits.end()) continue;
    // Both refusals return from inside the loop, before any request goes out, so a failed import
    // never leaves a half-done purchase. For example, 5 portions of 2 fruits need 10, and a garden
    // stock of 8 is refused.
    if (stock->valueA == 0) {
      PopAlert("需要的果实在花园库存中的数量为0，无法自动导入！");
      return;
    }
    if (stock->valueA < amount) {
      PopAlert("要导入的数量大于花园库存，无法导入！");
      return;
    }
    importDue = true;
  }
  RestaurantRequest(3, 2, 0, 0, buy.Bytes());
  if (importDue) RestaurantRequest(3, 4, 0, 0, import.Bytes());
  OnCancel();
}

// The window closes through its container, at once: the kitchen forgets it, and a window closed
// inside its own click is hidden and deaf until the toolkit deletes it after the click.
void CRestaurantQuickBuyWnd::OnCancel() { OnCloseSelfControl(); }

void CRestaurantQuickBuyWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantQuickBuyWnd::OnDraw");
  m_dwHeld = OwnRestaurant().GetInfo().foodStamps;
  DrawString(169, 15, "便捷购买", kWhite, 0, 0, 0, 1);
  DrawString(233, 49, "材料", kHeadCyan, 0, 0, 0, 1);
  DrawString(85, 242, "需要粮票", kYellow, 0, 0, 0, 1);
  DrawString(85, 271, "当前粮票", kYellow, 0, 0, 0, 1);
  if (m_dish.dish.m_id != 0) {
    DrawTextureByNum(18, 47, m_dish.dish.m_tex, kDishPackage, kWhite);
    DrawStringAlign(17, 150, 100, m_dish.dish.m_name.c_str(), 1, kYellow, 0, 0, 0, 1);
    const std::string level = m_dish.dishLevel != 0 ? Fmt("LV：%d", m_dish.dishLevel) : std::string("LV：无");
    DrawStringAlign(17, 171, 100, level.c_str(), 1, kCyan, 0, 0, 0, 1);
  }
  DrawStringAlign(197, 242, 100, Fmt("%u", m_dwNeed).c_str(), 2, m_dwHeld < m_dwNeed ? kRed : kGreen, 0, 0, 0, 1);
  DrawStringAlign(197, 272, 100, Fmt("%u", m_dwHeld).c_str(), 2, kWhite, 0, 0, 0, 1);
  // Runs after the price is drawn, so a newly typed number shows its price on the next draw.
  UpdateEditInput();
}

bool CRestaurantQuickBuyWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantQuickBuyWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr && sender == m_pOk) return OnConfirm(), true;
  // The close button is caught here too, so it leaves by the same path as cancel.
  if (code == kNtClicked && sender != nullptr && (sender == m_pCancel || sender == GetCloseButton()))
    return OnCancel(), true;
  if (code == kNtScrollPos && sender != nullptr && sender == m_pSlider) return OnScrollMove(), true;
  if (code == kImportCmd && first == kBuyAnswer) return OnConfirmBuy(), true;
  return CRestaurantContainer::Msg(code, first, second);
}
