// The own character's steps: the step gate that takes the next action, walks and runs found by
// the window search and sent to the server at once (the figure moves on prediction and the
// server's reply confirms or corrects it), strides, attacks and pick-ups, magic on a straight
// line, and what follows the end of an own action.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Directions.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/PKMgr.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "quests/ImportHelpMgr.h"
#include "ui/AutoTip.h"
#include "ui/MainWin.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/HouseView.h"
#include "world/MagicShowControl.h"
#include "world/MagicStage.h"
#include "world/MagicView.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "world/XmlAutoPickMgr.h"

namespace {

// While one of these bits is set in the own state, PlayerDoNextStep leaves its queue untouched.
// The mask contains kStateServerOnly (0x2000000), and with that bit set an action from source 4
// still passes, whatever other bits of the mask are set.
constexpr DWORD kStateHoldSteps = 0x2001028;
constexpr DWORD kStateServerOnly = 0x2000000;
constexpr DWORD kStateNoRun = 0x4;
constexpr DWORD kFlagNoRun = 1u << 20;
constexpr DWORD kFlagFarRunLooks = 1u << 12;
constexpr DWORD kFlagFarRun = 1u << 16;
constexpr BYTE kLooksFarRunBit = 0x04;
constexpr BYTE kLooksNoAttack = 4;
constexpr DWORD kMagicStepPause = 600;
constexpr int kDefaultAttackSpeed = 22;
// A recorded attack speed must exceed this to be used: 11 is taken as it is, while 10, 0 or a
// negative value gives kDefaultAttackSpeed, 22.
constexpr int kAttackSpeedFloor = 10;
constexpr char kGoldName[] = "金币";
// The two named chests open only with their key in the bag (item kind 268, the key's shape)
// and a free bag slot.
constexpr WORD kKeyKind = 268;
struct NamedChest {
  const char* name;
  WORD keyShape;
  const char* noKey;
};
constexpr NamedChest kNamedChests[] = {
    {"赤金宝箱", 1815, "很抱歉，您包裹内没有开启宝箱所需要的“赤金钥匙”，无法开启。"},
    {"赤铜宝箱", 1774, "很抱歉，您包裹内没有开启宝箱所需要的“赤铜钥匙”，无法开启。"},
};
constexpr char kChestBagFull[] = "很抱歉，您包裹空间不足，请腾出一个空位后再来开启宝箱，谢谢。";
// The fighter's skills a weapon strikes with, and the attack style each gives.
constexpr int kSkillWhirl = 50;
constexpr int kSkillThrust = 62;
constexpr int kSkillSweep = 60;
// A charge lands beside its target and dashes with its stage.
constexpr int kChargeStage = 63;
// A mage below level 12 who keeps the newbie hints is shown the help on casting at every sixth
// attack, as urgent help.
constexpr BYTE kClassMage = 1;
// The spells a mage opens a fight with, tried in this order.
constexpr WORD kOpeningSpells[] = {2, 6, 10};
constexpr int kNewbieLevels = 12;
constexpr DWORD kFlagNewbieHints = 1u << 8;
constexpr int kAttacksPerHint = 6;
constexpr int kCastingHelp = 47;
constexpr int kCastingHelpPart = 1;
constexpr int kUrgentCastingHelp = 2;
// Death: the assistant's master switch goes off, the fall shows, and the system menu opens on
// its revive page.
constexpr int kHandsFreeMaster = 0;
constexpr int kDeathEffect = 562;
constexpr int kOpenSystemPage = 2;


// Decides which popped actions the pause after a magic request may drop. Moves ordered by the
// server carry kActFlagServer and are let through.
bool IsOwnMove(const SNextAction& action) {
  return (action.flags & kActFlagServer) == 0 &&
         (action.kind == kActWalk || action.kind == kActRun || action.kind == kActRouteStep);
}


// Without a game control the message is dropped silently. Callers get no result, so the local
// action starts or goes on just the same.
void Send(const auto& send) {
  if (g_pGameControl != nullptr) send(*g_pGameControl);
}

int AttackPace(const CCharacter& self) {
  return self.m_record.attackSpeed > kAttackSpeedFloor ? self.m_record.attackSpeed : kDefaultAttackSpeed;
}

}  // namespace

// ---- Mouse ------------------------------------------------------------------------------------

int CGameWnd::MouseDirection(int x, int y) const {
  const int dx = x - m_nOwnScreenX;
  const int dy = y - m_nOwnScreenY;
  // 8 lies outside the eight directions 0 to 7 and means "no direction"; GoTileXY turns it into a
  // failed stride.
  if (dx == 0 && dy == 0) return 8;
  return GetDirection8(x, y, m_nOwnScreenX, m_nOwnScreenY);
}

POINT CGameWnd::MouseTile(int x, int y) const {
  const CCharacter& self = GetSelfCharacter();
  // With no pixel offset, a mouse at x = m_nOwnColumn * kTileWidth gives the column m_nOwnColumn,
  // which cancels out and leaves the own tile. Adding the pixel offset keeps the result right
  // while the figure stands between two tiles.
  return POINT{(x + self.GetPixelX()) / kTileWidth + self.GetTileX() - m_nOwnColumn,
               (y + self.GetPixelY()) / kTileHeight + self.GetTileY() - m_nOwnRow};
}

void CGameWnd::QueueMouseAction(int button) {
  TRACE_SCOPE("CGameWnd::QueueMouseAction");
  CCharacter& self = GetSelfCharacter();
  // A click during the house guide or under a move lock is dropped, not kept for later. Otherwise
  // it replaces the kind, target tile and detail of the pending command, and the step gate takes
  // it up when the running step is over.
  if (IsHouseGuideRunning() || self.m_nMoveLock != 0) return;
  const POINT tile = MouseTile(m_nMouseX, m_nMouseY);
  SNextAction& pending = self.GetPendingCommand();
  pending.kind = kActRouteStep;
  pending.targetX = tile.x;
  pending.targetY = tile.y;
  pending.detail = button;
}

// ---- Block window -----------------------------------------------------------------------------

void CGameWnd::BuildBlockWindow(int centreX, int centreY) {
  // The origin lies half a window left of and above the centre, so it can be negative near the
  // map's edge. Marks are addressed relative to this origin, which is why moving it requires the
  // refill below.
  m_nBlockOriginX = centreX - kBlockSide / 2;
  m_nBlockOriginY = centreY - kBlockSide / 2;
  std::fill(std::begin(m_blockMarks), std::end(m_blockMarks), 0u);
  // Without a cell grid the window stays cleared, so its cells count as free.
  if (g_pMapCellGrid == nullptr) return;
  for (int row = 0; row < kBlockSide; ++row) {
    for (int column = 0; column < kBlockSide; ++column) {
      if (g_pMapCellGrid->IsBlocked(m_nBlockOriginX + column, m_nBlockOriginY + row)) MarkCell(column, row, true);
    }
  }
}

bool CGameWnd::IsInBlockWindow(int x, int y) const {
  return x >= m_nBlockOriginX && x < m_nBlockOriginX + kBlockSide && y >= m_nBlockOriginY &&
         y < m_nBlockOriginY + kBlockSide;
}

// Start and goal are turned into cells relative to the window's origin, and the search answers in
// the same terms; PlayerMove adds the origin back. The caller must check first that both points
// lie inside the window.
SearchWindowRec CGameWnd::MakeSearchWindow(int startX, int startY, int goalX, int goalY) const {
  SearchWindowRec window;
  window.mapNumber = g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetMapNumber() : 0;
  window.originX = m_nBlockOriginX;
  window.originY = m_nBlockOriginY;
  window.rows = kBlockSide;
  window.columns = kBlockSide;
  window.flags = m_blockMarks;
  window.startX = startX - m_nBlockOriginX;
  window.startY = startY - m_nBlockOriginY;
  window.goalX = goalX - m_nBlockOriginX;
  window.goalY = goalY - m_nBlockOriginY;
  return window;
}

// Works as a pair around one search: flag 1 saves the eight neighbours' marks and blocks those
// where a player stands, flag 0 puts the saved marks back. Both calls need the same x and y and an
// unmoved window, because the saved values are found again by position alone.
void CGameWnd::MarkNeighbourPlayers(int x, int y, int flag) {
  TRACE_SCOPE("CGameWnd::MarkNeighbourPlayers");
  CMapArray* registry = FindMapArray();
  int n = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    // n advances for skipped cells too, the centre included, so a neighbour has the same slot in
    // m_neighbourSaved in both passes.
    for (int dx = -1; dx <= 1; ++dx, ++n) {
      const int tx = x + dx;
      const int ty = y + dy;
      if ((dx == 0 && dy == 0) || tx < 0 || ty < 0 || g_pMapCellGrid == nullptr || tx >= g_pMapCellGrid->GetWidth() ||
          ty >= g_pMapCellGrid->GetHeight())
        continue;
      const int column = tx - m_nBlockOriginX;
      const int row = ty - m_nBlockOriginY;
      if (flag == 0) {
        // Saved values are 0 for free, 1 for marked and 2 for outside the window. A 2 must not be
        // restored, since its column and row do not address a cell of the window.
        if (m_neighbourSaved[n] != 2) MarkCell(column, row, m_neighbourSaved[n] != 0);
        continue;
      }
      if (!IsInBlockWindow(tx, ty)) {
        m_neighbourSaved[n] = 2;
        continue;
      }
      m_neighbourSaved[n] = IsCellMarked(column, row) ? 1 : 0;
      // The old mark is saved before this test, so a cell that was already blocked stays blocked
      // after the restore.
      if (m_neighbourSaved[n] != 0 || registry == nullptr) continue;
      for (const CSimpleCharacter* node = registry->GetBucket(tx, ty).firstCharacter; node != nullptr;
           node = node->m_pNext) {
        if (node->m_nTileX == tx && node->m_nTileY == ty && node->GetKind() == kNodePlayer) {
          MarkCell(column, row, true);
          break;
        }
        // A node linked to itself would keep this loop running forever, so it counts as the end of
        // the chain.
        if (node->m_pNext == node) break;
      }
    }
  }
}

// ---- Strides ----------------------------------------------------------------------------------

bool CGameWnd::CanRun() const {
  const CCharacter& self = GetSelfCharacter();
  const CharacterRecord& record = self.m_record;
  // A saved state of all ones means none is saved.
  const DWORD saved = self.GetPendingState();
  // A weight equal to the limit still allows running, and hp must be at least 9. The all-ones test
  // has to come before the bit test: 0xFFFFFFFF contains kStateNoRun, so "nothing saved" would
  // otherwise forbid running.
  return record.weight <= record.weightLimit && record.hp > 8 && !self.HasState(kStateNoRun) &&
         (saved == 0xFFFFFFFF || (saved & kStateNoRun) == 0) && (record.statusMask2 & kFlagNoRun) == 0;
}

bool CGameWnd::CanRunFar() const {
  if (!CanRun()) return false;
  const CharacterRecord& record = GetSelfCharacter().m_record;
  // There are two ways to the three-tile stride: the looks bit, which counts only together with
  // its own status flag, or kFlagFarRun alone. Both still require CanRun.
  if ((record.statusMask2 & kFlagFarRunLooks) != 0 && (record.looks.backColour & kLooksFarRunBit) != 0) return true;
  return (record.statusMask2 & kFlagFarRun) != 0;
}

// Tries a straight stride without any search and returns 1 if it is free. A target of (0, 0)
// stands for the mouse direction. The target gives only the direction, so from (10, 10) toward
// (15, 10) with stride 2 the result is (12, 10). outX and outY are meaningful only when 1 is
// returned.
int CGameWnd::GoTileXY(int targetX, int targetY, int& outX, int& outY, int stride) {
  TRACE_SCOPE("CGameWnd::GoTileXY");
  const CCharacter& self = GetSelfCharacter();
  const int x = self.GetTileX();
  const int y = self.GetTileY();
  const int direction =
      targetX == 0 && targetY == 0 ? MouseDirection(m_nMouseX, m_nMouseY) : GetDirection8(targetX, targetY, x, y);
  if (direction == 8 || stride < 1 || (targetX == x && targetY == y)) return 0;
  int dx = 0, dy = 0;
  DirectionToStep(direction, dx, dy);
  for (int i = 1; i <= stride; ++i) {
    outX = x + i * dx;
    outY = y + i * dy;
    // One blocked or outside cell on the way fails the whole stride; it is not shortened to the
    // free part.
    if (!IsInBlockWindow(outX, outY) || IsCellMarked(outX - m_nBlockOriginX, outY - m_nBlockOriginY)) return 0;
  }
  return 1;
}

// ---- Moves ------------------------------------------------------------------------------------

void CGameWnd::StartOwnStep(SNextAction& action, int kind, int x, int y) {
  CCharacter& self = GetSelfCharacter();
  const int fromX = self.GetTileX();
  const int fromY = self.GetTileY();
  action.kind = kind;
  action.targetX = x;
  action.targetY = y;
  self.m_action.Start(&action, 0, 1, 0);
  const int direction = GetDirection8(x, y, fromX, fromY);
  self.m_action.startX = fromX;
  self.m_action.startY = fromY;
  self.m_action.deltaX = (x - fromX) * kTileWidth;
  self.m_action.deltaY = (y - fromY) * kTileHeight;
  self.m_action.startDir = direction;
  self.SetDirection(static_cast<BYTE>(direction));
  self.SetPixelOffset(0, 0);
  // Holds the step gate until the step's frames have passed.
  m_nStepWait = self.m_action.frameCount;
}

// Makes one step of at most stride tiles toward the action's target, and returns 1 only when a
// step was sent and started. The way is sought in up to three tries: with neighbouring players as
// obstacles (stopShort only), over the plain marks, and as a straight stride by GoTileXY.
int CGameWnd::PlayerMove(SNextAction& action, int fromX, int fromY, int stride, bool stopShort) {
  TRACE_SCOPE("CGameWnd::PlayerMove");
  CCharacter& self = GetSelfCharacter();
  if (self.m_nMoveLock != 0) return 0;
  const int goalX = action.targetX;
  const int goalY = action.targetY;
  const IHouseView* house = GetShownHouseView();
  if ((goalX == fromX && goalY == fromY) || !IsInBlockWindow(goalX, goalY) || !IsInBlockWindow(fromX, fromY) ||
      (house != nullptr && !house->IsWalkable(goalX, goalY))) {
    // There is nothing to walk to, so the figure goes idle. Clearing the last command keeps
    // ContinueSelfAction from queuing the same goal again.
    self.m_action.Start(nullptr, 0, 1, 0);
    self.m_lastCommand.Clear();
    return 0;
  }
  m_pathFinder.SetStride(stride);
  const SearchWindowRec window = MakeSearchWindow(fromX, fromY, goalX, goalY);
  PathPoint next;
  bool found = false;
  if (stopShort) {
    MarkNeighbourPlayers(fromX, fromY, 1);
    found = m_pathFinder.SearchWindow(window, next, true, false);
    // The marks must be restored before the second search, which is meant to ignore players if no
    // way around them was found.
    MarkNeighbourPlayers(fromX, fromY, 0);
  }
  if (!found) found = m_pathFinder.SearchWindow(window, next, stopShort, false);
  int x = 0, y = 0;
  if (found) {
    x = next.x + m_nBlockOriginX;
    y = next.y + m_nBlockOriginY;
    // A search that succeeds but answers with the start tile gives no step. It is handled as a
    // failure, without trying the straight stride.
    found = x != fromX || y != fromY;
  } else {
    found = GoTileXY(goalX, goalY, x, y, stride) != 0;
  }
  if (!found) {
    self.m_lastCommand.Clear();
    // With no way forward the figure only turns to the goal, and the gate is held for a few frames
    // so that the attempt is not repeated at once. The turn is sent only if the direction changes.
    m_nStepWait = 5 * m_nFrameFactor;
    const int direction = GetDirection8(goalX, goalY, fromX, fromY);
    if (direction != self.m_record.direction) {
      Send([&](CGameControl& control) { control.SEND_Player_Turn(direction); });
      self.SetDirection(static_cast<BYTE>(direction));
    }
    return 0;
  }
  // The tile distance decides, not the requested kind: (10, 10) to (11, 11) is a walk, (10, 10) to
  // (12, 10) a run. A run command therefore turns into a walk when its next step is a single tile.
  const bool run = std::abs(x - fromX) > 1 || std::abs(y - fromY) > 1;
  if (run)
    Send([&](CGameControl& control) { control.SEND_Player_Run(x, y); });
  else
    Send([&](CGameControl& control) { control.SEND_Player_Walk(x, y); });
  StartOwnStep(action, run ? kActRun : kActWalk, x, y);
  return 1;
}

// Sends and starts a step with no search, block test or move lock check, so the caller must have
// settled that the tile can be entered. Mode 1 walks and other values run; the start is the
// character's current tile, read in StartOwnStep.
void CGameWnd::SelfGoTileXYImmediate(int fromX, int fromY, int toX, int toY, int mode) {
  TRACE_SCOPE("CGameWnd::SelfGoTileXYImmediate");
  (void)fromX, (void)fromY;
  if (mode == 1)
    Send([&](CGameControl& control) { control.SEND_Player_Walk(toX, toY); });
  else
    Send([&](CGameControl& control) { control.SEND_Player_Run(toX, toY); });
  SNextAction action{};
  StartOwnStep(action, mode == 1 ? kActWalk : kActRun, toX, toY);
}

void CGameWnd::SelfAttackTileXY(DWORD target) {
  TRACE_SCOPE("CGameWnd::SelfAttackTileXY");
  CCharacter& self = GetSelfCharacter();
  SNextAction& pending = self.GetPendingCommand();
  pending.Clear();
  // The target must be in the pending command before CastOpeningSpell runs, because that method
  // recognises a queued spell by this id.
  pending.targetId = target;
  if (g_pSelfData != nullptr) g_pSelfData->m_dwCurTargetId = target;
  if (self.m_record.classId == kClassMage && CastOpeningSpell(target)) return;
  pending.kind = kActAttack;
}

// Tries the opening spells in order, passing over those not found in the book or not covered by
// mana. FireMagic's outcome is read from the pending command: only a magic action on this target
// counts as success, otherwise the next spell is tried. False lets the caller fall back to a plain
// attack.
bool CGameWnd::CastOpeningSpell(DWORD target) {
  CMagicDataMgr& book = GetMagicDataMgr();
  const SNextAction& pending = GetSelfCharacter().GetPendingCommand();
  for (const WORD magic : kOpeningSpells) {
    const MagicEntry* entry = book.Find(magic, 1);
    if (entry == nullptr || !book.CheckMana(entry, false)) continue;
    if (IsSpecialMagicKind(magic) && g_pSelfData != nullptr) g_pSelfData->m_dwLockedTargetId = target;
    FireMagic(&magic);
    if (pending.kind == kActMagic && pending.targetId == target) return true;
  }
  return false;
}

// ---- The step gate ----------------------------------------------------------------------------

void CGameWnd::ExecuteServerWalk(SNextAction& action) {
  CCharacter& self = GetSelfCharacter();
  const int x = self.GetTileX();
  const int y = self.GetTileY();
  // A server step onto a blocked cell is not shown; the figure goes idle where it stands.
  if (g_pMapCellGrid != nullptr && g_pMapCellGrid->IsBlocked(action.targetX, action.targetY)) {
    self.m_action.Start(nullptr, 0, 1, 0);
    return;
  }
  self.m_action.Start(&action, 0, 1, 0);
  SActionState& state = self.m_action;
  state.startX = x;
  state.startY = y;
  state.deltaX = (action.targetX - x) * kTileWidth;
  state.deltaY = (action.targetY - y) * kTileHeight;
  const int toward = GetDirection8(action.targetX, action.targetY, x, y);
  const bool faces = action.detail == 3 || action.detail == 4 || action.detail == 7;
  // Details 3, 4 and 7 face the way they move. For the others the figure moves backwards: a step
  // toward direction 6 shows direction (6 + 4) % 8 = 2.
  const int direction = faces ? toward : (toward + 4) % 8;
  state.startDir = direction;
  self.SetDirection(static_cast<BYTE>(direction));
  self.SetPixelOffset(0, 0);
  if (action.detail == 3 || action.detail == 4 || action.detail == 5 || action.detail == 7) {
    const int step = static_cast<int>(GetActionRow(kRowsPlayer + kActWalk).value[4]);
    // These details take their frame count from the distance covered instead of keeping the one
    // set by Start.
    state.frameCount = GetStepFrames(action.targetX - x, action.targetY - y, step);
  }
  if (action.detail == 7) {
    // A charge: the figure lands next to its target at once.
    self.SetWaitReply(0);
    self.SetMoveMode(1);
    int tx = 0, ty = 0, px = 0, py = 0;
    getXYFromID(action.targetId, tx, ty, px, py);
    // A tile of -1 means the target's position is unknown; the action then stays the plain walk
    // set up above.
    if (action.targetId != 0 && tx != -1) {
      // Lands one tile from the target on the side the figure comes from: from (10, 10) with the
      // target at (14, 13) it lands on (13, 12). An axis on which both are equal is left as it is.
      const int landX = tx + (x > tx) - (x < tx);
      const int landY = ty + (y > ty) - (y < ty);
      self.SetTile(landX, landY);
      self.SetPixelOffset(0, 0);
      state.startX = landX;
      state.startY = landY;
      state.kind = kActMagic;
      state.magicId = kChargeStage;
      // For this action the delta fields carry the target's tile, not a pixel distance as in a
      // walk.
      state.deltaX = tx;
      state.deltaY = ty;
      StartStageToward(self.m_record.id, kChargeStage, tx, ty);
    }
  }
  m_nStepWait = state.frameCount;
}

// Finds the target's tile first, then picks up, opens, strikes or approaches. With kActFlagById a
// character counts even if dead, and a missing one is replaced by the tile in front in the
// action's direction. Without the flag the target must be a living character or an item on the
// ground.
void CGameWnd::ExecuteAttack(SNextAction& action) {
  CCharacter& self = GetSelfCharacter();
  const int x = self.GetTileX();
  const int y = self.GetTileY();
  CMapArray* registry = FindMapArray();
  CSimpleCharacter* node = registry != nullptr && action.targetId != 0 ? registry->GetCharacter(action.targetId) : nullptr;
  CSimpleGoodNode* good = nullptr;
  int tx = 0, ty = 0;
  if ((action.flags & kActFlagById) != 0) {
    if (node != nullptr) {
      tx = node->m_nTileX;
      ty = node->m_nTileY;
    } else {
      int dx = 0, dy = 0;
      DirectionToStep(action.direction, dx, dy);
      tx = x + dx;
      ty = y + dy;
    }
  } else if (node != nullptr && node->m_record.deadByte == 0) {
    tx = node->m_nTileX;
    ty = node->m_nTileY;
  } else if (registry != nullptr && action.targetId != 0 && (good = registry->GetGood(action.targetId)) != nullptr) {
    tx = good->m_nTileX;
    ty = good->m_nTileY;
  } else {
    // Clearing the id in the last command too stops ContinueSelfAction from repeating an attack
    // whose target is gone.
    self.m_lastCommand.targetId = 0;
    action.targetId = 0;
    return;
  }
  if (good != nullptr) {
    // An item within one tile, the own tile included, is picked up without an animation, so the
    // gate is opened again at once. One farther away falls through to the approach below.
    if (Chebyshev(tx, ty, m_nOwnX, m_nOwnY) <= 1) {
      self.m_action.Start(nullptr, 0, 1, 0);
      self.GetPendingCommand().Clear();
      m_nStepWait = 0;
      Send([&](CGameControl& control) { control.SEND_Object_Pickup(tx, ty); });
      return;
    }
  } else if (node != nullptr && IsChestLooks(node->m_record.looks.body)) {
    // A chest is asked to open at once, however far away it stands.
    self.m_action.Start(nullptr, 0, 1, 0);
    self.GetPendingCommand().Clear();
    OpenChest(*node);
    return;
  } else if (Chebyshev(tx, ty, x, y) <= 1) {
    if (self.m_record.looks.kind == kLooksNoAttack) return;
    int style = 0;
    const int magic = AttackSkill(action.magicId, node, style);
    StartOwnAttack(action.targetId, tx, ty, style, magic);
    CountNewbieAttack();
    return;
  }
  // PlayerMove rewrites the kind and target of what it is given, so it gets a copy. One call makes
  // one step; while the last command still holds the attack and its target remains,
  // ContinueSelfAction can queue it again for the next.
  SNextAction approach = action;
  approach.targetX = tx;
  approach.targetY = ty;
  PlayerMove(approach, x, y, CanRunFar() ? 3 : CanRun() ? 2 : 1, true);
}

void CGameWnd::OpenChest(const CSimpleCharacter& chest) {
  TRACE_SCOPE("CGameWnd::OpenChest");
  const std::string name = chest.GetName();
  for (const NamedChest& named : kNamedChests) {
    // Only names in the table need a key and a free slot. Other chests are passed straight to the
    // server.
    if (name != named.name) continue;
    if (CCtrlGoodIcon::FindGoodByStdModeShape(CCtrlGoodIcon::kPackWholeBag, kKeyKind, named.keyShape) == nullptr) {
      g_AutoTip.AddSystemTip(named.noKey);
      return;
    }
    if (CSelfHelper::IsBagFull()) {
      g_AutoTip.AddSystemTip(kChestBagFull);
      return;
    }
    break;
  }
  Send([&](CGameControl& control) {
    MsgHeader header{};
    header.value = static_cast<std::int32_t>(chest.GetId());
    control.SEND_OPEN_TREASURE(header, nullptr, 0);
  });
}

// Returns the skill number to send with the blow, or 0 for a plain one, and sets the style in
// either case. Only class 0 gets skills and styles; outside the PK state its style starts as a
// random 0 to 2, which a skill then replaces.
int CGameWnd::AttackSkill(int magic, const CSimpleCharacter* target, int& style) const {
  TRACE_SCOPE("CGameWnd::AttackSkill");
  const CCharacter& self = GetSelfCharacter();
  style = 0;
  if (self.m_record.classId != 0) return 0;
  if (!CPKMgr::IsPKState(static_cast<int>(self.m_record.pkState)))
    style = std::rand() % 3;
  if (self.m_record.looks.weapon == 0) return 0;
  switch (magic) {
    case kSkillWhirl:
      style = 2;
      break;
    case kSkillThrust:
      style = 1;
      break;
    case kSkillSweep:
      style = 0;
      // The sweep is not used against players; the blow goes out as a plain one with style 0.
      if (target != nullptr && target->GetKind() == kNodePlayer) return 0;
      break;
    default:
      return 0;
  }
  const MagicEntry* entry = GetMagicDataMgr().Find(magic, 1);
  // Mana must exceed the cost: a cost of 10 with 10 mana left gives a plain blow, though the style
  // chosen above stays.
  return entry != nullptr && entry->record.mpCost < self.m_record.mp ? magic : 0;
}

void CGameWnd::StartOwnAttack(DWORD target, int x, int y, int style, int magic) {
  CCharacter& self = GetSelfCharacter();
  const int fromX = self.GetTileX();
  const int fromY = self.GetTileY();
  SNextAction attack{};
  attack.kind = kActAttack;
  attack.targetId = target;
  attack.targetX = x;
  attack.targetY = y;
  self.m_action.Start(&attack, 0, 1, AttackPace(self));
  const int direction = GetDirection8(x, y, fromX, fromY);
  self.m_action.startX = fromX;
  self.m_action.startY = fromY;
  self.m_action.startDir = direction;
  self.SetDirection(static_cast<BYTE>(direction));
  m_nStepWait = self.m_action.frameCount;
  Send([&](CGameControl& control) {
    control.SEND_Player_Attack(direction, static_cast<std::int32_t>(target), magic, style);
  });
  // The whirl's effect is shown together with the prediction, without waiting for the server's
  // answer.
  if (magic == kSkillWhirl)
    CreateMagicWithNumber(kSkillWhirl, self.m_record.id, target, 0, 0);
}

void CGameWnd::CountNewbieAttack() {
  const CharacterRecord& record = GetSelfCharacter().m_record;
  if (record.classId != kClassMage || record.level >= kNewbieLevels || (record.statusMask2 & kFlagNewbieHints) == 0)
    return;
  // The counter advances before the test, so the help comes at attacks 6, 12 and so on. Only
  // attacks that pass the conditions above are counted.
  if (++m_nOwnAttacks % kAttacksPerHint != 0 || g_pClientData == nullptr) return;
  if (g_pClientData->m_importHelpMgr.AddImportHelp(kCastingHelp, kCastingHelpPart, kUrgentCastingHelp))
    RootWndMsg(kCmdImportHelpQ, kUrgentCastingHelp);
}

void CGameWnd::ExecuteDeath(SNextAction& action) {
  TRACE_SCOPE("CGameWnd::ExecuteDeath");
  CCharacter& self = GetSelfCharacter();
  // Here the figure is already dead, or the action is marked with magicId 1: queued actions are
  // flushed and the fall's effect and menu are left out. The other branch handles a death
  // happening now.
  if (action.magicId == 1 || self.HasState(kStateDead)) {
    self.FlushActions(1);
    action.magicId = 1;
  } else {
    GetAutoPickMgr().SetAutoFlagOn(kHandsFreeMaster, false);
    CreateMagicWithNumber(kDeathEffect, self.m_record.id, self.m_record.id, 0, 0);
    // Clears the low 16 state bits and keeps the high ones: 0x2001028 becomes 0x2000000.
    self.m_record.state &= 0xFFFF0000u;
    RootWndMsg(kCmdSystemWnd, kOpenSystemPage);
    RootWndMsg(kCmdSystemChild, kOpenSystemPage);
  }
  self.m_action.Start(&action, 0, 1, 0);
}

// Takes at most one action from the queue and starts it, once the frames of the previous step have
// passed. The tests before the pop leave the queue as it is; an action refused after the pop is
// lost, apart from its hits.
void CGameWnd::PlayerDoNextStep() {
  TRACE_SCOPE("CGameWnd::PlayerDoNextStep");
  CCharacter& self = GetSelfCharacter();
  if (m_nStepFrames < m_nStepWait) return;
  const int source = self.GetActionSource();
  if (source == 0) return;
  if ((self.m_record.state & kStateHoldSteps) != 0 && !((self.m_record.state & kStateServerOnly) != 0 && source == 4))
    return;
  self.ClrMagicCase();
  SNextAction next{};
  if (self.PopSNextAction(&next) == 0) return;
  const bool own = (next.flags & kActFlagServer) == 0;
  // busyByte refuses attacks and magic from the server as well as own ones. The pause after a
  // magic request holds only own moves; a tick of 0 means no request is open, and the unsigned
  // subtraction stays right when GetTickCount wraps around.
  if ((self.m_record.busyByte != 0 && (next.kind == kActAttack || next.kind == kActMagic)) ||
      (IsOwnMove(next) && self.m_dwMagicRequestTick != 0 &&
       GetTickCount() - self.m_dwMagicRequestTick < kMagicStepPause)) {
    // The refused action's hits are still shown, as nothing else would deliver them once it is
    // popped.
    ApplyTargetData(next.hitChain);
    return;
  }
  // Both counters are reset before the switch because the branches set m_nStepWait for the action
  // they start.
  m_nStepWait = 0;
  m_nStepFrames = 0;
  const int x = self.GetTileX();
  const int y = self.GetTileY();
  switch (next.kind) {
    case kActWalk:
      if (own)
        PlayerMove(next, x, y, 1, false);
      else
        ExecuteServerWalk(next);
      break;
    case kActRun:
    case kActRouteStep:
      if (own)
        PlayerMove(next, x, y, CanRunFar() ? 3 : CanRun() ? 2 : 1, false);
      else
        self.m_action.Start(&next, 0, 1, 0);
      break;
    case kActAttack:
      if (own)
        ExecuteAttack(next);
      else
        self.m_action.Start(&next, 0, 1, 0);
      break;
    case kActMagic:
      if (own)
        ExecuteMagic(next);
      else
        self.m_action.Start(&next, 0, 1, 0);
      break;
    case kActHurt:
      self.m_action.Start(&next, 0, 1, 0);
      m_nStepWait = self.m_action.frameCount;
      break;
    case kActDeath:
      ExecuteDeath(next);
      break;
    case kActFace:
      self.m_action.Start(&next, 0, 1, 0);
      // Facing has no lasting action: the state is put back to idle with the kind kept in value,
      // and the gate stays open.
      self.m_action.kind = kActIdle;
      self.m_action.value = kActFace;
      m_nStepWait = 0;
      Send([&](CGameControl& control) { control.SEND_Player_Face_Action(kActFace, self.m_record.direction, 0); });
      break;
    case 9:
    case 10:
    case kActDance:
      self.m_action.Start(&next, 0, 1, 0);
      m_nStepWait = 0;
      Send([&](CGameControl& control) { control.SEND_Player_Face_Action(next.kind, self.m_record.direction, 0); });
      break;
    case kActState11:
    case kActState12:
    case kActState14:
      self.m_action.Start(&next, 0, 1, 0);
      m_nStepWait = 0;
      break;
    case kActPlace:
      break;
    default:
      self.m_action.Start(&next, 0, 1, 0);
      break;
  }
  // The hits of a started server action land with it; any other chain is shown now.
  if (!own && self.m_action.kind != kActIdle && self.m_action.hitChain == nullptr) self.m_action.TakeTargets(next);
  ApplyTargetData(next.hitChain);
}

void CGameWnd::PendTowardMouse(int kind, int stride) {
  int x = 0, y = 0;
  // If the straight stride is blocked, the tile under the mouse becomes the goal, so that
  // PlayerMove can search a way around the obstacle.
  if (GoTileXY(0, 0, x, y, stride) == 0) {
    const POINT tile = MouseTile(m_nMouseX, m_nMouseY);
    x = tile.x;
    y = tile.y;
  }
  SNextAction& pending = GetSelfCharacter().GetPendingCommand();
  pending.kind = kind;
  pending.targetX = x;
  pending.targetY = y;
}

// Runs at the end of an own action. 0 means the current action goes on, held in a pose or
// restored; 1 means it is over, and the next command may have been queued from the held buttons or
// the last command.
int CGameWnd::ContinueSelfAction() {
  TRACE_SCOPE("CGameWnd::ContinueSelfAction");
  CCharacter& self = GetSelfCharacter();
  SActionState& action = self.m_action;
  if (self.HasState(kStatePosture)) {
    // Holds the animation a third of the way through: with 12 frames it stays on frame 4.
    action.frame = action.frameCount / 3;
    return 0;
  }
  if (self.HasState(kStateForce12)) {
    action.frameCount = 16 * action.base;
    action.frame = action.frameCount / 2;
    return 0;
  }
  self.ClrMagicCase();
  if (action.kind == kActHurt && self.m_nActionSaved != 0) {
    self.RestoreSavedAction();
    if (action.kind != kActIdle) {
      // The interrupted action resumes in the middle, so the gate's counters are taken from it;
      // otherwise the next step could start before it has finished.
      m_nStepFrames = action.frame;
      m_nStepWait = action.frameCount;
      return 0;
    }
  }
  const bool server = (action.flags & kActFlagServer) != 0;
  if ((action.kind == kActWalk || action.kind == kActRun) && !server) {
    if (CMapArray* registry = FindMapArray()) {
      // Gold is picked up in passing after an own step. The request names only the tile, so one
      // message is enough and the loop stops at the first match.
      for (const auto& [id, good] : registry->GetGoods()) {
        if (good->m_nTileX == m_nOwnX && good->m_nTileY == m_nOwnY && std::strcmp(good->m_szName, kGoldName) == 0) {
          Send([&](CGameControl& control) { control.SEND_Object_Pickup(m_nOwnX, m_nOwnY); });
          break;
        }
      }
    }
  } else if (action.kind == kActWalk && server && (action.detail == 3 || action.detail == 4)) {
    // These server walks show their hits when the movement has ended.
    ApplyTargetData(action.hitChain);
  }
  SNextAction& pending = self.GetPendingCommand();
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  if (m_bLButtonHeld != 0 && !shift) {
    // The left button queues a walk only if nothing is waiting, while the run inputs below replace
    // whatever is pending.
    if (pending.kind == kActIdle) PendTowardMouse(kActWalk, 1);
  } else if (m_bRButtonHeld != 0 || m_bRunInput != 0 || m_bMoveLatch != 0) {
    if (IHouseView* house = GetShownHouseView(); house != nullptr && house->IsPlacing()) return 1;
    // The stride here only sets how far ahead the goal lies. The gate decides again when it takes
    // the command, and falls to stride 1 if CanRun fails.
    PendTowardMouse(kActRun, CanRunFar() ? 3 : 2);
  } else {
    const SNextAction& last = self.GetLastCommand();
    if (last.kind == kActAttack && last.targetId != 0) {
      CMapArray* registry = FindMapArray();
      const CSimpleCharacter* node = registry != nullptr ? registry->GetCharacter(last.targetId) : nullptr;
      // An attack is repeated while its target lives and automatic play is off. The item test
      // below does not depend on automatic play.
      const bool living = node != nullptr && node->m_record.deadByte == 0 && !node->HasState(kStateDead) &&
                          !GetAutoPlay().IsActive();
      if (living || (registry != nullptr && registry->GetGood(last.targetId) != nullptr)) pending = last;
    } else if (last.kind == kActRouteStep) {
      // A route continues until another command is waiting; the route is then forgotten so that it
      // does not resume afterwards.
      if (pending.kind == kActIdle)
        pending = last;
      else
        self.m_lastCommand.Clear();
    }
  }
  return 1;
}
