// The world view's magic shows: a magic kind becomes a reference record and one show per
// first-level stage; every frame each show ticks, finds its anchor (caster, target, a fixed tile
// or its own flight), plays its sound and files the image it shows into one of the view's draw
// lists; a flight moves toward its target until it blasts; a show that ends starts its child
// stages and is removed.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/Audio.h"
#include "core/Colours.h"
#include "core/Directions.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "mainwnd/MainWnd.h"
#include "platform/Time.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "ui/MainWin.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MagicShowControl.h"
#include "world/MagicView.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "world/Wiring.h"

namespace {

// Margin in pixels beyond each screen edge. With the fallback width of 1024, x values from -1280
// to 2304 still count as near enough to keep.
constexpr int kOffScreen = 1280;

// Null as long as g_pSelfData is not set, so callers test the result or go through IsOwn first.
CCharacter* SelfOrNull() { return g_pSelfData != nullptr ? &g_pSelfData->m_character : nullptr; }
// Id 0 means no character here and never matches, even if the player's own record still holds 0.
bool IsOwn(DWORD id) { return id != 0 && SelfOrNull() != nullptr && SelfOrNull()->m_record.id == id; }

// Looks only in the map registry. Callers that must also handle the player test IsOwn first and
// fall back to this.
CSimpleCharacter* Node(DWORD id) {
  CMapArray* registry = FindMapArray();
  return registry != nullptr && id != 0 ? registry->GetCharacter(id) : nullptr;
}

// Returns 0 to 7, and 0 for an unknown id. Shows count directions in sixteenths, so callers double
// the result before storing it in show->dir.
int Facing(DWORD id) {
  if (IsOwn(id)) return SelfOrNull()->m_record.direction & 7;
  const CSimpleCharacter* node = Node(id);
  return node != nullptr ? node->m_record.direction & 7 : 0;
}

bool OffScreen(int sx, int sy) {
  const int width = g_pGraphic != nullptr ? g_pGraphic->GetScreenWidth() : 1024;
  const int height = g_pGraphic != nullptr ? g_pGraphic->GetScreenHeight() : 768;
  return sx < -kOffScreen || sy < -kOffScreen || sx > width + kOffScreen || sy > height + kOffScreen;
}

// CreateMagic returns only the last show it made, so this is how a change reaches all shows
// sharing one reference record. The next pointer is read after fn returns, so fn must not remove
// the show it is given.
template <typename Fn>
void ForEachShowOf(const magic_ref_count_t* ref, Fn fn) {
  for (magic_show_t* show = GetMagicShowControl().GetRunning(); show != nullptr; show = show->next)
    if (show->ref == ref) fn(*show);
}

// The caster's cast pose follows the frames of a magic whose record asks for it.
void FollowCastPose(const MagicRecord* record, const magic_ref_count_t& ref, int frame) {
  // Called with the running frame before it is wrapped, so a looping stage passes frames 5 and 12
  // once and does not raise the pose again on later passes.
  if (record == nullptr || (record->flags & kMagicCastPose) == 0) return;
  const int kind = ref.kind;
  // These kinds raise the pose from their very first frame; the others wait until frame 5. Both
  // drop it at frame 12.
  const int poseFrame = kind == 384 || kind == 782 || (kind >= 603 && kind <= 653) ? 0 : 5;
  FigureDrawArea* area = FindDrawArea(ref.caster);
  if (area == nullptr) return;
  if (frame == poseFrame) area->castingPose = 1;
  if (frame == 12) area->castingPose = 0;
}

// A stage with neither sex flag sounds for everyone. With a flag set, a caster that cannot be
// found keeps sex -1, matches neither test and stays silent.
bool SexAllows(DWORD flags, DWORD caster) {
  if ((flags & (kStageSoundSex0 | kStageSoundSex1)) == 0) return true;
  int sex = -1;
  if (IsOwn(caster)) sex = SelfOrNull()->m_record.sex;
  else if (const CSimpleCharacter* node = Node(caster)) sex = node->m_record.sex;
  return ((flags & kStageSoundSex0) != 0 && sex == 0) || ((flags & kStageSoundSex1) != 0 && sex == 1);
}

// The image of a direction: slot and whether it is drawn flipped.
void DirectionSlot(int directions, int dir, int& slot, bool& flipped) {
  // The unsigned conversion keeps the remainders below from going negative, so slot can be used
  // directly as an image offset.
  const unsigned d = static_cast<unsigned>(dir);
  flipped = false;
  if (directions < 2) {
    slot = 0;
  } else if (directions > 14) {
    // Sixteen-way sets store one side only, and slots 9 to 15 reuse 7 to 1 mirrored. With
    // directions 15, dir 12 gives 12 % 16 = 12, so slot 4 is drawn flipped.
    slot = static_cast<int>(d % static_cast<unsigned>(directions + 1));
    if (slot >= 9 && slot <= 15) {
      slot = 16 - slot;
      flipped = true;
    }
  } else {
    // Coarser sets halve the sixteenths first. With directions 7, dir 10 gives 5 % 8 = 5, which
    // becomes slot 3 flipped.
    slot = static_cast<int>((d / 2) % static_cast<unsigned>(directions + 1));
    if (slot >= 5 && slot <= 7) {
      slot = 8 - slot;
      flipped = true;
    }
  }
}

}  // namespace

// Swaps a magic kind for the look tied to the item: kind 2 with item 34027 becomes 250.
// CreateMagic applies it before the record lookup, and only for the player's own casts with a
// weapon effect active.
int WeaponLookKind(int kind, int item) {
  const auto pick = [item](std::initializer_list<std::pair<int, int>> rows, int otherwise) {
    for (const auto& [from, to] : rows)
      if (from == item) return to;
    return otherwise;
  };
  switch (kind) {
    case 2:
      return pick({{34046, 248}, {34048, 248}, {34027, 250}, {2914, 15}, {15120, 16}, {6743, 255}, {6745, 253}}, kind);
    case 72:
      // Unlike the other rows, an unlisted item does not keep the kind here: 72 falls back to 15,
      // the same look item 2914 gets.
      return pick({{34046, 248}, {34048, 248}, {34027, 250}, {2914, 15}, {15120, 16}}, 15);
    case 50:
      return pick({{34045, 249}, {34047, 249}, {34026, 251}, {2913, 39}, {15119, 41}, {6742, 254}, {6744, 252}}, kind);
    case 65:
      return pick({{34045, 249}, {34047, 249}, {34026, 251}, {2913, 40}, {6742, 254}, {6744, 252}}, kind);
    default:
      return kind;
  }
}

// Gives the free functions below one null result for both a missing view and a refused magic.
magic_show_t* CreateMagicOnView(int kind, DWORD flags, DWORD caster, DWORD target) {
  return g_pGameWnd != nullptr ? g_pGameWnd->CreateMagic(kind, flags, caster, target) : nullptr;
}

void CreateMagicWithNumber(int effect, DWORD fromId, DWORD toId, int number, int raise) {
  magic_show_t* last = CreateMagicOnView(effect, 0, fromId, toId);
  if (last == nullptr) return;
  // Only the low 16 bits survive. The value sits in the reference record, so shows started later
  // from the same magic can read it too.
  last->ref->values[0] = static_cast<WORD>(number);
  ForEachShowOf(last->ref, [&](magic_show_t& show) {
    const int kind = show.node != nullptr ? StageDrawKind(show.node->flags) : 0;
    // For these two draw kinds dir carries the number instead of a direction.
    if (kind == 1 || kind == 9) {
      show.dir = number & 0xFFFF;
      show.locked = 1;
    }
    // Screen y grows downward, so subtracting lifts the show. From the starting offset of 16, a
    // raise of 20 leaves -4.
    show.y -= static_cast<float>(raise);
  });
}

// Accepts null so that a creation result can be passed straight in. The tile and offsets set here
// are what fixed stages use, and target stages too once their character cannot be found.
void PlaceMagicOnTile(magic_show_t* last, int tileX, int tileY, float x, float y) {
  if (last == nullptr) return;
  last->ref->targetX = static_cast<WORD>(tileX);
  last->ref->targetY = static_cast<WORD>(tileY);
  ForEachShowOf(last->ref, [&](magic_show_t& show) {
    show.x = x;
    show.y = y;
  });
}

// False means the magic was refused and nothing was changed. Otherwise the fields overwrite what
// CreateMagic has just set, before the first tick reads them.
bool CreateMagicWithFields(int effect, DWORD object, DWORD target, const MagicShowFields& fields) {
  magic_show_t* last = CreateMagicOnView(effect, 0, object, target);
  if (last == nullptr) return false;
  magic_ref_count_t& ref = *last->ref;
  for (int i = 0; i < 3; ++i) ref.values[i] = static_cast<WORD>(fields.values[i]);
  ForEachShowOf(&ref, [&](magic_show_t& show) {
    // Two zero widths mean none were given, which leaves the starting offsets of 32 and 16 in
    // place. If either is nonzero, both are taken.
    if (fields.widths[0] != 0.0f || fields.widths[1] != 0.0f) {
      show.x = fields.widths[0];  // the counting bars' widths per tick
      show.y = fields.widths[1];
    }
    // Applied after the widths, so the raise is relative to whichever y was chosen above.
    show.y -= static_cast<float>(fields.raise);
    show.vx = fields.speeds[0];
    show.vy = fields.speeds[1];
    // Flights read this same field as already blasted, so a nonzero start value in a flying stage
    // turns off its arrival test.
    show.blasted = fields.startValues[0];
    show.value = fields.startValues[1];
  });
  return true;
}

// ---- Creation -------------------------------------------------------------------------------

magic_show_t* CGameWnd::CreateMagic(int kind, DWORD flags, DWORD caster, DWORD target) {
  // Resolves caster and target into a reference record, then adds one show for each usable
  // starting stage. Once the record has been taken, a path that ends without shows must give it
  // back with FreeMagicRef. The result is the last show made, or null if the magic was refused.
  TRACE_SCOPE("CGameWnd::CreateMagic");
  CMagicShowControl& control = GetMagicShowControl();
  CCharacter* self = SelfOrNull();
  if (IsOwn(caster) && self->m_nWeaponEffect != 0) kind = WeaponLookKind(kind, self->m_wWeaponEffectItem);
  if (caster == 0 || kind == 0) return nullptr;
  const MagicRecord* record = control.GetMagic(kind);
  if (record == nullptr || record->root == nullptr || record->root->child == nullptr) return nullptr;
  // Some magics start only when the caller passes the same request bit, so an ordinary call for
  // them is refused here.
  if ((record->flags & kMagicOnRequest) != 0 && (flags & kMagicOnRequest) == 0) return nullptr;

  magic_ref_count_t* ref = control.NewMagicRef();
  if (ref == nullptr) return nullptr;
  static DWORD s_serial = 1;
  ref->serial = s_serial++;
  ref->flags = flags;
  ref->flagsLow = static_cast<WORD>(flags);
  ref->kind = static_cast<WORD>(kind);
  ref->caster = caster;
  ref->target = target;

  // Directions are kept in sixteenths, so a facing of 0 to 7 becomes an even number from 0 to 14.
  int dir = 0;
  if (IsOwn(caster)) {
    ref->casterX = static_cast<WORD>(self->GetTileX());
    ref->casterY = static_cast<WORD>(self->GetTileY());
    dir = 2 * (self->m_record.direction & 7);
  } else if (const CSimpleCharacter* node = Node(caster)) {
    ref->casterX = static_cast<WORD>(node->m_nTileX);
    ref->casterY = static_cast<WORD>(node->m_nTileY);
    // Same doubling as for the player. If the caster is not found, only a requested magic goes on,
    // with direction 0.
    dir = 2 * (node->m_record.direction & 7);
  } else if ((flags & kMagicOnRequest) == 0) {
    control.FreeMagicRef(ref);
    return nullptr;
  }
  // The player's own cast without a target takes the object under the mouse. Callers that want no
  // target must therefore clear it after creation, as StarBurst does.
  if (IsOwn(caster) && target == 0 && g_pControl != nullptr && g_pControl->HoveredObjectId() != 0)
    ref->target = g_pControl->HoveredObjectId();

  // Magics created from a loop keep their target id even if that character is dead, an NPC or not
  // on the map at the moment.
  const bool keep = (flags & kCreateFromLoop) != 0;
  if (IsOwn(ref->target)) {
    ref->targetX = static_cast<WORD>(self->GetTileX());
    ref->targetY = static_cast<WORD>(self->GetTileY());
    if (!keep && self->IsDead()) ref->target = 0;
  } else if (const CSimpleCharacter* node = Node(ref->target)) {
    ref->targetX = static_cast<WORD>(node->m_nTileX);
    ref->targetY = static_cast<WORD>(node->m_nTileY);
    // The tile is stored before the target is dropped, so a magic aimed at a dead character still
    // goes to the place where it lies.
    if (!keep && (node->m_record.deadByte != 0 || node->GetKind() == kNodeNpc)) ref->target = 0;
  } else if (!keep) {
    ref->target = 0;
  }
  // Tile 0,0 stands for not set. The mouse tile is used only when neither a target nor a tile came
  // out of the steps above.
  if (ref->targetX == 0 && ref->targetY == 0 && ref->target == 0) {
    const POINT mouse = MouseTile(s_nMouseX, s_nMouseY);
    ref->targetX = static_cast<WORD>(mouse.x);
    ref->targetY = static_cast<WORD>(mouse.y);
  }

  StageNode* first = StartingStages(record->root->child, flags);
  const int factor = EffectFactor();
  magic_show_t* last = nullptr;
  for (StageNode* stage = first; stage != nullptr; stage = stage->sibling) {
    const EffectRecord* effect = control.GetEffectEntry(static_cast<int>(stage->effect));
    // A stage without an effect record is skipped. Running out of shows instead ends the loop, and
    // the shows already made carry on.
    if (effect == nullptr) continue;
    magic_show_t* show = control.NewShow();
    if (show == nullptr) break;
    // Offsets in pixels from the tile's corner. WillBlast adds the same 32 and 16 to a target
    // tile, so a flight aimed at a tile is measured from like to like.
    show->x = 32.0f;
    show->y = 16.0f;
    show->ref = ref;
    show->dir = dir;
    show->node = stage;
    show->frames = effect->frames;
    // The factor stretches time, not the frame count: 10 frames over a duration of 20 with factor
    // 2 take 40 ticks, each image staying four ticks instead of two.
    show->duration = static_cast<WORD>(effect->duration * factor);
    // This count must match the shows made. ShowMagic and NextMagicStage treat a record with 0
    // shows as finished.
    ++ref->shows;
    last = show;
  }
  // Without a show nothing would ever finish this record, so it is released here.
  if (last == nullptr) {
    control.FreeMagicRef(ref);
    return nullptr;
  }

  // Starts extra magics through CreateMagic itself. None of the kinds passed in is 183, 192 or
  // 193, so the recursion is one level deep. The caster serves as target to keep the hovered
  // object out, then the target tile is moved relative to the caster's tile.
  const auto burst = [&](const int* kinds, int kindCount, int count, auto&& place) {
    for (int i = 0; i < count; ++i) {
      magic_show_t* extra = CreateMagic(kinds[Rand() % kindCount], flags, caster, caster);
      if (extra == nullptr) continue;
      int dx = 0, dy = 0;
      place(dx, dy);
      extra->ref->targetX = static_cast<WORD>(ref->casterX + dx);
      extra->ref->targetY = static_cast<WORD>(ref->casterY + dy);
    }
  };
  const auto corners = [](int& dx, int& dy) {
    static constexpr int kCorners[4][2] = {{-7, -7}, {4, -7}, {4, 4}, {-7, 4}};
    // Each call draws its corner anew, so several extras can share one. Corner 1, for example,
    // gives dx from 4 to 6 and dy from -7 to -5.
    const int corner = Rand() % 4;
    dx = kCorners[corner][0] + Rand() % 3;
    dy = kCorners[corner][1] + Rand() % 3;
  };
  if (kind == 183) {
    static constexpr int kKinds[] = {518, 519, 520, 521};
    burst(kKinds, 4, 4, corners);
  } else if (kind == 193) {
    static constexpr int kKinds[] = {592, 593, 592, 593};
    burst(kKinds, 4, 4, corners);
  } else if (kind == 192) {
    static constexpr int kKinds[] = {585, 586, 587, 588};
    burst(kKinds, 4, 32, [](int& dx, int& dy) {
      // Scatters over dx from -6 to 7 and dy from -7 to 8 around the caster.
      dx = 7 - Rand() % 14;
      dy = 8 - Rand() % 16;
    });
  }
  // The extras are not reachable from here; the returned show belongs to the main magic.
  return last;
}

// ---- The frame --------------------------------------------------------------------------------

void CGameWnd::DealMagic(int col0, int row0, int x0, int y0) {
  TRACE_SCOPE("CGameWnd::DealMagic");
  // The draw lists hold one frame only. They are emptied before any show runs, or images from the
  // last frame would be drawn again.
  for (tex_show_t*& list : m_rowLists) ClrTexShowList(list);
  ClrTexShowList(m_pGroundList);
  ClrTexShowList(m_pTopList);
  // The character layers are filed anew every frame.
  if (CCharacter* self = SelfOrNull()) {
    self->ClrTexFront();
    self->ClrTexBack();
  }
  if (CMapArray* registry = FindMapArray()) {
    for (const auto& [id, node] : registry->GetCharacters()) {
      node->ClrTexFront();
      node->ClrTexBack();
    }
  }
  m_bBlackScreen = false;
  magic_show_t* show = GetMagicShowControl().GetRunning();
  while (show != nullptr) {
    // Read first, because ShowMagic may finish the show and take it out of the list.
    magic_show_t* next = show->next;
    if (show->node != nullptr) ShowMagic(col0, row0, x0, y0, show);
    show = next;
  }
}

// True means the show lives on. Each false follows a FinishMagic, so the caller must not touch the
// show afterwards. Only some endings start child stages; losing the anchor or leaving the area
// just drops the show.
bool CGameWnd::ShowMagic(int col0, int row0, int x0, int y0, magic_show_t* show) {
  TRACE_SCOPE("CGameWnd::ShowMagic");
  CMagicShowControl& control = GetMagicShowControl();
  magic_ref_count_t* ref = show->ref;
  const StageNode* node = show->node;
  if (ref == nullptr || (ref->flags & kMagicEnding) != 0 || ref->shows == 0 || node == nullptr) {
    control.FinishMagic(show);
    return false;
  }
  const DWORD flags = node->flags;
  const EffectRecord* effect = control.GetEffectEntry(static_cast<int>(node->effect));
  const MagicRecord* record = control.GetMagic(ref->kind);
  const int frames = show->frames;
  const int duration = show->duration;
  show->ticks += 1;
  // The product is taken in 64 bits so long-running loops do not overflow it. With 8 frames and
  // duration 40, tick 10 gives frame 2. The result keeps growing past the last frame in a loop and
  // is wrapped only where an image is chosen.
  int frame = duration > 0 ? static_cast<int>(static_cast<int64_t>(frames) * show->ticks / duration) : 0;
  show->frame = static_cast<WORD>(frame);
  // Asking a magic to finish its loop ends looping stages at once, while its other stages still
  // play to their end.
  bool ending = (ref->flags & kMagicFinishLoop) != 0 && (flags & kStageLoops) != 0;
  FollowCastPose(record, *ref, frame);

  // A frame can last several ticks, and this holds for each of them. Without frames there are no
  // passes, so only the first tick counts.
  const bool passStart = frames > 0 ? frame % frames == 0 : show->ticks == 1;
  if (ref->hits != nullptr && (flags & kStageHitsEachPass) != 0) {
    // Kind 7 with more than 10 frames waits for the middle of its animation, frame 10 of 20 for
    // instance. Looping stages that do not fly apply on every tick instead.
    bool apply = ref->kind == 7 && frames > 10 ? frame == frames / 2 : passStart;
    if ((flags & kStageLoops) != 0 && (flags & kStageFlies) == 0) apply = true;
    if (apply) ApplyTargetData(ref->hits);
  }

  // Stopping one tick early keeps the wrap from showing the first image again. With 8 frames and
  // duration 40, tick 39 is still frame 7, while tick 40 would be frame 8 and wrap to 0.
  if (show->ticks >= duration - 1) {
    // A held magic stays until the player no longer waits for a reply or the limit runs out, and
    // then ends without starting its children.
    if ((ref->flags & kMagicHold) != 0) {
      const int hold = EffectFactor() == 2 ? 500 : 250;
      CCharacter* self = SelfOrNull();
      if (show->ticks > frames + hold || self == nullptr || !self->IsWaitingReply()) {
        control.FinishMagic(show);
        return false;
      }
      // A held stage that does not loop freezes on its last image.
      if ((flags & kStageLoops) == 0 && frames > 0) frame = frames - 1;
    } else if ((flags & kStageLoops) == 0) {
      ending = true;
    }
  }

  int sx = 0, sy = 0;
  int anchorX = 0, anchorY = 0;
  if ((flags & kStageOnCaster) != 0) {
    int ox = 0, oy = 0;
    GetXYFromID(ref->caster, anchorX, anchorY, ox, oy);
    // GetXYFromID is read as reporting an unknown character with x = -1. A stage tied to the
    // caster has no other place to go, so it is dropped.
    if (anchorX == -1) {
      control.FinishMagic(show);
      return false;
    }
    sx = x0 + (anchorX - col0) * kTileWidth + ox;
    sy = y0 + (anchorY - row0) * kTileHeight + oy;
    // Stages with a draw kind never reach the sound, image and end-of-stage hit code below; they
    // draw and finish inside this block.
    const int kind = StageDrawKind(flags);
    if (kind != 0) {
      if (kind == 11) {
        // Draws nothing itself. It turns the show with the caster, and child stages inherit that
        // direction.
        show->dir = 2 * Facing(ref->caster);
      } else if (kind < 11) {
        // These two kinds last only while the player holds the posture. When it is gone, kind 3
        // starts its child stages before it is removed.
        const bool needsPosture = kind == 3 || kind == 5;
        if (needsPosture && (SelfOrNull() == nullptr || !SelfOrNull()->HasState(kStatePosture))) {
          if (kind == 3) NextMagicStage(show);
          if (kind == 5) ref->flags &= kMagicEnding;
          control.FinishMagic(show);
          return false;
        }
        const int dx = effect != nullptr ? effect->dx : 0;
        const int dy = effect != nullptr ? effect->dy : 0;
        if (!DrawMagicKind(kind, show, sx + dx, sy + dy + 12)) {
          control.FinishMagic(show);
          return false;
        }
      }
      if (!ending) return true;
      NextMagicStage(show);
      control.FinishMagic(show);
      return false;
    }
  } else if ((flags & kStageOnTarget) != 0) {
    int ox = 0, oy = 0;
    GetXYFromID(ref->target, anchorX, anchorY, ox, oy);
    // The target has gone, so the stage plays on at the tile stored in the record, using the
    // show's own offsets. A loop would have no reason to stop there, so it ends.
    if (anchorX == -1) {
      anchorX = ref->targetX;
      anchorY = ref->targetY;
      ox = static_cast<int>(show->x);
      oy = static_cast<int>(show->y);
      if ((flags & kStageLoops) != 0) ending = true;
    }
    sx = x0 + (anchorX - col0) * kTileWidth + ox;
    sy = y0 + (anchorY - row0) * kTileHeight + oy;
  } else if ((flags & kStageFlies) != 0) {
    // 0 drops the flight without children, 1 keeps it going, and 2 lets it draw once more and then
    // start its children.
    const int flight = DealMagicFlying(show);
    if (flight == 0) {
      control.FinishMagic(show);
      return false;
    }
    if (flight == 2) ending = true;
    const POINT launch = GetMagicDirOffset(ref->kind, show->dir);
    anchorX = ref->casterX;
    anchorY = ref->casterY;
    // The flight is measured from the tile where the caster stood at creation, so walking away
    // does not drag it along.
    sx = x0 + (ref->casterX - col0) * kTileWidth + static_cast<int>(show->x) - launch.x;
    sy = y0 + (ref->casterY - row0) * kTileHeight + static_cast<int>(show->y) - launch.y;
    if (OffScreen(sx, sy)) {
      control.FinishMagic(show);
      return false;
    }
  } else if ((flags & kStageFixed) != 0) {
    // In a fixed stage draw kind 3 selects the caster's stored tile instead of the target's;
    // nothing special is drawn for it.
    const bool onCaster = StageDrawKind(flags) == 3;
    anchorX = onCaster ? ref->casterX : ref->targetX;
    anchorY = onCaster ? ref->casterY : ref->targetY;
    const CCharacter* self = SelfOrNull();
    const int ownX = self != nullptr ? self->GetTileX() : 0;
    const int ownY = self != nullptr ? self->GetTileY() : 0;
    sx = x0 + (anchorX - col0) * kTileWidth + static_cast<int>(show->x);
    sy = y0 + (anchorY - row0) * kTileHeight + static_cast<int>(show->y);
    // Keeps the show only while the player's tile minus the anchor tile stays within -14 to 13
    // across and -14 to 14 down.
    if (ownX - anchorX > 13 || ownX - anchorX < -14 || ownY - anchorY > 14 || ownY - anchorY < -14 ||
        OffScreen(sx, sy)) {
      control.FinishMagic(show);
      return false;
    }
  }

  const CCharacter* self = SelfOrNull();
  const bool soundNow = show->ticks == 1 || (passStart && (flags & kStageSoundEachPass) != 0);
  // Tile 0,0 means a position is not known yet, and without both positions the sound cannot be
  // placed.
  if (soundNow && effect != nullptr && self != nullptr && SexAllows(flags, ref->caster) &&
      (self->GetTileX() != 0 || self->GetTileY() != 0) && (anchorX != 0 || anchorY != 0)) {
    PlayPositionedSound(6, effect->id, self->GetTileX(), self->GetTileY(), anchorX, anchorY);
    show->sound = 1;
  }

  if (effect != nullptr && frames > 0 && duration > 0 && (!OffScreen(sx, sy) || !ending)) {
    int slot = 0;
    bool flipped = false;
    DirectionSlot(effect->directions, show->dir, slot, flipped);
    if (tex_show_t* tex = NewTexShow()) {
      // The image key has the file number plus 80 in its high word and the image number in its low
      // word. DrawEffectFrame builds the same key.
      const DWORD file = static_cast<DWORD>(effect->file + 80u) << 16;
      const int stride = effect->stride;
      const int inPass = frame % frames;
      tex->kind = flipped && (flags & kStageCentreFlip) != 0 ? 3 : 0;
      // Each direction has a block of stride images, counted from base + 1. With base 100, stride
      // 8, slot 2 and frame 3 the image is 100 + 1 + 3 + 16 = 120. The modulo keeps a longer
      // animation inside its own block.
      tex->image = file | static_cast<WORD>(effect->base + 1 + (stride > 0 ? inPass % stride : inPass) + slot * stride);
      tex->first = tex->image;
      tex->last = file | static_cast<WORD>(effect->base + frames + slot * stride);
      tex->blend = effect->blend;
      tex->x = sx + effect->dx - 128;
      tex->y = sy + effect->dy - 152;
      tex->clipW = 256;
      tex->clipTop = 32;
      // A negative scale mirrors the image for the directions that have none of their own.
      tex->scale = flipped ? -1.0f : 1.0f;
      tex->colour = kWhite;
      PushTexStore(show, tex, effect->dx - 128);
    }
  }
  if (!ending) return true;
  // Must come before NextMagicStage, which for kind 215 takes the remaining hits off the record
  // and hands them to new magics.
  if (ref->hits != nullptr && (flags & kStageHitsAtEnd) != 0) ApplyTargetData(ref->hits);
  // Children start before the show is finished, because they copy its position and direction and
  // raise the record's show count while it is still above 0.
  NextMagicStage(show);
  control.FinishMagic(show);
  return false;
}

void CGameWnd::FinishMagic(magic_show_t* show) { GetMagicShowControl().FinishMagic(show); }

// Row stages win over the rest, then images attached to a character, and whatever is left goes to
// the top list.
void CGameWnd::PushTexStore(magic_show_t* show, tex_show_t* tex, int base) {
  if (tex == nullptr) return;
  // Without a show or node the image counts as a top one, which also keeps the test below from
  // reading a null show.
  const DWORD flags = show != nullptr && show->node != nullptr ? show->node->flags : kStageTop;
  if ((flags & kStageRows) != 0) {
    PushTexShow(RowList((tex->y - base + 16) / kTileHeight), tex);
    return;
  }
  if ((flags & kStageTop) == 0 && (flags & (kStageFront | kStageBack)) != 0 && show->ref != nullptr) {
    const DWORD id = (flags & kStageOnTarget) != 0 ? show->ref->target : show->ref->caster;
    const bool front = (flags & kStageFront) != 0;
    if (IsOwn(id)) {
      front ? SelfOrNull()->PushTexFront(tex) : SelfOrNull()->PushTexBack(tex);
      return;
    }
    // If the character is not on the map, the image falls through to the top list instead of being
    // lost.
    if (CSimpleCharacter* node = Node(id)) {
      front ? node->PushTexFront(tex) : node->PushTexBack(tex);
      return;
    }
  }
  PushTexShow(m_pTopList, tex);
}

// ---- Flight -----------------------------------------------------------------------------------

void CGameWnd::RefleshFlyObject(magic_show_t* show, float scale, bool homing) {
  // Sets the speed per tick from the distance still to go. A flight at a character is left
  // unlocked and aims again on the next tick; a flight at a tile is locked and keeps its first
  // course.
  magic_ref_count_t& ref = *show->ref;
  int tx = 0, ty = 0, ox = 0, oy = 0;
  if (ref.target != 0) GetXYFromID(ref.target, tx, ty, ox, oy);
  float vx0 = 0.0f, vy0 = 0.0f;
  if (ref.target != 0 && tx != -1) {
    vx0 = static_cast<float>((tx - ref.casterX) * kTileWidth + ox) - show->x;
    vy0 = static_cast<float>((ty - ref.casterY) * kTileHeight + oy) - show->y;
    show->locked = 0;
  } else {
    // Measured from tile to tile, not from the show, so the starting offset of 32 and 16 is
    // carried along unchanged to the target tile. Homing flights measure from where they are.
    vx0 = static_cast<float>((ref.targetX - ref.casterX) * kTileWidth);
    vy0 = static_cast<float>((ref.targetY - ref.casterY) * kTileHeight);
    if (homing) {
      vx0 -= show->x;
      vy0 -= show->y;
    }
    show->locked = 1;
  }
  // Halving x evens out tiles that are twice as wide as high, so a flight takes equally long per
  // tile in both directions.
  const float h = std::trunc(vx0 / 2.0f);
  const float d = 1.5f * std::sqrt(h * h + vy0 * vy0);
  // Already there. The zero speed makes DealMagicFlying report arrival and avoids a division by
  // zero.
  if (d == 0.0f) {
    show->vx = show->vy = 0.0f;
    return;
  }
  // The speed does not depend on the distance. For 128 pixels straight across at scale 1, h is 64
  // and d is 96, giving about 42.7 pixels per tick; straight down gives about 21.3.
  show->vx = 64.0f * h / (d * scale);
  show->vy = 32.0f * vy0 / (d * scale);
  // The image direction is fixed on the first tick, for player casters only. Others keep the
  // direction they were created with.
  if (show->ticks <= 1 && (IsOwn(ref.caster) || IsPlayerId(ref.caster)))
    show->dir = GetDirection16(static_cast<int>(h), static_cast<int>(vy0), 0, 0);
}

// Returns 0 to drop the show, 1 to keep flying and 2 when it has arrived. The scale divides the
// speed, so a larger one makes a slower flight.
int CGameWnd::DealMagicFlying(magic_show_t* show) {
  TRACE_SCOPE("CGameWnd::DealMagicFlying");
  magic_ref_count_t& ref = *show->ref;
  float scale = static_cast<float>(EffectFactor());
  const bool homing = ref.kind == 202;
  if (homing) {
    int tx = 0, ty = 0, ox = 0, oy = 0;
    GetXYFromID(ref.target, tx, ty, ox, oy);
    // A homing flight has no fallback tile, so it vanishes with its target.
    if (ref.target == 0 || tx == -1) return 0;
    // A quarter of the scale means four times the speed.
    scale *= 0.25f;
  } else if (ref.kind == 371) {
    scale *= 1.4f;
  } else if (ref.kind == 232) {
    scale *= 2.3f;
  }
  if (show->locked == 0 || homing) RefleshFlyObject(show, scale, homing);
  // Locking after the first aim makes these kinds fly straight on, even if their target moves.
  if (ref.kind == 143 || ref.kind == 156 || ref.kind == 371 || ref.kind == 576) show->locked = 1;
  show->x += show->vx;
  show->y += show->vy;
  int result = show->vx == 0.0f && show->vy == 0.0f ? 2 : 1;
  // The mark set below limits this to one blast per show, which matters for flights that carry on
  // after it.
  if (show->blasted == 0 && WillBlast(show)) {
    const DWORD flags = show->node->flags;
    if ((flags & kStageEndsAtTarget) != 0) {
      int tx = 0, ty = 0, ox = 0, oy = 0;
      GetXYFromID(ref.target, tx, ty, ox, oy);
      const bool known = ref.target != 0 && tx != -1;
      show->blasted = 1;
      // With a known target the flight ends here. Without one, kStageFliesOn lets it continue past
      // the tile.
      if (known || (flags & kStageFliesOn) == 0) result = 2;
    } else {
      // This flight starts its children and flies on, so both run side by side. One still
      // following a character starts none here.
      if (show->locked != 0) NextMagicStage(show);
      show->blasted = 1;
    }
  }
  return result;
}

bool CGameWnd::WillBlast(magic_show_t* show) {
  const magic_ref_count_t& ref = *show->ref;
  // Caster and target on one tile leave no way to travel, so the blast is immediate.
  if (ref.casterX == ref.targetX && ref.casterY == ref.targetY) return true;
  float ex = 0.0f, ey = 0.0f;
  if (ref.target != 0) {
    int tx = 0, ty = 0, ox = 0, oy = 0;
    GetXYFromID(ref.target, tx, ty, ox, oy);
    if (tx == -1) return false;
    ex = static_cast<float>((tx - ref.casterX) * kTileWidth + ox) - show->x;
    ey = static_cast<float>((ty - ref.casterY) * kTileHeight + oy) - show->y;
  } else {
    ex = static_cast<float>((ref.targetX - ref.casterX) * kTileWidth) - show->x + 32.0f;
    ey = static_cast<float>((ref.targetY - ref.casterY) * kTileHeight) - show->y + 16.0f;
  }
  // An ellipse matching the tile shape: 80 pixels across gives 6400 / 4 = 1600 and counts as a
  // hit, as does 40 up or down, while 81 across does not.
  return ey * ey + ex * ex / 4.0f < 1601.0f;
}

// ---- Next stages ------------------------------------------------------------------------------

namespace {

// Eight magics from the caster to itself, one per direction, landing 16 tiles out.
void StarBurst(CGameWnd& view, const magic_ref_count_t& ref, int kind) {
  for (int i = 0; i < 8; ++i) {
    // Passing the caster as target keeps CreateMagic from taking the hovered object. The target is
    // then cleared so the flight heads for its tile.
    magic_show_t* show = view.CreateMagic(kind, 0, ref.caster, ref.caster);
    if (show == nullptr) continue;
    int dx = 0, dy = 0;
    DirectionToStep(i, dx, dy);
    show->ref->target = 0;
    show->ref->targetX = static_cast<WORD>(ref.casterX + 16 * dx);
    show->ref->targetY = static_cast<WORD>(ref.casterY + 16 * dy);
    ForEachShowOf(show->ref, [i](magic_show_t& each) { each.dir = 2 * i; });
  }
}

// Each hit entry rides its own magic from the caster to its character.
void DistributeHits(CGameWnd& view, magic_ref_count_t& ref, int kind) {
  STargetData* entry = ref.hits;
  // The list is detached first, so the old record no longer holds entries that are about to move
  // to other magics.
  ref.hits = nullptr;
  while (entry != nullptr) {
    // Each entry is cut out of the chain before it is handed on, otherwise one magic would carry
    // all the entries behind it.
    STargetData* next = entry->next;
    entry->next = nullptr;
    magic_show_t* show = view.CreateMagic(kind, 0, ref.caster, entry->entry.id);
    // If no magic could be made, the hit is applied at once so that it is not lost.
    if (show == nullptr) {
      STargetData* single = entry;
      ApplyTargetData(single);
    } else {
      int direction = 0;
      if (getDirBetweenIDs(entry->entry.id, ref.caster, direction))
        ForEachShowOf(show->ref, [direction](magic_show_t& each) { each.dir = direction; });
      CMagicShowControl::AttachTargets(show, entry);
    }
    entry = next;
  }
}

}  // namespace

// Starts the children of the show's stage under the same reference record and returns the last
// one, or null if none started. The show itself stays; finishing it is up to the caller.
magic_show_t* CGameWnd::NextMagicStage(magic_show_t* show) {
  TRACE_SCOPE("CGameWnd::NextMagicStage");
  if (show == nullptr || show->ref == nullptr || show->node == nullptr) return nullptr;
  magic_ref_count_t* ref = show->ref;
  if ((ref->flags & kMagicEnding) != 0 || ref->shows == 0 || show->node->child == nullptr) return nullptr;
  CMagicShowControl& control = GetMagicShowControl();
  StageNode* only = nullptr;
  if ((show->node->flags & kStageOneChild) != 0) {
    int count = 0;
    for (StageNode* child = show->node->child; child != nullptr; child = child->sibling) ++count;
    // Kind 365 goes through its children in turn, while other kinds pick one at random.
    const int pick = (ref->kind == 365 ? control.NextTurn() : Rand()) % std::max(count, 1);
    only = show->node->child;
    for (int i = 0; i < pick && only->sibling != nullptr; ++i) only = only->sibling;
  }
  const MagicRecord* record = control.GetMagic(ref->kind);
  const bool statusShow = record != nullptr && record->statusIndex != 0;
  const int factor = EffectFactor();
  magic_show_t* last = nullptr;
  // With a picked child the loop runs once; otherwise it visits the siblings in order.
  for (StageNode* child = only != nullptr ? only : show->node->child; child != nullptr;
       child = only != nullptr ? nullptr : child->sibling) {
    // Magics with a status index do not start their looping stages here.
    if (statusShow && (child->flags & kStageLoops) != 0) continue;
    const EffectRecord* effect = control.GetEffectEntry(static_cast<int>(child->effect));
    if (effect == nullptr) continue;
    magic_show_t* next = control.NewShow();
    if (next == nullptr) break;
    // Children begin where the parent is now, so a blast appears where the flight came to rest and
    // faces the same way.
    next->x = show->x;
    next->y = show->y;
    next->ref = ref;
    next->dir = show->dir;
    next->node = child;
    next->frames = effect->frames;
    next->duration = static_cast<WORD>(effect->duration * factor);
    ++ref->shows;
    if ((child->flags >> 16) != 0) {
      if (ref->kind == 514) {
        ref->marked = 1;
        next->frames = show->frames;
        // The length comes from the magic's second value: 4000 at factor 1 gives 4000 * 0.025 =
        // 100 ticks.
        next->duration = static_cast<WORD>(factor * ref->values[1] * 0.025);
      } else if (ref->kind == 516) {
        ref->marked = 1;
        // Equal frames and duration advance one frame per tick.
        next->frames = next->duration = static_cast<WORD>(50 * factor);
      }
    }
    last = next;
  }
  if (last == nullptr) return nullptr;
  switch (ref->kind) {
    case 215:
      // These extras start only if at least one child show was made above.
      StarBurst(*this, *ref, 577);
      DistributeHits(*this, *ref, 576);
      break;
    case 216:
      StarBurst(*this, *ref, 578);
      break;
    case 523:
    case 783:
      if (g_pMainWnd != nullptr) g_pMainWnd->Msg(2320, 660360, 0);
      break;
    case 581:
      if (g_pMainWnd != nullptr) g_pMainWnd->Msg(3103, 3000, 0);
      break;
    default:
      break;
  }
  return last;
}

// ---- Mouse ------------------------------------------------------------------------------------

bool CGameWnd::FindNearTarget(DWORD& id, int& x, int& y, int flags) {
  // Looks for a living character on the mouse tile first, then on the three neighbours nearest the
  // part of the tile the mouse is in. The outputs are written only when it returns true.
  TRACE_SCOPE("CGameWnd::FindNearTarget");
  CMapArray* registry = FindMapArray();
  if (registry == nullptr) return false;
  const POINT mouse = MouseTile(s_nMouseX, s_nMouseY);
  const int mouseX = mouse.x, mouseY = mouse.y;
  const CCharacter* self = SelfOrNull();
  // The second modulo keeps the position inside the tile for negative sums: with a width of 64, -5
  // becomes 59.
  const int inX = ((s_nMouseX + (self != nullptr ? self->GetPixelX() : 0)) % kTileWidth + kTileWidth) % kTileWidth;
  const int inY = ((s_nMouseY + (self != nullptr ? self->GetPixelY() : 0)) % kTileHeight + kTileHeight) % kTileHeight;
  const bool right = inX >= 32;
  const bool lower = right ? inY >= 16 : inY >= 17;
  // Quarters run clockwise from the upper left. In the upper right one, for example, the cells
  // above, to the right and up-right follow the centre.
  const int quarter = lower ? (right ? 2 : 3) : (right ? 1 : 0);
  // The ring: 0 up-left, 1 up, 2 up-right, 3 right, 4 down-right, 5 down, 6 down-left, 7 left, 8 centre.
  static constexpr int kRing[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, 0}};
  static constexpr int kFirst[4][3] = {{1, 7, 0}, {1, 3, 2}, {5, 3, 4}, {5, 7, 6}};
  int order[9] = {8, kFirst[quarter][0], kFirst[quarter][1], kFirst[quarter][2]};
  for (int i = 0; i < 5; ++i) order[4 + i] = (2 * quarter + 2 + i) % 9;
  for (const int cell : order) {
    const int cx = mouseX + kRing[cell][0];
    const int cy = mouseY + kRing[cell][1];
    if (cx < 0 || cy < 0) continue;
    for (CSimpleCharacter* node = registry->GetBucket(cx, cy).firstCharacter; node != nullptr; node = node->m_pNext) {
      if (node->m_record.deadByte != 0) continue;
      const int kind = node->GetKind();
      bool fits = false;
      if ((flags & 0x1000) != 0 && kind == kNodePlayer) fits = true;
      if ((flags & 0x2000) != 0 && kind == kNodeMonster) fits = true;
      // The two high bits can be combined to accept both kinds. If neither is set, bit 0 alone
      // decides between players and monsters.
      if ((flags & 0x3000) == 0) fits = (flags & 1) != 0 ? kind == kNodePlayer : kind == kNodeMonster;
      if (!fits) continue;
      id = node->GetId();
      x = node->m_nTileX;
      y = node->m_nTileY;
      return true;
    }
  }
  return false;
}

// ---- Effect frames ----------------------------------------------------------------------------

void DrawEffectFrame(int effect, int x, int y, DWORD frameCounter, float scale) {
  // Draws one image of an effect without a show, for callers that keep their own counter. It uses
  // no direction slot, so the first block of images is shown.
  const EffectRecord* record = GetMagicShowControl().GetEffectEntry(effect);
  // The frame count is a divisor below, so an effect without frames must stop here.
  if (record == nullptr || record->frames == 0 || g_pTexManage == nullptr || g_pGraphic == nullptr) return;
  const DWORD key =
      (static_cast<DWORD>(record->file + 80u) << 16) | static_cast<WORD>(record->base + 1 + frameCounter % record->frames);
  if (ITexture* texture = g_pTexManage->GetTex2(0, key, 0, 1)) {
    g_pGraphic->SetDrawMode(record->blend);
    if (scale == 1.0f) {
      g_pGraphic->DrawTex(x + record->dx, y + record->dy, texture, kWhite);
    } else {
      // The offsets are scaled with the image, so it stays in place relative to x and y.
      g_pGraphic->DrawTextureZoom(x + static_cast<int>(record->dx * scale), y + static_cast<int>(record->dy * scale),
                                  texture, scale, scale, kWhite, nullptr);
    }
    // The draw mode is shared, so it is set back to 0 for whatever is drawn next.
    g_pGraphic->SetDrawMode(0);
  }
}

// ---- Services ---------------------------------------------------------------------------------

void InstallMagicServices() {
  // The hooks capture nothing and look up the view's objects when called, so they can be installed
  // before those objects exist.
  GetMagicDataMgr().Hooks().lastUse = [](DWORD& kind, DWORD& tick) {
    return GetMagicShowControl().GetLastUse(kind, tick);
  };
  GetMagicDataMgr().Hooks().confirmedUse = [](DWORD kind, DWORD& tick) {
    return GetMagicShowControl().GetConfirmedUse(kind, tick);
  };
  GetMagicDataMgr().Hooks().selectedActor = [] {
    return g_pControl != nullptr ? g_pControl->HoveredObjectId() : 0u;
  };
  // The tile is filled in only when the actor is found. The returned record belongs to the map's
  // character and must not be kept after that character is removed.
  GetMagicDataMgr().Hooks().mapActor = [](DWORD id, POINT& tile) -> const SimpleCharacterRecord* {
    const CMapArray* registry = FindMapArray();
    const CSimpleCharacter* actor = registry != nullptr ? registry->GetCharacter(id) : nullptr;
    if (actor == nullptr) return nullptr;
    tile = POINT{actor->m_nTileX, actor->m_nTileY};
    return &actor->m_record;
  };
  GetMagicDataMgr().Hooks().ownTile = [] {
    const CCharacter& self = GetSelfCharacter();
    return POINT{self.GetTileX(), self.GetTileY()};
  };
  GetMagicDataMgr().Hooks().queueCast = [](int x, int y, DWORD targetId, int magic, int value) {
    // Nothing is cast here. The cast replaces the player's pending command and waits there to be
    // carried out.
    GetSelfCharacter().GetPendingCommand() = MagicCast(x, y, targetId, magic, value);
  };
}
