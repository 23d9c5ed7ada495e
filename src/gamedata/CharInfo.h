// The character information file "charinfo.sbl": the animation tables of every figure and the
// frame flags, read once at start-up into the client data block. All integers little-endian:
//
//   0     u32 x 2   not used
//   8     6 x 440   six action tables of 22 rows of five u32
//   2648  u32       not used
//   2652  1400      frame flags: two halves of 700, one byte per entry
//   4052  160       one more table of 8 rows
#pragma once

#include <cstddef>

#include "platform/Types.h"

// One row of an action table: five 32-bit values whose meaning depends on the figure group.
struct CharActionRow {
  DWORD value[5];
};
static_assert(sizeof(CharActionRow) == 20);

// In memory the 160-byte table follows the six tables, so the rows form one table: player
// bodies from row 0, back layers from 22, weapons from 44, monsters from 66, pets from 88,
// NPCs from 110 and house doodads from 132.
struct CharInfoTables {
  static constexpr int kRowsPerTable = 22;
  static constexpr int kRowCount = 6 * kRowsPerTable + 8;
  static constexpr int kFrameFlagsPerHalf = 700;

  CharActionRow rows[kRowCount];
  BYTE frameFlags[2][kFrameFlagsPerHalf];
};

// Where the parts lie in the file.
constexpr std::size_t kCharInfoTablesOffset = 8;
constexpr std::size_t kCharInfoTablesSize = 6 * 440;
constexpr std::size_t kCharInfoFrameFlagsOffset = 2652;
constexpr std::size_t kCharInfoLastTableOffset = 4052;
constexpr std::size_t kCharInfoLastTableSize = 160;
constexpr std::size_t kCharInfoFileSize = 4212;

// Fills the tables from the file's bytes; false, leaving them untouched, when the data is
// shorter than the file's layout.
bool ParseCharInfo(const BYTE* data, std::size_t length, CharInfoTables& tables);
