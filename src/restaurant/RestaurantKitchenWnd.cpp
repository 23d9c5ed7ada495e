/*
 * Lets the player browse the own restaurant's dishes by type and set price, chef, special mark and
 * sale to players. The selected row leads through SelectedDish to an entry of m_shownMenu, from
 * which SwitchDish refills the edit boxes, the chef candidates and the expected quality. Changes
 * go out through SendDish, and their results return through Msg under the numbers 115 and 116. The
 * drop-down lists answer with an index, so m_candidates and the price records must keep the order
 * in which they were offered until the choice is taken. OnDraw paints from the same menu entry and
 * from the preview fields that hovering a chef changes.
 */
#include "restaurant/RestaurantKitchenWnd.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/MsgHeader.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantQuickBuyWnd.h"
#include "restaurant/RestaurantStaffUi.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MultiLineTip.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantKitchenWnd, CRestaurantContainer)

int CRestaurantKitchenWnd::s_nDishType = 0;

namespace {

constexpr int kKitchenSkin = 8509;
// Request number for the menu and for changes to a dish. The parameter after it picks the action:
// 0 asks for the menu, 2 sets the chef, 3 the price, 5 the special mark and 6 the sale to players.
constexpr int kDishSub = 2;
constexpr int kCheckBoxSkin = 506;
constexpr int kForPlayersMark = 8099;
constexpr DWORD kFlaggedGrey = 0xFFA0A0A0;
constexpr DWORD kLabelPink = 0xFFD99694;
constexpr DWORD kDefaultColour = 0xFFFFFFFF;
constexpr int kSpecialBoxX = 130;
// The distance to kSpecialBoxX, 17 pixels, is also the caption offset given to the check boxes, so
// moving one constant shifts the caption against its box.
constexpr int kLabelX = 147;  // the captions of the check boxes and their tips begin here
constexpr int kLabelY = 485;
// Fits the limit of level - 2 used below: level 3 is the first to give one special dish.
constexpr int kSpecialDishLevel = 3;  // the first level that may set a special dish
constexpr int kLabelW = 80;
constexpr int kLabelH = 16;
// Distance from the first check box to the second. It moves the box to x 240 and its tip area to x
// 257, so the two stay aligned.
constexpr int kNotSellDx = 110;
constexpr const char* kNone = "--";

// The two free dishes need no ingredients, show MAX servings and take up no place in a chef's dish
// limit.
bool IsFreeDish(int id) { return id == CRestaurantEmployee::kFreeDishA || id == CRestaurantEmployee::kFreeDishB; }

CRestaurant& Kitchen() { return OwnRestaurant(); }

// Multiplies before dividing and drops the fraction: 85 percent of 55 gives 4675 / 100, shown as
// 46(85%).
std::string PriceText(int percent, int price) { return Fmt("%d(%d%%)", percent * price / 100, percent); }

}  // namespace

// The table is a plain object that is not handed to AddControl, so the window deletes it itself.
CRestaurantKitchenWnd::~CRestaurantKitchenWnd() { delete m_pList; }

void CRestaurantKitchenWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantKitchenWnd::OnCreate");
  SetPageSkin(kKitchenSkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 36, 3, 1);
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  // Starts on the dish type chosen last, since s_nDishType is static and outlives the window.
  m_pTabs->Create(this, 18, 38, 917, kDishTypes, s_nDishType, 70, false);
  m_pTabs->m_nRestaurantGuideAim = 19;
  m_pPrice = new CChoiceEdit();
  AddControl(m_pPrice, -1);
  m_pPrice->Create(this, 1, -1, -1, kChoiceStyle, 577, 51, 121, 14);
  AddButton(697, 51, &m_pPriceDrop, kDropButton, true, true, nullptr);
  m_pChef = new CChoiceEdit();
  AddControl(m_pChef, -1);
  m_pChef->Create(this, 1, -1, -1, kChoiceStyle, 577, 238, 121, 14);
  AddButton(697, 239, &m_pChefDrop, kDropButton, true, true, nullptr);
  // Step 13 of the guide points at this button; OnRestaurantNewbie moves the guide on when the
  // chef list is opened during that step.
  m_pChefDrop->m_nRestaurantGuideAim = 13;
  AddButton(567, 352, &m_pQuickBuyButton, 732, true, true, nullptr);
  m_pQuickBuyButton->m_nRestaurantGuideAim = 14;
  // Builds both check boxes alike, unticked at first. The tuple holds the address of the member,
  // so the new control lands in m_pSpecial or m_pNotSell.
  for (auto [box, x, text] : {std::tuple{&m_pSpecial, kSpecialBoxX, "设置为特色菜"},
                              std::tuple{&m_pNotSell, kSpecialBoxX + kNotSellDx, "设置为不出售给玩家"}}) {
    *box = new CCtrlButtonS();
    AddControl(*box, -1);
    (*box)->Create(this, x, 487, kCheckBoxSkin, 2);
    (*box)->SetState(0);
    (*box)->SetText(text);
    (*box)->PlaceCaptionAt(kLabelX - kSpecialBoxX);
    (*box)->m_dwTextColor[0] = (*box)->m_dwTextColor[1] = (*box)->m_dwTextColor[2] = kLabelPink;
  }
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 425, 84, 20, 295, 115);
  m_pScroll->SetPos(0);
  InitListContainer();
  RequestGoodInfo();
  RequestMenuInfo();
  // Comes last because it works on the table, the scrollbar and the two edit boxes created above.
  SwitchDishType();
}

void CRestaurantKitchenWnd::InitListContainer() {
  // Frees an earlier table first, so the method may run more than once.
  delete m_pList;
  m_pList = new CTableDrawer();
  // Left, top, right and bottom of the table, its row count and the widths of its five columns:
  // name, price, level, chef and stamina, in the order DrawDishRow fills them.
  InitStaffTable(*m_pList, 46, 83, 46 + 418, 83 + 379, kRows, {116, 45, 45, 110, 50});
}

void CRestaurantKitchenWnd::RequestGoodInfo() {
  RestaurantRequest(3, 0);
  RestaurantRequest(3, 3);
}

void CRestaurantKitchenWnd::RequestMenuInfo() {
  RestaurantRequest(kDishSub, 0, 0, 0, SelfName());
  // Empties both menus while the new one is on its way. SelectedDish then returns null, and
  // pointers taken from it earlier are no longer valid.
  Kitchen().m_shownMenu.clear();
  Kitchen().m_fullMenu.clear();
}

// Turns the selected visible row into a menu entry: with first row 5 and selected row 2 it is
// entry 7. Returns null without a selection or for a row past the end. The pointer leads into
// m_shownMenu, so it must not be kept beyond a change of that list.
RestaurantMenuItem* CRestaurantKitchenWnd::SelectedDish() {
  if (m_pList == nullptr || m_nSelected < 0) return nullptr;
  auto& menu = Kitchen().m_shownMenu;
  const int index = m_pList->m_nFirstRow + m_nSelected;
  if (menu.empty() || index < 0 || index >= static_cast<int>(menu.size())) return nullptr;
  return &menu[static_cast<std::size_t>(index)];
}

// Sends one change for the selected dish, or nothing without one. The meaning of p8 is given at
// kDishSub.
void CRestaurantKitchenWnd::SendDish(WORD p8, std::int32_t value) {
  const RestaurantMenuItem* item = SelectedDish();
  if (item == nullptr) return;
  RestaurantRequest(kDishSub, p8, static_cast<WORD>(item->dish.m_id), value, SelfName());
}

void CRestaurantKitchenWnd::SetNullDish() {
  for (CChoiceEdit* choice : {m_pPrice, m_pChef}) {
    if (choice == nullptr) continue;
    choice->SetText(kNone);
    choice->m_dwTextColor = kDefaultColour;
  }
}

// Filters the menu to the chosen type and starts again at its top. Also runs when message 115
// reports 0, so the scroll position and selection are reset then too.
void CRestaurantKitchenWnd::SwitchDishType() {
  TRACE_SCOPE("CRestaurantKitchenWnd::SwitchDishType");
  CRestaurant& kitchen = Kitchen();
  kitchen.FilterMenu(s_nDishType);
  const int size = static_cast<int>(kitchen.m_shownMenu.size());
  if (m_pList != nullptr) {
    m_pList->m_nRowCount = size;
    m_pList->m_nFirstRow = 0;
  }
  if (m_pScroll != nullptr) {
    // The range is the number of rows that do not fit: three dishes more than kRows let the
    // scrollbar run from 0 to 3, and a shorter list does not scroll.
    m_pScroll->SetRange(size > kRows ? size - kRows : 0);
    m_pScroll->SetPos(0);
  }
  if (size > 0) {
    m_nSelected = 0;
    m_nChef = 0;
    SwitchDish();
    return;
  }
  // An empty type has no selection, and -1 makes SelectedDish return null. The quality fields are
  // reset as well, since DrawInfo prints them even without a dish.
  m_nSelected = -1;
  m_nChef = -1;
  m_fQuality = 0.0f;
  m_dwQualityColor = static_cast<DWORD>(-1);
  m_nPopularity = 0;
  m_candidates.clear();
  SetNullDish();
}

// Loads the selected dish into the controls, and is the step to call after a change of selection
// or of the dish's data. The box for not selling is missing here because DrawDishList sets it on
// each draw.
void CRestaurantKitchenWnd::SwitchDish() {
  TRACE_SCOPE("CRestaurantKitchenWnd::SwitchDish");
  const RestaurantMenuItem* item = SelectedDish();
  // No dish under the selection, for example after a click on an empty row: the controls show
  // dashes and the candidates go, so no chef can be picked for it.
  if (item == nullptr) {
    SetNullDish();
    m_nChef = -1;
    m_candidates.clear();
    if (m_pSpecial != nullptr) m_pSpecial->SetState(0);
    return;
  }
  m_pPrice->SetText(PriceText(item->pricePercent, item->dish.m_price).c_str());
  m_pPrice->m_dwTextColor = g_XmlRestaurantMgr.GetFluctuationColor(item->pricePercent);
  m_pChef->SetText(item->chefId != 0 ? item->chefName.c_str() : "无");
  m_pChef->m_dwTextColor = item->chefColor;
  UpdateChef();
  UpdateQualityAndPopularity();
  if (m_pSpecial != nullptr) m_pSpecial->SetState(item->special != 0 ? 1 : 0);
}

// Collects the chefs who can take over the selected dish. Each gets a state in m_dwPlaceholder,
// and those not marked kAvailable are removed. OnPopChef offers the result in this order, and
// OnSetChef and OnChefMoveOn use the index into it.
void CRestaurantKitchenWnd::UpdateChef() {
  TRACE_SCOPE("CRestaurantKitchenWnd::UpdateChef");
  m_candidates.clear();
  const RestaurantMenuItem* item = SelectedDish();
  if (item == nullptr) return;
  OwnRestaurant().GetChefs(m_candidates);
  // Leaves out empty staff slots and the chef who already cooks this dish.
  std::erase_if(m_candidates, [item](const CRestaurantEmployee& chef) { return chef.GetId() == 0 || chef.GetId() == item->chefId; });
  const int dishId = item->dish.m_id;
  for (CRestaurantEmployee& chef : m_candidates) {
    if (!chef.KnowsDish(static_cast<WORD>(dishId))) {
      chef.m_dwPlaceholder = kUnknownDish;
    } else if (static_cast<long long>(item->dish.m_cost) > static_cast<long long>(chef.GetStamina())) {
      chef.m_dwPlaceholder = kTired;
    } else {
      // Counts the shown dishes this chef cooks, leaving out the free ones, which do not use up
      // the limit.
      const auto n = static_cast<int>(std::count_if(
          Kitchen().m_shownMenu.begin(), Kitchen().m_shownMenu.end(), [&chef](const RestaurantMenuItem& other) {
            return other.chefId == chef.GetId() && !IsFreeDish(other.dish.m_id);
          }));
      const int limit = chef.GetDishLimit();
      // A normal dish needs a free place, a free dish does not: with a limit of 3 and 3 dishes the
      // chef is refused for a normal dish but still offered for a free one.
      chef.m_dwPlaceholder = (IsFreeDish(dishId) ? n <= limit : n < limit) ? kAvailable : kAtLimit;
    }
  }
  // Highest talent first.
  std::sort(m_candidates.begin(), m_candidates.end(),
            [](const CRestaurantEmployee& a, const CRestaurantEmployee& b) { return a.GetTalent() > b.GetTalent(); });
  std::erase_if(m_candidates, [](const CRestaurantEmployee& chef) { return chef.m_dwPlaceholder != kAvailable; });
  // A dish that has a chef also gets an entry for taking the chef away. It is inserted after
  // sorting so that it stays at index 0, and OnSetChef recognises it by its id of 0.
  if (item->chefId != 0) {
    CRestaurantEmployee none;
    none.SetNone();
    m_candidates.insert(m_candidates.begin(), none);
  }
  // No candidate is being previewed, so DrawChefInfo falls back to the dish's own chef.
  m_nChef = -1;
}

void CRestaurantKitchenWnd::UpdateQualityAndPopularity() {
  // Reset first, so that without a dish the page shows 0 and white, which is what -1 means as a
  // colour.
  m_fQuality = 0.0f;
  m_dwQualityColor = static_cast<DWORD>(-1);
  m_nPopularity = 0;
  const RestaurantMenuItem* item = SelectedDish();
  if (item == nullptr) return;
  g_RestaurantData.CalcDishQuality(item->chefId, static_cast<WORD>(item->dish.m_id), m_fQuality, m_nPopularity);
  m_dwQualityColor = g_XmlRestaurantMgr.GetQualityColor(m_fQuality);
}

// While the pointer is on a name in the chef list, quality and chef values are shown as if that
// candidate cooked the dish. Nothing is sent, and OnChefMoveOut brings back the figures of the
// present chef.
void CRestaurantKitchenWnd::OnChefMoveOn(int index) {
  const RestaurantMenuItem* item = SelectedDish();
  if (item == nullptr || index < 0 || index >= static_cast<int>(m_candidates.size())) return;
  m_nChef = index;
  const CRestaurantEmployee& chef = m_candidates[static_cast<std::size_t>(index)];
  CRestaurantData::CalcDishQualityFor(&chef, &item->dish, m_fQuality, m_nPopularity);
  m_dwQualityColor = g_XmlRestaurantMgr.GetQualityColor(m_fQuality);
}

void CRestaurantKitchenWnd::OnChefMoveOut() {
  m_nChef = -1;
  UpdateQualityAndPopularity();
}

void CRestaurantKitchenWnd::OnPopPrice() {
  TRACE_SCOPE("CRestaurantKitchenWnd::OnPopPrice");
  const RestaurantMenuItem* item = SelectedDish();
  if (item == nullptr) return;
  // The choice list is shared by the edit boxes, so it is emptied before it is filled. The entries
  // follow the order of m_fluctuations, which OnSetPrice relies on to find the record by index.
  CEditPoper::ClearChoice();
  for (const CFluctuation& record : g_XmlRestaurantMgr.m_fluctuations)
    CEditPoper::PushChoice(PriceText(record.m_value, item->dish.m_price).c_str(), record.m_color);
  OpenChoices(m_pPrice);
}

void CRestaurantKitchenWnd::OnSetPrice(int index) {
  TRACE_SCOPE("CRestaurantKitchenWnd::OnSetPrice");
  RestaurantMenuItem* item = SelectedDish();
  const auto& records = g_XmlRestaurantMgr.m_fluctuations;
  if (item == nullptr || index < 0 || index >= static_cast<int>(records.size())) return;
  const CFluctuation& record = records[static_cast<std::size_t>(index)];
  m_pPrice->m_dwTextColor = record.m_color;
  // The new price is written into the shown menu before the answer arrives. Dish and old
  // percentage are noted first, so that On_MENU_CHANGE_PRICE_FAIL can undo it: going from 100 to
  // 120 percent, m_wPriceBefore keeps 100. There is room for one change, the latest.
  m_wPendingDish = static_cast<WORD>(item->dish.m_id);
  m_wPriceBefore = item->pricePercent;
  item->pricePercent = static_cast<WORD>(record.m_value);
  SendDish(3, record.m_value);
}

void CRestaurantKitchenWnd::OnPopChef() {
  TRACE_SCOPE("CRestaurantKitchenWnd::OnPopChef");
  OnRestaurantNewbie();
  if (SelectedDish() == nullptr) return;
  // Refreshes the candidates before they are offered, as stamina or assignments may have changed
  // since the dish was selected.
  SwitchDish();
  // Reached when the dish has no chef and nobody is available; a dish with a chef would still have
  // the entry for taking the chef away.
  if (m_candidates.empty()) {
    CRestaurantData::ShowTip("没有可选择的厨师");
    return;
  }
  CEditPoper::ClearChoice();
  for (const CRestaurantEmployee& chef : m_candidates) CEditPoper::PushChoice(chef.GetName().c_str(), chef.GetNameColor());
  OpenChoices(m_pChef);
}

void CRestaurantKitchenWnd::OnSetChef(int index) {
  TRACE_SCOPE("CRestaurantKitchenWnd::OnSetChef");
  const RestaurantMenuItem* item = SelectedDish();
  if (item == nullptr || index < 0 || index >= static_cast<int>(m_candidates.size())) return;
  const CRestaurantEmployee& chef = m_candidates[static_cast<std::size_t>(index)];
  // The entry without a chef. It stands at index 0, so m_nChef 0 makes DrawChefInfo show dashes.
  // No price is sent in this case.
  if (chef.GetId() == 0) {
    m_nChef = 0;
    m_pChef->SetText("无");
    m_pChef->m_dwTextColor = kDefaultColour;
    SendDish(2, 0);
    return;
  }
  m_nChef = index;
  m_pChef->SetText(chef.GetName().c_str());
  m_pChef->m_dwTextColor = chef.GetNameColor();
  // The percentage is read before the chef request goes out and sent again after it, so the dish
  // goes to the new chef with the price it had.
  const WORD percent = item->pricePercent;
  SendDish(2, static_cast<std::int32_t>(chef.GetId()));
  SendDish(3, percent);
}

void CRestaurantKitchenWnd::OnBtSpecial() {
  TRACE_SCOPE("CRestaurantKitchenWnd::OnBtSpecial");
  const RestaurantMenuItem* item = SelectedDish();
  if (item == nullptr) return;
  // The click has already switched the box, so this is the state the player wants, and the
  // opposite is kept for OnSpecialResult to restore on a refusal.
  const bool ticked = m_pSpecial->IsStateSet();
  m_nSpecialBefore = ticked ? 0 : 1;
  // Counts over the full menu, not just the shown type, because the limit holds for the whole
  // restaurant.
  const auto count = std::count_if(Kitchen().m_fullMenu.begin(), Kitchen().m_fullMenu.end(),
                                   [](const RestaurantMenuItem& dish) { return dish.special != 0; });
  // One special dish at level 3 and one more per level: level 5 allows 3, so ticking a fourth is
  // turned down. Unticking skips both checks.
  const int limit = Kitchen().GetInfo().level - 2;
  // A dish with a state flag is not on offer. The tick is taken back at once because no request is
  // sent that could be answered.
  if (ticked && item->stateFlags != 0) {
    m_pSpecial->SetState(0);
    CRestaurantData::ShowTip("未上架菜不可设置为特色菜");
  } else if (ticked && count >= limit) {
    m_pSpecial->SetState(0);
    CRestaurantData::ShowTip("已经达到设置特色菜数量上限");
  } else {
    SendDish(5, ticked ? 1 : 0);
  }
}

void CRestaurantKitchenWnd::OnBtNotSell() {
  TRACE_SCOPE("CRestaurantKitchenWnd::OnBtNotSell");
  if (SelectedDish() == nullptr) return;
  // The box means "not sold", the value sent means "sold to players", so they are opposites:
  // unticking sends 1, ticking sends 0. Unticking needs no limit check.
  if (!m_pNotSell->IsStateSet()) {
    SendDish(6, 1);
    return;
  }
  const int level = Kitchen().GetInfo().level;
  if (level < 1 || level > kMaxRestaurantLevel) return;
  // Levels 1 and 2 allow no such dish, level 4 allows 2. After a refusal the tick need not be
  // taken back here, since DrawDishList sets the box from the menu on the next draw.
  const int limit = level <= 2 ? 0 : level - 2;
  const auto count = std::count_if(Kitchen().m_fullMenu.begin(), Kitchen().m_fullMenu.end(),
                                   [](const RestaurantMenuItem& dish) { return dish.forPlayers == 0; });
  if (count >= limit)
    CRestaurantData::ShowTip("已经达到设置不出售菜数量上限");
  else
    SendDish(6, 0);
}

void CRestaurantKitchenWnd::OnBtQuickBuy() {
  TRACE_SCOPE("CRestaurantKitchenWnd::OnBtQuickBuy");
  const RestaurantMenuItem* item = SelectedDish();
  if (item == nullptr) return;
  if (IsFreeDish(item->dish.m_id)) {
    CRestaurantData::ShowTip("不需要购买材料");
    return;
  }
  const char* chef = m_pChef->GetText();
  // Up to step 15 of the guide a chef has to be chosen first; the text in the chef box tells
  // whether there is one.
  if (g_RestaurantGuide.IsRunning() && g_RestaurantGuide.GetKey() <= 15 && chef != nullptr && std::string(chef) == "无") {
    PopAlert("请先选择厨师，再进行下一步");
    return;
  }
  SwitchQuickBuyWnd();
}

// Works as a switch: an open purchase window is removed, otherwise a new one is created and given
// the selected dish. The button and the window's own closing both come through here.
void CRestaurantKitchenWnd::SwitchQuickBuyWnd() {
  TRACE_SCOPE("CRestaurantKitchenWnd::SwitchQuickBuyWnd");
  if (m_pQuickBuy != nullptr) {
    RemoveControlVar(m_pQuickBuy);
    return;
  }
  m_pQuickBuy = new CRestaurantQuickBuyWnd();
  AddControl(m_pQuickBuy, 0);
  m_pQuickBuy->Create(this, 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
  if (const RestaurantMenuItem* item = SelectedDish()) m_pQuickBuy->SetDish(static_cast<WORD>(item->dish.m_id));
}

void CRestaurantKitchenWnd::OnCloseChildControl(CControl* child) {
  // The closing purchase window goes through the switch, which removes it by way of m_pQuickBuy;
  // other children are left to the base class.
  if (child != nullptr && child == m_pQuickBuy) {
    SwitchQuickBuyWnd();
    return;
  }
  CRestaurantContainer::OnCloseChildControl(child);
}

void CRestaurantKitchenWnd::OnRestaurantNewbie() {
  if (g_RestaurantGuide.IsRunning() && g_RestaurantGuide.GetKey() == 13) g_RestaurantGuide.NextStep();
}

void CRestaurantKitchenWnd::OnSpecialResult(const MsgHeader& header) {
  // Value 10 reports success and names the dish in at10; the box then follows that entry of the
  // menu. Value 11 is a refusal and puts back the state from before the click.
  if (header.value == 10) {
    for (const RestaurantMenuItem& item : Kitchen().m_shownMenu) {
      if (item.dish.m_id == header.at10) m_pSpecial->SetState(item.special != 0 ? 1 : 0);
    }
  } else if (header.value == 11) {
    m_pSpecial->SetState(m_nSpecialBefore);
  }
}

void CRestaurantKitchenWnd::On_MENU_CHANGE_COOK_FAIL() { CRestaurantData::ShowTip("设置厨师失败"); }

void CRestaurantKitchenWnd::On_MENU_CHANGE_PRICE_FAIL() {
  TRACE_SCOPE("CRestaurantKitchenWnd::On_MENU_CHANGE_PRICE_FAIL");
  // The refused price was written into the menu when it was asked for: the price shown
  // before comes back.
  if (m_wPendingDish != 0) {
    // The dish can stand in both menus, so the old percentage is restored in each.
    for (auto* menu : {&Kitchen().m_shownMenu, &Kitchen().m_fullMenu}) {
      for (RestaurantMenuItem& item : *menu) {
        if (item.dish.m_id == m_wPendingDish) item.pricePercent = m_wPriceBefore;
      }
    }
    // Zero means that no price change is waiting, so a further failure message shows its tip
    // without touching the menu again.
    m_wPendingDish = 0;
    SwitchDish();
  }
  CRestaurantData::ShowTip("设置价格失败");
}

void CRestaurantKitchenWnd::OnScrollMove(int position) {
  if (m_pList == nullptr) return;
  const int old = m_pList->m_nFirstRow;
  m_pList->m_nFirstRow = position;
  // Keeps the same dish selected while it stays in view: row 4 with first row 10 is entry 14, and
  // after scrolling to 12 it is row 2. If it leaves the view, the top row is selected instead.
  int row = m_nSelected + old - position;
  if (row < 1 || row >= m_pList->GetVisibleRows()) row = 0;
  m_nSelected = row;
  SwitchDish();
}

bool CRestaurantKitchenWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CRestaurantKitchenWnd::OnLeftButtonUp");
  int row = -1;
  int column = -1;
  // HitTest gives the row within the visible part, which is how m_nSelected counts. A click past
  // the last dish clears the controls through SwitchDish.
  if (m_pList != nullptr && m_pList->HitTest(x, y, row, column)) {
    m_nSelected = row;
    m_nColumn = column;
    SwitchDish();
  }
  return CRestaurantContainer::OnLeftButtonUp(x, y);
}

bool CRestaurantKitchenWnd::OnLabel(int x, int y, int dx) const {
  // Right and bottom edges are excluded: with dx 0 the area covers x 147 to 226 and y 485 to 500.
  return x >= kLabelX + dx && x < kLabelX + dx + kLabelW && y >= kLabelY && y < kLabelY + kLabelH;
}

bool CRestaurantKitchenWnd::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRestaurantKitchenWnd::OnMouseMove");
  m_nHoverRow = m_nHoverColumn = -1;
  // Both fields are set back after a miss too, whatever HitTest left in them.
  if (m_pList != nullptr && !m_pList->HitTest(x, y, m_nHoverRow, m_nHoverColumn)) m_nHoverRow = m_nHoverColumn = -1;
  g_MultiLineTip.Reset();
  const int level = Kitchen().GetInfo().level;
  if (OnLabel(x, y, 0)) {
    if (level >= 3) {
      g_MultiLineTip.AddLine(4, "特色菜说明", 1);
      g_MultiLineTip.AddLine(1, "设置为特色菜后,NPC客人点这道菜的几率会");
      g_MultiLineTip.AddLine(1, "变高,有助于培养指定的厨师");
      // Uses the same rule as OnBtSpecial: level 5 is told 3 dishes. A change of the limit has to
      // be made in both places.
      g_MultiLineTip.AddLabelLine(1, "当前等级可以设置:", kTipValue, Fmt("%d道特色菜", level - 2));
      g_MultiLineTip.AddLine(3, "( 3级以后每升1级增加一道特色菜 )");
    } else {
      g_MultiLineTip.AddLine(1, "需要餐厅等级达到3级", 1);
    }
  } else if (OnLabel(x, y, kNotSellDx)) {
    if (level < 3) {
      g_MultiLineTip.AddLine(1, "需要餐厅等级达到3级", 1);
    } else if (level <= kMaxRestaurantLevel) {
      g_MultiLineTip.AddLine(4, "出售菜说明", 1);
      g_MultiLineTip.AddLine(1, "设置成不出售给玩家后，玩家不可在你餐厅");
      g_MultiLineTip.AddLine(1, "中品尝该菜，仅可让npc品尝");
      g_MultiLineTip.AddLabelLine(1, "当前等级可以设置:", kTipValue, Fmt("%d道不出售菜", level - 2));
      g_MultiLineTip.AddLine(3, "( 3级以后每升1级增加一道不出售菜 )");
    }
  }
  return CRestaurantContainer::OnMouseMove(x, y);
}

// The pointer has left the kitchen's own surface (for one of its controls too): no row is hovered.
bool CRestaurantKitchenWnd::OnMouseOut(int x, int y, CControl* newHover) {
  m_nHoverRow = m_nHoverColumn = -1;
  // The table keeps its own hover marks, which would otherwise stay lit.
  if (m_pList != nullptr) m_pList->m_nHoverRow = m_pList->m_nHoverColumn = -1;
  return CRestaurantContainer::OnMouseOut(x, y, newHover);
}

bool CRestaurantKitchenWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantKitchenWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pTabs) {
      // Clicking the tab that is already open changes nothing, so scroll position and selection
      // survive.
      if (m_pTabs->m_nSelected != s_nDishType) {
        s_nDishType = m_pTabs->m_nSelected;
        SwitchDishType();
      }
      return true;
    }
    // The comma runs the handler and then returns true, marking the message as handled.
    if (sender == m_pQuickBuyButton) return OnBtQuickBuy(), true;
    if (sender == m_pPriceDrop) return OnPopPrice(), true;
    if (sender == m_pChefDrop) return OnPopChef(), true;
    if (sender == m_pSpecial) return OnBtSpecial(), true;
    if (sender == m_pNotSell) return OnBtNotSell(), true;
  }
  // For the scrollbar first is the new position; for the choice messages below it is the index in
  // the list.
  if (code == kNtScrollPos && sender != nullptr && sender == m_pScroll) return OnScrollMove(static_cast<int>(first)), true;
  if (code == kNtChoiceTaken && sender == m_pPrice) return OnSetPrice(static_cast<int>(first)), true;
  if (code == kNtChoiceTaken && sender == m_pChef) return OnSetChef(static_cast<int>(first)), true;
  if (code == kNtChoiceHover && sender == m_pChef) return OnChefMoveOn(static_cast<int>(first)), true;
  if (code == kNtChoiceLeave && sender == m_pChef) return OnChefMoveOut(), true;
  // A box that asks for its list is served by the same methods as the drop buttons, so the entries
  // and their order are identical.
  if (code == kNtChoiceFill && sender == m_pPrice) return OnPopPrice(), true;
  if (code == kNtChoiceFill && sender == m_pChef) return OnPopChef(), true;
  if (code == kRestaurantWndCmd && first == 115) {
    // Notices about the menu: 0 rebuilds the list, 4 and 8 recompute the quality, 5 and 7 report a
    // refused chef or price. Other numbers are ignored but still count as handled.
    switch (static_cast<int>(second)) {
      case 0: SwitchDishType(); break;
      case 4:
      case 8: UpdateQualityAndPopularity(); break;
      case 5: On_MENU_CHANGE_COOK_FAIL(); break;
      case 7: On_MENU_CHANGE_PRICE_FAIL(); break;
      default: break;
    }
    return true;
  }
  if (code == kRestaurantWndCmd && first == 116) {
    // Here second carries a pointer to the message header, used just during this call; null is
    // skipped.
    if (const auto* header = reinterpret_cast<const MsgHeader*>(second)) OnSpecialResult(*header);
    return true;
  }
  return CRestaurantContainer::Msg(code, first, second);
}

// ---- Drawing ----------------------------------------------------------------------------------

void CRestaurantKitchenWnd::DrawInfo() {
  DrawString(329, 13, "厨房", kWhite, 0, 0, 0, 1);
  constexpr int kHeadX[] = {56, 176, 221, 296, 367};
  constexpr const char* kHeads[] = {"菜名(数量)", "价格", "等级", "厨师", "厨师体力"};
  for (int i = 0; i < 5; ++i) DrawString(kHeadX[i], 67, kHeads[i], kHeadCyan, 0, 0, 0, 1);
  DrawString(514, 52, "设置价格", kWhite, 0, 0, 0, 1);
  DrawString(514, 241, "掌勺厨师", kWhite, 0, 0, 0, 1);
  DrawString(571, 213, "预计质量：", kWhite, 0, 0, 0, 1);
  // Quality of the dish with its present chef, or with the candidate under the pointer while the
  // chef list is open.
  DrawString(637, 213, Fmt("%.1f%%", static_cast<double>(m_fQuality)).c_str(), m_dwQualityColor, 0, 0, 0, 1);
}

void CRestaurantKitchenWnd::DrawPropertyInfo(const RestaurantMenuItem* item) {
  DrawString(531, 80, "所需属性", kHeadCyan, 0, 0, 0, 1);
  constexpr const char* kLabels[] = {"选料：", "刀工：", "调味：", "火候：", "体力值消耗："};
  for (int i = 0; i < 5; ++i) DrawString(514, 102 + 21 * i, kLabels[i], kWhite, 0, 0, 0, 1);
  // The zeros merely fill the array when no dish is selected; dashes are drawn in that case.
  const int values[] = {item != nullptr ? item->dish.m_choose : 0, item != nullptr ? item->dish.m_knife : 0,
                        item != nullptr ? item->dish.m_season : 0, item != nullptr ? item->dish.m_cook : 0};
  for (int i = 0; i < 4; ++i)
    DrawString(552, 102 + 21 * i, item != nullptr ? Fmt("%d", values[i]).c_str() : kNone, kWhite, 0, 0, 0, 1);
  DrawString(588, 186, item != nullptr ? Fmt("%d", item->dish.m_cost).c_str() : kNone, kWhite, 0, 0, 0, 1);
}

void CRestaurantKitchenWnd::DrawChefInfo(const RestaurantMenuItem* item) {
  DrawString(644, 80, "厨师信息", kWhite, 0, 0, 0, 1);
  constexpr const char* kLabels[] = {"选料：", "刀工：", "调味：", "火候：", "体力值："};
  for (int i = 0; i < 5; ++i) DrawString(628, 102 + 21 * i, kLabels[i], kWhite, 0, 0, 0, 1);
  const CRestaurantEmployee* chef = nullptr;
  // A previewed or just chosen candidate comes before the dish's own chef. The entry without a
  // chef has id 0 and leaves the pointer null, which shows dashes.
  if (m_nChef >= 0 && m_nChef < static_cast<int>(m_candidates.size())) {
    const CRestaurantEmployee& candidate = m_candidates[static_cast<std::size_t>(m_nChef)];
    chef = candidate.GetId() != 0 ? &candidate : nullptr;
  } else if (item != nullptr && item->chefId != 0) {
    chef = OwnRestaurant().FindEmployee(item->chefId);
  }
  for (int i = 0; i < 4; ++i)
    DrawString(668, 102 + 21 * i, chef != nullptr ? Fmt("%d", chef->GetAttr(i)).c_str() : kNone, kWhite, 0, 0, 0, 1);
  // The candidates are copies made when the dish was last loaded, so stamina is read from the
  // employee's current record.
  const CRestaurantEmployee* record = chef != nullptr ? OwnRestaurant().FindEmployee(chef->GetId()) : nullptr;
  DrawString(680, 186, record != nullptr ? Fmt("%u", record->GetStamina()).c_str() : kNone, kWhite, 0, 0, 0, 1);
}

void CRestaurantKitchenWnd::DrawMaterialInfo(const RestaurantMenuItem* item) {
  DrawString(586, 268, "所需材料", kWhite, 0, 0, 0, 1);
  if (item == nullptr) return;
  const auto& materials = item->dish.m_materials;
  if (materials.empty()) {
    DrawString(511, 289, "不消耗任何材料", kWhite, 0, 0, 0, 1);
    return;
  }
  for (std::size_t i = 0; i < materials.size(); ++i) {
    // Two columns, filled row by row: the fourth material, index 3, stands at x 621 and y 310.
    const int x = i % 2 == 0 ? 511 : 621;
    const int y = 289 + 21 * static_cast<int>(i / 2);
    DrawString(x, y, Fmt("%s(%d)", materials[i].m_name.c_str(), materials[i].m_num).c_str(), kWhite, 0, 0, 0, 1);
  }
}

void CRestaurantKitchenWnd::DrawDishInfo(const RestaurantMenuItem* item) {
  if (item == nullptr) return;
  DrawTextureByNum(17, 407, item->dish.m_tex, kDishPackage, kWhite);
  DrawString(132, 410, item->dish.m_name.c_str(), kYellow, 0, 0, 0, 1);
  // Estimates the width of the name at 6 pixels per byte, so the level follows behind it: a name
  // of 8 bytes puts it at x 190.
  const int nameWidth = static_cast<int>(item->dish.m_name.size()) * 6;
  const std::string level = item->dishLevel != 0 ? Fmt("LV：%d", item->dishLevel) : std::string("LV：无");
  DrawString(142 + nameWidth, 410, level.c_str(), kCyan, 0, 0, 0, 1);
  DrawString(295, 410, Fmt("知名度：%d", item->dish.m_popularity).c_str(), kHeadCyan, 0, 0, 0, 1);
  DrawWrapped(*this, 124, 428, 240, item->dish.m_text, kWhite, 4);
}

void CRestaurantKitchenWnd::DrawImpactInfo(const RestaurantMenuItem* item) {
  DrawString(399, 411, "食用效果", kWhite, 0, 0, 0, 1);
  if (item == nullptr) return;
  DrawString(412, 488, Fmt("（%d级及以上厨师才可食用）", item->dish.m_chefLevel).c_str(), kWhite, 0, 0, 0, 1);
  int y = 434;
  for (const CDishPlusItem& effect : item->dish.m_plus.m_items) {
    std::string value;
    if (effect.m_name == "厨师体力") {
      // Restored stamina depends on quality: half the value is certain and each percent of quality
      // adds 0.0075 of it. A value of 50 at quality 70 gives 26.25 + 25, shown as +51.
      value = Fmt("+%d", static_cast<int>(effect.m_value * m_fQuality * 0.0075 + effect.m_value * 0.5));
    } else if (effect.m_value < 1) {
      // An effect without a value is skipped before y moves on, so it leaves no gap in the list.
      continue;
    } else {
      value = effect.m_time > 0 ? Fmt("+%d (+%d小时)", effect.m_value, effect.m_time) : Fmt("+%d", effect.m_value);
    }
    DrawString(399, y, Fmt("%s：", effect.m_name.c_str()).c_str(), kWhite, 0, 0, 0, 1);
    DrawString(462, y, value.c_str(), kWhite, 0, 0, 0, 1);
    y += 25;
  }
}

void CRestaurantKitchenWnd::DrawPopularityInfo(const RestaurantMenuItem* item) {
  DrawString(611, 410, "菜谱星级", kWhite, 0, 0, 0, 1);
  if (item == nullptr) return;
  const std::string stars = Fmt("%d", item->dish.m_starLevel);
  // Draws the number digit by digit from pictures, 10 pixels apart: level 12 puts the 1 at x 675
  // and the 2 at 685. The digit pictures must be numbered in a row from kStarDigits.
  for (std::size_t i = 0; i < stars.size(); ++i)
    DrawTextureByNum(675 + 10 * static_cast<int>(i), 450, kStarDigits + (stars[i] - '0'), kInterface, kWhite);
}

// Draws one visible row, or nothing if it lies past the end of the menu. Dishes with a state flag
// are greyed.
void CRestaurantKitchenWnd::DrawDishRow(int row) {
  const auto& menu = Kitchen().m_shownMenu;
  const int index = m_pList->m_nFirstRow + row;
  if (index < 0 || index >= static_cast<int>(menu.size())) return;
  const RestaurantMenuItem& item = menu[static_cast<std::size_t>(index)];
  const bool free = IsFreeDish(item.dish.m_id);
  const bool flagged = item.stateFlags != 0;
  const std::string count = free ? std::string("MAX") : Fmt("%u", item.servings);
  std::string name;
  // A dish that its chef has not mastered shows this remark in place of the servings and the
  // special mark.
  if (flagged && (item.stateFlags & RestaurantMenuItem::kNoCook) != 0)
    name = item.dish.m_name + "(未掌握)";
  else
    name = item.dish.m_name + "(" + count + ")" + (item.special != 0 ? (flagged ? "…特" : "[特]") : "");
  const DWORD colour = flagged ? kFlaggedGrey : kWhite;
  m_pList->DrawCellEx(m_nScreenX, m_nScreenY, row, 0, name.c_str(), -1, false, colour);
  if (item.forPlayers != 0) DrawTextureByNum(25, 86 + 21 * row, kForPlayersMark, kInterface, kWhite);
  // Flagged dishes show the base price, the others the price with their percentage: 120 percent of
  // 55 gives 66.
  const int price = flagged ? item.dish.m_price : item.pricePercent * item.dish.m_price / 100;
  m_pList->DrawCellEx(m_nScreenX, m_nScreenY, row, 1, Fmt("%d", price).c_str(), -1, false, colour);
  m_pList->DrawCellEx(m_nScreenX, m_nScreenY, row, 2, item.dishLevel != 0 ? Fmt("%d级", item.dishLevel).c_str() : "无", -1,
                      false, colour);
  m_pList->DrawCellEx(m_nScreenX, m_nScreenY, row, 3, item.chefName.c_str(), -1, false, flagged ? kFlaggedGrey : item.chefColor);
  const CRestaurantEmployee* chef = item.chefId != 0 ? OwnRestaurant().FindEmployee(item.chefId) : nullptr;
  m_pList->DrawCellEx(m_nScreenX, m_nScreenY, row, 4, chef != nullptr ? Fmt("%u", chef->GetStamina()).c_str() : kNone, -1,
                      false, colour);
}

void CRestaurantKitchenWnd::DrawDishList() {
  m_pList->m_nSelectedRow = m_nSelected;
  if (const RestaurantMenuItem* item = SelectedDish()) {
    // The bar is drawn before the rows so that the texts lie on top of it.
    DrawBar(24, 82 + 21 * m_nSelected, 2 * 198, kWhite);
    // Set from the menu on each draw, so the box shows the stored state, not the last click. This
    // is why OnBtNotSell need not undo a refused tick.
    m_pNotSell->SetState(item->forPlayers == 0 ? 1 : 0);
  }
  for (int row = 0; row < kRows; ++row) DrawDishRow(row);
}

void CRestaurantKitchenWnd::DrawDishTips() {
  const auto& menu = Kitchen().m_shownMenu;
  const int index = m_nHoverRow >= 0 ? m_pList->m_nFirstRow + m_nHoverRow : -1;
  const DWORD flags = index >= 0 && index < static_cast<int>(menu.size()) ? menu[static_cast<std::size_t>(index)].stateFlags : 0;
  const char* tip = "";
  // One reason is shown even if several flags are set. The order follows what has to be put right
  // first: mastering the dish, then a chef, then stamina, then ingredients.
  if ((flags & RestaurantMenuItem::kNoCook) != 0) tip = "厨师未掌握这道菜";
  else if ((flags & RestaurantMenuItem::kNoChef) != 0) tip = "未设置厨师";
  else if ((flags & RestaurantMenuItem::kChefTired) != 0) tip = "厨师体力不足，请补充体力";
  else if ((flags & RestaurantMenuItem::kNoServings) != 0) tip = "原料不足，需要购买";
  // The tip is passed on just when its text changes, not on each draw; an empty text removes it.
  if (m_strTip == tip) return;
  m_strTip = tip;
  SetTips(m_strTip.empty() ? nullptr : m_strTip.c_str());
}

void CRestaurantKitchenWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantKitchenWnd::OnDraw");
  // The drawing methods below use the table without testing it, so they rely on this check.
  if (m_pList == nullptr) return;
  // The restaurant may reach level 3 while the kitchen is open: the box follows the level.
  m_pSpecial->SetEnable(Kitchen().GetInfo().level >= kSpecialDishLevel);
  // One lookup serves the whole frame. The pointer stays valid because the drawing methods do not
  // change the menu.
  const RestaurantMenuItem* item = SelectedDish();
  DrawInfo();
  DrawPropertyInfo(item);
  DrawChefInfo(item);
  DrawMaterialInfo(item);
  DrawDishInfo(item);
  DrawImpactInfo(item);
  DrawPopularityInfo(item);
  DrawDishList();
  DrawDishTips();
}
