// The other characters frame by frame: each plays the actions the server queued for it, faster
// while its queue has a backlog; walkers glide from tile to tile, attacks and magic give their
// hits, and characters that left are taken off the map at the end of the frame. Ground goods
// thrown with a motion slide the same way.
#include <algorithm>
#include <cstring>

#include "core/Directions.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "platform/Time.h"
#include "world/GameWnd.h"
#include "world/MagicShowControl.h"
#include "world/MagicStage.h"
#include "world/MagicView.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr DWORD kPlayerBusyStates = 0x10c2000;
constexpr DWORD kPetBusyStates = 0xb0000;
constexpr DWORD kStateFrozenFrame = 0x20;
constexpr int kLeave = 1;
constexpr int kPlaceNode = 2;
constexpr int kMagicLeap = 580;
constexpr int kMagicDetailNumber = 8;  // shows the action's detail word as its number

// The speed value that lets a character with a backlog catch up with the server.
int CatchUpSpeed(int backlog) {
  if (backlog <= 0) return 1;
  if (backlog == 1) return 51;
  if (backlog == 2) return 71;
  if (backlog <= 5) return 81;
  return 91;
}

// The step time of a node's action: a monster's or NPC's move-speed byte, a player's table
// value less one, else the table's own.
int StepTimeOf(const CSimpleCharacter& node, int kind) {
  const int figure = node.GetKind();
  const bool move = kind == kActWalk || kind == kActRun;
  if ((figure == kNodeMonster || figure == kNodeNpc) && move) {
    const int v = node.m_record.moveSpeed;
    return v < 16 ? v : v - (v - 15) / 5;
  }
  if (figure == kNodePlayer) return std::max(0, static_cast<int>(GetActionRow(kRowsPlayer + kind).value[4]) - 1);
  return 0;
}

void MoveNode(CSimpleCharacter& node, int x, int y) {
  if (node.m_nTileX != x || node.m_nTileY != y) {
    if (CMapArray* registry = FindMapArray()) registry->AddCharacter(x, y, node.GetId(), 1);
  }
  node.SetPosition(x, y);
}

void StartWalk(CSimpleCharacter& node, SNextAction& next) {
  SActionState& action = node.m_action;
  const int x = node.m_nTileX;
  const int y = node.m_nTileY;
  action.TakeTargets(next);
  action.startX = x;
  action.startY = y;
  action.deltaX = (next.targetX - x) * CGameWnd::kTileWidth;
  action.deltaY = (next.targetY - y) * CGameWnd::kTileHeight;
  const int toward = GetDirection8(next.targetX, next.targetY, x, y);
  int direction = toward;
  if ((next.flags & kActFlagServer) != 0) {
    const int detail = next.detail;
    const bool measured = detail == 3 || detail == 4 || detail == 5 || detail == 7 || detail == 8;
    if (detail == 5) direction = (toward + 4) % 8;
    if (measured) {
      action.frameCount = GetStepFrames(next.targetX - x, next.targetY - y,
                                        static_cast<int>(GetActionRow(kRowsPlayer + kActWalk).value[4]));
    } else if (next.kind == kActWalk) {
      direction = (toward + 4) % 8;
      action.frameCount = std::max(1, action.frameCount / 2);
    }
    if (detail == 7) {
      int tx = 0, ty = 0, px = 0, py = 0;
      getXYFromID(next.targetId, tx, ty, px, py);
      if (next.targetId != 0 && tx != -1) {
        const int landX = tx + (x > tx) - (x < tx);
        const int landY = ty + (y > ty) - (y < ty);
        MoveNode(node, landX, landY);
        action.startX = landX;
        action.startY = landY;
      }
      action.kind = kActMagic;
      action.magicId = kMagicCharge;
    } else if (detail == 8) {
      action.kind = kActMagic;
      action.magicId = kMagicLeap;
    }
    if (action.kind == kActMagic) {
      // The stage of a charge or a leap runs toward the walk's target tile.
      action.deltaX = next.targetX;
      action.deltaY = next.targetY;
    }
  }
  action.startDir = direction;
  node.m_record.direction = static_cast<BYTE>(direction);
  node.m_nPixelX = node.m_nPixelY = 0;
}

void StartStrike(CSimpleCharacter& node, SNextAction& next) {
  SActionState& action = node.m_action;
  action.TakeTargets(next);
  action.startX = node.m_nTileX;
  action.startY = node.m_nTileY;
  action.deltaX = next.targetX;
  action.deltaY = next.targetY;
  if (next.targetX != node.m_nTileX || next.targetY != node.m_nTileY)
    node.m_record.direction = static_cast<BYTE>(GetDirection8(next.targetX, next.targetY, node.m_nTileX, node.m_nTileY));
  if (next.kind == kActAttack && (node.m_record.flagWord & kSimpleFlagLunge) != 0) MoveNode(node, next.targetX, next.targetY);
  if (next.kind == kActMagic && (next.magicId == 36 || next.magicId == 63)) {
    action.kind = kActIdle;
    ApplyTargetData(action.hitChain);
    return;
  }
  if (next.kind == kActMagic && next.magicId == 34) action.frameCount = 35 * GetFrameFactor();
  // A held skill plays four and a half times as long; a held posture joins it a third of the
  // way in.
  if (next.kind == kActMagic && (IsMagicKind12To14(next.magicId) || next.value == 1)) {
    action.frameCount = action.frameCount * 9 / 2;
    action.value = 1;
    if ((next.flags & kActFlagThirdStart) != 0) action.frame = action.frameCount / 3;
  }
}

// What a started attack or magic shows: the skill's stage, started toward the target tile with
// the detail word as its final tile; or the magic itself from the node to its target, carrying
// the action's hits. A player's class adds its casting glow to a few skills.
void StartActionEffect(CSimpleCharacter& node, SActionState& action) {
  const int magic = action.magicId;
  if (magic == 0) return;
  const DWORD id = node.GetId();
  if (IsStageMagicKind(magic) || magic == kMagicCharge || magic == kMagicLeap) {
    if (CMagicStageAttack* stage = CreateStage(id, magic)) {
      stage->Start(id, action.deltaX, action.deltaY, static_cast<DWORD>(action.detail));
      node.SetMagicCase(stage);
    }
  } else if (magic_show_t* show = CreateMagicOnView(magic, 0, id, action.targetId)) {
    magic_ref_count_t& ref = *show->ref;
    ref.target = action.targetId;
    ref.targetX = static_cast<WORD>(action.deltaX);
    ref.targetY = static_cast<WORD>(action.deltaY);
    if (magic == kMagicDetailNumber) ref.values[0] = static_cast<WORD>(action.detail);
    CMagicShowControl::AttachTargets(show, action.hitChain);
    action.hitChain = nullptr;
  }
  if (node.GetKind() != kNodePlayer) return;
  if (const int glow = ClassCastGlow(node.m_record.classId, magic); glow != 0) CreateMagicOnView(glow, 0, id, id);
}

bool SameName(const CSimpleCharacter& node, const TargetTrack& track) {
  return track.active && !track.found && track.name[0] != '\0' && node.GetName() == track.name;
}

}  // namespace

int CGameWnd::IsCharBusy(const CSimpleCharacter* node) {
  if (node == nullptr) return 0;
  if (node->m_pQueueHead != nullptr) return 4;
  if (node->GetKind() == kNodePlayer && (node->m_record.state & kPlayerBusyStates) != 0) return 3;
  if (node->GetKind() == kNodePet && (node->m_record.state & kPetBusyStates) != 0) return 3;
  return 0;
}

void CGameWnd::CharDoNextStep(CSimpleCharacter* node) {
  TRACE_SCOPE("CGameWnd::CharDoNextStep");
  if (node == nullptr) return;
  node->ClrMagicCase();
  SNextAction next{};
  const int figure = node->GetKind();
  if (node->PopSNextAction(&next) == 0) {
    node->m_action.Start(nullptr, figure, 1, 0);
    return;
  }
  node->m_action.Start(&next, figure, CatchUpSpeed(node->m_nBacklog), StepTimeOf(*node, next.kind));
  switch (next.kind) {
    case kActWalk:
    case kActRun:
      StartWalk(*node, next);
      break;
    case kActAttack:
    case kActMagic:
      StartStrike(*node, next);
      break;
    case kActDeath:
      if (next.magicId == 1 || node->HasState(kStateDead)) {
        node->m_action.magicId = next.magicId;
        if (figure == kNodePlayer) {
          // A player who is dead already is done with everything still queued and lies down now.
          node->FinishAction();
          node->m_action.Start(&next, figure, CatchUpSpeed(node->m_nBacklog), StepTimeOf(*node, next.kind));
        }
      } else if (figure == kNodePlayer) {
        CreateMagicWithNumber(562, node->GetId(), node->GetId(), 0, 0);
        node->m_record.state &= 0xFFFF0000u;
      }
      break;
    case kActFace:
      node->m_record.direction = static_cast<BYTE>(next.direction & 7);
      break;
    case kActPet18:
    case kActPet19:
      node->m_record.direction = 4;
      break;
    case kActRouteStep:
      if (next.value == kLeave && IsCharBusy(node) == 0) {
        m_removals.push_back(node->GetId());
        break;
      }
      if (next.value == kPlaceNode) {
        MoveNode(*node, next.targetX, next.targetY);
        node->m_nPixelX = node->m_nPixelY = 0;
      }
      ApplyTargetData(next.hitChain);
      CharDoNextStep(node);
      return;
    default:
      break;
  }
  node->m_action.TakeTargets(next);
  ApplyTargetData(next.hitChain);
  if (node->m_action.kind == kActAttack || node->m_action.kind == kActMagic) StartActionEffect(*node, node->m_action);
}

void CGameWnd::FinishNodeFrame(CSimpleCharacter* node) {
  SActionState& action = node->m_action;
  if (action.kind == kActMagic && node->HasState(kStatePosture)) {
    action.frame = action.frameCount / 3;
    return;
  }
  if (action.kind == kActState12 && node->HasState(kStateForce12)) {
    action.frameCount = 16 * action.base;
    action.frame = action.frameCount / 2;
    return;
  }
  ApplyTargetData(action.hitChain);
  if (action.kind == kActDeath) {
    if (node->m_record.deadByte != 0) {
      action.frame = std::max(0, action.frameCount - 1);
      return;
    }
    CreateMagicWithNumber(562, node->GetId(), node->GetId(), 0, 0);
  }
  if (action.kind == kActHurt && node->m_nActionSaved != 0) {
    node->RestoreSavedAction();
    return;
  }
  CharDoNextStep(node);
}

void CGameWnd::DealCharacter() {
  TRACE_SCOPE("CGameWnd::DealCharacter");
  CMapArray* registry = FindMapArray();
  if (registry == nullptr) return;
  const DWORD now = GetTickCount();
  for (const auto& [id, node] : registry->GetCharacters()) {
    node->ClrTexFront();
    node->ClrTexBack();
    node->UpdateScale(now);
    GetMagicShowControl().SyncStatusShows(id, node->m_record.state);
    if (SameName(*node, m_follow)) {
      m_follow.node = node;
      m_follow.found = 1;
    }
    if (SameName(*node, m_chase)) {
      m_chase.node = node;
      m_chase.found = 1;
    }
    SActionState& action = node->m_action;
    if (action.frame >= action.frameCount) {
      FinishNodeFrame(node);
      continue;
    }
    if (action.frameCount > 0) action.progress = action.base * action.frame / action.frameCount;
    switch (action.kind) {
      case kActIdle:
        if (IsCharBusy(node) != 0) {
          if (node->m_nActionSaved != 0) node->RestoreSavedAction();
          CharDoNextStep(node);
        }
        break;
      case kActWalk:
      case kActRun: {
        const StepPlace place = InterpolateStep(action);
        MoveNode(*node, place.x, place.y);
        node->m_nPixelX = place.offsetX;
        node->m_nPixelY = place.offsetY;
        if ((action.flags & kActFlagServer) != 0 && action.frame == action.frameCount - 1) ApplyTargetData(action.hitChain);
        break;
      }
      case kActAttack:
      case kActMagic:
        // A skill's stage is dealt each frame; the action ends with it.
        if (IsStageOver(node->GetMagicCase(), m_nFrameFactor)) {
          action.frame = action.frameCount;
          break;
        }
        if (action.kind == kActMagic) {
          // A held skill of a character that no longer holds the posture ends a third of the way.
          if (action.value == 1 && !node->HasState(kStatePosture) && action.frame >= action.frameCount / 3)
            action.frame = action.frameCount;
          break;
        }
        if (action.frame * 3 >= action.frameCount * 2) ApplyTargetData(action.hitChain);
        if ((node->m_record.flagWord & kSimpleFlagLunge) != 0 && action.frame == action.frameCount - 1)
          MoveNode(*node, action.startX, action.startY);
        break;
      case kActDeath:
        // A revived character's death (dead before, no longer in the dead state) ends at once.
        if (action.magicId == 1 && !node->HasState(kStateDead) && node->m_record.deadByte != 0) node->SetDead(0);
        if (node->m_record.deadByte == 0) {
          CreateMagicWithNumber(562, id, id, 0, 0);
          action.Start(nullptr, node->GetKind(), 1, 0);
        }
        break;
      case kActState8:
        if (!(node->GetKind() == kNodePlayer && node->HasState(kStateForce8))) action.frame = action.frameCount;
        break;
      default:
        break;
    }
    const bool move = action.kind == kActWalk || action.kind == kActRun;
    const bool held = node->HasState(kStateFrozenFrame) ||
                      (node->HasState(kStateHoldFrame) && !move && action.frame >= action.frameCount - 1);
    if (!held && action.frame < action.frameCount) ++action.frame;
    if ((action.kind == kActIdle || action.kind == kActFace) && IsCharBusy(node) != 0) CharDoNextStep(node);
  }
  for (DWORD id : m_removals) registry->DeleteCharacter(id);
  m_removals.clear();
}

int CGameWnd::SlideGood(CSimpleGoodNode* good) {
  if (good == nullptr || good->m_action.kind == 0) return 0;
  SActionState& action = good->m_action;
  if (action.frame >= action.frameCount) {
    action.kind = 0;
    return 0;
  }
  const StepPlace place = InterpolateStep(action);
  if (place.x != good->m_nTileX || place.y != good->m_nTileY) {
    // The item changes bucket and tile together: a bucket drops an item of another tile.
    if (CMapArray* registry = FindMapArray(); registry != nullptr && registry->AddGood(place.x, place.y, good->m_dwId, 1)) {
      good->m_nTileX = place.x;
      good->m_nTileY = place.y;
    }
  }
  good->SetDrawOffset(place.offsetX, place.offsetY);
  ++action.frame;
  return 1;
}
