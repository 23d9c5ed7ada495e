/*
 * Runs one path search at a time on a worker thread and passes the result back through a single
 * slot. Submit copies the request and the blocked flags, then starts the thread; Compute leaves
 * its result in the route and marks it computed. The UI thread's next Submit or Fetch moves it
 * into the slot, where Fetch picks it up. The atomic thread state decides which side may touch the
 * job data.
 */
#include "world/RouteFinder.h"

#include "core/Trace.h"
#include "platform/Time.h"
#include "world/MapCellGrid.h"

CRouteFinder::CRouteFinder() {
  SetCancelFlag(&m_bCancel);
}

// Joins here, while the object is still whole: the search uses its members and its IsBlocked, and
// destroying a joinable std::thread would end the program.
CRouteFinder::~CRouteFinder() {
  m_bStarted = false;
  m_bCancel = true;
  if (m_thread.joinable()) m_thread.join();
}

// Tiles outside the map count as blocked, which also keeps the index in range. Rows lie one after
// another: at width 100, tile (3, 2) is element 203.
bool CRouteFinder::IsBlocked(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nJobWidth || y >= m_nJobHeight) return true;
  return m_blocked[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_nJobWidth] != 0;
}

bool CRouteFinder::Submit(RouteRequest& request, const CMapCellGrid* grid) {
  TRACE_SCOPE("CRouteFinder::Submit");
  if (m_bThreadBusy) return false;
  // A finished job is moved to the slot here, yet this call still refuses the new request; the
  // caller has to submit again.
  if (m_nThreadState != kIdle) {
    HandOver();
    if (m_nThreadState == kComputing && request.IsSameRequest(m_job)) {
      request.status = RouteRequest::kSubmitted;
      return true;
    }
    return false;
  }
  if (grid == nullptr) return false;
  // The previous thread must be joined before m_thread is assigned again, since assigning over a
  // joinable thread ends the program.
  if (m_thread.joinable()) m_thread.join();
  m_job = request;
  m_job.route.clear();
  m_job.failure = 0;
  // The thread searches a copy of the map's blocked flags; a map too large for the work area
  // is refused by the search itself.
  m_nJobWidth = grid->GetWidth();
  m_nJobHeight = grid->GetHeight();
  m_blocked.clear();
  // A larger map leaves the copy empty, which Compute turns into failure 1.
  if (m_nJobWidth <= kAreaSide && m_nJobHeight <= kAreaSide) {
    m_blocked.resize(static_cast<std::size_t>(m_nJobWidth) * m_nJobHeight);
    for (int y = 0; y < m_nJobHeight; ++y)
      for (int x = 0; x < m_nJobWidth; ++x)
        m_blocked[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_nJobWidth] = grid->IsBlocked(x, y) ? 1 : 0;
  }
  m_dwJobTick = GetTickCount();
  // Set before the thread starts, because ThreadMain picks its work by this state.
  m_nThreadState = kRequested;
  request.status = RouteRequest::kSubmitted;
  m_bStarted = true;
  m_bThreadBusy = false;
  m_thread = std::thread(&CRouteFinder::ThreadMain, this);
  return true;
}

void CRouteFinder::ThreadMain() {
  m_bThreadBusy = true;
  if (m_nThreadState == kRequested) Compute();
  else if (m_nThreadState == kComputed) HandOver();
  m_bStarted = false;
  m_bThreadBusy = false;
}

void CRouteFinder::Compute() {
  TRACE_SCOPE("CRouteFinder::Compute");
  m_nThreadState = kComputing;
  const bool ran = m_blocked.empty() ? false
                                     : CreatePathIn(m_nJobWidth, m_nJobHeight, m_job.startX, m_job.startY, m_job.goalX,
                                                    m_job.goalY);
  if (!ran) m_route.clear();
  m_job.failure = ran ? 0 : 1;
  // Stored last: whoever reads kComputed then also sees the finished route and failure.
  m_nThreadState = kComputed;
}

void CRouteFinder::HandOver() {
  TRACE_SCOPE("CRouteFinder::HandOver");
  const std::lock_guard<std::mutex> lock(m_lock);
  if (m_nThreadState != kComputed) return;
  const DWORD now = GetTickCount();
  if (m_nSlotState == kSlotReady) {
    // An unfetched result is protected for 200 ms: filled at tick 1000, it stays at 1200 and gives
    // way at 1201. Until then the job stays computed and a later call tries again.
    if (now - m_dwSlotTick <= kHandOverMs) return;
    m_slot.Clear();
    m_nSlotState = 0;
  }
  m_slot = m_job;
  m_slot.route.swap(m_route);
  m_route.clear();
  m_dwSlotTick = now;
  m_nSlotState = kSlotReady;
  m_nThreadState = kIdle;
}

// Looks at the slot first, because the thread state is already idle once a result lies there. A
// computed job is just moved to the slot and answers 0, so the following call collects it.
int CRouteFinder::Fetch(RouteRequest& request) {
  TRACE_SCOPE("CRouteFinder::Fetch");
  {
    const std::lock_guard<std::mutex> lock(m_lock);
    if (m_nSlotState == kSlotReady && m_slot.IsSameRequest(request)) {
      request.failure = m_slot.failure;
      request.route.swap(m_slot.route);
      m_slot.Clear();
      m_nSlotState = 0;
      request.status = RouteRequest::kTaken;
      return 1;
    }
  }
  if (!request.IsSameRequest(m_job)) return -1;
  if (m_nThreadState == kIdle) return -1;
  if (m_nThreadState == kComputed) HandOver();
  return 0;
}

CRouteFinder& GetRouteFinder() {
  static CRouteFinder finder;
  return finder;
}
