// The own player's skill book: the magic definition table (flags, icons and ranges by magic id),
// the skills the server granted with their cool-down windows, the fourteen skill keys (two rows
// of seven, shared with the current pet's skills), the skill held by the mouse, the common
// cool-down, and the checks that run before a cast (cool-down and MP, target, range, target
// locking), each with its throttled chat message. One instance for the process; main thread
// only. The world installs the lookups of the running effects, of the selected character, of
// the map's characters and of the own character's tile, and the queueing of a cast, at start-up;
// the other floors the slots of SkillServices (they live higher up).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Hook.h"
#include "platform/Types.h"

class CGoodRecord;
struct SimpleCharacterRecord;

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

// The skill held by the mouse: kind 0 none, 1 own skill, 2 pet skill; the two source marks
// (the shortcut bar passes 1 and 1); the pick point (-9999 when none); whether the pointer has
// left the pick point.
struct PendingCast {
  int kind = 0;
  int id = 0;
  int mark1 = 0;
  int mark2 = 0;
  int x = kNoPoint;
  int y = kNoPoint;
  bool moved = false;

  static constexpr int kNoPoint = -9999;
};

// What the manager asks of the world: the last use of a magic and the confirmed tick of a
// kind (both false when none), and the character the main window has selected (0 none); a
// character of the map by id (null when none) with the tile it stands on, the own character's
// tile, and the cast that becomes the own character's pending command.
struct MagicDataHooks {
  Hook<bool(DWORD& kind, DWORD& tick)> lastUse{"magicData.lastUse"};
  Hook<bool(DWORD kind, DWORD& tick)> confirmedUse{"magicData.confirmedUse"};
  Hook<DWORD()> selectedActor{"magicData.selectedActor"};
  Hook<const SimpleCharacterRecord*(DWORD id, POINT& tile)> mapActor{"magicData.mapActor"};
  Hook<POINT()> ownTile{"magicData.ownTile"};
  Hook<void(int x, int y, DWORD targetId, int magic, int value)> queueCast{"magicData.queueCast"};
};

class CMagicDataMgr {
 public:
  static constexpr int kDefSlots = 128;
  static constexpr int kKeyCount = 14;
  static constexpr int kRowKeys = 7;
  static constexpr int kBuiltInSkill = 102;
  // The kinds of a skill entry.
  static constexpr int kOwnSkill = 1;
  static constexpr int kPetSkill = 2;

  CMagicDataMgr();

  // Skill list. SetAbilities rebuilds it from the server's skill book (whole 40-byte records
  // only) and answers the entry count; the built-in skill 102 always comes last.
  int SetAbilities(const BYTE* records, std::size_t length);
  void Add(const MagicEntry& entry);
  // Kind 1 replaces the own skill of the id; a pet skill of the id whose level is not above
  // the new one takes the new record (keeping its cool-down); anything else is appended.
  // Entries of other kinds are ignored.
  void AddWithCheck(const MagicEntry& entry);
  bool Remove(int id, int kind);
  void Clear();
  MagicEntry* Find(int id, int kind);
  // The own skill bound to a key number 1-14, or null.
  MagicEntry* FindByKey(int key);
  // Ids of the arena skills of a kind, in list order, up to the capacity; answers the count.
  int ListByKind(int* out, int capacity, int kind) const;
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  const MagicEntry& GetEntry(int i) const { return m_entries[static_cast<std::size_t>(i)]; }
  const MagicDef* GetMagicDef(int id) const;
  bool HasMagicFlag(int id, DWORD mask) const;
  // The refresh commands of the shortcut bar (1305), skill window (1301) and pet window (1306).
  void UpdateRelatives();
  // Log-out: drops the held skill, empties the list, zeroes the common cool-down.
  void ShutDown();

  // Keys. A key byte holds the pet bit (0x80) and seven bits of magic id; 0 is a free key.
  bool DecodeKey(int key, int& kind, int& id) const;
  int FindKeyOfSkill(int kind, int id) const;
  // Binds (key 1-14) or unbinds (key 0) a skill and sends the binding to the server. An id
  // above 127 does not fit a key byte and is never bound.
  void SetSkillKey(int kind, int id, int key);
  bool MoveSkillKey(int kind, int id, int key, int mark1, int mark2);
  bool BindPendingToKey(int key);
  // Maps a key between the rows: mode below 0 to the row in use, otherwise the slot (key mod 8)
  // of row 1, or of row 2 for mode 2.
  int AdjustKeySlot(int key, int mode) const;

  // The held skill.
  int SetPendingCast(int kind, int id, int mark1, int mark2, int x, int y);
  int GetPendingMagic() const { return m_pending.kind == 1 || m_pending.kind == 2 ? m_pending.id : 0; }
  bool GetPendingCast(PendingCast& out) const;
  bool PendingCastMoved(int x, int y);

  // Casting checks.
  bool CheckMana(const MagicEntry* entry, bool automatic);
  bool CheckCastTarget(int id, const MagicDef* def, DWORD now, DWORD targetId, const SimpleCharacterRecord* target);
  // True when the cast is blocked.
  bool CheckRange(int id, const MagicDef* def, DWORD now, int ownX, int ownY, int targetX, int targetY);
  bool JudgeLockingTarget(int id);
  // Queues the cast as the own character's next action once target and range fit.
  bool PushMagicAttack(int id, DWORD targetId, int value);
  void StartCoolDown(int id, DWORD start, bool blend);
  void UpdateOnMagicCast(int id);
  // The built-in skill a quick-use good stands for (101, 103, 104, 105), or 0.
  int SkillForItem(const CGoodRecord* good) const;
  // Zeroes the cool-down window of every own skill except those with a definition that keeps
  // none of its own.
  void ZeroCoolDowns();
  int GetLastResult() const { return m_nLastResult; }
  void SetFrameClock(DWORD tick) { m_dwFrameClock = tick; }
  DWORD GetFrameClock() const { return m_dwFrameClock; }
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

  bool CastAttempt(int id, const MagicDef* def, DWORD now, DWORD targetId, int value, bool& blocked);
  // The map's character of an id (null for 0 and when none), and the tile it stands on.
  const SimpleCharacterRecord* FindActor(DWORD id, POINT* tile = nullptr) const;
  void ReadKeys(BYTE keys[kKeyCount]) const;
  void WriteKeys(const BYTE keys[kKeyCount]);

  std::vector<MagicEntry> m_entries;
  PendingCast m_pending;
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
