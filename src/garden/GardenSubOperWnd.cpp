/*
 * Fills a hover panel with buttons for one group of operations and turns a click into a tool of
 * the garden window. SetOperType builds the buttons into m_entries and places the panel over the
 * operation button; Msg finds the clicked entry there and passes its func to OnClickSubFunc. Hide
 * only takes the panel off the screen and keeps group and buttons, so the same group can return
 * without a rebuild. ClearSubFunc drops both, and the next SetOperType builds afresh.
 */
#include "garden/GardenSubOperWnd.h"

#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/GardenUi.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "ui/ButtonS.h"
#include "ui/MultiLineTip.h"

using namespace garden;

namespace {

constexpr int kSpacing = 50;
constexpr int kHeight = 40;
constexpr int kCaptionOffset = 38;
constexpr int kWaterGuideAim = 3;
constexpr int kLineColour = 1;
constexpr int kSecondColour = 3;

}  // namespace

// The panel starts hidden and without size; ArrangeSubPos gives it its size once there are
// buttons.
void CGardenSubOperWnd::OnCreate() {
  TRACE_SCOPE("CGardenSubOperWnd::OnCreate");
  ReSize(0, 0);
  SetShow(false);
}

bool CGardenSubOperWnd::OnMouseMove(int x, int y) {
  CControlContainer::OnMouseMove(x, y);
  return true;
}

bool CGardenSubOperWnd::OnMouseEnter(int x, int y) {
  SetShow(true);
  SetEnable(true);
  return CControlContainer::OnMouseEnter(x, y);
}

bool CGardenSubOperWnd::OnMouseOut(int x, int y, CControl* newHover) {
  Hide();
  return CControl::OnMouseOut(x, y, newHover);
}

void CGardenSubOperWnd::Hide() {
  SetShow(false);
  SetEnable(false);
}

// Leaving a button hides the panel, even when the pointer only moves on to the next button, so
// entering one has to show and enable it again.
bool CGardenSubOperWnd::OnMouseEnterChild(CControl* child) {
  SetShow(true);
  SetEnable(true);
  const auto* button = dynamic_cast<CCtrlButtonS*>(child);
  if (button != nullptr && button->m_nButtonType == kStealStatus) {
    // The multi-line tip is shared, so lines from its last user are cleared first.
    g_MultiLineTip.Reset();
    const std::vector<std::string> lines = StealStatusLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Without a next level there are at most six lines; with one there are at least ten. More
      // than six therefore means that the last line tells of the next level, and it gets the
      // second colour.
      const bool last = lines.size() > 6 && i + 1 == lines.size();
      g_MultiLineTip.AddLine(i == 0 ? kTitleColour : last ? kSecondColour : kLineColour, lines[i]);
    }
  }
  return true;
}

bool CGardenSubOperWnd::OnMouseLeaveChild(CControl*, CControl*) {
  Hide();
  return true;
}

std::vector<std::string> CGardenSubOperWnd::StealStatusLines() {
  const GardenInfo& info = g_GardenMgr.m_ownInfo;
  const int s = info.stealLevel;
  // The stored level counts from 0 and the table from 1: a stored 0 reads entry 1 as the current
  // level and entry 2 as the next. Entry 1 is also the 100 per cent mark for recovery speed. At
  // the top level next is null, which ends the text early below.
  const CStealLevel* cur = g_XmlGardenMgr.GetStealLevel(s + 1);
  const CStealLevel* next = g_XmlGardenMgr.GetStealLevel(s + 2);
  const CStealLevel* base = g_XmlGardenMgr.GetStealLevel(1);
  if (cur == nullptr || base == nullptr) return {};
  const int c = info.doubleStaminaSeconds != 0 ? 2 : 1;
  // A level without daily recovery has no hours per point: the recovery part is left out.
  const auto recovery = [&](const char* format, int factor, const CStealLevel& level) {
    if (level.m_strengthDaily == 0 || base->m_strengthDaily == 0) return std::string();
    // The factor is made a double first, so the ratio is not cut to whole numbers. With factor 2,
    // a daily 15 and a base of 10 the speed is 300 per cent, and 24 / 15 / 2 gives 0.8 hours a
    // point.
    return Fmt(format,
               static_cast<int>(static_cast<double>(factor) * level.m_strengthDaily / base->m_strengthDaily * 100),
               24.0 / level.m_strengthDaily / factor);
  };
  std::vector<std::string> lines;
  lines.push_back("采摘状态");
  lines.push_back(Fmt("采摘术：%d级", s + 1));
  lines.push_back(next != nullptr ? Fmt("采摘经验值：%u/%d", info.stealExp, next->m_exp)
                                  : Fmt("采摘经验值：%u", info.stealExp));
  lines.push_back(Fmt("体力值：%d/%d", info.stamina, cur->m_strength));
  const std::string speed = recovery("体力恢复速度：%d%%(%.1f小时恢复1点)", c, *cur);
  if (!speed.empty()) lines.push_back(speed);
  lines.push_back(Fmt("采摘%d级以下土地作物成功率极高", s + 1));
  if (next == nullptr) return lines;
  lines.push_back("-------------------");
  lines.push_back("下一级");
  lines.push_back(Fmt("采摘术：%d级", s + 2));
  lines.push_back(Fmt("体力最大值：%d", next->m_strength));
  // The factor is 1 here, so a running double recovery counts in the current speed but not in this
  // one.
  const std::string nextSpeed = recovery("体力恢复速度提升至：%d%%(%0.1f小时恢复1点)", 1, *next);
  if (!nextSpeed.empty()) lines.push_back(nextSpeed);
  lines.push_back(Fmt("采摘%d级以下土地作物成功率极高", s + 2));
  return lines;
}

bool CGardenSubOperWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenSubOperWnd::Msg");
  if (code == kNtClicked && second != 0) {
    for (const Entry& entry : m_entries) {
      if (CtrlParam(entry.button) == second) {
        // OnClickSubFunc empties m_entries, so the loop must end right after it and entry must not
        // be used again.
        OnClickSubFunc(entry.func);
        return true;
      }
    }
  }
  return CControl::Msg(code, first, second);
}

void CGardenSubOperWnd::OnClickSubFunc(int func) {
  TRACE_SCOPE("CGardenSubOperWnd::OnClickSubFunc");
  auto* garden = m_pParent != nullptr ? dynamic_cast<CGardenWnd*>(m_pParent) : nullptr;
  // The picking status has no tool and gives -1: a click on it selects nothing but still closes
  // the panel.
  const int tool = func == kWater ? CGardenWnd::kToolWater
                   : func == kWeed ? CGardenWnd::kToolWeed
                   : func == kBugs ? CGardenWnd::kToolBugs
                   : func == kSteal ? CGardenWnd::kToolSteal
                                    : -1;
  if (garden != nullptr && tool >= 0) garden->SelectOper(tool);
  Hide();
  ClearSubFunc();
}

void CGardenSubOperWnd::SetOperType(int group, CControl* operButton) {
  TRACE_SCOPE("CGardenSubOperWnd::SetOperType");
  if (group == kNone) {
    ClearSubFunc();
    Hide();
    return;
  }
  SetShow(true);
  SetEnable(true);
  // The buttons of this group are already there, so showing the panel is enough. It is not moved
  // again, even if another operButton is passed.
  if (group == m_nGroup) return;
  ClearSubFunc();
  m_nGroup = group;
  if (group == kTending) {
    CreateSubFunc(kWater, "浇水");
    CreateSubFunc(kWeed, "锄草");
    CreateSubFunc(kBugs, "抓虫");
  } else {
    // Whose garden it is gets checked only when the group is built; a panel that is merely shown
    // again keeps its buttons.
    if (!g_GardenMgr.IsOwnGarden()) CreateSubFunc(kSteal, "采摘");
    CreateSubFunc(kStealStatus, "采摘状态");
  }
  ArrangeSubPos(operButton);
}

void CGardenSubOperWnd::CreateSubFunc(int func, const char* caption) {
  auto* button = new CCtrlButtonS();
  AddControl(button, -1);
  // The func doubles as the button type, by which OnMouseEnterChild knows the status button. The
  // position is provisional until ArrangeSubPos runs.
  button->Create(this, 0, 0, func, 1);
  button->SetText(caption);
  button->m_nCaptionOffsetY = kCaptionOffset;
  if (func == kWater) button->m_nGardenGuideAim = kWaterGuideAim;
  m_entries.push_back({button, func});
}

void CGardenSubOperWnd::ArrangeSubPos(CControl* operButton) {
  const int n = static_cast<int>(m_entries.size());
  if (n < 1 || operButton == nullptr) {
    Hide();
    ReSize(0, 0);
    return;
  }
  // The last button needs no gap of 10 after it: three buttons give 140 and stand at 0, 50 and
  // 100. Over an operation button at x 200 with width 60, the panel starts at 200 + 30 - 70 = 160
  // and so is centred on it.
  const int width = n * kSpacing - 10;
  SetShow(true);
  ReSize(width, kHeight);
  Move(operButton->m_nX + operButton->m_nWidth / 2 - width / 2, operButton->m_nY - 50);
  for (int i = 0; i < n; ++i) m_entries[static_cast<std::size_t>(i)].button->Move(i * kSpacing, 0);
}

void CGardenSubOperWnd::ClearSubFunc() {
  std::vector<Entry> entries;
  // The member list is emptied before the controls are removed, so code run by a removal cannot
  // reach a dying button through m_entries.
  entries.swap(m_entries);
  for (Entry& entry : entries) RemoveControlVar(entry.button);
  m_nGroup = kNone;
}

std::vector<int> CGardenSubOperWnd::GetFuncs() const {
  std::vector<int> funcs;
  for (const Entry& entry : m_entries) funcs.push_back(entry.func);
  return funcs;
}

// Gives null when the current group has no button for that func.
CCtrlButtonS* CGardenSubOperWnd::GetButton(int func) const {
  for (const Entry& entry : m_entries)
    if (entry.func == func) return entry.button;
  return nullptr;
}
