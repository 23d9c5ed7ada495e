// Treasure-grid replies (1799), hundred-grid replies (256) and the guessing verdict (873). The
// first byte picks the reader; the rest is the whole message. Every reader stays within the
// bytes given and leaves its state within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "events/HundredGridMgr.h"
#include "events/TreasureGridMgr.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const auto self = std::make_unique<CSelfData>();
  g_pSelfData = self.get();
  const char* message = reinterpret_cast<const char*>(data + 1);
  const int length = static_cast<int>(size - 1);
  switch (data[0] % 3) {
    case 0: {
      CTreasureGridMgr grid;
      grid.PushClick(data[0] / 3 % 9);
      grid.ParseData(message, length);
      Check(grid.GetOpened().size() <= 9 + size / 159);
      for (const TreasureGridRecord& record : grid.GetRevealed()) Check(record.cell >= 0 && record.cell < 9);
      grid.Reset();
      break;
    }
    case 1: {
      CHundredGridMgr::SetOpenRequest(true);
      CHundredGridMgr::SetBoardExists(true);
      auto hundred = std::make_unique<CHundredGridMgr>();
      hundred->ParseMsg(message, length);
      Check(hundred->GetCurGrid() >= -1 && hundred->GetCurGrid() < CHundredGridMgr::kCells);
      for (int cell = 0; cell < CHundredGridMgr::kCells; ++cell) Check(hundred->GetGridState(cell) <= 2);
      break;
    }
    default: {
      CGameControl control;
      control.MSG_CatchTreasure(message, length);
      break;
    }
  }
  return 0;
}
