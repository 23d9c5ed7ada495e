// Treasure-box reply bodies (837): the card board, EXP account and wheel result as a field
// stream, and yesterday's ranking (tag 29). The first byte picks the reader; the rest is the
// body. Entries cut short are never taken whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "events/TreasureBoxMgr.h"
#include "events/TreasureBoxWnd.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t* body = data + 1;
  const std::size_t length = size - 1;
  if (data[0] % 2 == 0) {
    CTreasureBoxMgr box;
    const BYTE* end = box.ReadData(body, static_cast<int>(length));
    Check(end >= body && end <= body + length);
    Check(static_cast<std::size_t>(box.EntryCount()) <= length / 3);
    for (int n = 0; n < box.EntryCount(); ++n) {
      const TreasureBoxEntry* entry = box.Entry(n);
      Check(entry->type == TreasureBoxEntry::kItem || entry->type == TreasureBoxEntry::kEmpty ||
            entry->type == TreasureBoxEntry::kPet);
      box.SetEntryFlag(n, true);
      box.MoveEntry(n, box.EntryCount() - 1 - n);
    }
    box.Clear();
  } else {
    CTreasureBoxRecMgr ranking;
    ranking.ReadData(reinterpret_cast<const char*>(body), length);
    Check(ranking.GetRecords().size() <= length / (3 + sizeof(TreasureBoxRankRecord)));
  }
  return 0;
}
