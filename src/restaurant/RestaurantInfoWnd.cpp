/*
 * Asks for the restaurant's data and paints it as a page of texts, records and an income chart.
 * OnCreate sends the requests and then fills the page from what is already held; answers come back
 * through Msg as kRestaurantWndCmd with first 126, where second tells which part to refresh.
 * SwitchPayoffType copies the income of the chosen period into m_first and m_second and sets
 * m_nAxisMax; DrawCurve paints from these three, so new income shows once SwitchPayoffType has run
 * again. The record and event views are created just for the own restaurant and stay null on a
 * visit.
 */
#include "restaurant/RestaurantInfoWnd.h"

#include <algorithm>

#include "core/NumberHelpers.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MsgBoxMgr.h"
#include "render/TextDrawing.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantUi.h"
#include "ui/ButtonS.h"
#include "ui/MultiLineTip.h"
#include "ui/RadioGroup.h"
#include "world/SelfHelper.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantInfoWnd, CRestaurantContainer)

namespace {

constexpr int kRestaurantInfoSkin = 8501;
constexpr int kIncomeChartLeft = 73;
constexpr int kIncomeChartBottom = 366;
constexpr int kIncomeChartWidth = 231;
constexpr int kIncomeChartHeight = 107;
constexpr int kShownPoint = 8988;
constexpr int kRestaurantRenameAnswer = 1629;
constexpr int kNewsNotice = 140;
// Both staff tables are indexed by restaurant level, with entry 0 for level 0. Level 6 reads 4
// chefs and 3 waiters. A higher kMaxRestaurantLevel needs a new entry in each, or the added levels
// would read 0.
constexpr int kChefMax[kMaxRestaurantLevel + 1] = {0, 1, 1, 2, 2, 3, 4, 5, 6};
constexpr int kWaiterMax[kMaxRestaurantLevel + 1] = {0, 1, 2, 2, 3, 3, 3, 3, 3};
constexpr DWORD kLabelA = 0xFFE46C10;
constexpr DWORD kValueA = 0xFF92D050;
constexpr DWORD kLabelB = 0xFF93CDDD;
constexpr int kPairX = 385;
constexpr int kPairWidth = 250;
// Left, top, width and height of the tip areas. They lie over the fame and satisfaction texts that
// DrawRestaurantBlock puts at y 122 and 140, so text and area have to move together.
constexpr int kFameArea[4] = {118, 120, 197, 15};
constexpr int kSatisfactionArea[4] = {118, 140, 197, 15};

// Keeps the table lookups in bounds: level 12 reads entry 8, a negative level reads entry 0.
int ClampLevel(int level) { return std::clamp(level, 0, kMaxRestaurantLevel); }

}  // namespace

int CRestaurantInfoWnd::MaxChefs(int level) { return kChefMax[ClampLevel(level)]; }
int CRestaurantInfoWnd::MaxWaiters(int level) { return kWaiterMax[ClampLevel(level)]; }

const char* CRestaurantInfoWnd::SatisfactionVerdict(DWORD satisfaction, int& colour) {
  // The value comes in tenths of a percent and the fraction is dropped before the bands are
  // compared: 849 becomes 84 and stays in the band below 85, while 850 reaches the top one. A
  // colour is set on each path, so the caller's variable is written in any case.
  const auto s = static_cast<DWORD>(satisfaction * 0.1);
  if (s < 35) {
    colour = 9;
    return "客流量降低";
  }
  if (s < 50) {
    colour = 4;
    return "客流量小幅降低";
  }
  if (s < 60) {
    colour = 1;
    return "正常";
  }
  if (s < 85) {
    colour = 6;
    return "客流量小幅提高";
  }
  colour = 3;
  return "客流量提高";
}

// Falls back to the day while the tabs have not been created yet.
int CRestaurantInfoWnd::GetPeriod() const { return m_pTabs != nullptr ? m_pTabs->m_nSelected : kDay; }

void CRestaurantInfoWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantInfoWnd::OnCreate");
  SetPageSkin(kRestaurantInfoSkin, 0);
  SetCloseButton(m_nWidth - 31, 4, 1);
  const bool own = IsOwn();
  AddButton(237, 47, &m_pRename, 957, own, true, nullptr);
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 35, 202, 959, 3, 0, 80, false);
  AddButton(22, 127, &m_pPlaceholder, 958, true, own, "暂未开放，敬请期待");
  AddButton(600, 413, &m_pNews, 1006, own, true, nullptr);
  // The requests go first, since SendRequests also creates the record views. The two calls after
  // it work on the data held at this moment; later answers refresh the chart through Msg and the
  // dish count through OnDraw.
  SendRequests();
  CountDishes();
  SwitchPayoffType();
}

void CRestaurantInfoWnd::SendRequests() {
  TRACE_SCOPE("CRestaurantInfoWnd::SendRequests");
  const std::string ownName = SelfName();
  // The own restaurant's data is asked for on a visit too, because the day chart sets the own
  // income beside the visited one.
  RestaurantRequest(35, 0, 0, 0, ownName);
  if (!IsOwn()) {
    const RestaurantInfo& info = Shown().GetInfo();
    const std::string owner = WireText(info.ownerName, sizeof info.ownerName);
    RestaurantRequest(35, 1, 0, 0, owner);
    RestaurantRequest(2, 0, 0, 0, owner);
    return;
  }
  // A visit has returned above, so both views remain null there and UpdateRecord and UpdateEvent
  // do nothing.
  m_pRecords = std::make_unique<CRestaurantRecordView>();
  m_pRecords->Create(this, 27, 440, 636, 60);
  m_pEvents = std::make_unique<CRestaurantRecordView>();
  m_pEvents->Create(this, 383, 230, 280, 122);
  RestaurantRequest(12);
  RestaurantRequest(17);
  UpdateRecord();
  UpdateEvent();
  RestaurantRequest(2, 0, 0, 0, ownName);
  // Drops the own menu lists once a new menu has been asked for. CountDishes is not affected, as
  // it reads m_menuEntries.
  OwnRestaurant().m_fullMenu.clear();
  OwnRestaurant().m_shownMenu.clear();
}

void CRestaurantInfoWnd::CountDishes() {
  const auto& entries = Shown().m_menuEntries;
  // Recounted on each draw, so the number follows a newly arrived menu without a message of its
  // own.
  m_nDishesOnOffer = static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [](const MenuEntryWire& entry) { return entry.IsServable(); }));
}

void CRestaurantInfoWnd::UpdateRecord() {
  if (m_pRecords != nullptr) m_pRecords->SetLines(OwnRestaurant().m_recordLines);
}

void CRestaurantInfoWnd::UpdateEvent() {
  if (m_pEvents != nullptr) m_pEvents->SetLines(OwnRestaurant().m_eventLines);
}

// Refreshes the income lists for the selected tab and then the scale of the chart. Runs on
// creation, on a tab click and when the answer to request 35 arrives.
void CRestaurantInfoWnd::SwitchPayoffType() {
  TRACE_SCOPE("CRestaurantInfoWnd::SwitchPayoffType");
  const CRestaurant& shown = Shown();
  switch (GetPeriod()) {
    case kWeek: shown.GetCurve1(m_first); break;
    case kFourWeeks: shown.GetCurve2(m_first); break;
    default:
      // The day is the one period that fills m_second, with the own restaurant's income; DrawCurve
      // draws that list just for the day of a visited restaurant.
      shown.GetCurve0(m_first);
      OwnRestaurant().GetCurve0(m_second);
      break;
  }
  // A list counts only when it holds income; without any the axis stays as it was.
  long long axis = 0;
  // Both curves share one axis, so it takes the larger of the two maxima; with a scale each, their
  // heights could not be compared.
  for (const std::vector<DWORD>* list : {&m_first, &m_second}) {
    if (std::any_of(list->begin(), list->end(), [](DWORD value) { return value != 0; }))
      axis = std::max<long long>(axis, GetChartMaxValue(ChartValues(*list)));
  }
  if (axis != 0) m_nAxisMax = axis;
}

// Opens an edit box while renames are left, otherwise explains how to get more. Nothing is renamed
// or counted down here: the box is merely opened under the answer code kRestaurantRenameAnswer.
void CRestaurantInfoWnd::OnRename() {
  TRACE_SCOPE("CRestaurantInfoWnd::OnRename");
  const WORD left = OwnRestaurant().GetInfo().renamesLeft;
  if (left != 0)
    g_MsgBoxMgr.PopEditBox(Fmt("剩余修改次数:%d", left).c_str(), kRestaurantRenameAnswer, 0, nullptr, false, 0, 0, 0, nullptr);
  else
    g_MsgBoxMgr.PopSimpleAlert("您的剩余修改次数为0,不能修改!请去商城购买“餐厅命名卡”增加命名次数", 0, 0, nullptr, false);
}

bool CRestaurantInfoWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantInfoWnd::Msg");
  if (code == kNtClicked) {
    CControl* sender = ParamCtrl(second);
    // The null test matters because a button field may itself be null, and a message without a
    // sender would then match it.
    if (sender != nullptr && sender == m_pRename) {
      OnRename();
      return true;
    }
    if (sender != nullptr && sender == m_pTabs) {
      SwitchPayoffType();
      return true;
    }
    if (sender != nullptr && sender == m_pNews) {
      PushFrameMsg(kRestaurantWndCmd, kNewsNotice, CtrlParam(this));
      return true;
    }
    // Swallows the click, as the button has no function yet.
    if (sender != nullptr && sender == m_pPlaceholder) return true;
  }
  // Data notices for this page. The message counts as handled even when second names none of the
  // three parts.
  if (code == kRestaurantWndCmd && first == 126) {
    if (second == 35) SwitchPayoffType();
    else if (second == 12) UpdateRecord();
    else if (second == 18) UpdateEvent();
    return true;
  }
  return CRestaurantContainer::Msg(code, first, second);
}

bool CRestaurantInfoWnd::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRestaurantInfoWnd::OnMouseMove");
  // The tip is built anew on each move, so a pointer that has left both areas leaves no old lines
  // behind.
  g_MultiLineTip.Reset();
  if (PointInRect(x, y, kFameArea[0], kFameArea[1], kFameArea[2], kFameArea[3])) {
    g_MultiLineTip.AddLine(4, "餐厅的总知名度");
    for (const char* line : {"餐厅的总知名度是餐厅所有设备、", "员工、上架菜谱知名度的总和。", "餐厅的总知名度越高，客流量越高！"})
      g_MultiLineTip.AddLine(9, line);
  } else if (PointInRect(x, y, kSatisfactionArea[0], kSatisfactionArea[1], kSatisfactionArea[2],
                         kSatisfactionArea[3])) {
    g_MultiLineTip.AddLine(4, "顾客满意度");
    for (const char* line : {"顾客满意度是1小时内顾客对您餐厅", "菜的质量的满意程度，会对餐厅的", "客流量造成影响。"})
      g_MultiLineTip.AddLine(9, line);
    int colour = 1;
    const char* verdict = SatisfactionVerdict(Shown().GetInfo().satisfaction, colour);
    g_MultiLineTip.AddLabelLine(1, "当前影响:", colour, verdict);
  }
  return CRestaurantContainer::OnMouseMove(x, y);
}

void CRestaurantInfoWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantInfoWnd::OnDraw");
  CountDishes();
  DrawRestaurantBlock();
  DrawAchievements();
  DrawCurve();
}

void CRestaurantInfoWnd::DrawRestaurantBlock() {
  CRestaurant& shown = Shown();
  const RestaurantInfo& info = shown.GetInfo();
  CSelfHelper::DrawPortait(this, 47, 70, 64, 64, info.ownerLookA, info.ownerLookB, info.ownerSex, 0.8f);
  // The name is a fixed-size field, so its size goes along to bound the read; CutText then limits
  // the length shown.
  DrawString(120, 50, CutText(WireText(info.name, sizeof info.name), 31).c_str(), kYellow, 0, 0, 0, 1);
  DrawString(120, 72, Fmt("等级：%d", info.level).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(120, 87, Fmt("老板：%s", WireText(info.ownerName, sizeof info.ownerName).c_str()).c_str(), kWhite, 0, 0, 0,
             1);
  DrawString(120, 104, Fmt("资金：%u", info.funds).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(120, 122, Fmt("知名度：%u", info.fame).c_str(), kWhite, 0, 0, 0, 1);
  // Stored in tenths: 873 is shown as 87.3.
  DrawString(120, 140, Fmt("顾客满意度：%.1f", info.satisfaction * 0.1).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(417, 367, Fmt("厨师：%d/%d", shown.CountChefs(), MaxChefs(info.level)).c_str(), kGreen, 0, 0, 0, 1);
  DrawString(564, 367, Fmt("服务员：%d/%d", shown.CountWaiters(), MaxWaiters(info.level)).c_str(), kGreen, 0, 0, 0, 1);
}

void CRestaurantInfoWnd::DrawAchievements() {
  const CRestaurant& shown = Shown();
  const RestaurantInfo& info = shown.GetInfo();
  DrawString(494, 20, "成就一览", kValueA, 0, 0, 0, 1);
  DrawString(494, 213, "特殊事件", kRed, 0, 0, 0, 1);
  std::vector<DWORD> week;
  shown.GetCurve1(week);
  // The week's list ends with yesterday, matching the chart label at its right end. An empty list
  // counts as no income.
  const DWORD yesterdayIncome = week.empty() ? 0 : week.back();
  const DWORD yesterdayGuests = ReadRecordU16(info.unread253, sizeof info.unread253, 0);
  // Whole-number division: 1250 income from 60 guests shows 20. Without guests the result is 0,
  // which also avoids dividing by zero.
  const DWORD average = yesterdayGuests == 0 ? 0 : yesterdayIncome / yesterdayGuests;
  // The values are kept as strings in the rows so that the pointers passed to DrawStringPair stay
  // valid through the loop. The first four rows are totals, the last three concern yesterday and
  // have their own colour.
  const struct {
    int y;
    const char* label;
    std::string value;
    DWORD labelColour;
    DWORD valueColour;
  } rows[] = {
      {42, "累计资金: ", FormatThousands(info.accumulatedFunds), kLabelA, kValueA},
      {63, "累计客流量: ", Fmt("%u人", info.accumulatedGuests), kLabelA, kValueA},
      {84, "上架菜数: ", Fmt("%d", m_nDishesOnOffer), kLabelA, kValueA},
      {105, "刷盘数量: ", Fmt("%u", info.dishesWashed), kLabelA, kValueA},
      {126, "昨日盈利: ", Fmt("%u资金", yesterdayIncome), kLabelB, kLabelB},
      {147, "昨日客流量: ", Fmt("%u人", yesterdayGuests), kLabelB, kLabelB},
      {168, "人均消费: ", Fmt("%u资金", average), kLabelB, kLabelB},
  };
  for (const auto& row : rows)
    DrawStringPair(kPairX, row.y, kPairWidth, row.label, 0, row.labelColour, row.value.c_str(), row.valueColour, 0, 0,
                   0, 1);
}

void CRestaurantInfoWnd::DrawCurve() {
  TRACE_SCOPE("CRestaurantInfoWnd::DrawCurve");
  DrawStringAlign(0, 354, 71, "0", 2, kGreen, 0, 0, 0, 1);
  DrawStringAlign(0, 231, 71, Fmt("%lld", m_nAxisMax).c_str(), 2, kGreen, 0, 0, 0, 1);
  const int period = GetPeriod();
  constexpr struct {
    int period;
    int x;
    const char* text;
  } kLabels[] = {{kDay, 50, "昨日0时"},   {kDay, 165, "昨天12时"},  {kDay, 275, "昨天24时"},  {kWeek, 55, "7天前"},
                 {kWeek, 174, "4天前"},   {kWeek, 291, "昨天"},     {kFourWeeks, 55, "4周前"}, {kFourWeeks, 130, "3周前"},
                 {kFourWeeks, 205, "2周前"}, {kFourWeeks, 291, "上周"}};
  for (const auto& label : kLabels) {
    if (label.period == period) DrawString(label.x, 372, label.text, kWhite, 0, 0, 0, 1);
  }
  // Clears the tip of the previous frame; DrawPointTips sets it again if the pointer still rests
  // on a point.
  SetTips(nullptr);
  std::vector<D3DVECTOR> points;
  // The chart takes screen coordinates, hence the added window position, while the texts around it
  // are placed relative to the window.
  DrawCurveChart(m_nScreenX + kIncomeChartLeft, m_nScreenY + kIncomeChartBottom, kIncomeChartWidth, kIncomeChartHeight,
                 ChartValues(m_first), m_nAxisMax, kMagenta, kInterface, kShownPoint, points);
  DrawPointTips(points, m_first);
  // The legend and the second curve belong to the day of a visited restaurant; other views end
  // here.
  if (IsOwn() || period != kDay) return;
  DrawTextureByNum(120, 178, kMyPoint, kInterface, kWhite);
  DrawString(135, 176, "我的收入", kWhite, 0, 0, 0, 1);
  DrawTextureByNum(200, 178, kShownPoint, kInterface, kWhite);
  const std::string name = WireText(Shown().GetInfo().name, sizeof Shown().GetInfo().name);
  DrawString(215, 176, name.c_str(), kYellow, 0, 0, 0, 1);
  // The suffix starts right after the name, whose drawn width is added to the name's x.
  DrawString(215 + STRLEN(name.c_str(), 1), 176, "的收入", kWhite, 0, 0, 0, 1);
  // The points vector is passed on to the second chart, so the tips of the first curve had to be
  // looked up before this call.
  DrawCurveChart(m_nScreenX + kIncomeChartLeft, m_nScreenY + kIncomeChartBottom, kIncomeChartWidth, kIncomeChartHeight,
                 ChartValues(m_second), m_nAxisMax, kCyan, kInterface, kMyPoint, points);
  DrawPointTips(points, m_second);
}

// Sets cursor and tip when the pointer is on one of the curve's points and leaves both alone
// otherwise. The second curve is tested last, so its tip wins where two points overlap. The points
// must come from the chart drawn with the same values.
void CRestaurantInfoWnd::DrawPointTips(const std::vector<D3DVECTOR>& points, const std::vector<DWORD>& values) {
  std::string tip;
  if (!FindPointTip(points, values, GetPeriod() == kDay, tip)) return;
  SetCursor(-1, this);
  SetTips(tip.c_str());
}
