/*
 * Keeps the shared board state of the hundred grid, fills it from the server's replies and tells
 * the windows about changes through minigame::Root. ParseMsg picks the reply kind from a header
 * field: a dig reply stores the prize goods and starts the board's interlude, a board reply fills
 * cell states and items. The sub-state gates digging: a dig reply moves it to interlude, PopSubWnd
 * to prize shown, and ResetSubWnd back to none. The two static flags decide whether a board reply
 * is accepted and whether the board has to be opened first.
 */
#include "events/HundredGridMgr.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/LittleEndian.h"
#include "core/Trace.h"
#include "events/MiniGameShared.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "ui/MainWin.h"
#include "net/MsgHeader.h"
#include "net/Tlv.h"
#include "platform/Time.h"

CHundredGridMgr g_HundredGridMgr;
bool CHundredGridMgr::s_bOpenRequest = false;
bool CHundredGridMgr::s_bBoardExists = false;

namespace {

constexpr int kNameBytes = 16;
constexpr std::size_t kDigCellBytes = 2;
constexpr std::size_t kBoardItemBytes = 2 + kNameBytes + CGoodRecord::kWireSize;

void ClearAll(CGoodRecord* records, int count) {
  for (int i = 0; i < count; ++i) records[i].SetId(0);
}

}  // namespace

// The icons get functions instead of pointers, so each read goes through the global manager. The
// size lambda captures its count by value, which keeps it valid after install has returned.
void CHundredGridMgr::InstallPacks() {
  const auto install = [](int pack, CGoodRecord* (*head)(), int size) {
    CCtrlGoodIcon::SetPackSource(pack, PackSource{head, [size] { return size; }, nullptr});
  };
  install(kCellPack, [] { return g_HundredGridMgr.CellItems(); }, kCells);
  install(kWonPack, [] { return g_HundredGridMgr.WonItem(); }, 1);
  install(kRoulettePack, [] { return g_HundredGridMgr.RouletteItems(); }, kRouletteSlots);
}

void CHundredGridMgr::ParseMsg(const char* message, int length) {
  TRACE_SCOPE("CHundredGridMgr::ParseMsg");
  // This also protects the size computation below, where a length shorter than the header would
  // wrap around as an unsigned number.
  if (message == nullptr || length < static_cast<int>(sizeof(MsgHeader))) return;
  const MsgHeader header = ReadMsgHeader(message);
  const auto* body = reinterpret_cast<const BYTE*>(message) + sizeof(MsgHeader);
  const std::size_t size = static_cast<std::size_t>(length) - sizeof(MsgHeader);
  switch (header.at6) {
    case 0:
      RefreshAllGrid();
      minigame::Root(kBoardId, kRefreshAll, 0);
      break;
    case 1:
      ReadDig(body, size);
      break;
    case 2:
      ReadBoard(body, size);
      break;
    case 3:
      CloseSubWnd();
      break;
    default:
      break;
  }
}

// Reply 1: the dug cell, then the won item and the 16 roulette items.
void CHundredGridMgr::ReadDig(const BYTE* body, std::size_t length) {
  if (length < kDigCellBytes) return;
  const int cell = ReadLE16(body);
  std::vector<TlvView> items;
  TlvSplitBuffer(body + kDigCellBytes, length - kDigCellBytes, items);
  // Item 0 is the won good and items 1 to 16 land in roulette slots 0 to 15, so i may equal
  // kRouletteSlots: i = 16 fills slot 15. Further items are ignored.
  for (std::size_t i = 0; i < items.size() && i <= kRouletteSlots; ++i) {
    // A short item is skipped without shifting the later ones, and its slot keeps the good it
    // held.
    if (items[i].length < CGoodRecord::kWireSize) continue;
    const auto* wire = reinterpret_cast<const BYTE*>(items[i].data);
    CGoodRecord& target = i == 0 ? m_won : m_roulette[i - 1];
    target.SetWire(wire, true);
  }
  if (g_pControl == nullptr) return;
  // A random dig learns its cell here, since the board sends no cell number for it.
  SetCurGrid(cell);
  m_nSubState = kInterlude;
  minigame::Root(kBoardId, kStartInterlude, 0);
}

// Reply 2: the board's open cells, taken only while the monitor panel's open request stands.
void CHundredGridMgr::ReadBoard(const BYTE* body, std::size_t length) {
  if (!s_bOpenRequest) return;
  if (!s_bBoardExists) {
    minigame::Root(kBoardId, 1, 0);
    Reset();
  }
  // An empty reply has still opened the board by now, with all cells closed.
  if (length == 0) return;
  const std::string own = SelfTextName();
  std::vector<TlvView> items;
  TlvSplitBuffer(body, length, items);
  // Cells the reply does not list keep their state, so a reply for a board that is already open is
  // merged into it.
  for (const TlvView& item : items) {
    if (item.length < kBoardItemBytes) continue;
    const auto* bytes = reinterpret_cast<const BYTE*>(item.data);
    const int cell = ReadLE16(bytes);
    if (cell >= kCells) continue;
    const char* name = reinterpret_cast<const char*>(bytes + kDigCellBytes);
    // A name that fills all 16 bytes has no terminator, so strnlen stops it from running into the
    // item data.
    const std::string owner(name, strnlen(name, kNameBytes));
    m_cellStates[static_cast<std::size_t>(cell)] = owner == own ? kOwn : kOther;
    m_cellItems[static_cast<std::size_t>(cell)].SetWire(bytes + kDigCellBytes + kNameBytes, true);
  }
}

void CHundredGridMgr::PopSubWnd() {
  TRACE_SCOPE("CHundredGridMgr::PopSubWnd");
  m_nSubState = kPrizeShown;
  minigame::Root(kPrizeId, 1, 0);
}

void CHundredGridMgr::RefreshAllGrid() {
  m_cellStates.fill(kClosed);
  ClearAll(m_cellItems.data(), kCells);
}

void CHundredGridMgr::Reset() {
  TRACE_SCOPE("CHundredGridMgr::Reset");
  RefreshAllGrid();
  ResetSubWnd();
}

// Clearing the sub-state lets CheckClick admit digs again, and cell -1 keeps the board's
// destructor from sending a give-up.
void CHundredGridMgr::ResetSubWnd() {
  m_nSubState = kNoSub;
  m_nCurGrid = -1;
  m_dwCurGridTick = 0;
  m_won.SetId(0);
  ClearAll(m_roulette.data(), kRouletteSlots);
}

void CHundredGridMgr::CloseSubWnd() {
  TRACE_SCOPE("CHundredGridMgr::CloseSubWnd");
  ResetSubWnd();
  minigame::Root(kPrizeId, kCloseKeep, 0);
}

void CHundredGridMgr::SetCurGrid(int cell) {
  if (cell < 0 || cell >= kCells) return;
  m_nCurGrid = cell;
  m_dwCurGridTick = GetTickCount();
}

int CHundredGridMgr::GetGridState(int cell) const {
  return cell >= 0 && cell < kCells ? m_cellStates[static_cast<std::size_t>(cell)] : kClosed;
}

int CHundredGridMgr::CheckClick(int cell) const {
  if (m_nSubState != kNoSub) return kBusy;
  if (cell < 0 || cell >= kCells) return kBadCell;
  switch (m_cellStates[static_cast<std::size_t>(cell)]) {
    case kClosed:
      return kAllowed;
    case kOwn:
      return kOwnOpened;
    default:
      return kOtherOpened;
  }
}
