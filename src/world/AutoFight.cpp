// The fighting and gathering half of the hands-free assistant: target choice over the rings
// around the own tile, the attackers that hit the own character, the skill chosen by counting
// monsters in the eight directions, the own character's next command, ground items picked up
// and walked to, and roaming by the patrol walker's mode.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "world/AutoPlay.h"
#include "world/MagicShowControl.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/PathFinder.h"
#include "world/PatrolWalker.h"
#include "world/SelfHelper.h"
#include "world/XmlAutoPickMgr.h"

namespace {

// Indexed by direction: 0 is up, since y grows downwards, and the index runs clockwise, so d + 4
// faces the opposite way. Wrap an index through Direction before using it here.
constexpr int kOffsets[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
// IsHuntTarget matches these as prefixes, so a name that carries a suffix after one of them is
// refused too.
const char* const kExcluded[] = {"戟兵卫",         "弓兵卫",           "千年守",           "神秘岛守护兽",
                                 "海底守护神怪",   "邪恶的狼",         "日月湖守护神怪",   "水晶宫守护神怪",
                                 "金宝箱"};
// Escaped convicts carry this anywhere in their names; they are never hunted.
constexpr char kConvict[] = "逃犯";
// Compared with the whole name, unlike kExcluded: a longer name that merely begins this way is not
// refused by this list.
const char* const kChests[] = {"赤金宝箱", "赤铜宝箱"};
// Searched for anywhere in the target's name by the class-1 branch of AutoFight, which approaches
// to within 2 tiles before casting at it.
constexpr char kMinerRat[] = "矿工鼠";
constexpr int kFrameSkillUsed = 1305;
// The four kStamp values pick which time stamp of CMagicShowControl mustWait in AutoFight reads.
constexpr int kStampWalk = 1;
constexpr int kStampRun = 2;
constexpr int kStampAttack = 3;
constexpr int kStampMagic = 4;
constexpr int kCommandAttack = 3;
constexpr int kCommandCast = 4;
// Bounds the random tiles tried in one call of Roam, so a mostly blocked map costs at most 20
// draws and path requests.
constexpr int kRoamTries = 20;
constexpr int kSwitchSkill = 50;
// Milliseconds between two random walks, counted from the last one that was actually started.
constexpr DWORD kRoamGap = 8000;



// A text shorter than the prefix compares unequal, and position 0 is valid even for an empty
// string, so no length check is needed.
bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The % of C++ keeps the sign of its left side: -1 % 8 is -1, and adding 8 before the second %
// gives 7. CountArc relies on this for the side left of direction 0.
int Direction(int d) { return ((d % 8) + 8) % 8; }

// Calls visit(x, y) for the cells of the ring of radius r around (px, py) in scan order (top
// row, bottom row, left column, right column) until it answers true; true when it did.
template <typename Visit>
bool ForEachRingCell(int px, int py, int r, Visit visit) {
  // Without this case the top and bottom rows would coincide and the single cell would be visited
  // twice.
  if (r == 0) return visit(px, py);
  for (int x = px - r; x <= px + r; ++x)
    if (visit(x, py - r)) return true;
  for (int x = px - r; x <= px + r; ++x)
    if (visit(x, py + r)) return true;
  // The columns leave out the corners, which the two rows have already covered. For r = 1 that
  // makes 3 + 3 + 1 + 1 = 8 visits, one for each cell.
  for (int y = py - r + 1; y <= py + r - 1; ++y)
    if (visit(px - r, y)) return true;
  for (int y = py - r + 1; y <= py + r - 1; ++y)
    if (visit(px + r, y)) return true;
  return false;
}

// Rings near the map's edge reach negative coordinates, which are answered with null here. Callers
// must accept null and still compare each node's tile with the cell they asked for.
const CMapArray::Bucket* BucketOf(int x, int y) {
  CMapArray* registry = FindMapArray();
  if (registry == nullptr || x < 0 || y < 0) return nullptr;
  return &registry->GetBucket(x, y);
}

// Map tile of the own character: the window's origin plus the start inside the window, so origin
// 100 and start 20 give 120. IsTargetReachable does the reverse for the goal.
int OwnX(const SearchWindowRec& view) { return view.originX + view.startX; }
int OwnY(const SearchWindowRec& view) { return view.originY + view.startY; }

}  // namespace

// Holds for a registered, living character that nobody has attacked yet or that the own character
// attacked last. Id 0 and a missing registry give false.
bool CAutoPlay::IsValidCharacter(DWORD id) const {
  const CMapArray* registry = FindMapArray();
  const CSimpleCharacter* character = registry != nullptr && id != 0 ? registry->GetCharacter(id) : nullptr;
  if (character == nullptr || character->m_record.deadByte != 0) return false;
  const DWORD owner = character->GetLastAttacker();
  return owner == 0 || owner == SelfRecord().id;
}

// Used by FindNearestTarget on the rest of a ring after a target is chosen, so a boss at the same
// distance still arms the leaf although it is not picked.
void CAutoPlay::BossCheck(const CSimpleCharacter* character) {
  if (character == nullptr || character->GetKind() != kNodeMonster || character->m_record.deadByte != 0) return;
  if ((character->m_record.flagWord & kSimpleFlagBoss) != 0 && GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kUseLeaf))
    ArmLeafIfUsable();
}

// Decides by kind, name, colour, flags and level, and is not a pure test: it can arm the leaf
// while judging. Ownership and reachability are left to IsHuntable, and the order of the checks
// below matters.
bool CAutoPlay::IsHuntTarget(const CSimpleCharacter* character) {
  if (character == nullptr || character->GetKind() != kNodeMonster || character->m_record.deadByte != 0) return false;
  const std::string name = character->GetName();
  if (std::any_of(std::begin(kChests), std::end(kChests), [&name](const char* chest) { return name == chest; }))
    return false;
  const BYTE kind = character->m_record.nameColour;
  if (kind != 255 && kind != 251) return false;
  // The leaf counts only when its setting is on and a usable one is in the bag; otherwise bosses
  // are hunted like other monsters.
  const bool leafOn =
      GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kUseLeaf) && FindUsableBagItem(kLeafItem) != nullptr;
  const WORD flags = character->m_record.flagWord;
  // Tested before the plate flag and the excluded names, so with no leaf at hand a boss is a
  // target whatever those would say. With a leaf it is refused and the leaf armed.
  if ((flags & kSimpleFlagBoss) != 0) {
    if (!leafOn) return true;
    ArmLeafIfUsable();
    return false;
  }
  if ((flags & kSimpleFlagPlate) != 0) return false;
  if (std::any_of(std::begin(kExcluded), std::end(kExcluded), [&name](const char* prefix) { return StartsWith(name, prefix); }) ||
      GbkContains(name, kConvict))
    return false;
  // A much stronger monster arms the leaf but stays a target: at own level 40, level 44 does this
  // and level 43 does not.
  if (character->m_record.level > SelfRecord().level + 3 && leafOn) ArmLeafIfUsable();
  return true;
}

// Adds to IsHuntTarget the claim by the last attacker and the one id noted by MarkUnreachable,
// which is refused until kUnreachableFor has passed.
bool CAutoPlay::IsHuntable(const CSimpleCharacter* character) {
  if (!IsHuntTarget(character)) return false;
  const DWORD owner = character->GetLastAttacker();
  if (owner != 0 && owner != SelfRecord().id) return false;
  return !(character->GetId() == m_dwUnreachableId && TickGap(GetTickCount(), m_dwUnreachableTick) < kUnreachableFor);
}

// Returns the first character in the bucket's chain that stands on this tile and passes the
// filter, or 0. The filter may have side effects, as IsHuntTarget does.
DWORD CAutoPlay::FindCharacterInCell(int x, int y, Filter filter) {
  const CMapArray::Bucket* bucket = BucketOf(x, y);
  for (CSimpleCharacter* c = bucket != nullptr ? bucket->firstCharacter : nullptr; c != nullptr; c = c->m_pNext)
    if (c->m_nTileX == x && c->m_nTileY == y && (this->*filter)(c)) return c->GetId();
  return 0;
}

// For a character the registry knows, x and y are refreshed to its present tile. For an unknown
// one they are input: the last seen tile decides whether the target is kept.
bool CAutoPlay::CheckTarget(DWORD& id, int& x, int& y) {
  TRACE_SCOPE("CAutoPlay::CheckTarget");
  if (id == 0) {
    x = y = 0;
    return false;
  }
  const CMapArray* registry = FindMapArray();
  const CSimpleCharacter* character = registry != nullptr ? registry->GetCharacter(id) : nullptr;
  if (character != nullptr) {
    if (!IsValidCharacter(id)) return false;
    x = character->m_nTileX;
    y = character->m_nTileY;
    return true;
  }
  // An unregistered target is kept while its last tile is 7 to 30 away: last seen 9 tiles off it
  // stays, at 5 it is given up.
  const int distance = Chebyshev(x, y, GetSelfCharacter().GetTileX(), GetSelfCharacter().GetTileY());
  return distance >= 7 && distance <= 30;
}

void CAutoPlay::SetTarget(DWORD id, int x, int y) {
  // Must run before m_dwTarget is overwritten. Only a target under attack that gives way to a
  // different one is remembered; clearing with id 0 remembers nothing.
  if (id != 0 && m_dwTarget == m_dwAttacked && m_dwTarget != id) m_dwPreviousTarget = m_dwTarget;
  m_dwTarget = id;
  m_nTargetX = x;
  m_nTargetY = y;
}

// Clears the memory on reading, so a former target is offered once, and only if it is still valid.
DWORD CAutoPlay::TakePreviousTarget() {
  const DWORD previous = m_dwPreviousTarget;
  m_dwPreviousTarget = 0;
  return IsValidCharacter(previous) ? previous : 0;
}

// There is one slot, so marking a second monster makes the first huntable again at once.
void CAutoPlay::MarkUnreachable(DWORD id) {
  if (m_dwTarget == id) m_dwTarget = 0;
  m_dwUnreachableId = id;
  m_dwUnreachableTick = GetTickCount();
}

// Leaves the goal set in the caller's view, relative to the window's origin. Neighbouring tiles
// pass without a search; for others the finder is created on first need and then reused.
bool CAutoPlay::IsTargetReachable(SearchWindowRec& view, int x, int y) {
  view.goalX = x - view.originX;
  view.goalY = y - view.originY;
  if (Chebyshev(x, y, OwnX(view), OwnY(view)) <= 1) return true;
  if (!m_pReachFinder) m_pReachFinder = std::make_unique<CPathFinder>();
  // The view's own search, stopping short: a monster's tile is occupied (blocked in the flag
  // grid), so it is reachable when a free tile beside it is.
  PathPoint next;
  return m_pReachFinder->SearchWindow(view, next, true, true);
}

// Walks the rings outwards and takes the first huntable monster in scan order, so of several at
// equal distance the top row wins. When none is found id is 0 and x and y are left as they were.
bool CAutoPlay::FindNearestTarget(SearchWindowRec& view, DWORD& id, int& x, int& y, int firstRing, bool reach) {
  TRACE_SCOPE("CAutoPlay::FindNearestTarget");
  id = 0;
  const int px = OwnX(view);
  const int py = OwnY(view);
  CMapArray* registry = FindMapArray();
  for (int r = std::max(firstRing, 0); r <= kLastRing && id == 0; ++r) {
    ForEachRingCell(px, py, r, [&](int cx, int cy) {
      // A target is already chosen, yet the visitor keeps answering false so that the rest of this
      // ring is checked for bosses. The outer loop then stops before the next ring.
      if (id != 0) {
        const CMapArray::Bucket* bucket = BucketOf(cx, cy);
        for (CSimpleCharacter* c = bucket != nullptr ? bucket->firstCharacter : nullptr; c != nullptr; c = c->m_pNext)
          if (c->m_nTileX == cx && c->m_nTileY == cy) BossCheck(c);
        return false;
      }
      const DWORD found = FindCharacterInCell(cx, cy, &CAutoPlay::IsHuntable);
      if (found == 0) return false;
      // Path searches are saved where possible: none for rings 0 and 1, from ring 2 if the caller
      // asks for reach, and from ring 10 regardless. With reach false a monster at ring 6 is taken
      // untested; one at ring 12 is searched for.
      if (r >= 2 && (reach || r >= 10) && !IsTargetReachable(view, cx, cy)) return false;
      id = found;
      const CSimpleCharacter* character = registry != nullptr ? registry->GetCharacter(found) : nullptr;
      x = character != nullptr ? character->m_nTileX : cx;
      y = character != nullptr ? character->m_nTileY : cy;
      return false;
    });
  }
  return id != 0;
}

void CAutoPlay::RegisterAttacker(DWORD id) {
  TRACE_SCOPE("CAutoPlay::RegisterAttacker");
  const CMapArray* registry = FindMapArray();
  if (!IsValidCharacter(id) || registry == nullptr || !IsHuntable(registry->GetCharacter(id))) return;
  // The whole table is checked for the id before a slot is taken, otherwise an earlier free slot
  // would give one attacker two entries.
  for (Attacker& attacker : m_attackers) {
    if (attacker.id == id) return;
  }
  for (Attacker& attacker : m_attackers) {
    // Slots of dead, vanished or otherwise invalid attackers are reused. If every slot holds a
    // valid one, the new attacker is not recorded.
    if (attacker.id == 0 || !IsValidCharacter(attacker.id)) {
      attacker = {id, GetTickCount(), 0};
      return;
    }
  }
}

// Answers two questions: with an id, whether that monster is a listed and valid attacker; with 0,
// which listed attacker can be reached now. The second also empties stale slots and notes failed
// searches.
DWORD CAutoPlay::FindAttacker(DWORD id, SearchWindowRec& view, DWORD now) {
  TRACE_SCOPE("CAutoPlay::FindAttacker");
  if (id != 0) {
    for (const Attacker& attacker : m_attackers)
      if (attacker.id == id) return IsValidCharacter(id) ? id : 0;
    return 0;
  }
  const CMapArray* registry = FindMapArray();
  for (Attacker& attacker : m_attackers) {
    if (attacker.id == 0) continue;
    if (!IsValidCharacter(attacker.id)) {
      attacker = {};
      continue;
    }
    // An attacker that could not be reached is passed over until kUnreachableFor has gone by,
    // which spares a path search on each call.
    if (attacker.failedReach != 0 && TickGap(now, attacker.failedReach) <= kUnreachableFor) continue;
    // IsValidCharacter has just succeeded, which means the registry exists and knows this id, so
    // neither pointer needs a test.
    const CSimpleCharacter* character = registry->GetCharacter(attacker.id);
    if (IsTargetReachable(view, character->m_nTileX, character->m_nTileY)) {
      attacker.failedReach = 0;
      return attacker.id;
    }
    // Zero stands for no failure, so a tick count of exactly 0 is stored as 1.
    attacker.failedReach = std::max<DWORD>(now, 1);
  }
  return 0;
}

// Counts at most one monster per cell and passes over gaps. Direction 2 from (10,10) with depth 3
// looks at (11,10), (12,10) and (13,10); first becomes the nearest one found.
int CAutoPlay::CountLine(int direction, int x, int y, int depth, DWORD& first) {
  first = 0;
  int count = 0;
  const int d = Direction(direction);
  for (int k = 1; k <= depth; ++k) {
    const DWORD id = FindCharacterInCell(x + k * kOffsets[d][0], y + k * kOffsets[d][1], &CAutoPlay::IsHuntable);
    if (id == 0) continue;
    if (first == 0) first = id;
    ++count;
  }
  return count;
}

// Each step looks at the cell ahead and the two beside it. Direction 0 from (10,10) with depth 2
// covers (10,9), (9,9), (11,9), then (10,8), (9,8), (11,8), so the count is at most 6.
int CAutoPlay::CountArc(int direction, int x, int y, int depth, DWORD& first) {
  first = 0;
  int count = 0;
  const int d = Direction(direction);
  for (int k = 0; k < depth; ++k) {
    const int bx = x + k * kOffsets[d][0];
    const int by = y + k * kOffsets[d][1];
    // The middle cell comes first: if the cell directly ahead of the character is empty the whole
    // arc counts 0, and otherwise its monster becomes first.
    for (int side : {0, -1, 1}) {
      const int e = Direction(d + side);
      const DWORD id = FindCharacterInCell(bx + kOffsets[e][0], by + kOffsets[e][1], &CAutoPlay::IsHuntable);
      if (id == 0) {
        if (k == 0 && side == 0) return 0;
        continue;
      }
      if (first == 0) first = id;
      ++count;
    }
  }
  return count;
}

// Gives -1 for a skill switched off in the settings, 0 for one that can be used now, and otherwise
// the book's result, which must be read straight after CheckMana.
int CAutoPlay::SkillState(int skill) const {
  if (!GetAutoPickMgr().IsAutoMagicOn(skill)) return -1;
  CMagicDataMgr& book = GetMagicDataMgr();
  if (book.CheckMana(book.Find(skill, 1), true)) return 0;
  return book.GetLastResult();
}

// Only fills the pending command and records whom it is aimed at; m_dwAttacked is what later tells
// AutoFight that a fight has begun. Skill 0 sends no frame message.
void CAutoPlay::Attack(int direction, DWORD target, int skill, int flag) {
  SNextAction& command = GetSelfCharacter().GetPendingCommand();
  command.kind = kCommandAttack;
  command.flags = flag;
  command.targetId = target;
  command.magicId = skill;
  command.direction = direction;
  m_dwAttacked = target;
  g_pSelfData->m_dwCurTargetId = target;
  if (skill != 0) g_pSelfData->m_helper.PushFrameMsg(kFrameSkillUsed, 0, 0, nullptr);
}

// Unlike Attack, this carries the target's tile instead of a direction and also sets the locked
// target.
void CAutoPlay::CastAt(DWORD target, int x, int y, int skill) {
  SNextAction& command = GetSelfCharacter().GetPendingCommand();
  command.kind = kCommandCast;
  command.targetX = x;
  command.targetY = y;
  command.magicId = skill;
  command.targetId = target;
  m_dwAttacked = target;
  g_pSelfData->m_dwCurTargetId = target;
  g_pSelfData->m_dwLockedTargetId = target;
}

// The skill of a class-0 fighter: 60 for three or more in an arc of depth 2, 62 for more in a
// line of depth 3, 61 for more in an arc of depth 1 (a tie goes to the later skill once one is
// chosen); 0 with fewer than two anywhere. The skill goes in the direction that counted most,
// named for the first monster its scan met in any direction, starting from the facing one.
int CAutoPlay::ChooseSkill(int& direction, DWORD& target, int& flag) {
  struct Scan {
    int skill;
    int depth;
    bool line;
  };
  // The order is part of the rule, because a later entry wins a tie.
  static constexpr Scan kScans[] = {{60, 2, false}, {62, 3, true}, {61, 1, false}};
  const int px = GetSelfCharacter().GetTileX();
  const int py = GetSelfCharacter().GetTileY();
  const int facing = SelfRecord().direction;
  // Starting at 1 means the first skill chosen must count at least 2 monsters.
  int best = 1;
  int chosen = 0;
  for (const Scan& scan : kScans) {
    if (SkillState(scan.skill) != 0) continue;
    // Below any possible count, so the facing direction is taken first; the strict comparison
    // further down then keeps the earliest direction, clockwise from the facing one, when counts
    // are equal.
    int top = -1;
    int topDirection = facing;
    DWORD firstMet = 0;
    for (int i = 0; i < 8; ++i) {
      const int d = Direction(facing + i);
      DWORD first = 0;
      const int count = scan.line ? CountLine(d, px, py, scan.depth, first) : CountArc(d, px, py, scan.depth, first);
      if (firstMet == 0) firstMet = first;
      if (count > top) {
        top = count;
        topDirection = d;
      }
    }
    // If skill 60 counted 3, skill 62 also takes over with 3, but not with 2. While nothing is
    // chosen the count has to exceed best.
    const bool wins = chosen == 0 ? top > best : top >= best;
    if (!wins) continue;
    chosen = scan.skill;
    flag = scan.skill == 60 ? 0 : 1;
    direction = topDirection;
    target = firstMet;
    best = top;
  }
  CMagicShowControl& control = GetMagicShowControl();
  // All three bits are cleared before one is set, so no more than one of these skills stays on,
  // and none when 0 is returned.
  for (const Scan& scan : kScans) GetSelfCharacter().ClearSkillBit(control.GetMagicParam(scan.skill));
  if (chosen != 0) GetSelfCharacter().SetSkillBit(control.GetMagicParam(chosen));
  return chosen;
}

// Settles the target, collects items close by, may give way to a nearer item or monster, and then
// writes one command. kApproach means the target is too far or not yet known here, kWait that a
// gap since the last action is still running.
int CAutoPlay::AutoFight(SearchWindowRec& view) {
  TRACE_SCOPE("CAutoPlay::AutoFight");
  if (g_pSelfData == nullptr) return kNothing;
  const int px = OwnX(view);
  const int py = OwnY(view);
  const int facing = SelfRecord().direction;
  const int classId = SelfRecord().classId;
  const CMapArray* registry = FindMapArray();
  // Allows one ring search per call: whichever step runs FindNearestTarget first sets it, and the
  // later ones then skip theirs.
  bool searched = false;
  if (m_pPatrolWalker && m_pPatrolWalker->IsOnRoute()) return kNothing;
  // The two ids differ after SetTarget has moved on, or when ChooseSkill named another monster for
  // the blow; both are dropped so that a target is chosen afresh.
  if (m_dwAttacked != 0 && m_dwAttacked != m_dwTarget) m_dwAttacked = m_dwTarget = 0;
  if (!CheckTarget(m_dwTarget, m_nTargetX, m_nTargetY)) m_dwAttacked = m_dwTarget = 0;
  if (m_dwTarget == 0) {
    DWORD id = TakePreviousTarget();
    int x = 0, y = 0;
    if (id == 0) {
      // Class 1 can cast from a distance, so only the other classes demand a walkable way to a
      // monster from ring 2 on.
      FindNearestTarget(view, id, x, y, 1, classId != 1);
      searched = true;
    }
    const CSimpleCharacter* character = registry != nullptr && id != 0 ? registry->GetCharacter(id) : nullptr;
    if (character != nullptr)
      SetTarget(id, character->m_nTileX, character->m_nTileY);
    else
      SetTarget(0, 0, 0);
  }
  // Comes before the return for a missing target, so items within one tile are collected even when
  // there is nothing to fight.
  PickUpAround(view);
  if (m_dwTarget == 0) return kNothing;
  int dist = Chebyshev(m_nTargetX, m_nTargetY, px, py);
  const DWORD now = GetTickCount();

  // Only a distant target that is neither under attack nor a listed attacker may be put off for an
  // item.
  if (m_dwAttacked == 0 && dist > 3 && FindAttacker(m_dwTarget, view, now) == 0) {
    DWORD near = 0;
    int nx = 0, ny = 0;
    if (!searched) {
      FindNearestTarget(view, near, nx, ny, classId != 1 ? 1 : 0, false);
      searched = true;
    }
    DWORD item = 0;
    int ix = 0, iy = 0;
    if ((near == 0 || Chebyshev(nx, ny, px, py) > 3) && FindPickupTarget(view, item, ix, iy) &&
        Chebyshev(ix, iy, px, py) < dist) {
      // A reachable attacker goes before the item. Without one the call ends with kNothing, and
      // the item stays in m_dwPickupTarget.
      const DWORD attacker = FindAttacker(0, view, now);
      const CSimpleCharacter* character = registry != nullptr && attacker != 0 ? registry->GetCharacter(attacker) : nullptr;
      if (character == nullptr) return kNothing;
      SetTarget(attacker, character->m_nTileX, character->m_nTileY);
      dist = Chebyshev(m_nTargetX, m_nTargetY, px, py);
    }
  }

  // A nearer monster replaces the target: next to the player, or (without an attacked one)
  // nearer than the target and within the limit.
  const auto closer = [&](int limit) {
    if (dist <= 1 || searched) return;
    DWORD id = 0;
    int x = 0, y = 0;
    // The limit also tells the callers apart: 9 comes from the casting branch, which needs no
    // walkable way, while the melee call with 4 does.
    FindNearestTarget(view, id, x, y, 1, limit != 9);
    searched = true;
    if (id == 0 || id == m_dwTarget) return;
    const int d2 = Chebyshev(x, y, px, py);
    // With the target at 6 and another monster at 3, limit 4 switches as long as nothing is under
    // attack; once a fight has begun only a monster within 1 tile takes over.
    if (d2 < 2 || (m_dwAttacked == 0 && d2 < dist && d2 < limit)) {
      SetTarget(id, x, y);
      dist = d2;
    }
  };
  const auto mustWait = [&] {
    const CMagicShowControl& control = GetMagicShowControl();
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps around.
    const auto since = [&](int kind) { return now - static_cast<DWORD>(control.GetStamp(kind)); };
    return since(kStampWalk) < kWalkGap || since(kStampRun) < kWalkGap || since(kStampAttack) < kAttackGap ||
           since(kStampMagic) < kAttackGap;
  };

  bool timed = false;
  if (classId == 1) {
    closer(9);
    const CSimpleCharacter* target = registry != nullptr ? registry->GetCharacter(m_dwTarget) : nullptr;
    // CheckTarget may keep a target the registry no longer holds; there is nothing to cast at
    // then, so it is approached by its last tile.
    if (dist > 9 || target == nullptr) return kApproach;
    if (dist > 2 && target->GetName().find(kMinerRat) != std::string::npos) return kApproach;
    if (mustWait()) return kWait;
    timed = true;
    // Skill 6 is cast once per target: the id is stored with the cast, and later calls go on to
    // skill 2 until the target changes.
    if (m_dwLastSkill6Target != m_dwTarget && SkillState(6) == 0) {
      m_dwLastSkill6Target = m_dwTarget;
      CastAt(m_dwTarget, m_nTargetX, m_nTargetY, 6);
      return kActed;
    }
    const int state = SkillState(2);
    if (state == 0) {
      CastAt(m_dwTarget, m_nTargetX, m_nTargetY, 2);
      return kActed;
    }
    // State 2 ends the call without a command. Any other state but 0, including -1 for switched
    // off, falls through to the melee part below.
    if (state == 2) return kActed;
  }
  closer(4);
  if (dist > 1) return kApproach;
  // The casting branch has already passed this wait and must not be held up by a second one.
  if (!timed && mustWait()) return kWait;
  // Defaults for a plain blow or the switch skill; ChooseSkill changes direction, target and flag
  // only when it returns a skill.
  int direction = facing;
  DWORD target = m_dwTarget;
  int skill = 0;
  int flag = 0;
  if (classId == 0 && SelfRecord().looks.weapon != 0) {
    // The switch skill whose bit is the lowest one on among bits 1-7 is the one in use.
    if (GetMagicShowControl().GetStateMagic(GetSelfCharacter().m_dwSwitchMask) == kSwitchSkill) {
      skill = kSwitchSkill;
    } else if (const int chosen = ChooseSkill(direction, target, flag); chosen != 0) {
      skill = chosen;
    }
  }
  Attack(direction, target, skill, flag);
  return kActed;
}

bool CAutoPlay::IsPickedItem(const CSimpleGoodNode& item) const {
  return IsPicked(item.m_dwId, item.m_nTileX, item.m_nTileY, item.m_szName);
}

// Works on the whole pile of the tile, because a request names only the tile and not the item.
// True means requests were sent, not that the items have arrived.
bool CAutoPlay::PickUpAt(const CSimpleGoodNode& item) {
  TRACE_SCOPE("CAutoPlay::PickUpAt");
  const int x = item.m_nTileX;
  const int y = item.m_nTileY;
  if (Chebyshev(x, y, GetSelfCharacter().GetTileX(), GetSelfCharacter().GetTileY()) > 1) return false;
  if (!IsWantedGood(item.m_szName) || IsPickedItem(item)) return false;
  const CMapArray::Bucket* bucket = BucketOf(x, y);
  std::vector<const CSimpleGoodNode*> pile;
  for (const CSimpleGoodNode* good = bucket != nullptr ? bucket->firstGood : nullptr; good != nullptr; good = good->m_pNext) {
    // A good of another tile in the same bucket makes the call refuse the pickup.
    if (good->m_nTileX != x || good->m_nTileY != y) return false;
    pile.push_back(good);
  }
  // The lowest wanted item decides how deep to dig. In a pile of unwanted A, wanted B and unwanted
  // C this becomes 1: C and B are requested and A stays on the ground.
  int firstNoted = -1;
  std::vector<bool> noted(pile.size());
  for (std::size_t i = 0; i < pile.size(); ++i) {
    noted[i] = IsWantedGood(pile[i]->m_szName) && !IsPickedItem(*pile[i]);
    if (noted[i] && firstNoted < 0) firstNoted = static_cast<int>(i);
  }
  if (firstNoted < 0 || g_pGameControl == nullptr) return false;
  // Each request takes the top item of the pile: the last of the chain first.
  for (int i = static_cast<int>(pile.size()) - 1; i >= firstNoted; --i) {
    const CSimpleGoodNode& good = *pile[static_cast<std::size_t>(i)];
    g_pGameControl->SEND_Object_Pickup(x, y);
    // An unwanted item that had to come up first is also passed to AddDropped, before it is noted
    // as picked like the others.
    if (!noted[static_cast<std::size_t>(i)]) AddDropped(good.m_dwId, x, y, good.m_szName);
    AddPicked(good.m_dwId, x, y, good.m_szName);
  }
  return true;
}

void CAutoPlay::PickUpAround(SearchWindowRec& view) {
  TRACE_SCOPE("CAutoPlay::PickUpAround");
  if (!GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kPickAll) &&
      !GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kPickSelected))
    return;
  // Radii 0 and 1 make up the own tile and its eight neighbours, the reach PickUpAt accepts.
  for (int r = 0; r <= 1; ++r) {
    ForEachRingCell(OwnX(view), OwnY(view), r, [this](int x, int y) {
      const CMapArray::Bucket* bucket = BucketOf(x, y);
      for (const CSimpleGoodNode* good = bucket != nullptr ? bucket->firstGood : nullptr; good != nullptr;
           good = good->m_pNext) {
        // One successful PickUpAt deals with the whole pile, so the chain is left there; the
        // visitor still answers false to go on to the next cell.
        if (good->m_nTileX == x && good->m_nTileY == y && IsWantedGood(good->m_szName) && !IsPickedItem(*good) &&
            PickUpAt(*good))
          break;
      }
      return false;
    });
  }
}

// Chooses an item to walk to and keeps it in m_dwPickupTarget between calls, so the character does
// not waver between items. Nothing is chosen on a patrol route or with both pick settings off.
bool CAutoPlay::FindPickupTarget(SearchWindowRec& view, DWORD& id, int& x, int& y) {
  TRACE_SCOPE("CAutoPlay::FindPickupTarget");
  id = 0;
  if ((m_pPatrolWalker && m_pPatrolWalker->IsOnRoute()) ||
      (!GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kPickAll) &&
       !GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kPickSelected)))
    return false;
  const int px = OwnX(view);
  const int py = OwnY(view);
  const CMapArray* registry = FindMapArray();
  if (const CSimpleGoodNode* current = registry != nullptr && m_dwPickupTarget != 0 ? registry->GetGood(m_dwPickupTarget) : nullptr) {
    // PickUpAt refuses an item more than 1 tile away, which keeps it as the goal while it is under
    // 15 tiles off. Once it is in reach and requested, a new search begins.
    if (!PickUpAt(*current) && Chebyshev(current->m_nTileX, current->m_nTileY, px, py) < 15) {
      id = current->m_dwId;
      x = current->m_nTileX;
      y = current->m_nTileY;
      return true;
    }
  }
  m_dwPickupTarget = 0;
  // Starts at ring 2 because PickUpAround handles the nearer tiles.
  for (int r = 2; r <= kLastRing && id == 0; ++r) {
    ForEachRingCell(px, py, r, [&](int cx, int cy) {
      const CMapArray::Bucket* bucket = BucketOf(cx, cy);
      for (const CSimpleGoodNode* good = bucket != nullptr ? bucket->firstGood : nullptr; good != nullptr;
           good = good->m_pNext) {
        if (good->m_nTileX != cx || good->m_nTileY != cy || !IsWantedGood(good->m_szName) || IsPickedItem(*good))
          continue;
        // Everything in the pile shares this tile, so one failed search rules out the whole cell.
        if (!IsTargetReachable(view, cx, cy)) return false;
        id = good->m_dwId;
        x = cx;
        y = cy;
        return true;
      }
      return false;
    });
  }
  m_dwPickupTarget = id;
  return id != 0;
}

bool CAutoPlay::IsRoaming() const { return m_pPatrolWalker && !m_pPatrolWalker->GetLegs().empty(); }

// Starts the next walk by the walker's mode and returns whether one was started: 1 is random, 2
// and 3 let the walker plan, 4 and 5 follow patrol points.
bool CAutoPlay::Roam(int map, int x, int y, const CMapCellGrid* grid) {
  TRACE_SCOPE("CAutoPlay::Roam");
  if (!m_pPatrolWalker || grid == nullptr) return false;
  CPatrolWalker& walker = *m_pPatrolWalker;
  switch (walker.m_nMode) {
    case 1: {
      const DWORD now = GetTickCount();
      // Zero means no random walk has started yet, so the first one need not wait.
      if (m_dwLastRoam != 0 && TickGap(now, m_dwLastRoam) < kRoamGap) return false;
      const int width = grid->GetWidth();
      const int height = grid->GetHeight();
      if (width <= 0 || height <= 0) return false;
      for (int i = 0; i < kRoamTries; ++i) {
        const int gx = Rand() % width;
        const int gy = Rand() % height;
        if (gx == 0 || gy == 0) continue;
        // A goal must lie more than 8 tiles off on at least one axis and at most 64 on both. From
        // (100,100), (105,106) is too near, (170,100) too far and (105,120) fits.
        if (std::abs(gx - x) <= 8 && std::abs(gy - y) <= 8) continue;
        if (std::abs(gx - x) > 64 || std::abs(gy - y) > 64) continue;
        WalkDest goal{};
        goal.x = gx;
        goal.y = gy;
        // The cheap blocked test stands first so that WalkTo is asked only about free tiles.
        if (grid->IsBlocked(gx, gy) || !walker.WalkTo(map, x, y, goal, grid)) continue;
        // Stamped only after a walk has started, so a call that found no goal can be repeated
        // without waiting.
        m_dwLastRoam = now;
        return true;
      }
      return false;
    }
    case 2:
    case 3:
      return walker.Plan(grid->GetMapName(), map, x, y, grid, false);
    case 4:
    case 5: {
      // Without two points on this map the walker lays its own patrol over the whole map and
      // starts at the point nearest to the character; a map too blocked for a patrol sends the
      // walker back to random roaming.
      const std::vector<WalkDest>& points = walker.GetPoints();
      // Only the first point's map is compared; the list is taken to belong to one map as a whole.
      if (points.size() < 2 || points.front().map != map) {
        if (!walker.MakePatrolPoints(map, x, y, grid)) return false;
        return walker.WalkToPoint(static_cast<std::size_t>(walker.GetCurrentIndex()), map, x, y, grid);
      }
      // With m_nSecond at 1 the points are taken in order and wrap: of 5 points, index 4 leads to
      // 5 % 5 = 0. Any other value draws a point at random, possibly the current one.
      const std::size_t next = walker.m_nSecond == 1 ? static_cast<std::size_t>(walker.GetCurrentIndex() + 1) % points.size()
                                                      : static_cast<std::size_t>(Rand()) % points.size();
      return walker.WalkToPoint(next, map, x, y, grid);
    }
    default:
      return false;
  }
}

// Returns false only when the assistant is inactive. Otherwise it either marks the tile ahead as
// blocked or arms the leaf, and reports the matter as handled.
bool CAutoPlay::OnWalkerStuck(int x, int y, CMapCellGrid* grid) {
  TRACE_SCOPE("CAutoPlay::OnWalkerStuck");
  if (!IsActive()) return false;
  int blocked = 0;
  for (const auto& offset : kOffsets)
    if (grid != nullptr && grid->IsBlocked(x + offset[0], y + offset[1])) ++blocked;
  const int d = Direction(SelfRecord().direction);
  const int nx = x + kOffsets[d][0];
  const int ny = y + kOffsets[d][1];
  // With at least two free neighbours and a tile ahead that looks free, that tile is taken for the
  // obstacle. Stuck again on the same spot and facing, the character finds it blocked and the leaf
  // is used instead.
  if (grid != nullptr && blocked < 7 && !grid->IsBlocked(nx, ny)) {
    grid->SetBlocked(nx, ny);
    return true;
  }
  ArmLeafIfUsable();
  return true;
}
