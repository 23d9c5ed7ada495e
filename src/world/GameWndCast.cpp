// The own character's cast, taken as its next step: a target that is not on the map, or that
// does not stand on one of the eight lines through the own tile, is approached first; a cast
// in the facing direction aims at the tile ahead; a skill under the arena rules checks its
// target and range again; the request goes out and the effect (or the skill's stage) shows at
// once; the two charges turn into a chase.
#include <cstdlib>

#include "core/Directions.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "ui/MainWin.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MagicShowControl.h"
#include "world/MagicStage.h"
#include "world/MagicView.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kMagicRush = 36;
constexpr int kMagicSpirit = 37;
constexpr int kMagicLure = 34;
constexpr int kLureFrames = 36;
// The definition flag of the skills under the arena rules: their target and range are checked
// again when the cast is taken.
constexpr DWORD kDefArenaRules = 0x1;
// The request of the spirit skill released by its cast.
constexpr int kSpiritReleased = 1;

bool OnEightLines(int x, int y, int tx, int ty) {
  const int dx = std::abs(tx - x);
  const int dy = std::abs(ty - y);
  return dx == 0 || dy == 0 || dx == dy;
}

// The effect a cast shows at once: the two snowball goods throw the snowball's.
int CastEffect(int magic) { return magic == 104 || magic == 105 ? 101 : magic; }

// The skills held while they last (the right button does not run meanwhile), and the looping
// posture.
bool IsChannelled(const SNextAction& action) { return IsMagicKind12To14(action.magicId) || action.value == 1; }

DWORD SelectedActor() { return g_pControl != nullptr ? g_pControl->HoveredObjectId() : 0; }

}  // namespace

void CGameWnd::ChaseTarget(DWORD target) {
  TRACE_SCOPE("CGameWnd::ChaseTarget");
  m_chase.armed = 1;
  SNextAction& pending = GetSelfCharacter().GetPendingCommand();
  if (pending.kind != kActIdle || target == 0) return;
  pending.Clear();
  pending.kind = kActAttack;
  pending.targetId = target;
  PlayerDoNextStep();
}

void CGameWnd::ExecuteMagic(SNextAction& action) {
  TRACE_SCOPE("CGameWnd::ExecuteMagic");
  CCharacter& self = GetSelfCharacter();
  const int x = self.GetTileX();
  const int y = self.GetTileY();
  const int magic = action.magicId;
  if (magic == kMagicCharge) action.targetId = m_chase.active != 0 && m_chase.id != 0 ? m_chase.id : SelectedActor();
  int tx = action.targetX;
  int ty = action.targetY;
  if (action.targetId != 0) {
    int px = 0, py = 0;
    getXYFromID(action.targetId, tx, ty, px, py);
  }
  // Off the map, or off the lines the cast can fly along: the target is approached first.
  if (tx == -1 || !OnEightLines(x, y, tx, ty)) {
    ChaseTarget(action.targetId);
    return;
  }
  if (IsFrontMagicKind(magic)) {
    int dx = 0, dy = 0;
    DirectionToStep(self.m_record.direction & 7, dx, dy);
    tx = x + dx;
    ty = y + dy;
  } else if (tx != x || ty != y) {
    self.SetDirection(static_cast<BYTE>(GetDirection8(tx, ty, x, y)));
  }
  CMagicDataMgr& book = GetMagicDataMgr();
  if (const MagicDef* def = book.GetMagicDef(magic); def != nullptr && (def->flags & kDefArenaRules) != 0) {
    CMapArray* registry = FindMapArray();
    const CSimpleCharacter* node = registry != nullptr ? registry->GetCharacter(action.targetId) : nullptr;
    const SimpleCharacterRecord* target = node != nullptr ? &node->m_record : nullptr;
    const DWORD now = GetTickCount();
    if (!book.CheckCastTarget(magic, def, now, action.targetId, target) || book.CheckRange(magic, def, now, x, y, tx, ty))
      return;
  }
  const auto target = static_cast<std::int32_t>(action.targetId);
  if (magic == kMagicSpirit) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_Quest_Magic(kMagicSpirit, kSpiritReleased, 0);
  } else {
    if (!IsStageMagicKind(magic)) {
      if (magic_show_t* show = CreateMagicOnView(CastEffect(magic), 0, self.m_record.id, action.targetId)) {
        show->ref->targetX = static_cast<WORD>(tx);
        show->ref->targetY = static_cast<WORD>(ty);
      }
    }
    if (g_pGameControl != nullptr) {
      if (action.detail != 0)
        g_pGameControl->SEND_Player_Attack_Item(action.detail, magic, tx, ty, target);
      else
        g_pGameControl->SEND_Player_Attack_Magic(target, tx, ty, magic);
    }
  }
  if (magic == kMagicRush || magic == kMagicCharge) {
    ChaseTarget(action.targetId);
    return;
  }
  // The action keeps the target tile in its delta, as every cast does; its value is the
  // channel flag.
  action.targetX = tx;
  action.targetY = ty;
  SActionState& state = self.m_action;
  state.Start(&action, 0, 1, 0);
  state.startX = x;
  state.startY = y;
  state.deltaX = tx;
  state.deltaY = ty;
  if (IsStageMagicKind(magic)) StartStageToward(self.m_record.id, magic, tx, ty);
  if (IsChannelled(action)) {
    state.value = 1;
    state.frameCount = state.frameCount * 9 / 2;
  }
  if (magic == kMagicLure) state.frameCount = kLureFrames * GetFrameFactor();
  m_nStepWait = state.frameCount;
  if (const int glow = ClassCastGlow(self.m_record.classId, magic); glow != 0)
    CreateMagicWithNumber(glow, self.m_record.id, self.m_record.id, 0, 0);
}
