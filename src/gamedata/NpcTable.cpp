/*
 * Parses tab-separated text into a hash table keyed by object id. A startup step loads the global
 * table through LoadFile, which reads the bytes and passes them to Load; Load checks each line and
 * stores the good ones through Set. Find then serves pointers into the table.
 */
#include "gamedata/NpcTable.h"

#include <cstdio>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/StaticData.h"
#include "platform/Files.h"

CNpcTable g_NpcTable;

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;

// A whole decimal field of at most `most`; false for anything else.
bool ReadNumber(std::string_view field, DWORD most, DWORD& out) {
  // Ten digits are enough for 4294967295 and keep the 64-bit sum from overflowing; a longer field
  // is refused even if it is only padded with zeros.
  if (field.empty() || field.size() > 10) return false;
  std::uint64_t value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > most) return false;
  out = static_cast<DWORD>(value);
  return true;
}

const DataStep kLoadNpcTable{DataStage::Startup, 277, [] { g_NpcTable.LoadFile(CNpcTable::kPath); }};

}  // namespace

void CNpcTable::Set(DWORD id, std::string_view name, WORD portrait) {
  // A later entry with the same id overwrites the earlier one.
  m_entries[id] = NpcTableEntry{std::string(name.substr(0, GbkFitLength(name, kNameBytes))), portrait};
}

void CNpcTable::Load(std::string_view text) {
  TRACE_SCOPE("CNpcTable::Load");
  m_entries.clear();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
    // Everything after the second tab must be the portrait number, so "7<TAB>Smith<TAB>12" is
    // stored but a further tab makes ReadNumber refuse the line.
    if (second == std::string_view::npos) continue;
    DWORD id = 0;
    DWORD portrait = 0;
    if (!ReadNumber(line.substr(0, first), 0xFFFFFFFFu, id) || !ReadNumber(line.substr(second + 1), 0xFFFF, portrait))
      continue;
    Set(id, line.substr(first + 1, second - first - 1), static_cast<WORD>(portrait));
  }
}

void CNpcTable::LoadFile(const char* path) {
  TRACE_SCOPE("CNpcTable::LoadFile");
  m_entries.clear();
  std::FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) return;
  std::string text(kMaxFileBytes, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  Load(text);
}

// The pointer survives later insertions, but not Load, LoadFile or Clear.
const NpcTableEntry* CNpcTable::Find(DWORD id) const {
  const auto found = m_entries.find(id);
  return found != m_entries.end() ? &found->second : nullptr;
}
