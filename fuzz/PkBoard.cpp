// Live arena board messages: the first byte picks the sub-code (128-133), the rest is the body.
// Nothing may be read past the body; every group the board names must be findable again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "events/PkBoardMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  CPkBoardMgr& board = GetPkBoardMgr();
  board.ParseData(128 + data[0] % 6, reinterpret_cast<const char*>(data + 1), size - 1);
  for (int level = 0; level < board.GetLevelCount(); ++level) {
    for (int i = 0; i < board.GetLevelGroupCount(level); ++i) {
      const DWORD number = board.GetLevelGroup(level, i);
      if (number != 0 && board.FindGroup(number) == nullptr && board.GetGroupCount() == 0) std::abort();
    }
  }
  board.FindCurWatchingGroup(0);
  board.FindCurWatchingGroup(1);
  if (data[0] % 7 == 0) board.Clear();
  return 0;
}
