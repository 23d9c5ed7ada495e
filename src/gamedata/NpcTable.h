// The NPC table of the installation ("../data/npctable.txt"): for an NPC's object id its name
// and portrait number. The dialogue and trade windows draw the portrait of the NPC the player
// talks to and test its name. One line per NPC, "id<TAB>name<TAB>portrait"; lines that do not
// read so are skipped.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Types.h"

struct NpcTableEntry {
  std::string name;  // at most kNameBytes bytes, cut on a character boundary
  WORD portrait = 0;
};

class CNpcTable {
 public:
  static constexpr std::size_t kNameBytes = 13;
  static constexpr const char* kPath = "../data/npctable.txt";

  // Replaces the table with the lines of the text.
  void Load(std::string_view text);
  void LoadFile(const char* path);
  void Set(DWORD id, std::string_view name, WORD portrait);
  void Clear() { m_entries.clear(); }
  // The entry of an object id; null when the id is not in the table.
  const NpcTableEntry* Find(DWORD id) const;

 private:
  std::unordered_map<DWORD, NpcTableEntry> m_entries;
};

extern CNpcTable g_NpcTable;
