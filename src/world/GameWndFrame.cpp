// One frame of the world view: ground, corpses, the rows of objects, items and characters,
// standing objects below the view, highlights, the managers' per-frame work and the status
// lines.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "housing/HouseMiscMgr.h"
#include "items/CtrlTip.h"
#include "mainwnd/MainWnd.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/Stream.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/HouseView.h"
#include "world/Light.h"
#include "world/MagicShowControl.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/SimpleCharacter.h"
#include "world/Weather.h"
#include "world/WorldServices.h"

namespace {

// These numbers are handed to GetTex, except for kObjectsPackage3, which is compared with the
// upper half of an object word.
constexpr int kTilesPackage = 50;
constexpr int kOverlayPackage = 51;
constexpr int kBucketMarkPackage = 4;
constexpr int kObjectsPackage3 = 57;
constexpr int kSceneEffectPackage = 52;
// A character found in a bucket this many tiles or more from its own tile, on either axis, is
// removed from the registry.
constexpr int kSkipRange = 10;

// Only its parity counts, so it simply runs on from one shake to the next.
int g_nShakeCounter = 0;

// The weather is drawn while the Weather setting is on or the weather says it must be shown.
bool IsWeatherShown() {
  return g_pWeather != nullptr &&
         (g_pWeather->HasEffectFlag() || (g_pGameData != nullptr && g_pGameData->GetConfig().m_nWeather != 0));
}

// Tile number 0 means the cell has no tile; DrawWithBlend accepts the null this gives.
ITexture* TileTexture(int package, int number) { return number != 0 ? tk::GetTex(package, number) : nullptr; }

// A cell's object word names a texture of a resource package (a shore cell's tide bits give
// no package and no object).
bool IsObjectKey(DWORD key) { return key != 0 && key < kEffectObject && (key >> 16) < kPackageCount; }

ITexture* ObjectTexture(DWORD key) { return IsObjectKey(key) ? GetFigureTexture(key) : nullptr; }

// Blend mode of a standing object: additive shows of package 57 below 500.
int ObjectBlend(DWORD key) {
  // The upper half of the word is the package, the lower half the number. 0x00390064 is package
  // 57, number 100, and gets mode 2; number 50 gets mode 3, and 500 is drawn plainly.
  if ((key >> 16) != kObjectsPackage3) return 0;
  const int number = static_cast<int>(key & 0xFFFF);
  if (number >= 500) return 0;
  return number >= 100 && number <= 199 ? 2 : 3;
}

void DrawWithBlend(int x, int y, ITexture* texture, DWORD light, int blend) {
  // Callers may pass a texture lookup straight in: a missing texture draws nothing. A mode other
  // than 0 is set back afterwards, so it does not leak into the next drawing.
  if (texture == nullptr || g_pGraphic == nullptr) return;
  if (blend != 0) g_pGraphic->SetDrawMode(blend);
  g_pGraphic->DrawTex(x, y, texture, light);
  if (blend != 0) g_pGraphic->SetDrawMode(0);
}

// Such a passenger is not drawn alone; it is drawn together with its carrier by
// DrawDoubleFlyHuman.
bool IsPassengerAlone(DWORD state) { return (state & kStatePassenger) != 0 && (state & kStateCarrier) == 0; }

// A figure in this condition belongs to DrawCorpses, so the row drawing leaves it out and it is
// not drawn twice.
bool DeathEnded(const SActionState& action) {
  return action.kind == kActDeath && action.frame >= action.frameCount - 1;
}

// A bucket chain whose first node is linked to itself is cut loose.
template <typename Node>
bool IsSelfLinked(const Node* node) {
  return node != nullptr && node->m_pNext == node;
}

}  // namespace

bool CGameWnd::TakeOwnPlace(int& x, int& y, int& ox, int& oy) const {
  const CCharacter& self = GetSelfCharacter();
  x = self.GetTileX();
  y = self.GetTileY();
  ox = self.GetPixelX();
  oy = self.GetPixelY();
  // The view follows the carrier while the player is only a passenger. If the registry does not
  // know the carrier, the player's own place stays in use.
  if (IsPassengerAlone(self.m_record.state)) {
    CMapArray* registry = FindMapArray();
    if (const CSimpleCharacter* carrier = registry ? registry->GetCharacter(self.m_record.carpetPartnerId) : nullptr) {
      x = carrier->m_nTileX;
      y = carrier->m_nTileY;
      ox = carrier->m_nPixelX;
      oy = carrier->m_nPixelY;
    }
  }
  return x >= 0 && y >= 0;
}

void CGameWnd::ComputeFrameGeometry(int x, int y, int ox, int oy) {
  m_geometry = ComputeViewGeometry(x, y, ox, oy, m_nOwnColumn, m_nOwnRow, m_nViewColumns, m_nViewRows);
  // The window of blocked tiles is centred on the view, so its origin moves with the centre.
  m_nBlockOriginX = m_geometry.centreX - kBlockSide / 2;
  m_nBlockOriginY = m_geometry.centreY - kBlockSide / 2;
  const DWORD now = m_dwFrameTick;
  // The signed difference keeps working when the tick counter wraps, which a plain comparison of
  // the two ticks would not.
  if (m_nShakeDuration > 0 && static_cast<int>(m_dwShakeEnd - now) > 0) {
    // The shift fades with the time left: an amplitude of 12 over 600 ms with 150 ms to go gives
    // 12 * 150 / 600 = 3 pixels.
    m_geometry.shiftY += m_nShakeAmplitude * static_cast<int>(m_dwShakeEnd - now) / m_nShakeDuration;
    // The sign turns on every second frame, so each direction lasts two frames.
    if (g_nShakeCounter % 2 == 0) m_nShakeAmplitude = -m_nShakeAmplitude;
    ++g_nShakeCounter;
  }
}

void CGameWnd::Draw() {
  TRACE_SCOPE("CGameWnd::Draw");
  // DrawGroundCell times the tides by this counter.
  ++g_dwWorldFrames;
  CProfileScope frameSection(10);
  CMapCellGrid* grid = g_pMapCellGrid;
  // Without a loaded map nothing below runs, and that includes DealPlayer: the own character
  // stands still as well.
  if (grid == nullptr || !grid->IsLoaded() || grid->GetCell(0, 0) == nullptr || g_pControl == nullptr ||
      g_pSelfData == nullptr)
    return;

  m_dwFrameTick = GetTickCount();
  int x = 0, y = 0, ox = 0, oy = 0;
  if (!TakeOwnPlace(x, y, ox, oy)) return;
  // Shape and hover start from nothing in each frame and are settled by what is drawn under the
  // pointer; the held buttons at the end replace only an untouched shape 1.
  g_nCursorShape = 1;
  m_byHoverPriority = 0;
  m_nHoverHeight = 0;
  m_nMouseX = g_pControl->m_nPointerX;
  m_nMouseY = g_pControl->m_nPointerY;
  s_bMouseOverView = g_pControl->m_pHoverWnd == this;
  s_nMouseX = m_nMouseX;
  s_nMouseY = m_nMouseY;
  // TakeOwnPlace has ruled out negative tiles; this rules out those past the far edges, before the
  // place is used on the grid.
  if (x >= grid->GetWidth() || y >= grid->GetHeight()) return;
  m_nOwnX = x;
  m_nOwnY = y;
  m_nOwnPixelX = ox;
  m_nOwnPixelY = oy;
  // The scene is drawn at one of two fixed heights. The control's own height is put back near the
  // end, before the texts and child controls are drawn.
  if (g_pGraphic != nullptr) g_pGraphic->SetViewHeight(m_nHeight > 600 ? 768 : 600);

  const CCharacter& self = GetSelfCharacter();
  // Chosen once, because the ground, the rows and the highlights must share one light within a
  // frame.
  m_dwSceneLight = self.m_action.kind == kActDeath && !self.HasState(kStateDead) ? kDeadLight : m_dwDefaultLight;

  ComputeFrameGeometry(x, y, ox, oy);
  {
    CProfileScope section(16);
    // The first frame on a grid reads its textures ahead in one go; the frame clock starts again
    // afterwards.
    if (!grid->IsTexPreRead()) {
      PreReadMapTex(m_geometry.centreX, m_geometry.centreY);
      grid->SetTexPreRead(true);
      if (g_pGraphic != nullptr) g_pGraphic->RestartFrameClock();
    } else if (std::strcmp(grid->GetMapName(), "1") == 0) {
      const DWORD uptime = GetTickCount();
      const int kind = self.m_action.kind;
      if ((kind == kActRun && uptime >= 5000) || (kind == kActWalk && uptime >= 10000))
        PreReadMapTex(m_geometry.centreX, m_geometry.centreY);
    }
  }
  {
    CProfileScope section(17);
    DrawGround();
  }
  if (m_nGroundSwitch != 0) {
    CProfileScope section(30);
    // The world pixel at the screen's top left corner: the player's position in world pixels, less
    // the place on screen where the player stands.
    const int left = x * kTileWidth + ox - m_nOwnScreenX;
    const int top = y * kTileHeight + oy - m_nOwnScreenY;
    if (g_pWeather != nullptr) {
      g_pWeather->GetTideList().UpdateDraw(x, y, left, top, left + grid->GetWidth() * kTileWidth,
                                           top + grid->GetHeight() * kTileHeight, m_dwSceneLight);
      // The weather has two passes, told apart by the last argument: this one on the ground
      // beneath the figures, the other after the top list.
      if (IsWeatherShown()) g_pWeather->Draw(x * kTileWidth + ox, y * kTileHeight + oy, 0, 0, 0, 0, true);
    }
  }

  // This range is shared: DrawRows draws exactly these rows, and DrawTallObjects starts with the
  // row after the last of them.
  ActorRange& range = g_actorRange;
  range.col0 = std::max(0, m_geometry.startX - 1);
  range.col1 = std::min(grid->GetWidth() - 1, m_geometry.endX + 1);
  range.row0 = std::max(0, m_geometry.startY);
  // Three rows beyond the lower edge are included because figures and objects rise from their tile
  // and may reach into the view from below.
  range.row1 = std::min(grid->GetHeight() - 1, m_geometry.endY + 3);
  range.x = ScreenX(range.col0);
  range.y = ScreenY(range.row0);
  DealMagic(range.col0, range.row0, range.x, range.y);
  DrawTexShow(m_pGroundList);
  {
    CProfileScope section(23);
    DrawCorpses();
  }
  const int rows = range.row1 - range.row0 + 1;
  // DrawRows empties one list for each row in range, so the lists past the last row are drawn and
  // emptied here. With 20 rows, that is list 20 and upward.
  for (int list = std::max(rows, 0); rows < 24 && list < kRowLists; ++list) {
    DrawTexShow(m_rowLists[list]);
    ClrTexShowList(m_rowLists[list]);
  }
  {
    CProfileScope section(26);
    DrawRows();
  }
  {
    CProfileScope section(27);
    DrawTallObjects();
  }
  // The highlight and the translucent own figure come after the rows, so they lie over whatever
  // covers the figures.
  DrawHighlight();
  DrawSelfAlpha();
  {
    CProfileScope section(28);
    DrawTexShow(m_pTopList);
    if (IsWeatherShown())
      g_pWeather->Draw(x * kTileWidth + ox, y * kTileHeight + oy, range.col0, range.row0, range.x, range.y, false);
  }
  DrawMist();
  if (IHouseView* house = GetShownHouseView()) {
    // The root's tip reads the piece's description through the subject of the tip code.
    const DoodadTipInfo* tip = house->PickedElementTip();
    if (tip != nullptr && g_pControl != nullptr)
      g_pControl->SetCursorKind(kHoverHouseElement, CTipSubject(nullptr, tip));
    house->DrawPlaceHint();
  }
  // The labels are drawn after the light pass, which therefore leaves them untouched.
  DrawLightPass();
  DrawLabels(range.col0, range.col1, range.row0, range.row1, range.x, range.y);
  {
    CProfileScope section(11);
    // The own character moves only after the scene is drawn, so all of one frame uses the same
    // place. It also relies on DrawCorpses having renewed the follow and chase targets.
    DealPlayer();
  }
  {
    CProfileScope section(29);
    DealCharacter();
  }
  DealCache(m_geometry.centreX, m_geometry.centreY);

  // Cursor of the held buttons.
  const DWORD now = GetTickCount();
  // The left button needs 200 ms of holding, so a short click does not flash the cursor. It is
  // tested first and so wins over the right button.
  if ((GetKeyState(VK_LBUTTON) & 0x8000) && g_nCursorShape == 1 && now - m_dwLastClickTick >= 200) g_nCursorShape = 3;
  if (((GetKeyState(VK_RBUTTON) & 0x8000) || m_bMoveLatch != 0) && g_nCursorShape == 1) g_nCursorShape = 2;
  // The release of the left button is seen by one frame only.
  m_bLeftReleased = 0;
  if (g_pGraphic != nullptr) g_pGraphic->SetViewHeight(g_pControl->m_nHeight);

  if (m_nStatusMode == 1 && g_pFontCache != nullptr)
    g_pFontCache->DrawTextA(m_nWidth - 28, 4, "战斗", kYellow, 0, 0, 0, 1);
  if (m_nStatusMode == 4 && g_pFontCache != nullptr)
    g_pFontCache->DrawTextA(4, 4, "攻城区", 0xffffffff, 0, 0, 0, 1);
  // The lists are emptied once everything that draws from them is done, ready for the next frame.
  ClearShowLists();
  UpdateTeamState();
  DrawStatusLines();
  if (m_nOnlyShowNpc != 0) DrawString(320, 60, "按Ctrl+W恢复显示其他角色", kYellow, 0, 0, 1, 0);
  if (GetAutoPlay().IsActive()) GetAutoPlay().DrawStatistics();
  CallWorldService(&WorldServices::drawHudOverlay, "drawHudOverlay");
  // The child controls come last and cover both the scene and the status texts.
  CCtrlWindow::Draw();
}

// ---- Ground -------------------------------------------------------------------------------

void CGameWnd::DrawGround() {
  TRACE_SCOPE("CGameWnd::DrawGround");
  CMapCellGrid& grid = *g_pMapCellGrid;
  // The blocked tiles are gathered anew in every frame: this sets up the window, then the cells,
  // the house and DrawCorpses mark tiles in it. It must therefore come before the first
  // MarkBlocked.
  BuildBlockWindow(m_geometry.centreX, m_geometry.centreY);
  const int row0 = std::max(0, m_geometry.startY - 3);
  const int row1 = std::min(grid.GetHeight() - 1, m_geometry.endY);
  const int col0 = std::max(0, m_geometry.startX - 1);
  const int col1 = std::min(grid.GetWidth() - 1, m_geometry.endX);
  IHouseView* house = GetShownHouseView();
  if (house != nullptr)
    house->DrawScene({col0, row0, ScreenX(col0), ScreenY(row0), m_nWidth, m_nHeight, m_dwSceneLight}, s_bMouseOverView,
                     m_nMouseX, m_nMouseY);
  for (int row = row0; row <= row1; ++row) {
    for (int column = col0; column <= col1; ++column) {
      DrawGroundCell(column, row, ScreenX(column), ScreenY(row));
      if (house != nullptr && house->IsFloorBlocked(column, row)) MarkBlocked(column, row);
    }
  }
  // Flat objects of the rows below the view.
  for (int row = row1 + 1; row <= row1 + 41 && row < grid.GetHeight(); ++row) {
    for (int column = col0; column <= col1; ++column) {
      const MapCell* cell = grid.GetCell(column, row);
      // The bit 0x10 marks an object as flat: it belongs to the ground and DrawRows passes over
      // it.
      if ((cell->byExtraB & 0x10) == 0) continue;
      if (ITexture* object = ObjectTexture(cell->dwObject))
        DrawWithBlend(ScreenX(column), ScreenY(row) + kTileHeight - object->GetHeight(), object, m_dwSceneLight, 0);
    }
  }
  // The house's ground pieces are laid over the tiles and the flat objects.
  if (house != nullptr) house->DrawGroundPieces(col0, row0, col1, row1);
}

void CGameWnd::DrawGroundCell(int column, int row, int px, int py) {
  MapCell& cell = *g_pMapCellGrid->GetCell(column, row);
  if (cell.byFlags & 2) MarkBlocked(column, row);
  const bool effect = cell.dwObject >= kEffectObject;
  if (m_nGroundSwitch != 0) {
    // An effect word replaces the cell's ground tile, so such a cell gets only its effect.
    if (cell.wGroundTile != 0 && !effect) DrawWithBlend(px, py, TileTexture(kTilesPackage, cell.wGroundTile), m_dwSceneLight, 0);
    if (effect) DrawEffect(px, py, cell);
  }
  // Sea tide: a source tile starts a tide now and then, one at a time.
  const BYTE tide = static_cast<BYTE>(cell.dwObject >> 16);
  // The dice are thrown only on some frames: with a frame factor of 2, on every 24th. In the tide
  // byte 0x80 marks a source and 0x20 a tide already running from it.
  if (cell.wGroundTile != 0 && g_dwWorldFrames % (12u * static_cast<DWORD>(m_nFrameFactor)) == 0 &&
      (cell.dwObject >> 24) != 2 && (tide & 0x80) && !(tide & 0x20)) {
    // Bits 3 and 4 give a value from 0 to 3 and so a limit of 100 to 400 out of 1000, roughly a 10
    // to 40 percent chance per throw.
    const int chance = (((tide >> 3) & 3) + 1) * 100;
    if (std::rand() % 1000 <= chance) {
      // Half of the number is taken off again below: 127 becomes 127 - 63 = 64, so the tide starts
      // up to 64 pixels right of the tile's corner, and likewise up to 32 below it.
      const int r1 = std::rand() % 128;
      const int r2 = std::rand() % 64;
      if (g_pWeather != nullptr)
        g_pWeather->GetTideList().NewTide((tide >> 6) & 1, 50 + std::rand() % 150, column * kTileWidth + r1 - r1 / 2,
                                          row * kTileHeight + r2 - r2 / 2, tide & 7, column, row);
      // The mark is kept in the cell itself and stops a second tide for as long as it stands.
      cell.dwObject |= 0x20u << 16;
    }
  }
  if (cell.wOverlayTile != 0) {
    // Overlays numbered 10000 to 10999 are blended; others are drawn plainly.
    const int blend = cell.wOverlayTile >= 10000 && cell.wOverlayTile <= 10999 ? 2 : 0;
    DrawWithBlend(px, py, TileTexture(kOverlayPackage, cell.wOverlayTile), m_dwSceneLight, blend);
  }
  if (ITexture* object = ObjectTexture(cell.dwObject)) {
    // DrawRows uses the exact opposite of this test, so an object is drawn either here or there,
    // never in both. Low and flat objects lie beneath the figures; taller ones take part in the
    // row order.
    if (object->GetHeight() <= kTileHeight || (cell.byExtraB & 0x10))
      DrawWithBlend(px, py + kTileHeight - object->GetHeight(), object, m_dwSceneLight, 0);
  }
  if (CMapArray* registry = FindMapArray(); registry != nullptr && registry->TestBucketFlag(column, row, 0))
    DrawWithBlend(px - 96, py - 120, tk::GetTex(kBucketMarkPackage, 1100), m_dwSceneLight, 0);
  // The guide gives the number of the arrow's texture, with 0 for a tile off the path.
  if (const int arrow = g_HousePathGuide.ArrowAt(column, row); arrow != 0)
    DrawWithBlend(px, py, tk::GetTex(tk::kInterfacePackage, arrow), m_dwSceneLight, 4);
}

// ---- Characters ---------------------------------------------------------------------------

void CGameWnd::DrawCharacterAt(int x, int y, CSimpleCharacter* node) {
  switch (node->GetKind()) {
    case kNodePlayer:
      DrawHuman(x, y, node);
      break;
    case kNodeNpc:
      DrawNpc(x, y, node);
      break;
    // Any kind that is neither player nor NPC is drawn as a monster.
    default:
      DrawMonster(x, y, node);
      break;
  }
}

void CGameWnd::DrawCorpses() {
  TRACE_SCOPE("CGameWnd::DrawCorpses");
  // Both marks are cleared and set again from the registry, which also renews the node pointers. A
  // target that has left the registry stays unfound; DealOwnStep then passes it over and the
  // status line reports it lost.
  m_follow.found = 0;
  m_chase.found = 0;
  CMapArray* registry = FindMapArray();
  if (registry != nullptr) {
    for (const auto& [id, node] : registry->GetCharacters()) {
      if (m_follow.active && id == m_follow.id) {
        m_follow.found = 1;
        m_follow.node = node;
      }
      if (m_chase.active && id == m_chase.id) {
        m_chase.found = 1;
        m_chase.node = node;
      }
      // Ended deaths are drawn before the rows, so the living walk over them.
      if (m_nOnlyShowNpc == 0 && DeathEnded(node->m_action)) {
        DrawCharacterAt(ScreenX(node->m_nTileX) + node->m_nPixelX, ScreenY(node->m_nTileY) + node->m_nPixelY, node);
      }
      // Living monsters and NPCs block their tile unless they carry the flag against it; other
      // players never do.
      const int kind = node->GetKind();
      if ((kind == kNodeMonster || kind == kNodeNpc) && node->m_action.kind != kActDeath &&
          (node->m_record.flagWord & kSimpleFlagNoBlock) == 0) {
        // The tile known to the server is blocked, not the one the figure is drawn on, since the
        // two may differ during a step.
        MarkBlocked(node->m_record.serverTileX, node->m_record.serverTileY);
      }
    }
  }
  const CCharacter& self = GetSelfCharacter();
  // The own character is tested apart from the registry, and the filter for NPCs does not hide it.
  if (DeathEnded(self.m_action)) DrawHuman(ScreenX(self.GetTileX()) + self.GetPixelX(), ScreenY(self.GetTileY()) + self.GetPixelY(), nullptr);
}

void CGameWnd::DrawRows() {
  TRACE_SCOPE("CGameWnd::DrawRows");
  const ActorRange& range = g_actorRange;
  CMapCellGrid& grid = *g_pMapCellGrid;
  CMapArray* registry = FindMapArray();
  IHouseView* house = GetShownHouseView();
  m_zoomList.clear();
  // Rows go from top to bottom so that lower ones cover higher ones. Within a row the objects and
  // items of all columns come first and the characters second; in a single pass an object would
  // cover a figure standing to its left.
  for (int row = range.row0; row <= range.row1; ++row) {
    const int py = ScreenY(row);
    for (int column = range.col0; column <= range.col1; ++column) {
      const int px = ScreenX(column);
      const MapCell* cell = grid.GetCell(column, row);
      if (ITexture* object = ObjectTexture(cell->dwObject); object != nullptr && !(cell->byExtraB & 0x10) &&
                                                            object->GetHeight() > kTileHeight) {
        DrawWithBlend(px, py + kTileHeight - object->GetHeight(), object, m_dwSceneLight, ObjectBlend(cell->dwObject));
      }
      if (registry != nullptr) DrawBoardAndGoods(*registry, column, row, px, py);
      if (house != nullptr) house->DrawStandingPiece(column, row);
    }
    for (int column = range.col0; column <= range.col1; ++column) {
      DrawRowCharacters(column, row, ScreenX(column), py);
      // The own figure is drawn when the walk reaches the centre cell, which gives it the right
      // depth among the others of its row.
      if (column == m_geometry.centreX && row == m_geometry.centreY) DrawOwnInCell();
    }
    // List 0 belongs to the first row of the range. Its shows come after the row's characters and
    // before the next row.
    const int list = row - range.row0;
    if (list >= 0 && list < kRowLists) {
      DrawTexShow(m_rowLists[list]);
      ClrTexShowList(m_rowLists[list]);
    }
    DrawZoomList();
  }
}

// A tile's board and its ground items; items of another tile sharing the bucket are dropped.
void CGameWnd::DrawBoardAndGoods(CMapArray& registry, int column, int row, int px, int py) {
  // 0 means no board; a value of 1 draws texture 1601.
  if (const DWORD board = registry.GetBucketValue(column, row); board != 0)
    DrawWithBlend(px - 128, py - 192, tk::GetTex(kOthersPackage, static_cast<int>(board + 1600)), m_dwSceneLight, 0);
  for (bool restart = true; restart;) {
    restart = false;
    CSimpleGoodNode* good = registry.GetBucket(column, row).firstGood;
    if (IsSelfLinked(good)) good->m_pNext = good->m_pPrev = nullptr;
    for (CSimpleGoodNode* next = nullptr; good != nullptr; good = next) {
      if (good->m_nTileX != column || good->m_nTileY != row) {
        registry.DeleteGood(good->m_dwId);
        // The deletion changes the chain under the walk, so it starts over from the bucket's first
        // item.
        restart = true;
        break;
      }
      // A sliding item may move to another bucket: the walk goes on with this bucket's next.
      next = good->m_pNext;
      DrawGood(px, py, good);
      SlideGood(good);
    }
  }
}

void CGameWnd::DrawRowCharacters(int column, int row, int px, int py) {
  CMapArray* registry = FindMapArray();
  if (registry == nullptr) return;
  CSimpleCharacter* first = registry->GetBucket(column, row).firstCharacter;
  // The walk below would never end on such a chain. It is cut here and the bucket is left out for
  // this frame.
  if (IsSelfLinked(first)) {
    first->m_pNext = first->m_pPrev = nullptr;
    return;
  }
  const DWORD ownPet = GetSelfCharacter().m_record.petId;
  // Distant characters are only noted during the walk and deleted after it, because deleting one
  // at once would break the chain being walked.
  m_removals.clear();
  for (CSimpleCharacter* node = first; node != nullptr; node = node->m_pNext) {
    const int kind = node->GetKind();
    // The filter keeps NPCs, monsters and the player's own pet.
    if (m_nOnlyShowNpc != 0 && kind != kNodeNpc && kind != kNodeMonster && node->GetId() != ownPet) continue;
    if (DeathEnded(node->m_action) || m_nActorSwitch == 0) continue;
    if (std::abs(node->m_nTileX - column) >= kSkipRange || std::abs(node->m_nTileY - row) >= kSkipRange) {
      m_removals.push_back(node->GetId());
      continue;
    }
    // A node may stand a few tiles off the bucket's cell and is drawn at its own tile: tile 11 in
    // the bucket of column 10 moves it one tile to the right.
    const int x = (node->m_nTileX - column) * kTileWidth + node->m_nPixelX + px;
    const int y = (node->m_nTileY - row) * kTileHeight + node->m_nPixelY + py;
    if (kind != kNodePlayer) {
      DrawCharacterAt(x, y, node);
      continue;
    }
    const DWORD state = node->m_record.state;
    if (IsPassengerAlone(state)) continue;
    DrawOtherHuman(x, y, node);
    if (state & kStateCarrier) {
      const DWORD partner = node->m_record.partnerId;
      // Null goes on both when the passenger is the player and when the registry does not know the
      // partner.
      CSimpleCharacter* passenger = partner == GetSelfCharacter().m_record.id ? nullptr : registry->GetCharacter(partner);
      DrawDoubleFlyHuman(x, y, node, passenger);
    }
  }
  for (DWORD id : m_removals) registry->DeleteCharacter(id);
}

void CGameWnd::DrawOwnInCell() {
  const CCharacter& self = GetSelfCharacter();
  if (DeathEnded(self.m_action) || IsPassengerAlone(self.m_record.state)) return;
  const int x = ScreenX(self.GetTileX()) + self.GetPixelX();
  const int y = ScreenY(self.GetTileY()) + self.GetPixelY();
  // A null node stands for the own character in the drawing calls.
  DrawHuman(x, y, nullptr);
  if (g_HousePathGuide.GetTarget() != 0)
    DrawWithBlend(x, y - 16, tk::GetTex(tk::kInterfacePackage, 8098), m_dwSceneLight, 4);
  if (self.m_record.state & kStateCarrier) {
    CMapArray* registry = FindMapArray();
    DrawDoubleFlyHuman(x, y, nullptr, registry ? registry->GetCharacter(self.m_record.carpetPartnerId) : nullptr);
  }
}

void CGameWnd::DrawZoomList() {
  if (g_pGraphic == nullptr) {
    m_zoomList.clear();
    return;
  }
  for (const ZoomEntry& entry : m_zoomList) {
    int x = entry.x;
    // A negative scale needs the picture moved to stay in place: a width of 100 adds 256 - 200 =
    // 56 pixels. The sign is passed on in the first factor only; the second is always positive.
    if (entry.scale < 0) x += 256 - 2 * entry.texture->GetWidth();
    if (entry.blend >= 2) g_pGraphic->SetDrawMode(entry.blend);
    g_pGraphic->DrawTextureZoom(x, entry.y, entry.texture, entry.scale, std::abs(entry.scale), 0xFFFFFFFF, nullptr);
    if (entry.blend >= 2) g_pGraphic->SetDrawMode(0);
  }
  // The list is emptied after every row, so an entry lies over its own row and beneath the next.
  m_zoomList.clear();
}

// ---- Standing objects below the view --------------------------------------------------------

void CGameWnd::DrawTallObjects() {
  TRACE_SCOPE("CGameWnd::DrawTallObjects");
  CMapCellGrid& grid = *g_pMapCellGrid;
  const ActorRange& range = g_actorRange;
  const void* store = grid.GetCell(0, 0);
  // The search is costly, so its result is kept until the view's centre moves or another map's
  // cells appear. A texture that was not ready forces a new search on the next frame, or its
  // object would stay missing while the player stands still.
  if (store != m_pTallKeyStore || m_geometry.centreX != m_nTallKeyX || m_geometry.centreY != m_nTallKeyY ||
      m_bTallTextureMissing) {
    m_pTallKeyStore = store;
    m_nTallKeyX = m_geometry.centreX;
    m_nTallKeyY = m_geometry.centreY;
    m_bTallTextureMissing = false;
    m_tallObjects.clear();
    const int last = std::min(grid.GetHeight() - 1, m_geometry.endY + 42);
    for (int row = range.row1 + 1; row <= last; ++row) {
      for (int column = range.col0; column <= range.col1; ++column) {
        const MapCell* cell = grid.GetCell(column, row);
        if (!IsObjectKey(cell->dwObject) || (cell->byExtraB & 0x10)) continue;
        ITexture* object = GetFigureTexture(cell->dwObject);
        if (object == nullptr) {
          m_bTallTextureMissing = true;
          continue;
        }
        // Only an object that rises above the rows already drawn is kept: three rows below the
        // last one, it must be taller than three tiles.
        if (object->GetHeight() > (row - range.row1) * kTileHeight)
          m_tallObjects.push_back({column, row, object, m_dwSceneLight, ObjectBlend(cell->dwObject)});
      }
    }
  }
  for (TallObject& object : m_tallObjects) {
    // The light was stored when the list was built, so the dead light has to be put in here for a
    // list that is still in use.
    if (m_dwSceneLight == kDeadLight) object.light = kDeadLight;
    DrawWithBlend(ScreenX(object.tileX), ScreenY(object.tileY) + kTileHeight - object.texture->GetHeight(),
                  object.texture, object.light, object.blend);
  }
}

// ---- Highlights ---------------------------------------------------------------------------

void CGameWnd::DrawHighlight() {
  const DWORD owner = g_pControl->HoveredObjectId();
  const CCharacter& self = GetSelfCharacter();
  // The own character gets no highlight, even with the pointer on it.
  if (owner == 0 || owner == self.m_record.id) return;
  CMapArray* registry = FindMapArray();
  CSimpleCharacter* node = registry ? registry->GetCharacter(owner) : nullptr;
  if (node == nullptr || g_pGraphic == nullptr) return;
  const int x = ScreenX(node->m_nTileX) + node->m_nPixelX;
  const int y = ScreenY(node->m_nTileY) + node->m_nPixelY;
  g_pGraphic->SetDrawMode(3);
  switch (node->GetKind()) {
    case kNodePlayer:
      // The colour is mixed with the scene light, so the highlight darkens along with the scene.
      DrawHumanAlpha(x, y, node, ModulateColour(m_dwSceneLight, 0x40606060));
      break;
    case kNodeNpc:
      DrawNpcAlpha(x, y, node, ModulateColour(m_dwSceneLight, 0xa0a0a0a0));
      if (IsBoardLooks(node->m_record.looks.body)) {
        // The text of a board must not be blended like the figure, so the plain mode is set before
        // it.
        g_pGraphic->SetDrawMode(0);
        CCtrlTip::DrawNPCInfo_Text(x, y, node);
      }
      break;
    default:
      DrawMonsterAlpha(x, y, node, ModulateColour(m_dwSceneLight, 0xa0ffffff));
      break;
  }
  g_pGraphic->SetDrawMode(0);
}

void CGameWnd::DrawSelfAlpha() {
  const CCharacter& self = GetSelfCharacter();
  if (g_pGameData == nullptr || g_pGameData->GetConfig().m_bSelfAlpha == 0 || self.m_action.kind == kActState11) return;
  if (CMapArray* registry = FindMapArray()) {
    // The tile just below holds whoever stands in front of the player. A dead or tall figure there
    // suppresses the overlay, which would otherwise shine through it.
    const CSimpleCharacter* below = registry->GetBucket(self.GetTileX(), self.GetTileY() + 1).firstCharacter;
    if (below != nullptr && (below->m_record.deadByte != 0 || below->m_nFigureHeight > kTileHeight)) return;
  }
  // About half opaque and drawn after the rows, so the player shows through walls and trees that
  // cover the figure.
  DrawHumanAlpha(ScreenX(self.GetTileX()) + self.GetPixelX(), ScreenY(self.GetTileY()) + self.GetPixelY(), nullptr,
                 0x80ffffff);
}

// ---- Mist of the marsh maps --------------------------------------------------------------

void CGameWnd::DrawMist() {
  const int map = g_pMapCellGrid->GetMapNumber();
  if (m_nGroundSwitch == 0 || map < 238 || map > 249 || g_pGraphic == nullptr) return;
  ITexture* mist = tk::GetTex(kSceneEffectPackage, 3);
  if (mist == nullptr) return;
  constexpr int kStep = 8;
  // Rounded down to a multiple of 8 so that the patches are tied to the map and do not slide with
  // the view. Tile 30 with own column 10 gives 19, which becomes 16.
  const int firstX = std::max(0, (m_nOwnX - m_nOwnColumn - 1) / kStep * kStep);
  const int firstY = std::max(0, (m_nOwnY - m_nOwnRow - 1) / kStep * kStep);
  const int lastX = std::min(m_geometry.endX, g_pMapCellGrid->GetWidth() - 1);
  const int lastY = std::min(m_geometry.endY, g_pMapCellGrid->GetHeight() - 1);
  // Modes 20 and 21 frame the whole pass and belong together, with the blending set and reset
  // between them. The early returns above come before the first, so neither is left without the
  // other.
  g_pGraphic->SetDrawMode(20);
  g_pGraphic->SetDrawMode(2);
  for (int y = firstY; y <= lastY; y += kStep) {
    for (int x = firstX; x <= lastX; x += kStep)
      g_pGraphic->DrawTextureZoom(ScreenX(x), ScreenY(y), mist, 4.0f, 2.0f, m_dwSceneLight, nullptr);
  }
  g_pGraphic->SetDrawMode(0);
  g_pGraphic->SetDrawMode(21);
}

// ---- Scene light --------------------------------------------------------------------------

void CGameWnd::DrawLightPass() {
  if (g_pLight == nullptr || g_pLight->m_bEnable == 0 || g_pGraphic == nullptr) return;
  // A white ambient leaves the scene as it is (every light only adds to it): the day costs
  // no pass.
  if ((g_pLight->m_dwAmbient & 0x00FFFFFF) == 0x00FFFFFF) return;
  g_pGraphic->RenderLight();
  if (GetShownHouseView() != nullptr) g_pGraphic->RenderLight();
}

// ---- Status lines -------------------------------------------------------------------------

void CGameWnd::UpdateTeamState() {
  const bool team = g_pGameData != nullptr && !g_pGameData->m_teamList.Members().empty();
  // The main window is told only when the team appears or vanishes, not in every frame.
  if (team == m_bHadTeam) return;
  m_bHadTeam = team;
  if (g_pMainWnd != nullptr) g_pMainWnd->Msg(775, team ? 2 : 0, 0);
}

// The three texts stand for found, lost and not yet armed, in that order.
void CGameWnd::DrawTargetLine(TargetTrack& track, int y, const char* const texts[3], bool testOwnStatus) {
  if (!track.active) return;
  const bool named = track.name[0] != '\0';
  // A track without a name is ended. The own status bit ends only the follow, for which the last
  // argument is set; the chase also forgets its id and node.
  if (!named || (testOwnStatus && (GetSelfCharacter().m_record.statusMask2 & 0x200000))) {
    track.active = track.armed = track.found = 0;
    if (!testOwnStatus) {
      track.id = 0;
      track.node = nullptr;
    }
    return;
  }
  int which = 2;
  DWORD colour = kYellow;
  if (track.armed) {
    which = track.found ? 0 : 1;
    colour = track.found ? 0xff00ff00 : 0xffff0000;
  }
  char line[256];
  std::snprintf(line, sizeof(line), texts[which], track.name);
  if (g_pFontCache != nullptr) g_pFontCache->DrawTextZoom(0, y, line, colour, 1.2f, 0, 0, 1, 0);
}

void CGameWnd::DrawStatusLines() {
  const int height = tk::ScreenHeight();
  // Only a width of 1024 uses the larger distances. At a height of 768 the follow, chase and mail
  // lines stand at 618, 598 and 578, always 20 pixels apart so that they can show together.
  const bool wide = tk::ScreenWidth() == 1024;
  static const char* const kFollow[3] = {"正在跟随(A):%s", "丢失跟随(A):%s", "准备跟随(A):%s"};
  static const char* const kChase[3] = {"正在追击(A):%s", "丢失追击(A):%s", "准备追击(A):%s"};
  DrawTargetLine(m_follow, height - (wide ? 150 : 120), kFollow, true);
  DrawTargetLine(m_chase, height - (wide ? 170 : 140), kChase, false);
  const std::string mail = MailDeliveryLine();
  if (!mail.empty() && g_pFontCache != nullptr)
    g_pFontCache->DrawTextZoom(0, height - (wide ? 190 : 160), mail.c_str(), kYellow, 1.1f, 0, 0, 1, 0);
}
