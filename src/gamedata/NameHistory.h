// The recent private-chat partners of the own player, with their messenger ids, oldest first.
// Two live in the own player's block, each limited to 50 names; entries with the keep flag
// are never evicted. UI thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "core/TagClass.h"
#include "platform/Types.h"

class CNameHistory : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CNameHistory);

 public:
  static constexpr int kDefaultMax = 50;
  static constexpr DWORD kKeepFlag = 1;

  explicit CNameHistory(int maximum = kDefaultMax) : m_nMax(maximum) {}

  // Records a partner as the newest entry; a name already held keeps its stored id and flags.
  // False for a null name or one made only of white space.
  bool PushName(const char* name, DWORD uinLow, DWORD uinHigh, DWORD flags);
  bool RemoveName(const char* name);
  // Position from the oldest entry, or -1.
  int FindName(const char* name) const;
  // The last private-chat target, as a game-only name.
  bool SetLastTarget(const char* name, DWORD uinLow, DWORD uinHigh);
  // Entry i counted from the oldest (the last is the most recent); null / 0 outside.
  const char* GetName(int index) const;
  uint64_t GetUIN(int index) const;
  DWORD GetFlags(int index) const;
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  void Clear() { m_entries.clear(); }

 private:
  struct Entry {
    std::string name;
    DWORD uinLow = 0;
    DWORD uinHigh = 0;
    DWORD flags = 0;
  };
  const Entry* At(int index) const;

  int m_nMax;
  std::deque<Entry> m_entries;
};
