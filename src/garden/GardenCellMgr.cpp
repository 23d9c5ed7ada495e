/*
 * Decodes the beehive replies into a map of records keyed by cell index, a separate total record
 * and an array of states. A 534 rebuilds the map and the slot bindings held in g_XmlGardenMgr, and
 * a 533 overwrites records only where the map has the index, so it needs a 534 before it. Both
 * handlers read through ReadCells and report to the garden window through
 * CGardenMgr::NotifyGardenWnd.
 */
#include "garden/GardenCellMgr.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "net/MsgHeader.h"
#include "net/ProtocolValues.h"
#include "platform/Time.h"

CGardenCellMgr g_GardenCellMgr;

namespace {

constexpr int kChildMsgType = 16;
constexpr int kSwitchBeehiveType = 42;
constexpr WORD kBeehiveWnd = 4469;
constexpr WORD kCellChangedType = 7;

bool IsBoardIndex(int index) { return index >= 0 && index < CGardenCellMgr::kCellCount; }

// The records of a 533 or 534: size at +8, count at +10, whole records only; a record shorter
// than 44 bytes leaves the rest zero. `end` is where the records stop.
std::vector<GardenCellRecord> ReadCells(const char* msg, int length, std::size_t& end) {
  const MsgHeader header = ReadMsgHeader(msg);
  const std::size_t size = header.at8;
  std::vector<GardenCellRecord> records;
  end = netproto::kMsgHeaderSize;
  if (size == 0) return records;
  // Caps the declared count by the bytes received: with 100 bytes after the header and a size of
  // 44, two records are read even if the count says five. ParseMsg has checked that length covers
  // the header, without which the subtraction would wrap.
  const std::size_t room = static_cast<std::size_t>(length - netproto::kMsgHeaderSize) / size;
  for (std::size_t i = 0; i < std::min<std::size_t>(header.at10, room); ++i) {
    GardenCellRecord record{};
    std::memcpy(&record, msg + end, std::min(size, sizeof record));
    records.push_back(record);
    // Steps by the declared size, so the extra bytes of a record longer than 44 are skipped.
    end += size;
  }
  return records;
}

}  // namespace

void CGardenCellMgr::ParseMsg(const char* msg, int length) {
  TRACE_SCOPE("CGardenCellMgr::ParseMsg");
  if (msg == nullptr || length < static_cast<int>(netproto::kMsgHeaderSize)) return;
  switch (ReadMsgHeader(msg).at6) {
    case 533:
      OnUpdateCell(msg, length);
      break;
    case 534:
      OnAllCell(msg, length);
      break;
    default:
      // 532 carries nothing the beehive keeps.
      break;
  }
}

int CGardenCellMgr::GetCellState(int index) const { return IsBoardIndex(index) ? m_states[index] : kNoState; }

bool CGardenCellMgr::GetCellRecord(int index, GardenCellRecord& out) const {
  const auto found = m_cells.find(index);
  if (found == m_cells.end()) return false;
  out = found->second;
  return true;
}

void CGardenCellMgr::SetSelectCell(int number) {
  m_nSelectCell = number;
  m_dwSelectTick = GetTickCount();
}

bool CGardenCellMgr::IsAllCellActive() const {
  // The final cell is left out of the test, so its own state cannot hold back its activation. An
  // empty map gives true.
  return std::all_of(m_cells.begin(), m_cells.end(),
                     [](const auto& cell) { return cell.second.state == 2 || cell.first == kFinalCell; });
}

void CGardenCellMgr::OnUpdateCell(const char* msg, int length) {
  TRACE_SCOPE("CGardenCellMgr::OnUpdateCell");
  std::size_t end = 0;
  for (const GardenCellRecord& record : ReadCells(msg, length, end)) {
    if (record.index == kTotalIndex) {
      m_total = record;
      continue;
    }
    const auto stored = m_cells.find(record.index);
    if (stored == m_cells.end()) continue;
    stored->second = record;
    CCellItem slot;
    // The notice needs the window slot number, which differs from the cell index, so an index
    // bound to no slot sends none.
    if (!g_XmlGardenMgr.FindCellById(record.index, slot) || !IsBoardIndex(record.index)) continue;
    m_states[record.index] = record.state;
    GardenWindowMsg message{slot.m_number, kBeehiveWnd, kCellChangedType, 0, 0};
    CGardenMgr::NotifyGardenWnd(kChildMsgType, reinterpret_cast<LPARAM>(&message));
  }
}

void CGardenCellMgr::OnAllCell(const char* msg, int length) {
  TRACE_SCOPE("CGardenCellMgr::OnAllCell");
  m_cells.clear();
  // BindCell takes only slots whose id is -1, so earlier bindings must go before the new list is
  // bound.
  g_XmlGardenMgr.ResetCellIds();
  std::size_t end = 0;
  for (const GardenCellRecord& record : ReadCells(msg, length, end)) {
    if (record.index == kTotalIndex) {
      m_total = record;
      continue;
    }
    m_cells.emplace(record.index, record);
    BindCell(record);
  }
  const auto bodyEnd = static_cast<std::size_t>(length);
  // A style byte and then a text may follow the records; whichever is absent keeps its former
  // value. strnlen stops at the message end when the text has no terminator.
  if (end < bodyEnd) {
    m_byHiveStyle = static_cast<BYTE>(msg[end]);
    ++end;
    if (end < bodyEnd) m_strHiveText.assign(msg + end, strnlen(msg + end, bodyEnd - end));
  }
  CGardenMgr::NotifyGardenWnd(kSwitchBeehiveType);
}

void CGardenCellMgr::BindCell(const GardenCellRecord& record) {
  CCellLevel level;
  if (!g_XmlGardenMgr.FindCellLevelById(record.index, level)) return;
  for (auto& [number, slot] : g_XmlGardenMgr.m_cells) {
    if (!IsBoardIndex(number) || slot.m_level != level.m_level || slot.m_id != -1) continue;
    slot.m_id = record.index;
    // States are kept by cell index, not by the slot number the loop runs over.
    if (IsBoardIndex(record.index)) m_states[record.index] = record.state;
    return;
  }
}
