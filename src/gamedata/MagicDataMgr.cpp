// The skill book's list, keys, held skill, definitions, cool-downs and cast checks.
#include "gamedata/MagicDataMgr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/CharacterRecord.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/PKMgr.h"
#include "gamedata/SkillServices.h"
#include "net/GameControl.h"
#include "platform/Time.h"

namespace {

// The constructor files these rows by id, so their order is free; of two rows with one id the
// later would win.
constexpr MagicDef kMagicDefs[] = {
    {1, 0x0108, 3303, 0, 12},   {2, 0x8008, 3306, 0, 12},   {3, 0x0008, 3309, 0, 12},   {4, 0x2008, 3312, 0, 12},
    {5, 0x0108, 3315, 0, 12},   {6, 0x2008, 3318, 0, 12},   {7, 0x0008, 3321, 0, 12},   {8, 0x2008, 3324, 0, 12},
    {9, 0x0008, 3327, 0, 12},   {10, 0x0008, 3330, 0, 12},  {11, 0x0008, 3333, 0, 12},  {12, 0x2008, 3336, 0, 12},
    {13, 0x0008, 3339, 0, 12},  {14, 0x0008, 3342, 0, 12},  {32, 0x0104, 3345, 0, 12},  {33, 0x0104, 3348, 0, 12},
    {50, 0x0004, 3351, 0, 12},  {34, 0x0004, 3354, 0, 12},  {61, 0x0004, 3357, 0, 12},  {62, 0x0004, 3360, 0, 12},
    {35, 0x1004, 3363, 0, 12},  {36, 0x0004, 3366, 0, 12},  {60, 0x0004, 3369, 0, 12},  {51, 0x0004, 3372, 0, 12},
    {37, 0x0004, 3375, 0, 12},  {52, 0x2004, 3378, 0, 12},  {38, 0x0004, 3381, 0, 12},  {100, 0x000E, 3384, 0, 12},
    {102, 0x000E, 3387, 0, 12}, {63, 0x8011, 4000, 0, 7},   {64, 0x3011, 4012, 0, 1},   {65, 0x0011, 4024, 0, 2},
    {72, 0x3081, 4003, 0, 9},   {73, 0x0081, 4015, 0, 12},  {74, 0x0081, 4027, 0, 9},   {66, 0x3021, 4006, 3, 5},
    {67, 0x3021, 4018, 3, 9},   {68, 0x0021, 4030, 0, 12},  {69, 0x3041, 4009, 0, 9},   {70, 0x5041, 4021, 0, 9},
    {71, 0x0041, 4033, 0, 3},   {84, 0x0111, 4036, 0, 12},  {85, 0x0111, 4048, 0, 12},  {86, 0x0111, 4060, 0, 12},
    {87, 0x0111, 4072, 0, 12},  {96, 0x0181, 4039, 0, 12},  {97, 0x0181, 4051, 0, 12},  {98, 0x0181, 4063, 0, 12},
    {99, 0x0181, 4075, 0, 12},  {88, 0x0121, 4042, 0, 12},  {89, 0x0121, 4054, 0, 12},  {90, 0x0121, 4066, 0, 12},
    {91, 0x0121, 4078, 0, 12},  {92, 0x0141, 4045, 0, 12},  {93, 0x0141, 4057, 0, 12},  {94, 0x0141, 4069, 0, 12},
    {95, 0x0141, 4081, 0, 12},  {101, 0x100C, 3300, 0, 5},  {103, 0x000C, 3300, 0, 5},  {104, 0x0000, 3300, 0, 20},
    {105, 0x0000, 3300, 0, 20},
};
static_assert(std::size(kMagicDefs) == 61, "the definition table has 61 rows");

constexpr int kMagicBackstab = 52;
constexpr int kMagicTimed = 37;
constexpr DWORD kNoticeColour = 1;
constexpr DWORD kManaColour = 235;
constexpr int kNoticeType = 11;

// Without the own character's data the answer is false, as if outside the PK state.
bool InPkState() { return g_pSelfData != nullptr && CPKMgr::IsPKState(g_pSelfData->OwnRecord().pkState); }

// A key byte holds the skill id in its low seven bits and the pet mark in the top bit: pet skill 5
// is stored as 0x85, own skill 5 as 0x05. A zero byte means the key is free.
constexpr BYTE kPetKeyBit = 0x80;
constexpr BYTE kKeyIdBits = 0x7F;
constexpr int kCmdSkillWnd = 1301;
constexpr int kCmdShortcutBar = 1305;
constexpr int kCmdPetWnd = 1306;
constexpr int kCmdLightButton = 2056;
constexpr int kPetMenuButton = 8;
constexpr int kPickSlack = 2;

// For these skills CastAttempt refuses a blocked tile.
bool IsTileTargetKind(int id) { return id == 11 || id == 13 || id == 14 || id == 71; }

MagicEntry EntryOf(const MagicAbilityRecord& record, DWORD coolStart, DWORD coolEnd) {
  MagicEntry entry{};
  entry.record = record;
  entry.coolStart = coolStart;
  entry.coolEnd = coolEnd;
  return entry;
}

bool IsFightable(const SimpleCharacterRecord* actor) {
  if (actor == nullptr || actor->deadByte != 0) return false;
  const int kind = actor->looks.FigureKind();
  return kind == 0 || kind == 1;
}

// A cast of one of these skills stores its target as the locked target; a cast of another skill
// clears the lock.
bool IsSpecialKind(int kind) {
  return kind == 2 || kind == 6 || kind == 8 || (kind >= 63 && kind <= 67) || kind == 69 || kind == 72 || kind == 101;
}

}  // namespace

CMagicDataMgr& GetMagicDataMgr() {
  static CMagicDataMgr manager;
  return manager;
}
MAKE_HOOK_TABLE_AT_START(GetMagicDataMgr)

CMagicDataMgr::CMagicDataMgr() {
  for (const MagicDef& def : kMagicDefs)
    if (def.id < kDefSlots) m_defs[def.id] = &def;
}

// The pending cast is left alone here; ShutDown drops it as well.
void CMagicDataMgr::Clear() {
  m_entries.clear();
  m_dwCommonStart = m_dwCommonEnd = 0;
}

// Replaces the whole list with the server's records, then adds the built-in skill. Pointers from
// Find are stale afterwards.
int CMagicDataMgr::SetAbilities(const BYTE* records, std::size_t length) {
  TRACE_SCOPE("CMagicDataMgr::SetAbilities");
  m_entries.clear();
  // Null records count as an empty list, so the built-in skill is still added.
  if (records == nullptr) length = 0;
  bool petSkillArrived = false;
  // Only whole records count: a trailing part of one is not a skill.
  for (std::size_t offset = 0; offset + sizeof(MagicAbilityRecord) <= length; offset += sizeof(MagicAbilityRecord)) {
    MagicAbilityRecord record;
    // Copied out because a record in the byte stream need not be aligned.
    std::memcpy(&record, records + offset, sizeof record);
    if (record.kind == kPetSkill && record.id != 101) petSkillArrived = true;
    // New entries take over the running common cool-down, so a list that arrives in the middle of
    // one still shows it.
    Add(EntryOf(record, m_dwCommonStart, m_dwCommonEnd));
  }
  MagicAbilityRecord house{};
  house.id = kBuiltInSkill;
  house.level = 1;
  // The record starts zeroed and one byte is held back, so the name stays terminated.
  std::strncpy(house.name, "小屋", sizeof house.name - 1);
  house.kind = kOwnSkill;
  house.carried31[0] = 1;
  // The checked add replaces an own skill of the same id that the server may have sent, instead of
  // listing it twice.
  AddWithCheck(EntryOf(house, m_dwCommonStart, m_dwCommonEnd));
  if (petSkillArrived && g_pSelfData != nullptr && g_pSelfData->OwnRecord().byte14 != 0)
    SkillServices().rootMsg(kCmdLightButton, kPetMenuButton, 1);
  return GetCount();
}

void CMagicDataMgr::Add(const MagicEntry& entry) {
  TRACE_SCOPE("CMagicDataMgr::Add");
  m_entries.push_back(entry);
}

// Kinds other than own and pet are ignored. An own skill first removes its earlier entry. A pet
// entry of the same id whose level is not higher is overwritten in place and keeps its cool-down
// times: a held level 3 gives way to a new level 3, but a new level 2 is added beside it.
void CMagicDataMgr::AddWithCheck(const MagicEntry& entry) {
  TRACE_SCOPE("CMagicDataMgr::AddWithCheck");
  const int kind = entry.record.kind;
  if (kind != kOwnSkill && kind != kPetSkill) return;
  if (kind == kOwnSkill) Remove(entry.record.id, kOwnSkill);
  if (MagicEntry* pet = Find(entry.record.id, kPetSkill); pet != nullptr && pet->record.level <= entry.record.level) {
    pet->record = entry.record;
    return;
  }
  Add(entry);
}

bool CMagicDataMgr::Remove(int id, int kind) {
  TRACE_SCOPE("CMagicDataMgr::Remove");
  const auto found = std::find_if(m_entries.begin(), m_entries.end(), [id, kind](const MagicEntry& entry) {
    return entry.record.id == id && entry.record.kind == kind;
  });
  if (found == m_entries.end()) return false;
  m_entries.erase(found);
  return true;
}

// Keys bound to a pet skill give null, as do free keys and keys out of range.
MagicEntry* CMagicDataMgr::FindByKey(int key) {
  int kind = 0;
  int id = 0;
  return DecodeKey(key, kind, id) && kind == kOwnSkill ? Find(id, kOwnSkill) : nullptr;
}

int CMagicDataMgr::ListByKind(int* out, int capacity, int kind) const {
  TRACE_SCOPE("CMagicDataMgr::ListByKind");
  int count = 0;
  for (const MagicEntry& entry : m_entries) {
    if (count >= capacity || out == nullptr) break;
    // Only skills whose definition has the arena flag are listed; ids without a definition are
    // left out.
    if (entry.record.kind == kind && HasMagicFlag(entry.record.id, kDefArena)) out[count++] = entry.record.id;
  }
  return count;
}

void CMagicDataMgr::UpdateRelatives() {
  TRACE_SCOPE("CMagicDataMgr::UpdateRelatives");
  SkillServicesTable& services = SkillServices();
  services.rootMsg(kCmdShortcutBar, 0, 0);
  services.rootMsg(kCmdSkillWnd, 0, 0);
  services.rootMsg(kCmdPetWnd, 0, 0);
}

void CMagicDataMgr::ShutDown() {
  TRACE_SCOPE("CMagicDataMgr::ShutDown");
  m_pending = PendingCast{};
  Clear();
}

// The keys come back all zero, that is unbound, when there is no own character. The block is four
// DWORDs, so kKeyCount must not exceed 16.
void CMagicDataMgr::ReadKeys(BYTE keys[kKeyCount]) const {
  std::memset(keys, 0, kKeyCount);
  if (g_pSelfData != nullptr) {
    DWORD block[4];
    g_pSelfData->GetSkillKeys(block);
    std::memcpy(keys, block, kKeyCount);
  }
}

void CMagicDataMgr::WriteKeys(const BYTE keys[kKeyCount]) {
  if (g_pSelfData == nullptr) return;
  DWORD block[4];
  // The current block is read first so that bytes beyond the key bytes go back unchanged.
  g_pSelfData->GetSkillKeys(block);
  std::memcpy(block, keys, kKeyCount);
  g_pSelfData->SetSkillKeys(block);
}

// Keys count from 1 while the bytes count from 0. On false, kind and id are left as they were;
// 0x85 decodes to pet skill 5.
bool CMagicDataMgr::DecodeKey(int key, int& kind, int& id) const {
  if (key < 1 || key > kKeyCount) return false;
  BYTE keys[kKeyCount];
  ReadKeys(keys);
  const BYTE value = keys[key - 1];
  if (value == 0) return false;
  kind = (value & kPetKeyBit) != 0 ? kPetSkill : kOwnSkill;
  id = value & kKeyIdBits;
  return true;
}

// Gives the first key holding the skill, counted from 1, or 0 when it is bound to none.
int CMagicDataMgr::FindKeyOfSkill(int kind, int id) const {
  BYTE keys[kKeyCount];
  ReadKeys(keys);
  const BYTE petBit = kind == kPetSkill ? kPetKeyBit : 0;
  for (int i = 0; i < kKeyCount; ++i)
    if (keys[i] != 0 && (keys[i] & kPetKeyBit) == petBit && (keys[i] & kKeyIdBits) == id) return i + 1;
  return 0;
}

// Binds a skill to a key, or unbinds it when the key is 0, and reports the change to the server.
// It overwrites whatever the key held; MoveSkillKey is the call that rebinds the former holder.
void CMagicDataMgr::SetSkillKey(int kind, int id, int key) {
  TRACE_SCOPE("CMagicDataMgr::SetSkillKey");
  // An id above 127 would run into the pet bit. Unbinding writes no id, so key 0 passes with any
  // id.
  if (key != 0 && (id < 0 || id > kKeyIdBits)) {
    DebugPrintf("CMagicDataMgr::SetSkillKey: magic %d does not fit a key byte, not bound\n", id);
    return;
  }
  if (kind == kOwnSkill) {
    // Own skills also carry their key in the record, which has to follow the key bytes.
    if (MagicEntry* entry = Find(id, kOwnSkill))
      entry->record.key = static_cast<BYTE>(key);
    else
      DebugPrintf("CMagicDataMgr::SetSkillKey: no own skill %d for key %d\n", id, key);
  }
  BYTE keys[kKeyCount];
  ReadKeys(keys);
  const int old = FindKeyOfSkill(kind, id);
  // The old key is freed before the new one is written; in the other order, binding a skill to the
  // key it already has would erase it.
  if (old >= 1 && old <= kKeyCount) keys[old - 1] = 0;
  if (key >= 1 && key <= kKeyCount)
    keys[key - 1] = static_cast<BYTE>((kind == kPetSkill ? kPetKeyBit : 0) | (id & kKeyIdBits));
  WriteKeys(keys);
  // The server is told whose skill it is: the own character's id or the current pet's id, and 0
  // when neither is known.
  DWORD owner = 0;
  if (kind == kOwnSkill) {
    if (g_pSelfData != nullptr) owner = g_pSelfData->OwnRecord().id;
  } else if (kind == kPetSkill) {
    if (const CGoodRecord* pet = SkillServices().currentPet()) owner = pet->Wire().id;
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_ShortCut_Key_Change(static_cast<int32_t>(owner), id, key);
}

bool CMagicDataMgr::MoveSkillKey(int kind, int id, int key, int mark1, int mark2) {
  TRACE_SCOPE("CMagicDataMgr::MoveSkillKey");
  if (id < 0 || id > kKeyIdBits) return false;
  // Arena skills live in the second row of keys and the others in the first, so a key from the
  // wrong row moves to the same place in the right one.
  if (HasMagicFlag(id, kDefArena)) {
    if (key >= 1 && key <= kRowKeys) key += kRowKeys;
  } else if (key > kRowKeys) {
    key -= kRowKeys;
  }
  // The last key stays valid and the number after it becomes 0, which unbinds.
  key %= kKeyCount + 1;
  int old = 0;
  // Only with both marks at 1 do two skills swap keys. Otherwise old stays 0 and the skill that
  // held the key becomes unbound.
  if (mark1 == mark2 && mark1 == 1) old = FindKeyOfSkill(kind, id);
  int heldKind = 0;
  int heldId = 0;
  if (DecodeKey(key, heldKind, heldId)) {
    // The skill is already on this key, so nothing is sent and no window is refreshed.
    if (heldKind == kind && heldId == id) return false;
    // Swap example: A is on key 2 and B on key 5, and A moves to 5. A is unbound, B goes to 2, and
    // the call below puts A on 5.
    if (old != 0) SetSkillKey(kind, id, 0);
    SetSkillKey(heldKind, heldId, old);
  }
  SetSkillKey(kind, id, key);
  UpdateRelatives();
  return true;
}

bool CMagicDataMgr::BindPendingToKey(int key) {
  TRACE_SCOPE("CMagicDataMgr::BindPendingToKey");
  PendingCast held;
  if (!GetPendingCast(held)) return false;
  const bool pk = InPkState();
  // Arena skills can be bound only in the PK state and the others only outside it.
  if (HasMagicFlag(held.id, kDefArena)) {
    if (!pk) return false;
    if (key != 0) key = (key + kRowKeys) % (kKeyCount + 1);
  } else if (pk) {
    return false;
  }
  return MoveSkillKey(held.kind, held.id, key, held.mark1, held.mark2);
}

// A negative mode picks the row by the PK state. Other modes first reduce the key modulo 8, so 8
// becomes 0 and 11 becomes 3, and mode 2 then moves it to the second row.
int CMagicDataMgr::AdjustKeySlot(int key, int mode) const {
  if (mode < 0) {
    if (InPkState())
      key += kRowKeys;
    else if (key > kRowKeys)
      key -= kRowKeys;
  } else {
    key %= 8;
    if (mode == 2) key += kRowKeys;
  }
  return key % (kKeyCount + 1);
}

int CMagicDataMgr::SetPendingCast(int kind, int id, int mark1, int mark2, int x, int y) {
  TRACE_SCOPE("CMagicDataMgr::SetPendingCast");
  const int previous = m_pending.id;
  // Picking the held skill again puts it down. Only the id is compared, not the kind.
  if (id == m_pending.id) {
    m_pending = PendingCast{};
    return previous;
  }
  m_pending.mark1 = mark1;
  m_pending.mark2 = mark2;
  m_pending.x = x;
  m_pending.y = y;
  m_pending.id = id;
  // Id 0 also clears the kind, which is what makes GetPendingCast answer false.
  m_pending.kind = id != 0 ? kind : 0;
  m_pending.moved = false;
  return previous;
}

// The copy is filled in even when the answer is false.
bool CMagicDataMgr::GetPendingCast(PendingCast& out) const {
  out = m_pending;
  return m_pending.kind == kOwnSkill || m_pending.kind == kPetSkill;
}

bool CMagicDataMgr::PendingCastMoved(int x, int y) {
  // Held at x 100, 102 still counts as unmoved and 103 as moved. Once set, the mark stays until
  // SetPendingCast changes or drops the held skill.
  if (std::abs(x - m_pending.x) > kPickSlack || std::abs(y - m_pending.y) > kPickSlack) m_pending.moved = true;
  return m_pending.moved;
}

int CMagicDataMgr::SkillForItem(const CGoodRecord* good) const {
  if (good == nullptr) return 0;
  const WORD mode = good->Wire().StdMode;
  const WORD shape = good->GetShape();
  if (mode == 160 && (shape == 1 || (shape >= 4 && shape <= 7))) return 101;
  if (mode == 268 && shape == 164) return 104;
  if (mode == 268 && shape == 169) return 105;
  if (mode == 180) return 103;
  return 0;
}

// The pointer goes into the entry vector, so adding or removing a skill can invalidate it.
MagicEntry* CMagicDataMgr::Find(int id, int kind) {
  for (MagicEntry& entry : m_entries)
    if (entry.record.id == id && entry.record.kind == kind) return &entry;
  return nullptr;
}

// Ids out of range give null, so callers may pass unchecked ids.
const MagicDef* CMagicDataMgr::GetMagicDef(int id) const {
  return id >= 0 && id < kDefSlots ? m_defs[id] : nullptr;
}

bool CMagicDataMgr::HasMagicFlag(int id, DWORD mask) const {
  const MagicDef* def = GetMagicDef(id);
  return def != nullptr && (def->flags & mask) != 0;
}

// Keeps repeated refusals from flooding the chat. A key other than the last one passes at once;
// the same key passes when the interval since the stored time is over. The unsigned difference
// stays right when the tick count wraps.
void CMagicDataMgr::Notice(Throttle& throttle, DWORD key, DWORD interval, const char* text, DWORD colour) {
  const DWORD now = GetTickCount();
  if (key != throttle.key) {
    throttle.key = key;
  } else if (now - throttle.time >= interval) {
    throttle.time = now;
  } else {
    return;
  }
  if (g_pClientData == nullptr) return;
  tagTalkLineInfo info;
  info.type = kNoticeType;
  info.text = text;
  info.colour = colour;
  g_pClientData->m_talkMgr.PushLineMsg(info);
}

bool CMagicDataMgr::CheckCoolDown(int id, DWORD now, DWORD start, DWORD delay) {
  // The wait is at least a second and otherwise the delay plus 100 ms: a delay of 500 waits 1000,
  // a delay of 1500 waits 1600.
  const DWORD wait = delay < 900 ? 1000 : delay + 100;
  if (now - start >= wait) return true;
  // Only this skill tells the player; the others are refused silently with result 2.
  if (id == kMagicTimed) Notice(m_coolThrottle, static_cast<DWORD>(id), 3000, "未到下一次释放魔法时间", kNoticeColour);
  m_nLastResult = 2;
  return false;
}

// Checks the cool-downs first and then the mana. m_nLastResult tells the reason: 0 passed, 1 no
// such skill, 2 still cooling, 3 too little mana or no own character.
bool CMagicDataMgr::CheckMana(const MagicEntry* entry, bool automatic) {
  TRACE_SCOPE("CMagicDataMgr::CheckMana");
  m_nLastResult = 0;
  if (entry == nullptr) {
    m_nLastResult = 1;
    return false;
  }
  const int id = entry->record.id;
  const DWORD now = GetTickCount();
  DWORD lastKind = 0;
  DWORD lastTick = 0;
  if (m_hooks.lastUse && m_hooks.lastUse(lastKind, lastTick)) {
    if (lastKind != static_cast<DWORD>(id)) {
      // After a different skill, that skill's common delay must have passed since its use. If it
      // is no longer in the list, this wait is skipped.
      if (const MagicEntry* last = Find(static_cast<int>(lastKind), 1))
        if (!CheckCoolDown(id, now, lastTick, last->record.commonDelay)) return false;
      DWORD tick = 0;
      // The skill's own delay then runs from its own last confirmed use. An own delay of 2000
      // becomes 2010 here and a wait of 2110 in CheckCoolDown.
      if (m_hooks.confirmedUse && m_hooks.confirmedUse(static_cast<DWORD>(id), tick) &&
          !CheckCoolDown(id, now, tick, entry->record.ownDelay + 10u))
        return false;
    } else if (!CheckCoolDown(id, now, lastTick, entry->record.ownDelay + 10u)) {
      return false;
    }
  }
  if (g_pSelfData != nullptr && entry->record.mpCost <= g_pSelfData->OwnRecord().mp) return true;
  // Automatic casts share key 0 and a 15-second interval, so trying several skills in turn does
  // not repeat the notice for each.
  Notice(m_manaThrottle, automatic ? 0 : static_cast<DWORD>(id), automatic ? 15000 : 3200, "没有足够的魔法值",
         kManaColour);
  m_nLastResult = 3;
  return false;
}

bool CMagicDataMgr::CheckCastTarget(int id, const MagicDef* def, DWORD now, DWORD targetId,
                                    const SimpleCharacterRecord* target) {
  TRACE_SCOPE("CMagicDataMgr::CheckCastTarget");
  (void)now;
  if (def == nullptr) return false;
  const bool needs1 = (def->flags & kDefNeedsTarget) != 0;
  const bool needs2 = (def->flags & kDefNeedsTarget2) != 0;
  // Skills that need no target pass whatever was selected.
  if (!needs1 && !needs2) return true;
  const DWORD key = static_cast<DWORD>(id);
  if (targetId == 0) {
    Notice(m_targetThrottle, key, 3200, "必须指向目标", kNoticeColour);
    return false;
  }
  // The own character is settled here, before the actor checks: it must be alive and the skill
  // must allow casting on oneself.
  if (g_pSelfData != nullptr && targetId == g_pSelfData->OwnRecord().id)
    return (def->flags & kDefOnSelf) != 0 && !g_pSelfData->IsOwnDead();
  if (target == nullptr) return true;
  if (target->deadByte != 0) return false;
  const int kind = target->looks.kind & 0x0F;
  // Skills with both target flags accept only figures of kind 0 or 1.
  if (needs1 && needs2 && kind != 0 && kind != 1) {
    Notice(m_attackThrottle, key, 3200, "不能攻击目标", kNoticeColour);
    return false;
  }
  if ((def->flags & kDefArena) == 0 || !InPkState()) return true;
  const BYTE mark = target->sideMark;
  const bool friendly = (def->flags & kDefOnSelf) != 0;
  // In the PK state, skills that may be cast on oneself need a kind 0 figure with side mark 0; the
  // others need a target whose side mark is not 0.
  if (friendly ? (kind == 0 && mark == 0) : mark != 0) return true;
  Notice(m_unfitThrottle, key, 3200, "不合适的施放对象", kNoticeColour);
  return false;
}

// True means the cast is out of range and must stop, the reverse of the other checks.
bool CMagicDataMgr::CheckRange(int id, const MagicDef* def, DWORD now, int ownX, int ownY, int targetX, int targetY) {
  TRACE_SCOPE("CMagicDataMgr::CheckRange");
  (void)now;
  // A diagonal step counts as one: 3 tiles across and 5 down are a distance of 5.
  const int distance = std::max(std::abs(ownX - targetX), std::abs(ownY - targetY));
  const DWORD key = static_cast<DWORD>(id);
  // A definition whose minimum is above its maximum has no range limit here.
  if (def != nullptr && def->minRange <= def->maxRange) {
    if (distance < def->minRange) {
      Notice(m_nearThrottle, key, 3200, "目标太近了", kNoticeColour);
      return true;
    }
    if (distance > def->maxRange) {
      Notice(m_farThrottle, key, 3200, "目标太远了", kNoticeColour);
      return true;
    }
  }
  if (id == kMagicBackstab) {
    const MagicEntry* entry = Find(id, 1);
    // This skill is also held to the reach in its record, or to 4 tiles when the record is absent
    // or gives 0.
    const int reach = entry != nullptr && entry->record.reach != 0 ? entry->record.reach : 4;
    if (distance > reach) {
      Notice(m_reachThrottle, kMagicBackstab, 3200, "施放范围不符", kNoticeColour);
      return true;
    }
  }
  return false;
}

// True when the locked target should be tried first: it is fightable and the selected actor is
// not. Otherwise a special skill drops the lock, while other skills leave it untouched here.
bool CMagicDataMgr::JudgeLockingTarget(int id) {
  TRACE_SCOPE("CMagicDataMgr::JudgeLockingTarget");
  if (!IsSpecialKind(id) || g_pSelfData == nullptr) return false;
  const DWORD locked = g_pSelfData->m_dwLockedTargetId;
  if (locked != 0) {
    const SimpleCharacterRecord* selected = FindActor(m_hooks.selectedActor ? m_hooks.selectedActor() : 0);
    if (!IsFightable(selected) && IsFightable(FindActor(locked))) return true;
  }
  g_pSelfData->m_dwLockedTargetId = 0;
  return false;
}

const SimpleCharacterRecord* CMagicDataMgr::FindActor(DWORD id, POINT* tile) const {
  // For id 0 the caller's tile is not written, so it needs a starting value.
  if (id == 0) return nullptr;
  POINT at{};
  const SimpleCharacterRecord* actor = m_hooks.mapActor(id, at);
  if (tile != nullptr) *tile = at;
  return actor;
}

// One try of a cast at a target: false when the try ends (the next one follows); `blocked`
// is set when the range check ends the whole cast.
bool CMagicDataMgr::CastAttempt(int id, const MagicDef* def, DWORD now, DWORD targetId, int value, bool& blocked) {
  const POINT own = m_hooks.ownTile();
  POINT tile{};
  const SimpleCharacterRecord* actor = FindActor(targetId, &tile);
  int x = 0;
  int y = 0;
  if (targetId != 0 && targetId == g_pSelfData->OwnRecord().id) {
    x = own.x;
    y = own.y;
  } else if (actor != nullptr) {
    x = tile.x;
    y = tile.y;
  } else {
    // With no actor found the cast aims at the tile under the mouse and the target becomes 0, so a
    // skill that needs a target is refused in CheckCastTarget.
    const POINT mouse = SkillServices().mouseTile();
    x = mouse.x;
    y = mouse.y;
    targetId = 0;
  }
  // No notice is given here; the try just ends.
  if (IsTileTargetKind(id) && SkillServices().isBlocked(x, y)) return false;
  if (!CheckCastTarget(id, def, now, targetId, actor)) return false;
  if (CheckRange(id, def, now, own.x, own.y, x, y)) {
    blocked = true;
    return false;
  }
  m_hooks.queueCast(x, y, targetId, id, value);
  g_pSelfData->m_dwCurTargetId = targetId;
  g_pSelfData->m_dwLockedTargetId = IsSpecialKind(id) ? targetId : 0;
  return true;
}

bool CMagicDataMgr::PushMagicAttack(int id, DWORD targetId, int value) {
  TRACE_SCOPE("CMagicDataMgr::PushMagicAttack");
  const MagicDef* def = GetMagicDef(id);
  if (def == nullptr || g_pSelfData == nullptr) return false;
  const DWORD now = GetTickCount();
  // Attempt 0 goes for the locked target and attempt 1 for the given or selected one. Without a
  // lock to honour the loop starts at 1.
  for (int attempt = JudgeLockingTarget(id) ? 0 : 1; attempt <= 1; ++attempt) {
    DWORD target = 0;
    if (attempt == 0)
      target = targetId != 0 ? g_pSelfData->m_dwLockedTargetId : 0;
    else
      target = targetId != 0 ? targetId : (m_hooks.selectedActor ? m_hooks.selectedActor() : 0);
    bool blocked = false;
    if (CastAttempt(id, def, now, target, value, blocked)) return true;
    // Out of range ends the cast even when it was the locked target that was too far; other
    // refusals fall through to the next attempt.
    if (blocked) return false;
  }
  return false;
}

// Starts the cast skill's own cool-down and stretches those of the other own skills to at least
// the common one. With blend, a running cool-down keeps the share already elapsed.
void CMagicDataMgr::StartCoolDown(int id, DWORD start, bool blend) {
  TRACE_SCOPE("CMagicDataMgr::StartCoolDown");
  const MagicEntry* cast = Find(id, 1);
  const DWORD common = cast != nullptr ? cast->record.commonDelay : 0;
  m_dwCommonStart = start;
  m_dwCommonEnd = start + common;
  for (MagicEntry& entry : m_entries) {
    if (entry.record.kind != 1 || HasMagicFlag(entry.record.id, kDefNoOwnCoolDown)) continue;
    if (entry.record.id == id) {
      entry.coolStart = start;
      // The longer of the two delays counts: own 3000 and common 1000 give 3010.
      entry.coolEnd = start + static_cast<WORD>(std::max<int>(entry.record.ownDelay + 10, entry.record.commonDelay));
      continue;
    }
    const DWORD end = entry.coolEnd;
    // This cool-down is already over, so its display begins anew with the common one. The signed
    // difference keeps the order right when the clock wraps.
    if (static_cast<int32_t>(m_dwFrameClock - end) > 0) entry.coolStart = m_dwCommonStart;
    // Only cool-downs that would end before the common one are changed; longer ones run on.
    if (static_cast<int32_t>(end - m_dwCommonEnd) < 0) {
      // The test against start also keeps the division below from dividing by zero.
      if (blend && end != start) {
        const DWORD s = entry.coolStart;
        // Moves the start back so the elapsed share stays equal. From 5000 to 6000, cast at 5600
        // with a common end of 6400: 600 * 400 / 400 = 600, so the start becomes 4400 and 1200 of
        // 2000 is still 60 percent.
        entry.coolStart = s - (start - s) * (m_dwCommonEnd - end) / (end - start);
      } else if (!blend) {
        entry.coolStart = m_dwCommonStart;
      }
      entry.coolEnd = m_dwCommonEnd;
    }
    if (m_dwCommonStart == 0 && m_dwCommonEnd == 0) entry.coolStart = entry.coolEnd = 0;
  }
}

void CMagicDataMgr::UpdateOnMagicCast(int id) {
  TRACE_SCOPE("CMagicDataMgr::UpdateOnMagicCast");
  // The frame clock is used as the start, the same clock StartCoolDown compares the old ends with.
  if (g_pSelfData != nullptr && g_pSelfData->IsStatusOn(8)) StartCoolDown(id, m_dwFrameClock, true);
}

void CMagicDataMgr::ZeroCoolDowns() {
  for (MagicEntry& entry : m_entries) {
    if (entry.record.kind != 1) continue;
    // StartCoolDown skips these skills too, so their times are left alone in both places.
    if (entry.record.id < kDefSlots && HasMagicFlag(entry.record.id, kDefNoOwnCoolDown)) continue;
    entry.coolStart = entry.coolEnd = 0;
  }
}
