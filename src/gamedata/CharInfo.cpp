#include "gamedata/CharInfo.h"

#include <cstring>

#include "shell/Trace.h"

namespace {
constexpr std::size_t kSixTablesOffset = 8;
constexpr std::size_t kSixTablesSize = 6 * 440;
constexpr std::size_t kFrameFlagsOffset = 2652;
constexpr std::size_t kLastTableOffset = 4052;
constexpr std::size_t kLastTableSize = 160;
static_assert(kLastTableOffset + kLastTableSize == kCharInfoFileSize);
static_assert(sizeof(CharInfoTables::rows) == kSixTablesSize + kLastTableSize);
}  // namespace

bool ParseCharInfo(const BYTE* data, std::size_t length, CharInfoTables& tables) {
  TRACE_SCOPE("ParseCharInfo");
  if (!data || length < kCharInfoFileSize) return false;
  auto* rows = reinterpret_cast<BYTE*>(tables.rows);
  std::memcpy(rows, data + kSixTablesOffset, kSixTablesSize);
  std::memcpy(rows + kSixTablesSize, data + kLastTableOffset, kLastTableSize);
  std::memcpy(tables.frameFlags, data + kFrameFlagsOffset, sizeof(tables.frameFlags));
  return true;
}
