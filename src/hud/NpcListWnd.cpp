/*
 * Fills a table with the NPCs of one map and keeps the table, the scroll bar and its own row
 * numbers in step. The NPCs are a copy in m_npcs: GetNpc loads it for the chosen map, OnSearch
 * shrinks it in place, and both end in ShowList, which resets scrolling and selection. Selected
 * and hovered rows count from the first visible row, so m_nTop is added to reach an entry of
 * m_npcs. Msg turns the notices of the child controls into these calls.
 */
#include "hud/NpcListWnd.h"

#include <algorithm>
#include <cstdio>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "hud/HudRoot.h"
#include "mainwnd/MsgBoxMgr.h"
#include "render/Packages.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "world/AutoFindNpc.h"
#include "world/MapCellGrid.h"

IMPLEMENT_TAGCLASS(CNpcListWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CNpcListWnd, CNpcListWnd::kSkin)

namespace {

constexpr int kNpcRowHeight = 26;
// Ten rows of 26 fill the height, 348 - 88 = 260, and the three column widths add up to the width,
// 332 - 22 = 310.
constexpr RECT kTable{22, 88, 332, 348};
constexpr int kNpcColumnWidths[3] = {110, 110, 90};
constexpr int kRowBackground = 7746;
constexpr int kHoverBackground = 7747;
constexpr int kSelectedBackground = 7748;
constexpr POINT kRowBackPlace{20, 87};
constexpr DWORD kHoverRowText = 0xF0BBE9C1;
constexpr DWORD kSelectedText = 0xFF00FF00;
constexpr int kSearchLimit = 17;
constexpr std::size_t kSearchBytes = 63;
constexpr std::size_t kCellBytes = 63;
constexpr std::size_t kCoordinateBytes = 14;
constexpr char kMapTip[] = "选择查找NPC的地图";

std::string Cut(const std::string& text, std::size_t bytes) { return text.substr(0, GbkFitLength(text, bytes)); }

}  // namespace

void CNpcListWnd::OnCreate() {
  TRACE_SCOPE("CNpcListWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(344, 3, 1);
  m_pMapChooser = new CChoiceEdit;
  AddControl(m_pMapChooser, -1);
  m_pMapChooser->Create(this, 2, -1, 0xFFFFFFFF, 1, 109, 35, 145, 20);
  m_pMapChooser->m_bTypingAllowed = 0;
  m_pMapChooser->SetTips(kMapTip);
  m_pMapButton = CCtrlButtonS::AddTo(this, 282, 41, 405, kMapTip);
  m_pSearch = new CCtrlEdit;
  AddControl(m_pSearch, -1);
  m_pSearch->Create(this, 1, -1, 0xFFFFFFFF, 1, 158, 358, 125, 20);
  m_pSearch->SetMaxLen(kSearchLimit);
  m_pSearch->SetTips("输入需要查找的NPC名称");
  m_pSearchButton = CCtrlButtonS::AddTo(this, 293, 359, 776, "搜索需要您查找的NPC");
  m_pFind = CCtrlButtonS::AddTo(this, 130, 387, 777, "自动寻找指定的NPC");
  m_pScroll = new CCtrlScroll(CCtrlScroll::kFactorySkin);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 342, 61, 20, 288, CCtrlScroll::kFactorySkin);
  m_pScroll->SetPos(0);
  m_table.Init(kTable.left, kTable.top, kTable.right, kTable.bottom, static_cast<float>(kNpcRowHeight), kRows, 1);
  for (const int width : kNpcColumnWidths) m_table.AddColumn(width);
  m_table.m_dwHoverColour = kHoverRowText;
  m_table.m_dwSelectedColour = kSelectedText;
  // Left at 0, since DrawRows puts its own pictures behind the rows.
  m_table.m_dwHoverBackground = 0;
  m_table.m_dwSelectedBackground = 0;
  // Comes last, as it sets the chooser's text, the scroll range and the table's row count.
  InitNpcMap();
}

void CNpcListWnd::InitNpcMap() {
  InitMap();
  GetNpc();
}

void CNpcListWnd::InitMap() {
  TRACE_SCOPE("CNpcListWnd::InitMap");
  m_maps.clear();
  // The order of m_maps is the order of the choices in OnPopMap, and OnSetMap relies on it to turn
  // a choice back into a map.
  for (const auto& [number, map] : g_NpcListMgr.GetMaps()) m_maps.push_back(map);
  if (!m_maps.empty() && g_pMapCellGrid != nullptr) {
    const auto current = static_cast<WORD>(g_pMapCellGrid->GetMapNumber());
    const auto found = std::find_if(m_maps.begin(), m_maps.end(),
                                    [current](const CMapNode& map) { return static_cast<WORD>(map.m_index) == current; });
    if (found != m_maps.end()) {
      // The current map is noted here alone; OnSetMap changes just the chosen one, and OnFindSoon
      // compares the two.
      m_wChosenMap = m_wCurrentMap = current;
      m_pMapChooser->SetText(found->m_name.c_str());
      return;
    }
  }
  // Without maps, grid or an entry for the current map, both map numbers stay as they were, and
  // InitNpcMap still goes on to GetNpc.
  HudFrameMsg(kId, 0, 0);
}

// Shows a list from its top with nothing selected. GetNpc passes -1 when it found nothing, which
// also sets the table's first row to -1; a search without a match passes 0. The scroll range is
// the number of rows beyond the ten visible: 25 NPCs give 15, 7 give 0.
void CNpcListWnd::ShowList(int count) {
  m_nTop = 0;
  m_nSelRow = m_nSelColumn = m_nHoverRow = m_nHoverColumn = -1;
  m_table.m_nRowCount = count;
  m_table.m_nFirstRow = count < 0 ? -1 : 0;
  m_table.m_nSelectedRow = m_table.m_nSelectedColumn = -1;
  m_pScroll->SetRange(std::max(count - kRows, 0));
  m_pScroll->SetPos(0);
}

void CNpcListWnd::GetNpc() {
  TRACE_SCOPE("CNpcListWnd::GetNpc");
  // Cleared first, so that the earlier map's NPCs don't remain when the lookup fails.
  m_npcs.clear();
  if (g_NpcListMgr.GetNpc(m_wChosenMap, m_npcs) && !m_npcs.empty()) {
    ShowList(static_cast<int>(m_npcs.size()));
    return;
  }
  m_nEmptyState = 0;
  ShowList(-1);
}

void CNpcListWnd::OnPopMap() {
  TRACE_SCOPE("CNpcListWnd::OnPopMap");
  CEditPoper::ClearChoice();
  for (const CMapNode& map : m_maps) CEditPoper::PushChoice(map.m_name.c_str(), 0xFFFFFFFF);
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(m_pMapChooser));
}

void CNpcListWnd::OnSetMap(int index) {
  TRACE_SCOPE("CNpcListWnd::OnSetMap");
  if (index < 0 || static_cast<std::size_t>(index) >= m_maps.size()) return;
  m_wChosenMap = static_cast<WORD>(m_maps[static_cast<std::size_t>(index)].m_index);
  GetNpc();
}

void CNpcListWnd::OnSearch() {
  TRACE_SCOPE("CNpcListWnd::OnSearch");
  std::string text = Cut(m_pSearch->GetText(), kSearchBytes);
  // Only the byte 0x20 goes; the second byte of a GBK character is 0x40 or more, so no character
  // is split. A text of spaces alone counts as empty.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  if (text.empty()) {
    g_MsgBoxMgr.PopSimpleAlert("请输入要搜索的内容", 0, 0, nullptr, false);
    return;
  }
  // The list of the chosen map narrows; the chosen map stays what the list shows.
  std::erase_if(m_npcs, [&text](const CNpcNode& npc) { return npc.m_name.find(text) == std::string::npos; });
  // Selects the "no match" text in DrawRows. The removed entries come back only when GetNpc loads
  // a map again.
  if (m_npcs.empty()) m_nEmptyState = 1;
  ShowList(static_cast<int>(m_npcs.size()));
}

int CNpcListWnd::ShownRows() const { return std::min(kRows, static_cast<int>(m_npcs.size()) - m_nTop); }

void CNpcListWnd::OnFindSoon() {
  TRACE_SCOPE("CNpcListWnd::OnFindSoon");
  if (m_nSelRow < 0 || m_nSelRow >= ShownRows()) {
    g_MsgBoxMgr.PopSimpleAlert("请选择要寻找的NPC", 0, 0, nullptr, false);
    return;
  }
  if (m_wChosenMap != m_wCurrentMap) {
    g_MsgBoxMgr.PopSimpleAlert("自动寻找NPC功能仅限于当前地图使用", 0, 0, nullptr, false);
    return;
  }
  // The selected row is relative to the top: top 5 and row 2 mean entry 7.
  const std::size_t index = static_cast<std::size_t>(m_nTop + m_nSelRow);
  if (index >= m_npcs.size()) return;
  const CNpcNode& npc = m_npcs[index];
  WalkToNpc(m_wCurrentMap, npc.m_x, npc.m_y, g_NpcListMgr.GetMapName(m_wCurrentMap).c_str(), npc.m_name.c_str());
}

void CNpcListWnd::ScrollMove() {
  TRACE_SCOPE("CNpcListWnd::ScrollMove");
  const int top = m_pScroll->GetPos();
  if (m_nSelRow >= 0) {
    // Moves the row against the scroll so that it stays on the same NPC: row 4 becomes 2 when the
    // top goes from 3 to 5. This needs the old m_nTop, which is overwritten only afterwards, so
    // the visible count is worked out from the new top and not by ShownRows. A selection that
    // leaves the view is dropped.
    m_nSelRow += m_nTop - top;
    if (m_nSelRow < 0 || m_nSelRow >= std::min(kRows, static_cast<int>(m_npcs.size()) - top)) m_nSelRow = -1;
  }
  m_nTop = top;
  m_table.m_nFirstRow = top;
  m_table.m_nSelectedRow = m_nSelRow;
}

bool CNpcListWnd::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CNpcListWnd::OnMouseMove");
  int row = -1;
  int column = -1;
  m_table.HitTest(x, y, row, column);
  // The blank rows below a short list don't count as hovered.
  const bool hit = row >= 0 && row < ShownRows() && column >= 0 && column <= 2;
  m_nHoverRow = hit ? row : -1;
  m_nHoverColumn = hit ? column : -1;
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CNpcListWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CNpcListWnd::OnLeftButtonUp");
  int row = -1;
  int column = -1;
  if (m_table.SelectAt(x, y, row, column)) {
    m_nSelRow = row;
    m_nSelColumn = column;
  } else {
    // A click that selects nothing keeps the earlier selection, so the table's row is set back
    // from the window's.
    m_table.m_nSelectedRow = m_nSelRow;
  }
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

bool CNpcListWnd::OnLeftButtonDClick(int x, int y) {
  TRACE_SCOPE("CNpcListWnd::OnLeftButtonDClick");
  // Uses the row that an earlier button release selected; without one, OnFindSoon's alert doesn't
  // appear.
  if (m_nSelRow >= 0) OnFindSoon();
  return CCtrlWindowSAuto::OnLeftButtonDClick(x, y);
}

bool CNpcListWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CNpcListWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pMapButton) {
      OnPopMap();
      return true;
    }
    if (sender == m_pSearchButton) {
      OnSearch();
      return true;
    }
    if (sender == m_pFind) {
      OnFindSoon();
      return true;
    }
  }
  if (code == kNtScrollPos && sender == m_pScroll) {
    ScrollMove();
    return true;
  }
  // The first parameter is the index of the choice, in the order OnPopMap pushed them.
  if (code == kNtChoiceTaken && sender == m_pMapChooser) {
    OnSetMap(static_cast<int>(first));
    return true;
  }
  if (code == kNtChoiceFill && sender == m_pMapChooser) {
    OnPopMap();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CNpcListWnd::DrawRows() {
  for (int row = 0; row < kRows; ++row) {
    // The selected row is skipped, as it gets its own background below. Row 3 lies at 87 + 26 * 3
    // = 165.
    if (row != m_nSelRow) DrawTextureByNum(kRowBackPlace.x, kRowBackPlace.y + kNpcRowHeight * row, kRowBackground,
                                           kInterfacePackage, 0xFFFFFFFF);
  }
  if (m_npcs.empty()) {
    DrawStringAlign(178, 92, 0, m_nEmptyState == 0 ? "本地图没有NPC" : "没有找到该NPC", 1, kYellow, 0, 0, 0, 1);
    return;
  }
  if (m_nHoverRow >= 0) DrawTextureByNum(kRowBackPlace.x, kRowBackPlace.y + kNpcRowHeight * m_nHoverRow, kHoverBackground,
                                         kInterfacePackage, 0xFFFFFFFF);
  // Drawn after the hover background, so a row that is both hovered and selected looks selected.
  if (m_nSelRow >= 0) DrawTextureByNum(kRowBackPlace.x, kRowBackPlace.y + kNpcRowHeight * m_nSelRow, kSelectedBackground,
                                       kInterfacePackage, 0xFFFFFFFF);
  m_table.m_nHoverRow = m_nHoverRow;
  m_table.m_nSelectedRow = m_nSelRow;
  for (int row = 0; row < ShownRows(); ++row) {
    const CNpcNode& npc = m_npcs[static_cast<std::size_t>(m_nTop + row)];
    // Two ints take at most 11 characters each, which with the colon and the closing zero makes 24
    // bytes.
    char place[32];
    std::snprintf(place, sizeof place, "%d:%d", npc.m_x, npc.m_y);
    m_table.DrawCell(m_nScreenX, m_nScreenY, row, 0, Cut(npc.m_name, kCellBytes).c_str(), -1, true);
    m_table.DrawCell(m_nScreenX, m_nScreenY, row, 1, Cut(npc.m_job, kCellBytes).c_str(), -1, true);
    m_table.DrawCell(m_nScreenX, m_nScreenY, row, 2, Cut(place, kCoordinateBytes).c_str(), -1, true);
  }
}

void CNpcListWnd::OnDraw() {
  TRACE_SCOPE("CNpcListWnd::OnDraw");
  DrawString(160, 14, "查找NPC", 0xFFFFFFFF, 0, 0, 0, 1);
  DrawString(59, 70, "NPC名称", 0xFFFFFFFF, 0, 0, 0, 1);
  DrawString(168, 70, "职业介绍", 0xFFFFFFFF, 0, 0, 0, 1);
  DrawString(278, 70, "坐标", 0xFFFFFFFF, 0, 0, 0, 1);
  DrawRows();
}
