// Arena field streams through every stream block and the score reader's four sections. The
// first byte picks the section a block reads; the rest is the stream. Every reader must stop
// inside the bytes given, and a block's lists must hold what its rules allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gamedata/ArenaBlocks.h"
#include "gamedata/PKMgr.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void Drive(CStreamBlockBase& block, const std::uint8_t* data, std::size_t size) {
  const BYTE* end = block.ReadData(data, static_cast<int>(size));
  Check(end >= data && end <= data + size);
  block.SortByElem(data[0] % 26);
  block.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int section = data[0] % 4;
  const std::uint8_t* stream = data + 1;
  const std::size_t length = size - 1;
  CArenaBlock single;
  CGroupArena group;
  CMatchArena match;
  CPromptMsg prompt;
  CPkScore score;
  CScoreRank rank;
  CMapBlock rooms;
  CPKQuickWords words;
  for (CArenaBlock* block : {&single, static_cast<CArenaBlock*>(&group), static_cast<CArenaBlock*>(&match),
                             static_cast<CArenaBlock*>(&prompt), static_cast<CArenaBlock*>(&score),
                             static_cast<CArenaBlock*>(&rank)}) {
    block->m_nSection = section;
    block->ReadData(stream, static_cast<int>(length));
    for (int i = 0; i < block->GetCount(); ++i) Check(std::strlen(block->GetItem(i)->m_szName) <= 16);
    block->SortData();
    Drive(*block, data, size);
  }
  Drive(rooms, data, size);
  Drive(words, data, size);
  CPKMgr manager;
  manager.ReadPKScore(stream, length, {});
  Check(manager.m_score.GetMemberCount(0) >= 0 && manager.m_score.GetMemberCount(1) >= 0);
  manager.ReadChallengerList(stream, length, section, {}, 0);
  manager.SetServerComment(reinterpret_cast<const char*>(stream), length, {});
  Check(manager.m_comment.GetCommString().size() <= length);
  return 0;
}
