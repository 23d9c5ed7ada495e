// The route thread: one map-wide search at a time, started on its own thread for each accepted
// request and handed back to the walker that asked under the route finder's lock. A result that
// is not fetched within 200 ms makes room for the next one. The search works on a copy of the
// map's blocked flags taken when the request is accepted, so the thread never reads the map
// grid that the UI thread loads. Destruction asks a running search to stop and joins the thread.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "world/PathFinder.h"
#include "world/WalkTypes.h"

class CRouteFinder : public CMapPathFinder {
 public:
  static constexpr DWORD kHandOverMs = 200;
  enum ThreadState { kIdle = 0, kComputing = 1, kComputed = 2, kRequested = 3 };
  static constexpr int kSlotReady = 3;

  CRouteFinder();
  ~CRouteFinder() override;

  bool IsBlocked(int x, int y) const override;

  // UI thread: true when the request was accepted (or is the one being computed); the
  // request's status becomes submitted.
  bool Submit(RouteRequest& request, const CMapCellGrid* grid);
  // UI thread: 1 the result was handed over into the request, 0 not yet, -1 lost.
  int Fetch(RouteRequest& request);

  int GetThreadState() const { return m_nThreadState.load(); }
  bool IsThreadBusy() const { return m_bThreadBusy.load(); }
  bool HasResult() const { return m_nSlotState.load() == kSlotReady; }

 private:
  void ThreadMain();
  void Compute();
  void HandOver();

  std::thread m_thread;
  std::atomic<bool> m_bThreadBusy{false};
  std::atomic<bool> m_bStarted{false};
  std::atomic<bool> m_bCancel{false};
  std::mutex m_lock;
  // The request being computed, the blocked flags of its map and its state.
  RouteRequest m_job;
  int m_nJobWidth = 0;
  int m_nJobHeight = 0;
  std::vector<BYTE> m_blocked;
  std::atomic<int> m_nThreadState{kIdle};
  DWORD m_dwJobTick = 0;
  // The result slot.
  RouteRequest m_slot;
  std::atomic<int> m_nSlotState{0};
  DWORD m_dwSlotTick = 0;
};

// The one route finder of the process.
CRouteFinder& GetRouteFinder();
