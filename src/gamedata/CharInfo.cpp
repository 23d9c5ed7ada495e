/*
 * Copies three blocks of the character file's bytes into the in-memory tables after checking the
 * length.
 */
#include "gamedata/CharInfo.h"

#include <cstring>

#include "core/Trace.h"

// These checks tie the file offsets to the array sizes, so changing one alone stops the build
// instead of making a memcpy overrun.
static_assert(kCharInfoLastTableOffset + kCharInfoLastTableSize == kCharInfoFileSize);
static_assert(sizeof(CharInfoTables::rows) == kCharInfoTablesSize + kCharInfoLastTableSize);
static_assert(sizeof(CharInfoTables::frameFlags) == kCharInfoLastTableOffset - kCharInfoFrameFlagsOffset);

bool ParseCharInfo(const BYTE* data, std::size_t length, CharInfoTables& tables) {
  TRACE_SCOPE("ParseCharInfo");
  if (!data || length < kCharInfoFileSize) return false;
  auto* rows = reinterpret_cast<BYTE*>(tables.rows);
  std::memcpy(rows, data + kCharInfoTablesOffset, kCharInfoTablesSize);
  // The last table lands directly behind the first six, at row 2640 / 20 = 132.
  std::memcpy(rows + kCharInfoTablesSize, data + kCharInfoLastTableOffset, kCharInfoLastTableSize);
  std::memcpy(tables.frameFlags, data + kCharInfoFrameFlagsOffset, sizeof(tables.frameFlags));
  return true;
}
