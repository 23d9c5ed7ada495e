/*
 * Keeps a list of distinct names ordered from least to most recently used, each with a two-part
 * number and flags. PushName does the work: it rejects blank names, moves a known name to the back
 * and evicts from the front when the list is too long. The getters go through At, which gives null
 * for a bad index.
 */
#include "gamedata/NameHistory.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"

IMPLEMENT_TAGCLASS(CNameHistory, CCtrlBaseTag)

namespace {

// ASCII white space and the pair 0xA1 0x20; the full-width space 0xA1 0xA1 is a character.
bool IsBlankName(const char* name) {
  for (const char* p = name; *p;) {
    // The cast matters where char is signed. Reading p[1] stays in bounds, since at worst it is
    // the closing NUL.
    if (static_cast<BYTE>(p[0]) == 0xA1 && p[1] == ' ') {
      p += 2;
    } else if (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
      ++p;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

const CNameHistory::Entry* CNameHistory::At(int index) const {
  return index >= 0 && index < GetCount() ? &m_entries[static_cast<std::size_t>(index)] : nullptr;
}

bool CNameHistory::PushName(const char* name, DWORD uinLow, DWORD uinHigh, DWORD flags) {
  TRACE_SCOPE("CNameHistory::PushName");
  if (!name || IsBlankName(name)) return false;
  Entry entry{name, uinLow, uinHigh, flags};
  if (const int found = FindName(name); found >= 0) {
    // A known name keeps its stored number and flags and the passed ones are ignored, so
    // SetLastTarget's flags of 0 cannot clear a keep flag. The values are copied before the erase
    // invalidates old.
    const Entry& old = m_entries[static_cast<std::size_t>(found)];
    entry.uinLow = old.uinLow;
    entry.uinHigh = old.uinHigh;
    entry.flags = old.flags;
    m_entries.erase(m_entries.begin() + found);
  }
  m_entries.push_back(std::move(entry));
  // Entries that carry the keep flag stay even when the list then exceeds its maximum.
  while (GetCount() > m_nMax) {
    // The oldest entry without the flag goes. If all older ones are kept, that is the name just
    // pushed, and the answer is still true.
    const auto evicted = std::find_if(m_entries.begin(), m_entries.end(),
                                      [](const Entry& held) { return (held.flags & kKeepFlag) == 0; });
    if (evicted == m_entries.end()) break;
    m_entries.erase(evicted);
  }
  return true;
}

bool CNameHistory::RemoveName(const char* name) {
  TRACE_SCOPE("CNameHistory::RemoveName");
  const int found = FindName(name);
  if (found < 0) return false;
  m_entries.erase(m_entries.begin() + found);
  return true;
}

int CNameHistory::FindName(const char* name) const {
  if (!name) return -1;
  for (int i = 0; i < GetCount(); ++i)
    if (m_entries[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

bool CNameHistory::SetLastTarget(const char* name, DWORD uinLow, DWORD uinHigh) {
  return PushName(name, uinLow, uinHigh, 0);
}

const char* CNameHistory::GetName(int index) const {
  const Entry* entry = At(index);
  return entry ? entry->name.c_str() : nullptr;
}

uint64_t CNameHistory::GetUIN(int index) const {
  const Entry* entry = At(index);
  // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
  return entry ? (uint64_t{entry->uinHigh} << 32) | entry->uinLow : 0;
}

DWORD CNameHistory::GetFlags(int index) const {
  const Entry* entry = At(index);
  return entry ? entry->flags : 0;
}
