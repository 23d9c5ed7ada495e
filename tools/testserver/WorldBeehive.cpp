/*
 * Holds a garden's honey and its beehive cells and answers the client's requests about them. Load
 * fills both from the world file's records; after that Handle moves a cell from sealed to open to
 * activating or activated, and Tick finishes the activations whose time has come. A change goes
 * out as the cell's record followed by a total record worked out afresh, so the state must be set
 * before the records are built.
 */
#include "WorldBeehive.h"

#include <cstring>

namespace testserver {

// Named: the world's files build as one unit, where unnamed namespaces share their names.
namespace hive {

constexpr WORD kGardenMsg = 884;
constexpr WORD kAskAllCells = 43;
constexpr WORD kCellOperation = 44;
constexpr WORD kAskCellData = 45;
constexpr WORD kOpenCell = 2;
constexpr WORD kActivateCell = 3;
constexpr WORD kCellUpdate = 533;
constexpr WORD kAllCells = 534;
constexpr WORD kLastCell = 98;
constexpr WORD kTotalIndex = 0xFFFF;
constexpr WORD kSealed = 0;
constexpr WORD kOpen = 1;
constexpr WORD kActivated = 2;
constexpr WORD kActivating = 3;
constexpr BYTE kFirstStyle = 0;

#pragma pack(push, 1)
// Sent as raw bytes, so field order and packing are the wire format: 2 + 2 + 4 + 20 + 12 + 2 + 2 =
// 44.
struct CellRecordWire {
  WORD index;
  WORD state;
  DWORD secondsLeft;
  WORD properties[10];
  WORD essence[6];
  WORD honeyNeeded;
  WORD levelNeeded;
};
#pragma pack(pop)
static_assert(sizeof(CellRecordWire) == 44, "a beehive cell record is 44 bytes");

}  // namespace hive

bool CGardenBeehive::Load(const WorldRecord& record) {
  if (record.kind == "hive") {
    record.Allow({"honey"});
    honey_ = record.Number("honey", 0, 0x7FFFFFFF);
    return true;
  }
  if (record.kind != "cell") return false;
  record.Allow({"index", "state", "honey", "level", "bonus", "seconds"});
  const auto index = static_cast<WORD>(record.Number("index", 0, hive::kLastCell));
  Cell cell;
  cell.state = static_cast<WORD>(record.NumberOr("state", 0, hive::kActivating, hive::kSealed));
  cell.honey = static_cast<WORD>(record.NumberOr("honey", 0, 0xFFFF, 0));
  cell.level = static_cast<WORD>(record.NumberOr("level", 1, 255, 1));
  cell.bonus = static_cast<WORD>(record.NumberOr("bonus", 0, 0xFFFF, 0));
  cell.seconds = static_cast<int>(record.NumberOr("seconds", 0, 86400, 0));
  // The range above lets 3 through so that it gets this message; a loaded cell has no end time to
  // count down to.
  if (cell.state == hive::kActivating) record.Fail("a cell starts sealed, open or activated");
  if (!cells_.emplace(index, cell).second) record.Fail("cell " + std::to_string(index) + " is there twice");
  return true;
}

// Returns false, with nothing sent and no state changed, when the request does not fit the cell's
// present state.
bool CGardenBeehive::Handle(WORD request, WORD operation, WORD index, IWorldOutput& out, bool& honeySpent) {
  honeySpent = false;
  if (cells_.empty()) return false;
  if (request == hive::kAskAllCells || request == hive::kAskCellData) {
    std::string records;
    for (const auto& [at, cell] : cells_) records += CellRecord(at, cell);
    // The whole board opens the window; the window's own refresh updates what it shows.
    if (request == hive::kAskAllCells) {
      // The total counts as one more record, so 5 cells are announced as 6; the style byte after
      // them is not counted.
      SendCells(hive::kAllCells, records + TotalRecord() + std::string(1, static_cast<char>(hive::kFirstStyle)),
                static_cast<int>(cells_.size()) + 1, out);
    } else {
      SendCells(hive::kCellUpdate, records + TotalRecord(), static_cast<int>(cells_.size()) + 1, out);
    }
    return true;
  }
  if (request != hive::kCellOperation) return false;
  const auto found = cells_.find(index);
  if (found == cells_.end()) return false;
  Cell& cell = found->second;
  if (operation == hive::kOpenCell) {
    if (cell.state != hive::kSealed || honey_ < cell.honey) return false;
    honey_ -= cell.honey;
    honeySpent = true;
    cell.state = hive::kOpen;
  } else if (operation == hive::kActivateCell) {
    if (cell.state != hive::kOpen) return false;
    // With seconds at 0 the cell is activated at once, and the total sent below already includes
    // its bonus.
    cell.state = cell.seconds > 0 ? hive::kActivating : hive::kActivated;
    cell.activated = WorldClock::now() + std::chrono::seconds(cell.seconds);
  } else {
    return false;
  }
  SendCells(hive::kCellUpdate, CellRecord(index, cell) + TotalRecord(), 2, out);
  return true;
}

void CGardenBeehive::Tick(WorldClock::time_point now, IWorldOutput& out) {
  for (auto& [index, cell] : cells_) {
    // Skipping the other states means that each activation is announced once.
    if (cell.state != hive::kActivating || cell.activated > now) continue;
    cell.state = hive::kActivated;
    SendCells(hive::kCellUpdate, CellRecord(index, cell) + TotalRecord(), 2, out);
  }
}

std::string CGardenBeehive::CellRecord(WORD index, const Cell& cell) const {
  hive::CellRecordWire wire{};
  wire.index = index;
  wire.state = cell.state;
  if (cell.state == hive::kActivating) {
    // Whole seconds, rounded down: 2.7 left is sent as 2. A cell past its time that Tick has not
    // reached yet gives a negative number, sent as 0 because the unsigned field would turn it into
    // a huge one.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(cell.activated - WorldClock::now()).count();
    wire.secondsLeft = static_cast<DWORD>(left > 0 ? left : 0);
  }
  wire.properties[0] = cell.bonus;
  wire.honeyNeeded = cell.honey;
  wire.levelNeeded = cell.level;
  return RecordBytes(wire);
}

// The garden-wide sums: the first property of every activated cell.
std::string CGardenBeehive::TotalRecord() const {
  hive::CellRecordWire wire{};
  wire.index = hive::kTotalIndex;
  // Activated cells with bonuses 5 and 7 give 12; an activating cell adds nothing yet.
  for (const auto& [index, cell] : cells_)
    if (cell.state == hive::kActivated) wire.properties[0] = static_cast<WORD>(wire.properties[0] + cell.bonus);
  return RecordBytes(wire);
}

// The count must match the records in the string, as the header carries it beside the size of one
// record.
void CGardenBeehive::SendCells(WORD reply, const std::string& records, int count, IWorldOutput& out) const {
  out.Send(Header(hive::kGardenMsg, 0, reply, sizeof(hive::CellRecordWire), static_cast<WORD>(count)), records);
}

}  // namespace testserver
