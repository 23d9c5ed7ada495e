// The own character frame by frame: the current action animated and ended, a waiting step held
// just short of its tile until the server answers and put back when the answer refuses it or
// never comes, and what the character does next without a command: follow, chase, the mail
// walk, the hands-free assistant's fight, or the world view's route walker.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Directions.h"
#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/PKMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MagicShowControl.h"
#include "world/MagicView.h"
#include "world/MailWalker.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/PatrolWalker.h"
#include "world/RouteWalker.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

// Three bits, of which one is enough: DealInitiativeAttack then answers 1 and DealPlayer leaves
// out DealOwnStep.
constexpr DWORD kStateNoInitiative = 0x2001008;
// Milliseconds since the last click before a held button counts as a wish to go on.
constexpr DWORD kHeldInputDelay = 200;
constexpr int kMapPathIterations = 324;
// When a move toward a waypoint fails, DealWalker may drop the point only if it lies within this
// many tiles.
constexpr int kWalkerFarPoint = 9;
// A step of this detail is a charge: its stage carries the figure and ends it.
constexpr int kDetailCharge = 7;
// The mail kind the delivery walk carries, and the postman it goes to without a mail.
constexpr const char* kFallbackPostman = "路飞飞";



bool IsMove(int kind) { return kind == kActWalk || kind == kActRun; }

// The named chests stand in the way without being fought.
bool IsNamedChest(const CSimpleCharacter& node) {
  const std::string name = node.GetName();
  return name == "赤金宝箱" || name == "赤铜宝箱";
}

// Two walker destinations carry a digit that the NPC's own name lacks.
std::string NpcNameOf(const char* destination) {
  // The read is bounded by the size of the field, so a name that fills it without a terminator
  // does not run on.
  std::string name(destination, strnlen(destination, sizeof(WalkDest::npcName)));
  if (name == "彩菱1" || name == "秋兰1") name.pop_back();
  return name;
}

// 0 stands for no grid, so IsGuidePetOnGuideMap is false until a map is there.
int GridMapNumber() { return g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetMapNumber() : 0; }

int Manhattan(const PathPoint& a, int x, int y) { return std::abs(a.x - x) + std::abs(a.y - y); }

// The guide walk: while the current pet is the guide pet (kind 15) on map 1 the hands-free
// assistant's route walker leads to the guide NPC.
constexpr int kGuidePetKind = 15;
constexpr int kGuideMap = 1;
// Beyond this distance to the current waypoint WalkToGuide gives the route up and plans a new one.
constexpr int kGuideFarPoint = 11;
constexpr int kGuideArriveDistance = 6;
// WalkToGuide hands out a pointer to this record, so it needs static storage and must not become a
// local.
const WalkDestRecord kGuideDestination = {"kekeerduo", 2, kGuideMap, 574, 492, 0, "太极平原", "kekeerduo"};

// Null makes WalkToGuide and GuideArrowDirection leave at once, so both stop when the pet is
// changed or the map is left.
CRouteWalker* GuideWalker() {
  if (!IsGuidePetOnGuideMap()) return nullptr;
  return GetAutoPlay().GetRouteWalker();
}

}  // namespace

bool IsGuidePetOnGuideMap() {
  const CGoodRecord* pet = FindCurPet();
  return pet != nullptr && pet->Wire().petKind == kGuidePetKind && GridMapNumber() == kGuideMap;
}

// ---- Own character ----------------------------------------------------------------------------

void CGameWnd::TakeNextStep() {
  // The action is restarted before the next one is chosen. Callers in DealPlayer and DealOwnFrame
  // return right after this call, because what they have read of the old action no longer holds.
  m_nStepWait = 0;
  GetSelfCharacter().m_action.Start(nullptr, 0, 1, 0);
  PlayerDoNextStep();
}

// An answer of 1 means the turn is spoken for, either by a state that forbids it or by a command
// just taken; only 0 lets DealPlayer go on to DealOwnStep.
int CGameWnd::DealInitiativeAttack() {
  TRACE_SCOPE("CGameWnd::DealInitiativeAttack");
  CCharacter& self = GetSelfCharacter();
  if ((self.m_record.state & kStateNoInitiative) != 0) return 1;
  // DealPlayer has already dealt with an idle figure that has a command, so this serves an action
  // that has just run out.
  if (self.GetActionSource() >= 2) {
    PlayerDoNextStep();
    return 1;
  }
  return 0;
}

void CGameWnd::DealPlayer() {
  TRACE_SCOPE("CGameWnd::DealPlayer");
  CCharacter& self = GetSelfCharacter();
  self.ClrTexFront();
  self.ClrTexBack();
  GetMagicShowControl().SyncStatusShows(self.m_record.id, self.m_record.state);
  GetAutoPlay().Tick();
  SActionState& action = self.m_action;
  // A face action is idle too: a command waiting behind it is taken at once.
  const bool idle = action.kind == kActIdle || action.kind == kActFace;
  if (idle && self.GetActionSource() >= 2) {
    TakeNextStep();
    return;
  }
  if ((idle || action.frame >= action.frameCount) && !self.IsRefusalFresh()) {
    // Inside the outer test a frame below the count can only mean an idle or face action.
    // ContinueSelfAction is therefore asked only about another action that has run out, and its
    // refusal keeps DealOwnStep from choosing a new one.
    if ((action.frame < action.frameCount || idle || ContinueSelfAction() != 0) && DealInitiativeAttack() == 0)
      DealOwnStep();
    // This plans or advances the guide route without moving the figure, so it may run whether or
    // not a step was chosen above.
    if ((self.m_record.statusMask2 & kFlagMagicHouse) == 0) WalkToGuide();
  }
  // The reference shows the action as it is now. If DealOwnStep has begun a new one, its frame is
  // below its count and it gets its first DealOwnFrame in this same pass.
  if (action.kind != kActIdle && action.frame >= action.frameCount && ContinueSelfAction() != 0) {
    TakeNextStep();
    return;
  }
  DealOwnFrame();
}

void CGameWnd::DealOwnStep() {
  CAutoPlay& autoPlay = GetAutoPlay();
  const int kind = GetSelfCharacter().m_action.kind;
  if (!autoPlay.IsActive() && (kind == kActIdle || IsMove(kind))) {
    // Items beside the player are picked up even without the assistant; the item further away
    // is only noted, not walked to.
    SearchWindowRec view = OwnSearchWindow();
    autoPlay.PickUpAround(view);
    DWORD id = 0;
    int x = 0, y = 0;
    autoPlay.FindPickupTarget(view, id, x, y);
  }
  // The found flag and the node are renewed by DrawCorpses earlier in the same Draw. A target that
  // was not found lets the turn pass to the next source; otherwise the first source that applies
  // takes the turn and the rest wait.
  if (m_follow.active && m_follow.armed && m_follow.found && m_follow.node != nullptr) {
    DealFollow(m_follow.node);
    return;
  }
  if (m_chase.active && m_chase.armed && m_chase.found && m_chase.node != nullptr) {
    DealFollowAttack(m_chase.node);
    return;
  }
  // An enabled mail walk takes the turn even when DealAutoSendMail has nothing to do, so the
  // assistant and the world view's walker stay still meanwhile.
  if (CMailWalker& mail = GetMailWalker(); mail.IsEnabled()) {
    DealAutoSendMail(mail);
    return;
  }
  if (autoPlay.IsActive()) {
    DealAutoFight(autoPlay);
    return;
  }
  if (m_pWalker == nullptr) return;
  // 0 means the walker has no step left to give, and only then is arrival worth testing.
  if (DealWalker(m_pWalker) != 0) return;
  const CCharacter& self = GetSelfCharacter();
  CRouteWalker* walker = m_pWalker;
  const WalkDest& destination = walker->GetDest();
  // A destination without an NPC name stops here and leaves the walker set.
  if (destination.npcName[0] == '\0' || !walker->IsArrived(GridMapNumber(), self.GetTileX(), self.GetTileY())) return;
  CMapArray* registry = FindMapArray();
  const std::string name = NpcNameOf(destination.npcName);
  if (const CSimpleCharacter* npc = registry != nullptr ? registry->FindCharacterByName(name.c_str(), kNodeNpc) : nullptr;
      npc != nullptr && g_pGameControl != nullptr)
    g_pGameControl->SEND_Exchange_Goin(static_cast<std::int32_t>(npc->GetId()));
  // The walker is switched off and let go even if the NPC was not found; otherwise the arrival
  // would be handled again on the next turn.
  walker->Enable(false);
  m_pWalker = nullptr;
}

void CGameWnd::DealOwnFrame() {
  CCharacter& self = GetSelfCharacter();
  SActionState& action = self.m_action;
  ++m_nStepFrames;
  // Integer share of the base: frame 3 of 8 with a base of 100 gives 300 / 8 = 37. The test keeps
  // a count of zero out of the division.
  if (action.frameCount > 0) action.progress = action.frame * action.base / action.frameCount;
  // These three decide the fate of a step. Ordered by the server, still waiting, or confirmed lets
  // it go on; none of them means it was refused or the waiting time is over.
  const bool server = (action.flags & kActFlagServer) != 0;
  const bool waiting = self.IsWaitingReply();
  const bool confirmed = self.GetMoveMode() == 1;
  switch (action.kind) {
    case kActIdle: {
      const bool held = m_bLButtonHeld != 0 || m_bRButtonHeld != 0 || m_bRunInput != 0 || m_bMoveLatch != 0;
      // A held input needs the delay since the click, leave from ContinueSelfAction and enough
      // frames since the last step, all at once.
      if (held && GetTickCount() - m_dwLastClickTick >= kHeldInputDelay && ContinueSelfAction() != 0 &&
          m_nStepFrames >= m_nStepWait) {
        TakeNextStep();
        return;
      }
      break;
    }
    case kActWalk:
    case kActRun:
      // A move ordered by the server cancels whatever command was queued behind it.
      if (server) self.GetPendingCommand().Clear();
      if (action.detail == kDetailCharge && IsStageOver(self.GetStage(), m_nFrameFactor)) {
        TakeNextStep();
        return;
      }
      if (action.magicId != 0 || server || waiting || confirmed) {
        // With 8 frames, frame 7 is put back to 6 and the increment at the end makes it 7 again.
        // The count of 8 is never reached, so DealPlayer does not see the step as ended before the
        // answer. The lower bound of 0 covers an action of a single frame.
        if (waiting && !server && action.frame >= action.frameCount - 1) action.frame = std::max(0, action.frameCount - 2);
        const StepPlace place = InterpolateStep(action);
        self.SetTile(place.x, place.y);
        self.SetPixelOffset(place.offsetX, place.offsetY);
      } else {
        // Refused, or no answer within the waiting time: the step is undone.
        self.SetTile(action.startX, action.startY);
        self.SetPixelOffset(0, 0);
        TakeNextStep();
        return;
      }
      break;
    case kActAttack:
    case kActMagic:
      // Magic ends with its stage rather than with its frame count; an attack has no such exit.
      if (action.kind == kActMagic && IsStageOver(self.GetStage(), m_nFrameFactor)) {
        TakeNextStep();
        return;
      }
      // A held skill that the server has confirmed is over once the next step may come.
      if (action.kind == kActMagic && action.value == 1 && confirmed && !waiting && !self.HasState(kStatePosture) &&
          ContinueSelfAction() != 0) {
        TakeNextStep();
        return;
      }
      // A refused attack or skill is not cut off at once: it plays on until ContinueSelfAction
      // allows the next step.
      if (!server && !waiting && !confirmed) {
        if (ContinueSelfAction() != 0) {
          TakeNextStep();
          return;
        }
        break;
      }
      // The hit shows from two thirds of the action: with 9 frames from frame 6, since 6 * 3 = 9 *
      // 2. An action still waiting for its answer shows none.
      if ((server || confirmed) && action.frame * 3 >= action.frameCount * 2) ApplyTargetData(action.hitChain);
      if (waiting && !server && action.frame >= action.frameCount - 1) action.frame = std::max(0, action.frameCount - 2);
      break;
    case kActDeath:
      // With 10 frames the action swings between 8 and 9. The increment below leaves it at 9 when
      // the next frame is drawn, which is what DeathEnded in the drawing code looks for.
      if (action.frame >= action.frameCount - 1) action.frame = std::max(0, action.frameCount - 2);
      if (action.magicId == 1 && !self.HasState(kStateDead)) self.SetDead(0);
      // Death has no end by frame count; only the end of the dead condition leads on to the next
      // step.
      if (!self.IsDead()) {
        CreateMagicWithNumber(562, self.m_record.id, self.m_record.id, 0, 0);
        TakeNextStep();
        return;
      }
      break;
    case kActState8:
      if (!self.HasState(kStateForce8)) {
        TakeNextStep();
        return;
      }
      break;
    default:
      break;
  }
  if (action.kind == kActIdle && action.value == 0) {
    if (self.m_dwIdleDue == 0) {
      const DWORD now = GetTickCount();
      // The time is set once per idle spell, 8000 to 9999 ms ahead. A tick of 123456 adds 8000 and
      // 1456, giving 132912. Any other action sets it back to 0, and the next idle spell starts
      // afresh.
      self.SetIdleDue(now + 8000 + now % 2000);
    }
  } else {
    self.SetIdleDue(0);
  }
  // The hold state freezes an action on its last frame, but moves are exempt so that a step can
  // still reach its tile.
  if (!(self.HasState(kStateHoldFrame) && !IsMove(action.kind) && action.frame >= action.frameCount - 1)) ++action.frame;
  // A command that arrived while the figure was idle is taken in the same frame.
  if (action.kind == kActIdle && self.GetPendingCommand().kind != kActIdle) PlayerDoNextStep();
}

// ---- Follow, chase and walkers ----------------------------------------------------------------

int CGameWnd::DealMapPath(int x, int y) {
  // The path is used for a single step only: its second point is taken and the search is made anew
  // on the next call. The answer is 1 when a step or an attack was begun and 2 when neither was
  // possible.
  const CCharacter& self = GetSelfCharacter();
  m_mapPathFinder.SetIterationLimit(kMapPathIterations);
  if (g_pMapCellGrid != nullptr && m_mapPathFinder.CreatePath(g_pMapCellGrid, self.GetTileX(), self.GetTileY(), x, y) &&
      m_mapPathFinder.GetResult().size() >= 2) {
    const PathPoint p = m_mapPathFinder.GetResult()[1];
    const int dx = p.x - self.GetTileX();
    const int dy = p.y - self.GetTileY();
    // Only a step straight along one axis is walked. From 10,10 the point 11,10 gives 1 and
    // passes, while 11,11 gives 2 and goes on to the search for a monster.
    if (std::abs(dx) + std::abs(dy) == 1 && !g_pMapCellGrid->IsBlocked(p.x, p.y)) {
      SelfGoTileXYImmediate(self.GetTileX(), self.GetTileY(), p.x, p.y, 1);
      return 1;
    }
    if (CMapArray* registry = FindMapArray()) {
      for (const auto& [id, node] : registry->GetCharacters()) {
        // A living monster on the next tile is attacked to clear the way.
        if (node->m_nTileX == p.x && node->m_nTileY == p.y && node->GetKind() == kNodeMonster &&
            node->m_record.deadByte == 0 && !IsNamedChest(*node)) {
          SelfAttackTileXY(id);
          return 1;
        }
      }
    }
  }
  DebugPrintf("error:mpf.CreatePath!\n");
  return 2;
}

int CGameWnd::DealFollowTileXY(int x, int y) {
  TRACE_SCOPE("CGameWnd::DealFollowTileXY");
  const CCharacter& self = GetSelfCharacter();
  const int ownX = self.GetTileX();
  const int ownY = self.GetTileY();
  // Standing on the tile or next to it is near enough and answers 0. Otherwise 1 means something
  // was begun and 2 that no way was found.
  if (Chebyshev(x, y, ownX, ownY) <= 1) return 0;
  SNextAction step{};
  step.kind = kActRouteStep;
  step.targetX = x;
  step.targetY = y;
  // The direct move at the longest stride allowed is tried first; the path search runs only when
  // it fails.
  if (PlayerMove(step, ownX, ownY, CanRunFar() ? 3 : CanRun() ? 2 : 1, true) != 0) return 1;
  return DealMapPath(x, y);
}

int CGameWnd::DealFollow(CSimpleCharacter* node) {
  TRACE_SCOPE("CGameWnd::DealFollow");
  return node != nullptr ? DealFollowTileXY(node->m_nTileX, node->m_nTileY) : 0;
}

int CGameWnd::DealFollowAttack(CSimpleCharacter* node) {
  TRACE_SCOPE("CGameWnd::DealFollowAttack");
  CCharacter& self = GetSelfCharacter();
  const bool pk = CPKMgr::IsPKState(static_cast<int>(self.m_record.pkState));
  if (node != nullptr && node->m_record.deadByte == 0 && !self.IsDead() && pk) {
    const int x = self.GetTileX();
    const int y = self.GetTileY();
    // Diagonal neighbours count as within reach; anything further away is followed first.
    if (Chebyshev(node->m_nTileX, node->m_nTileY, x, y) > 1) {
      DealFollow(node);
      return 0;
    }
    // Class 0 picks one of three variants, 0 to 2, at random; other classes use 0.
    StartOwnAttack(m_chase.id, node->m_nTileX, node->m_nTileY, self.m_record.classId == 0 ? std::rand() % 3 : 0);
    return 1;
  }
  // The chase ends here when the target is gone or dead, the player is dead, or the PK state no
  // longer holds.
  m_chase.Set(nullptr);
  return 0;
}

// 0 means there is nothing to walk to. 1 means a step was tried, even if it failed, so the caller
// must not test for arrival yet.
int CGameWnd::DealWalker(CRouteWalker* walker) {
  TRACE_SCOPE("CGameWnd::DealWalker");
  const CCharacter& self = GetSelfCharacter();
  const int x = self.GetTileX();
  const int y = self.GetTileY();
  const int answer = walker->Follow(GridMapNumber(), x, y, g_pMapCellGrid);
  if (answer >= 1) return 0;
  const PathPoint point = walker->GetCurrentPoint();
  if (point.x < 0 || (point.x == x && point.y == y)) return 0;
  const int dx = std::abs(point.x - x);
  const int dy = std::abs(point.y - y);
  const int far = std::max(dx, dy);
  // A run is chosen only when the point lies beyond its length. With both runs allowed, a distance
  // of 4 gives 3, 3 gives 2, and 2 gives 1.
  const int stride = CanRunFar() && far > 3 ? 3 : CanRun() && far > 2 ? 2 : 1;
  int endX = 0, endY = 0;
  // With dx + dy at most 2 the larger distance is at most 2 as well, so the stride here is 1. The
  // step is sent only if it would end exactly on the point.
  if (dx + dy <= 2 && answer == CRouteWalker::kFollowExact && GoTileXY(point.x, point.y, endX, endY, stride) != 0 &&
      endX == point.x && endY == point.y) {
    SelfGoTileXYImmediate(x, y, point.x, point.y, stride == 1 ? 1 : 2);
    return 1;
  }
  SNextAction step{};
  step.kind = kActRouteStep;
  step.targetX = point.x;
  step.targetY = point.y;
  if (PlayerMove(step, x, y, CanRunFar() ? 3 : CanRun() ? 2 : 1, true) == 0) {
    // A near point that cannot be reached is dropped in favour of the following one; a far point,
    // or one the walker will not drop, is approached by path search.
    if (far > kWalkerFarPoint || !walker->PopPoint()) DealMapPath(point.x, point.y);
  }
  return 1;
}

int CGameWnd::WalkToGuide() {
  TRACE_SCOPE("CGameWnd::WalkToGuide");
  CRouteWalker* walker = GuideWalker();
  if (walker == nullptr) return 1;
  const CCharacter& self = GetSelfCharacter();
  const int x = self.GetTileX();
  const int y = self.GetTileY();
  // If any of these fails, the route is set up again below: not ready, switched off, arrived, or
  // with nothing left to follow.
  if (walker->IsPathReady() && walker->IsEnabled() && !walker->IsArrived(kGuideMap, x, y) &&
      walker->Follow(kGuideMap, x, y, g_pMapCellGrid) < 1) {
    const PathPoint point = walker->GetCurrentPoint();
    if (Chebyshev(point.x, point.y, x, y) <= kGuideFarPoint) {
      const PathPoint next = walker->GetNextWaypoint();
      // The current point is skipped when the next is no further away. From 10,10 the points 12,10
      // and 11,11 are both 2 away, so the first is dropped.
      if (next.x >= 0 && Manhattan(next, x, y) <= Manhattan(point, x, y)) walker->PopPoint();
      return 0;
    }
    walker->Enable(false);
  }
  walker->SetNpcTable(&kGuideDestination, 1);
  walker->SetArriveDistance(kGuideArriveDistance);
  walker->Enable(true);
  walker->GoTo(kGuideDestination.name);
  return 1;
}

int CGameWnd::DealAutoSendMail(CMailWalker& walker) {
  TRACE_SCOPE("CGameWnd::DealAutoSendMail");
  if (walker.IsWaiting() || g_pSelfData == nullptr) return 0;
  const CSelfHelper& helper = g_pSelfData->m_helper;
  const char* mail = helper.IsSendingMail(CMailWalker::kMailKind);
  walker.m_bCertificate = helper.GetPostCredit(CMailWalker::kMailKind) != 0;
  // With the certificate new mail can be fetched, so a full bag matters only while none is
  // carried. Without it, mail already in hand is still delivered, and with no mail the job is
  // dropped. MailDeliveryLine reads the flags set here.
  if (walker.m_bCertificate) {
    walker.m_bBagFull = mail == nullptr && CSelfHelper::IsBagFull();
    if (walker.m_bBagFull) return 0;
  } else if (mail == nullptr) {
    if (walker.GetJob() != nullptr) walker.Reset(true);
    return 0;
  }
  // Once the day's time is used up no new mail is fetched, but a carried one still goes out.
  if (walker.m_bTimeUsed && mail == nullptr) return 0;
  const WalkDestRecord* postman = mail != nullptr ? walker.FindPostman(mail, CMailWalker::kMailKind) : nullptr;
  const char* destination = postman != nullptr ? postman->name : kFallbackPostman;
  const CCharacter& self = GetSelfCharacter();
  if (!walker.Plan(destination, GridMapNumber(), self.GetTileX(), self.GetTileY(), g_pMapCellGrid, false)) return 0;
  GetAutoPlay().SwapWornEquipment(true);
  GetAutoPlay().MergeStacks(true);
  m_bRunInput = 0;
  return DealWalker(&walker);
}

SearchWindowRec CGameWnd::OwnSearchWindow() const {
  const CCharacter& self = GetSelfCharacter();
  return MakeSearchWindow(self.GetTileX(), self.GetTileY(), self.GetTileX(), self.GetTileY());
}

int CGameWnd::DealAutoFight(CAutoPlay& autoPlay) {
  TRACE_SCOPE("CGameWnd::DealAutoFight");
  SearchWindowRec view = OwnSearchWindow();
  const int result = autoPlay.AutoFight(view);
  switch (result) {
    // Unlike TakeNextStep this does not restart the action before the next step is taken.
    case CAutoPlay::kActed:
      m_nStepWait = 0;
      PlayerDoNextStep();
      break;
    case CAutoPlay::kApproach: {
      DWORD id = autoPlay.GetTarget();
      int x = autoPlay.GetTargetX();
      int y = autoPlay.GetTargetY();
      // Any answer but 1 means no step toward the target was begun, so it is marked and the
      // assistant does not keep trying it.
      if (autoPlay.CheckTarget(id, x, y) && DealFollowTileXY(x, y) != 1) {
        autoPlay.MarkUnreachable(id);
        DebugPrintf("DealFollow(autoFight)!!\n");
      }
      break;
    }
    case CAutoPlay::kNothing: {
      DWORD id = 0;
      int x = 0, y = 0;
      // An item to pick up comes before the patrol; roaming is started on one turn and walked on
      // later ones.
      if (autoPlay.FindPickupTarget(view, id, x, y) && DealFollowTileXY(x, y) == 1) break;
      const CCharacter& self = GetSelfCharacter();
      if (autoPlay.IsRoaming())
        DealWalker(autoPlay.GetPatrolWalker());
      else
        autoPlay.Roam(GridMapNumber(), self.GetTileX(), self.GetTileY(), g_pMapCellGrid);
      break;
    }
    case CAutoPlay::kWait:
      return 1;
    default:
      break;
  }
  return result;
}

// An empty string tells DrawStatusLines to draw nothing. The reasons are tested in order, so the
// first that applies hides the others.
std::string MailDeliveryLine() {
  const CMailWalker& walker = GetMailWalker();
  if (!walker.IsEnabled()) return {};
  if (const WalkDestRecord* job = walker.GetJob()) {
    char line[256];
    // The limits of 64 bytes on both names keep the line within the buffer.
    std::snprintf(line, sizeof line, "送信任务：%.64s %.64s %d:%d", job->mapName, job->npcName, job->x, job->y);
    return line;
  }
  if (!walker.m_bCertificate) return "自动送信：没有临时邮递员证书";
  if (walker.m_bTimeUsed) return "自动送信：当天送信时间已用完";
  if (walker.m_bBagFull) return "自动送信：包裹没有空间";
  return {};
}

int GuideArrowDirection() {
  const CRouteWalker* walker = GuideWalker();
  if (walker == nullptr || !walker->IsEnabled() || g_pSelfData == nullptr) return -1;
  const PathPoint point = walker->GetCurrentPoint();
  const CCharacter& self = GetSelfCharacter();
  // -1 means no arrow: no route, no current point, or the player already standing on it.
  if (point.x < 0 || (point.x == self.GetTileX() && point.y == self.GetTileY())) return -1;
  return GetDirection8(point.x, point.y, self.GetTileX(), self.GetTileY());
}

void SetWorldViewWalker(CRouteWalker* walker) {
  if (g_pGameWnd != nullptr) g_pGameWnd->SetWalker(walker);
}
