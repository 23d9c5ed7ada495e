/*
 * Holds a map character's server record and plays its actions. The state lives in two words: the
 * record's own and m_dwPendingState, where 0xFFFFFFFF means that nothing is pending; HasState
 * reads both and RestoreState moves the pending word into the record. PushSNextAction queues an
 * action or lets a hurt interrupt the current one, and PopSNextAction hands out the queue head or,
 * with an empty queue, an action derived from the state. Actions carry hit chains, which
 * FinishAction and Release apply when playing is cut short.
 */
#include "social/KeboVorel.h"
#include "world/SimpleCharacter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/Directions.h"
#include "core/FixedPool.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "platform/Time.h"
#include "world/CharacterParts.h"
#include "world/MagicShowControl.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"

namespace {

constexpr char kSimpleCharacterSource[] = "SimpleCharacter";
// In tenths, like the record's scale: 30 stands for 3.0.
constexpr int kMaxScale = 30;


}  // namespace

CFixedPool& GetSimpleCharacterPool() {
  static CFixedPool pool(sizeof(CSimpleCharacter), 128, 32, "CSimpleCharacterNode");
  return pool;
}

CSimpleCharacter* NewSimpleCharacter() {
  TRACE_SCOPE("NewSimpleCharacter");
  void* memory = GetSimpleCharacterPool().Alloc();
  if (memory == nullptr) return nullptr;
  // The empty parentheses zero the members that have no initialiser, such as the queue, layer and
  // case pointers; without them the node would start with whatever bytes the pool memory holds.
  auto* node = new (memory) CSimpleCharacter();
  // Zero would count as a real pending state, so the marker for none has to be set by hand.
  node->m_dwPendingState = 0xFFFFFFFF;
  return node;
}

void FreeSimpleCharacter(CSimpleCharacter* node) {
  TRACE_SCOPE("FreeSimpleCharacter");
  if (node == nullptr) return;
  node->Release();
  // The memory belongs to the pool, so the destructor is called by hand, after Release has used
  // the members.
  node->~CSimpleCharacter();
  GetSimpleCharacterPool().Free(node);
}

// EndShowsOf needs the state as it was, so it runs before the mask. The pending marker is left
// alone, since masking it would turn "none" into a pending kStateDead.
void CSimpleCharacter::KeepDeathBits() {
  GetMagicShowControl().EndShowsOf(m_record.id, m_record.state);
  m_record.state &= kStateDead;
  if (m_dwPendingState != 0xFFFFFFFF) m_dwPendingState &= kStateDead;
}

// Input longer than the record is cut; shorter input replaces just the front and leaves the
// remaining bytes as they were. A full record also drops a pending state.
void CSimpleCharacter::SetRecord(const BYTE* bytes, std::size_t length) {
  TRACE_SCOPE("CSimpleCharacter::SetRecord");
  if (bytes == nullptr) return;
  std::memcpy(&m_record, bytes, std::min(length, kRecordSize));
  if (m_record.deadByte != 0) KeepDeathBits();
  m_dwPendingState = 0xFFFFFFFF;
  const WORD code = m_record.looks.body;
  if (reinterpret_cast<const BYTE*>(&m_record.looks)[7] == 2 || code == 101 || code == 102 || code == 95)
    m_nFramePeriod = 12 * GetFrameFactor();
}

void CSimpleCharacter::ApplyFieldPatch(const BYTE* bytes, std::size_t length) {
  TRACE_SCOPE("CSimpleCharacter::ApplyFieldPatch");
  BYTE* record = reinterpret_cast<BYTE*>(&m_record);
  WalkFieldPatch(bytes, length, kRecordSize, kSimpleCharacterSource, [&](const FieldPatchEntry& entry) {
    if (entry.offset == 216 || entry.offset == 217) {
      record[entry.offset] = entry.data[0];
    } else if (entry.offset == 8) {
      // A state entry shorter than the state word is skipped.
      if (entry.length < 4) return;
      DWORD state = 0;
      std::memcpy(&state, entry.data, 4);
      // While a state is pending, a new one without posture bits replaces the pending word and the
      // record keeps its own until RestoreState. With a posture bit it goes straight into the
      // record.
      if (m_dwPendingState == 0xFFFFFFFF || (state & kStatePosture) != 0)
        m_record.state = state;
      else
        m_dwPendingState = state;
    } else {
      std::memcpy(record + entry.offset, entry.data, static_cast<std::size_t>(entry.length));
    }
  });
  // Tested after the walk, because the patch may set the dead byte and the state word in either
  // order.
  if (m_record.deadByte != 0) KeepDeathBits();
}

// A zero flag clears the byte alone; state bits dropped by an earlier death do not come back.
void CSimpleCharacter::SetDead(int flag) {
  TRACE_SCOPE("CSimpleCharacter::SetDead");
  m_record.deadByte = static_cast<BYTE>(flag);
  if (flag != 0) KeepDeathBits();
}

void CSimpleCharacter::SetTile(int x, int y) {
  m_record.serverTileX = static_cast<WORD>(x);
  m_record.serverTileY = static_cast<WORD>(y);
}

// The tile is stored for every kind, but the move is reported for players only.
void CSimpleCharacter::SetPosition(int x, int y) {
  TRACE_SCOPE("CSimpleCharacter::SetPosition");
  m_nTileX = x;
  m_nTileY = y;
  if (GetKind() != kNodePlayer) return;
  const std::string name = GetName();
  const std::string mapName = g_pGameData != nullptr ? g_pGameData->GetMapName() : std::string();
  const char* mapFile = g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetMapName() : "";
  g_KeboVorel.KEBO_otherMoveto(name.c_str(), mapName.c_str(), mapFile, x, y);
}

bool CSimpleCharacter::HasState(DWORD mask) const {
  if (m_record.state & mask) return true;
  // The marker has all bits set and would match any nonzero mask, so it is ruled out first.
  return m_dwPendingState != 0xFFFFFFFF && (m_dwPendingState & mask) != 0;
}

void CSimpleCharacter::RestoreState() {
  if (m_dwPendingState == 0xFFFFFFFF) return;
  m_record.state = m_dwPendingState;
  m_dwPendingState = 0xFFFFFFFF;
}

// Up to 0x8000, n is a mask on the flag word; above that it selects a bit of the status mask, so
// 0x8001 reads bit 0.
bool CSimpleCharacter::HasStatusEx(int n) const {
  if (n <= 0) return false;
  if (n <= 0x8000) return (m_record.flagWord & n) != 0;
  return (m_record.statusMask >> ((n - 1) % 32)) & 1;
}

const char* CSimpleCharacter::GetTextField(int n) const { return TextFieldOf(&m_record, n); }

const char* CSimpleCharacter::GetShownText(int n) const {
  return ShownText(m_record.flagWord & kSimpleFlagMasked, m_record.flagWord & kSimpleFlagAnonymous, GetTextField(n));
}

std::string CSimpleCharacter::GetName() const {
  return std::string(m_record.texts.name, strnlen(m_record.texts.name, sizeof(m_record.texts.name)));
}

const char* CSimpleCharacter::GetShownName() const {
  return ShownName(m_record.flagWord & kSimpleFlagMasked, m_record.flagWord & kSimpleFlagAnonymous, m_record.texts.name);
}

void CSimpleCharacter::SetLastAttacker(DWORD id, DWORD tick) {
  m_dwLastAttacker = id;
  m_dwLastAttackTick = tick;
}

void CSimpleCharacter::SetVoiceTalking(int word) {
  m_nVoiceTalking = word;
  if (word != 0) m_dwVoiceTick = GetTickCount();
}

// Scales are in tenths. A start of 0 or above 30 becomes 10 (normal size) unless the target is 0.
// A zero start tick or duration means that no effect runs.
void CSimpleCharacter::StartShowEffect(int from, int to, DWORD start, DWORD duration) {
  if (to != 0 && (from == 0 || from > kMaxScale)) from = 10;
  m_wScaleFrom = static_cast<WORD>(from);
  m_wScaleTo = static_cast<WORD>(to);
  m_dwScaleStart = start;
  m_dwScaleDuration = duration;
}

namespace {

// The signed difference survives the wrap of the tick counter: start 0xFFFFFFF0 and now 0x10 give
// 32. A start 5 ms ahead of now gives 5.
DWORD Elapsed(DWORD now, DWORD start) {
  const int32_t difference = static_cast<int32_t>(now - start);
  return static_cast<DWORD>(difference < 0 ? -static_cast<int64_t>(difference) : difference);
}

}  // namespace

// Moves the scale linearly: from 10 to 20 over 1000 ms, 500 ms give 10 * 500 / 1000 + 10 = 15.
// Past the duration the target is stored and the effect is cleared.
void CSimpleCharacter::UpdateScale(DWORD now) {
  if (m_dwScaleStart == 0 || m_dwScaleDuration == 0) return;
  const DWORD elapsed = Elapsed(now, m_dwScaleStart);
  if (elapsed > m_dwScaleDuration) {
    m_record.scale = static_cast<BYTE>(m_wScaleTo);
    m_wScaleFrom = m_wScaleTo = 0;
    m_dwScaleStart = m_dwScaleDuration = 0;
    return;
  }
  const int value = (static_cast<int>(m_wScaleTo) - m_wScaleFrom) * static_cast<int>(elapsed) /
                        static_cast<int>(m_dwScaleDuration) +
                    m_wScaleFrom;
  if (value > 0) m_record.scale = static_cast<BYTE>(value);
}

float CSimpleCharacter::GetScale() {
  if (m_dwScaleStart != 0 && m_dwScaleDuration != 0) {
    // Time advances in steps of 100 ms: from 10 to 20 over 1000 ms, 250 ms count as 200 and give
    // 1.2.
    const DWORD elapsed = Elapsed(GetTickCount(), m_dwScaleStart) / 100 * 100;
    if (elapsed > m_dwScaleDuration) {
      m_wScaleFrom = m_wScaleTo = 0;
      m_dwScaleStart = m_dwScaleDuration = 0;
    } else {
      const float value = static_cast<float>(static_cast<int>(m_wScaleTo) - m_wScaleFrom) * static_cast<float>(elapsed) /
                              static_cast<float>(m_dwScaleDuration) +
                          static_cast<float>(m_wScaleFrom);
      if (value > 0.0f && value < static_cast<float>(kMaxScale)) {
        m_record.scale = static_cast<BYTE>(value);
        return value * 0.1f;
      }
    }
  }
  const BYTE scale = m_record.scale;
  // A stored 15 gives 1.5; 0 and values from 30 up give normal size.
  return scale >= 1 && scale <= 29 ? scale * 0.1f : 1.0f;
}

void CSimpleCharacter::SetTalk(int line, const char* text) {
  TRACE_SCOPE("CSimpleCharacter::SetTalk");
  WriteTalkLine(m_talk, m_dwTalkTick, line, text, m_record.id);
}

const char* CSimpleCharacter::GetTalk(int line) const {
  if (line < 0 || line >= CCharacter::kTalkLines) return "";
  return m_talk + line * CCharacter::kTalkLineBytes;
}

// Returns 1 for a face action dropped because of the state, 0 for a null action and for a hurt
// that is dropped or started at once; otherwise the result of queueing.
int CSimpleCharacter::PushSNextAction(const SNextAction* action, int forced) {
  TRACE_SCOPE("CSimpleCharacter::PushSNextAction");
  if (action == nullptr) return 0;
  if (action->kind == kActFace && (m_record.state & (kStateForce11 | kStateForce12 | kStateForce14)) != 0) return 1;
  if (action->kind == kActHurt) {
    if (HasState(kStateDead)) return 0;
    if (GetKind() == kNodePlayer) {
      ++m_dwHurtCount;
      // Of a player's hurts only every sixteenth goes on, unless forced; forced ones count too.
      if (m_dwHurtCount % 16 != 0 && forced == 0) return 0;
    }
    // Restarting in place leaves the saved action alone; saving here would put the first hurt in
    // its place.
    if (m_action.kind == kActHurt) {
      m_action.Start(action, GetKind(), 1, 0);
      return 0;
    }
    if (m_pQueueHead != nullptr) return 0;
    if (m_action.kind == kActMagic && m_action.value == 1) return 0;
    // SaveCurrentAction comes last because it changes state: it runs only when the hurt may
    // interrupt. If any test fails, the hurt is queued.
    if (m_pMagicCase == nullptr && (m_action.flags & kActFlagServer) == 0 && SaveCurrentAction()) {
      m_action.Start(action, GetKind(), 1, 0);
      return 0;
    }
  }
  return AppendAction(m_pQueueHead, m_pQueueTail, *action);
}

// Returns 1 when out holds an action to play. The order of the state tests is their priority, so
// kStateForce8 wins over death.
int CSimpleCharacter::PopSNextAction(SNextAction* out) {
  TRACE_SCOPE("CSimpleCharacter::PopSNextAction");
  if (m_pQueueHead != nullptr) {
    TakeQueueHead(m_pQueueHead, m_pQueueTail, *out);
    m_nBacklog = 0;
    // Counts what is still waiting after the head was taken.
    for (const SNextAction* entry = m_pQueueHead; entry != nullptr; entry = entry->next) ++m_nBacklog;
    return 1;
  }
  const DWORD state = m_record.state;
  const int kind = GetKind();
  out->Clear();
  if (kind == kNodePet) {
    out->kind = (state & kStatePet17)   ? kActPet17
                : (state & kStatePet18) ? kActPet18
                : (state & kStateForce12) ? kActPet19
                                          : 0;
    return out->kind != 0 ? 1 : 0;
  }
  if (kind != kNodePlayer) return 0;
  if (state & kStateForce8) {
    out->kind = kActState8;
  } else if (state & kStateDead) {
    out->kind = kActDeath;
    out->magicId = 1;
  } else if (state & kStateForce11) {
    out->kind = kActState11;
  } else if (state & kStateForce12) {
    out->kind = kActState12;
  } else if (state & kStateForce14) {
    out->kind = kActState14;
  } else if (state & kStatePosture) {
    out->kind = kActMagic;
    out->value = 1;
    int dx = 0;
    int dy = 0;
    DirectionToStep(m_record.direction, dx, dy);
    // The target is the character's own tile moved by the step of its direction.
    out->targetX = m_nTileX + dx;
    out->targetY = m_nTileY + dy;
    out->magicId = 14;
    out->flags = kActFlagThirdStart;
  } else {
    return 0;
  }
  return 1;
}

int CSimpleCharacter::SaveCurrentAction() { return SaveActionState(m_action, m_savedAction, m_nActionSaved); }

int CSimpleCharacter::RestoreSavedAction() { return RestoreActionState(m_action, m_savedAction, m_nActionSaved); }

// Clearing the pixel offset puts the figure exactly on the new tile.
void CSimpleCharacter::MoveTo(int x, int y) {
  if (CMapArray* registry = FindMapArray()) registry->AddCharacter(x, y, m_record.id, 1);
  SetPosition(x, y);
  m_nPixelX = m_nPixelY = 0;
}

// Brings the character at once to where its current and queued actions would leave it. A hurt is
// settled first and the action it interrupted restored, so that one's walk and hits are completed
// too.
void CSimpleCharacter::FinishAction() {
  TRACE_SCOPE("CSimpleCharacter::FinishAction");
  if (m_action.kind == kActHurt) {
    ApplyTargetData(m_action.hitChain);
    RestoreSavedAction();
  }
  // Deltas are in pixels, 64 by 32 to a tile: startX 100 with deltaX 128 ends on tile 102.
  if (IsWalk(m_action.kind)) MoveTo(m_action.startX + m_action.deltaX / 64, m_action.startY + m_action.deltaY / 32);
  ApplyTargetData(m_action.hitChain);
  m_action.Start(nullptr, 0, 1, 0);
  // Walks are applied in queue order, so the last one decides the final tile; the chains must be
  // applied before FreeQueue drops the entries.
  for (SNextAction* entry = m_pQueueHead; entry != nullptr; entry = entry->next) {
    if (IsWalk(entry->kind)) MoveTo(entry->targetX, entry->targetY);
    ApplyTargetData(entry->hitChain);
  }
  FreeQueue();
}

void CSimpleCharacter::FreeQueue() { FreeActionQueue(m_pQueueHead, m_pQueueTail, false, false); }

void CSimpleCharacter::PushTexFront(tex_show_t* record) {
  TRACE_SCOPE("CSimpleCharacter::PushTexFront");
  PushTexShow(m_pTexFront, record);
}

void CSimpleCharacter::PushTexBack(tex_show_t* record) {
  TRACE_SCOPE("CSimpleCharacter::PushTexBack");
  PushTexShow(m_pTexBack, record);
}

void CSimpleCharacter::ClrTexFront() {
  TRACE_SCOPE("CSimpleCharacter::ClrTexFront");
  ClrTexShowList(m_pTexFront);
}

void CSimpleCharacter::ClrTexBack() {
  TRACE_SCOPE("CSimpleCharacter::ClrTexBack");
  ClrTexShowList(m_pTexBack);
}

// The node owns the stage. Setting the same one again must do nothing, or ClrMagicCase would
// delete it and leave a dangling pointer.
void CSimpleCharacter::SetMagicCase(CMagicStage* stage) {
  if (stage == m_pMagicCase) return;
  ClrMagicCase();
  m_pMagicCase = stage;
}

void CSimpleCharacter::ClrMagicCase() {
  TRACE_SCOPE("CSimpleCharacter::ClrMagicCase");
  CMagicStage* stage = m_pMagicCase;
  // Cleared before the stage is released, so a call back into this node finds no case and cannot
  // delete it twice.
  m_pMagicCase = nullptr;
  if (stage == nullptr) return;
  stage->Release(this);
  delete stage;
}

// The chains of the current and the saved action are applied, while the step action's chain is
// just freed.
void CSimpleCharacter::Release() {
  TRACE_SCOPE("CSimpleCharacter::Release");
  ApplyTargetData(m_action.hitChain);
  ApplyTargetData(m_savedAction.hitChain);
  FreeActionQueue(m_pQueueHead, m_pQueueTail, true, false);
  ClrMagicCase();
  ClrTexFront();
  ClrTexBack();
  FreeTargetChain(m_stepAction.hitChain);
}
