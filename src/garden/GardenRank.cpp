/*
 * Lists ranked players from raw byte entries held by g_GardenMgr and lets a double-click lead to a
 * player's garden. The tab, the scroll position and, on the plant tab, the text of the choice edit
 * together decide which entries are meant; GetCount, GetRow and OnDraw work them out anew on each
 * call, so no copy of a table has to be kept in step. ReadRow turns one entry into a RankRow for
 * both drawing and visiting. m_nHover is a row on screen, not a list index, so the scroll position
 * must be added before it is used to fetch an entry.
 */
#include "garden/GardenRank.h"

#include <algorithm>
#include <cstring>

#include "core/NumberHelpers.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "garden/XmlGardenMgr.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/MultiLineTip.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenRank, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenRank, CGardenRank::kSkin)

DWORD CGardenRank::s_dwLastRequest = 0;
// Tells "never asked" apart from a request at tick 0; without it, a window opened within 30
// seconds of system start would send nothing. Shared by all rank windows, like the tick beside it.
bool CGardenRank::s_bRequested = false;

namespace {

constexpr int kRankRequest = 25;
constexpr int kRowLeft = 23;
constexpr int kRowRight = 574;
constexpr int kRowTop = 91;
constexpr int kRowHeight = 27;
// The widths add up to 551, which from kRowLeft 23 ends exactly at kRowRight 574. Change them
// together, or the hover area no longer matches the columns.
constexpr int kColumnWidths[5] = {57, 119, 132, 91, 152};
constexpr DWORD kHoverBand = 0xFFC0C0C0;
constexpr std::size_t kRankNameBytes = 16;

constexpr const char* kTitles[CGardenRank::kTabs][5] = {
    {"名次", "角色名", "累计财富", "花园等级", "奖励"},
    {"名次", "角色名", "采摘果实", "采摘次数", "奖励"},
    {"名次", "角色名", "帮助务农次数", "爱心值", "奖励"},
    {"名次", "角色名", "累计访问次数", "昨日访问次数", "奖励"},
    {"名次", "角色名", "植物名称", "植物等级", "奖励"},
};

// Little-endian fields of an entry; a field that does not fit reads as 0 or empty.
long long Number(const BYTE* entry, std::size_t size, std::size_t at, std::size_t width) {
  // The width may be at most 4, the size of the DWORD filled below. Shorter fields leave the upper
  // bytes zero: the bytes 34 12 (hex) read as 0x1234, or 4660.
  if (at + width > size) return 0;
  DWORD value = 0;
  std::memcpy(&value, entry + at, width);
  return value;
}
// The end is exclusive and is cut to the entry's size, so a short entry yields a shortened text,
// and one that stops before the field an empty one.
std::string Text(const BYTE* entry, std::size_t size, std::size_t at, std::size_t end) {
  end = std::min(end, size);
  return at < end ? FieldName(entry + at, end - at) : std::string();
}

int ColumnX(int column) {
  int x = kRowLeft;
  for (int i = 0; i < column; ++i) x += kColumnWidths[i];
  return x;
}

}  // namespace

void CGardenRank::OnCreate() {
  TRACE_SCOPE("CGardenRank::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_nTab = 0;
  m_nHover = -1;
  SetCloseButton(m_nWidth - 33, 4, 1);
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 16, 36, 825, kTabs, m_nTab, 90, false);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 580, 110, 18, 230, kScrollSkin);
  CentreIn(*this);
  // Wrap-safe: the difference of two tick counts is the time between them.
  const DWORD now = GetTickCount();
  // Exactly 30000 ms is still too soon. A window that skips the request shows the tables
  // g_GardenMgr already holds.
  if (!s_bRequested || now - s_dwLastRequest > kRequestGapMs) {
    GardenRequest(kRankRequest);
    s_dwLastRequest = now;
    s_bRequested = true;
  }
  SetFocus();
}

std::string CGardenRank::ChosenPlant() const {
  const char* text = m_pPlantChoice != nullptr ? m_pPlantChoice->GetText() : nullptr;
  return text != nullptr ? text : kAllPlants;
}

int CGardenRank::GetCount() const {
  switch (m_nTab) {
    case 0: return static_cast<int>(g_GardenMgr.m_wealthRank.size());
    case 1: return static_cast<int>(g_GardenMgr.m_stealRank.size());
    case 2: return static_cast<int>(g_GardenMgr.m_helpRank.size());
    case 3: return static_cast<int>(g_GardenMgr.m_visitRank.size());
    default: {
      // Uses find rather than operator[], which would add an empty table for every name typed into
      // the edit; an unknown name simply counts 0 rows.
      const auto found = g_GardenMgr.m_plantRanks.find(ChosenPlant());
      return found == g_GardenMgr.m_plantRanks.end() ? 0 : static_cast<int>(found->second.size());
    }
  }
}

int CGardenRank::GetShownRows() {
  const int count = GetCount();
  int position = 0;
  if (m_pScroll != nullptr) {
    // The range is set before the position is read, so both belong to the current count. With 23
    // entries the range is 13, and position 13 shows min(10, 23 - 13) = 10 rows. The lower bound
    // of 0 covers a position beyond the end of a list that has become shorter.
    m_pScroll->SetRange(count - kShownRows);
    position = m_pScroll->GetPos();
  }
  return std::max(0, std::min(kShownRows, count - position));
}

// Byte 0 is the rank in every layout. The wealth tab's second number has 2 bytes, so its reward
// starts at 23; the next three tabs have 4 bytes there and start it at 25. Plant entries begin the
// name at byte 2 and keep their level behind the reward, at 68.
CGardenRank::RankRow CGardenRank::ReadRow(int tab, const BYTE* entry, std::size_t size) {
  RankRow row;
  if (entry == nullptr || size == 0) return row;
  row.rank = entry[0];
  if (tab == 0) {
    row.name = Text(entry, size, 1, 1 + kRankNameBytes);
    row.values[0] = Number(entry, size, 17, 4);
    row.values[1] = Number(entry, size, 21, 2);
    row.reward = Text(entry, size, 23, size);
  } else if (tab < kPlantTab) {
    // The picking tab shows the fruits picked (byte 21) before the pickings (byte 17).
    const bool picking = tab == 1;
    row.name = Text(entry, size, 1, 1 + kRankNameBytes);
    row.values[0] = Number(entry, size, picking ? 21 : 17, 4);
    row.values[1] = Number(entry, size, picking ? 17 : 21, 4);
    row.reward = Text(entry, size, 25, size);
  } else {
    row.name = Text(entry, size, 2, 2 + kRankNameBytes);
    row.third = Text(entry, size, 18, 18 + kRankNameBytes);
    row.reward = Text(entry, size, 34, 68);
    row.values[1] = Number(entry, size, 68, 2);
  }
  return row;
}

// On success the whole row is replaced, so a caller can reuse one RankRow without stale fields; on
// failure it is left as it was.
bool CGardenRank::GetRow(int index, RankRow& row) const {
  if (index < 0 || index >= GetCount()) return false;
  const auto at = static_cast<std::size_t>(index);
  const auto read = [&](const auto& list) { row = ReadRow(m_nTab, list[at].data(), list[at].size()); };
  switch (m_nTab) {
    case 0: read(g_GardenMgr.m_wealthRank); break;
    case 1: read(g_GardenMgr.m_stealRank); break;
    case 2: read(g_GardenMgr.m_helpRank); break;
    case 3: read(g_GardenMgr.m_visitRank); break;
    // find cannot return end() here: a missing table counts 0 rows, and the index check above has
    // already returned.
    default: read(g_GardenMgr.m_plantRanks.find(ChosenPlant())->second); break;
  }
  return true;
}

void CGardenRank::SelectTab() {
  TRACE_SCOPE("CGardenRank::SelectTab");
  if (m_pTabs == nullptr) return;
  // m_nTab indexes kTitles, so it is kept within 0 to 4 whatever the radio group reports.
  m_nTab = std::clamp(m_pTabs->m_nSelected, 0, kTabs - 1);
  m_nHover = -1;
  if (m_pScroll != nullptr) m_pScroll->SetPos(0);
  if (m_nTab != kPlantTab) {
    RemoveControlVar(m_pPlantChoice);
    RemoveControlVar(m_pQuery);
    return;
  }
  // Clicking the plant tab again keeps the edit and the plant chosen in it. This relies on the
  // removal above leaving the pointer null, or the controls would not be built on the next visit.
  if (m_pPlantChoice != nullptr) return;
  m_pPlantChoice = new CChoiceEdit();
  AddControl(m_pPlantChoice, -1);
  m_pPlantChoice->Create(this, 1, -1, kBlack, 2049, kPlantChoice.left, kPlantChoice.top,
                         kPlantChoice.right - kPlantChoice.left, kPlantChoice.bottom - kPlantChoice.top);
  m_pPlantChoice->SetText(kAllPlants);
  AddButton(kPlantChoice.right + 7, kPlantChoice.top + 2, &m_pQuery, 405, true, true, nullptr);
}

void CGardenRank::FillPlantChoice() {
  TRACE_SCOPE("CGardenRank::FillPlantChoice");
  if (m_pPlantChoice == nullptr) return;
  // The choice list is static and shared by all edits, so it is emptied first and filled before
  // the message that names the edit to serve.
  CEditPoper::ClearChoice();
  CEditPoper::PushChoice(kAllPlants);
  for (const auto& [id, plant] : g_XmlGardenMgr.m_plants) CEditPoper::PushChoice(plant.m_name.c_str());
  if (g_pControl != nullptr) g_pControl->Msg(kCmdChoicePoper, 1, CtrlParam(m_pPlantChoice));
}

bool CGardenRank::OnMouseMove(int x, int y) {
  const int shown = GetShownRows();
  // The borders are exclusive: y 92 to 117 gives row 0 and y 118 gives (118 - 91) / 27 = 1. The
  // area ends with the last filled row, so empty rows never light up.
  m_nHover = (x > kRowLeft && x < kRowRight && y > kRowTop && y < kRowTop + kRowHeight * shown) ? (y - kRowTop) / kRowHeight : -1;
  g_MultiLineTip.Reset();
  if (m_nHover >= 0) g_MultiLineTip.AddLine(1, "双击进入此人花园", 1);
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CGardenRank::OnMouseOut(int x, int y, CControl* newHover) {
  m_nHover = -1;
  return CCtrlWindowSAuto::OnMouseOut(x, y, newHover);
}

bool CGardenRank::OnWheel(SHORT delta) { return m_pScroll != nullptr ? m_pScroll->OnWheel(delta) : true; }

bool CGardenRank::OnLeftButtonDClick(int x, int y) {
  TRACE_SCOPE("CGardenRank::OnLeftButtonDClick");
  if (m_nHover < 0) return CCtrlWindowSAuto::OnLeftButtonDClick(x, y);
  const int index = (m_pScroll != nullptr ? m_pScroll->GetPos() : 0) + m_nHover;
  RankRow row;
  // The limit applies to the list index: scroll position 95 with hover row 5 gives 100, which is
  // refused. The double-click is swallowed all the same.
  if (index < std::min(GetCount(), kVisitLimit) && GetRow(index, row)) {
    GardenRequest(kViewGarden, 0, 0, 0, row.name);
    SendGardenWnd(kTypeVisitPending, 0);
    TellParentClose(*this);
  }
  return true;
}

bool CGardenRank::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenRank::Msg");
  const CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pTabs) {
      SelectTab();
      return true;
    }
    if (sender == m_pQuery) {
      FillPlantChoice();
      return true;
    }
  }
  if (code == kNtChoiceFill && sender != nullptr && sender == m_pPlantChoice) {
    FillPlantChoice();
    return true;
  }
  // Nothing to reload: ChosenPlant reads the edit's text again at the next draw.
  if (code == kNtChoiceTaken) return true;
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGardenRank::OnClickCloseButton() { TellParentClose(*this); }

void CGardenRank::OnDraw() {
  TRACE_SCOPE("CGardenRank::OnDraw");
  const int shown = GetShownRows();
  // Painted before the texts so that they stay readable on top. Row 2 gets a band from y 147 to
  // 164, with its text at 150.
  if (m_nHover >= 0)
    tk::FillRect(kHoverBand, m_nScreenX + 27, m_nScreenY + 93 + kRowHeight * m_nHover, m_nScreenX + 572,
                 m_nScreenY + 110 + kRowHeight * m_nHover);
  for (int column = 0; column < 5; ++column) {
    const char* title = kTitles[m_nTab][column];
    if (m_nTab == kPlantTab && column == 3 && ChosenPlant() == kAllPlants) title = "植物总等级";
    DrawStringAlign(ColumnX(column), 73, kColumnWidths[column], title, 1, kCyan, 0, 0, 0, 1);
  }
  const int first = m_pScroll != nullptr ? m_pScroll->GetPos() : 0;
  RankRow row;
  for (int r = 0; r < shown && GetRow(first + r, row); ++r) {
    const std::string third = m_nTab == kPlantTab ? row.third
                              : m_nTab == 0        ? FormatThousands(row.values[0])
                                                   : Fmt("%lld", row.values[0]);
    const std::string cells[5] = {Fmt("%d", row.rank), row.name, third, Fmt("%lld", row.values[1]), row.reward};
    for (int column = 0; column < 5; ++column)
      DrawStringAlign(ColumnX(column), 96 + kRowHeight * r, kColumnWidths[column], cells[column].c_str(), 1, kWhite, 0, 0, 0, 1);
  }
  const bool plants = m_nTab == kPlantTab;
  if (plants) {
    DrawString(105, 369, "查询其它种类植物排行", kYellow, 0, 0, 0, 1);
    DrawImm(*this, kPlantWellAt.x, kPlantWellAt.y, kInterfacePackage, kPlantWell);
  }
  for (CControl* control : {static_cast<CControl*>(m_pPlantChoice), static_cast<CControl*>(m_pQuery)}) {
    if (control != nullptr) control->SetShow(plants);
  }
}
