/*
 * Moves and draws shore foam from a fixed pool of slots. The map drawing fills a slot through
 * NewTide; UpdateDraw then steps each living tide once per call and draws it, or frees it when
 * Update says it ended. A slot whose life is kFree is empty, and life also drives position and
 * alpha. The list remembers the map name its tides belong to and compares it before starting or
 * stepping tides, because ending a tide clears a mark in the cells of the current map.
 */
#include "world/SeaTide.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/Trace.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "world/MapCellGrid.h"
#include "world/Weather.h"

namespace {

// Unit steps clockwise from up the screen (y grows downward); the diagonals are 0.7071 long per
// axis so that a tide travels equally far in all eight directions.
constexpr float kUnit[8][2] = {{0.0f, -1.0f}, {0.7071f, -0.7071f}, {1.0f, 0.0f},  {0.7071f, 0.7071f},
                               {0.0f, 1.0f},  {-0.7071f, 0.7071f}, {-1.0f, 0.0f}, {-0.7071f, -0.7071f}};
constexpr int kTidePackage = 52;
constexpr int kTideImage = 850;
constexpr int kReachX = 2000;
constexpr int kReachY = 1500;
constexpr int kDrawMargin = 256;

const char* CurrentMapName() { return g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetMapName() : ""; }

}  // namespace

// Life 30 gives 102, 100 gives 255, 200 gives 170 and 250 gives 0. Past 250 the result would be
// negative, but UpdateDraw frees such a tide before drawing it.
int CSeaTide::AlphaOf(int value) {
  if (value <= 75) return value * 255 / 75;
  if (value <= 175) return 255;
  return (kLastLife - value) * 255 / 75;
}

bool CSeaTide::Update(int ownTileX, int ownTileY) {
  // On a half-step frame the tide stands still and stays alive, so it is drawn again where it was.
  if (IsHalfStepFrame()) return true;
  if (std::abs(x - ownTileX * 64) > kReachX || std::abs(y - ownTileY * 32) > kReachY) return false;
  const float* unit = kUnit[direction & 7];
  if (kind == 0) {
    if (life < 126) {
      phase += 2;
      life += 3;
    } else {
      life += 4;
    }
    // The life is mirrored around its middle, so the sine climbs to about 26 pixels near life 126
    // and returns to 0 at 250. The phase gains 2 in 42 steps, 84 in all, and then holds.
    const int c = life < 126 ? life : kLastLife - life;
    const float reach = 80.0f * std::sin(c * 0.01f) * 0.35f;
    x = startX + static_cast<int>(unit[0] * reach);
    y = startY + static_cast<int>(unit[1] * reach);
  } else {
    phase += 1;
    life += 2;
    // The reach grows from 0 to about 160 pixels at life 250, slow at both ends, and does not come
    // back.
    const float reach = 80.0f - 80.0f * std::cos(life * 0.0125f);
    x = startX + static_cast<int>(unit[0] * reach);
    y = startY + static_cast<int>(unit[1] * reach);
  }
  return life <= kLastLife;
}

void CSeaTide::Draw(int left, int top, int right, int bottom, DWORD light) const {
  if (g_pGraphic == nullptr || g_pTexManage == nullptr) return;
  if (x < left - kDrawMargin || x > right + kDrawMargin || y < top - kDrawMargin || y > bottom + kDrawMargin) return;
  ITexture* texture = g_pTexManage->GetTex(1, kTidePackage, kTideImage, 0x40000000, 2);
  if (texture == nullptr) return;
  // The phase goes where the renderer takes the size: the quad is as wide as the phase and half
  // as high, turned by the direction (the renderer has no rotation of its own), so a tide
  // widens as its phase grows.
  g_pGraphic->DrawSeaTideTexture(static_cast<float>(x - left), static_cast<float>(y - top), texture, AlphaOf(life),
                                 phase, direction, light);
}

// Looks the cell up by column and row in the current grid, so it must run while the tide's own map
// is still loaded.
void CSeaTide::LifeOver() {
  if (g_pMapCellGrid != nullptr) {
    if (MapCell* cell = g_pMapCellGrid->GetCell(column, row)) cell->dwObject &= ~CSeaTideList::kRunningMark;
  }
  life = kFree;
}

void CSeaTideList::InitTideBuffer(int n) {
  TRACE_SCOPE("CSeaTideList::InitTideBuffer");
  m_pTides.reset(n > 0 ? new (std::nothrow) CSeaTide[static_cast<size_t>(n)] : nullptr);
  m_nCount = m_pTides ? n : 0;
}

int CSeaTideList::GetLiving() const {
  int living = 0;
  for (int i = 0; i < m_nCount; ++i) living += m_pTides[i].life != CSeaTide::kFree ? 1 : 0;
  return living;
}

void CSeaTideList::NewTide(int kind, int phase, int x, int y, int direction, int column, int row) {
  TRACE_SCOPE("CSeaTideList::NewTide");
  if (m_nCount == 0) return;
  // Must come before a slot is replaced: LifeOver on a tide of the previous map would clear a mark
  // in this map's cells.
  ForgetOtherMap();
  CSeaTide* slot = nullptr;
  for (int i = 0; i < m_nCount && slot == nullptr; ++i) {
    if (m_pTides[i].life == CSeaTide::kFree) slot = &m_pTides[i];
  }
  if (slot == nullptr) {
    slot = &m_pTides[0];
    for (int i = 1; i < m_nCount; ++i) {
      if (m_pTides[i].life > slot->life) slot = &m_pTides[i];
    }
    slot->LifeOver();
  }
  *slot = CSeaTide{};
  slot->kind = kind;
  slot->phase = phase;
  slot->startX = slot->x = x;
  slot->startY = slot->y = y;
  slot->direction = direction & 7;
  slot->column = column;
  slot->row = row;
  slot->life = 0;
}

void CSeaTideList::UpdateDraw(int ownTileX, int ownTileY, int left, int top, int right, int bottom, DWORD light) {
  TRACE_SCOPE("CSeaTideList::UpdateDraw");
  ForgetOtherMap();
  for (int i = 0; i < m_nCount; ++i) {
    CSeaTide& tide = m_pTides[i];
    if (tide.life == CSeaTide::kFree) continue;
    if (!tide.Update(ownTileX, ownTileY)) {
      tide.LifeOver();
      continue;
    }
    tide.Draw(left, top, right, bottom, light);
  }
}

void CSeaTideList::ForgetOtherMap() {
  // Compares 15 characters because the stored name is cut to that length; a longer name would
  // otherwise differ on every call and free the tides each frame.
  if (std::strncmp(m_szMapName, CurrentMapName(), sizeof(m_szMapName) - 1) == 0) return;
  // The map changed without EndAll: the marks lie on the other map, so they are not touched.
  for (int i = 0; i < m_nCount; ++i) m_pTides[i].life = CSeaTide::kFree;
  std::snprintf(m_szMapName, sizeof m_szMapName, "%s", CurrentMapName());
}

void CSeaTideList::EndAll() {
  TRACE_SCOPE("CSeaTideList::EndAll");
  for (int i = 0; i < m_nCount; ++i) {
    // Free slots are skipped because they keep their old column and row, where a newer tide may
    // have its mark.
    if (m_pTides[i].life != CSeaTide::kFree) m_pTides[i].LifeOver();
  }
}
