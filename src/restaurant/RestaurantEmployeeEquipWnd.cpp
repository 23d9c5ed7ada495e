/*
 * Runs the employee wardrobe and the dialog that asks for a kitchenware upgrade. The manager
 * behind Equip() holds the current tab, page and employee; clicks write them there, and Update
 * then points the icons at the matching entries. OnCreate has to build the cells and the name box
 * before it picks an employee and calls Update. Picking one submits its id and splits its four
 * cooking stats into own points and kitchenware bonus for OnDraw. A notice carrying an icon opens
 * the dialog, and the same notice carrying none removes it.
 */
#include "restaurant/RestaurantEmployeeEquipWnd.h"

#include <algorithm>

#include "core/Trace.h"
#include "items/CtrlGoodIcon.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantStaffUi.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/RestaurantWnd.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MultiLineTip.h"
#include "ui/RadioGroup.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantEmployeeEquipWnd, CRestaurantContainer)
IMPLEMENT_TAGCLASS(CRestaurantUpgradeWnd, CRestaurantContainer)

namespace {

constexpr int kEquipSkin = 8518;
constexpr int kUpgradeSkin = 8525;
constexpr int kEquipSlotLockPicture = 3257;
constexpr int kDirections = 8;
constexpr int kStaffPage = 2;
constexpr int kUpgradeSub = 63;
constexpr POINT kSlotPos[] = {{37, 378}, {99, 378}, {37, 431}, {99, 431}};
constexpr int kSlotFrames[] = {8062, 8063, 8064, 8065};
// Each frame starts 4 or 5 pixels left of its kSlotPos entry and 4 above it, so the position
// tables and kSlotFrames must keep the same slot order and hold kSlots entries.
constexpr POINT kFramePos[] = {{33, 374}, {94, 374}, {33, 427}, {94, 427}};
constexpr std::size_t kLevelByte = 128;

CCtrlGoodIcon* NewIcon(CControlContainer* parent, int x, int y, int pack, int index) {
  auto* icon = new CCtrlGoodIcon();
  parent->AddControl(icon, -1);
  icon->Create(parent, x, y, pack, index);
  return icon;
}

}  // namespace

// ---- CRestaurantEmployeeEquipWnd ------------------------------------------------------------

int CRestaurantEmployeeEquipWnd::LockedSlots(int grade) {
  // Just grades 1, 4 and 9 lock anything. With grade 4, OnDraw covers slots 0 and 1 on the
  // decoration tabs and leaves 2 and 3 open.
  switch (grade) {
    case 1: return 3;
    case 4: return 2;
    case 9: return 1;
    default: return 0;
  }
}

// Looks the record up by id on each call and keeps no pointer, so an employee who has left gives
// null just as an index outside m_ids does. Callers have to test the result.
const CRestaurantEmployee* CRestaurantEmployeeEquipWnd::Chosen() const {
  if (m_nChosen < 0 || m_nChosen >= static_cast<int>(m_ids.size())) return nullptr;
  return Shown().FindEmployee(m_ids[static_cast<std::size_t>(m_nChosen)]);
}

void CRestaurantEmployeeEquipWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantEmployeeEquipWnd::OnCreate");
  SetPageSkin(kEquipSkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 39, 4, 1);
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 160, 40, 975, CRestaurantEmloyeeEquipMgr::kTabs, 0, 127, false);
  AddButton(129, 52, &m_pDrop, kDropButton, true, true, nullptr);
  m_pChoice = new CChoiceEdit();
  AddControl(m_pChoice, -1);
  m_pChoice->Create(this, 1, -1, -1, kChoiceStyle, 33, 50, 96, 17);
  // The grid is filled row by row: slot 13 is row 1, column 5, at x 179 + 290 = 469 and y 115 + 57
  // = 172. Update later adds the page's offset to these indices.
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 8; ++column) {
      const int slot = row * 8 + column;
      m_pCells[static_cast<std::size_t>(slot)] =
          NewIcon(this, 179 + 58 * column, 115 + 57 * row, CCtrlGoodIcon::kPackRestaurantStore, slot);
    }
  }
  Shown().GetEmployeeIds(m_ids);
  if (!m_ids.empty()) {
    AddButton(45, 190, &m_pLeft, 88, true, true, nullptr);
    AddButton(120, 190, &m_pRight, 89, true, true, nullptr);
    // The manager may already hold an employee, such as the one whose details window is open. The
    // wardrobe starts on that one if it is listed, otherwise on the first. The id must be read
    // before ChooseEmployee replaces it.
    const auto at = std::find(m_ids.begin(), m_ids.end(), Equip().m_dwCurEmployee);
    ChooseEmployee(at != m_ids.end() ? static_cast<int>(at - m_ids.begin()) : 0);
  } else {
    Equip().SubmitCurEmployeeId(0);
  }
  Update();
}

void CRestaurantEmployeeEquipWnd::Update() {
  TRACE_SCOPE("CRestaurantEmployeeEquipWnd::Update");
  CRestaurantEmloyeeEquipMgr& equip = Equip();
  const int tab = equip.m_nCurTab;
  const int position = equip.m_nCurPage;
  if (m_pTabs != nullptr) m_pTabs->SetState(tab);
  // The slot icons get their pack at creation, so a change of tab needs new ones. Without
  // employees the old icons go and no new ones are made.
  for (CCtrlGoodIcon*& slot : m_pSlots) RemoveControlVar(slot);
  if (!m_ids.empty()) {
    const int pack = tab == kKitchenwareTab ? CCtrlGoodIcon::kPackKitchenware : CCtrlGoodIcon::kPackEmployeeEquip;
    for (int i = 0; i < kSlots; ++i) m_pSlots[static_cast<std::size_t>(i)] = NewIcon(this, kSlotPos[i].x, kSlotPos[i].y, pack, i);
  }
  RemoveControlVar(m_pPages);
  const int count = equip.GetTabPageCount(tab);
  if (count > 0) {
    m_pPages = new CCtrlRadioGroup();
    AddControl(m_pPages, -1);
    m_pPages->Create(this, 174, 76, 519, count, position, 63, true);
    for (int i = 0; i < count; ++i) {
      if (const tagEquipPage* page = equip.GetTabPage(tab, i)) m_pPages->SetRadioText(page->caption.c_str(), i);
    }
  }
  const tagEquipPage* page = equip.GetTabPage(tab, position);
  // The page's own number, not its position in the tab, sets the first store index: a page
  // numbered 2 shows entries 96 to 143. A missing page counts as number 0.
  const int first = (page != nullptr ? page->page : 0) * kCells;
  for (int i = 0; i < kCells; ++i) {
    if (m_pCells[static_cast<std::size_t>(i)] != nullptr) m_pCells[static_cast<std::size_t>(i)]->SetIndex(first + i);
  }
}

void CRestaurantEmployeeEquipWnd::Rotate(int step) {
  // Adding kDirections first keeps the remainder from going negative: from direction 0 a step of
  // -1 gives (0 - 1 + 8) % 8 = 7. Steps have to be -8 or more for this to hold.
  m_nDirection = (m_nDirection + step + kDirections) % kDirections;
  m_figure.SetDir(m_nDirection);
}

void CRestaurantEmployeeEquipWnd::OnPopEmployee() {
  TRACE_SCOPE("CRestaurantEmployeeEquipWnd::OnPopEmployee");
  CEditPoper::ClearChoice();
  for (DWORD id : m_ids) {
    if (const CRestaurantEmployee* employee = Shown().FindEmployee(id))
      CEditPoper::PushChoice(employee->GetName().c_str(), employee->GetNameColor());
  }
  OpenChoices(m_pChoice);
}

// An index out of range leaves the earlier choice alone. m_nChosen has to be set before Chosen()
// is called, which finds the record through it.
void CRestaurantEmployeeEquipWnd::ChooseEmployee(int index) {
  TRACE_SCOPE("CRestaurantEmployeeEquipWnd::ChooseEmployee");
  if (index < 0 || index >= static_cast<int>(m_ids.size())) return;
  m_nChosen = index;
  const CRestaurantEmployee* employee = Chosen();
  if (employee == nullptr) return;
  Equip().SubmitCurEmployeeId(employee->GetId());
  if (m_pChoice != nullptr) {
    m_pChoice->SetText(employee->GetName().c_str());
    m_pChoice->m_dwTextColor = employee->GetNameColor();
  }
  InitBasicCookPoint();
}

void CRestaurantEmployeeEquipWnd::InitBasicCookPoint() {
  TRACE_SCOPE("CRestaurantEmployeeEquipWnd::InitBasicCookPoint");
  m_basePoints.fill(0);
  m_bonus.fill(0);
  const CRestaurantEmployee* employee = Chosen();
  if (employee == nullptr) return;
  // The record's attributes already include the kitchenware, so its share is worked out here and
  // taken off. A piece with base value 10 and a strengthening bonus of 3 gives 13; of an attribute
  // of 50 that leaves 37, and OnDraw prints 50(37+13).
  const CGoodRecord* kitchenware = Equip().GetEmployeeChujuById(employee->GetId());
  for (int i = 0; i < kSlots; ++i) {
    const CGoodRecord* good = kitchenware != nullptr ? &kitchenware[i] : nullptr;
    if (good != nullptr && !good->IsEmpty()) {
      const int base = CRestaurantEmloyeeEquipMgr::GetBaseValue(*good);
      m_bonus[static_cast<std::size_t>(i)] =
          base + g_XmlRestaurantMgr.GetStrengthenBonus(base, CRestaurantEmloyeeEquipMgr::GetStrengthenLevel(*good));
    }
    // The cast keeps the low 16 bits as a signed number, so a difference of 65530 is stored as -6.
    m_basePoints[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(employee->GetAttr(i) - m_bonus[static_cast<std::size_t>(i)]);
  }
}

void CRestaurantEmployeeEquipWnd::OpenUpgrade(CCtrlGoodIcon* source) {
  TRACE_SCOPE("CRestaurantEmployeeEquipWnd::OpenUpgrade");
  // An open dialog is removed first, so there is one at most. A null source stops after that,
  // which is how the dialog gets closed.
  RemoveControlVar(m_pUpgrade);
  if (source == nullptr) return;
  m_pUpgrade = new CRestaurantUpgradeWnd();
  AddControl(m_pUpgrade, 0);
  m_pUpgrade->Create(this, 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
  m_pUpgrade->SetFocus();
  m_pUpgrade->SetTarget(source);
}

void CRestaurantEmployeeEquipWnd::OnCloseButton() {
  const auto* main = static_cast<const CRestaurantWnd*>(s_pRestaurantWnd);
  // On the staff page the wardrobe is a sub-window, so closing goes through the frame command with
  // kEquip; elsewhere the base class handles it.
  if (main != nullptr && main->GetPageKind() == kStaffPage)
    PushFrameMsg(kSubWndCmd, CRestaurantEmployeeManage::kEquip, 0);
  else
    CRestaurantContainer::OnCloseButton();
}

void CRestaurantEmployeeEquipWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantEmployeeEquipWnd::OnDraw");
  const int tab = Equip().m_nCurTab;
  const CRestaurantEmployee* employee = m_ids.empty() ? nullptr : Chosen();
  if (employee != nullptr) {
    DrawTextureByNum(28, 73, PortraitFrame(employee->GetState()), kInterface, kWhite);
    // The figure takes screen coordinates, unlike the window-relative texts and textures around
    // it, so the window's own position is added.
    DrawEmployee(m_figure, *employee, m_nDirection, m_nScreenX - 40, m_nScreenY + 35);
    if (tab != kKitchenwareTab) {
      const int locked = LockedSlots(employee->GetTalentGrade());
      for (int i = 0; i < locked; ++i) DrawTextureByNum(kSlotPos[i].x, kSlotPos[i].y, kEquipSlotLockPicture, kInterface, kWhite);
    }
  }
  DrawString(290, 15, "员工衣橱", kWhite, 0, 0, 0, 1);
  DrawString(250, 456, "装饰性道具需从人物包裹中导入（亦可从员工衣橱中导出）", kLabelCyan, 0, 0, 0, 1);
  if (!m_ids.empty()) {
    if (tab == kKitchenwareTab) {
      DrawString(60, 353, "员工装备", kSlotCyan, 0, 0, 0, 1);
      for (int i = 0; i < kSlots; ++i) DrawTextureByNum(kFramePos[i].x, kFramePos[i].y, kSlotFrames[i], kInterface, kWhite);
    } else {
      DrawString(60, 353, "装饰服饰", kSlotCyan, 0, 0, 0, 1);
    }
  }
  if (employee == nullptr) return;
  DrawString(40, 217, employee->GetJobName(), kWhite, 0, 0, 0, 1);
  DrawString(95, 217, Fmt("LV：%u", employee->GetLevel()).c_str(), employee->GetNameColor(), 0, 0, 0, 1);
  DrawString(75, 246, "属性", kSlotCyan, 0, 0, 0, 1);
  constexpr const char* kStats[] = {"选料：%d(%d+%d)", "刀工：%d(%d+%d)", "调味：%d(%d+%d)", "火候：%d(%d+%d)"};
  for (int i = 0; i < kSlots; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    DrawString(45, 265 + 18 * i, Fmt(kStats[i], m_basePoints[at] + m_bonus[at], m_basePoints[at], m_bonus[at]).c_str(),
               kWhite, 0, 0, 0, 1);
  }
  DrawString(45, 337, Fmt("知名度：%u", employee->GetFame()).c_str(), kWhite, 0, 0, 0, 1);
}

bool CRestaurantEmployeeEquipWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantEmployeeEquipWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pTabs || sender == m_pPages) {
      // A tab click starts at page 0, because the old page position belongs to the former tab.
      // Update replaces m_pPages, which may be the sender, so sender must not be used after it.
      const int tab = m_pTabs->m_nSelected;
      Equip().SubmitType(tab, sender == m_pTabs || m_pPages == nullptr ? 0 : m_pPages->m_nSelected);
      Update();
      return true;
    }
    if (sender == m_pLeft) return Rotate(1), true;
    if (sender == m_pRight) return Rotate(-1), true;
    if (sender == m_pDrop) return OnPopEmployee(), true;
  }
  if (code == kNtChoiceFill && sender == m_pChoice) return OnPopEmployee(), true;
  if (code == kNtChoiceTaken && sender == m_pChoice) return ChooseEmployee(static_cast<int>(first)), true;
  if (code == kRestaurantWndCmd && first == kUpgradeNotice) {
    // A zero parameter or a control of another kind becomes null in the cast, and OpenUpgrade then
    // just removes the dialog.
    OpenUpgrade(dynamic_cast<CCtrlGoodIcon*>(ParamCtrl(second)));
    return true;
  }
  return CRestaurantContainer::Msg(code, first, second);
}

bool CRestaurantEmployeeEquipWnd::OnMouseMove(int x, int y) {
  g_MultiLineTip.Reset();
  const CRestaurantEmployee* employee = Chosen();
  if (employee != nullptr && x >= 120 && x < 150 && y >= 73 && y < 98) g_MultiLineTip.AddLine(1, KindTip(employee->GetState()), 1);
  return CRestaurantContainer::OnMouseMove(x, y);
}

// ---- CRestaurantUpgradeWnd ------------------------------------------------------------------

CRestaurantUpgradeWnd::~CRestaurantUpgradeWnd() {
  if (SameCell()) m_pSource->m_bInputOff = 0;
}

// The source cell belongs to the wardrobe, where Update may have given it another page's index.
// Equal indices mean it still shows the dialog's entry. Until SetTarget has run, m_pSource is null
// and the answer is false.
bool CRestaurantUpgradeWnd::SameCell() const {
  return m_pIcon != nullptr && m_pSource != nullptr && m_pIcon->m_nIndex == m_pSource->m_nIndex;
}

void CRestaurantUpgradeWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantUpgradeWnd::OnCreate");
  SetPageSkin(kUpgradeSkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 35, 5, 1);
  AddButton(52, 275, &m_pOk, 584, true, true, "");
  AddButton(52, 308, &m_pCancel, 585, true, true, "");
  m_pIcon = new CCtrlGoodIcon();
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, 75, 97, CCtrlGoodIcon::kPackRestaurantStore, CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackRestaurantStore));
  m_pIcon->m_bInputOff = 1;
}

void CRestaurantUpgradeWnd::SetTarget(CCtrlGoodIcon* source) {
  TRACE_SCOPE("CRestaurantUpgradeWnd::SetTarget");
  // Just the index is copied, and the dialog's icon reads the restaurant store, so the source is
  // expected to be a wardrobe cell. The pointer is kept to switch that cell's input off.
  if (source == nullptr) {
    OnCloseButton();
    return;
  }
  m_pSource = source;
  if (m_pIcon != nullptr) m_pIcon->SetIndex(source->GetIndex());
}

void CRestaurantUpgradeWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantUpgradeWnd::OnDraw");
  DrawString(62, 15, "厨具升级", kWhite, 0, 0, 0, 1);
  DrawString(59, 72, "待升级的厨具", kWhite, 0, 0, 0, 1);
  DrawString(30, 202, "可直接升级厨具的等级，", kWhite, 0, 0, 0, 1);
  DrawString(30, 216, "升级后不改变强化属性和", kWhite, 0, 0, 0, 1);
  DrawString(30, 230, "颜色。", kWhite, 0, 0, 0, 1);
  const CGoodRecord* good = m_pIcon != nullptr ? m_pIcon->GetGood() : nullptr;
  if (good != nullptr && !good->IsEmpty()) {
    DrawString(56, 159, WireText(good->Wire().name, sizeof good->Wire().name).c_str(), kYellow, 0, 0, 0, 1);
    const BYTE level = reinterpret_cast<const BYTE*>(&good->Wire())[kLevelByte];
    DrawString(120, 159, Fmt("+%d", level).c_str(), kGreen, 0, 0, 0, 1);
  }
  // Repeated on every draw, so the flag comes back if something cleared it in between. The
  // destructor clears it under the same condition.
  if (SameCell()) m_pSource->m_bInputOff = 1;
}

void CRestaurantUpgradeWnd::OnBtConfirm() {
  TRACE_SCOPE("CRestaurantUpgradeWnd::OnBtConfirm");
  // Reads the entry at the moment of the click and sends just its id, leaving the local record as
  // it is. An empty entry sends nothing, and the dialog closes either way.
  const CGoodRecord* good = m_pIcon != nullptr ? m_pIcon->GetGood() : nullptr;
  if (good != nullptr && !good->IsEmpty()) RestaurantRequest(kUpgradeSub, 0, 0, static_cast<std::int32_t>(good->Wire().id));
  OnCloseButton();
}

// The dialog doesn't remove itself: the zero parameter makes the wardrobe call
// OpenUpgrade(nullptr), which does.
void CRestaurantUpgradeWnd::OnCloseButton() { PushFrameMsg(kRestaurantWndCmd, CRestaurantEmployeeEquipWnd::kUpgradeNotice, 0); }

bool CRestaurantUpgradeWnd::Msg(int code, WPARAM first, LPARAM second) {
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr && sender == m_pOk) return OnBtConfirm(), true;
  if (code == kNtClicked && sender != nullptr && sender == m_pCancel) return OnCloseButton(), true;
  return CRestaurantContainer::Msg(code, first, second);
}
