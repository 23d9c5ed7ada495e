/*
 * Draws the daily tasks straight from g_GardenMgr.m_tasks and keeps no copy. OnCreate sets up the
 * bar and the table, then sends the request; the redraw message leads to UpdateTask, which fits
 * the scroll range to the new count. OnDraw takes the bar's position as the index of the first
 * row, so scrolling needs no state of its own.
 */
#include "garden/GardenTaskWnd.h"

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenTaskWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenTaskWnd, CGardenTaskWnd::kSkin)

namespace {

constexpr int kTaskRequest = 40;
constexpr int kTaskScrollSkin = 115;
constexpr DWORD kHoverText = 0xF0BBE9C1;

}  // namespace

void CGardenTaskWnd::OnCreate() {
  TRACE_SCOPE("CGardenTaskWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(564, 4, 1);
  AddButton(144, 373, &m_pOk, 4, true, true, nullptr);
  AddButton(370, 373, &m_pCancel, 5, true, true, nullptr);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 555, 89, 20, 240, kTaskScrollSkin);
  m_pScroll->SetPos(0);
  CentreIn(*this);
  InitList();
  RequestTask();
}

void CGardenTaskWnd::InitList() {
  m_table.Init(25, 94, 25 + 555, 94 + 364, 27.0f, kRows, 1);
  for (const int width : {320, 102, 102}) m_table.AddColumn(width);
  SetTextColours(kWhite);
}

// White is the normal colour and brings separate hover and selection colours. Any other colour is
// used for all three, so a red or green state stays readable as such on a hovered or selected row.
void CGardenTaskWnd::SetTextColours(DWORD colour) {
  m_table.m_dwTextColour = colour;
  m_table.m_dwHoverColour = colour == kWhite ? kHoverText : colour;
  m_table.m_dwSelectedColour = colour == kWhite ? kGreen : colour;
}

void CGardenTaskWnd::RequestTask() { GardenRequest(kTaskRequest); }

void CGardenTaskWnd::UpdateTask() {
  TRACE_SCOPE("CGardenTaskWnd::UpdateTask");
  const int count = static_cast<int>(g_GardenMgr.m_tasks.size());
  // An empty list leaves the bar alone; OnDraw then shows its notice and returns before reading
  // the position.
  if (count == 0 || m_pScroll == nullptr) return;
  // The range is the highest first row: 12 tasks give 3, so the last view shows indexes 3 to 11.
  // Nine or fewer give 0.
  m_pScroll->SetRange(count >= kRows + 1 ? count - kRows : 0);
  m_pScroll->SetPos(0);
}

bool CGardenTaskWnd::OnMouseMove(int x, int y) {
  int row = 0, column = 0;
  // Off the rows, the hover mark is cleared, or the last row would stay lit.
  if (!m_table.HitTest(x, y, row, column)) m_table.m_nHoverRow = -1;
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CGardenTaskWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenTaskWnd::Msg");
  if (code == kTaskWndId && first == kRedraw) {
    UpdateTask();
    return true;
  }
  const CControl* sender = ParamCtrl(second);
  // All three buttons just close, since the window has nothing to apply.
  if (code == kNtClicked && sender != nullptr && (sender == m_pOk || sender == m_pCancel || sender == m_pCloseBtn)) {
    TellParentClose(*this);
    return true;
  }
  // Nothing is stored, because OnDraw reads the position from the bar itself.
  if (code == kNtScrollPos && sender != nullptr && sender == m_pScroll) return true;
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGardenTaskWnd::OnDraw() {
  TRACE_SCOPE("CGardenTaskWnd::OnDraw");
  static constexpr char kTitle[] = "花园每日任务";
  DrawString((m_nWidth - STRLEN(kTitle, 1)) / 2, 13, kTitle, kWhite, 0, 0, 0, 1);
  DrawString(165, 74, "任务内容", kWhite, 0, 0, 0, 1);
  DrawString(374, 74, "完成情况", kWhite, 0, 0, 0, 1);
  DrawString(490, 74, "奖励", kWhite, 0, 0, 0, 1);
  const auto& tasks = g_GardenMgr.m_tasks;
  if (tasks.empty()) {
    static constexpr char kEmpty[] = "当前没有花园每日任务";
    DrawString(290 - STRLEN(kEmpty, 1) / 2, 205, kEmpty, kYellow, 0, 0, 0, 1);
    return;
  }
  const int first = m_pScroll != nullptr ? m_pScroll->GetPos() : 0;
  for (int row = 0; row < kRows; ++row) {
    const std::size_t index = static_cast<std::size_t>(first + row);
    // Stops at the end of a list that does not fill the nine rows.
    if (index >= tasks.size()) break;
    DrawTaskLine(row, tasks[index]);
  }
}

void CGardenTaskWnd::DrawTaskLine(int row, const GardenTaskEntry& task) {
  const int x = m_nScreenX;
  const int y = m_nScreenY;
  m_table.DrawCell(x, y, row, 0, task.text.c_str(), kTextBytes, false);
  if (task.state == 0 || task.state == 1) {
    // DrawCell takes its colours from the table, so they are set for this one cell and put back to
    // white for the cells that follow. A state other than 0 or 1 leaves the cell empty.
    SetTextColours(task.state == 0 ? kRed : kGreen);
    m_table.DrawCell(x, y, row, 1, task.state == 0 ? "未完成" : "已完成", -1, true);
    SetTextColours(kWhite);
  }
  const char* formats[] = {"%d点爱心", "%d点财富", "%d经验球", "%d个转基因种子"};
  // Kinds count from 1 and the formats from 0, so kind 2 takes the second format. The range test
  // keeps other kinds from reading outside the array; their cell stays empty.
  if (task.rewardKind >= 1 && task.rewardKind <= 4)
    m_table.DrawCell(x, y, row, 2, Fmt(formats[task.rewardKind - 1], task.rewardAmount).c_str(), -1, true);
}
