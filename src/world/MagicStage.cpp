/*
 * Plays skills that take over a character for a while as a row of timed sub-stages such as pose,
 * blink, dash, jump and attack. CreateStage picks a stage class by kind; its Prepare fills the row
 * and Init sums the lengths. Start takes over the actor's pending hits, sets destination and final
 * tile and builds the row anew. Deal spends one tick on the current sub-stage and moves on when
 * that is used up, while AdjustDraw and PostDraw let the same sub-stage shape the drawing. Finish
 * puts a moving actor on its last tile and applies the hits.
 */
#include "world/MagicStage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Audio.h"
#include "core/Directions.h"
#include "core/FixedPool.h"
#include "core/Trace.h"
#include "gamedata/CharInfo.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "world/FigureDraw.h"
#include "world/GameWnd.h"
#include "world/MagicShowControl.h"
#include "world/MagicView.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kCommandShake = 2320;
constexpr int kJumpShake = 656160;
constexpr int kLeapShake = 525288;
constexpr WORD kJumpFlag = 0x20;

// First row of a character kind in the action table; callers add the action number. Kinds not
// listed use the player rows.
int RowBase(int kind) {
  switch (kind) {
    case kNodeMonster:
      return kRowsMonster;
    case kNodePet:
      return kRowsPet;
    case kNodeNpc:
      return kRowsNpc;
    default:
      return kRowsPlayer;
  }
}

// Copies in order, so source and copy can be freed independently. If the pool runs out, the copy
// ends early but is still closed by null; an empty source gives null.
STargetData* CopyTargetChain(const STargetData* chain) {
  STargetData* head = nullptr;
  STargetData** tail = &head;
  for (; chain != nullptr; chain = chain->next) {
    void* memory = GetTargetDataPool().Alloc();
    if (memory == nullptr) break;
    auto* copy = new (memory) STargetData(*chain);
    copy->next = nullptr;
    *tail = copy;
    tail = &copy->next;
  }
  return head;
}

// The stage's effect on the actor, in its direction.
void DrawStageEffect(int id, int frame, int direction, int x, int y) {
  const EffectRecord* effect = GetMagicShowControl().GetEffectEntry(id);
  if (effect == nullptr || effect->frames == 0 || g_pTexManage == nullptr || g_pGraphic == nullptr) return;
  // On its last tick a dash asks for one frame too many: 10 frames over 20 ticks give 20 * 10 / 20
  // = 10, which is drawn as frame 9.
  frame = std::clamp(frame, 0, effect->frames - 1);
  // The file number goes in the high word and the image number in the low one. File 5, base 100,
  // frame 3, direction 2 and stride 8 give file 85 and image 100 + 1 + 3 + 16 = 120.
  const DWORD key = (static_cast<DWORD>(effect->file + 80u) << 16) |
                    static_cast<WORD>(effect->base + 1 + frame + direction * effect->stride);
  ITexture* texture = g_pTexManage->GetTex2(0, key, 0, 1);
  if (texture == nullptr) return;
  g_pGraphic->SetDrawMode(effect->blend);
  g_pGraphic->DrawTex(x + effect->dx, y + effect->dy, texture, 0xFFFFFFFF);
  // The mode is global to the renderer, so it is put back for whatever is drawn next.
  g_pGraphic->SetDrawMode(0);
}

// The own character is the listener and the actor the source, so g_pSelfData must be set.
void PlayStageSound(int id, StageActor& actor) {
  const CCharacter& self = g_pSelfData->m_character;
  PlayPositionedSound(6, id, self.GetTileX(), self.GetTileY(), actor.TileX(), actor.TileY());
}

}  // namespace

// ---- Actors -----------------------------------------------------------------------------------

StageActor StageActor::Find(DWORD id) {
  // At most one of the two pointers gets set, own taking precedence. The accessors below use node
  // without a test when own is null, so callers check the actor first.
  StageActor actor;
  if (g_pSelfData != nullptr && id != 0 && id == g_pSelfData->m_character.m_record.id) {
    actor.own = &g_pSelfData->m_character;
  } else if (CMapArray* registry = FindMapArray(); registry != nullptr && id != 0) {
    actor.node = registry->GetCharacter(id);
  }
  return actor;
}

DWORD StageActor::Id() const { return own != nullptr ? own->m_record.id : node->GetId(); }
SActionState& StageActor::Action() { return own != nullptr ? own->m_action : node->m_action; }
int StageActor::TileX() const { return own != nullptr ? own->GetTileX() : node->m_nTileX; }
int StageActor::TileY() const { return own != nullptr ? own->GetTileY() : node->m_nTileY; }
int StageActor::Direction() const { return own != nullptr ? own->m_record.direction : node->m_record.direction; }
void StageActor::Face(int direction) {
  (own != nullptr ? own->m_record.direction : node->m_record.direction) = static_cast<BYTE>(direction & 7);
}
int StageActor::ClassId() const { return own != nullptr ? own->m_record.classId : node->m_record.classId; }
int StageActor::Kind() const { return own != nullptr ? kNodePlayer : node->GetKind(); }
int32_t& StageActor::CastingPose() { return own != nullptr ? own->m_drawArea.castingPose : node->m_drawArea.castingPose; }

void StageActor::Place(int x, int y, int px, int py) {
  if (own != nullptr) {
    own->SetTile(x, y);
    own->SetPixelOffset(px, py);
    return;
  }
  // Another character's tile is kept by the registry as well as by the node, so both are told of
  // the move.
  if (CMapArray* registry = FindMapArray()) registry->AddCharacter(x, y, node->GetId(), 1);
  node->SetPosition(x, y);
  node->m_nPixelX = px;
  node->m_nPixelY = py;
}

// ---- Sub-stages -------------------------------------------------------------------------------

bool CSubStage::Init(CMagicStageAttack& stage, StageActor& actor) {
  TRACE_SCOPE("CSubStage::Init");
  if (length <= 0) {
    std::printf("InitAction error : act.iFrameCounts ==0 \n");
    return false;
  }
  SActionState& action = stage.Action();
  action.kind = actionKind;
  action.flags = actionFlag;
  action.progress = 0;
  action.startX = startX;
  action.startY = startY;
  // Tiles are 64 by 32 pixels, and the deltas are in pixels. Going from column 10 to 13 gives 192,
  // which the stage's Init turns back into tiles with 192 / 64 = 3.
  action.deltaX = (endX - startX) * 64;
  action.deltaY = (endY - startY) * 32;
  action.frameCount = static_cast<int32_t>(GetActionRow(RowBase(actor.Kind()) + actionKind).value[3]);
  ticks = 0;
  // Equal tiles give no direction, so the actor then keeps the way it faces. A blink moves nobody,
  // but its two tiles turn the actor here.
  if (startX != endX || startY != endY) actor.Face(GetDirection8(endX, endY, startX, startY));
  return true;
}

// In calls that return true, ticks runs from 1 to length; the call after that returns false and
// changes nothing. The overrides call this first and rely on that range.
bool CSubStage::Deal(CMagicStageAttack& stage, StageActor& actor) {
  (void)stage, (void)actor;
  if (ticks >= length) return false;
  ++ticks;
  return true;
}

void CSubStage::AdjustDraw(CMagicStageAttack& stage, FigureDrawParams& params) {
  params.kind = actionKind;
  // Capped at length - 1 so that the last tick stays inside the action: 8 frames over 24 ticks
  // give 8 * 23 / 24 = 7 instead of 8.
  params.frame = length > 0 ? stage.GetAction().frameCount * std::min(ticks, length - 1) / length : 0;
}

bool CStagePose::Deal(CMagicStageAttack& stage, StageActor& actor) {
  if (!CSubStage::Deal(stage, actor)) return false;
  actor.CastingPose() = 1;
  return true;
}

void CStagePose::AdjustDraw(CMagicStageAttack&, FigureDrawParams& params) {
  params.kind = 2;
  params.frame = 1;
}

bool CStageBlink::Deal(CMagicStageAttack& stage, StageActor& actor) {
  if (!CSubStage::Deal(stage, actor)) return false;
  // The pose flips every step ticks. With factor 1 and stepLength 2 it is on at tick 1, off at 2
  // and 3, and on again at 4 and 5. At factor 2 the step doubles, so the blinking keeps its pace.
  const int step = std::max(1, stage.Factor() * stepLength);
  actor.CastingPose() = (ticks / step) % 2 == 0 ? 1 : 0;
  return true;
}

void CStageBlink::PostDraw(CMagicStageAttack&, const FigureDrawParams& params, int x, int y) {
  static constexpr int kStepX[8] = {0, -8, -6, -8, 0, 8, 6, 8};
  static constexpr int kStepY[8] = {6, 8, 0, -8, -6, -8, 0, 8};
  static constexpr DWORD kAlpha[3] = {0x44, 0x66, 0x88};
  const int facing = params.direction & 7;
  // Draws three ghost copies, the farthest and faintest first: 3 steps off with alpha 0x44, then 2
  // with 0x66 and 1 with 0x88. For facing 2 the first lies at x - 18. The colour part of the light
  // is kept.
  for (int i = 0; i < 3; ++i) {
    FigureDrawParams trail = params;
    trail.light = (params.light & 0x00FFFFFF) | (kAlpha[i] << 24);
    const int steps = 3 - i;
    CGameWnd::DrawLooks(x + kStepX[facing] * steps, y + kStepY[facing] * steps, &trail);
  }
}

bool CStageDash::Deal(CMagicStageAttack& stage, StageActor& actor) {
  if (!CSubStage::Deal(stage, actor)) return false;
  // The last tick sets the end tile with no pixel offset, so the dash ends exactly on it.
  if (ticks >= length) {
    actor.Place(endX, endY, 0, 0);
  } else {
    const int px = startX * 64 + (endX - startX) * 64 * (ticks + 1) / length;
    const int py = startY * 32 + (endY - startY) * 32 * (ticks + 1) / length;
    // Adding half a tile before the division picks the nearest tile, which leaves a column offset
    // from -32 to 31. From column 10 to 15 in 10 ticks, tick 2 gives px = 640 + 320 * 3 / 10 =
    // 736, hence tile 12 and offset -32.
    const int tileX = static_cast<int>(std::floor((px + 32) / 64.0));
    const int tileY = static_cast<int>(std::floor((py + 16) / 32.0));
    actor.Place(tileX, tileY, px - tileX * 64, py - tileY * 32);
  }
  // A blink before the dash may have left the casting pose on.
  actor.CastingPose() = 0;
  if (ticks == 1 && effect != 0) PlayStageSound(effect, actor);
  return true;
}

void CStageDash::AdjustDraw(CMagicStageAttack& stage, FigureDrawParams& params) {
  CSubStage::AdjustDraw(stage, params);
  params.light = (params.light & 0x00FFFFFF) | 0x44000000;
}

// The same number serves as effect and as sound id, and 0 means neither. A missing record gives 0
// frames, and DrawStageEffect then draws nothing.
void CStageDash::PostDraw(CMagicStageAttack&, const FigureDrawParams& params, int x, int y) {
  if (effect == 0) return;
  const EffectRecord* record = GetMagicShowControl().GetEffectEntry(effect);
  const int frames = record != nullptr ? record->frames : 0;
  DrawStageEffect(effect, length > 0 ? ticks * frames / length : 0, params.direction, x, y);
}

bool CStageJump::Deal(CMagicStageAttack& stage, StageActor& actor) {
  if (!CStageDash::Deal(stage, actor)) return false;
  // Only other characters get the flag and the two effects; the own character just moves and
  // shakes the view.
  if (actor.node != nullptr && ticks == 1) {
    m_wSavedFlags = actor.node->m_record.flagWord;
    actor.node->m_record.flagWord |= kJumpFlag;
    CreateMagicOnView(584, 0, actor.Id(), actor.Id());
  }
  if (ticks >= length) {
    if (g_pMainWnd != nullptr) g_pMainWnd->Msg(kCommandShake, kJumpShake, 0);
    if (actor.node != nullptr) {
      // Puts back only the jump bit, so other bits that changed during the jump survive. A word of
      // 0x05 becomes 0x25 on the first tick and 0x05 again here, while a bit set before the jump
      // stays set.
      actor.node->m_record.flagWord = static_cast<WORD>((actor.node->m_record.flagWord & ~kJumpFlag) | (m_wSavedFlags & kJumpFlag));
      CreateMagicOnView(583, 0, actor.Id(), actor.Id());
    }
  }
  return true;
}

void CStageJump::AdjustDraw(CMagicStageAttack&, FigureDrawParams& params) {
  params.kind = actionKind;
  params.marks = std::max(params.marks, 0);
}

void CStageJump::PostDraw(CMagicStageAttack&, const FigureDrawParams& params, int x, int y) {
  // The height follows a parabola around the middle of the jump. With length 36 the middle gives a
  // y offset of -180, and both ends give 18 * 18 * 0.556 - 180, which is cut to 0.
  const double t = ticks - length / 2.0;
  FigureDrawParams raised = params;
  CGameWnd::DrawLooks(x, y + static_cast<int>(t * t * 0.556 - 180), &raised);
}

bool CStageAttack::Deal(CMagicStageAttack& stage, StageActor& actor) {
  if (!CSubStage::Deal(stage, actor)) return false;
  if (ticks == 1) {
    // Init sets ticks back to 0, so tick 1 alone would not prevent a second creation by the same
    // sub-stage; the mark does.
    if (magic != 0 && magicCreated == 0) {
      magicCreated = 1;
      if (magic_show_t* show = CreateMagicOnView(magic, 0, actor.Id(), stage.TargetId())) {
        show->ref->targetX = static_cast<WORD>(endX);
        show->ref->targetY = static_cast<WORD>(endY);
        // The magic gets a copy because it frees its hits when it ends, while the stage frees its
        // own chain in its destructor.
        CMagicShowControl::AttachTargets(show, CopyTargetChain(stage.CapturedHits()));
      }
    }
    if (effect != 0) PlayStageSound(effect, actor);
  }
  // Hits are applied from two thirds of the attack on, with length 30 from tick 20. The call
  // repeats on each later tick, so hits that reach the stage after that point are still handled.
  if (ticks * 3 >= length * 2) ApplyTargetData(stage.CapturedHits());
  return true;
}

void CStageAttack::AdjustDraw(CMagicStageAttack& stage, FigureDrawParams& params) {
  params.kind = actionKind;
  // Uses the progress of the whole stage, which stays below kRange, so the frame stays below
  // frameCount. For a strike, whose only step is the attack, half of kRange with 8 frames gives
  // frame 4.
  params.frame = stage.GetAction().frameCount * stage.Progress() / CMagicStageAttack::kRange;
}

void CStageAttack::PostDraw(CMagicStageAttack& stage, const FigureDrawParams& params, int x, int y) {
  if (effect == 0) return;
  const EffectRecord* record = GetMagicShowControl().GetEffectEntry(effect);
  const int frames = record != nullptr ? record->frames : 0;
  DrawStageEffect(effect, frames * stage.Progress() / CMagicStageAttack::kRange, params.direction, x, y);
}

// ---- The stage --------------------------------------------------------------------------------

CMagicStageAttack::CMagicStageAttack(DWORD actor, const char* name, bool moves)
    : m_byMoves(moves ? 1 : 0), m_dwActor(actor) {
  std::snprintf(m_szName, sizeof m_szName, "%s", name);
}

// The stage owns the hits it has taken over; those never taken stay with the actor.
CMagicStageAttack::~CMagicStageAttack() { FreeTargetChain(m_captured.hitChain); }

CSubStage& CMagicStageAttack::Add(std::unique_ptr<CSubStage> sub) {
  m_subs.push_back(std::move(sub));
  return *m_subs.back();
}

int CMagicStageAttack::TableLength(StageActor& actor, int action) const {
  return static_cast<int>(GetActionRow(RowBase(actor.Kind()) + action).value[3]);
}

int CMagicStageAttack::StepLength(StageActor& actor) const {
  return static_cast<int>(GetActionRow(RowBase(actor.Kind()) + kActWalk).value[4]);
}

int CMagicStageAttack::WalkFrames(StageActor& actor, int fromX, int fromY, int toX, int toY) const {
  const int dx = std::abs(toX - fromX), dy = std::abs(toY - fromY);
  // The longer side counts, at 0.36 of a step per tile when straight and 0.5 otherwise. With a
  // step length of 10, going 4 columns takes 14 ticks, and 4 columns and 3 rows take 20. The same
  // tile gives 0.
  const double rate = dx < 1 || dy < 1 ? 0.36 : 0.5;
  return static_cast<int>(std::max(dx, dy) * rate * StepLength(actor));
}

bool CMagicStageAttack::Init(DWORD actorId) {
  TRACE_SCOPE("CMagicStageAttack::Init");
  StageActor actor = StageActor::Find(actorId);
  if (!actor) return false;
  m_dwActor = actorId;
  m_nFactor = EffectFactor();
  // The copy below also overwrites hitChain with the actor's pointer. Restoring the stage's own
  // pointer keeps its hits from being lost and the actor's from having two owners.
  STargetData* chain = m_captured.hitChain;
  m_captured = actor.Action();
  m_captured.hitChain = chain;
  m_nStartX = actor.TileX();
  m_nStartY = actor.TileY();
  // Both at 0 means that no destination was given yet, so it is taken from the action the actor is
  // performing.
  if (m_nDestX == 0 && m_nDestY == 0) {
    m_nDestX = m_captured.startX + m_captured.deltaX / 64;
    m_nDestY = m_captured.startY + m_captured.deltaY / 32;
  }
  // Until a final tile is given the stage aims at its destination.
  if (!m_bHasFinal) {
    m_nFinalX = m_nDestX;
    m_nFinalY = m_nDestY;
  }
  m_subs.clear();
  if (!Prepare(actor)) return false;
  m_nTotal = 0;
  // Every sub-stage needs at least one tick, and their sum is the divisor of the progress in Deal.
  // One empty step therefore refuses the whole stage.
  for (const auto& sub : m_subs) {
    if (sub->length <= 0) {
      std::printf("InitAction error : act.iFrameCounts ==0 \n");
      return false;
    }
    m_nTotal += sub->length;
  }
  m_nCurrent = 0;
  m_nElapsed = 0;
  if (!m_subs.empty() && !m_subs[0]->Init(*this, actor)) return false;
  // Tells the actor's own action how many ticks the complete stage lasts.
  actor.Action().base = m_nTotal;
  return true;
}

void CMagicStageAttack::Arm() {
  m_byStarted = 1;
  for (auto& sub : m_subs) sub->started = 1;
}

bool CMagicStageAttack::Start(DWORD actorId, int x, int y, DWORD finalTile) {
  TRACE_SCOPE("CMagicStageAttack::Start");
  StageActor actor = StageActor::Find(actorId);
  if (!actor) return false;
  // Hits are taken before the check for a started stage, so a repeated Start still delivers new
  // ones but leaves the running steps alone.
  TakeTargetChain(m_captured.hitChain, actor.Action().hitChain);
  if (m_byStarted != 0) return true;
  // The column is in the low word and the row in the high one, so 200 * 65536 + 300 means column
  // 300, row 200. Values up to 0xFFFF have row 0 and count as no final tile.
  if (finalTile > 0xFFFF) {
    m_nFinalX = static_cast<int>(finalTile & 0xFFFF);
    m_nFinalY = static_cast<int>(finalTile >> 16);
    m_bHasFinal = true;
    if (m_byMoves != 0 && actor.node != nullptr) actor.node->SetTile(m_nFinalX, m_nFinalY);
  }
  if (x != 0 && y != 0 && (x != m_nDestX || y != m_nDestY)) {
    m_nDestX = x;
    m_nDestY = y;
  }
  // Builds the sub-stages again, since those made by CreateStage still aim at the tiles known
  // then.
  if (!Init(actorId)) return false;
  Arm();
  return true;
}

bool CMagicStageAttack::Deal(int factor) {
  (void)factor;
  if (m_nTotal <= 0) return false;
  StageActor actor = StageActor::Find(m_dwActor);
  if (!actor) return false;
  const int count = static_cast<int>(m_subs.size());
  // When one sub-stage is used up, the next is set up and dealt within the same call, so no tick
  // is lost between them. Once the row is at its end OnOver runs on every call, so callers stop at
  // the first false.
  while (m_nCurrent < count) {
    CSubStage* sub = m_subs[m_nCurrent].get();
    if (sub != nullptr && sub->Deal(*this, actor)) break;
    if (++m_nCurrent < count && m_subs[m_nCurrent] != nullptr) m_subs[m_nCurrent]->Init(*this, actor);
  }
  if (m_nCurrent >= count) {
    OnOver();
    return false;
  }
  // Computed before elapsed goes up, so it begins at 0 and never reaches kRange: with 40 ticks the
  // last value is 39 / 40 of it.
  m_nProgress = m_nElapsed * kRange / m_nTotal;
  ++m_nElapsed;
  return true;
}

bool CMagicStageAttack::Finish(DWORD actorId) {
  TRACE_SCOPE("CMagicStageAttack::Finish");
  StageActor actor = StageActor::Find(actorId);
  if (!actor) return false;
  // Strikes never change tile and skip this part. A moving stage that was not started goes back to
  // its start tile; a started one ends on the final tile, or on the destination if no final tile
  // was given.
  if (m_byMoves != 0) {
    if (m_byStarted == 0) {
      m_nFinalX = m_nStartX;
      m_nFinalY = m_nStartY;
    } else if (!m_bHasFinal) {
      m_nFinalX = m_nDestX;
      m_nFinalY = m_nDestY;
    }
    actor.Place(m_nFinalX, m_nFinalY, 0, 0);
    if (m_nFinalX != m_nDestX || m_nFinalY != m_nDestY) actor.Face(GetDirection8(m_nFinalX, m_nFinalY, m_nDestX, m_nDestY));
    actor.CastingPose() = 0;
  }
  ApplyTargetData(m_captured.hitChain);
  return true;
}

void CMagicStageAttack::AdjustDraw(FigureDrawParams& params) {
  if (m_nCurrent < static_cast<int>(m_subs.size())) m_subs[m_nCurrent]->AdjustDraw(*this, params);
}

void CMagicStageAttack::PostDraw(const FigureDrawParams& params, int x, int y) {
  if (m_nCurrent < static_cast<int>(m_subs.size())) m_subs[m_nCurrent]->PostDraw(*this, params, x, y);
}

// ---- The skills -------------------------------------------------------------------------------

namespace {

// The cast is not checked, so Sub must be the very type just passed to Add. The reference stays
// good when further steps are added, because the list holds pointers.
template <typename Sub>
Sub& Step(CSubStage& sub, int length, int action, int flag, int fromX, int fromY, int toX, int toY) {
  auto& step = static_cast<Sub&>(sub);
  step.length = length;
  step.actionKind = static_cast<WORD>(action);
  step.actionFlag = static_cast<WORD>(flag);
  step.startX = fromX;
  step.startY = fromY;
  step.endX = toX;
  step.endY = toY;
  return step;
}

// Five steps: a short pose, a blink toward the final tile, the dash there, a blink that turns to
// the destination, and the blow. Only the dash moves the actor.
class CMagicStageBackstab : public CMagicStageAttack {
 public:
  explicit CMagicStageBackstab(DWORD actor, const char* name = "背刺") : CMagicStageAttack(actor, name, true) {}
  bool Prepare(StageActor& actor) override {
    const int f = Factor();
    const int sx = StartX(), sy = StartY(), fx = FinalX(), fy = FinalY(), dx = DestX(), dy = DestY();
    Step<CStagePose>(Add(std::make_unique<CStagePose>()), 2 * f, 2, 0, sx, sy, sx, sy);
    Step<CStageBlink>(Add(std::make_unique<CStageBlink>()), 8 * f, 0, 0, sx, sy, fx, fy).stepLength = 2;
    const int action = actor.Kind() == kNodeMonster ? 1 : 2;
    int length = f * TableLength(actor, action);
    // Long dashes take more time, but less than in proportion to the distance. At 4 tiles the
    // factor is 1; at 16 it is the root of 2, so 20 ticks become 28.
    if (std::abs(fx - sx) > 2 || std::abs(fy - sy) > 2) {
      const double d = std::max(std::abs(fx - sx), std::abs(fy - sy));
      length = static_cast<int>(length * std::sqrt(std::sqrt(d) * 0.5));
    }
    Step<CStageDash>(Add(std::make_unique<CStageDash>()), length, action, 0, sx, sy, fx, fy).effect = 1181;
    Step<CStageBlink>(Add(std::make_unique<CStageBlink>()), 8 * f, 0, 0, fx, fy, dx, dy).stepLength = 2;
    Step<CStageAttack>(Add(std::make_unique<CStageAttack>()), f * TableLength(actor, 3), 3, 0, fx, fy, dx, dy);
    return true;
  }
};

class CMagicStageCharge : public CMagicStageAttack {
 public:
  explicit CMagicStageCharge(DWORD actor) : CMagicStageAttack(actor, "冲撞", true) {}
  bool Prepare(StageActor& actor) override {
    const int f = Factor();
    const int sx = StartX(), sy = StartY(), fx = FinalX(), fy = FinalY();
    Step<CStageBlink>(Add(std::make_unique<CStageBlink>()), 4 * f, 0, 0, sx, sy, fx, fy).stepLength = 2;
    // Depends on the distance alone. If start and final tile are equal the length is 0, and Init
    // then refuses the stage.
    const int length = static_cast<int>(0.8 * WalkFrames(actor, sx, sy, fx, fy));
    Step<CStageDash>(Add(std::make_unique<CStageDash>()), length, 3, 2, sx, sy, fx, fy).effect = 110;
    Step<CStageBlink>(Add(std::make_unique<CStageBlink>()), 4 * f, 0, 0, fx, fy, DestX(), DestY()).stepLength = 2;
    return true;
  }
};

// The single-attack kinds: one attack of the action's table length toward the destination.
class CMagicStageStrike : public CMagicStageAttack {
 public:
  CMagicStageStrike(DWORD actor, const char* name, int action, int flag, int effect, int magic)
      : CMagicStageAttack(actor, name, false), m_action(action), m_flag(flag), m_effect(effect), m_magic(magic) {}
  bool Prepare(StageActor& actor) override {
    auto& attack = Step<CStageAttack>(Add(std::make_unique<CStageAttack>()), Factor() * TableLength(actor, m_action),
                                      m_action, m_flag, actor.TileX(), actor.TileY(), DestX(), DestY());
    attack.effect = static_cast<WORD>(m_effect);
    attack.magic = static_cast<WORD>(m_magic);
    return true;
  }

 private:
  int m_action, m_flag, m_effect, m_magic;
};

// A single jump from start to final tile. OnOver comes on the call after the last tick, so its
// shake follows the one the jump itself sends on landing.
class CMagicStageLeap : public CMagicStageAttack {
 public:
  explicit CMagicStageLeap(DWORD actor) : CMagicStageAttack(actor, "背刺", true) {}
  bool Prepare(StageActor& actor) override {
    Step<CStageJump>(Add(std::make_unique<CStageJump>()), Factor() * TableLength(actor, 3), 3, 2, StartX(), StartY(),
                     FinalX(), FinalY());
    return true;
  }

 protected:
  void OnOver() override {
    if (g_pMainWnd != nullptr) g_pMainWnd->Msg(kCommandShake, kLeapShake, 0);
  }
};

}  // namespace

// The caller owns the stage returned. Null means the actor is unknown, the kind has no stage or
// Init refused it; in the last case the stage is already freed here.
CMagicStageAttack* CreateStage(DWORD actorId, int kind) {
  TRACE_SCOPE("CreateStage");
  StageActor actor = StageActor::Find(actorId);
  if (!actor) return nullptr;
  std::unique_ptr<CMagicStageAttack> stage;
  switch (kind) {
    case 52:
      stage = std::make_unique<CMagicStageBackstab>(actorId);
      break;
    case 63:
      stage = std::make_unique<CMagicStageCharge>(actorId);
      break;
    case 64:
      stage = std::make_unique<CMagicStageStrike>(actorId, "斩杀", 3, 0, 0, 372);
      break;
    case 65:
      stage = std::make_unique<CMagicStageStrike>(actorId, "震击", 3, 2, 0, 65);
      break;
    case 66:
      stage = std::make_unique<CMagicStageStrike>(actorId, "致命射击", 3, 2, 115, 371);
      break;
    case 67:
      stage = std::make_unique<CMagicStageStrike>(actorId, "穿刺射击", 3, 2, 114, 366);
      break;
    case 68:
      stage = std::make_unique<CMagicStageStrike>(actorId, "傀儡炸弹", 7, 0, 0, 0);
      break;
    case 101: {
      // The class picks the motion: class 1 uses action 4 and the others 3, and only class 0 sets
      // flag 2.
      const int classId = actor.ClassId();
      stage = std::make_unique<CMagicStageStrike>(actorId, "大雪球", classId == 1 ? 4 : 3,
                                                  classId == 0 ? 2 : 0, 0, 101);
      break;
    }
    case 580:
      stage = std::make_unique<CMagicStageLeap>(actorId);
      break;
    default:
      return nullptr;
  }
  if (!stage->Init(actorId)) return nullptr;
  return stage.release();
}

void StartStageToward(DWORD actorId, int kind, int toX, int toY) {
  TRACE_SCOPE("StartStageToward");
  CMagicStageAttack* stage = CreateStage(actorId, kind);
  if (stage == nullptr) return;
  // Packed the way Start unpacks it. Destination and final tile are the same here, so a moving
  // skill ends on the tile it aims at.
  const DWORD finalTile = (static_cast<DWORD>(toY & 0xFFFF) << 16) | static_cast<DWORD>(toX & 0xFFFF);
  stage->Start(actorId, toX, toY, finalTile);
  // The stage passes to the character through SetMagicCase; if the actor can no longer be found,
  // it is deleted here instead.
  StageActor actor = StageActor::Find(actorId);
  if (actor.own != nullptr) actor.own->SetMagicCase(stage);
  else if (actor.node != nullptr) actor.node->SetMagicCase(stage);
  else delete stage;
}
