/*
 * Draws the dining tables and turns the pointer and clicks into tips, buttons and requests.
 * OnMouseMove decides whether the table or a guest is under the pointer, and the hover flags it
 * leaves steer the click handlers and the highlight in Draw. A click on the table brings up an
 * open or eat button, whose own click comes back through Msg; a click on an NPC guest pushes a
 * question whose answer also arrives there. The shared base holds this logic and asks the single
 * and double controls, through virtual methods, whether a seat is free, available or how long it
 * must wait.
 */
#include "restaurant/RestaurantTableCtrl.h"

#include <algorithm>

#include "core/Trace.h"
#include "ui/MsgBoxInfo.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/ButtonS.h"
#include "ui/MultiLineTip.h"
#include "ui/ToolkitRender.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantTableCtrl, CControlContainer)
IMPLEMENT_TAGCLASS(CRestaurantSTableCtrl, CRestaurantTableCtrl)
IMPLEMENT_TAGCLASS(CRestaurantDTableCtrl, CRestaurantTableCtrl)

namespace {

// Height of the strip at the bottom that counts as the table: in a control 164 high it covers y
// from 56 down.
constexpr int kTableArea = 108;
constexpr int kButtonStart = 60;
constexpr int kButtonHalf = 19;
constexpr int kButtonSlide = 4;
constexpr int kEmptyPlace = 8061;
constexpr DWORD kTopHover = 0x90505050;
constexpr int kGuideEatAim = 24;
constexpr int kDoubleNumber = 5;
constexpr int kMoodY = -30;

// Dish spots: one dish, two dishes, three dishes (the first three of the orders).
constexpr POINT kSingleSpots[6] = {{39, 60}, {13, 60}, {65, 60}, {39, 50}, {13, 70}, {65, 70}};
constexpr POINT kLeftSpots[6] = {{35, 60}, {35, 45}, {35, 75}, {45, 45}, {45, 75}, {0, 60}};
constexpr POINT kRightSpots[6] = {{100, 60}, {100, 45}, {100, 75}, {85, 45}, {85, 75}, {130, 60}};

// The guide moves on only if its current step waits for this aim, so the same click at another
// time leaves it alone.
void FinishGuideStep(int aim) {
  const CGuideStep* step = g_RestaurantGuide.GetCurStep();
  if (step != nullptr && step->key == aim) g_RestaurantGuide.NextStep();
}

void SetUpFigure(CDrawCharacter& figure, const CRestaurantTable& table) {
  const RestaurantGuestWire& guest = table.GetGuest().m_wire;
  figure.SetLooksData(guest.look, sizeof guest.look);
  figure.SetSex(guest.sex);
  figure.SetState(guest.state);
}

}  // namespace

// ---- CRestaurantTableCtrl ---------------------------------------------------------------------

CRestaurantTable* CRestaurantTableCtrl::GetTable(BYTE kind) const { return Shown().GetTable(kind); }
CRestaurantTable* CRestaurantTableCtrl::GetTable() const { return GetTable(m_byKind); }

bool CRestaurantTableCtrl::IsTableOpened() {
  const CRestaurantTable* table = GetTable();
  return table != nullptr && table->IsOpened();
}

bool CRestaurantTableCtrl::CanOpenTable() {
  const CRestaurantTable* table = GetTable();
  return table != nullptr && table->CanOpen();
}

int CRestaurantTableCtrl::TableWidth() const {
  return m_byKind == CRestaurantDTableCtrl::kKind ? CRestaurantDTableCtrl::kWidth : CRestaurantSTableCtrl::kWidth;
}

// The two pointers also serve as the sign that a button is on show, which OnTableClick and Msg
// test.
void CRestaurantTableCtrl::RemoveButtons() {
  RemoveControlVar(m_pOpenButton);
  RemoveControlVar(m_pEatButton);
}

// Adds lines to the shared tip without clearing it; OnMouseMove resets it first. The state line
// depends on who looks: a visitor reads whether he may eat at a free table, the owner of a closed
// one reads its price or the level still missing.
void CRestaurantTableCtrl::BuildTableTip() {
  TRACE_SCOPE("CRestaurantTableCtrl::BuildTableTip");
  CRestaurantTable* table = GetTable();
  if (table == nullptr) return;
  const int number = table->GetNumber();
  g_MultiLineTip.AddLine(1, number == kDoubleNumber ? std::string("5号双人桌") : Fmt("%d号桌", number));
  g_MultiLineTip.AddLabelLine(1, "适用:", kTipValue, table->IsNpcOnly() ? "NPC" : "NPC、玩家");
  g_MultiLineTip.AddLabelLine(1, "知名度:", kTipValue, Fmt("%d", table->GetFame()));
  if (IsTableOpened()) {
    if (!IsTableFree())
      g_MultiLineTip.AddLine(1, "(状态客满)");
    else if (IsOwn())
      g_MultiLineTip.AddLine(1, "(状态空闲)");
    else
      g_MultiLineTip.AddLine(1, table->IsNpcOnly() ? "(只有NPC能吃饭)" : "(点击进行吃饭)");
  } else if (IsOwn()) {
    if (CanOpenTable()) {
      g_MultiLineTip.AddLabelLine(1, "开启需要资金:", kTipValue, Fmt("%d", table->GetOpenPrice()));
      g_MultiLineTip.AddLine(1, "(点击开启)");
    } else {
      g_MultiLineTip.AddLabelLine(1, "需要餐厅等级:", kTipValue, Fmt("%d", table->GetNeedLevel()));
      g_MultiLineTip.AddLine(1, "(还不可开启)");
    }
  } else {
    g_MultiLineTip.AddLine(1, "(未开启)");
  }
  // A seat can be empty and still closed to players while its countdown runs. NPC-only tables
  // leave this line out, as no player waits for them.
  if (!table->IsNpcOnly() && IsTableFree() && !IsTableAvailable())
    g_MultiLineTip.AddLine(1, Fmt("%d分钟后可供玩家吃饭", GetWaitMinutes()));
}

// Also raises m_bGuestHover, but only for an occupied seat, so the callers in OnMouseMove need not
// set it.
bool CRestaurantTableCtrl::BuildGuestTip(CRestaurantTable* table) {
  TRACE_SCOPE("CRestaurantTableCtrl::BuildGuestTip");
  if (table == nullptr || !table->IsOccupied()) return false;
  const CRestaurantGuest& guest = table->GetGuest();
  if (table->HasNpcGuest()) {
    g_MultiLineTip.AddLabelLine(1, "NPC:", kTipValue, guest.GetName());
  } else {
    // The chef's name is given his talent grade where the other values are given kTipValue.
    g_MultiLineTip.AddLabelLine(1, "厨师:", guest.GetTalentGrade(), guest.GetName());
    g_MultiLineTip.AddLabelLine(1, "天赋:", kTipValue, Fmt("%d", guest.m_wire.talent));
    g_MultiLineTip.AddLabelLine(1, "老板:", kTipValue, WireText(guest.m_wire.bossName, sizeof guest.m_wire.bossName));
  }
  for (const auto& [dishId, servings] : table->GetOrders()) {
    const CDish* dish = g_XmlRestaurantMgr.FindDish(dishId);
    const std::string name = dish != nullptr ? dish->m_name : std::string();
    // A dish id without a record still gets its line, with an empty value.
    g_MultiLineTip.AddLabelLine(1, "点菜:", kTipValue,
                                dish == nullptr ? std::string() : servings > 1 ? Fmt("%s×%d", name.c_str(), servings) : name);
  }
  // The average is in tenths, so 675 reads 67.5. Without orders there is nothing to average and
  // the line is left out.
  if (!table->GetOrders().empty())
    g_MultiLineTip.AddLabelLine(1, "满意度:", kTipValue, Fmt("%0.1f", table->GetSatisfaction() * 0.1));
  g_MultiLineTip.AddLabelLine(1, "剩余时间:", kTipValue, Fmt("%u分钟", table->GetLeftMinutes()));
  // The hint appears under the conditions that OnGuestClick checks before it asks.
  if (table->HasNpcGuest() && !table->IsNpcOnly() && !IsOwn()) g_MultiLineTip.AddLine(kTipHint, "(点击请其离开)");
  m_bGuestHover = 1;
  return true;
}

// The figure itself answers, against the pointer that DrawGuest handed it at the last draw; the
// coordinates of the mouse message are therefore not used.
bool CRestaurantTableCtrl::GuestHovered(CDrawCharacter& figure, CRestaurantTable* table, int, int) {
  return table != nullptr && table->IsOccupied() && figure.IsHover();
}

void CRestaurantTableCtrl::OnTableClick() {
  TRACE_SCOPE("CRestaurantTableCtrl::OnTableClick");
  // A second click on the table takes the button away again.
  if (m_pOpenButton != nullptr || m_pEatButton != nullptr) {
    RemoveButtons();
    return;
  }
  // Centres the button: in a single table 130 wide and 164 high it starts at (46, 104), and
  // DrawControls then slides it up.
  const int x = m_nWidth / 2 - kButtonHalf;
  const int y = m_nHeight - kButtonStart;
  if (IsOwn()) {
    if (!IsTableOpened() && CanOpenTable()) AddButton(x, y, &m_pOpenButton, kOpenTex, true, true, nullptr);
    return;
  }
  const CRestaurantTable* table = GetTable();
  // A visitor gets the eat button only at an open players' table with an empty seat, and not while
  // a seat request is marked. The countdown is not tested here; OnEatClicked does that and tells
  // him the wait.
  if (table != nullptr && IsTableOpened() && IsTableFree() && !table->IsNpcOnly() &&
      g_RestaurantData.m_bSeatRequested == 0) {
    AddButton(x, y, &m_pEatButton, kEatTex, true, true, nullptr);
    if (m_pEatButton != nullptr) m_pEatButton->m_nRestaurantGuideAim = kGuideEatAim;
  }
}

// The question carries the address of the seat's record, not its kind, so that Msg can find the
// one control concerned among those that see the answer.
void CRestaurantTableCtrl::OnGuestClick(CRestaurantTable* table) {
  TRACE_SCOPE("CRestaurantTableCtrl::OnGuestClick");
  if (table == nullptr || !table->HasNpcGuest() || table->IsNpcOnly() || IsOwn()) return;
  PushConfirm("请NPC离席需支付50资金,让其离席吗?", kRestaurantWndCmd, kSendAwayAnswer, table, kMsgBoxCancel);
}

void CRestaurantTableCtrl::OnEatClicked() {
  TRACE_SCOPE("CRestaurantTableCtrl::OnEatClicked");
  const CRestaurantTable* table = GetTable();
  // Checked anew, because the record may have changed between the moment the button appeared and
  // the click on it.
  if (!IsOwn() && table != nullptr && IsTableOpened() && IsTableFree() && !table->IsNpcOnly()) {
    if (IsTableAvailable()) {
      PushFrameMsg(kRestaurantWndCmd, 104, CtrlParam(this));
      // On the double table this names the half that takes the player, 8 or 9.
      g_RestaurantData.m_bySeatTable = SeatKind();
    } else {
      CRestaurantData::ShowTip(Fmt("%d分钟后才可供玩家吃饭", GetWaitMinutes()).c_str());
    }
  }
  RemoveButtons();
}

bool CRestaurantTableCtrl::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantTableCtrl::Msg");
  if (code == kNtClicked && m_pEatButton != nullptr && ParamCtrl(second) == m_pEatButton) {
    OnEatClicked();
    return true;
  }
  if (code == kNtClicked && m_pOpenButton != nullptr && ParamCtrl(second) == m_pOpenButton) {
    if (GetTable() != nullptr) RestaurantRequest(7, m_byKind, 0);
    RemoveButtons();
    return true;
  }
  if (code == kRestaurantWndCmd && first == kSendAwayAnswer) {
    // The answer names a table record; only the control of that table takes it.
    for (BYTE kind = 0; kind < CRestaurant::kTables; ++kind) {
      const CRestaurantTable* table = GetTable(kind);
      // The address is compared and never followed, so a record that is not in the restaurant now
      // shown simply matches nothing.
      if (table == nullptr || reinterpret_cast<LPARAM>(table) != second) continue;
      // The double control stands for kinds 8 and 9 but carries just one of them as m_byKind, so
      // the right half has to be claimed explicitly.
      const bool mine = kind == m_byKind || (m_byKind == CRestaurantDTableCtrl::kKind && kind == CRestaurantDTableCtrl::kRightKind);
      if (!mine) return false;
      // Sends the kind of the seat that matched rather than m_byKind, or a guest on the right half
      // would be named by the left one.
      RestaurantRequest(11, 3, kind);
      return true;
    }
    return false;
  }
  return CControlContainer::Msg(code, first, second);
}

bool CRestaurantTableCtrl::OnMouseOut(int x, int y, CControl* newHover) {
  m_bTableHover = 0;
  // Moving onto one of its own buttons also counts as leaving the table, and the button must
  // survive that to be clicked.
  if (newHover == nullptr || (newHover != m_pOpenButton && newHover != m_pEatButton)) RemoveButtons();
  return CControlContainer::OnMouseOut(x, y, newHover);
}

// Going from a button back to the table keeps it; going anywhere else removes it.
bool CRestaurantTableCtrl::OnMouseLeaveChild(CControl*, CControl* newHover) {
  if (newHover != this) RemoveButtons();
  return true;
}

bool CRestaurantTableCtrl::OnLeftButtonDown(int x, int y) {
  CControlContainer::OnLeftButtonDown(x, y);
  // The result of the base is dropped: the press counts as handled over the table or a guest, not
  // over the empty rest of the control.
  return m_bTableHover != 0 || m_bGuestHover != 0;
}

bool CRestaurantTableCtrl::OnLeftButtonUp(int x, int y) {
  CControlContainer::OnLeftButtonUp(x, y);
  return m_bTableHover != 0 || m_bGuestHover != 0;
}

// Moves the buttons up by 4 at each draw until they reach the top of the table strip: from y 104
// to 56 takes 12 draws. The maximum keeps the last step from overshooting.
void CRestaurantTableCtrl::DrawControls() {
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (child->m_nY > m_nHeight - kTableArea) child->Move(child->m_nX, std::max(child->m_nY - kButtonSlide, m_nHeight - kTableArea));
  }
  CControlContainer::DrawControls();
}

void CRestaurantTableCtrl::DrawGuest(CDrawCharacter& figure, CRestaurantTable* table, int offsetX, int moodX) {
  if (table == nullptr || !table->IsOccupied()) return;
  SetUpFigure(figure, *table);
  // The figure is placed in screen coordinates, unlike the textures, which are placed relative to
  // the control.
  DrawWindowFigure(figure, m_pointer, *this, m_nScreenX + offsetX,
                   m_nScreenY + table->GetGuest().GetNpcOffset() + kFigureDy);
  // With no dishes the average is 0 and ParseMsg has picked the worst mood, so the mood is drawn
  // only when there are orders.
  if (!table->GetOrders().empty()) DrawTextureByNum(moodX, kMoodY, table->GetMoodTex(), kMoodPackage, kWhite);
}

void CRestaurantTableCtrl::DrawDishes(CRestaurantTable* table, const POINT (&spots)[6], POINT freeSpot) {
  if (table == nullptr) return;
  if (!table->IsOccupied()) {
    DrawTextureByNum(freeSpot.x, freeSpot.y, kEmptyPlace, kInterface, kWhite);
    return;
  }
  const auto& orders = table->GetOrders();
  const std::size_t count = std::min<std::size_t>(orders.size(), 3);
  // The spots lie in groups: index 0 for one dish, 1 and 2 for two, 3 to 5 for three. With more
  // kinds of dish the three lowest ids are shown, as the map is sorted by id.
  const std::size_t first = count == 1 ? 0 : count == 2 ? 1 : 3;
  std::size_t i = 0;
  for (auto order = orders.begin(); order != orders.end() && i < count; ++order, ++i) {
    const CDish* dish = g_XmlRestaurantMgr.FindDish(order->first);
    // The loop still counts this dish, so its spot stays empty and the others keep theirs.
    if (dish == nullptr) continue;
    const POINT spot = spots[first + i];
    DrawTextureByNum(spot.x, spot.y, static_cast<WORD>(dish->m_tex) + 1, kDishPackage, kWhite);
  }
}

void CRestaurantTableCtrl::DrawTableTop(int texture, int topWidth) {
  // The top is wider than the control and is aligned to its right edge: 130 - 156 puts it at x =
  // -26, and the double one at 175 - 196 = -21.
  DrawTextureByNum(m_nWidth - topWidth, m_nHeight - kTableArea, texture, kInterface, kWhite);
  if (m_bTableHover == 0) return;
  tk::SetDrawMode(3);
  DrawTextureByNum(m_nWidth - topWidth, m_nHeight - kTableArea, texture, kInterface, kTopHover);
  // The draw mode outlasts this call, so it is set back before the dishes and buttons are drawn.
  tk::SetDrawMode(0);
}

// ---- CRestaurantSTableCtrl --------------------------------------------------------------------

void CRestaurantSTableCtrl::OnCreate() { ReSize(kWidth, kHeight); }

bool CRestaurantSTableCtrl::IsTableFree() {
  const CRestaurantTable* table = GetTable();
  return table != nullptr && !table->IsOccupied();
}

bool CRestaurantSTableCtrl::IsTableAvailable() {
  const CRestaurantTable* table = GetTable();
  return table != nullptr && table->IsAvailable();
}

int CRestaurantSTableCtrl::GetWaitMinutes() {
  CRestaurantTable* table = GetTable();
  return table != nullptr ? static_cast<int>(table->GetLeftMinutes()) : 0;
}

bool CRestaurantSTableCtrl::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRestaurantSTableCtrl::OnMouseMove");
  g_MultiLineTip.Reset();
  m_bTableHover = 0;
  m_bGuestHover = 0;
  // The table strip is tested first, so a guest's figure can be hit only above it.
  if (PointInRect(x, y, 0, m_nHeight - kTableArea, kWidth, kTableArea)) {
    BuildTableTip();
    m_bTableHover = 1;
  } else if (GuestHovered(m_figure, GetTable(), x, y)) {
    BuildGuestTip(GetTable());
  }
  return m_bTableHover != 0 || m_bGuestHover != 0;
}

bool CRestaurantSTableCtrl::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CRestaurantSTableCtrl::OnLeftButtonUp");
  if (m_bTableHover != 0) OnTableClick();
  else if (m_bGuestHover != 0 && GuestHovered(m_figure, GetTable(), x, y)) OnGuestClick(GetTable());
  FinishGuideStep(kGuideTableAim);
  return CRestaurantTableCtrl::OnLeftButtonUp(x, y);
}

void CRestaurantSTableCtrl::Draw() {
  TRACE_SCOPE("CRestaurantSTableCtrl::Draw");
  CRestaurantTable* table = GetTable();
  if (table == nullptr || m_bShow == 0) return;
  DrawTextureByNum(0, 0, table->GetSingleTex(), kInterface, kWhite);
  // The guest is drawn between the table and its top, so that the top covers the lower part of the
  // figure; the dishes come after the top to lie on it.
  DrawGuest(m_figure, table, kFigureDx, 40);
  DrawTableTop(table->GetSingleTopTex(), 156);
  if (table->IsOpened()) DrawDishes(table, kSingleSpots, kSingleSpots[0]);
  DrawControls();
}

// ---- CRestaurantDTableCtrl --------------------------------------------------------------------

void CRestaurantDTableCtrl::OnCreate() { ReSize(kWidth, kHeight); }

// One empty half is enough, but both records must exist.
bool CRestaurantDTableCtrl::IsTableFree() {
  const CRestaurantTable* left = GetTable(kKind);
  const CRestaurantTable* right = GetTable(kRightKind);
  return left != nullptr && right != nullptr && (!left->IsOccupied() || !right->IsOccupied());
}

bool CRestaurantDTableCtrl::IsTableAvailable() {
  const CRestaurantTable* left = GetTable(kKind);
  const CRestaurantTable* right = GetTable(kRightKind);
  return (left != nullptr && left->IsAvailable()) || (right != nullptr && right->IsAvailable());
}

// Gives the shorter wait of the empty halves: 5 and 12 minutes give 5. It returns -1 if no empty
// half is counting down, which cannot happen when IsTableFree holds and IsTableAvailable does not,
// the case its callers check first.
int CRestaurantDTableCtrl::GetWaitMinutes() {
  int fewest = -1;
  for (BYTE kind : {static_cast<BYTE>(kKind), static_cast<BYTE>(kRightKind)}) {
    CRestaurantTable* table = GetTable(kind);
    if (table == nullptr || table->IsOccupied() || table->GetSeconds() == 0) continue;
    const int minutes = static_cast<int>(table->GetLeftMinutes());
    if (fewest < 0 || minutes < fewest) fewest = minutes;
  }
  return fewest;
}

// Prefers the left half and falls back to the right without testing it, so IsTableAvailable must
// have been true before.
BYTE CRestaurantDTableCtrl::SeatKind() {
  const CRestaurantTable* left = GetTable(kKind);
  return left != nullptr && left->IsAvailable() ? kKind : kRightKind;
}

bool CRestaurantDTableCtrl::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRestaurantDTableCtrl::OnMouseMove");
  g_MultiLineTip.Reset();
  m_bTableHover = 0;
  m_bGuestHover = 0;
  if (PointInRect(x, y, 0, m_nHeight - kTableArea, kWidth, kTableArea)) {
    BuildTableTip();
    m_bTableHover = 1;
  } else {
    // Both halves are tested, so where the two figures overlap the tip lists both guests; a click
    // there goes to the left one.
    if (GuestHovered(m_left, GetTable(kKind), x, y)) BuildGuestTip(GetTable(kKind));
    if (GuestHovered(m_right, GetTable(kRightKind), x, y)) BuildGuestTip(GetTable(kRightKind));
  }
  return m_bTableHover != 0 || m_bGuestHover != 0;
}

bool CRestaurantDTableCtrl::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CRestaurantDTableCtrl::OnLeftButtonUp");
  if (m_bTableHover != 0) {
    OnTableClick();
  } else if (m_bGuestHover != 0) {
    if (GuestHovered(m_left, GetTable(kKind), x, y))
      OnGuestClick(GetTable(kKind));
    else if (GuestHovered(m_right, GetTable(kRightKind), x, y))
      OnGuestClick(GetTable(kRightKind));
  }
  return CRestaurantTableCtrl::OnLeftButtonUp(x, y);
}

void CRestaurantDTableCtrl::Draw() {
  TRACE_SCOPE("CRestaurantDTableCtrl::Draw");
  CRestaurantTable* left = GetTable(kKind);
  CRestaurantTable* right = GetTable(kRightKind);
  // The left record supplies the textures and the open state for the whole table. A missing right
  // one needs no check, as DrawGuest and DrawDishes return on null.
  if (left == nullptr || m_bShow == 0) return;
  DrawTextureByNum(0, 0, left->GetDoubleTex(), kInterface, kWhite);
  DrawGuest(m_left, left, -65, 40);
  DrawGuest(m_right, right, 0, 103);
  DrawTableTop(left->GetDoubleTopTex(), 196);
  if (left->IsOpened()) {
    DrawDishes(left, kLeftSpots, kLeftSpots[0]);
    DrawDishes(right, kRightSpots, kRightSpots[0]);
  }
  DrawControls();
}
