// The own player's skill book as far as the cast entry of the world view needs it: the magic
// definition table (flags and ranges by magic id), the skills the server granted with their
// cool-down windows, the common cool-down, and the checks that run before a cast (cool-down and
// MP, target, range, target locking), each with its throttled chat message. One instance for the
// process; main thread only. The world installs the lookups of the running effects and of the
// selected character at start-up (they live on a higher floor).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Types.h"

class CSimpleCharacter;

struct MagicDef {
  DWORD id;
  DWORD flags;
  DWORD icon;
  int16_t minRange;
  int16_t maxRange;
};

// Definition flag bits.
inline constexpr DWORD kDefArena = 0x0001;
inline constexpr DWORD kDefNoOwnCoolDown = 0x0100;
inline constexpr DWORD kDefNeedsTarget = 0x1000;
inline constexpr DWORD kDefNeedsTarget2 = 0x2000;
inline constexpr DWORD kDefOnSelf = 0x4000;

#pragma pack(push, 1)
// One skill as the server sends it.
struct MagicAbilityRecord {
  WORD id;
  BYTE level;
  BYTE key;
  char name[16];
  WORD mpCost;
  WORD ownDelay;
  WORD commonDelay;
  WORD reach;
  BYTE carried28[2];
  BYTE kind;  // 1 own skill, 2 pet skill
  BYTE carried31[9];
};
#pragma pack(pop)
static_assert(sizeof(MagicAbilityRecord) == 40, "a skill record is 40 bytes");

struct MagicEntry {
  MagicAbilityRecord record;
  DWORD coolStart;
  DWORD coolEnd;
};

// What the manager asks of the world: the last use of a magic and the confirmed tick of a
// kind (both false when none), and the character the main window has selected (0 none).
struct MagicDataHooks {
  std::function<bool(DWORD& kind, DWORD& tick)> lastUse;
  std::function<bool(DWORD kind, DWORD& tick)> confirmedUse;
  std::function<DWORD()> selectedActor;
};

class CMagicDataMgr {
 public:
  static constexpr int kDefSlots = 128;

  CMagicDataMgr();

  // Skill list.
  void Add(const MagicEntry& entry) { m_entries.push_back(entry); }
  void Clear();
  MagicEntry* Find(int id, int kind);
  const MagicDef* GetMagicDef(int id) const;
  bool HasMagicFlag(int id, DWORD mask) const;

  // Casting checks.
  bool CheckMana(const MagicEntry* entry, bool automatic);
  bool CheckCastTarget(int id, const MagicDef* def, DWORD now, DWORD targetId, const CSimpleCharacter* target);
  // True when the cast is blocked.
  bool CheckRange(int id, const MagicDef* def, DWORD now, int ownX, int ownY, int targetX, int targetY);
  bool JudgeLockingTarget(int id);
  void StartCoolDown(int id, DWORD start, bool blend);
  void UpdateOnMagicCast(int id);
  // Zeroes the cool-down window of every own skill except those with a definition that keeps
  // none of its own.
  void ZeroCoolDowns();
  int GetLastResult() const { return m_nLastResult; }
  void SetFrameClock(DWORD tick) { m_dwFrameClock = tick; }
  DWORD GetCommonStart() const { return m_dwCommonStart; }
  DWORD GetCommonEnd() const { return m_dwCommonEnd; }

  MagicDataHooks& Hooks() { return m_hooks; }

 private:
  struct Throttle {
    DWORD key = 0xFFFFFFFF;
    DWORD time = 0;
  };
  bool CheckCoolDown(int id, DWORD now, DWORD start, DWORD delay);
  void Notice(Throttle& throttle, DWORD key, DWORD interval, const char* text, DWORD colour);

  std::vector<MagicEntry> m_entries;
  const MagicDef* m_defs[kDefSlots] = {};
  DWORD m_dwFrameClock = 0;
  DWORD m_dwCommonStart = 0;
  DWORD m_dwCommonEnd = 0;
  int m_nLastResult = 0;
  Throttle m_coolThrottle;
  Throttle m_targetThrottle;
  Throttle m_attackThrottle;
  Throttle m_unfitThrottle;
  Throttle m_nearThrottle;
  Throttle m_farThrottle;
  Throttle m_reachThrottle;
  Throttle m_manaThrottle;
  MagicDataHooks m_hooks;
};

CMagicDataMgr& GetMagicDataMgr();
