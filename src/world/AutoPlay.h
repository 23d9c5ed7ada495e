// The hands-free assistant: while the player has switched hands-free play on it keeps the own
// character supplied and equipped without input. Ticked once a frame, on a schedule of tick
// counts it swaps worn-out equipment, drinks HP and MP potions, feeds the current pet, drops
// unwanted items, hands in the pet pack and merges item stacks, and uses the return item, the
// leaf and marbles. It stops itself with a reason that the character selection shows after the
// forced log-out, and keeps hourly statistics. Every effect is a request behind the submit
// guard of the own-character helper, or a frame message.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

class CGoodRecord;
class CMapCellGrid;
class CPathFinder;
class CPatrolWalker;
class CRouteWalker;
class CSimpleCharacter;
class CSimpleGoodNode;
struct SearchWindowRec;

// The distance between two tick counts, whichever is the later.
inline DWORD TickGap(DWORD a, DWORD b) { return std::min(a - b, b - a); }

// One remembered ground item: id, tile, name (always terminated) and the tick it was noted.
struct AutoPickRecord {
  std::int32_t id = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  char name[16] = {};
  DWORD tick = 0;
};

class CAutoPlay {
 public:
  static constexpr int kEquipSlots = 19;
  static constexpr int kPetPackSlots = 18;
  static constexpr DWORD kDrinkGap = 500;
  static constexpr DWORD kLeafIdle = 240000;
  // A worn slot whose swap was asked is left alone until the item-move result or this long.
  static constexpr DWORD kSwapHold = 5000;
  static constexpr std::size_t kPickedMax = 129;
  static constexpr std::size_t kDropMax = 33;
  static constexpr DWORD kDropWait = 2000;
  static constexpr const char* kReturnItem = "风归迷叶";
  static constexpr const char* kLeafItem = "幻迷叶";

  CAutoPlay();
  ~CAutoPlay();
  CAutoPlay(const CAutoPlay&) = delete;
  CAutoPlay& operator=(const CAutoPlay&) = delete;

  void Tick();
  bool IsActive() const;
  bool IsSwitchedOn() const { return m_bSwitchedOn; }
  void Switch(bool on);
  void Reset();
  void Release();
  void StopWithReason(int stop, int reason);
  int GetStopReason() const { return m_nStopReason; }
  const char* TakeStopReasonText();

  void SwapWornEquipment(bool force);
  // The server answered an item move: worn slots held back for a swap are released.
  void OnItemMoveResult();
  bool IsSlotHeld(int slot) const;
  void DrinkHP(int threshold);
  void DrinkMP(int threshold);
  void FeedPet(bool force);
  void TidyPetPack(bool force);
  void MergeStacks(bool force);

  void ResetStatistics();
  void AddKills(int n);
  void DrawStatistics();
  // The lines DrawStatistics draws (date, experience, kills, one per worn item).
  std::vector<std::string> StatisticsLines();
  void ToggleStatistics() { m_bShowStatistics = !m_bShowStatistics; }
  bool IsShowingStatistics() const { return m_bShowStatistics; }

  void OnPlayerMoved(int map, int x, int y, const CMapCellGrid* grid);
  bool TrySendItemUse(const CGoodRecord* good, int srcPack, int srcSlot, int dstPack, int dstSlot, int count,
                      int value, DWORD target);
  const CGoodRecord* FindUsableBagItem(const char* name) const;

  bool IsLeafArmed() const { return m_bLeafArmed; }
  bool IsReturnArmed() const { return m_bReturnArmed; }
  void ArmLeafIfUsable();
  int GetTickCounter() const { return m_nTickCounter; }

  // Ground items: wanted by the pick-up flags; remembered as picked; the items to drop again.
  static bool IsWantedGood(const char* name);
  bool IsPicked(DWORD id, int x, int y, const char* name) const;
  void AddPicked(DWORD id, int x, int y, const char* name);
  void AddDropped(DWORD id, int x, int y, const char* name);
  void DropUnwanted();
  const std::deque<AutoPickRecord>& GetPicked() const { return m_picked; }
  const std::deque<AutoPickRecord>& GetDropList() const { return m_dropList; }

  // ---- Fighting and gathering ----
  // Results of AutoFight: acted, approach the target, nothing to fight, wait.
  enum FightResult { kActed = 1, kApproach = 2, kNothing = 3, kWait = 4 };
  static constexpr int kAttackers = 8;
  static constexpr DWORD kUnreachableFor = 8000;
  static constexpr DWORD kWalkGap = 520;
  static constexpr DWORD kAttackGap = 720;
  static constexpr int kLastRing = 14;

  int AutoFight(SearchWindowRec& view);
  bool CheckTarget(DWORD& id, int& x, int& y);
  DWORD TakePreviousTarget();
  void SetTarget(DWORD id, int x, int y);
  void MarkUnreachable(DWORD id);
  bool FindNearestTarget(SearchWindowRec& view, DWORD& id, int& x, int& y, int firstRing, bool reach);
  void RegisterAttacker(DWORD id);
  DWORD FindAttacker(DWORD id, SearchWindowRec& view, DWORD now);
  bool IsHuntTarget(const CSimpleCharacter* character);
  bool IsHuntable(const CSimpleCharacter* character);
  int SkillState(int skill) const;
  void Attack(int direction, DWORD target, int skill, int flag);
  void CastAt(DWORD target, int x, int y, int skill);
  using Filter = bool (CAutoPlay::*)(const CSimpleCharacter*);
  DWORD FindCharacterInCell(int x, int y, Filter filter);
  int CountLine(int direction, int x, int y, int depth, DWORD& first);
  int CountArc(int direction, int x, int y, int depth, DWORD& first);
  void PickUpAround(SearchWindowRec& view);
  bool FindPickupTarget(SearchWindowRec& view, DWORD& id, int& x, int& y);
  bool PickUpAt(const CSimpleGoodNode& item);
  bool IsPickedItem(const CSimpleGoodNode& item) const;
  bool Roam(int map, int x, int y, const CMapCellGrid* grid);
  bool IsRoaming() const;
  // The patrol walker stopped at (x, y): a blocked neighbour is marked, or the leaf armed.
  bool OnWalkerStuck(int x, int y, CMapCellGrid* grid);
  DWORD GetTarget() const { return m_dwTarget; }
  int GetTargetX() const { return m_nTargetX; }
  int GetTargetY() const { return m_nTargetY; }
  DWORD GetAttackedId() const { return m_dwAttacked; }
  DWORD GetPickupTarget() const { return m_dwPickupTarget; }

  CPatrolWalker* GetPatrolWalker() const { return m_pPatrolWalker.get(); }
  CRouteWalker* GetRouteWalker() const { return m_pRouteWalker.get(); }

  struct Statistics {
    DWORD startTick = 0;
    DWORD startExp = 0;
    std::int32_t hpSpent = 0;
    std::int32_t mpSpent = 0;
    std::int32_t kills = 0;
    DWORD expChangeTick = 0;
    DWORD expAtCheck = 0;
  };
  const Statistics& GetStatistics() const { return m_stats; }

 private:
  // The potion a drink operation chooses: its record, bag slot and value.
  struct Candidate {
    const CGoodRecord* good = nullptr;
    int slot = 0;
    int value = 0;
  };
  template <typename Value, typename Better>
  static Candidate ChoosePotion(Value value, Better better);
  void DrinkChosen(const Candidate& best, int current, int maximum, std::int32_t& spent);
  bool CanDrink() const;
  void EndForLackOfPotions(int reason);
  bool UseSpecialItem(bool& armed, const char* name, bool countUses);
  void MakePatrolWalker();
  bool MergeIn(int pack, int last);
  bool IsValidCharacter(DWORD id) const;
  bool IsTargetReachable(SearchWindowRec& view, int x, int y);
  void BossCheck(const CSimpleCharacter* character);
  int ChooseSkill(int& direction, DWORD& target, int& flag);
  void PushChatLine(const char* format, const CGoodRecord& good);

  Statistics m_stats;
  bool m_bShowStatistics = false;
  DWORD m_dwLastDrink = 0;
  std::unique_ptr<CPatrolWalker> m_pPatrolWalker;
  std::deque<AutoPickRecord> m_picked;
  std::deque<AutoPickRecord> m_dropList;
  bool m_bReturnArmed = false;
  bool m_bLeafArmed = false;
  bool m_bSwitchedOn = false;
  int m_nReturnUses = 0;
  int m_nStopReason = 0;
  std::unique_ptr<CRouteWalker> m_pRouteWalker;
  int m_nTickCounter = 0;
  DWORD m_dwTarget = 0;
  int m_nTargetX = 0;
  int m_nTargetY = 0;
  DWORD m_dwLastSkill6Target = 0;
  DWORD m_dwAttacked = 0;
  DWORD m_dwPreviousTarget = 0;
  DWORD m_dwPickupTarget = 0;
  struct Attacker {
    DWORD id = 0;
    DWORD registered = 0;
    DWORD failedReach = 0;
  };
  Attacker m_attackers[kAttackers];
  DWORD m_dwUnreachableTick = 0;
  DWORD m_dwUnreachableId = 0;
  DWORD m_dwLastRoam = 0;
  std::unique_ptr<CPathFinder> m_pReachFinder;
  DWORD m_heldSlots[kEquipSlots] = {};  // tick of the swap request, 0 when the slot is free
};

// The one assistant of the process.
CAutoPlay& GetAutoPlay();
