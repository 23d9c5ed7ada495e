/*
 * Holds the contest entries received from the server and shows them in a paged window. The manager
 * parses the data into records and keeps, for each of the four groups, the positions of its
 * records in the one record vector. The window reads the global manager but caches the entry and
 * page counts, so its Update must run after the list changes; paging, clicks and drawing go by
 * those cached counts. The selection is an index into the whole list, not into the page.
 */
#include "social/PetRun.h"

#include <cstdio>
#include <cstring>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "platform/Time.h"
#include "social/PartnerUi.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CPetRunRecord, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CPetRunMgr, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CPetRunWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CPetRunWnd, 171)

CPetRunMgr g_PetRunMgr;

namespace {

// These edges repeat the outer edges of kRaceColumns; change them together, or clicks and drawn
// rows drift apart.
constexpr int kRaceListLeft = 88;
constexpr int kRaceListRight = 380;
constexpr int kRaceListTop = 71;
constexpr int kRaceRowHeight = 16;
struct RaceColumn {
  int left;
  int right;
};
constexpr RaceColumn kRaceColumns[4] = {{88, 190}, {194, 296}, {300, 338}, {342, 380}};

}  // namespace

// ---- CPetRunRecord ----

const BYTE* CPetRunRecord::AssignData(const BYTE* source, std::size_t length) {
  // Starting from zero means a short source leaves its missing fields at zero, and a null source
  // leaves an empty record that is not the player's own.
  m_wire = PetRunWire{};
  m_flags = 0;
  if (source == nullptr) return source;
  std::memcpy(&m_wire, source, std::min(length, sizeof m_wire));
  // A name that fills all 16 bytes loses its last one; the comparison below and the drawing need
  // the terminator.
  m_wire.owner[sizeof m_wire.owner - 1] = '\0';
  m_wire.pet[sizeof m_wire.pet - 1] = '\0';
  const std::string own = LoginCharName();
  // Without the check for an empty login name, an entry with an empty owner would count as the
  // player's own.
  if (!own.empty() && own == m_wire.owner) m_flags |= kOwn;
  return source + length;
}

// ---- CPetRunMgr ----

bool CPetRunMgr::AssignRecords(const BYTE* data, std::size_t recordSize, std::size_t length) {
  TRACE_SCOPE("CPetRunMgr::AssignRecords");
  // A record shorter than an entry cannot be read, and a size of 0 would never move on.
  if (data == nullptr || recordSize < kRecordBytes) return false;
  // Cleared only after the checks, so refused data leaves the old list in place. A length of 0
  // passes them and empties the list.
  Clear();
  // A short last record is read as far as it goes; what it lacks reads as zero.
  for (std::size_t at = 0; at < length; at += recordSize) {
    CPetRunRecord record;
    // With a record size of 48 and a length of 100, records start at 0, 48 and 96; the last has 4
    // bytes, which fill just its id.
    record.AssignData(data + at, std::min(length - at, kRecordBytes));
    // The size before the push is the position the record is about to take. Groups store
    // positions, so removing or reordering single records would break them.
    m_groups[static_cast<std::size_t>(record.Group())].push_back(static_cast<int>(m_records.size()));
    m_records.push_back(record);
  }
  return true;
}

void CPetRunMgr::UpdateRecord(const BYTE* data, std::size_t length) {
  TRACE_SCOPE("CPetRunMgr::UpdateRecord");
  if (data == nullptr || length == 0) return;
  CPetRunRecord update;
  update.AssignData(data, std::min(length, kRecordBytes));
  for (CPetRunRecord& record : m_records) {
    // An id that is not held changes nothing; an update does not add records.
    if (record.Wire().id == update.Wire().id) record = update;
  }
}

int CPetRunMgr::GetCount(int list) const {
  if (list == kAllList) return static_cast<int>(m_records.size());
  return list >= 0 && list < kAllList ? static_cast<int>(m_groups[static_cast<std::size_t>(list)].size()) : 0;
}

// The pointer goes into the record vector, so it must not be kept across AssignRecords or Clear.
const CPetRunRecord* CPetRunMgr::GetRecord(int list, int index) const {
  if (list != kAllList || index < 0 || index >= static_cast<int>(m_records.size())) return nullptr;
  return &m_records[static_cast<std::size_t>(index)];
}

void CPetRunMgr::Clear() {
  m_records.clear();
  for (std::vector<int>& group : m_groups) group.clear();
}

// ---- CPetRunWnd ----

void CPetRunWnd::OnCreate() {
  TRACE_SCOPE("CPetRunWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(362, 12, 1);
  m_pPrev = CCtrlButtonS::AddTo(this, 150, 300, 312);
  m_pNext = CCtrlButtonS::AddTo(this, 265, 300, 313);
  CCtrlButtonS::AddTo(this, 17, 267, 469);
  CCtrlButtonS::AddTo(this, 17, 299, 531);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->m_bPacked = 1;  // a row of tabs side by side
  m_pTabs->Create(this, 19, 47, 532, 5, 4, 0, true);
}

void CPetRunWnd::Update() {
  m_nCount = g_PetRunMgr.GetCount(m_nList);
  // Rounds up: 25 entries make (25 + 9) / 10 = 3 pages, and none make 0.
  m_nPageCount = (m_nCount + kRowsPerPage - 1) / kRowsPerPage;
}

bool CPetRunWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPetRunWnd::Msg");
  if (code == kNtClicked && m_pPrev != nullptr && second == CtrlParam(m_pPrev)) {
    // Turning the page selects its first row: from page 2 to page 1 the selection becomes 10. On
    // the first page the click is consumed without effect.
    if (m_nPage > 0) m_nSelected = --m_nPage * kRowsPerPage;
    return true;
  }
  if (code == kNtClicked && m_pNext != nullptr && second == CtrlParam(m_pNext)) {
    // With no pages the bound is -1, so page 0 stays.
    if (m_nPage < m_nPageCount - 1) m_nSelected = ++m_nPage * kRowsPerPage;
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

int CPetRunWnd::RowAtPoint(int x, int y) {
  // The check on y is needed because partner::RowAt would count points up to 15 pixels above the
  // list as row 0. Rows thus answer for y from 72 to 230.
  if (x <= kRaceListLeft || x >= kRaceListRight || y <= kRaceListTop) return -1;
  return partner::RowAt(y, kRaceListTop, kRaceRowHeight, kRowsPerPage);
}

bool CPetRunWnd::OnLeftButtonUp(int x, int y) {
  // A click below the last entry keeps the selection: with 25 entries, row 5 of page 2 would be
  // index 25. The base class gets the event either way.
  if (const int row = RowAtPoint(x, y); row >= 0 && m_nPage * kRowsPerPage + row < m_nCount) {
    m_nSelected = m_nPage * kRowsPerPage + row;
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CPetRunWnd::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }

void CPetRunWnd::Draw() {
  TRACE_SCOPE("CPetRunWnd::Draw");
  CCtrlWindowS::Draw();
  char text[32];
  // Pages count from 0 inside and from 1 on screen; an empty list shows "0 / 0".
  std::snprintf(text, sizeof text, "%d / %d", m_nCount > 0 ? m_nPage + 1 : 0, m_nPageCount);
  DrawWndTextCentred(*this, 235, 306, text, kWhite);
  static constexpr const char* kHeadings[4] = {"主人名", "宠物名", "得票", "投票"};
  for (int c = 0; c < 4; ++c)
    DrawWndTextCentred(*this, (kRaceColumns[c].left + kRaceColumns[c].right) / 2, 54, kHeadings[c], kWhite);
  const DWORD textColour = partner::TextColour(6);
  const DWORD highlight = partner::InterfaceShade(1);
  for (int i = 0; i < kRowsPerPage && m_nPage * kRowsPerPage + i < m_nCount; ++i) {
    const int index = m_nPage * kRowsPerPage + i;
    const CPetRunRecord* record = g_PetRunMgr.GetRecord(m_nList, index);
    // The cached count can exceed the manager's list until the next Update, so a missing record is
    // skipped.
    if (record == nullptr) continue;
    const int top = kRaceListTop + kRaceRowHeight * i;
    DWORD colour = textColour;
    if (index == m_nSelected) {
      // Filled column by column, which leaves the 4-pixel gaps between columns unpainted. A
      // selected own entry does not blink.
      for (const RaceColumn& column : kRaceColumns)
        tk::FillRect(highlight, m_nScreenX + column.left, m_nScreenY + top, m_nScreenX + column.right,
                     m_nScreenY + top + kRaceRowHeight);
    } else if (record->IsOwn()) {
      // Swaps only the alpha byte and keeps the colour: at the faintest point 0xFFFFFFFF becomes
      // 0x4FFFFFFF.
      colour = (colour & 0x00FFFFFF) | static_cast<DWORD>(partner::BlinkAlpha(GetTickCount())) << 24;
    }
    const PetRunWire& wire = record->Wire();
    DrawWndText(*this, kRaceColumns[0].left, top + 4, wire.owner, colour);
    DrawWndText(*this, kRaceColumns[1].left, top + 4, wire.pet, colour);
    for (const auto& [value, right] :
         {std::pair{wire.received, kRaceColumns[2].right}, std::pair{wire.cast, kRaceColumns[3].right}}) {
      std::snprintf(text, sizeof text, "%5d", static_cast<int>(value));
      // Right-aligned at 6 pixels a character. A WORD has at most five digits, so the padded text
      // is 30 pixels wide and starts at 308 or 350.
      DrawWndText(*this, right - 6 * static_cast<int>(std::strlen(text)), top + 4, text, colour);
    }
  }
}
