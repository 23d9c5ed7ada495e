// Texture pre-loading of the world view: the cells that are about to scroll into view are
// asked of the texture loader ahead of the frame that draws them, and on a map's entry the
// whole neighbourhood is loaded before the first frame.
#include <algorithm>
#include <cstdlib>

#include "core/Trace.h"
#include "platform/Time.h"
#include "render/TexCache.h"
#include "render/TexManage.h"
#include "world/GameWnd.h"
#include "world/MapCellGrid.h"

namespace {

constexpr int kCachePriority = 2;
constexpr DWORD kGroundKeys = 0x320000;   // package 50
constexpr DWORD kOverlayKeys = 0x330000;  // package 51
// Ahead of the scroll: columns and rows beyond the screen, the tall objects' rows below, and the
// move that counts as a jump.
constexpr int kCacheColumns = 6;
constexpr int kCacheRows = 8;
constexpr int kTallRows = 10;
constexpr int kJump = 21;
constexpr DWORD kStripBias = 0x80000000;
constexpr DWORD kJumpBias = 0xC0000000;
// On a map's entry: the margin around the screen, the object rows below, and the longest wait.
constexpr int kPreReadMargin = 13;
constexpr int kPreReadTallRows = 5;
constexpr DWORD kPreReadWait = 2000;

// A tile rectangle, both ends included.
struct TileRect {
  int left;
  int top;
  int right;
  int bottom;

  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Asks the loader for the textures of cells and remembers the last and the highest key asked.
class CCellRequester {
 public:
  explicit CCellRequester(DWORD bias) : m_bias(bias) {}

  void Ground(const MapCell& cell) {
    if (cell.wGroundTile != 0 && cell.dwObject < kEffectObject) Ask(kGroundKeys + cell.wGroundTile);
    if (cell.wOverlayTile != 0) Ask(kOverlayKeys + cell.wOverlayTile);
  }
  void Object(const MapCell& cell) {
    if (cell.dwObject < kEffectObject && (cell.dwObject & 0xFFFF) != 0) Ask(cell.dwObject);
  }
  DWORD GetLast() const { return m_last; }
  DWORD GetHighest() const { return m_highest; }

 private:
  void Ask(DWORD key) {
    g_pTexManage->GetTex2(kWorldTexPool, key, m_bias, kCachePriority);
    m_last = key;
    m_highest = std::max(m_highest, key);
  }

  DWORD m_bias;
  DWORD m_last = 0;
  DWORD m_highest = 0;
};

// The rectangle clipped to the grid; false when nothing is left.
bool Clip(TileRect& rect, const CMapCellGrid& grid) {
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  rect.right = std::min(rect.right, grid.GetWidth() - 1);
  rect.bottom = std::min(rect.bottom, grid.GetHeight() - 1);
  return rect.left <= rect.right && rect.top <= rect.bottom;
}

// Ground and objects of the cells of `rect` and objects of `tallRows` more rows below; with a
// previous area (the same size, asked for before) its cells are left out.
void RequestArea(const CMapCellGrid& grid, const TileRect& rect, int tallRows, const TileRect* before,
                 CCellRequester& requester) {
  TileRect area{rect.left, rect.top, rect.right, rect.bottom + tallRows};
  if (!Clip(area, grid)) return;
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const MapCell* cell = grid.GetCell(x, y);
      if (cell == nullptr) continue;
      const bool askedGround = before != nullptr && before->Holds(x, y);
      const bool askedObject = before != nullptr && x >= before->left && x <= before->right && y >= before->top &&
                               y <= before->bottom + tallRows;
      if (y <= rect.bottom && !askedGround) requester.Ground(*cell);
      if (!askedObject) requester.Object(*cell);
    }
  }
}

// A key is settled once the loader has loaded it, found it missing, or let it go.
bool IsSettled(DWORD key) {
  const int state = g_pTexManage->FindTex(kWorldTexPool, key);
  return state != TEXNODE_QUEUED;
}

}  // namespace

void CGameWnd::DealCache(int centreX, int centreY) {
  TRACE_SCOPE("CGameWnd::DealCache");
  if (g_pTexManage == nullptr || g_pMapCellGrid == nullptr) return;
  if (centreX == 0 && centreY == 0) return;
  const int dx = centreX - m_nCacheX;
  const int dy = centreY - m_nCacheY;
  if (std::abs(dx) < 2 && std::abs(dy) < 2) return;
  const int halfWidth = m_nViewColumns / 2 + kCacheColumns;
  const int halfHeight = m_nViewRows / 2 + kCacheRows;
  const TileRect now{centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight};
  if (std::abs(dx) + std::abs(dy) >= kJump) {
    CCellRequester requester(kJumpBias);
    RequestArea(*g_pMapCellGrid, now, kTallRows, nullptr, requester);
  } else {
    // Only the strip the move uncovers: the last centre's area is already asked for.
    const TileRect before{m_nCacheX - halfWidth, m_nCacheY - halfHeight, m_nCacheX + halfWidth,
                          m_nCacheY + halfHeight};
    CCellRequester requester(kStripBias);
    RequestArea(*g_pMapCellGrid, now, kTallRows, &before, requester);
  }
  m_nCacheX = centreX;
  m_nCacheY = centreY;
}

void CGameWnd::PreReadMapTex(int centreX, int centreY) {
  TRACE_SCOPE("CGameWnd::PreReadMapTex");
  if (g_pTexManage == nullptr || g_pMapCellGrid == nullptr) return;
  const int halfWidth = m_nViewColumns / 2 + kPreReadMargin;
  const int halfHeight = m_nViewRows / 2 + kPreReadMargin;
  CCellRequester requester(0);
  RequestArea(*g_pMapCellGrid, {centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight},
              kPreReadTallRows, nullptr, requester);
  if (requester.GetHighest() == 0) return;
  // The loader serves the keys in ascending order: once the last and the highest are settled
  // the rest are too. A picture missing from its package settles as missing, and the wait never
  // outlasts its limit (counted in sleeps as well, so that a stopped clock cannot hold it).
  const DWORD start = GetTickCount();
  for (DWORD slept = 0; slept < kPreReadWait && GetTickCount() - start < kPreReadWait; ++slept) {
    if (IsSettled(requester.GetLast()) && IsSettled(requester.GetHighest())) return;
    Sleep(1);
  }
}
