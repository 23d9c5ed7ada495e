// The running-show list with its pools, the ending of shows, the status and aura shows, the own
// casts' use records and stamps, and the classification of magic kinds.
#include "world/MagicShowControl.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/FixedPool.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/StaticData.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "world/GameWnd.h"
#include "world/MagicView.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kKindMonsterQuest = 389;
constexpr int kCommandMonsterQuest = 893;
constexpr LPARAM kMonsterQuestScene = 51;  // opens the cartoon at scene 15
constexpr int kKindRebirth = 522;

// Id 0 never matches, not even while the own record still holds id 0, so an unset id is not taken
// for the own character.
bool IsOwnId(DWORD id) { return g_pSelfData != nullptr && id != 0 && id == g_pSelfData->m_character.m_record.id; }

CSimpleCharacter* FindNode(DWORD id) {
  CMapArray* registry = FindMapArray();
  return registry != nullptr && id != 0 ? registry->GetCharacter(id) : nullptr;
}

void LoadMagicDesc() {
  char path[512];
  std::snprintf(path, sizeof path, "%s%s/%s", kMagicDescRoot, "data", "magicfile.mag");
  GetMagicShowControl().LoadDescFile(path);
}
void ClearMagicShows() {
  GetMagicShowControl().ClearShows();
  GetMagicShowControl().Reset();
}
const DataStep kLoadMagicDesc{DataStage::Startup, 145, LoadMagicDesc};
const DataStep kResetMagicShows{DataStage::Reset, 44, ClearMagicShows};

}  // namespace

// The own character is tested first and the registry is asked only for other ids. The result
// points into the character itself, so it must not be kept beyond that character's life; an
// unknown id gives null.
FigureDrawArea* FindDrawArea(DWORD id) {
  if (IsOwnId(id)) return &g_pSelfData->m_character.m_drawArea;
  CSimpleCharacter* node = FindNode(id);
  return node != nullptr ? &node->m_drawArea : nullptr;
}

int EffectFactor() { return GetFrameFactor(); }

CFixedPool& GetMagicShowPool() {
  static CFixedPool pool(sizeof(magic_show_t), 128, 16, "magic_show_t");
  return pool;
}

CFixedPool& GetMagicRefPool() {
  static CFixedPool pool(sizeof(magic_ref_count_t), 128, 16, "magic_ref_count_t");
  return pool;
}

CMagicShowControl& GetMagicShowControl() {
  static CMagicShowControl control;
  return control;
}

CMagicShowControl::CMagicShowControl() = default;

// The process's instance outlives the pools (they are freed whole at exit); a local instance
// holds no shows.
CMagicShowControl::~CMagicShowControl() = default;

// ---- Show list ----------------------------------------------------------------------------

magic_show_t* CMagicShowControl::NewShow() {
  void* memory = GetMagicShowPool().Alloc();
  if (memory == nullptr) return nullptr;
  // The empty braces zero the whole record, so a new show has no node, magic reference or
  // neighbours until its creator fills them in.
  auto* show = new (memory) magic_show_t{};
  // New shows go in at the head, so a loop already walking the list does not meet a show that was
  // added during the walk.
  show->next = m_pRunning;
  if (m_pRunning != nullptr) m_pRunning->prev = show;
  m_pRunning = show;
  return show;
}

// Unlinks and frees only the show. The count in its magic reference is not touched, so FinishMagic
// and ClearShows count it down first. The memory goes back to the pool here, so a loop must read
// next before calling this.
void CMagicShowControl::RemoveShow(magic_show_t* show) {
  if (show == nullptr) return;
  if (show->prev != nullptr) show->prev->next = show->next;
  else if (m_pRunning == show) m_pRunning = show->next;
  if (show->next != nullptr) show->next->prev = show->prev;
  GetMagicShowPool().Free(show);
}

int CMagicShowControl::GetShowCount() const {
  int count = 0;
  for (magic_show_t* show = m_pRunning; show != nullptr; show = show->next) ++count;
  return count;
}

namespace {
// Shared search of the Find methods: it begins at the head, or just behind the show given as
// after, which must therefore still be in the list. Shows without a magic reference are skipped,
// so callers may use ref of a result without a test.
template <typename Match>
magic_show_t* FindFrom(magic_show_t* head, magic_show_t* after, Match match) {
  for (magic_show_t* show = after != nullptr ? after->next : head; show != nullptr; show = show->next)
    if (show->ref != nullptr && match(*show->ref, *show)) return show;
  return nullptr;
}
}  // namespace

magic_show_t* CMagicShowControl::FindShowByKey(DWORD caster, magic_show_t* after) const {
  return FindFrom(m_pRunning, after, [&](const magic_ref_count_t& ref, const magic_show_t&) { return ref.caster == caster; });
}

magic_show_t* CMagicShowControl::FindShow(int kind, DWORD caster, DWORD target, magic_show_t* after) const {
  return FindFrom(m_pRunning, after, [&](const magic_ref_count_t& ref, const magic_show_t&) {
    return ref.kind == kind && ref.caster == caster && ref.target == target;
  });
}

// Kind 0 stands for any kind here, unlike in FindShow. The mask is tested against the state bits
// of the shared magic, and one common bit is enough.
magic_show_t* CMagicShowControl::FindShowByMask(int kind, DWORD caster, DWORD mask, magic_show_t* after) const {
  return FindFrom(m_pRunning, after, [&](const magic_ref_count_t& ref, const magic_show_t&) {
    return (kind == 0 || ref.kind == kind) && ref.caster == caster && (ref.flags & mask) != 0;
  });
}

// The mask is tested against the flags of the show's own stage, not those of the magic, so this
// can pick out the looping stage among several shows of one magic.
magic_show_t* CMagicShowControl::FindShowByNodeFlag(int kind, DWORD target, DWORD nodeMask, magic_show_t* after) const {
  return FindFrom(m_pRunning, after, [&](const magic_ref_count_t& ref, const magic_show_t& show) {
    return ref.kind == kind && ref.target == target && show.node != nullptr && (show.node->flags & nodeMask) != 0;
  });
}

magic_show_t* CMagicShowControl::FindShowByKeys(DWORD caster, int x, int y, magic_show_t* after) const {
  return FindFrom(m_pRunning, after, [&](const magic_ref_count_t& ref, const magic_show_t&) {
    return ref.caster == caster && ref.targetX == x && ref.targetY == y;
  });
}

// The bits go into the shared reference, so they act on every running show of the same magic and
// not just on the one passed.
void CMagicShowControl::SetShowFlags(magic_show_t* show, DWORD bits) {
  if (show != nullptr && show->ref != nullptr) show->ref->flags |= bits;
}

void CMagicShowControl::ClearShowFlags(magic_show_t* show, DWORD bits) {
  if (show != nullptr && show->ref != nullptr) show->ref->flags &= ~bits;
}

bool CMagicShowControl::SetShowFlagsOf(int kind, DWORD caster, DWORD target, DWORD bits) {
  bool found = false;
  for (magic_show_t* show = FindShow(kind, caster, target, nullptr); show != nullptr;
       show = FindShow(kind, caster, target, show)) {
    SetShowFlags(show, bits);
    found = true;
  }
  return found;
}

// The chain is appended behind hits already waiting and from then on belongs to the magic, which
// frees it in FreeMagicRef. A caller that still needs its own chain must pass a copy, as the
// attack sub-stage does.
void CMagicShowControl::AttachTargets(magic_show_t* show, STargetData* chain) {
  if (show == nullptr || show->ref == nullptr || chain == nullptr) return;
  STargetData** tail = &show->ref->hits;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = chain;
}

void CMagicShowControl::ReleaseShowTargets() {
  TRACE_SCOPE("CMagicShowControl::ReleaseShowTargets");
  for (magic_show_t* show = m_pRunning; show != nullptr; show = show->next)
    if (show->ref != nullptr) FreeTargetChain(show->ref->hits);
}

// Drops everything without the effects of a normal end: unlike FinishMagic it applies no hits,
// sends no message and resets no casting pose.
void CMagicShowControl::ClearShows() {
  TRACE_SCOPE("CMagicShowControl::ClearShows");
  ReleaseShowTargets();
  while (m_pRunning != nullptr) {
    magic_show_t* show = m_pRunning;
    // Each show takes one off the shared count and the last one frees the reference. With three
    // shows the count goes 3, 2, 1, 0 and the release comes at 0.
    if (show->ref != nullptr && --show->ref->shows == 0) FreeMagicRef(show->ref);
    RemoveShow(show);
  }
}

// The record starts zeroed, with shows at 0, so whoever ties shows to it has to count them. Null
// means the pool gave no memory.
magic_ref_count_t* CMagicShowControl::NewMagicRef() {
  void* memory = GetMagicRefPool().Alloc();
  return memory != nullptr ? new (memory) magic_ref_count_t{} : nullptr;
}

void CMagicShowControl::FreeMagicRef(magic_ref_count_t* ref) {
  if (ref == nullptr) return;
  FreeTargetChain(ref->hits);
  GetMagicRefPool().Free(ref);
}

// ---- Ending ---------------------------------------------------------------------------------

void CMagicShowControl::FinishMagic(magic_show_t* show) {
  TRACE_SCOPE("CMagicShowControl::FinishMagic");
  if (show == nullptr) return;
  if (magic_ref_count_t* ref = show->ref; ref != nullptr) {
    // Cut before the clean-up below, so a search started from within that clean-up no longer finds
    // this show.
    show->ref = nullptr;
    if (ref->shows > 0) --ref->shows;
    // The clean-up belongs to the magic, not to the single show: while sibling or child stages
    // still run, only the count changes.
    if (ref->shows == 0) {
      if (ref->kind == kKindMonsterQuest && g_pMainWnd != nullptr) g_pMainWnd->Msg(kCommandMonsterQuest, 0, kMonsterQuestScene);
      // The pending mark is cleared before the request goes out, so one pending rebirth sends one
      // request even if more shows of this kind end later.
      if (ref->kind == kKindRebirth && CGameControl::s_bRebirthPending) {
        CGameControl::s_bRebirthPending = false;
        if (g_pGameControl != nullptr) g_pGameControl->SEND_Rebirth_Drug(5, 0, 0);
      }
      // Must come before FreeMagicRef, which frees the chain of hits.
      ApplyTargetData(ref->hits);
      const MagicRecord* record = GetMagic(ref->kind);
      if (record != nullptr && (record->flags & kMagicCastPose) != 0)
        if (FigureDrawArea* area = FindDrawArea(ref->caster)) area->castingPose = 0;
      FreeMagicRef(ref);
    }
  }
  RemoveShow(show);
}

// ---- Status and aura shows ------------------------------------------------------------------

void CMagicShowControl::SetStatusShow(DWORD character, int kind, bool on) {
  TRACE_SCOPE("CMagicShowControl::SetStatusShow");
  // Looks for the looping stage that the character has cast on itself. The loop below passes over
  // shows of the same kind cast on it by others, so these are neither revived nor ended.
  magic_show_t* show = FindShowByNodeFlag(kind, character, kStageLoops, nullptr);
  while (show != nullptr && show->ref->caster != character)
    show = FindShowByNodeFlag(kind, character, kStageLoops, show);
  if (on) {
    if (show != nullptr) {
      // A show that was about to stop simply goes on, which avoids a second copy beside it when a
      // status is switched off and on again quickly.
      show->ref->flags &= ~(kMagicEnding | kMagicFinishLoop);
      return;
    }
    CreateMagicOnView(kind, kCreateFromLoop, character, character);
  } else if (show != nullptr) {
    // The pass in progress still plays to its end; kMagicEnding would cut the show at its next
    // tick.
    show->ref->flags |= kMagicFinishLoop;
  }
}

void CMagicShowControl::SyncStatusShows(DWORD character, DWORD mask) {
  TRACE_SCOPE("CMagicShowControl::SyncStatusShows");
  RefreshAura(character);
  bool others = true;
  if (!IsOwnId(character)) {
    CSimpleCharacter* node = FindNode(character);
    // False for pets and for characters missing from the registry, which then keep keys 16 to 22
    // as they are: those shows are neither started nor ended.
    others = node != nullptr && node->GetKind() != kNodePet;
  }
  // Key n belongs to mask bit n - 1, and key 0 is not used. Mask 0x5 has bits 0 and 2 set, so it
  // switches keys 1 and 3 on and the other filled keys off.
  for (int bit = 1; bit < kKeyTableB; ++bit) {
    if (m_keysB[bit] == 0) continue;
    if (bit >= 16 && bit <= 22 && !others) continue;
    SetStatusShow(character, m_keysB[bit], ((mask >> (bit - 1)) & 1) != 0);
  }
}

void CMagicShowControl::EndShowsOf(DWORD character, DWORD mask) {
  TRACE_SCOPE("CMagicShowControl::EndShowsOf");
  for (int bit = 1; bit < kKeyTableB; ++bit) {
    if (m_keysB[bit] == 0 || ((mask >> (bit - 1)) & 1) == 0) continue;
    // Any caster counts here, only the target is compared. One hit per key is enough to end a
    // whole magic, because the bit is set in the reference its shows share.
    for (magic_show_t* show = m_pRunning; show != nullptr; show = show->next) {
      if (show->ref != nullptr && show->ref->kind == m_keysB[bit] && show->ref->target == character) {
        show->ref->flags |= kMagicEnding;
        break;
      }
    }
  }
}

void CMagicShowControl::ShowAura(DWORD character, magic_show_t* show, int auraByte) {
  TRACE_SCOPE("CMagicShowControl::ShowAura");
  // A byte of 0, one outside the table or one with an empty key returns early, and an aura already
  // running then stays as it is.
  if (auraByte <= 0 || auraByte >= kKeyTableC) return;
  const WORD kind = m_keysC[auraByte];
  if (kind == 0) return;
  // The same kind is left running, so a refresh does not restart its animation. A different kind
  // is marked as ending before the new aura is created.
  if (show != nullptr && (show->ref == nullptr || show->ref->kind == kind)) return;
  if (show != nullptr) show->ref->flags |= kMagicEnding;
  CreateMagicOnView(kind, kCreateAura, character, character);
}

void CMagicShowControl::RefreshAura(DWORD character) {
  TRACE_SCOPE("CMagicShowControl::RefreshAura");
  int aura = 0;
  if (IsOwnId(character)) {
    aura = g_pSelfData->m_character.m_record.auraByte;
  } else {
    // Other characters get an aura only when they are players without the restaurant flag; the
    // rest return before any show is touched.
    const CSimpleCharacter* node = FindNode(character);
    if (node == nullptr || node->GetKind() != kNodePlayer || (node->m_record.flagWord & kSimpleFlagRestaurant) != 0)
      return;
    aura = node->m_record.auraOrRank;
  }
  // Walks through the shows cast by this character to the first whose magic was created as an
  // aura. The result may be null, which ShowAura takes as none running.
  magic_show_t* show = FindShowByKey(character, nullptr);
  while (show != nullptr && (show->ref->flagsLow & kCreateAura) == 0) show = FindShowByKey(character, show);
  ShowAura(character, show, aura);
}

// ---- Uses and stamps ------------------------------------------------------------------------

void CMagicShowControl::OnMagicUse(int kind) {
  TRACE_SCOPE("CMagicShowControl::OnMagicUse");
  // A use is confirmed late, when the next one begins: it needs flag 2 and must not have flag 4.
  // If kind 64 at tick 5000 got flag 2, the next call stores 5000 for kind 64 and keeps that use
  // as the previous one.
  if (m_current.kind != 0 && (m_current.flags & 2) != 0 && (m_current.flags & 4) == 0) {
    bool found = false;
    for (Use& use : m_confirmed) {
      if (use.kind == m_current.kind) {
        use.tick = m_current.tick;
        found = true;
      }
    }
    if (!found) m_confirmed.push_back({m_current.kind, m_current.tick, 0});
    m_previous = m_current;
  }
  m_current = {static_cast<DWORD>(kind), GetTickCount(), 0};
  GetMagicDataMgr().UpdateOnMagicCast(kind);
}

// Applies only while kind is still the latest use; an answer for an older cast changes nothing.
void CMagicShowControl::SetLastUseFlags(int kind, DWORD bits) {
  if (m_current.kind == static_cast<DWORD>(kind)) m_current.flags |= bits;
}

bool CMagicShowControl::GetLastUse(DWORD& kind, DWORD& tick) const {
  kind = m_current.kind;
  tick = m_current.tick;
  return m_current.kind != 0;
}

// The use in progress is not seen here, even with flag 2 set, because OnMagicUse files it only
// when the following use starts.
bool CMagicShowControl::GetConfirmedUse(DWORD kind, DWORD& tick) const {
  for (const Use& use : m_confirmed) {
    if (use.kind == kind) {
      tick = use.tick;
      return true;
    }
  }
  return false;
}

void CMagicShowControl::RestoreLastMagicUse(int kind) {
  TRACE_SCOPE("CMagicShowControl::RestoreLastMagicUse");
  if (m_current.kind == static_cast<DWORD>(kind)) m_current.flags |= 4;
  m_current = m_previous;
  // With its flags cleared the restored use is not confirmed a second time by the next OnMagicUse.
  // Its cool-down is then started again from its old tick, not from now.
  m_current.flags = 0;
  if (m_current.kind != 0) GetMagicDataMgr().StartCoolDown(static_cast<int>(m_current.kind), m_current.tick, false);
}

// Returns the tick stored before this call, so the caller can measure the time since the last
// request; 0 means never stamped and -1 a bad index.
int CMagicShowControl::StampUse(int index) {
  if (index < 0 || index >= kStamps) {
    m_nLastStamp = 0;
    return -1;
  }
  const int previous = static_cast<int>(m_stamps[index]);
  m_stamps[index] = GetTickCount();
  m_nLastStamp = index;
  return previous;
}

int CMagicShowControl::GetStamp(int index) const {
  return index >= 0 && index < kStamps ? static_cast<int>(m_stamps[index]) : -1;
}

// Forgets the casts and their cool-downs. The request stamps and the turn counter keep their
// values.
void CMagicShowControl::Reset() {
  TRACE_SCOPE("CMagicShowControl::Reset");
  m_previous = {};
  m_current = {};
  m_confirmed.clear();
  GetMagicDataMgr().ZeroCoolDowns();
}

// ---- Classification -------------------------------------------------------------------------

StageNode* StartingStages(StageNode* first, DWORD flags) {
  if ((flags & kCreateFromLoop) == 0) return first;
  StageNode* found = nullptr;
  // Tests a node, then its children, then the next sibling, and stops at the first looping stage.
  // If A does not loop but its child C does, C is found even when A's sibling B loops too. The
  // guard bounds the siblings walked at each level.
  const auto search = [&](auto&& self, StageNode* node) -> void {
    for (int guard = 0; node != nullptr && found == nullptr && guard < 65536; node = node->sibling, ++guard) {
      if ((node->flags & kStageLoops) != 0) found = node;
      else self(self, node->child);
    }
  };
  search(search, first);
  return found != nullptr ? found : first;
}

bool IsSpecialMagicKind(int kind) {
  return kind == 2 || kind == 6 || kind == 8 || (kind >= 63 && kind <= 67) || kind == 69 || kind == 72 || kind == 101;
}
bool IsGroundMagicKind(int kind) { return kind == 11 || kind == 13 || kind == 14 || kind == 71; }
bool IsFrontMagicKind(int kind) {
  return kind == 3 || kind == 9 || kind == 34 || kind == 36 || kind == 37 || kind == 73;
}
bool IsMagicKind12To14(int kind) { return kind >= 12 && kind <= 14; }
bool IsStageMagicKind(int kind) { return kind == 52 || (kind >= 64 && kind <= 68) || kind == 101; }
bool IsFightableKind(int kind) { return kind == 0 || kind == 1; }
int ClassCastGlow(int classId, int magic) {
  if (classId == 0 && magic == 64 && GetMagicDataMgr().HasMagicFlag(magic, 0x1)) return 382;
  if (classId == 1 && magic >= 70 && magic <= 72) return 381;
  return 0;
}
// Only type 3 has arena kinds: type 3 with kind 66 is true, type 2 with kind 66 is false.
bool IsArenaMagic(int type, int kind) {
  return type == 3 && ((kind >= 34 && kind <= 36) || kind == 52 || (kind >= 63 && kind <= 68));
}
