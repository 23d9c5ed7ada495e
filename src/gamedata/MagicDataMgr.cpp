// The skill book's definitions, cool-downs and cast checks.
#include "gamedata/MagicDataMgr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "platform/Time.h"

namespace {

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

CCharacter* Own() { return g_pSelfData != nullptr ? &g_pSelfData->m_character : nullptr; }

bool InPkState() {
  const CCharacter* self = Own();
  return self != nullptr && self->m_record.pkState != 0;
}

const CSimpleCharacter* FindActor(DWORD id) {
  return g_pClientData != nullptr && id != 0 ? g_pClientData->m_mapArray.GetCharacter(id) : nullptr;
}

bool IsFightable(const CSimpleCharacter* actor) {
  if (actor == nullptr || actor->m_record.deadByte != 0) return false;
  const int kind = actor->GetKind();
  return kind == 0 || kind == 1;
}

bool IsSpecialKind(int kind) {
  return kind == 2 || kind == 6 || kind == 8 || (kind >= 63 && kind <= 67) || kind == 69 || kind == 72 || kind == 101;
}

}  // namespace

CMagicDataMgr& GetMagicDataMgr() {
  static CMagicDataMgr manager;
  return manager;
}

CMagicDataMgr::CMagicDataMgr() {
  for (const MagicDef& def : kMagicDefs)
    if (def.id < kDefSlots) m_defs[def.id] = &def;
}

void CMagicDataMgr::Clear() {
  m_entries.clear();
  m_dwCommonStart = m_dwCommonEnd = 0;
}

MagicEntry* CMagicDataMgr::Find(int id, int kind) {
  for (MagicEntry& entry : m_entries)
    if (entry.record.id == id && entry.record.kind == kind) return &entry;
  return nullptr;
}

const MagicDef* CMagicDataMgr::GetMagicDef(int id) const {
  return id >= 0 && id < kDefSlots ? m_defs[id] : nullptr;
}

bool CMagicDataMgr::HasMagicFlag(int id, DWORD mask) const {
  const MagicDef* def = GetMagicDef(id);
  return def != nullptr && (def->flags & mask) != 0;
}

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
  const DWORD wait = delay < 900 ? 1000 : delay + 100;
  if (now - start >= wait) return true;
  if (id == kMagicTimed) Notice(m_coolThrottle, static_cast<DWORD>(id), 3000, "未到下一次释放魔法时间", kNoticeColour);
  m_nLastResult = 2;
  return false;
}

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
      if (const MagicEntry* last = Find(static_cast<int>(lastKind), 1))
        if (!CheckCoolDown(id, now, lastTick, last->record.commonDelay)) return false;
      DWORD tick = 0;
      if (m_hooks.confirmedUse && m_hooks.confirmedUse(static_cast<DWORD>(id), tick) &&
          !CheckCoolDown(id, now, tick, entry->record.ownDelay + 10u))
        return false;
    } else if (!CheckCoolDown(id, now, lastTick, entry->record.ownDelay + 10u)) {
      return false;
    }
  }
  const CCharacter* self = Own();
  if (self != nullptr && entry->record.mpCost <= self->m_record.mp) return true;
  Notice(m_manaThrottle, automatic ? 0 : static_cast<DWORD>(id), automatic ? 15000 : 3200, "没有足够的魔法值",
         kManaColour);
  m_nLastResult = 3;
  return false;
}

bool CMagicDataMgr::CheckCastTarget(int id, const MagicDef* def, DWORD now, DWORD targetId,
                                    const CSimpleCharacter* target) {
  TRACE_SCOPE("CMagicDataMgr::CheckCastTarget");
  (void)now;
  if (def == nullptr) return false;
  const bool needs1 = (def->flags & kDefNeedsTarget) != 0;
  const bool needs2 = (def->flags & kDefNeedsTarget2) != 0;
  if (!needs1 && !needs2) return true;
  const DWORD key = static_cast<DWORD>(id);
  if (targetId == 0) {
    Notice(m_targetThrottle, key, 3200, "必须指向目标", kNoticeColour);
    return false;
  }
  const CCharacter* self = Own();
  if (self != nullptr && targetId == self->m_record.id) return (def->flags & kDefOnSelf) != 0 && !self->IsDead();
  if (target == nullptr) return true;
  if (target->m_record.deadByte != 0) return false;
  const int kind = target->m_record.looks.kind & 0x0F;
  if (needs1 && needs2 && kind != 0 && kind != 1) {
    Notice(m_attackThrottle, key, 3200, "不能攻击目标", kNoticeColour);
    return false;
  }
  if ((def->flags & kDefArena) == 0 || !InPkState()) return true;
  const BYTE mark = target->m_record.sideMark;
  const bool friendly = (def->flags & kDefOnSelf) != 0;
  if (friendly ? (kind == 0 && mark == 0) : mark != 0) return true;
  Notice(m_unfitThrottle, key, 3200, "不合适的施放对象", kNoticeColour);
  return false;
}

bool CMagicDataMgr::CheckRange(int id, const MagicDef* def, DWORD now, int ownX, int ownY, int targetX, int targetY) {
  TRACE_SCOPE("CMagicDataMgr::CheckRange");
  (void)now;
  const int distance = std::max(std::abs(ownX - targetX), std::abs(ownY - targetY));
  const DWORD key = static_cast<DWORD>(id);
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
    const int reach = entry != nullptr && entry->record.reach != 0 ? entry->record.reach : 4;
    if (distance > reach) {
      Notice(m_reachThrottle, kMagicBackstab, 3200, "施放范围不符", kNoticeColour);
      return true;
    }
  }
  return false;
}

bool CMagicDataMgr::JudgeLockingTarget(int id) {
  TRACE_SCOPE("CMagicDataMgr::JudgeLockingTarget");
  if (!IsSpecialKind(id) || g_pSelfData == nullptr) return false;
  const DWORD locked = g_pSelfData->m_dwLockedTargetId;
  if (locked != 0) {
    const CSimpleCharacter* selected = FindActor(m_hooks.selectedActor ? m_hooks.selectedActor() : 0);
    if (!IsFightable(selected) && IsFightable(FindActor(locked))) return true;
  }
  g_pSelfData->m_dwLockedTargetId = 0;
  return false;
}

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
      entry.coolEnd = start + static_cast<WORD>(std::max<int>(entry.record.ownDelay + 10, entry.record.commonDelay));
      continue;
    }
    const DWORD end = entry.coolEnd;
    if (static_cast<int32_t>(m_dwFrameClock - end) > 0) entry.coolStart = m_dwCommonStart;
    if (static_cast<int32_t>(end - m_dwCommonEnd) < 0) {
      if (blend && end != start) {
        const DWORD s = entry.coolStart;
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
  if (g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(8)) StartCoolDown(id, m_dwFrameClock, true);
}

void CMagicDataMgr::ZeroCoolDowns() {
  for (MagicEntry& entry : m_entries) {
    if (entry.record.kind != 1) continue;
    if (entry.record.id < kDefSlots && HasMagicFlag(entry.record.id, kDefNoOwnCoolDown)) continue;
    entry.coolStart = entry.coolEnd = 0;
  }
}
