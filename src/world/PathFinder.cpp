#include "world/PathFinder.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "core/Directions.h"
#include "core/FatalError.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "render/GraphicD3Dn.h"
#include "world/GameWnd.h"
#include "world/MapCellGrid.h"
#include "world/OpenHeap.h"

namespace {

constexpr int kSide = CPathFinder::kAreaSide;
constexpr int kTiles = kSide * kSide;
constexpr DWORD kPathBoxColour = 0xd0808080;
constexpr int kPathBoxSize = 20;

// A tile's byte in the state array: its search state in the low bits and, once it is open,
// the step toward its parent above them.
enum TileState : BYTE { kUntouched = 0, kOnOpenList = 1, kOnClosedList = 2, kBlocked = 3 };
constexpr BYTE kStateMask = 3;
constexpr int kParentShift = 2;

// The steps from a tile to its eight neighbours in the order they are visited (x outer, y
// inner). Step 7 - s undoes step s, so an opened tile keeps 7 - s as the step to its parent.
constexpr int kStepX[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int kStepY[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kStepOffset[8] = {-kSide - 1, -kSide, -kSide + 1, -1, 1, kSide - 1, kSide, kSide + 1};

// An expansion's neighbours as bits by column, four bits to a column from y - 1 on: bits 0-2
// the column x - 1, bits 4 and 6 the column x, bits 8-10 the column x + 1. Rising, they follow
// the steps; the bits between stay clear.
constexpr unsigned kNeighbourBits = 0x757;
constexpr int kBitOfStep[8] = {0, 1, 2, 4, 6, 8, 9, 10};
// By bit: the step's tile offset, and the state a neighbour opened by it gets (open, with the
// step back to the expanded tile).
struct BitStep {
  int offset = 0;
  BYTE opened = 0;
};
constexpr std::array<BitStep, 11> kBitSteps = [] {
  std::array<BitStep, 11> steps{};
  for (int step = 0; step < 8; ++step) {
    steps[kBitOfStep[step]] = BitStep{kStepOffset[step], static_cast<BYTE>((7 - step) << kParentShift | kOnOpenList)};
  }
  return steps;
}();

// Open tiles take slots from a compact table of tile numbers, so that the heap, which keeps each
// entry's g + h and slot, and the heap places of the slots, which change while entries move,
// stay in the cache; a free slot links to the next free one, and this ends the list.
constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

// The one work area of the program, indexed x * 1024 + y. Only the state array is cleared per
// search; the other records are written before they are read. A tile's estimate follows from
// its place and the goal, and its parent from the step kept in its state byte.
struct WorkArea {
  BYTE state[kTiles + 1];  // and one byte that the reads of an inner tile's last column can reach
  int32_t costSoFar[kTiles + 1];  // an open tile's g, and one that an inner tile's reads reach
  uint32_t slotOf[kTiles];         // an open tile's slot
  uint32_t tileOf[kTiles];         // by slot: its tile, or the next free slot
  COpenHeap<kTiles> heap;
  uint32_t slotCount;  // slots ever taken in this search
  uint32_t freeSlot;   // the first free slot below slotCount, or kNoSlot
  int found;
  int currentX, currentY;  // the extraction's current tile
  int startX, startY, goalX, goalY;
};

// Made at the first search from zeroed memory, which the system hands over page by page as a
// search first touches it: 26 MB that a run which never searches does not carry.
WorkArea* g_area = nullptr;
std::mutex g_areaLock;

WorkArea& Area() {
  static WorkArea* const area = g_area = [] {
    std::size_t space = sizeof(WorkArea) + alignof(WorkArea);
    void* block = std::calloc(1, space);
    if (block == nullptr) FatalError(nullptr, kFatalOutOfMemory);
    return new (std::align(alignof(WorkArea), sizeof(WorkArea), block, space)) WorkArea;
  }();
  return *area;
}

inline int Index(int x, int y) { return x * kSide + y; }

// Opens a tile with its cost so far and its g + h.
[[gnu::always_inline]] inline void OpenTileAt(uint32_t tile, int32_t g, int32_t cost) {
  uint32_t slot = g_area->freeSlot;
  if (slot != kNoSlot) {
    g_area->freeSlot = g_area->tileOf[slot];
  } else {
    slot = g_area->slotCount++;
  }
  g_area->tileOf[slot] = tile;
  g_area->costSoFar[tile] = g;
  g_area->slotOf[tile] = slot;
  g_area->heap.Push(slot, cost);
}

// An open tile whose cost so far fell to `g` moves up.
void Reopen(uint32_t tile, int32_t g) {
  g_area->heap.Lower(g_area->slotOf[tile], g_area->costSoFar[tile] - g);
  g_area->costSoFar[tile] = g;
}

// Takes the open tile of the least g + h off the heap and frees its slot.
void PopLeast() {
  const uint32_t slot = g_area->heap.Least();
  g_area->heap.PopLeast();
  g_area->tileOf[slot] = g_area->freeSlot;
  g_area->freeSlot = slot;
}

// The neighbours that an expansion visits, as bits by column: untouched ones, which it asks
// whether they are blocked, and open ones that the step from the expanded tile reaches at a
// lower cost than they have.
struct Neighbours {
  unsigned untouched = 0;
  unsigned nearer = 0;
};

// Whether `cost` is below the tile's cost so far as an open tile. It is read whatever the
// tile's state, so that no branch waits for it: a tile that is not open has a stale cost, and
// the caller ignores the answer.
inline bool BelowOpenCost(uint32_t next, int32_t cost) { return cost < g_area->costSoFar[next]; }

// One neighbour's bits.
inline void AddNeighbour(Neighbours& out, uint32_t next, int bit, int32_t cost) {
  const BYTE known = g_area->state[next] & kStateMask;
  out.untouched |= static_cast<unsigned>(known == kUntouched) << bit;
  out.nearer |= static_cast<unsigned>((known == kOnOpenList) & BelowOpenCost(next, cost)) << bit;
}

inline int Load32(const BYTE* at) {
  int word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// An inner tile's neighbours: each column (x - 1, x and x + 1) is read four tiles at a time from
// y - 1 on, the states and the costs so far alike, and compared all at once.
Neighbours InnerNeighbours(uint32_t tile, int32_t cost) {
  const BYTE* const at = g_area->state + tile;
  const __m128i states =
      _mm_and_si128(_mm_setr_epi32(Load32(at - kSide - 1), Load32(at - 1), Load32(at + kSide - 1), 0),
                    _mm_set1_epi8(static_cast<char>(kStateMask)));
  const __m128i limit = _mm_set1_epi32(cost);
  const auto above = [limit](uint32_t first) {
    return _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(g_area->costSoFar + first)), limit);
  };
  const __m128i costsAbove = _mm_packs_epi16(_mm_packs_epi32(above(tile - kSide - 1), above(tile - 1)),
                                             _mm_packs_epi32(above(tile + kSide - 1), _mm_setzero_si128()));
  const auto untouched = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(states, _mm_setzero_si128())));
  const auto open = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(states, _mm_set1_epi8(kOnOpenList)), costsAbove)));
  return Neighbours{untouched & kNeighbourBits, open & kNeighbourBits};
}

inline int32_t Estimate(int x, int y, int gx, int gy) { return (gx - x) * (gx - x) + (gy - y) * (gy - y); }
inline int Sign(int v) { return (v > 0) - (v < 0); }
inline int Chebyshev(PathPoint a, PathPoint b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

bool SameDirection(PathPoint a, PathPoint b, PathPoint c) { return b.x - a.x == c.x - b.x && b.y - a.y == c.y - b.y; }

// Writes the tiles with up to `stride` tiles per step: a straight run of `stride` moves becomes
// one step, anything else a single-tile step.
void ThinByStride(const std::vector<PathPoint>& tiles, int stride, std::vector<PathPoint>& out) {
  out.clear();
  if (tiles.empty()) return;
  out.push_back(tiles[0]);
  const std::size_t last = tiles.size() - 1;
  std::size_t i = 0;
  while (i < last && out.size() < static_cast<std::size_t>(CPathFinder::kMaxResultPoints)) {
    std::size_t step = 1;
    if (stride > 1 && i + stride <= last) {
      bool straight = true;
      for (std::size_t k = i + 1; k < i + stride && straight; ++k) straight = SameDirection(tiles[k - 1], tiles[k], tiles[k + 1]);
      if (straight) step = stride;
    }
    i += step;
    out.push_back(tiles[i]);
  }
}

// A box on the centre of every point inside the tile rectangle.
void DrawPathBoxes(const std::vector<PathPoint>& points, int left, int top, int xOrigin, int yBase, int width,
                   int height) {
  if (g_pGraphic == nullptr) return;
  for (const PathPoint& point : points) {
    if (point.x < left || point.y < top || point.x >= left + width || point.y >= top + height) continue;
    const int px = (point.x - left) * CGameWnd::kTileWidth + CGameWnd::kTileWidth / 2 + xOrigin;
    const int py = yBase + (point.y - top) * CGameWnd::kTileHeight + CGameWnd::kTileHeight / 2;
    g_pGraphic->FillRect(kPathBoxColour, px - kPathBoxSize / 2, py - kPathBoxSize / 2, px + kPathBoxSize / 2,
                         py + kPathBoxSize / 2);
  }
}

// The unit steps toward the eight neighbours of (fromX, fromY) in GetNeighbourOrder toward (toX, toY).
std::array<PathPoint, 8> NeighbourSteps(int fromX, int fromY, int toX, int toY);

}  // namespace

// ---- Search window ------------------------------------------------------------------------

bool SearchWindowRec::IsBlocked(int x, int y) const {
  if (flags == nullptr || x < 0 || y < 0 || x >= columns || y >= rows) return true;
  return (flags[x + y * columns] & 1u) != 0;
}

bool SearchWindowRec::IsStraightFree(int x, int y) const {
  if (x == startX && y == startY) return false;
  int cx = startX;
  int cy = startY;
  while (cx != x || cy != y) {
    cx += Sign(x - cx);
    cy += Sign(y - cy);
    if (IsBlocked(cx, cy)) return false;
  }
  return true;
}

void GetNeighbourOrder(int fromX, int fromY, int toX, int toY, int order[8]) {
  const int d = GetDirection8(toX, toY, fromX, fromY);
  static constexpr int kOffsets[8] = {0, 1, -1, 2, -2, 3, -3, 4};
  for (int i = 0; i < 8; ++i) order[i] = ((d + kOffsets[i]) % 8 + 8) % 8;
}

namespace {
std::array<PathPoint, 8> NeighbourSteps(int fromX, int fromY, int toX, int toY) {
  int order[8];
  GetNeighbourOrder(fromX, fromY, toX, toY, order);
  std::array<PathPoint, 8> steps;
  for (int i = 0; i < 8; ++i) DirectionToStep(order[i], steps[i].x, steps[i].y);
  return steps;
}
}  // namespace

// ---- CPathFinder --------------------------------------------------------------------------

CPathFinder::CPathFinder() {
  m_result.reserve(kMaxResultPoints);
}

CPathFinder::~CPathFinder() {
  FreeNodes();
}

std::unique_lock<std::mutex> CPathFinder::LockWorkArea() {
  return std::unique_lock<std::mutex>(g_areaLock);
}

void CPathFinder::FreeNodes() {
  TRACE_SCOPE("CPathFinder::FreeNodes");
}

bool CPathFinder::SetStride(int stride) {
  if (stride < 1 || stride > 3) return false;
  m_nStride = stride;
  return true;
}

bool CPathFinder::IsBlocked(int x, int y) const {
  if (m_pFlags == nullptr || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return true;
  return (m_pFlags[x + y * m_nWidth] & 1u) != 0;
}

void CPathFinder::DrawPath(int left, int top, int xOrigin, int yBase, int width, int height) {
  TRACE_SCOPE("CPathFinder::DrawPath");
  DrawPathBoxes(m_result, left, top, xOrigin, yBase, width, height);
}

bool CPathFinder::FindPath(int startX, int startY, int goalX, int goalY) {
  TRACE_SCOPE("CPathFinder::FindPath");
  Area().found = 0;
  g_area->startX = g_area->currentX = startX;
  g_area->startY = g_area->currentY = startY;
  g_area->goalX = goalX;
  g_area->goalY = goalY;
  m_nLastIterations = 0;
  if (m_nWidth <= 0 || m_nHeight <= 0 || m_nWidth > kSide || m_nHeight > kSide) return false;
  if (startX < 0 || startY < 0 || startX >= m_nWidth || startY >= m_nHeight) return false;
  if (goalX < 0 || goalY < 0 || goalX >= m_nWidth || goalY >= m_nHeight) return false;
  std::memset(g_area->state, 0, sizeof(g_area->state));
  g_area->heap.Clear();
  g_area->slotCount = 0;
  g_area->freeSlot = kNoSlot;

  const uint32_t start = Index(startX, startY);
  const uint32_t goal = Index(goalX, goalY);
  g_area->state[start] = kOnOpenList;
  OpenTileAt(start, 0, Estimate(startX, startY, goalX, goalY));

  BYTE* const state = g_area->state;
  const int width = m_nWidth;
  const int height = m_nHeight;
  // A tile is inner when 0 < x < width - 1 and 0 < y < height - 1: one unsigned test each.
  const auto innerColumns = static_cast<unsigned>(width - 2);
  const auto innerRows = static_cast<unsigned>(height - 2);
  const int limit = m_nIterationLimit;
  const std::atomic<bool>* const cancel = m_pCancel;
  for (int iteration = 0; iteration < limit; ++iteration) {
    if (g_area->heap.Count() == 0) break;
    if (cancel != nullptr && (iteration & 255) == 0 && cancel->load(std::memory_order_relaxed)) break;
    m_nLastIterations = iteration + 1;
    // The open tile of the least g + h. Its neighbours are read before it leaves the heap, so
    // that their reads need not wait for the heap's descent; the descent changes nothing they
    // read, and visiting one changes no other. Only a tile on the grid's edge has neighbours
    // outside it.
    const uint32_t tile = g_area->tileOf[g_area->heap.Least()];
    const int x = static_cast<int>(tile / kSide);
    const int y = static_cast<int>(tile % kSide);
    const int32_t cost = g_area->costSoFar[tile] + 1;
    Neighbours around;
    if (static_cast<unsigned>(x - 1) < innerColumns && static_cast<unsigned>(y - 1) < innerRows) {
      around = InnerNeighbours(tile, cost);
    } else {
      for (int step = 0; step < 8; ++step) {
        const int nx = x + kStepX[step];
        const int ny = y + kStepY[step];
        if (nx >= 0 && nx < width && ny >= 0 && ny < height) {
          AddNeighbour(around, tile + kStepOffset[step], kBitOfStep[step], cost);
        }
      }
    }
    PopLeast();
    state[tile] = static_cast<BYTE>((state[tile] & ~kStateMask) | kOnClosedList);
    for (unsigned visit = around.untouched | around.nearer; visit != 0; visit &= visit - 1) {
      const int bit = std::countr_zero(visit);
      const BitStep& by = kBitSteps[bit];
      const uint32_t next = tile + by.offset;
      if ((around.nearer >> bit & 1) != 0) {
        state[next] = by.opened;
        Reopen(next, cost);
        continue;
      }
      // An untouched tile is asked once; a blocked answer is kept for the rest of the search.
      // A visited neighbour lies on the grid, so its place follows from its number.
      const int nx = static_cast<int>(next / kSide);
      const int ny = static_cast<int>(next % kSide);
      if (IsBlocked(nx, ny)) {
        state[next] = kBlocked;
        continue;
      }
      state[next] = by.opened;
      OpenTileAt(next, cost, cost + Estimate(nx, ny, goalX, goalY));
    }
    const BYTE atGoal = state[goal] & kStateMask;
    if (atGoal == kOnOpenList || atGoal == kOnClosedList) {
      g_area->found = 1;
      g_area->currentX = goalX;
      g_area->currentY = goalY;
      return true;
    }
  }
  return false;
}

bool CPathFinder::IsExtractionEnd() const {
  if (!m_bBusy.load() || Area().found != 1) return true;
  return g_area->currentX == g_area->startX && g_area->currentY == g_area->startY;
}

PathPoint CPathFinder::ExtractStep() {
  const PathPoint point{Area().currentX, g_area->currentY};
  if (g_area->found == 1 && !(point.x == g_area->startX && point.y == g_area->startY)) {
    const int toParent = g_area->state[Index(point.x, point.y)] >> kParentShift;
    g_area->currentX = point.x + kStepX[toParent];
    g_area->currentY = point.y + kStepY[toParent];
  }
  return point;
}

void CPathFinder::SetResult(const std::vector<PathPoint>& points) {
  m_result.assign(points.begin(), points.end());
  m_nCursor = 0;
}

bool CPathFinder::RunGridSearch(int startX, int startY, int goalX, int goalY) {
  {
    auto lock = LockWorkArea();
    m_bBusy = true;
    if (m_bFromGoal) FindPath(goalX, goalY, startX, startY);
    else FindPath(startX, startY, goalX, goalY);
    m_tiles.clear();
    for (int guard = 0; !IsExtractionEnd() && guard < kTiles; ++guard) m_tiles.push_back(ExtractStep());
    m_tiles.push_back(ExtractStep());
    m_bBusy = false;
  }
  ThinByStride(m_tiles, m_nStride, m_result);
  if (!m_bFromGoal) std::reverse(m_result.begin(), m_result.end());
  m_nCursor = 0;
  if (m_result.size() < 2) return true;
  const PathPoint first = m_result[0];
  const PathPoint second = m_result[1];
  if (first == PathPoint{startX, startY} && std::abs(second.x - first.x) <= m_nStride &&
      std::abs(second.y - first.y) <= m_nStride)
    return true;
  m_result.clear();
  return false;
}

bool CPathFinder::SearchGrid(int rows, int columns, const DWORD* flags, int startX, int startY, int goalX, int goalY) {
  TRACE_SCOPE("CPathFinder::SearchGrid");
  FreeNodes();
  if (rows <= 1 || columns <= 1 || flags == nullptr) return false;
  if (rows > kSide || columns > kSide) return false;
  m_result.clear();
  m_nCursor = 0;
  m_nWidth = columns;
  m_nHeight = rows;
  m_pFlags = flags;
  if (IsBlocked(goalX, goalY) || IsBlocked(startX, startY) || (startX == goalX && startY == goalY)) return false;
  return RunGridSearch(startX, startY, goalX, goalY);
}

bool CPathFinder::NextPoint(PathPoint& out) {
  if (m_result.size() < 2) return false;
  if (m_nCursor + 1 >= static_cast<int>(m_result.size())) return false;
  ++m_nCursor;
  out = m_result[m_nCursor];
  return true;
}

bool CPathFinder::IsSameSearch(const SearchWindowRec& window) const {
  if (window.mapNumber != m_saved.mapNumber) return false;
  const PathPoint& under = m_result[m_nCursor];
  return window.originX + window.startX == m_saved.originX + under.x &&
         window.originY + window.startY == m_saved.originY + under.y &&
         window.originX + window.goalX == m_saved.originX + m_saved.goalX &&
         window.originY + window.goalY == m_saved.originY + m_saved.goalY;
}

bool CPathFinder::EscapeStep(const SearchWindowRec& window) {
  for (const PathPoint& step : NeighbourSteps(window.startX, window.startY, window.goalX, window.goalY)) {
    const PathPoint next{window.startX + step.x, window.startY + step.y};
    if (window.IsBlocked(next.x, next.y)) continue;
    SetResult({{window.startX, window.startY}, next});
    return true;
  }
  return false;
}

bool CPathFinder::SearchNearGoal(const SearchWindowRec& window) {
  for (const PathPoint& step : NeighbourSteps(window.goalX, window.goalY, window.startX, window.startY)) {
    if (SearchGrid(window.rows, window.columns, window.flags, window.startX, window.startY, window.goalX + step.x,
                   window.goalY + step.y) &&
        m_result.size() >= 2)
      return true;
  }
  return false;
}

void CPathFinder::EndShort() {
  if (m_result.size() < 2) return;
  const PathPoint goal = m_result.back();
  m_result.pop_back();
  const PathPoint last = m_result.back();
  const int length = Chebyshev(goal, last);
  const int sx = Sign(goal.x - last.x);
  const int sy = Sign(goal.y - last.y);
  // A leg of n tiles gets n - 1 single steps, so that the path ends one tile before the goal.
  for (int k = 1; k < length; ++k) m_result.push_back(PathPoint{last.x + k * sx, last.y + k * sy});
}

bool CPathFinder::SearchWindow(const SearchWindowRec& window, PathPoint& out, bool stopShort, bool force) {
  TRACE_SCOPE("CPathFinder::SearchWindow");
  if (!force && m_result.size() >= 2 && m_nCursor + 1 < static_cast<int>(m_result.size()) && IsSameSearch(window)) {
    const PathPoint saved = m_result[m_nCursor + 1];
    const PathPoint next{m_saved.originX + saved.x - window.originX, m_saved.originY + saved.y - window.originY};
    if (window.IsStraightFree(next.x, next.y)) {
      ++m_nCursor;
      out = next;
      return true;
    }
  }
  m_saved = window;
  if (SearchGrid(window.rows, window.columns, window.flags, window.startX, window.startY, window.goalX, window.goalY)) {
    if (stopShort) EndShort();
    return NextPoint(out);
  }
  if (window.IsBlocked(window.startX, window.startY)) return EscapeStep(window) && NextPoint(out);
  const int dx = window.goalX - window.startX;
  const int dy = window.goalY - window.startY;
  if (window.IsBlocked(window.goalX, window.goalY) && dx * dx + dy * dy < 3) return false;
  if (!stopShort) return false;
  return SearchNearGoal(window) && NextPoint(out);
}

// ---- CMapPathFinder -----------------------------------------------------------------------

CMapPathFinder::CMapPathFinder() {
  m_bFromGoal = 1;
  m_nIterationLimit = kMapIterations;
}

bool CMapPathFinder::IsBlocked(int x, int y) const {
  return m_pGrid == nullptr || m_pGrid->IsBlocked(x, y);
}

void CMapPathFinder::DrawPath(int left, int top, int xOrigin, int yBase, int width, int height) {
  TRACE_SCOPE("CMapPathFinder::DrawPath");
  DrawPathBoxes(m_route, left, top, xOrigin, yBase, width, height);
}

bool CMapPathFinder::CreatePath(const CMapCellGrid* grid, int startX, int startY, int goalX, int goalY) {
  TRACE_SCOPE("CMapPathFinder::CreatePath");
  FreeNodes();
  m_pGrid = grid;
  if (grid == nullptr) return false;
  const PathPoint goal{goalX, goalY};
  if (m_lastGoal == goal && m_route.size() >= 2 && m_route[0] == PathPoint{startX, startY}) return true;
  return CreatePathIn(grid->GetWidth(), grid->GetHeight(), startX, startY, goalX, goalY);
}

bool CMapPathFinder::CreatePathIn(int width, int height, int startX, int startY, int goalX, int goalY) {
  m_lastGoal = PathPoint{goalX, goalY};
  m_route.clear();
  m_nWidth = width;
  m_nHeight = height;
  // A map wider or higher than the work area gets no route.
  if (width > kAreaSide || height > kAreaSide) return false;
  if (IsBlocked(goalX, goalY) || IsBlocked(startX, startY) || (startX == goalX && startY == goalY)) return false;
  auto lock = LockWorkArea();
  m_bBusy = true;
  // From the goal, so that the parents lead from the start to the goal in walking order.
  FindPath(goalX, goalY, startX, startY);
  for (int guard = 0; !IsExtractionEnd() && guard < kAreaSide * kAreaSide; ++guard) m_route.push_back(ExtractStep());
  m_route.push_back(ExtractStep());
  m_bBusy = false;
  return true;
}

void CMapPathFinder::SetRoute(const void* destination) {
  TRACE_SCOPE("CMapPathFinder::SetRoute");
  m_waypoints.clear();
  if (!m_route.empty()) {
    const std::size_t last = m_route.size() - 1;
    m_waypoints.push_back(m_route[0]);
    for (std::size_t i = kWaypointSpacing; i + 2 < last; i += kWaypointSpacing) m_waypoints.push_back(m_route[i]);
    if (last > 0) m_waypoints.push_back(m_route[last]);
  }
  PopPoint();
  m_bRouteReady = 1;
  m_pDestination = destination;
}

bool CMapPathFinder::PopPoint() {
  if (m_waypoints.empty()) {
    m_current = PathPoint{-1, -1};
    m_dwCurrentTick = 0;
    return false;
  }
  m_current = m_waypoints.front();
  m_waypoints.erase(m_waypoints.begin());
  m_dwCurrentTick = GetTickCount();
  return true;
}

void CMapPathFinder::SkipPassed(int x, int y, int n) {
  if (m_current.x < 0) return;
  while (m_waypoints.size() >= 2 && n > 0) {
    if (Chebyshev(m_current, m_waypoints.front()) < Chebyshev(PathPoint{x, y}, m_waypoints.front())) return;
    PopPoint();
    --n;
  }
}

PathPoint CMapPathFinder::GetNextWaypoint() const {
  return m_waypoints.empty() ? PathPoint{-1, -1} : m_waypoints.front();
}

void CMapPathFinder::DropRoute() {
  m_route.clear();
  m_waypoints.clear();
  m_current = PathPoint{-1, -1};
  m_dwCurrentTick = 0;
  m_bRouteReady = 0;
  m_pDestination = nullptr;
}
