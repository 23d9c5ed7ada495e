/*
 * Cuts a view-sized piece out of the current map's raster around the player and shows it through a
 * bit mask, with dots on top. Draw drives the work once per frame: it first brings the open or
 * closed state in line with s_nWantedOpen and the presence of a raster, then calls DrawMiniMap,
 * DrawNameBar and UpdateTip. DrawMiniMap turns the player's tile into a raster pixel, and
 * CopyRaster refills m_pixels and the texture from there. The mask gives both the view rectangle
 * and the hit test for clicks, so OnCreate loads it before it folds the window.
 */
#include "hud/MiniMapWndQ.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "core/FatalError.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "garden/GardenWeatherButton.h"
#include "gamedata/PKMgr.h"
#include "hud/HudRoot.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Stream.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/ArcPoints.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "world/TeamMarks.h"

IMPLEMENT_TAGCLASS(CMiniMapWndQ, CCtrlWindowS)
// At the upper-right corner of the screen.
WindowClassState CMiniMapWndQ::s_classState{-1, 1, CMiniMapWndQ::kSkin, true, 0, 0};

int CMiniMapWndQ::s_nWantedOpen = 1;
// UpdateTip picks these by index: 0 over the map name and tile, 2 over the map, 3 over the name
// bar. Reordering them would show the wrong text; OnCreate also gives entry 3 to the switch
// button.
const char* const CMiniMapWndQ::kTips[4] = {"当前位置", "天气", "点击打开大地图（M）", "小地图打开/隐藏"};

namespace {

constexpr int kMaskPackage = 2;
constexpr int kPlayerDot = 2605;
constexpr int kMonsterDot = 2606;
constexpr int kNpcDot = 2607;
constexpr int kSparkle = 7336;
constexpr int kPKButton = 467;
constexpr int kPKSound = 14;
constexpr int kMapFont = 6;
constexpr int kNameBarOpenY = 120;
constexpr int kNameBarClosedY = 5;
constexpr int kButtonsOpenY = 142;
constexpr int kButtonsClosedY = 26;

const MapRaster* CurrentRaster() {
  if (g_pMapCellGrid == nullptr || !g_pMapCellGrid->HasSmallMap()) return nullptr;
  return &g_pMapCellGrid->GetSmallMap();
}

bool CarriesSparkleItem() {
  if (g_pSelfData == nullptr) return false;
  const auto bag = g_pSelfData->GetBag();
  for (std::size_t i = 0; i < bag.size() && i < kOwnBagSlots; ++i)
    if (bag[i].Wire().id != 0 && bag[i].Wire().Looks == CMiniMapWndQ::kSparkleLooks) return true;
  return false;
}

}  // namespace

CMiniMapWndQ::CMiniMapWndQ() {
  m_bSwitchAllowed = 1;
  m_bRestoreState = 0;
}

CMiniMapWndQ::~CMiniMapWndQ() {
  StoreClassState();
  tk::DeleteTexture(m_pTexture);
  s_nWantedOpen = 1;
}

void CMiniMapWndQ::OnCreate() {
  TRACE_SCOPE("CMiniMapWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  // 60 points at 6 degrees make the full 360, one lap for the sparkle in DrawDots.
  CalcArcPoints(0, 0, kRimRadius, kRimPoints, kRimStep, m_rim, true);
  // The shape mask covers the open window; the window starts closed.
  if (SetMiniBitMask(kMaskEntry)) GetBitMaskOffset(m_rcView.x, m_rcView.y, m_rcView.width, m_rcView.height);
  // SetMiniBitMask takes its size from m_nWidth and m_nHeight, so the mask has to be read before
  // this call changes the state. Draw opens the window again once the map has a raster, as
  // s_nWantedOpen starts at 1.
  ChangeState(kClosed);
  Move(tk::ScreenWidth() - m_nWidth, 0);
  m_pTexture = tk::NewTexture();
  m_pixels.assign(static_cast<std::size_t>(kTextureSide) * kTextureSide, 0);
  if (m_pTexture != nullptr) m_pTexture->CreateTex(kTextureSide, kTextureSide, m_pixels.data());
  SetFont(kMapFont, -1);
  // The button exists only if status 8 is on at this moment; elsewhere m_pPKButton has to be
  // tested for null.
  if (g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(8)) {
    m_pPKButton = new CCtrlButtonS;
    AddControl(m_pPKButton, -1);
    AddAlwaysDraw(m_pPKButton);
    m_pPKButton->SetClickSound(kPKSound);
    m_pPKButton->m_bFlashing = 0;
    m_pPKButton->Create(this, 0, kButtonsOpenY, kPKButton, 2);
    m_pPKButton->SetTips("竞技");
    UpdatePKStatus();
  }
  auto* weather = new CGardenWeatherButton;
  AddControl(weather, -1);
  AddAlwaysDraw(weather);
  weather->Create(this, m_nWidth - CGardenWeatherButton::kWidth, kButtonsOpenY, CGardenWeatherButton::kWidth,
                  CGardenWeatherButton::kHeight, kStyleNoBack, 0xFFFFFFFF, nullptr);
  m_pWeatherButton = weather;
  // ChangeState ran before the two buttons existed, so they are moved to their closed places here.
  PlaceChildren();
  if (m_pSwitchBtn != nullptr) m_pSwitchBtn->SetTips(kTips[3]);
}

// ---- Shape mask ---------------------------------------------------------------------------

bool CMiniMapWndQ::SetMiniBitMask(int entry) {
  TRACE_SCOPE("CMiniMapWndQ::SetMiniBitMask");
  m_shapeMask.clear();
  if (m_nWidth <= 0 || m_nHeight <= 0 || g_pStream == nullptr) return false;
  StreamHandle* stream = g_pStream->Open(kMaskPackage, entry);
  if (stream == nullptr) return false;
  m_nShapeWidth = m_nWidth;
  m_nShapeHeight = m_nHeight;
  // One bit per window pixel, rows joined without padding and the total rounded up to whole bytes:
  // 10 by 3 pixels are 30 bits, and (30 + 7) / 8 gives 4 bytes.
  const std::size_t bytes = (static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight) + 7) / 8;
  try {
    m_shapeMask.assign(bytes, 0);
  } catch (const std::bad_alloc&) {
    g_pStream->Close(stream);
    FatalError(nullptr, kFatalOutOfMemory);
  }
  const std::size_t read = g_pStream->Read(m_shapeMask.data(), 1, bytes, stream);
  g_pStream->Close(stream);
  // One missing byte at the end is accepted and stays 0 from the assign; a shorter read empties
  // the mask, which switches the callers to their maskless rules. With 4 bytes wanted, 3 pass and
  // 2 do not.
  if (read + 1 < bytes) m_shapeMask.clear();
  return !m_shapeMask.empty();
}

// Finds the smallest rectangle round the set bits. The arguments are written only on success, so
// without a mask m_rcView keeps its default of 110 by 109 pixels at (27, 7).
bool CMiniMapWndQ::GetBitMaskOffset(int& x, int& y, int& width, int& height) const {
  TRACE_SCOPE("CMiniMapWndQ::GetBitMaskOffset");
  if (m_shapeMask.empty()) return false;
  int top = -1, bottom = -1, left = -1, right = -1;
  for (int row = 0; row < m_nShapeHeight; ++row) {
    for (int column = 0; column < m_nShapeWidth; ++column) {
      if (!MaskBit(column, row)) continue;
      if (top < 0) top = row;
      bottom = row;
      if (left < 0 || column < left) left = column;
      right = std::max(right, column);
    }
  }
  if (top < 0 || left < 0 || right < left || bottom < top) return false;
  x = left;
  y = top;
  // Both edges are inside the shape, hence the + 1: columns 27 to 136 give a width of 110.
  width = right - left + 1;
  height = bottom - top + 1;
  return true;
}

bool CMiniMapWndQ::MaskBit(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nShapeWidth || y >= m_nShapeHeight) return false;
  // Bits run from the highest down within a byte. In a mask 10 pixels wide, (3, 1) is bit 13,
  // which is byte 1 and 0x80 >> 5 = 0x04.
  const std::size_t n = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nShapeWidth) + x;
  return n / 8 < m_shapeMask.size() && (m_shapeMask[n / 8] & (0x80 >> (n % 8))) != 0;
}

bool CMiniMapWndQ::IsInShapeMask(int x, int y) const {
  // With no mask loaded every point counts as inside, even outside the window or while it is
  // closed, so OnLeftButtonUp and UpdateTip add tests of their own.
  if (m_shapeMask.empty()) return true;
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight || m_nState == kClosed) return false;
  return MaskBit(x, y);
}

bool CMiniMapWndQ::ApplyMaskToTexture() {
  TRACE_SCOPE("CMiniMapWndQ::ApplyMaskToTexture");
  if (m_pixels.empty()) return false;
  const int rows = std::min(m_nHeight, kTextureSide);
  const int columns = std::min(m_nWidth, kTextureSide);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      WORD& pixel = m_pixels[static_cast<std::size_t>(i) * kTextureSide + j];
      const int wx = j + m_rcView.x;
      const int wy = i + m_rcView.y;
      const bool inside = m_shapeMask.empty() ? wx < m_nWidth && wy < m_nHeight : MaskBit(wx, wy);
      // Pixels outside the shape become transparent. Inside, the top four bits are the alpha: a
      // value of 0x1000 or more is made opaque, so 0x3ABC becomes 0xFABC, while 0x0ABC stays as it
      // is.
      if (!inside) pixel = 0;
      else if ((pixel >> 8) > 15) pixel |= 0xF000;
    }
  }
  return true;
}

void CMiniMapWndQ::ResetDrawnPosition(int tileX, int tileY, int originX, int originY) {
  m_lastTile = {tileX, tileY};
  m_lastOrigin = {originX, originY};
}

// ---- Drawing ------------------------------------------------------------------------------

void CMiniMapWndQ::Draw() {
  TRACE_SCOPE("CMiniMapWndQ::Draw");
  if (m_bShow == 0) return;
  CCtrlWindowS::Draw();
  const CCharacter* own = g_pSelfData != nullptr ? &g_pSelfData->m_character : nullptr;
  if (s_nWantedOpen != 0) {
    const bool hasMap = CurrentRaster() != nullptr;
    // The two sides are equal when there is a raster but the window is closed, or no raster while
    // it is open; either way one toggle puts it right. The wish is untouched, so the window folds
    // on a map without a raster and unfolds on the next one that has it.
    if (hasMap == (m_nState == kClosed)) OnClickSwitchButton();
  }
  if (m_nState == kOpen && own != nullptr) DrawMiniMap(own->GetTileX(), own->GetTileY());
  DrawNameBar();
  UpdateTip();
}

// The caller must have made sure that CurrentRaster is not null. (px, py) ends up in the middle of
// the view.
void CMiniMapWndQ::CopyRaster(int px, int py) {
  TRACE_SCOPE("CMiniMapWndQ::CopyRaster");
  const MapRaster& raster = *CurrentRaster();
  std::fill(m_pixels.begin(), m_pixels.end(), WORD{0});
  // Near the raster's edge the start goes negative: with a view 110 wide and px = 20, left is -35
  // and the first 35 columns stay 0.
  const int left = px - m_rcView.width / 2;
  const int top = py - m_rcView.height / 2;
  const int rows = std::min(m_rcView.height, kTextureSide);
  const int columns = std::min(m_rcView.width, kTextureSide);
  // Only the part inside the raster is copied; the rest stays transparent.
  for (int i = 0; i < rows; ++i) {
    const int sy = top + i;
    if (sy < 0 || sy >= raster.height) continue;
    for (int j = 0; j < columns; ++j) {
      const int sx = left + j;
      if (sx < 0 || sx >= raster.width) continue;
      const std::size_t source = static_cast<std::size_t>(sy) * raster.width + static_cast<std::size_t>(sx);
      if (source < raster.pixels.size()) m_pixels[static_cast<std::size_t>(i) * kTextureSide + j] = raster.pixels[source];
    }
  }
  ApplyMaskToTexture();
  if (m_pTexture != nullptr) m_pTexture->CreateTex(kTextureSide, kTextureSide, m_pixels.data());
  ++m_nTextureWrites;
}

void CMiniMapWndQ::DrawMiniMap(int tileX, int tileY) {
  TRACE_SCOPE("CMiniMapWndQ::DrawMiniMap");
  const MapRaster* raster = CurrentRaster();
  if (g_pMapCellGrid == nullptr || !g_pMapCellGrid->IsLoaded() || raster == nullptr) {
    if (m_nState == kOpen) OnClickSwitchButton();
    return;
  }
  const int rw = raster->width;
  const int rh = raster->height;
  const int mw = g_pMapCellGrid->GetWidth();
  const int mh = g_pMapCellGrid->GetHeight();
  if (rw == 0 || rh == 0 || mw == 0 || mh == 0 || m_pTexture == nullptr) return;
  // Another map's raster is drawn afresh.
  if (raster->id != m_nRasterId) {
    // No real tile or pixel equals -1000, so both comparisons below see a change and CopyRaster
    // runs.
    ResetDrawnPosition(-1000, -1000, -1000, -1000);
    m_nRasterId = raster->id;
  }
  if (tileX != m_lastTile.x || tileY != m_lastTile.y) {
    const int px = static_cast<int>(static_cast<double>(tileX) / mw * rw);
    const int py = static_cast<int>(static_cast<double>(tileY) / mh * rh);
    if (px < 0 || py < 0 || px > rw || py > rh) return;
    // Several tiles can share a raster pixel. On a map 800 tiles wide with a raster of 400, tiles
    // 300 and 301 both give 150, so that step reuses the texture.
    if (px != m_lastOrigin.x || py != m_lastOrigin.y) {
      CopyRaster(px, py);
      m_lastTile = {tileX, tileY};
      m_lastOrigin = {px, py};
    }
  }
  const RECT source{0, 0, m_rcView.width, m_rcView.height};
  tk::DrawTextureZoom(m_nScreenX + m_rcView.x, m_nScreenY + m_rcView.y, m_pTexture, 1.0f, 1.0f, 0xFFFFFFFF, &source);
  DrawDots(tileX, tileY);
}

POINT CMiniMapWndQ::DotPoint(int x, int y, int tileX, int tileY) const {
  const MapRaster* raster = CurrentRaster();
  const int mw = g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetWidth() : 0;
  const int mh = g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetHeight() : 0;
  POINT centre{m_rcView.x + m_rcView.width / 2, m_rcView.y + m_rcView.height / 2};
  if (raster == nullptr || mw == 0 || mh == 0) return centre;
  // Only the distance to the player is scaled, in whole pixels cut towards zero. With 400 raster
  // pixels for 800 tiles, a monster 11 tiles to the right stands 5 pixels right of the centre.
  return POINT{centre.x + (x - tileX) * raster->width / mw, centre.y + (y - tileY) * raster->height / mh};
}

void CMiniMapWndQ::DrawDot(ITexture* picture, POINT point, DWORD colour) {
  if (!IsInShapeMask(point.x, point.y)) return;
  DrawTexture(point.x - picture->GetWidth() / 2, point.y - picture->GetHeight() / 2, picture, colour);
}

void CMiniMapWndQ::DrawDots(int tileX, int tileY) {
  TRACE_SCOPE("CMiniMapWndQ::DrawDots");
  ITexture* player = tk::GetTex(tk::kInterfacePackage, kPlayerDot);
  ITexture* monster = tk::GetTex(tk::kInterfacePackage, kMonsterDot);
  ITexture* npc = tk::GetTex(tk::kInterfacePackage, kNpcDot);
  if (player == nullptr || monster == nullptr || npc == nullptr) return;
  if (g_pClientData != nullptr) {
    for (const auto& [id, actor] : g_pClientData->m_mapArray.GetCharacters()) {
      // Players are left out here: team members are drawn from TeamMarks below, and other players
      // get no dot.
      if (actor == nullptr || actor->m_record.deadByte != 0 || actor->GetKind() == kNodePlayer) continue;
      const POINT point = DotPoint(actor->m_nTileX, actor->m_nTileY, tileX, tileY);
      const int kind = actor->GetKind();
      if (kind == kNodeNpc) DrawDot(npc, point, 0xFF00FF00);
      else if (kind == kNodePet) DrawDot(monster, point, 0xFFFFC070);
      else DrawDot(monster, point, actor->m_record.looks.body == 101 || actor->m_record.looks.body == 102 ? 0xFF0000FF
                                                                                                     : 0xFFFF0000);
    }
  }
  // One 500 ms cycle drives both blinks: the own dot is orange up to 250 and yellow after it,
  // members are blue and then cyan.
  const DWORD blink = GetTickCount() % 500;
  const int map = g_pMapCellGrid->GetMapNumber();
  const std::string own = SelfTextName();
  const POINT centre = DotPoint(tileX, tileY, tileX, tileY);
  for (const TeamMark& member : TeamMarks()) {
    if (!member.IsPlacedOn(map) || member.name == own) continue;
    const POINT point = DotPoint(member.x, member.y, tileX, tileY);
    if (std::abs(point.x - centre.x) >= m_rcView.width / 2 || std::abs(point.y - centre.y) >= m_rcView.height / 2)
      continue;
    DrawDot(player, point, blink > 250 ? 0xFF00FFFF : 0xFF0000FF);
  }
  // Drawn after the others so that the player's own dot lies on top.
  DrawDot(player, centre, blink <= 250 ? 0xFFFF8000 : 0xFFFFFF00);
  if (CarriesSparkleItem()) {
    // Each rim point lasts four draws, so 240 steps cover indices 0 to 59. The step rests while
    // the item is not carried and goes on from the same point later.
    const POINT& rim = m_rim[m_nSparkleStep / 4];
    DrawTextureByNum(rim.x + kRimRadius, rim.y + kRimRadius, kSparkle, tk::kInterfacePackage,
                     FadeMasked(0xFFFFFFFF));
    m_nSparkleStep = (m_nSparkleStep + 1) % kSparkleSteps;
  }
}

void CMiniMapWndQ::DrawNameBar() {
  TRACE_SCOPE("CMiniMapWndQ::DrawNameBar");
  if (g_pGameData == nullptr || g_pSelfData == nullptr) return;
  const std::string& name = g_pGameData->GetMapName();
  const CCharacter& own = g_pSelfData->m_character;
  if (name.empty() || own.GetTileX() < 0) return;
  const std::string label = name + " ";
  DrawString(m_ptLabel.x, m_ptLabel.y, label.c_str(), GamePalette(0), 0, 0, 0, 1);
  char tile[32];
  std::snprintf(tile, sizeof tile, "%d:%d", own.GetTileX(), own.GetTileY());
  DrawString(m_ptLabel.x + STRLEN(label.c_str(), 1), m_ptLabel.y, tile, GamePalette(251), 0, 0, 0, 1);
}

void CMiniMapWndQ::UpdateTip() {
  if (g_pControl == nullptr || !IsHover()) {
    if (m_nTip != -1) SetTips(nullptr);
    m_nTip = -1;
    return;
  }
  const int mx = g_pControl->m_nPointerX - m_nScreenX;
  const int my = g_pControl->m_nPointerY - m_nScreenY;
  int tip = -1;
  const int labelLeft = m_rcNameBar.x + m_rcNameBar.width / 2;
  int labelWidth = 0;
  if (g_pGameData != nullptr && g_pSelfData != nullptr) {
    char tile[32];
    std::snprintf(tile, sizeof tile, "%d:%d", g_pSelfData->m_character.GetTileX(), g_pSelfData->m_character.GetTileY());
    labelWidth = STRLEN((g_pGameData->GetMapName() + " ").c_str(), 1) + STRLEN(tile, 1);
  }
  // The first match wins, so the text takes tip 0 before the map or the bar is tried. The test for
  // kOpen matters without a mask, when IsInShapeMask accepts points of the closed window too.
  if (mx > labelLeft && mx < labelLeft + labelWidth && my > m_ptLabel.y && my < m_ptLabel.y + 12) tip = 0;
  else if (IsInShapeMask(mx, my) && m_nState == kOpen) tip = 2;
  else if (m_rcNameBar.Contains(mx, my)) tip = 3;
  if (tip != m_nTip) SetTips(tip >= 0 ? kTips[tip] : nullptr);
  m_nTip = tip;
}

// ---- State and clicks ---------------------------------------------------------------------

void CMiniMapWndQ::PlaceButtons(int state) {
  const int buttons = state == kOpen ? kButtonsOpenY : kButtonsClosedY;
  if (m_pPKButton != nullptr) m_pPKButton->Move(0, buttons);
  if (m_pWeatherButton != nullptr) m_pWeatherButton->Move(m_nWidth - CGardenWeatherButton::kWidth, buttons);
}

void CMiniMapWndQ::PlaceChildren() {
  m_rcNameBar.y = m_nState == kOpen ? kNameBarOpenY : kNameBarClosedY;
  m_ptLabel.y = m_rcNameBar.y + 2;
  PlaceButtons(m_nState);
  // The hit mask goes with the frame picture of the state: 20000 + 8 * 2 + 0 = 20016 open and
  // 20017 closed. Without a picture the former mask stays.
  if (ITexture* frame = GetSkin(m_nState))
    SetMask(20000 + kFrameStyle * 2 + m_nState, frame->GetWidth(), frame->GetHeight());
}

void CMiniMapWndQ::ChangeState(int state) {
  TRACE_SCOPE("CMiniMapWndQ::ChangeState");
  // The buttons stand where the new state shows them before the window folds: closed, they sit
  // in the band and the fold keeps them shown.
  if (state == kOpen || state == kClosed) PlaceButtons(state);
  CCtrlWindowS::ChangeState(state);
  // PlaceChildren reads m_nState instead of the parameter, so it has to follow the base call.
  PlaceChildren();
}

bool CMiniMapWndQ::SwitchState() {
  TRACE_SCOPE("CMiniMapWndQ::SwitchState");
  if (m_nState == kClosed && CurrentRaster() == nullptr) return false;
  OnClickSwitchButton();
  // The wish is read off the state after the toggle, so Draw will not undo the user's choice in
  // the next frame.
  s_nWantedOpen = m_nState == kOpen ? 1 : 0;
  return m_nState == kOpen;
}

// The window's lowest pixels leave presses to the world, except where the name bar is drawn
// there: open, its lower rows lie in them, and closed, nearly all of it.
bool CMiniMapWndQ::LeftToTheWorld(int x, int y) const {
  return y > m_nHeight - kPassThrough && !m_rcNameBar.Contains(x, y);
}

bool CMiniMapWndQ::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CMiniMapWndQ::OnLeftButtonDown");
  if (LeftToTheWorld(x, y)) return false;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CMiniMapWndQ::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CMiniMapWndQ::OnLeftButtonUp");
  if (LeftToTheWorld(x, y)) return false;
  const bool handled = CCtrlWindowS::OnLeftButtonUp(x, y);
  // Without a mask the first test holds for the bar as well, so the bar is taken out of it by
  // hand; otherwise a click there could not reach SwitchState.
  if (IsInShapeMask(x, y) && !(m_shapeMask.empty() && m_rcNameBar.Contains(x, y))) {
    // The same test as key M's, so that the tip's promise holds on every map.
    if (m_nState == kOpen && g_pMapCellGrid != nullptr && g_pMapCellGrid->HasZoomMap()) {
      // The zoomed map replaces this window, which hides itself and stops taking input. Closing
      // the zoomed map sends kCmdMiniMap to the root.
      RootWndMsg(kZoomCommand, 1, CtrlParam(this));
      SetShow(false);
      SetEnable(false);
    }
  } else if (m_rcNameBar.Contains(x, y)) {
    SwitchState();
  }
  return handled;
}

bool CMiniMapWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMiniMapWndQ::Msg");
  if (code == kNtClicked && m_pPKButton != nullptr && ParamCtrl(second) == m_pPKButton) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_PK_Status_Query(1, 1, nullptr, 0);
    UpdatePKStatus();
    return true;
  }
  if (code == kPKStateCommand) {
    UpdatePKStatus();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CMiniMapWndQ::UpdatePKStatus() {
  TRACE_SCOPE("CMiniMapWndQ::UpdatePKStatus");
  if (m_pPKButton == nullptr || g_pSelfData == nullptr) return;
  // One pkState value decides visibility, usability and picture, so the three are set together.
  const int state = g_pSelfData->m_character.m_record.pkState;
  m_pPKButton->SetShow(CPKMgr::IsShowPKButton(state));
  m_pPKButton->SetEnable(CPKMgr::IsEnablePKButton(state));
  m_pPKButton->SetState(CPKMgr::IsPKState(state) ? 1 : 0);
}
