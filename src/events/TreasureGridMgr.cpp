/*
 * Matches the server's replies to the cells the player clicked and keeps the lists of one game. A
 * click passes IsCellClosed and CanClick, then PushClick queues it; ParseData takes the cell from
 * the queue, fills the opened, revealed and won lists and the cell's icon slot, and notifies the
 * window last, because the window reads those lists. Between games the won list is copied to the
 * prize slots before ClearGame empties it.
 */
#include "events/TreasureGridMgr.h"

#include <algorithm>

#include "core/Trace.h"
#include "events/MiniGameShared.h"
#include "items/CtrlGoodIcon.h"
#include "net/MsgHeader.h"
#include "platform/Time.h"

CTreasureGridMgr g_TreasureGridMgr;

namespace {

constexpr WORD kBombReply = 0;
constexpr WORD kPrizeReply = 1;

// Stops at the pack's own size, so a pack smaller than the grid is not written past its end; a
// null head clears nothing.
void ClearSlots(int pack, int count) {
  CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
  const int size = std::min(count, CCtrlGoodIcon::FindPackMax(pack));
  for (int i = 0; head != nullptr && i < size; ++i) head[i].SetId(0);
}

bool IsBomb(const CGoodRecord& good) {
  return good.Wire().kind == 0 && good.Wire().Index == CTreasureGridMgr::kBombTemplate;
}

}  // namespace

bool CTreasureGridMgr::IsOpened(int cell) const {
  return std::find(m_opened.begin(), m_opened.end(), cell) != m_opened.end();
}

// The items a bomb reply uncovers fill the closed cells from the top down: with cell 0 opened and
// the bomb already placed on 4, they land in 8, 7, 6, 5, 3, 2 and 1.
int CTreasureGridMgr::HighestClosedCell() const {
  for (int cell = kCells - 1; cell >= 0; --cell)
    if (!IsOpened(cell)) return cell;
  return -1;
}

int CTreasureGridMgr::TakePending() {
  if (m_pending.empty()) return -1;
  const int cell = m_pending.front();
  m_pending.pop_front();
  return cell;
}

bool CTreasureGridMgr::ParseData(const char* message, int length) {
  TRACE_SCOPE("CTreasureGridMgr::ParseData");
  if (m_pending.empty() || message == nullptr || length < static_cast<int>(sizeof(MsgHeader))) return false;
  const MsgHeader header = ReadMsgHeader(message);
  const WORD subCode = header.at6;
  if (subCode != kBombReply && subCode != kPrizeReply) return false;
  const auto* body = reinterpret_cast<const BYTE*>(message) + sizeof(MsgHeader);
  const std::size_t size = static_cast<std::size_t>(length) - sizeof(MsgHeader);
  CGoodRecord* cells = CCtrlGoodIcon::FindPackHead(kCellPack);
  minigame::WalkEntries(body, size, [&](int, const BYTE* payload, std::size_t bytes) {
    // An entry too short for its item record ends the reply.
    if (bytes < CGoodRecord::kWireSize) return false;
    TreasureGridRecord record;
    record.good.SetWire(payload, true);
    if (subCode == kPrizeReply) {
      // The prize counts as won even when no click is left to place it; the cell is then -1 and
      // the range check below skips it.
      record.cell = TakePending();
      record.kind = TreasureGridRecord::kWon;
      m_won.push_back(record);
    } else if (IsBomb(record.good)) {
      record.cell = TakePending();
      record.kind = TreasureGridRecord::kBomb;
    } else {
      record.kind = TreasureGridRecord::kRevealed;
      record.cell = HighestClosedCell();
    }
    if (record.cell >= 0 && record.cell < kCells) {
      m_opened.push_back(record.cell);
      m_revealed.push_back(record);
      if (cells != nullptr && record.cell < CCtrlGoodIcon::FindPackMax(kCellPack)) cells[record.cell].Copy(record.good);
    }
    return true;
  });
  minigame::Root(kWindowId, kResultCommand, subCode);
  return true;
}

bool CTreasureGridMgr::CanClick(int cell) {
  TRACE_SCOPE("CTreasureGridMgr::CanClick");
  if (cell < 0 || cell >= kCells) return false;
  if (m_pending.size() == 1) {
    // An unanswered click blocks further ones until more than 5000 ms have passed, then it is
    // dropped. The unsigned difference stays right when the tick count wraps.
    if (GetTickCount() - m_dwClickTime > kClickTimeout) {
      m_pending.clear();
      return true;
    }
    return false;
  }
  if (m_pending.empty()) return true;
  return std::find(m_pending.begin(), m_pending.end(), cell) == m_pending.end();
}

bool CTreasureGridMgr::IsCellClosed(int cell) const { return cell >= 0 && cell < kCells && !IsOpened(cell); }

void CTreasureGridMgr::PushClick(int cell) {
  m_dwClickTime = GetTickCount();
  m_pending.push_back(cell);
}

void CTreasureGridMgr::ClearCellSlots() { ClearSlots(kCellPack, kCells); }

void CTreasureGridMgr::ClearPrizeSlots() { ClearSlots(kPrizePack, kPrizes); }

// Clearing first keeps older prizes from showing behind a smaller win: after three prizes, slots 0
// to 2 are filled and 3 to 7 empty.
void CTreasureGridMgr::KeepWonPrizes() {
  TRACE_SCOPE("CTreasureGridMgr::KeepWonPrizes");
  ClearPrizeSlots();
  CGoodRecord* prizes = CCtrlGoodIcon::FindPackHead(kPrizePack);
  const int size = std::min(kPrizes, CCtrlGoodIcon::FindPackMax(kPrizePack));
  for (int i = 0; prizes != nullptr && i < size && i < static_cast<int>(m_won.size()); ++i)
    prizes[i].Copy(m_won[static_cast<std::size_t>(i)].good);
}

void CTreasureGridMgr::ClearGame() {
  ClearCellSlots();
  m_dwClickTime = 0;
  m_opened.clear();
  m_pending.clear();
  m_revealed.clear();
  m_won.clear();
}

// Unlike Reset, this runs KeepWonPrizes even with nothing won, so a bomb on the first click
// empties the last prizes.
void CTreasureGridMgr::InitNextStart() {
  TRACE_SCOPE("CTreasureGridMgr::InitNextStart");
  KeepWonPrizes();
  ClearGame();
}

// Closing in mid-game keeps what was won so far; closing before any prize keeps the last ones.
void CTreasureGridMgr::Reset() {
  TRACE_SCOPE("CTreasureGridMgr::Reset");
  if (!m_won.empty()) KeepWonPrizes();
  ClearGame();
}
