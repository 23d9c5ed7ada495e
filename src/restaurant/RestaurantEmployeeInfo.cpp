/*
 * Shows one employee's details and lets the player plan how to spend unspent attribute points
 * before sending them. The record is looked up by id whenever it is needed, while InitDish and
 * InitCookPoint copy the dishes and the points into the window. Plus and minus clicks change just
 * those copies; OnDistribute sends the added amounts, and kPointsChanged makes the window read the
 * record again. The dish list is tracked by its first visible dish and a selected row, shared by
 * keys, mouse, scroll bar and drawing. OnCreate must make the buttons, scroll bar and table before
 * it calls the functions that fill them.
 */
#include "restaurant/RestaurantEmployeeInfo.h"

#include <algorithm>

#include "core/Trace.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Win32.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantStaffUi.h"
#include "restaurant/RestaurantUi.h"
#include "ui/ButtonS.h"
#include "ui/MultiLineTip.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantEmployeeInfo, CRestaurantContainer)

namespace {

constexpr int kEmployeeInfoSkin = 8514;
constexpr int kRenameAnswer = 1628;
constexpr int kChujuX[] = {402, 458, 515, 569};

void Label(CControl& control, int x, int y, const char* text) { control.DrawString(x, y, text, kWhite, 0, 0, 0, 1); }

}  // namespace

// Null when the restaurant being shown no longer has this employee, so callers test the result
// each time and keep no pointer between events.
const CRestaurantEmployee* CRestaurantEmployeeInfo::Employee() const { return Shown().FindEmployee(m_dwEmployeeId); }

// An empty slot adds nothing. Otherwise the strengthening bonus comes on top of the base value:
// base 10 with a bonus of 3 gives 13.
int CRestaurantEmployeeInfo::ChujuBonus(const tagChujuInfo& info) {
  if (info.tex == 0) return 0;
  return info.baseValue + g_XmlRestaurantMgr.GetStrengthenBonus(info.baseValue, info.strengthenLevel);
}

void CRestaurantEmployeeInfo::OnCreate() {
  TRACE_SCOPE("CRestaurantEmployeeInfo::OnCreate");
  SetPageSkin(kEmployeeInfoSkin, 0);
  MoveToParentCenter();
  if (CCtrlButtonS* close = SetCloseButton(m_nWidth - 30, 4, 1)) close->m_nRestaurantGuideAim = 10;
  if (!g_RestaurantEmloyeeEquipMgr.IsHaveEquipData()) RestaurantRequest(57, 0, 0, 0);
  // The wardrobe opens on the manager's current employee, so submitting the id here makes it start
  // with the one shown in this window.
  g_RestaurantEmloyeeEquipMgr.SubmitCurEmployeeId(m_dwEmployeeId);
  const bool own = IsOwn();
  for (int i = 0; i < kStats; ++i) {
    AddButton(468, 44 + 21 * i, &m_pMinus[static_cast<std::size_t>(i)], 937, true, own, nullptr);
    AddButton(594, 44 + 21 * i, &m_pPlus[static_cast<std::size_t>(i)], 938, true, own, nullptr);
  }
  m_pPlus[0]->m_nRestaurantGuideAim = 8;
  AddButton(20, 202, &m_pEquip, 939, true, own, nullptr);
  // Two button pairs share a place: m_pControl with m_pRelease, and m_pDistribute with m_pReset.
  // UpdateButtonState decides which of a pair is seen.
  AddButton(87, 202, &m_pControl, 969, true, own, "点击后,可将该员工设置为跟随状态");
  AddButton(87, 202, &m_pRelease, 970, false, true, nullptr);
  AddButton(266, 50, &m_pRename, 940, true, own, "点击可以修改员工姓名");
  AddButton(553, 158, &m_pDistribute, 967, true, own, "分配员工剩余的CP值");
  m_pDistribute->m_nRestaurantGuideAim = 9;
  AddButton(553, 158, &m_pReset, 941, false, own, "重置员工的CP值");
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 162, 302, 20, 86, 115);
  InitStaffTable(m_table, 22, 299, 153, 383, kDishRows, {130});
  m_figure.SetDir(4);
  InitDish();
  InitCookPoint();
  // Has to come after the buttons are made, since it uses their pointers without a null test.
  UpdateButtonState();
  if (!own) m_pRelease->SetShow(false);
  SetFocus();
}

void CRestaurantEmployeeInfo::InitDish() {
  TRACE_SCOPE("CRestaurantEmployeeInfo::InitDish");
  m_dishes.clear();
  if (const CRestaurantEmployee* employee = Employee()) {
    for (WORD id : employee->GetDishList()) {
      CDish dish;
      // A dish id the restaurant data doesn't know is left out, so m_dishes can be shorter than
      // the employee's own list. Row counts have to come from m_dishes.
      if (id != 0 && g_XmlRestaurantMgr.GetDishByID(id, dish)) m_dishes.push_back(dish);
    }
  }
  const int count = static_cast<int>(m_dishes.size());
  m_table.m_nRowCount = count;
  m_nTop = 0;
  m_table.m_nFirstRow = 0;
  // The range is the number of dishes that don't fit: three more than kDishRows gives 3, and a
  // list that fits gives 0.
  if (m_pScroll != nullptr) m_pScroll->SetRange(std::max(count - kDishRows, 0));
  // The selection is a row on screen, not a dish index; the dish is m_nTop + m_nSelected. It is -1
  // when there are no dishes.
  m_nSelected = count > 0 ? 0 : -1;
}

void CRestaurantEmployeeInfo::InitCookPoint() {
  TRACE_SCOPE("CRestaurantEmployeeInfo::InitCookPoint");
  m_own.fill(0);
  m_added.fill(0);
  m_nUnspent = 0;
  m_nAddedTotal = 0;
  const CRestaurantEmployee* employee = Employee();
  if (employee == nullptr) return;
  // Points planned but not sent are dropped here. The record's attributes include the kitchenware,
  // so the loop below takes each piece's bonus off again: 50 with a bonus of 13 leaves 37 own
  // points, and a bonus as large as the attribute or larger leaves 0.
  for (int i = 0; i < kStats; ++i) m_own[static_cast<std::size_t>(i)] = employee->GetAttr(i);
  for (int i = 0; i < kChujuSlots; ++i) {
    const tagChujuInfo info = employee->GetChujuInfo(i);
    if (info.tex == 0) continue;
    const int bonus = ChujuBonus(info);
    const int stat = employee->GetAttr(i);
    m_own[static_cast<std::size_t>(i)] = bonus < stat ? stat - bonus : 0;
  }
  m_nUnspent = employee->GetAttr(5);
}

void CRestaurantEmployeeInfo::UpdateButtonState() {
  TRACE_SCOPE("CRestaurantEmployeeInfo::UpdateButtonState");
  const CRestaurantEmployee* employee = Employee();
  // Tests the record and not m_nUnspent. Once the last point is planned m_nUnspent is 0, but the
  // minus and distribute buttons must stay so the plan can be changed or sent.
  const bool points = employee != nullptr && employee->GetAttr(5) != 0;
  for (int i = 0; i < kStats; ++i) {
    m_pMinus[static_cast<std::size_t>(i)]->SetShow(points);
    m_pPlus[static_cast<std::size_t>(i)]->SetShow(points);
  }
  m_pDistribute->SetShow(points);
  m_pReset->SetShow(!points);
  const bool controlled = employee != nullptr && employee->GetId() == Shown().m_dwControlledEmployee;
  m_pControl->SetShow(!controlled);
  m_pRelease->SetShow(controlled && IsOwn());
}

void CRestaurantEmployeeInfo::AdvanceGuide() {
  // Key 8 is the aim given to the first plus button. OnPlus and OnMinus call this before their own
  // checks, so a click moves the guide on even when no point can be moved.
  if (g_RestaurantGuide.IsRunning() && g_RestaurantGuide.GetKey() == 8) g_RestaurantGuide.NextStep();
}

void CRestaurantEmployeeInfo::OnPlus(int stat) {
  AdvanceGuide();
  // A point moves from m_nUnspent to the stat, so m_nUnspent + m_nAddedTotal stays equal to
  // attribute 5 as loaded. With 5 unspent, two clicks leave 3 and an added total of 2.
  if (stat < 0 || stat >= kStats || m_nUnspent <= 0) return;
  ++m_own[static_cast<std::size_t>(stat)];
  ++m_added[static_cast<std::size_t>(stat)];
  ++m_nAddedTotal;
  --m_nUnspent;
}

void CRestaurantEmployeeInfo::OnMinus(int stat) {
  AdvanceGuide();
  // Just points added in this window can be taken back; those already in the record stay.
  if (stat < 0 || stat >= kStats || m_added[static_cast<std::size_t>(stat)] <= 0) return;
  --m_own[static_cast<std::size_t>(stat)];
  --m_added[static_cast<std::size_t>(stat)];
  --m_nAddedTotal;
  ++m_nUnspent;
}

void CRestaurantEmployeeInfo::OnDistribute() {
  TRACE_SCOPE("CRestaurantEmployeeInfo::OnDistribute");
  if (m_nAddedTotal == 0) return;
  // The body holds the added amounts, not the new totals, as one WORD per stat in stat order.
  // Amounts of 2 and 0 for the first two stats begin it with bytes 02 00 00 00.
  std::string body;
  for (int added : m_added) {
    const auto value = static_cast<WORD>(added);
    body.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  RestaurantRequest(kStaffSub, 7, 0, static_cast<std::int32_t>(m_dwEmployeeId), body);
}

void CRestaurantEmployeeInfo::OnReset() {
  TRACE_SCOPE("CRestaurantEmployeeInfo::OnReset");
  // Runs after the player has confirmed the question asked in Msg. The bag is looked at here, so
  // without the item an alert appears and no request goes out.
  if (FindBagItem(kShapeForget) == nullptr) {
    PopAlert("您的包裹中没有失忆丸子");
    return;
  }
  RestaurantRequest(kStaffSub, 8, 0, static_cast<std::int32_t>(m_dwEmployeeId));
}

void CRestaurantEmployeeInfo::OnRename() {
  TRACE_SCOPE("CRestaurantEmployeeInfo::OnRename");
  if (FindBagItem(kShapeRename) == nullptr) {
    PopAlert("改名需要消耗一个金玉良言，您的包裹中没有该物品");
    return;
  }
  tagMsgBoxInfo box;
  box.strText = "改名需要消耗一个金玉良言，请输入您要更换的名字";
  // No request is sent from here: the box answers OK with this command and carries the employee's
  // id as its value.
  box.nOkCmd = kRenameAnswer;
  box.nOkValue = static_cast<int>(m_dwEmployeeId);
  // The name field of an employee record holds 15 bytes and its terminator.
  box.dwFlags = kMsgBoxInput | kMsgBoxInputLimit | kMsgBoxCancel;
  box.nInputLimit = kNameBytes;
  g_MsgBoxMgr.PushMsg(box);
}

void CRestaurantEmployeeInfo::MoveSelection(int step) {
  const int count = static_cast<int>(m_dishes.size());
  if (count == 0) return;
  // The selected row moves first, and the list scrolls once the row is at the edge. With two
  // dishes more than fit, pressing down on the last row raises m_nTop from 0 to 1 to 2 and then
  // does nothing.
  if (step < 0) {
    if (m_nSelected == 0 && m_nTop > 0) {
      --m_nTop;
      if (m_pScroll != nullptr) m_pScroll->SetPos(m_nTop);
    } else if (m_nSelected > 0) {
      --m_nSelected;
    }
  } else if (m_nSelected == kDishRows - 1) {
    if (m_nTop < count - kDishRows) {
      ++m_nTop;
      if (m_pScroll != nullptr) m_pScroll->SetPos(m_nTop);
    }
  } else if (m_nTop + m_nSelected + 1 < count) {
    ++m_nSelected;
  }
  m_table.m_nFirstRow = m_nTop;
}

void CRestaurantEmployeeInfo::OnCloseButton() { PushFrameMsg(kSubWndCmd, CRestaurantEmployeeManage::kInfo, 0); }

void CRestaurantEmployeeInfo::DrawBasics(const CRestaurantEmployee& employee) {
  DrawTextureByNum(25, 50, PortraitFrame(employee.GetState()), kInterface, kWhite);
  DrawEmployee(m_figure, employee, 4, m_nScreenX - 40, m_nScreenY + 15);
  DrawString(160, 54, employee.GetName().c_str(), employee.GetNameColor(), 0, 0, 0, 1);
  Label(*this, 160, 77, Fmt("性别：%s", employee.GetSex() == 0 ? "男" : "女").c_str());
  Label(*this, 160, 98, Fmt("天赋：%u", employee.GetTalent()).c_str());
  Label(*this, 160, 120, Fmt("等级：%u", employee.GetLevel()).c_str());
  Label(*this, 160, 144, Fmt("经验：%u/%u", employee.GetExp(), employee.GetNextLevelExp()).c_str());
  Label(*this, 160, 166, Fmt("知名度：%u", employee.GetFame()).c_str());
  // The maximum comes from the record's attribute 4, so points planned for it but not sent don't
  // raise it yet.
  Label(*this, 160, 188,
        Fmt("体力值：%u/%u", employee.GetStamina(), static_cast<DWORD>(employee.GetAttr(4)) * kStaminaPerPoint).c_str());
  const std::string meal = employee.CanEatNow() ? std::string("可前往其他餐厅就餐以恢复体力")
                                                : Fmt("距离下次吃饭时间还剩%u分钟", employee.GetMealMinutes());
  DrawStringAlign(160, 210, 168, meal.c_str(), 1, kHintCyan, 0, 0, 0, 1);
  DrawString(30, 283, Fmt("同时可烧制的菜数：%u", employee.GetDishLimit()).c_str(), kHintCyan, 0, 0, 0, 1);
}

void CRestaurantEmployeeInfo::DrawDishes() {
  m_table.m_nFirstRow = m_nTop;
  m_table.m_nSelectedRow = m_nSelected;
  if (m_nSelected >= 0) DrawBar(25, 298 + 21 * m_nSelected, 128, kWhite);
  // The last page may have fewer dishes than rows; the smaller number keeps the loop inside
  // m_dishes.
  const int rows = std::min(kDishRows, static_cast<int>(m_dishes.size()) - m_nTop);
  for (int row = 0; row < rows; ++row)
    m_table.DrawCell(m_nScreenX, m_nScreenY, row, 0, m_dishes[static_cast<std::size_t>(m_nTop + row)].m_name.c_str(), -1, false);
  const int index = m_nSelected >= 0 ? m_nTop + m_nSelected : -1;
  if (index < 0 || index >= static_cast<int>(m_dishes.size())) return;
  const CDish& dish = m_dishes[static_cast<std::size_t>(index)];
  DrawTextureByNum(194, 284, dish.m_tex, kDishPackage, kWhite);
  DrawString(310, 287, dish.m_name.c_str(), kYellow, 0, 0, 0, 1);
  DrawWrapped(*this, 308, 306, 304, dish.m_text, kWhite, 2);
  Label(*this, 388, 348, Fmt("%d", dish.m_choose).c_str());
  Label(*this, 388, 366, Fmt("%d", dish.m_knife).c_str());
  Label(*this, 557, 348, Fmt("%d", dish.m_season).c_str());
  Label(*this, 557, 366, Fmt("%d", dish.m_cook).c_str());
}

void CRestaurantEmployeeInfo::DrawKitchenware(const CRestaurantEmployee& employee) {
  for (int i = 0; i < kChujuSlots; ++i) {
    const tagChujuInfo info = employee.GetChujuInfo(i);
    if (info.tex == 0) continue;
    const int x = 406 + 56 * i;
    // FillRect takes screen coordinates, the other draws window-relative ones. The colour goes
    // down first so the picture lies on top; for slot 2 the square starts at x 406 + 112 = 518 in
    // the window.
    tk::FillRect(CRestaurantEmloyeeEquipMgr::GetChujuInfoGradeColor(info), m_nScreenX + x, m_nScreenY + 187,
                 m_nScreenX + x + 41, m_nScreenY + 228);
    DrawTextureByNum(407 + 56 * i, 186, info.tex, kGoodsPackage, kWhite);
    if (info.strengthenLevel != 0) DrawString(432 + 56 * i, 218, Fmt("+%d", info.strengthenLevel).c_str(), kGreen, 0, 0, 0, 1);
  }
}

std::string CRestaurantEmployeeInfo::StatLine(int stat) const {
  const CRestaurantEmployee* employee = Employee();
  if (employee == nullptr || stat < 0 || stat >= kChujuSlots) return {};
  const std::size_t at = static_cast<std::size_t>(stat);
  // m_own already contains the planned points, while the record's attribute doesn't, so m_added is
  // added to the total alone. An attribute of 50 with a bonus of 13 and two planned points reads
  // 52(39+13).
  return Fmt("%d(%d+%d)", employee->GetAttr(stat) + m_added[at], m_own[at], ChujuBonus(employee->GetChujuInfo(stat)));
}

void CRestaurantEmployeeInfo::DrawStats() {
  for (int i = 0; i < kChujuSlots; ++i) DrawStringAlign(490, 50 + 21 * i, 94, StatLine(i).c_str(), 1, kWhite, 0, 0, 0, 1);
  // Kitchenware covers the first four stats, so the fifth is printed without a breakdown.
  DrawString(529, 133, Fmt("%d", m_own[4]).c_str(), kWhite, 0, 0, 0, 1);
  Label(*this, 427, 160, "剩余CP值：");
  DrawString(507, 160, Fmt("%d", m_nUnspent).c_str(), kRed, 0, 0, 0, 1);
}

void CRestaurantEmployeeInfo::OnDraw() {
  TRACE_SCOPE("CRestaurantEmployeeInfo::OnDraw");
  const struct {
    int x;
    int y;
    const char* text;
  } labels[] = {{414, 47, "选料："},  {414, 69, "刀工："},  {414, 88, "调味："},  {414, 109, "火候："}, {414, 131, "体力："},
                {308, 345, "选料："}, {308, 367, "刀工："}, {474, 345, "调味："}, {474, 367, "火候："}};
  for (const auto& label : labels) Label(*this, label.x, label.y, label.text);
  const CRestaurantEmployee* employee = Employee();
  if (employee == nullptr) return;
  DrawBasics(*employee);
  DrawDishes();
  DrawKitchenware(*employee);
  DrawStats();
}

bool CRestaurantEmployeeInfo::OnLeftButtonDown(int x, int y) {
  int row = -1;
  int column = -1;
  // The table needs the current first row before the hit test. The click then goes on to the base
  // class whether or not it hit a row.
  m_table.m_nFirstRow = m_nTop;
  if (m_table.HitTest(x, y, row, column)) m_nSelected = row;
  return CRestaurantContainer::OnLeftButtonDown(x, y);
}

bool CRestaurantEmployeeInfo::OnKeyDown(int high, WPARAM first) {
  // Just the low byte is compared, so a parameter of 0x0126 still counts as VK_UP.
  const auto key = static_cast<BYTE>(first & 0xFFFF);
  if (key == VK_UP) return MoveSelection(-1), true;
  if (key == VK_DOWN) return MoveSelection(1), true;
  return CRestaurantContainer::OnKeyDown(high, first);
}

bool CRestaurantEmployeeInfo::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantEmployeeInfo::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    for (int i = 0; i < kStats; ++i) {
      if (sender == m_pPlus[static_cast<std::size_t>(i)]) return OnPlus(i), true;
      if (sender == m_pMinus[static_cast<std::size_t>(i)]) return OnMinus(i), true;
    }
    if (sender == m_pEquip) return PushFrameMsg(kSubWndCmd, CRestaurantEmployeeManage::kEquip, 0), true;
    if (sender == m_pControl) return RestaurantRequest(kStaffSub, 9, 0, static_cast<std::int32_t>(m_dwEmployeeId)), true;
    if (sender == m_pRelease) return RestaurantRequest(kStaffSub, 10, 0, 0), true;
    if (sender == m_pRename) return OnRename(), true;
    if (sender == m_pDistribute) return OnDistribute(), true;
    if (sender == m_pReset) {
      // The answer comes back as kEmployeeCmd with kResetAnswer, and only then does OnReset run.
      PushConfirm("洗点需要花费一个失忆丸子,而且该员工的cp值会重置,确认要洗点吗?", kEmployeeCmd, kResetAnswer, nullptr,
                  kMsgBoxCancel);
      return true;
    }
  }
  if (code == kNtScrollPos && sender != nullptr && sender == m_pScroll) {
    // m_nSelected stays, so the bar keeps its place on screen while the dish under it, and the
    // details shown, change.
    m_nTop = static_cast<int>(first);
    m_table.m_nFirstRow = m_nTop;
    return true;
  }
  if (code == kEmployeeCmd) {
    switch (static_cast<int>(first)) {
      case kResetAnswer: OnReset(); return true;
      // New points in the record replace the local plan. kButtons below refreshes just the buttons
      // and so keeps a plan in progress.
      case kPointsChanged:
        InitCookPoint();
        UpdateButtonState();
        return true;
      case kButtons: UpdateButtonState(); return true;
      default: break;
    }
  }
  return CRestaurantContainer::Msg(code, first, second);
}

bool CRestaurantEmployeeInfo::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRestaurantEmployeeInfo::OnMouseMove");
  g_MultiLineTip.Reset();
  int row = -1;
  int column = -1;
  const bool onRow = m_table.HitTest(x, y, row, column);
  if (const CRestaurantEmployee* employee = Employee()) {
    if (InBox(x, y, 116, 50, 30, 25)) g_MultiLineTip.AddLine(1, KindTip(employee->GetState()), 1);
    else if (InBox(x, y, 160, 160, 170, 15)) AddFameTip();
    else if (InBox(x, y, 30, 283, 130, 15)) AddTrainingTip(1);
    else if (onRow && InBox(x, y, 24, 300, 140, 92)) AddTrainingTip(9);
    for (int i = 0; i < kChujuSlots; ++i) {
      const tagChujuInfo info = employee->GetChujuInfo(i);
      // The boxes are 52 wide and start at least 54 apart, so the mouse is over one piece at most.
      // The pointer passed is to a local copy that ends with this turn of the loop.
      if (info.tex != 0 && InBox(x, y, kChujuX[i], 186, 52, 52)) CRestaurantEmloyeeEquipMgr::PopChuJuTips2(&info, -1);
    }
  }
  return CRestaurantContainer::OnMouseMove(x, y);
}
