/*
 * Runs the staff page of a restaurant and the small window that previews a retraining. The page
 * keeps a list of employee ids, the first row on screen and the selected row, and looks the
 * employee up again in the shown restaurant whenever it needs one. Clicks, menu choices and
 * answers from confirm boxes arrive in Msg, which calls the matching handler; the handlers check
 * the selection and conditions, then send a request rather than change the employee themselves.
 * After a hire or a departure the list must be loaded again before rows are used. Detail windows
 * live in numbered slots that are toggled by SwitchSubWnd and emptied by CloseSubWnd.
 */
#include "restaurant/RestaurantEmployeeManage.h"

#include <algorithm>
#include <iterator>

#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "mainwnd/MsgBoxMgr.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmployeeEquipWnd.h"
#include "restaurant/RestaurantEmployeeInfo.h"
#include "restaurant/RestaurantEmployeeRecruit.h"
#include "restaurant/RestaurantStaffUi.h"
#include "restaurant/RestaurantUi.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/MenuManager.h"
#include "ui/MultiLineTip.h"
#include "ui/Scroll.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantEmployeeManage, CRestaurantContainer)
IMPLEMENT_TAGCLASS(CEmployeeReEnhanceWnd, CRestaurantContainer)

namespace {

constexpr int kStaffSkin = 8512;
constexpr int kControlledMarker = 8060;
constexpr int kSelectionBarWidth = 396;
// Experience cards are sent under this request number of their own, while the other staff actions
// share kStaffSub and differ in p8.
constexpr int kExpCardSub = 64;
constexpr int kNoBoxFlags = kMsgBoxCancel;
// Both limits are indexed by restaurant level and hold nine entries, for levels 0 to 8: level 4
// gives 2 chefs and 3 waiters, level 8 gives 6 chefs and 3 waiters. A higher top level needs
// another entry in both tables.
constexpr int kMostChefs[] = {0, 1, 1, 2, 2, 3, 4, 5, 6};
constexpr int kMostWaiters[] = {0, 1, 2, 2, 3, 3, 3, 3, 3};
// Indexed by the trainings already done, so the first training costs 100 and the one after 30
// trainings costs 1700.
constexpr DWORD kTrainingCost[] = {
    100,   150,   200,   250,   300,   350,   400,   450,   500,   550,   600,   650,   700,   750,
    800,   850,   900,   950,   1000,  1050,  1100,  1150,  1200,  1250,  1300,  1350,  1400,  1450,
    1500,  1600,  1700,  1800,  1900,  2000,  2300,  2600,  2900,  3200,  3500,  4000,  4500,  5000,
    5500,  6000,  6700,  7400,  8100,  8800,  9500,  10400, 11300, 12200, 13100, 14000, 15100, 16200,
    17300, 18400, 19500, 20800, 22100, 23400, 24700, 26000, 27500, 29000, 30500, 32000, 33500, 35200,
    36900, 38600, 40300, 42000, 43900, 45800, 47700, 49600, 51500, 53400};
static_assert(std::size(kTrainingCost) == 80, "one cost per training done, 0-79");
// The index of a text is the value its menu item carries back, and OnMenuChoice switches on it, so
// a new or moved entry needs the same change there. Entry 2 is replaced while the menu is built if
// the employee is already on display.
constexpr const char* kMenuItems[] = {"详细信息", "更换装备", "放出展示", "进修", "重修", "高级重修", "解雇", "提升厨师经验"};
// The index is also the position number sent in the request: 0 rest, 1 chef, 2 waiter. Reordering
// the texts would change what a choice sets.
constexpr const char* kPositions[] = {"休息", "厨师", "服务员"};
constexpr const char* kNoSelection = "请先选择员工";
constexpr const char* kCardName = "厨师1万经验卡";

// Keeps an out-of-range level from indexing outside the limit tables; a negative level reads entry
// 0.
int TableLevel(int level) { return std::clamp(level, 0, kMaxRestaurantLevel); }

// Gives -1 when the guide is not running, so a range test on the step needs a lower bound of 0 as
// well, or it would also hold without a guide.
int GuideKey() { return g_RestaurantGuide.IsRunning() ? g_RestaurantGuide.GetKey() : -1; }

// Here p8 selects the action: 2 train, 3 dismiss, 4 set the position, 9 put on display, 10 end the
// display, 11 and 12 the two kinds of retraining. The parameter p10 comes last here but goes
// before the id in RestaurantRequest; of these actions, setting the position is the one that fills
// it.
void StaffRequest(WORD p8, DWORD id, WORD p10 = 0) { RestaurantRequest(kStaffSub, p8, p10, static_cast<std::int32_t>(id)); }

}  // namespace

// ---- CRestaurantEmployeeManage ----------------------------------------------------------------

CRestaurantEmployeeManage::~CRestaurantEmployeeManage() {
  for (int slot : {kRecruit, kInfo, kEquip}) CloseSubWnd(slot);
}

int CRestaurantEmployeeManage::MostChefs(int level) { return kMostChefs[TableLevel(level)]; }
int CRestaurantEmployeeManage::MostWaiters(int level) { return kMostWaiters[TableLevel(level)]; }

// The price of the next training. A remaining discount count makes it free if the free flag is
// set, and otherwise a fifth of the table price: after 30 trainings 1700 becomes 340. The output
// flag is written on both paths, so callers can tell a free training without comparing the cost
// with 0.
DWORD CRestaurantEmployeeManage::TrainingCost(const CRestaurantEmployee& employee, bool& free) {
  // Trainings done past the table cost as much as the last one.
  const std::size_t done = std::min<std::size_t>(employee.GetTrainingsDone(), std::size(kTrainingCost) - 1);
  free = false;
  DWORD cost = kTrainingCost[done];
  if (employee.GetDiscountCount() != 0) {
    if (employee.GetFreeFlag() != 0) {
      free = true;
      return 0;
    }
    cost /= 5;
  }
  return cost;
}

// Builds the controls first and loads the list last, because LoadEmployees sets the range of the
// scroll bar and SelectRow writes the position into the choice field. The detail button does not
// depend on ownership, unlike recruiting, training, dismissing and the position list.
void CRestaurantEmployeeManage::OnCreate() {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnCreate");
  SetPageSkin(kStaffSkin, 0);
  if (m_pParent != nullptr) {
    ReSize(m_pParent->m_nWidth, m_pParent->m_nHeight - 60);
    MoveToParentCenter();
  }
  if (CCtrlButtonS* close = SetCloseButton(m_nWidth - 201, 14, 1)) close->m_nRestaurantGuideAim = 11;
  const bool own = IsOwn();
  AddButton(512, 290, &m_pRecruit, 930, true, own, nullptr);
  m_pRecruit->m_nRestaurantGuideAim = 3;
  AddButton(321, 475, &m_pDetail, 931, true, true, nullptr);
  m_pDetail->m_nRestaurantGuideAim = 7;
  AddButton(428, 475, &m_pTrain, 932, true, own,
            "员工每升一级可以获得一次进修机会，进修可以\n获得CP值，并有一定概率提高同时做菜的数量，\n员工在第4次进修开始每10次可以学习一个新菜谱");
  AddButton(524, 475, &m_pDismiss, 933, true, own, nullptr);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 588, 75, 20, 206, 115);
  m_pChoice = new CChoiceEdit();
  AddControl(m_pChoice, -1);
  m_pChoice->Create(this, 1, -1, -1, kChoiceStyle, 419, 340, 130, 20);
  AddButton(550, 346, &m_pDrop, kDropButton, true, own, nullptr);
  m_pDrop->m_nRestaurantGuideAim = 6;
  InitStaffTable(m_table, 189, 72, 584, 281, kRows, {127, 77, 55, 72, 69});
  m_figure.SetDir(4);
  LoadEmployees();
  if (!m_ids.empty()) SelectRow(0);
  // Setting a position needs both ownership and at least one employee; Msg repeats this decision
  // when somebody leaves or is hired.
  EnablePosition(own && !m_ids.empty());
}

// Takes the ids anew and brings scroll position and selection back into range. With two employees
// more than kRows the top row may be 0 to 2; if one of them leaves, a top row of 2 becomes 1. A
// selection past the end falls back to the first visible row, or to -1 for an empty list.
void CRestaurantEmployeeManage::LoadEmployees() {
  TRACE_SCOPE("CRestaurantEmployeeManage::LoadEmployees");
  Shown().GetEmployeeIds(m_ids);
  const int count = static_cast<int>(m_ids.size());
  m_table.m_nRowCount = count;
  if (m_pScroll != nullptr) m_pScroll->SetRange(std::max(count - kRows, 0));
  m_nTop = std::clamp(m_nTop, 0, std::max(count - kRows, 0));
  m_table.m_nFirstRow = m_nTop;
  if (m_nSelected >= 0 && m_nTop + m_nSelected >= count) m_nSelected = count > 0 ? 0 : -1;
}

void CRestaurantEmployeeManage::EnablePosition(bool on) {
  if (m_pDrop != nullptr) m_pDrop->SetEnable(on);
  if (m_pChoice != nullptr) m_pChoice->SetEnable(on);
}

// The selected row counts from the first row on screen, so the employee is found at m_nTop +
// m_nSelected: top 3 and row 2 give entry 5 of the list. Callers must expect null, both without a
// selection and when the restaurant no longer knows the id.
const CRestaurantEmployee* CRestaurantEmployeeManage::GetSelected() const {
  if (m_nSelected < 0) return nullptr;
  const std::size_t index = static_cast<std::size_t>(m_nTop + m_nSelected);
  return index < m_ids.size() ? Shown().FindEmployee(m_ids[index]) : nullptr;
}

void CRestaurantEmployeeManage::ShowPosition() {
  const CRestaurantEmployee* employee = GetSelected();
  if (m_pChoice != nullptr && employee != nullptr) m_pChoice->SetText(employee->GetJobName());
}

// Takes a row on screen, not an index into the list. A row outside the list is ignored and leaves
// the former selection in place.
void CRestaurantEmployeeManage::SelectRow(int row) {
  if (row < 0 || m_nTop + row >= static_cast<int>(m_ids.size())) return;
  m_nSelected = row;
  m_table.m_nSelectedRow = row;
  ShowPosition();
}

// Training, dismissal and experience cards are held back while the info card or the retraining
// window is open, since both of those were opened for one particular employee.
bool CRestaurantEmployeeManage::CanAct() const {
  return !m_ids.empty() && m_sub[kInfo] == nullptr && m_sub[kReEnhance] == nullptr;
}

// The picture goes first, so that the texts and then the controls lie on top of it.
void CRestaurantEmployeeManage::Draw() {
  TRACE_SCOPE("CRestaurantEmployeeManage::Draw");
  DrawTexture(164, 10, m_pBackTex, kWhite);
  OnDraw();
  DrawControls();
}

void CRestaurantEmployeeManage::OnDraw() {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnDraw");
  const CRestaurant& shown = Shown();
  const int level = shown.GetInfo().level;
  DrawString(224, 297, Fmt("厨师：%d/%d", shown.CountChefs(), MostChefs(level)).c_str(), kGreen, 0, 0, 0, 1);
  DrawString(356, 297, Fmt("服务员：%d/%d", shown.CountWaiters(), MostWaiters(level)).c_str(), kGreen, 0, 0, 0, 1);
  DrawString(359, 25, "员工管理", kWhite, 0, 0, 0, 1);
  const struct {
    int x;
    const char* text;
  } heads[] = {{231, "员工姓名"}, {346, "天赋"}, {411, "等级"}, {474, "状态"}, {537, "知名度"}};
  for (const auto& head : heads) DrawString(head.x, 57, head.text, kLabelCyan, 0, 0, 0, 1);
  DrawString(350, 346, "职位设置", kWhite, 0, 0, 0, 1);
  DrawString(350, 380, "知名度", kWhite, 0, 0, 0, 1);
  DrawString(350, 430, "可进修次数", kWhite, 0, 0, 0, 1);
  DrawString(330, 405, "（服务员可以额外增加知名度，休息可以恢复体力）", kLabelCyan, 0, 0, 0, 1);
  DrawString(397, 455, "（进修可以获得CP值）", kLabelCyan, 0, 0, 0, 1);
  // Without a selected employee the portrait, name, fame and training count stay blank. The figure
  // takes screen coordinates, hence the added m_nScreenX and m_nScreenY, while the text calls take
  // coordinates within the page.
  if (const CRestaurantEmployee* employee = GetSelected()) {
    DrawTextureByNum(192, 342, PortraitFrame(employee->GetState()), kInterface, kWhite);
    DrawEmployee(m_figure, *employee, 4, m_nScreenX + 124, m_nScreenY + 310);
    DrawStringAlign(204, 488, 93, employee->GetName().c_str(), 1, employee->GetNameColor(), 0, 0, 0, 1);
    DrawString(489, 380, Fmt("%u", employee->GetFame()).c_str(), kGreen, 0, 0, 0, 1);
    DrawString(489, 430, Fmt("%u", employee->GetTrainingsLeft()).c_str(), kGreen, 0, 0, 0, 1);
  }
  // The table fields are set from the page's own members on each draw, so m_nTop and m_nSelected
  // are the values to change; writing to the table alone would not last.
  if (m_ids.empty()) m_nSelected = -1;
  m_table.m_nFirstRow = m_nTop;
  m_table.m_nSelectedRow = m_nSelected;
  // Rows are 21 pixels apart, so the bar for row 2 lies at 73 + 42 = 115. The marker of the
  // displayed employee below uses the same spacing.
  if (m_nSelected >= 0) DrawBar(189, 73 + 21 * m_nSelected, kSelectionBarWidth, kWhite);
  // Limits the loop to the entries left after the top row: with a list of m_nTop + 3 entries at
  // most three rows are drawn, and an empty list draws none.
  const int rows = std::min(kRows, static_cast<int>(m_ids.size()) - m_nTop);
  for (int row = 0; row < rows; ++row) {
    const CRestaurantEmployee* employee = shown.FindEmployee(m_ids[static_cast<std::size_t>(m_nTop + row)]);
    // An id from the last LoadEmployees may have gone from the restaurant since; its row is left
    // blank until the list is loaded again.
    if (employee == nullptr) continue;
    m_table.DrawCellEx(m_nScreenX, m_nScreenY, row, 0, employee->GetName().c_str(), -1, false, employee->GetNameColor());
    m_table.DrawCell(m_nScreenX, m_nScreenY, row, 1, Fmt("%u", employee->GetTalent()).c_str(), -1, false);
    m_table.DrawCell(m_nScreenX, m_nScreenY, row, 2, Fmt("%u", employee->GetLevel()).c_str(), -1, false);
    m_table.DrawCell(m_nScreenX, m_nScreenY, row, 3, employee->GetJobName(), -1, false);
    m_table.DrawCell(m_nScreenX, m_nScreenY, row, 4, Fmt("%u", employee->GetFame()).c_str(), -1, false);
    if (employee->GetId() == shown.m_dwControlledEmployee) DrawTextureByNum(189, 78 + 21 * row, kControlledMarker, kInterface, kWhite);
  }
}

// Turns a point into a row on screen, or -1 beside the rows. The first row is handed to the table
// before the test so that it matches the current scroll position.
int CRestaurantEmployeeManage::RowAt(int x, int y) {
  int row = -1;
  int column = -1;
  m_table.m_nFirstRow = m_nTop;
  return m_table.HitTest(x, y, row, column) ? row : -1;
}

bool CRestaurantEmployeeManage::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnLeftButtonDown");
  const int row = RowAt(x, y);
  if (row >= 0) SelectRow(row);
  // The press is passed on even when it selected a row, so the container still does its own
  // handling of it.
  return CRestaurantContainer::OnLeftButtonDown(x, y);
}

bool CRestaurantEmployeeManage::OnLeftButtonDClick(int x, int y) {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnLeftButtonDClick");
  const int row = RowAt(x, y);
  if (row < 0) return CRestaurantContainer::OnLeftButtonDClick(x, y);
  SelectRow(row);
  // This toggles, so a double click while the info card is open closes it.
  SwitchSubWnd(kInfo);
  return true;
}

bool CRestaurantEmployeeManage::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnRightButtonUp");
  // The menu belongs to the owner: in another restaurant the row counts as missed and the click
  // goes to the container.
  const int row = IsOwn() ? RowAt(x, y) : -1;
  if (row < 0 || g_pControl == nullptr) return CRestaurantContainer::OnRightButtonUp(x, y);
  SelectRow(row);
  const CRestaurantEmployee* employee = GetSelected();
  g_MenuManager.BeginMenu();
  for (int i = 0; i < static_cast<int>(std::size(kMenuItems)); ++i) {
    MenuItem item;
    item.command = kEmployeeMenuCmd;
    item.value = i;
    // The row travels as a number inside the pointer field; it is not an address and must not be
    // dereferenced. OnMenuChoice receives it back as its second argument.
    item.object = reinterpret_cast<void*>(static_cast<LPARAM>(row));
    const bool shown = employee != nullptr && employee->GetId() == Shown().m_dwControlledEmployee;
    const std::string text = i == 2 && shown ? "收回展示" : kMenuItems[i];
    // string::copy writes no terminator, so the limit keeps the last byte of the field free of
    // text.
    text.copy(item.text, MenuItem::kTextSize - 1);
    g_MenuManager.AddItem(item);
  }
  g_MenuManager.EndMenu();
  RootWndMsg(kNtPopupMenu, 1, 0);
  return true;
}

// The row is selected again first, because the handlers called below work on the selection and not
// on an argument.
void CRestaurantEmployeeManage::OnMenuChoice(int item, int row) {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnMenuChoice");
  SelectRow(row);
  switch (item) {
    case 0: OnDetail(); return;
    // Equipment goes through kSubWndCmd, which Msg answers for this slot by toggling the window;
    // for the other slots the same command just closes.
    case 1: PushFrameMsg(kSubWndCmd, kEquip, 0); return;
    case 2: OnControlEmployee(); return;
    case 3: OnEnhance(); return;
    case 4: SwitchSubWnd(kReEnhance, 0); return;
    case 5: SwitchSubWnd(kReEnhance, 1); return;
    case 6: OnDismiss(); return;
    case 7: OnExpUpgrade(); return;
    default: return;
  }
}

// Reached from the drop button and from the choice field itself. The choices are kept in
// CEditPoper and not in this page, so they are cleared before the three positions are added.
void CRestaurantEmployeeManage::OnPopPosition() {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnPopPosition");
  CEditPoper::ClearChoice();
  for (const char* name : kPositions) CEditPoper::PushChoice(name, kGreen);
  OpenChoices(m_pChoice);
  if (GuideKey() == 6) g_RestaurantGuide.NextStep();
}

// Sends the wish and changes nothing locally; the status column keeps showing the job name held by
// the restaurant's data. The position is checked against kPositions before it is narrowed to a
// WORD.
void CRestaurantEmployeeManage::OnSetPosition(int position) {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnSetPosition");
  const CRestaurantEmployee* employee = GetSelected();
  if (employee == nullptr) {
    PopAlert("请先选择员工,再进行设置");
    return;
  }
  if (position < 0 || position >= static_cast<int>(std::size(kPositions))) return;
  StaffRequest(4, employee->GetId(), static_cast<WORD>(position));
}

void CRestaurantEmployeeManage::OnDetail() {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnDetail");
  if (GetSelected() == nullptr) {
    PopAlert(kNoSelection);
    return;
  }
  if (m_sub[kReEnhance] != nullptr) return;
  const int key = GuideKey();
  // During guide steps 0 to 8 the card opens only if the choice field reads chef, so the guide
  // cannot go on with an employee in another position. Without a guide the key is -1 and the test
  // is skipped.
  if (key >= 0 && key <= 8) {
    const char* text = m_pChoice != nullptr ? m_pChoice->GetText() : nullptr;
    if (text == nullptr || std::string(text) != "厨师") {
      PopAlert("请将员工职位设置为厨师，再进行下一步");
      return;
    }
  }
  SwitchSubWnd(kInfo);
}

// Works as a switch: if the selected employee is the one on display, the display is ended with id
// 0, otherwise this employee is put on display.
void CRestaurantEmployeeManage::OnControlEmployee() {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnControlEmployee");
  const CRestaurantEmployee* employee = GetSelected();
  if (employee == nullptr) return;
  if (employee->GetId() == Shown().m_dwControlledEmployee)
    StaffRequest(10, 0);
  else
    StaffRequest(9, employee->GetId());
}

void CRestaurantEmployeeManage::OnEnhance() {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnEnhance");
  if (!CanAct()) return;
  const CRestaurantEmployee* employee = GetSelected();
  if (employee == nullptr) {
    PopAlert(kNoSelection);
    return;
  }
  if (employee->GetTrainingsLeft() == 0) {
    PopAlert("该员工的可进修次数为0,不能进修!");
    return;
  }
  bool free = false;
  const DWORD cost = TrainingCost(*employee, free);
  // The id goes along with the question and returns as the second argument of Msg, so the answer
  // applies to the employee that was asked about even if the selection has changed meanwhile.
  void* id = reinterpret_cast<void*>(static_cast<LPARAM>(employee->GetId()));
  if (free) {
    PushConfirm("此次进修是免费的，确定要进修吗？", kEmployeeCmd, kTrainAnswer, id, kNoBoxFlags);
  } else if (OwnRestaurant().GetInfo().funds >= cost) {
    PushConfirm(Fmt("此次进修需要花费资金%u,确定要进修吗？", cost), kEmployeeCmd, kTrainAnswer, id, kNoBoxFlags);
  } else {
    PopAlert(Fmt("此次进修需要花费资金%u,您的资金不够!", cost).c_str());
  }
}

void CRestaurantEmployeeManage::OnDismiss() {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnDismiss");
  if (!CanAct()) return;
  const CRestaurantEmployee* employee = GetSelected();
  if (employee == nullptr) {
    PopAlert(kNoSelection);
    return;
  }
  PushConfirm(Fmt("确定要解雇员工%s吗？解雇后该员工身上装备也会销毁。", employee->GetName().c_str()), kEmployeeCmd,
              kDismissAnswer, reinterpret_cast<void*>(static_cast<LPARAM>(employee->GetId())), kNoBoxFlags);
}

void CRestaurantEmployeeManage::OnExpUpgrade() {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnExpUpgrade");
  if (!CanAct()) return;
  const CRestaurantEmployee* employee = GetSelected();
  if (employee == nullptr) {
    PopAlert(kNoSelection);
    return;
  }
  if (FindBagItem(kShapeExpCard) == nullptr) {
    PopAlert("很抱歉，您包裹内没有\"厨师1万经验卡\"无法升级当前厨师！");
    return;
  }
  const std::string name = employee->GetName();
  const DWORD need = employee->GetNextLevelExp();
  const DWORD exp = employee->GetExp();
  void* id = reinterpret_cast<void*>(static_cast<LPARAM>(employee->GetId()));
  // At the top level with full experience a card could add nothing, so it is refused. With less
  // than full experience it is still offered.
  if (employee->GetLevel() >= kMaxLevel && exp == need) {
    PopAlert(Fmt("你好，本次升级厨师：%s，已达到最高等级，且经验值已满，无法继续升级！", name.c_str()).c_str());
    return;
  }
  // The sum is widened to 64 bits because two 32-bit values could wrap round and hide the
  // overflow. At the top level, with 45000 of 50000 gained, a card of 10000 would reach 55000, so
  // the text that warns of lost points is chosen.
  const bool overflow = employee->GetLevel() >= kMaxLevel && static_cast<unsigned long long>(exp) + kCardExp > need;
  const char* format = overflow ? "你好，本次升级厨师：%s，当前等级%d级%u经验。将使用1张\"%s\"后，获得10000点经验，多余经验将溢出，且无法补偿，请确认是否使用？"
                                : "你好，本次升级厨师：%s，当前等级%d级%u经验，将使用1张\"%s\"后，获得10000点经验，请确认是否进行升级？";
  // Both formats take name, level, experience and card name in this order, so a change to one
  // text's placeholders must be made in the other too.
  PushConfirm(Fmt(format, name.c_str(), employee->GetLevel(), exp, kCardName), kEmployeeCmd, kExpAnswer, id, kNoBoxFlags);
}

// The card is looked for again, as it may have left the bag while the question was open.
void CRestaurantEmployeeManage::SendExpCard(DWORD id) {
  if (FindBagItem(kShapeExpCard) == nullptr) {
    PopAlert("很抱歉，您包裹内没有\"厨师1万经验卡\"无法升级当前厨师！");
    return;
  }
  RestaurantRequest(kExpCardSub, 0, 0, static_cast<std::int32_t>(id));
}

// Opens the window of a slot, or closes it if the slot is filled. The info card and the retraining
// window need a selected employee and stay closed without one; kind matters to the retraining
// window alone.
void CRestaurantEmployeeManage::SwitchSubWnd(int slot, int kind) {
  TRACE_SCOPE("CRestaurantEmployeeManage::SwitchSubWnd");
  if (slot < 0 || slot >= kSubWnds) return;
  if (m_sub[slot] != nullptr) {
    CloseSubWnd(slot);
    return;
  }
  const CRestaurantEmployee* employee = GetSelected();
  CRestaurantContainer* window = nullptr;
  switch (slot) {
    case kRecruit: window = new CRestaurantEmployeeRecruit(); break;
    case kInfo:
      if (employee == nullptr) return;
      window = new CRestaurantEmployeeInfo(employee->GetId());
      break;
    case kEquip: window = new CRestaurantEmployeeEquipWnd(); break;
    default: {
      if (employee == nullptr) return;
      auto* re = new CEmployeeReEnhanceWnd();
      // The target must be set before Create, because the window's OnCreate picks its button by
      // the kind and computes its rows from the employee.
      re->SetTarget(employee->GetId(), kind);
      window = re;
      break;
    }
  }
  m_sub[slot] = window;
  AddControl(window, 0);
  window->Create(this, 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
}

void CRestaurantEmployeeManage::CloseSubWnd(int slot) {
  if (slot < 0 || slot >= kSubWnds || m_sub[slot] == nullptr) return;
  // The focus is dropped before the window is removed, or the pointer would go on naming a window
  // that is no longer there.
  if (m_pFocusPage == m_sub[slot]) m_pFocusPage = nullptr;
  RemoveControlVar(m_sub[slot]);
}

// The page is as wide as the restaurant but draws its picture in the middle only: where one of
// the restaurant's own buttons shows beside it (the smithy's, the visit times', the dish
// button), and no window of the page lies, the button takes the pointer.
bool CRestaurantEmployeeManage::IsInMask(int x, int y) {
  if (!CRestaurantContainer::IsInMask(x, y)) return false;
  // The point comes relative to the page, while PointInControl is asked with screen coordinates.
  const int screenX = m_nScreenX + x;
  const int screenY = m_nScreenY + y;
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (child->IsVisible() && child->PointInControl(screenX, screenY)) return true;
  }
  auto* restaurant = dynamic_cast<CControlContainer*>(m_pParent);
  if (restaurant == nullptr) return true;
  for (CControl* control = restaurant->m_pFirstChild; control != nullptr; control = control->m_pNext) {
    // Only a button that is both visible and enabled gets the pointer; over a hidden or disabled
    // one the page keeps it.
    const bool button = dynamic_cast<CCtrlButtonS*>(control) != nullptr;
    if (button && control->IsVisible() && control->IsEnabled() && control->PointInControl(screenX, screenY))
      return false;
  }
  return true;
}

bool CRestaurantEmployeeManage::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantEmployeeManage::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pRecruit) return SwitchSubWnd(kRecruit), true;
    if (sender == m_pDetail) return OnDetail(), true;
    if (sender == m_pTrain) return OnEnhance(), true;
    if (sender == m_pDismiss) return OnDismiss(), true;
    if (sender == m_pDrop) return OnPopPosition(), true;
  }
  // Scrolling moves the top row and leaves the selected row number as it is, so the selection
  // stays at its place on screen.
  if (code == kNtScrollPos && sender != nullptr && sender == m_pScroll) {
    m_nTop = static_cast<int>(first);
    m_table.m_nFirstRow = m_nTop;
    return true;
  }
  if (code == kNtChoiceFill && sender == m_pChoice) return OnPopPosition(), true;
  if (code == kNtChoiceTaken && sender == m_pChoice) return OnSetPosition(static_cast<int>(first)), true;
  if (code == kSubWndCmd) {
    const int slot = static_cast<int>(first);
    if (slot == kEquip) SwitchSubWnd(kEquip);
    else CloseSubWnd(slot);
    return true;
  }
  if (code == kEmployeeMenuCmd) return OnMenuChoice(static_cast<int>(first), static_cast<int>(second)), true;
  if (code == kEmployeeCmd) {
    // For the three answers this is the employee id that was packed into the confirm box.
    const auto id = static_cast<DWORD>(second);
    switch (static_cast<int>(first)) {
      case kTrainAnswer: StaffRequest(2, id); return true;
      case kDismissAnswer: StaffRequest(3, id); return true;
      case kExpAnswer: SendExpCard(id); return true;
      case kLeft:
        // The list is refreshed before the container passes the notice on, so whatever reacts to
        // it finds the page up to date.
        LoadEmployees();
        if (m_ids.empty()) EnablePosition(false);
        return CRestaurantContainer::Msg(code, first, second);
      case kHired:
        LoadEmployees();
        EnablePosition(IsOwn());
        // In guide steps 0 to 6 the first employee is selected at once after hiring, with the list
        // scrolled to the top so that row 0 is also entry 0.
        if (GuideKey() >= 0 && GuideKey() <= 6 && !m_ids.empty()) {
          m_nTop = 0;
          SelectRow(0);
        }
        return CRestaurantContainer::Msg(code, first, second);
      default: break;
    }
  }
  return CRestaurantContainer::Msg(code, first, second);
}

bool CRestaurantEmployeeManage::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRestaurantEmployeeManage::OnMouseMove");
  // Tips are built anew on each move; without the reset the lines of the former position would
  // remain.
  g_MultiLineTip.Reset();
  m_nHover = RowAt(x, y);
  if (const CRestaurantEmployee* employee = GetSelected()) {
    if (InBox(x, y, 286, 344, 30, 26)) g_MultiLineTip.AddLine(1, KindTip(employee->GetState()), 1);
    else if (m_nHover >= 0 && InBox(x, y, 194, 73, 140, 210)) g_MultiLineTip.AddLine(1, "右键单击对该员工进行操作", 1);
    else if (m_nHover >= 0 && InBox(x, y, 524, 55, 67, 300)) g_MultiLineTip.AddLine(1, "厨师属性越高，厨师知名度越高", 1);
  }
  if (InBox(x, y, 349, 376, 234, 24)) AddFameTip();
  return CRestaurantContainer::OnMouseMove(x, y);
}

// ---- CEmployeeReEnhanceWnd ----------------------------------------------------------------------

void CEmployeeReEnhanceWnd::SetTarget(DWORD employeeId, int kind) {
  // Any kind other than 1 counts as 0, so the rest of the window needs to tell just two cases
  // apart.
  m_dwEmployeeId = employeeId;
  m_nKind = kind == 1 ? 1 : 0;
}

// Works out the values before and after a retraining, in the order OnDraw labels them. At level 20
// with talent 95, 3 trainings left and a discount count of 5, the CP become 9 + 40 + 18 = 67, the
// dish limit 2, the trainings left 19 and the discount count 20 + 5 - 3 - 1 = 21. That last sum
// adds the 16 trainings already used to the old count.
std::array<CEmployeeReEnhanceWnd::Row, CEmployeeReEnhanceWnd::kRows> CEmployeeReEnhanceWnd::Compare(
    const CRestaurantEmployee& employee) {
  const int level = employee.GetLevel();
  const int talent = employee.GetTalent();
  const int left = employee.GetTrainingsLeft();
  const int discount = employee.GetDiscountCount();
  const int pairs[kRows][2] = {
      {employee.GetAttr(4), 20},
      {employee.GetAttr(0), 0},
      {employee.GetAttr(1), 0},
      {employee.GetAttr(2), 0},
      {employee.GetAttr(3), 0},
      {employee.GetAttr(5), talent / 10 + level * 2 + 18},
      {static_cast<int>(employee.GetDishList().size()), 1},
      {employee.GetDishLimit(), talent < 91 ? 1 : 2},
      {left, level - 1},
      {discount, level + discount - left - 1},
  };
  std::array<Row, kRows> rows{};
  for (int i = 0; i < kRows; ++i) {
    Row& row = rows[static_cast<std::size_t>(i)];
    row.before = static_cast<DWORD>(pairs[i][0]);
    row.after = static_cast<DWORD>(pairs[i][1]);
    // A value that falls is green, an equal one white and one that rises red.
    row.colour = pairs[i][1] < pairs[i][0] ? kGreen : pairs[i][1] == pairs[i][0] ? kWhite : kRed;
  }
  return rows;
}

void CEmployeeReEnhanceWnd::OnCreate() {
  TRACE_SCOPE("CEmployeeReEnhanceWnd::OnCreate");
  SetPageSkin(kSkin, 0);
  MoveToParentCenter();
  AddButton(90, 375, &m_pOk, m_nKind == 0 ? 1000 : 1012, true, true, nullptr);
  AddButton(230, 375, &m_pCancel, 1001, true, true, nullptr);
  // The comparison is made once, on opening. If the employee is not found, the rows keep their
  // initial values.
  if (const CRestaurantEmployee* employee = Shown().FindEmployee(m_dwEmployeeId)) m_rows = Compare(*employee);
}

void CEmployeeReEnhanceWnd::OnDraw() {
  TRACE_SCOPE("CEmployeeReEnhanceWnd::OnDraw");
  DrawStringAlign(0, 40, m_nWidth, "重修后厨师将遗忘所有的进修成果，并获得重新进修的机会", 1, kWhite, 0, 0, 0, 1);
  if (m_nKind == 0) {
    DrawStringPair(0, 62, m_nWidth, "重新进修的资金花费为原来的", 1, kWhite, "20%", kRed, 0, 0, 0, 1);
    DrawString(72, 337, "打折进修次数", kWhite, 0, 0, 0, 1);
    DrawString(80, 353, "（打折进修次数为该厨师进修过的最大次数）", kHintCyan, 0, 0, 0, 1);
  } else {
    DrawStringAlign(0, 62, m_nWidth, "重新进修不需要花费资金", 1, kWhite, 0, 0, 0, 1);
    DrawString(72, 337, "免费进修次数", kWhite, 0, 0, 0, 1);
    DrawString(80, 353, "（免费进修次数为该厨师进修过的最大次数）", kHintCyan, 0, 0, 0, 1);
  }
  DrawStringAlign(0, 84, m_nWidth, "重修后厨师的变化如下：", 1, kWhite, 0, 0, 0, 1);
  DrawString(170, 122, "重修前", kWhite, 0, 0, 0, 1);
  DrawString(243, 122, "重修后", kWhite, 0, 0, 0, 1);
  DrawString(92, 137, "等级", kWhite, 0, 0, 0, 1);
  if (const CRestaurantEmployee* employee = Shown().FindEmployee(m_dwEmployeeId)) {
    // Both columns show the same level, since retraining does not touch it.
    const std::string level = Fmt("%u", employee->GetLevel());
    DrawString(182, 137, level.c_str(), kWhite, 0, 0, 0, 1);
    DrawString(255, 137, level.c_str(), kWhite, 0, 0, 0, 1);
  }
  constexpr const char* kLabels[] = {"体力", "选料", "刀工", "调味", "火候", "cp点"};
  for (int i = 0; i < 6; ++i) DrawString(92, 157 + 20 * i, kLabels[i], kWhite, 0, 0, 0, 1);
  DrawString(88, 277, "菜谱数", kWhite, 0, 0, 0, 1);
  DrawString(72, 297, "同时做菜数量", kWhite, 0, 0, 0, 1);
  DrawString(78, 317, "可进修次数", kWhite, 0, 0, 0, 1);
  // The first six rows meet the labels drawn in the loop above; rows 6 to 9 fall at 277, 297, 317
  // and 337, where the single labels stand. Moving a row in Compare therefore means moving its
  // label.
  for (int i = 0; i < kRows; ++i) {
    const Row& row = m_rows[static_cast<std::size_t>(i)];
    const int y = 157 + 20 * i;
    DrawStringAlign(170, y, 35, Fmt("%d", static_cast<int>(row.before)).c_str(), 1, kWhite, 0, 0, 0, 1);
    DrawStringAlign(243, y, 35, Fmt("%d", static_cast<int>(row.after)).c_str(), 1, row.colour, 0, 0, 0, 1);
  }
}

// The page holds this window in a slot, so closing is asked of the page, whose CloseSubWnd also
// clears the focus.
void CEmployeeReEnhanceWnd::CloseMe() { PushFrameMsg(kSubWndCmd, CRestaurantEmployeeManage::kReEnhance, 0); }

// Looks for the item that fits the kind, and without it leaves the window open after the alert.
// With it, request 11 or 12 is sent and the window closes without waiting for the result.
void CEmployeeReEnhanceWnd::OnAnswer() {
  TRACE_SCOPE("CEmployeeReEnhanceWnd::OnAnswer");
  if (FindBagItem(m_nKind == 0 ? kShapeRetrain : kShapeRetrainHi) == nullptr) {
    PopAlert(m_nKind == 0 ? "您的包裹中没有厨师重修证，您可以在游戏商城内购买该道具。"
                       : "您的包裹中没有高级重修证，您可以在游戏商城内购买该道具。");
    return;
  }
  StaffRequest(m_nKind == 0 ? 11 : 12, m_dwEmployeeId);
  CloseMe();
}

bool CEmployeeReEnhanceWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CEmployeeReEnhanceWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr && sender == m_pOk) {
    PushConfirm(m_nKind == 0 ? "让厨师重修需要消耗道具“厨师重修证”一份，确认要让该厨师重修吗？"
                             : "让厨师重修需要消耗道具“高级重修证”一份，确认要让该厨师高级重修吗？",
                kEmployeeCmd, m_nKind == 0 ? 9 : 10, nullptr, kNoBoxFlags);
    return true;
  }
  if (code == kNtClicked && sender != nullptr && sender == m_pCancel) return CloseMe(), true;
  if (code == kEmployeeCmd && (first == 9 || first == 10)) return OnAnswer(), true;
  return CRestaurantContainer::Msg(code, first, second);
}
