// Walkers take the own character to a named destination, possibly on another map, without the
// player steering. A walker plans a chain of legs across maps from the jump-point graph, turns
// the current leg into a map-wide route thinned to waypoints, and tells the world view's
// per-frame step where to go next. The mail walker and the patrol walker ask the route thread
// for their routes; the plain route walker searches at once. UI thread only.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "world/PathFinder.h"
#include "world/WalkTypes.h"

class CMapCellGrid;
class CRouteFinder;

class CRouteWalker : public CMapPathFinder {
 public:
  static constexpr DWORD kPlanInterval = 5000;
  static constexpr DWORD kResubmitMs = 500;
  static constexpr int kDefaultArriveDistance = 6;
  static constexpr int kLostDistance = 15;
  // Follow's answers: 1 done or dropped, -1 / -2 walk toward the current waypoint (-2: onto its
  // exact tile), -3 legs were skipped and the next one planned.
  static constexpr int kFollowDone = 1;
  static constexpr int kFollowWalk = -1;
  static constexpr int kFollowExact = -2;
  static constexpr int kFollowSkipped = -3;

  using ArrivalCallback = std::function<void(const WalkDest& destination)>;

  CRouteWalker();
  ~CRouteWalker() override;

  // Route thread: the current leg through the route thread.
  virtual bool PlanLegAsync(int map, int x, int y, const CMapCellGrid* grid);
  // Takes the fetched route: it becomes the walker's route and the record is cleared.
  virtual void OnRouteReady();
  // 1 after a fetch or a lost result, 3 while waiting to submit, 0 otherwise.
  virtual int PollRoute();
  virtual bool RequestRoute(const CMapCellGrid* grid, int x, int y, int goalX, int goalY);
  // A new label disables the walker.
  virtual void SetLabel(const char* label);
  // Plans the walk to the named destination of the table from the map and tile.
  virtual bool Plan(const char* name, int map, int x, int y, const CMapCellGrid* grid, bool force);
  // The route of the current leg: at once, or through the route thread for an asking walker.
  virtual bool PlanLeg(int map, int x, int y, const CMapCellGrid* grid);
  // An asking walker polls the route thread first and answers its nonzero answer.
  virtual int Follow(int map, int x, int y, const CMapCellGrid* grid);
  virtual bool IsArrived(int map, int x, int y) const;
  virtual void OnArrived();
  // On every position message: the answer of the walk for the new tile.
  virtual int Step(int map, int x, int y, const CMapCellGrid* grid);
  virtual void OnStuck(int map, int x, int y);

  // Resets the walker and plans to the name from the player's map and tile.
  bool GoTo(const char* name);
  // A walk on this map from (x, y) to the goal, which becomes the destination, in one leg:
  // true when the leg's route was made or is asked for.
  bool WalkTo(int map, int x, int y, const WalkDest& goal, const CMapCellGrid* grid);
  void Enable(bool on);
  bool IsEnabled() const { return m_bEnabled; }
  // Drops legs and waypoints; with the flag the destination too.
  void Reset(bool destination);
  void SetTimeout(DWORD ms);
  // True while the deadline lies ahead; a passed deadline is cleared.
  bool IsWaiting();
  void SetNpcTable(const WalkDestRecord* table, int count);
  void SetArrivalCallback(ArrivalCallback callback) { m_onArrived = std::move(callback); }
  void SetArriveDistance(int distance) { m_nArriveDistance = distance; }
  void SetRouteFinder(CRouteFinder* finder) { m_pRouteFinder = finder; }

  // Legs from the own tile through the jumps to the destination.
  static void BuildLegs(int map, int x, int y, const WalkDest& destination, const std::vector<WalkLeg>& jumps,
                        std::vector<WalkLeg>& legs);

  const std::vector<WalkLeg>& GetLegs() const { return m_legs; }
  const WalkDest& GetDest() const { return m_dest; }
  const std::string& GetLabel() const { return m_label; }
  RouteRequest& GetRequest() { return m_request; }
  DWORD GetDeadline() const { return m_dwDeadline; }

  // Set by the walker's user: the hands-free assistant's patrol modes 1-5, 2 for the walk to a
  // named NPC.
  int m_nMode = 1;

 protected:
  const WalkDestRecord* FindDest(const char* name) const;
  bool HasDestination() const { return m_dest.map != 0 || m_dest.x != 0 || m_dest.y != 0; }
  // Legs to the destination; false when no chain of jumps leads there.
  virtual bool MakeLegs(int map, int x, int y, const WalkDestRecord& record);
  // The tile the current leg leads to from (map, x, y), dropping the legs already done; false
  // (all legs dropped) when the character is on none of the first leg's maps.
  bool LegTarget(int map, int x, int y, PathPoint& target);
  // Drops legs, route and waypoints.
  void DropWalk();
  void ClearDest();

  RouteRequest m_request;
  DWORD m_dwDeadline = 0;
  DWORD m_dwPlanTick = 0;
  std::vector<WalkLeg> m_legs;
  WalkDest m_dest{};
  bool m_bEnabled = false;
  std::string m_label;
  std::span<const WalkDestRecord> m_table;
  ArrivalCallback m_onArrived;
  int m_nArriveDistance = kDefaultArriveDistance;
  int m_nPlanMap = 0;
  PathPoint m_planTile;
  CRouteFinder* m_pRouteFinder = nullptr;
  // The walker's routes come from the route thread.
  bool m_bAsks = false;
};
