/*
 * Holds queued character actions, the running action's timing and the hit records that travel with
 * both. Actions and hits come from fixed pools and are linked by plain pointers, so each hit chain
 * must have one owner: it is moved with TakeTargetChain and ends in ApplyTargetData or
 * FreeTargetChain. ParseTargetData turns message bytes into a chain and updates health and pending
 * states at once. Applying the chain later pushes hurt or death actions and creates the effects.
 * Slide messages, face action keys and texture show lists are handled here too.
 */
#include "world/ActionQueue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/FixedPool.h"
#include "core/Trace.h"
#include "gamedata/CharInfo.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "social/KeboVorel.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/ChatNotice.h"
#include "world/MagicView.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

// Four bytes of id and two each for x and y are read; the other four of each entry are skipped.
constexpr int kSlideEntryBytes = 12;
constexpr int kMagicNoHurtNumbers = 101;
constexpr int kMagicBigNumber = 8;

CCharacter* FindSelf() { return g_pSelfData != nullptr ? &g_pSelfData->m_character : nullptr; }

int GroupStart(int actorClass) {
  switch (actorClass) {
    case 0:
      return kRowsPlayer;
    case 2:
      return kRowsNpc;
    case 3:
    case 4:
      return kRowsPet;
    default:
      return kRowsMonster;
  }
}

// Frames an action lasts at a speed: 0 the animation frames, above 0 faster, below 0 slower.
int FrameCount(int base, int step, int speed) {
  // With step 10 and factor 1, speed 50 gives 51 * 10 / 100 = 5 frames and speed -50 gives 1000 /
  // 51 = 19. Limiting the speed to 100 either way keeps the divisor at 1 or more, and the final
  // maximum turns a result of 0 into 1 frame.
  const int factor = GetFrameFactor();
  int count;
  if (speed == 0)
    count = base * factor;
  else if (speed > 0)
    count = (101 - std::min(speed, 100)) * step * factor / 100;
  else
    count = step * factor * 100 / (101 - std::abs(std::max(speed, -100)));
  return std::max(count, 1);
}

// The hit chain is left out on purpose of ownership: copying the pointer would give it two owners,
// so it moves separately through TakeTargets.
void CopyActionFields(SActionState& state, const SNextAction& action) {
  state.value = action.value;
  state.flags = action.flags;
  state.targetId = action.targetId;
  state.detail = action.detail;
  state.magicId = action.magicId;
  std::memcpy(state.extra, action.extra, sizeof(state.extra));
}

bool IsFightState(int pkState) { return pkState == 5 || pkState == 7 || pkState == 8 || (pkState >= 20 && pkState <= 23); }

void CreateOnView(int effect, DWORD id, int number, int raise) {
  CreateMagicWithNumber(effect, id, id, number, raise);
}

}  // namespace

// Pools.

CFixedPool& GetSNextActionPool() {
  static CFixedPool pool(sizeof(SNextAction), 64, 32, "SNextAction");
  return pool;
}

CFixedPool& GetTargetDataPool() {
  static CFixedPool pool(sizeof(STargetData), 128, 32, "STargetData");
  return pool;
}

CFixedPool& GetTexShowPool() {
  static CFixedPool pool(sizeof(tex_show_t), 128, 32, "tex_show_t");
  return pool;
}

// Queued actions.

void SNextAction::Clear() { *this = SNextAction{}; }

void SNextAction::TakeTargets(SNextAction& source) { TakeTargetChain(hitChain, source.hitChain); }

void SNextAction::FreeTargets() { FreeTargetChain(hitChain); }

SNextAction ServerWalk(int x, int y, int detail) {
  SNextAction walk{};
  walk.kind = kActWalk;
  walk.flags = kActFlagServer;
  walk.targetX = x;
  walk.targetY = y;
  walk.detail = detail;
  return walk;
}

SNextAction MagicCast(int x, int y, DWORD target, int magic, int item) {
  SNextAction cast{};
  cast.kind = kActMagic;
  cast.targetX = x;
  cast.targetY = y;
  cast.targetId = target;
  cast.magicId = magic;
  cast.detail = item;
  return cast;
}

SNextAction* NewSNextAction() {
  void* memory = GetSNextActionPool().Alloc();
  // Pool memory is raw, so placement new sets the fields to their defaults. Null means the pool
  // gave no slot.
  return memory != nullptr ? new (memory) SNextAction{} : nullptr;
}

void FreeSNextAction(SNextAction* action) {
  if (action != nullptr) GetSNextActionPool().Free(action);
}

// Queues a copy, so the caller keeps its own action. The hitChain pointer is copied, not the
// records behind it. When no slot is available it returns 0 and the queue is unchanged.
int AppendAction(SNextAction*& head, SNextAction*& tail, const SNextAction& action) {
  SNextAction* copy = NewSNextAction();
  if (copy == nullptr) return 0;
  *copy = action;
  // The source may have been linked into another list; its next pointer must not leak into this
  // queue.
  copy->next = nullptr;
  if (tail != nullptr)
    tail->next = copy;
  else
    head = copy;
  tail = copy;
  return 1;
}

// The queue must not be empty, as head is read without a test. The hit chain passes to out with
// the copied pointer, so only the entry's slot is returned to the pool.
void TakeQueueHead(SNextAction*& head, SNextAction*& tail, SNextAction& out) {
  SNextAction* first = head;
  out = *first;
  out.next = nullptr;
  head = first->next;
  // Otherwise tail would point at the freed entry and the next append would write into it.
  if (head == nullptr) tail = nullptr;
  FreeSNextAction(first);
}

// Empties a queue. With applyChains the waiting hits still take effect; without it they are
// discarded. With keepFirstDeath the first death stays, its chain untouched, and becomes the only
// entry; later deaths are freed like the rest.
void FreeActionQueue(SNextAction*& head, SNextAction*& tail, bool applyChains, bool keepFirstDeath) {
  SNextAction* kept = nullptr;
  SNextAction* entry = head;
  head = tail = nullptr;
  while (entry != nullptr) {
    SNextAction* next = entry->next;
    if (keepFirstDeath && kept == nullptr && entry->kind == kActDeath) {
      kept = entry;
      kept->next = nullptr;
    } else {
      if (applyChains) ApplyTargetData(entry->hitChain);
      entry->FreeTargets();
      FreeSNextAction(entry);
    }
    entry = next;
  }
  head = tail = kept;
}

int SaveActionState(SActionState& current, SActionState& saved, int32_t& savedFlag) {
  if (savedFlag != 0) return 0;
  saved = current;
  // Overwritten without freeing, because the saved copy now owns the hit chain. There is a single
  // save slot, so a second save before a restore returns 0.
  current = SActionState{};
  savedFlag = 1;
  return 1;
}

int RestoreActionState(SActionState& current, SActionState& saved, int32_t& savedFlag) {
  if (savedFlag == 0) return 0;
  // The interrupting action's chain is freed before the pointer is overwritten. The saved state is
  // then blanked without freeing, as its chain belongs to current again.
  FreeTargetChain(current.hitChain);
  current = saved;
  saved = SActionState{};
  savedFlag = 0;
  return 1;
}

// Timing.

const CharActionRow& GetActionRow(int row) {
  static const CharActionRow kEmptyRow{};
  // Callers get a reference in every case: an unknown row or absent client data yields an all-zero
  // row instead of a null.
  if (g_pClientData == nullptr || row < 0 || row >= CharInfoTables::kRowCount) return kEmptyRow;
  return g_pClientData->m_charInfo.rows[row];
}

bool GetActionTiming(int row, int& frameTime, int& divisor, int& frames) {
  // On failure the three output values are left as the caller set them.
  if (g_pClientData == nullptr || row < 0 || row >= CharInfoTables::kRowCount) return false;
  const CharActionRow& timing = GetActionRow(row);
  frameTime = static_cast<int>(timing.value[4]);
  divisor = static_cast<int>(timing.value[3]);
  frames = static_cast<int>(timing.value[2]);
  return true;
}

int GetFrameFactor() { return g_pGameData != nullptr && g_pGameData->GetConfig().m_nFrameControl == 2 ? 2 : 1; }

int GetStepFrames(int dx, int dy, int stepLength) {
  const int longer = std::max(std::abs(dx), std::abs(dy));
  // The longer axis counts. With stepLength 10, a straight move of 3 tiles takes 10.8, cut to 10
  // frames, and a move of 3 by 2 takes 15. No movement still takes one frame.
  const double rate = dx == 0 || dy == 0 ? 0.36 : 0.5;
  return std::max(1, static_cast<int>(longer * rate * stepLength));
}

// Splits the way covered so far into a tile and an offset from it, for tiles of 64 by 32 pixels.
// For deltaX 64 over 4 frames, frame 0 gives 16 pixels on the start tile; frame 1 gives 32, which
// the added half tile turns into the next tile with offset -32.
StepPlace InterpolateStep(const SActionState& action) {
  constexpr int kHalfWidth = 32;
  constexpr int kHalfHeight = 16;
  const int frames = std::max(action.frameCount, 1);
  // Counting from 1 makes the last frame, frameCount - 1, land exactly on the destination.
  const int n = action.frame + 1;
  int px = action.deltaX * n / frames;
  int py = action.deltaY * n / frames;
  // The half tile takes the sign of the movement because integer division cuts toward zero; this
  // makes both directions change tile at the same distance.
  const int halfX = px > 0 ? kHalfWidth : px < 0 ? -kHalfWidth : 0;
  const int halfY = py > 0 ? kHalfHeight : py < 0 ? -kHalfHeight : 0;
  px += halfX;
  py += halfY;
  return StepPlace{action.startX + px / (2 * kHalfWidth), action.startY + py / (2 * kHalfHeight),
                   px % (2 * kHalfWidth) - halfX, py % (2 * kHalfHeight) - halfY};
}

void SActionState::Start(const SNextAction* action, int actorClass, int speed, int stepOverride) {
  // Hits still waiting on the previous action take effect now; the reset on the next line would
  // otherwise lose the chain.
  ApplyTargetData(hitChain);
  *this = SActionState{};
  // Route steps and placements leave the state at its defaults and only go through the timing
  // below.
  if (action != nullptr && action->kind != kActRouteStep && action->kind != kActPlace) {
    kind = action->kind;
    CopyActionFields(*this, *action);
  }
  // Kinds arrive in server bytes: a row outside the table counts as an empty row.
  const CharActionRow& row = GetActionRow(GroupStart(actorClass) + kind);
  base = static_cast<int32_t>(row.value[3]);
  const int step = stepOverride != 0 ? stepOverride : static_cast<int>(row.value[4]);
  frameCount = FrameCount(base, step, speed);
  // However high the speed, a death lasts at least its base number of frames.
  if (kind == kActDeath && frameCount < base) frameCount = base;
}

void SActionState::Set(const SNextAction* action, int speed, int stepOverride) {
  // Unlike Start, the chain already held is neither applied nor freed: it is carried across the
  // reset.
  STargetData* held = hitChain;
  *this = SActionState{};
  hitChain = held;
  if (action != nullptr) {
    kind = action->kind;
    CopyActionFields(*this, *action);
  }
  const CharActionRow& row = GetActionRow(kRowsDoodad + kind);
  base = static_cast<int32_t>(row.value[3]);
  const int step = stepOverride != 0 ? stepOverride : static_cast<int>(row.value[4]);
  frameCount = FrameCount(base, step, speed);
}

void SActionState::Clear() {
  // Frees the hits without applying them, so they have no effect.
  FreeTargetChain(hitChain);
  *this = SActionState{};
}

void SActionState::FreeTargets() { FreeTargetChain(hitChain); }

void SActionState::TakeTargets(SNextAction& source) { TakeTargetChain(hitChain, source.hitChain); }

// Hit chains.

void FreeTargetData(STargetData* record) {
  if (record != nullptr) GetTargetDataPool().Free(record);
}

void FreeTargetChain(STargetData*& holder) {
  STargetData* record = holder;
  // The holder is emptied before the records go back, so it never points at freed ones.
  holder = nullptr;
  while (record != nullptr) {
    STargetData* next = record->next;
    FreeTargetData(record);
    record = next;
  }
}

void TakeTargetChain(STargetData*& holder, STargetData*& source) {
  // An empty source leaves the holder's own chain in place; otherwise that chain is freed and
  // replaced.
  if (source == nullptr) return;
  FreeTargetChain(holder);
  holder = source;
  source = nullptr;
}

// Replaces out with the records of a message. A length that is not a whole number of entries, or
// null bytes with a length, leaves out untouched; a length of zero empties it.
void ParseTargetData(STargetData*& out, const BYTE* entries, std::size_t length, DWORD attacker, int magic) {
  TRACE_SCOPE("ParseTargetData");
  if (length % sizeof(STargetEntry) != 0 || (entries == nullptr && length != 0)) return;
  FreeTargetChain(out);
  CCharacter* self = FindSelf();
  CMapArray* registry = FindMapArray();
  STargetData* chain = nullptr;
  STargetData* extras = nullptr;
  for (std::size_t position = 0; position < length; position += sizeof(STargetEntry)) {
    void* memory = GetTargetDataPool().Alloc();
    // When the pool gives no record, those read so far are kept and the remaining entries are
    // dropped.
    if (memory == nullptr) break;
    auto* record = new (memory) STargetData{};
    std::memcpy(&record->entry, entries + position, sizeof(STargetEntry));
    record->attackerId = attacker;
    record->magic = static_cast<BYTE>(magic);
    const STargetEntry& entry = record->entry;
    // An entry with id 0 names no character; it holds extra data for all hits of the message and
    // is set aside until they are read.
    if (entry.id == 0) {
      record->next = extras;
      extras = record;
      continue;
    }
    if (self != nullptr && entry.id == self->m_record.id) {
      // Health changes on arrival, while the number, hurt or death waits until the chain is
      // applied.
      if (entry.kind == 1) {
        self->SetHP(entry.value);
        self->SetMaxHP(entry.value2);
      }
      self->SetPendingState(entry.state);
      GetAutoPlay().RegisterAttacker(attacker);
    } else if (CSimpleCharacter* node = registry != nullptr ? registry->GetCharacter(entry.id) : nullptr) {
      node->SetLastAttacker(attacker, GetTickCount());
      node->SetPendingState(entry.state);
      // The lowest flag bit marks a deadly hit, here credited to the player as the attacker.
      if ((entry.flags & 1) != 0 && self != nullptr && attacker == self->m_record.id) {
        GetAutoPlay().AddKills(1);
        g_KeboVorel.ShareInfKill(entry.id);
      }
    }
    // Added at the front, so the chain runs in the reverse of the message's order.
    record->next = chain;
    chain = record;
  }
  // Runs after the loop because an extra entry may stand anywhere in the message. States are
  // combined, but the kind is overwritten; as the extras are also in reverse, the first one
  // received decides extraType.
  for (STargetData* extra = extras; extra != nullptr; extra = extra->next) {
    for (STargetData* record = chain; record != nullptr; record = record->next) {
      record->effectFlags |= extra->entry.state;
      record->extraType = extra->entry.kind;
    }
  }
  FreeTargetChain(extras);
  out = chain;
}

namespace {

// The death or hurt a hit entry gives a character; pushed through the character's own rules.
template <typename Actor>
void PushHitActions(Actor& actor, const STargetData& record, SNextAction& hurt, bool alreadyDead) {
  const STargetEntry& entry = record.entry;
  if (entry.flags & 1) {
    const bool recordDead = (entry.state & kStateDead) != 0;
    // An entry that carries the dead state for a character not yet marked dead pushes no death
    // here.
    if (recordDead && !alreadyDead) return;
    SNextAction death{};
    death.kind = kActDeath;
    if (alreadyDead) {
      death.magicId = 1;
      death.detail = static_cast<int32_t>(GetTickCount());
    }
    actor.SetDead(1);
    actor.PushSNextAction(&death, 0);
    return;
  }
  // A hurt needs damage or magic 101, and is left out while the entry's state has one of the
  // masked bits.
  if ((entry.damage > 0 || record.magic == kMagicNoHurtNumbers) && (entry.state & (0x28 | kStatePosture)) == 0)
    actor.PushSNextAction(&hurt, record.magic == kMagicNoHurtNumbers ? 1 : 0);
}

// Hits on the player, and on team mates during a fight state, start from 565, other targets from
// 501. With the second flag bit clear, 501 becomes 560 and 565 becomes 566. The node may be null
// only when isSelf is true.
int NumberEffect(const STargetData& record, CSimpleCharacter* node, bool isSelf, const CCharacter* self) {
  int effect = 0;
  if (isSelf) {
    effect = 565;
  } else if (node->GetKind() != kNodePlayer) {
    effect = 501;
  } else if (self != nullptr && IsFightState(self->m_record.pkState)) {
    // The leader (1) and the members (0) of the own team; -1 is anyone else.
    effect = g_KeboVorel.GetTeamMemberRole(node->GetName().c_str()) >= 0 ? 565 : 501;
  }
  if ((record.entry.flags & 2) == 0) effect = effect == 501 ? 560 : 566;
  return effect;
}

void CreateHitEffects(const STargetData& record, DWORD id) {
  // Takes three bits above the lowest two: an extraType of 12 gives 3 and so effect 572.
  const int extra = (record.extraType >> 2) & 7;
  if (extra == 1 || extra == 2) CreateOnView(570, id, 0, 0);
  if (extra == 3 || extra == 4) CreateOnView(572, id, 0, 0);
  if (extra == 5 || extra == 6) CreateOnView(574, id, 0, 0);
  if (record.entry.flags & 4) CreateOnView(575, id, 0, 0);
  const DWORD flags = record.effectFlags;
  // Only the lowest set bit counts: flags of 6 show 358, not 360.
  if (flags & 1)
    CreateOnView(356, id, 0, 0);
  else if (flags & 2)
    CreateOnView(358, id, 0, 0);
  else if (flags & 4)
    CreateOnView(360, id, 0, 0);
  else if (flags & 8)
    CreateOnView(362, id, 0, 0);
}

}  // namespace

// Plays out a chain once and frees it; returns 0 when there was none. The holder is emptied first,
// so if a pushed action leads back here with the same holder, the hits are not applied twice.
int ApplyTargetData(STargetData*& holder) {
  TRACE_SCOPE("ApplyTargetData");
  if (holder == nullptr) return 0;
  STargetData* chain = holder;
  holder = nullptr;
  CCharacter* self = FindSelf();
  CMapArray* registry = FindMapArray();
  for (STargetData* record = chain; record != nullptr; record = record->next) {
    const STargetEntry& entry = record->entry;
    SNextAction hurt{};
    hurt.kind = kActHurt;
    const bool isSelf = self != nullptr && entry.id == self->m_record.id;
    CSimpleCharacter* node = isSelf || registry == nullptr ? nullptr : registry->GetCharacter(entry.id);
    // A target no longer on the map is skipped; its record is still freed with the chain at the
    // end.
    if (!isSelf && node == nullptr) continue;
    bool showNumbers = true;
    int height = 0;
    if (isSelf) {
      showNumbers = record->magic != kMagicNoHurtNumbers;
      PushHitActions(*self, *record, hurt, self->HasState(kStateDead));
      self->RestoreState();
      height = self->m_nFigureHeight;
    } else {
      // Magic 101 hides the numbers on players, but monsters still show them.
      showNumbers = record->magic != kMagicNoHurtNumbers || node->GetKind() == kNodeMonster;
      if (entry.kind == 2 || entry.kind == 4) node->SetBarValue(entry.value);
      // The value above the low byte goes to the hurt action: 0x0502 gives 5.
      if (entry.kind == 4) hurt.value = entry.value2 >> 8;
      if ((entry.flags & 1) == 0 || node->m_record.deadByte == 0)
        PushHitActions(*node, *record, hurt, node->HasState(kStateDead));
      node->RestoreState();
      height = node->m_nFigureHeight;
    }
    CreateHitEffects(*record, entry.id);
    int effect = NumberEffect(*record, node, isSelf, self);
    if (showNumbers && effect != 0) {
      if (record->magic == kMagicBigNumber) effect = 504;
      // The number is raised by the figure's height beyond 152: a height of 200 gives 48 and 100
      // gives -52. An unset height gives 0.
      CreateOnView(effect, entry.id, entry.damage, height > 0 ? height - 152 : 0);
    }
  }
  FreeTargetChain(chain);
  return 1;
}

// Makes each listed character walk to a new tile. If keyX and keyY are both nonzero, only
// characters standing on that tile are moved; a zero in either turns the test off.
void PushSlides(const BYTE* entries, std::size_t length, int keyX, int keyY) {
  TRACE_SCOPE("PushSlides");
  if (entries == nullptr) return;
  CCharacter* self = FindSelf();
  CMapArray* registry = FindMapArray();
  // A remainder shorter than one entry is ignored.
  for (std::size_t position = 0; position + kSlideEntryBytes <= length; position += kSlideEntryBytes) {
    DWORD id = 0;
    WORD x = 0;
    WORD y = 0;
    std::memcpy(&id, entries + position, 4);
    std::memcpy(&x, entries + position + 4, 2);
    std::memcpy(&y, entries + position + 6, 2);
    SNextAction walk = ServerWalk(x, y, 5);
    if (self != nullptr && id == self->m_record.id) {
      if (keyX != 0 && keyY != 0 && (keyX != self->GetTileX() || keyY != self->GetTileY())) continue;
      // Earlier actions are dealt with before the walk is pushed, here and with FinishAction
      // below, so the slide does not queue behind them.
      self->FlushActions(1);
      self->PushSNextAction(&walk, 0);
      continue;
    }
    CSimpleCharacter* node = registry != nullptr ? registry->GetCharacter(id) : nullptr;
    if (node == nullptr) continue;
    if (keyX != 0 && keyY != 0 && (node->m_nTileX != keyX || node->m_nTileY != keyY)) continue;
    node->FinishAction();
    node->PushSNextAction(&walk, 0);
    // Other characters are put on the new tile straight away, while the walk is still to be shown;
    // the player's own tile is not set here.
    node->SetTile(x, y);
  }
}

bool HasDanceSuit(const LooksRecord& looks) {
  struct Suit {
    WORD back;
    WORD weapon;
  };
  static constexpr Suit kSuits[] = {{97, 89}, {98, 91}, {97, 88}, {98, 90}, {99, 101}, {100, 101}, {99, 100}, {100, 100}};
  // The costume number picks the table row, so the range test must come first: 121 is row 0 and
  // needs back 97 with weapon 89; 125 is row 4 and needs 99 with 101.
  if (looks.costume < 121 || looks.costume > 128) return false;
  const Suit& suit = kSuits[looks.costume - 121];
  return looks.back == suit.back && looks.weapon == suit.weapon;
}

// Keys 1 to 4 go straight to the server, the others mostly set the player's pending command. Key 0
// does one or the other depending on text10, and key 5 needs a complete suit or shows a notice.
// Other keys do nothing.
void SelectFaceAction(char key) {
  TRACE_SCOPE("SelectFaceAction");
  CCharacter* self = FindSelf();
  if (self == nullptr || key < '0' || key > '9') return;
  const int direction = self->m_record.direction;
  auto send = [direction](int action) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_Face_Action(action, direction, 0);
  };
  auto command = [self](int kind) {
    // Cleared first so that no target or value of an earlier command stays with the new kind.
    self->GetPendingCommand().Clear();
    self->GetPendingCommand().kind = kind;
  };
  switch (key) {
    case '0':
      if (self->m_record.texts.text10 == 'y' || self->m_record.texts.text10 == 'z')
        send(22);
      else
        command(kActState8);
      break;
    case '1':
      send(23);
      break;
    case '2':
      send(14);
      break;
    case '3':
      send(11);
      break;
    case '4':
      send(12);
      break;
    case '5':
      if (HasDanceSuit(self->m_record.looks))
        command(kActDance);
      else
        ShowChatNotice("您的套装不完整,不能执行该动作。", 11);
      break;
    default:
      // Keys 6 to 9 follow each other from kActState14: '8' gives kActState14 + 2.
      command(kActState14 + (key - '6'));
      break;
  }
}

// Texture shows.

tex_show_t* NewTexShow() {
  void* memory = GetTexShowPool().Alloc();
  return memory != nullptr ? new (memory) tex_show_t{} : nullptr;
}

void PushTexShow(tex_show_t*& head, tex_show_t* record) {
  // A null is accepted, so the result of NewTexShow can be passed on without a test. Records go to
  // the front, newest first.
  if (record == nullptr) return;
  record->next = head;
  head = record;
}

void ClrTexShowList(tex_show_t*& head) {
  tex_show_t* record = head;
  head = nullptr;
  while (record != nullptr) {
    // Read before the record is freed, since its memory belongs to the pool afterwards.
    tex_show_t* next = record->next;
    GetTexShowPool().Free(record);
    record = next;
  }
}
