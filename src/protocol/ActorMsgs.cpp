// The characters and ground goods in view: arrivals and departures, moves and actions with
// their hits, record patches, quick moves, face actions, the effects the server plays on
// objects, the puppet-show steps, and goods lying on the ground.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "core/Audio.h"
#include "core/FatalError.h"
#include "core/Trace.h"
#include "events/PuppetWnds.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/GoodRecord.h"
#include "housing/FlyEffect.h"
#include "housing/HouseScene.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/WorldMsgHelpers.h"
#include "social/KeboVorel.h"
#include "ui/MainWin.h"
#include "world/ActionQueue.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"
#include "world/MagicStage.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

using namespace protocol;

namespace {

constexpr int kSoundKindMonster = 3;
constexpr int kSoundRange = 9;
constexpr int kEffectJump = 580;
constexpr int kJumpReach = 8;
constexpr DWORD kStateHeld = 0x10000;
constexpr int kLongestGoodMsg = 1024;
// A good's message of exactly this length has a header and nothing after it, so it is refused.
constexpr int kGoodMsgWithoutBody = 12;
constexpr BYTE kThrownColour = 254;
constexpr std::size_t kOtherPlayerRecordBytes = 164;
constexpr std::size_t kOtherSlotEntryBytes = 1 + CGoodRecord::kWireSize;
constexpr int kOtherEquipmentPack = 0;  // client goods arrays: the viewed player's equipment
constexpr int kOtherExtraPack = 2;      // and its two extra records
constexpr int kCmdOtherPlayerWnd = 4392;

// A missing registry gives null just like an unknown id, so callers need only the one check.
CSimpleCharacter* InView(DWORD id) {
  const CMapArray* registry = MapRegistry();
  return registry != nullptr ? registry->GetCharacter(id) : nullptr;
}

// False while there is no own character, so the id is then looked up like that of anyone else.
bool IsSelf(DWORD id) {
  const CCharacter* self = OwnCharacter();
  return self != nullptr && self->m_record.id == id;
}

// Queues an action; an action that found no room gives its hits at once.
template <typename Actor>
void Queue(Actor& actor, SNextAction& action) {
  // A template because both the player's own CCharacter and the CSimpleCharacter nodes queue
  // through it.
  if (actor.PushSNextAction(&action, 0) == 0) ApplyTargetData(action.hitChain);
}

// The node on a tile of the registry.
void PlaceNode(CSimpleCharacter& node, int x, int y) {
  // The last argument is 1 here, for a node that is already registered; new arrivals pass 0.
  if (CMapArray* registry = MapRegistry()) registry->AddCharacter(x, y, node.GetId(), 1);
  node.SetPosition(x, y);
  node.m_nPixelX = node.m_nPixelY = 0;
}

// A character enters standing, or on the last frame of its death.
void StartArrival(CSimpleCharacter& node, bool dead) {
  if (!dead) {
    node.m_action.Start(nullptr, node.GetKind(), 1, 0);
    return;
  }
  SNextAction death{};
  death.kind = kActDeath;
  // Start has to come before the next line, which reads the frameCount of the action just started.
  // With 20 frames the body lies on frame 19.
  node.m_action.Start(&death, node.GetKind(), 1, 0);
  node.m_action.frame = node.m_action.frameCount - 1;
}

// The skill action of the jump effect from one tile to another, with its stage.
void StartJump(CSimpleCharacter& node, int toX, int toY) {
  // Starts the jump directly as the current action instead of queueing it, so anything queued
  // afterwards follows the jump.
  SNextAction jump{};
  jump.kind = kActMagic;
  jump.magicId = kEffectJump;
  jump.targetX = toX;
  jump.targetY = toY;
  node.m_action.Start(&jump, node.GetKind(), 1, 0);
  StartStageToward(node.GetId(), kEffectJump, toX, toY);
}

// The common start of 10 and 808: a new node with its record on its tile; null when the id is
// the player's, already in view, or the registry has no room.
CSimpleCharacter* AddArrival(const char* msg, int length, const MsgHeader& header) {
  const DWORD id = static_cast<DWORD>(header.value);
  CMapArray* registry = MapRegistry();
  // An id already in view is left untouched: its record is not refreshed by a second arrival
  // message.
  if (registry == nullptr || IsSelf(id) || registry->GetCharacter(id) != nullptr) return nullptr;
  CSimpleCharacter* node = registry->AddCharacter(header.at6, header.at8, id, 0);
  if (node == nullptr) return nullptr;
  const std::string_view body = Body(msg, length);
  node->SetRecord(reinterpret_cast<const BYTE*>(body.data()), body.size());
  // Set after the record, so that the header's id is the one that stands whatever the record bytes
  // carried.
  node->SetId(id);
  node->SetPosition(header.at6, header.at8);
  return node;
}

// Whether the node arrives dead: its dead byte, or a player in the dead state (then marked
// dead; a player with the dead byte but without the state gets the fall effect).
bool SettleArrivalDeath(CSimpleCharacter& node) {
  // Needs the record that AddArrival stored. A node that is not a player is judged by its dead
  // byte alone and gets neither the mark nor the effect.
  const bool player = node.GetKind() == kNodePlayer;
  const bool deadState = player && node.HasState(kStateDead);
  if (node.m_record.deadByte != 1 && !deadState) return false;
  if (deadState) {
    node.SetDead(1);
  } else if (player) {
    ShowOn(562, node.GetId());
  }
  return true;
}

// Looks at the running action and then at the whole queue, so a skill that has not begun yet
// counts too. detail is the parameter of message 417.
bool CastsVanishingSkill(const CSimpleCharacter& node) {
  if (node.m_action.kind == kActMagic && node.m_action.detail == 3) return true;
  for (const SNextAction* entry = node.m_pQueueHead; entry != nullptr; entry = entry->next) {
    if (entry->kind == kActMagic && entry->detail == 3) return true;
  }
  return false;
}

// Depart passes value 1 with no tile; the quick move passes value 2 with the destination tile.
void PushVanish(CSimpleCharacter& node, int value, int x, int y) {
  SNextAction vanish{};
  vanish.kind = kActRouteStep;
  vanish.value = value;
  vanish.targetX = x;
  vanish.targetY = y;
  Queue(node, vanish);
}

// A character leaves the view: at once, or after its vanish action (always for a nonzero
// mode; mode 1 jumps out first).
void Depart(DWORD id, int mode, int x, int y) {
  if (CSimpleCharacter* node = InView(id)) {
    // Shows, magic case and textures are cleared while the node surely exists, since the branch
    // below may delete it.
    GetMagicShowControl().EndShowsOf(id, node->m_record.state);
    node->ClrMagicCase();
    node->ClrTexFront();
    node->ClrTexBack();
    // Zero means that nobody overrides the music, so id 0 must not match. When the overriding
    // character leaves, the map's own music returns.
    if (id != 0 && id == g_dwMusicOverrideId) {
      g_dwMusicOverrideId = 0;
      SetMusicOverride(nullptr);
      if (g_pMapCellGrid != nullptr) g_pMapCellGrid->PlayMapMusic(0);
    }
    const bool dead = node->m_record.deadByte != 0;
    // A dead node skips the vanish action even for a nonzero mode and is deleted at once. A living
    // one stays registered while its vanish action is pending.
    if (!dead && (mode != 0 || CastsVanishingSkill(*node))) {
      if (mode == 1) {
        // The jump becomes the current action first; the vanish pushed below then waits behind it.
        StartJump(*node, x, y);
        ShowOn(584, id);
      }
      PushVanish(*node, 1, 0, 0);
    } else {
      MapRegistry()->DeleteCharacter(id);
    }
  }
  // Runs even if the id was not in view, so that no pending command keeps aiming at a character
  // that has left.
  if (CCharacter* self = OwnCharacter(); self != nullptr && self->GetPendingCommand().targetId == id)
    self->GetPendingCommand().Clear();
  CSelfHelper::CloseNpcWnd(id);
}

// The fields of 417 as the action they queue.
struct ActorAction {
  DWORD actor;
  int actionClass;
  int skill;
  int x;
  int y;
  // This and the parameter stay zero when the message has 19 bytes or fewer.
  std::int32_t target = 0;
  DWORD parameter = 0;
};

// Consulted after ActionKind: a player's attack with one of these skills is queued as kActMagic
// instead.
bool IsPlayerAttackSkill(int skill) {
  return (skill >= 34 && skill <= 36) || skill == 52 || (skill >= 63 && skill <= 68);
}

bool TargetsSelf(const STargetData* chain) {
  const CCharacter* self = OwnCharacter();
  for (; self != nullptr && chain != nullptr; chain = chain->next) {
    if (chain->entry.id == self->m_record.id) return true;
  }
  return false;
}

// Skills 36 and 63: the hits join the running walk, else the first queued action, else land.
void JoinHits(CSimpleCharacter* node, STargetData*& hits) {
  // The chain comes in by reference so that it can be handed over. With no node, or one that is
  // neither walking, running nor holding a queue, it reaches ApplyTargetData untouched. A queue
  // head gets the hits only when the node is not on the move.
  if (node != nullptr) {
    if (node->m_action.kind == kActWalk || node->m_action.kind == kActRun)
      TakeTargetChain(node->m_action.hitChain, hits);
    else if (node->m_pQueueHead != nullptr)
      TakeTargetChain(node->m_pQueueHead->hitChain, hits);
  }
  ApplyTargetData(hits);
}

// The kind of the queued action by class and skill; 0 when nothing is queued (the hits are
// then dealt with here).
int ActionKind(const ActorAction& fields, CSimpleCharacter* node, STargetData*& hits, int& parameterByte) {
  // Settles who owns the hits. On 0 they have been joined, applied or freed here and the caller
  // must not touch them; on any other kind the caller still has to pass the chain on. The node may
  // be null, as the actor need not be in view.
  const bool player = node != nullptr && node->GetKind() == kNodePlayer;
  switch (fields.actionClass) {
    case 1:
      return kActAttack;
    case 2:
      if (fields.skill == 36 || fields.skill == 63) {
        JoinHits(node, hits);
        return 0;
      }
      if (fields.skill == 100) {
        // For skill 100 the hits are dropped without being applied.
        FreeTargetChain(hits);
        return 0;
      }
      if (fields.skill == 8) parameterByte = 0;
      if (fields.skill == 147 && TargetsSelf(hits)) ShowOn(563, OwnCharacter()->m_record.id);
      // For actor 0, skill types other than -1, 0 and 6 apply their hits now instead of leaving
      // them to the queued action.
      if (fields.actor == 0 && fields.skill != 8 && fields.skill != 147) {
        const int type = OwnSkillType(fields.skill);
        if (type != -1 && type != 0 && type != 6) ApplyTargetData(hits);
      }
      return fields.skill == 246 ? kActAttack : kActMagic;
    case 3:
    case 4:
      // The destination tile is set here, before the walk itself is queued by the caller.
      if (node != nullptr) node->SetTile(fields.x, fields.y);
      // Only players run: class 4 on any other node becomes a walk.
      return player && fields.actionClass == 4 ? kActRun : kActWalk;
    case 5:
      return kActPet17;
    case 6:
      return kActPet18;
    default:
      FreeTargetChain(hits);
      return 0;
  }
}

// The colour index of a ground good: 254 for a marked or dropped-by-mode-2 good, else the
// quality's colour when there is a quality or no index, else the index.
BYTE GoodColourIndex(DWORD flags, int mode, BYTE quality, BYTE index) {
  if ((flags & 1) != 0 || mode == 2) return kThrownColour;
  // Quality 0 with index 7 gives 7; quality 2 with index 7 gives the colour of quality 2; when
  // both are 0 the colour of quality 0 is used.
  return quality != 0 || index == 0 ? NameColorOf(quality) : index;
}

}  // namespace

void CActorFamily::MSG_Monster_Appearance(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Monster_Appearance");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CSimpleCharacter* node = AddArrival(msg, length, header);
  if (node == nullptr) return;
  const int x = header.at6;
  const int y = header.at8;
  if (node->GetKind() == kNodePlayer) g_KeboVorel.KEBO_someOneAppear();
  const bool dead = SettleArrivalDeath(*node);
  StartArrival(*node, dead);
  const CCharacter* self = OwnCharacter();
  // The sound is for living monsters strictly nearer than kSoundRange: at 8 tiles it plays, at 9
  // it does not.
  if (!dead && node->GetKind() == kNodeMonster && self != nullptr &&
      TileDistance(self->GetTileX(), self->GetTileY(), x, y) < kSoundRange)
    PlayPositionedSound(kSoundKindMonster, node->m_record.looks.body * 7, self->GetTileX(), self->GetTileY(), x, y);
  CAutoPlay& autoPlay = GetAutoPlay();
  if (autoPlay.IsActive()) autoPlay.IsHuntTarget(node);
}

void CActorFamily::MSG_Monster_AppearEx(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Monster_AppearEx");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CSimpleCharacter* node = AddArrival(msg, length, header);
  if (node == nullptr) return;
  StartArrival(*node, SettleArrivalDeath(*node));
  const DWORD id = node->GetId();
  const int x = header.at6;
  const int y = header.at8;
  // The newcomer takes the place of the character named in auraFlagsOrSource, changing from that
  // one's scale to its own. The scale is read before the old node is deleted, and the ownerId !=
  // id test keeps the new node from deleting itself.
  if (header.at10 == 0) {
    ShowOn(581, id);
    const DWORD ownerId = node->m_record.auraFlagsOrSource;
    const CSimpleCharacter* owner = ownerId != id ? InView(ownerId) : nullptr;
    if (owner != nullptr) {
      node->StartShowEffect(owner->m_record.scale, node->m_record.scale, GetTickCount(), 2000);
      MapRegistry()->DeleteCharacter(ownerId);
    }
  } else if (header.at10 == 1) {
    // Starts up to 8 tiles back on both axes but never below tile 1, then jumps to the real tile:
    // x = 20 starts at 12, x = 5 at 1.
    const int fromX = x <= kJumpReach ? 1 : x - kJumpReach;
    const int fromY = y <= kJumpReach ? 1 : y - kJumpReach;
    PlaceNode(*node, fromX, fromY);
    StartJump(*node, x, y);
  }
}

void CActorFamily::MSG_Monster_Disappearance(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Monster_Disappearance");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  Depart(static_cast<DWORD>(header.value), 0, 0, 0);
}

void CActorFamily::MSG_Monster_DisAppearEx(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Monster_DisAppearEx");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // at10 is the mode; at6 and at8 are the tile a mode 1 departure jumps to.
  Depart(static_cast<DWORD>(header.value), header.at10, header.at6, header.at8);
}

void CActorFamily::MSG_Monster_Move(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Monster_Move");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const DWORD id = static_cast<DWORD>(header.value);
  // The kind sits in the high byte of at6: 0x0900 gives 9.
  const int kind = header.at6 >> 8;
  const int x = header.at8;
  const int y = header.at10;
  CCharacter* self = OwnCharacter();
  const bool own = IsSelf(id);
  CSimpleCharacter* node = own ? nullptr : InView(id);
  // Kind 9 places the character at once, with a direction and no walk. Every other kind becomes a
  // walk step.
  if (kind == 9) {
    const BYTE direction = ReadU8(msg, length, 12);
    if (own) {
      self->FlushActions(1);
      self->SetTile(x, y);
      self->SetDirection(direction);
    } else if (node != nullptr) {
      node->FinishAction();
      PlaceNode(*node, x, y);
      node->SetTile(x, y);
      node->m_record.direction = direction;
    }
    return;
  }
  SNextAction step = ServerWalk(x, y, kind);
  // The slides are pushed before the checks below, so they take effect even when the mover is out
  // of view or held. The first four bytes of the same body also become the step's target id.
  if (length > 12) {
    const std::string_view entries = Body(msg, length);
    PushSlides(reinterpret_cast<const BYTE*>(entries.data()), entries.size(), 0, 0);
    step.targetId = static_cast<DWORD>(ReadI32(msg, length, 12));
  }
  if (own) {
    // A held character drops the step; it is not kept for later.
    if (self->HasState(kStateHeld)) return;
    self->FlushActions(1);
    Queue(*self, step);
  } else if (node != nullptr && !node->HasState(kStateHeld)) {
    node->SetTile(x, y);
    // The running action is ended before the step is queued, so the step does not wait for it.
    node->FinishAction();
    Queue(*node, step);
  }
}

void CActorFamily::MSG_Monster_Action(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Monster_Action");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // at6 packs the class in its low byte and the skill in its high byte: 0x2402 is class 2, skill
  // 36.
  ActorAction fields{static_cast<DWORD>(header.value), header.at6 & 0xFF, header.at6 >> 8, header.at8,
                     header.at10};
  int parameterByte = 0;
  if (length > 19) {
    fields.target = ReadI32(msg, length, 12);
    fields.parameter = static_cast<DWORD>(ReadI32(msg, length, 16));
    parameterByte = static_cast<int>(fields.parameter & 0xFF);
    // The high word of the parameter selects a skill variant: 0x00030005 gives variant 3 and
    // parameter byte 5. This must precede ParseHits and ActionKind, which both work with the final
    // skill.
    if (fields.parameter > 0xFFFF) fields.skill = ActionSkillVariant(fields.skill, static_cast<WORD>(fields.parameter >> 16));
  }
  STargetData* hits = length > 20 ? ParseHits(msg, length, 20, fields.actor, fields.skill) : nullptr;
  CSimpleCharacter* node = InView(fields.actor);
  int kind = ActionKind(fields, node, hits, parameterByte);
  if (kind == 0) return;
  // Nobody is there to play the action, but its targets may still be in view, so the hits land at
  // once.
  if (node == nullptr) {
    ApplyTargetData(hits);
    return;
  }
  if (kind == kActAttack && node->GetKind() == kNodePlayer && IsPlayerAttackSkill(fields.skill)) kind = kActMagic;
  SNextAction action{};
  action.kind = kind;
  action.value = parameterByte;
  action.targetX = fields.x;
  action.targetY = fields.y;
  action.magicId = fields.skill;
  action.detail = static_cast<std::int32_t>(fields.parameter);
  action.targetId = static_cast<DWORD>(fields.target);
  // From here the chain belongs to the action; Queue applies it if the action is not accepted.
  action.hitChain = hits;
  Queue(*node, action);
}

void CActorFamily::MSG_Monster_SetOption(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Monster_SetOption");
  MsgHeader header;
  if (length <= 12 || !ReadHeader(msg, length, header)) return;
  const DWORD id = static_cast<DWORD>(header.value);
  const std::string_view body = Body(msg, length);
  const BYTE* patches = reinterpret_cast<const BYTE*>(body.data());
  if (CCharacter* self = OwnCharacter(); self != nullptr && self->m_record.id == id) {
    // Any patch for the player's own record clears this hold, whatever fields it changes.
    self->m_nInputHold = 0;
    // Taken before the patch, which may clear the dead state. Only the change from dead to not
    // dead, on a character still marked dead, lifts the mark.
    const bool deadBefore = self->HasState(kStateDead);
    self->ApplyFieldPatch(patches, body.size());
    if (deadBefore && !self->HasState(kStateDead) && self->IsDead()) self->SetDead(0);
    return;
  }
  CSimpleCharacter* node = InView(id);
  if (node == nullptr) return;
  const bool deadBefore = node->HasState(kStateDead);
  node->ApplyFieldPatch(patches, body.size());
  // The patch can write over the id, so the header's id is put back.
  if (node->GetId() != id) node->SetId(id);
  if (node->GetKind() == kNodePlayer && deadBefore && !node->HasState(kStateDead) && node->m_record.deadByte != 0)
    node->SetDead(0);
}

// Message 433 needs no path of its own: the shared handler tells the player from the others by id.
void CActorFamily::MSG_Player_SetOption(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Player_SetOption");
  MSG_Monster_SetOption(msg, length);
}

void CActorFamily::MSG_Magic_Quick_Move(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Magic_Quick_Move");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const DWORD id = static_cast<DWORD>(header.value);
  CMapArray* registry = MapRegistry();
  // The player's own quick move is not handled here.
  if (registry == nullptr || IsSelf(id)) return;
  const std::string_view body = Body(msg, length);
  const BYTE* record = reinterpret_cast<const BYTE*>(body.data());
  if (CSimpleCharacter* node = registry->GetCharacter(id)) {
    node->SetRecord(record, body.size());
    node->SetId(id);
    // A character in view keeps its node and gets the new record at once, while the change of tile
    // is left to the queued action. An unseen one is created directly on the destination below.
    PushVanish(*node, 2, header.at6, header.at8);
    return;
  }
  CSimpleCharacter* node = registry->AddCharacter(header.at6, header.at8, id, 0);
  if (node == nullptr) return;
  node->SetRecord(record, body.size());
  node->SetId(id);
  node->SetPosition(header.at6, header.at8);
  // Only the dead byte counts here: unlike the arrival messages, this path neither checks the dead
  // state nor shows the fall effect.
  StartArrival(*node, node->m_record.deadByte != 0);
}

void CActorFamily::MSG_Char_Face_Action(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Char_Face_Action");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CSimpleCharacter* node = InView(static_cast<DWORD>(header.value));
  if (node == nullptr) return;
  SNextAction action{};
  // at10 packs two values: 0x0E03 is action kind 14 with direction 3.
  action.kind = header.at10 >> 8;
  action.targetX = header.at6;
  action.targetY = header.at8;
  action.direction = header.at10 & 0xFF;
  Queue(*node, action);
}

void CActorFamily::MSG_Char_Show(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Char_Show");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const DWORD object = static_cast<DWORD>(header.value);
  const int show = header.at6;
  // Joins two words into one 32-bit value: at8 = 0x5678 and at10 = 0x1234 give 0x12345678.
  const DWORD value = header.at8 | static_cast<DWORD>(header.at10) << 16;
  CCharacter* self = OwnCharacter();
  const bool own = IsSelf(object);
  CSimpleCharacter* node = own ? nullptr : InView(object);
  // Special show numbers are tested first, and the order matters: 353 without a body fails its own
  // test and falls through to the general branches at the end.
  if (show >= 761 && show <= 768) {
    g_HouseScene.PlayElementShow(object, show);
  } else if (show == 391) {
    g_HouseScene.PlayElementShow(object, 454);
  } else if (show == 392 || show == 393) {
    g_FlyEffectList.DoodadFlyInSceneView(object, show - 392);
  } else if (show == 389) {
    // Starts at twice the node's scale and goes back to its normal one.
    if (node != nullptr) node->StartShowEffect(node->m_record.scale * 2, node->m_record.scale, GetTickCount(), 3600);
    ShowOn(389, object);
  } else if (show == 353 && length > 12) {
    int variant = 0;
    if (own) variant = self->m_record.classId == 0 ? 7 : self->m_record.classId == 1 ? 25 : 0;
    ShowOn(353, object,
           GlowFields(static_cast<DWORD>(ReadI32(msg, length, 12)), static_cast<DWORD>(ReadI32(msg, length, 16)),
                      ReadU16(msg, length, 20), variant));
  } else if (show == 394 || show == 395 || show == 398 || show == 396) {
    MagicShowFields fields = GlowFields(value, 0, 0, 0);
    fields.kind = show;
    if (show == 396) {
      fields.values[1] = value;
      // Counted in 64 bits: the value may be as large as its 32 bits allow.
      const std::uint64_t total = (static_cast<std::uint64_t>(value) + 49999) / 50000 * 32 + 1;
      // One pass of 32 frames per started 50000, plus one: 120000 rounds up to 3 passes, so 97
      // frames. Zero gives 1. The largest value gives 2748801, which fits an int.
      fields.totalFrames = static_cast<int>(total);
      fields.counters[0] = fields.counters[1] = GetFrameFactor() == 2 ? fields.totalFrames : fields.totalFrames / 2;
    }
    ShowOn(353, object, fields);
  } else if (show == 374 || show == 375) {
    MagicShowFields fields;
    fields.values[0] = header.at8;
    fields.values[1] = 1;
    const int height = own ? self->m_nFigureHeight : node != nullptr ? node->m_nFigureHeight : 0;
    // Raises the show by the figure's height above 152: a height of 180 gives 28. With no known
    // height the default raise stays.
    if (height > 0) fields.raise = height - 152;
    ShowOn(502, object, fields);
  } else if (own || node != nullptr) {
    ShowOn(show, object);
  } else {
    // An object that is neither the player nor a character in view is taken to be an element of
    // the house scene.
    g_HouseScene.PlayElementShow(object, show);
  }
}

void CActorFamily::MSG_Magic_Continue_Begin(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Magic_Continue_Begin");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const int kind = header.at6;
  int effect = 0;
  if (kind == 11) effect = 11;
  else if (kind == 12) effect = 513;
  else if (kind == 13) effect = 515;
  else if (kind == 15) effect = 365;
  else if (kind >= 17 && kind <= 37) effect = kind + 423;
  // Kinds without an effect are ignored. The range maps by a fixed offset: 17 becomes 440 and 37
  // becomes 460.
  if (effect == 0) return;
  // at8 and at10 go along with the show; the end message looks it up by the object and its own at8
  // and at10.
  RenewLastingShow(static_cast<DWORD>(header.value), effect, static_cast<int>(header.at8),
                   static_cast<int>(header.at10));
}

void CActorFamily::MSG_Magic_Continue_End(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Magic_Continue_End");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // The lasting show of the keys plays its current pass to the end.
  const DWORD object = static_cast<DWORD>(header.value);
  magic_show_t* show = GetMagicShowControl().FindShowByKeys(object, header.at8, header.at10, nullptr);
  CMagicShowControl::SetShowFlags(show, kMagicFinishLoop);
}

void CActorFamily::MSG_Monster_BossExit(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Monster_BossExit");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // Stored before any window command goes out, and for every at6, including values the switch
  // ignores.
  CBUOUIntroduceWnd::s_nLastValue = static_cast<int>(header.at8);
  switch (header.at6) {
    case 1:
      RootWndMsg(893, 0, 37);
      if (header.value != 0) ShowOn(582, static_cast<DWORD>(header.value));
      break;
    case 2:
      RootWndMsg(895, 1, 3000);
      break;
    // Sends the same command as case 2, then a second one.
    case 3:
      RootWndMsg(895, 1, 3000);
      RootWndMsg(895, 3, 1);
      break;
    case 4:
      RootWndMsg(893, 0, 44);
      break;
    case 5:
      RootWndMsg(893, 0, 49);
      break;
    default:
      break;
  }
}

void CActorFamily::MSG_Object_Appearance(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Object_Appearance");
  MsgHeader header;
  if (length > kLongestGoodMsg || length == kGoodMsgWithoutBody || !ReadHeader(msg, length, header)) {
    DebugPrintf("网络数据错误:MSG_Object_Appearance！\n");
    return;
  }
  CMapArray* registry = MapRegistry();
  if (registry == nullptr) return;
  const int mode = header.at10;
  // Thrown goods carry a second tile, where they land, in bytes 12 to 15, which moves look,
  // quality and name four bytes further on. Other goods use the header's tile for both.
  const bool thrown = mode == 1 || mode == 2;
  const int x = header.at6;
  const int y = header.at8;
  const int x2 = thrown ? ReadU16(msg, length, 12) : x;
  const int y2 = thrown ? ReadU16(msg, length, 14) : y;
  const int fields = thrown ? 16 : 12;
  const WORD look = ReadU16(msg, length, fields);
  const BYTE quality = ReadU8(msg, length, fields + 2);
  // The name runs from after the quality byte to its zero, never past the body.
  const int nameStart = fields + 3;
  std::string name;
  if (nameStart < length) name.assign(msg + nameStart, strnlen(msg + nameStart, static_cast<std::size_t>(length - nameStart)));
  const BYTE index = ReadU8(msg, length, length - 1);
  // The flags byte exists only if the byte before it is the name's closing zero. For a good that
  // is not thrown and is named "abc", the name fills 15 to 17, the zero is at 18, the flags at 19
  // and the index at 20, so the length is 21. The lower bound keeps the test out of the header.
  DWORD flags = length - 3 >= 12 && msg[length - 3] == 0 ? ReadU8(msg, length, length - 2) : 0;
  // The flags go in by address, and the colour is chosen afterwards from whatever they then hold.
  const char* shown = FormatGoodName(name.c_str(), quality, &flags, 0, 0);
  CSimpleGoodNode* good = registry->AddGood(x2, y2, static_cast<DWORD>(header.value), 0);
  if (good == nullptr) return;
  good->SetName(shown);
  const BYTE colour = GoodColourIndex(flags, mode, quality, index);
  // Without game data there is no palette, so the name falls back to white.
  good->SetColour(g_pGameData != nullptr ? g_pGameData->Palette(colour) : 0xFFFFFFFF);
  good->SetKind(look);
  good->m_nTileX = x2;
  good->m_nTileY = y2;
  if (!thrown) return;
  const int steps = GetFrameFactor() == 2 ? 48 : 24;
  // The good is registered on its landing tile from the start and only drawn away from it. Thrown
  // from x = 10 to x2 = 12, it starts at offset -128 and has a delta of +128, which brings it to
  // its tile.
  good->SetDrawOffset((x - x2) * 64, (y - y2) * 32);
  good->m_action.kind = 1;
  good->m_action.startX = x;
  good->m_action.startY = y;
  good->m_action.deltaX = (x2 - x) * 64;
  good->m_action.deltaY = (y2 - y) * 32;
  good->m_action.frame = 0;
  good->m_action.frameCount = steps;
  good->m_action.extra[2] = steps;
}

void CActorFamily::MSG_Object_Disappearance(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Object_Disappearance");
  MsgHeader header;
  CMapArray* registry = MapRegistry();
  if (registry == nullptr || !ReadHeader(msg, length, header)) return;
  registry->DeleteGood(static_cast<DWORD>(header.value));
}

void CActorFamily::MSG_Other_Player_Info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Other_Player_Info");
  if (g_pClientData == nullptr || length < static_cast<int>(sizeof(MsgHeader))) return;
  const std::string_view body = Body(msg, length);
  g_pClientData->m_opInfo.Clear();
  // A shorter body gives a shorter record, and the entry loop below then finds nothing to read.
  g_pClientData->m_opInfo.Assign(body.data(), std::min(body.size(), kOtherPlayerRecordBytes));
  static const BYTE kEmptyWire[CGoodRecord::kWireSize] = {};
  const std::span<CGoodRecord> equipment = g_pClientData->GetGoodsPack(kOtherEquipmentPack);
  const std::span<CGoodRecord> extras = g_pClientData->GetGoodsPack(kOtherExtraPack);
  // Both packs are blanked first, since the message lists only some slots and the goods of the
  // player viewed before would otherwise remain.
  for (CGoodRecord& record : equipment) record.SetWire(kEmptyWire, true);
  for (CGoodRecord& record : extras) record.SetWire(kEmptyWire, true);
  std::size_t nextExtra = 0;
  // Whole entries {slot, wire record} only.
  for (std::size_t at = kOtherPlayerRecordBytes; at + kOtherSlotEntryBytes <= body.size(); at += kOtherSlotEntryBytes) {
    const BYTE slot = static_cast<BYTE>(body[at]);
    const BYTE* wire = reinterpret_cast<const BYTE*>(body.data() + at + 1);
    // A slot inside the equipment pack is used directly. Any other slot number is not kept: those
    // goods fill the extras in order of arrival and wrap round, so with two extras a third would
    // replace the first.
    if (slot < equipment.size()) {
      equipment[slot].SetWire(wire, true);
    } else if (!extras.empty()) {
      extras[nextExtra].SetWire(wire, true);
      nextExtra = (nextExtra + 1) % extras.size();
    }
  }
  // Sent last, when the record and both packs are already filled.
  RootWndMsg(kCmdOtherPlayerWnd, 1);
}

namespace {

// The handlers are reached by message number through this table, so a new one needs a row here as
// well as its definition.
const CGameControl::MsgHandlerEntry kActorHandlers[] = {
    {10, &CGameControl::MSG_Monster_Appearance},
    {11, &CGameControl::MSG_Monster_Move},
    {30, &CGameControl::MSG_Monster_Disappearance},
    {417, &CGameControl::MSG_Monster_Action},
    {433, &CGameControl::MSG_Player_SetOption},
    {434, &CGameControl::MSG_Char_Show},
    {610, &CGameControl::MSG_Object_Appearance},
    {611, &CGameControl::MSG_Object_Disappearance},
    {689, &CGameControl::MSG_Monster_SetOption},
    {751, &CGameControl::MSG_Other_Player_Info},
    {804, &CGameControl::MSG_Magic_Continue_Begin},
    {805, &CGameControl::MSG_Magic_Continue_End},
    {807, &CGameControl::MSG_Magic_Quick_Move},
    {808, &CGameControl::MSG_Monster_AppearEx},
    {809, &CGameControl::MSG_Monster_BossExit},
    {816, &CGameControl::MSG_Monster_DisAppearEx},
    {3021, &CGameControl::MSG_Char_Face_Action},
};
const CGameControl::CMsgFamily kActorFamily(kActorHandlers);

}  // namespace
