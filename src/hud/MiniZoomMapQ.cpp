/*
 * Shows the current map's raster in a fixed area and lets the user zoom, pan, walk and lay patrol
 * points on it. Three coordinate systems meet here: map tiles, raster pixels and pixels of the
 * area. m_fScale is the number of raster pixels per area pixel, so a smaller value is a closer
 * view. Code that moves the view sets m_ptCentre or m_fScale and then has to call UpdateViewRect,
 * which derives m_rcView; drawing and mouse hits both rely on that rectangle. OnDraw updates the
 * player's marker and scrolls at the edges, while Draw paints raster, marks and route.
 */
#include "hud/MiniZoomMapQ.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/KeyState.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "housing/HouseMiscMgr.h"
#include "hud/HudRoot.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/Window.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MapCellGrid.h"
#include "world/PatrolWalker.h"
#include "world/TeamMarks.h"
#include "world/RouteWalker.h"

IMPLEMENT_TAGCLASS(CMiniZoomMapQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CMiniZoomMapQ, CMiniZoomMapQ::kSkin)

DWORD CMiniZoomMapQ::s_dwRasterColour = CMiniZoomMapQ::kOpaque;
// Cleared by the first window, so only that one is centred on the screen.
bool CMiniZoomMapQ::s_bCentreOnOpen = true;

namespace {

constexpr int kTeamMemberMark = 2610;
constexpr int kOwnMarks[2] = {2608, 2609};
constexpr int kWaypoint = 2606;
constexpr int kHalo = 3195;
constexpr int kLandmark = 8076;
constexpr int kLandmarkFlag = 8075;
constexpr int kHouseGuideMarks[3] = {8077, 8078, 8079};
constexpr POINT kHouseGuideTiles[3] = {{579, 528}, {411, 611}, {431, 214}};
constexpr POINT kLandmarkTiles[2] = {{383, 214}, {648, 400}};
constexpr int kLandmarkMap = 1;
constexpr int kCmdNpcList = 4446;
constexpr int kCmdTransportIntro = 4383;
constexpr int kCmdZoomMap = 814;
constexpr int kTransportItemMode = 161;
constexpr int kHouseTransport = 40;
constexpr int kButtonSound = 15;
constexpr int kHoverReach = 5;
constexpr int kPatrolReach = 8;
constexpr int kArriveDistance = 2;
constexpr int kCursorScroll = 3;

struct ButtonSpec {
  int picture;
  POINT at;
};
// The position in this table is the button's index in m_pButtons, and Msg and OnCreate choose by
// that index: 0 zooms in, 1 zooms out, 2 switches translucency, 3 opens the NPC list and 4 is for
// transport. A changed order would swap their actions.
constexpr ButtonSpec kButtonSpecs[CMiniZoomMapQ::kButtons] = {
    {CMiniZoomMapQ::kZoomIn, {19, 15}},      {CMiniZoomMapQ::kZoomOut, {43, 15}},
    {CMiniZoomMapQ::kTranslucency, {67, 15}}, {CMiniZoomMapQ::kNpcList, {260, 14}},
    {CMiniZoomMapQ::kTransport, {365, 14}},
};

// The one destination of the right-click walk.
WalkDestRecord g_clickDestination{"Balabala", 0, 0, 0, 0, 0, "", ""};

}  // namespace

CMiniZoomMapQ::CMiniZoomMapQ() = default;

CMiniZoomMapQ::~CMiniZoomMapQ() {
  StoreClassState();
  tk::DeleteTexture(m_pMemberMark);
  tk::DeleteTexture(m_pOwnMark);
  tk::DeleteTexture(m_pRasterTex);
}

CMiniZoomMapQ::Raster CMiniZoomMapQ::CurrentRaster() const {
  if (g_pMapCellGrid == nullptr || !g_pMapCellGrid->HasSmallMap()) return {};
  const MapRaster& raster = g_pMapCellGrid->GetSmallMap();
  return {raster.width, raster.height, g_pMapCellGrid->GetWidth(), g_pMapCellGrid->GetHeight()};
}

bool CMiniZoomMapQ::InArea(int x, int y, bool edges) const {
  const int ax = x - kAreaX - m_ptAreaOffset.x;
  const int ay = y - kAreaY - m_ptAreaOffset.y;
  if (edges) return ax >= 0 && ax <= kAreaWidth && ay >= 0 && ay <= kAreaHeight;
  return ax > 0 && ax < kAreaWidth && ay > 0 && ay < kAreaHeight;
}

void CMiniZoomMapQ::OnCreate() {
  TRACE_SCOPE("CMiniZoomMapQ::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(494, 8, 1);
  if (s_bCentreOnOpen) {
    Move((tk::ScreenWidth() - m_nWidth) / 2, (tk::ScreenHeight() - m_nHeight) / 2);
    StoreClassState();
    s_bCentreOnOpen = false;
  }
  for (int i = 0; i < kButtons; ++i) {
    m_pButtons[i] = CCtrlButtonS::AddTo(this, kButtonSpecs[i].at.x, kButtonSpecs[i].at.y, kButtonSpecs[i].picture);
    if (i < 3) m_pButtons[i]->SetClickSound(kButtonSound);
  }
  m_pButtons[4]->m_bFlashing = 1;
  m_pMemberMark = tk::NewTexture();
  tk::LoadTexture(m_pMemberMark, tk::kInterfacePackage, kTeamMemberMark);
  m_pOwnMark = tk::NewTexture();
  const bool classOne = g_pSelfData != nullptr && g_pSelfData->m_character.m_record.classId == 1;
  tk::LoadTexture(m_pOwnMark, tk::kInterfacePackage, kOwnMarks[classOne ? 1 : 0]);
  if (g_pSelfData != nullptr) TargetXY(g_pSelfData->m_character.GetTileX(), g_pSelfData->m_character.GetTileY());
  InitFixedMarks();
}

// ---- View geometry ------------------------------------------------------------------------

float CMiniZoomMapQ::FitScale() const {
  const Raster r = CurrentRaster();
  // The smaller ratio is the widest view that still fits the raster on both axes. For an area of
  // 500 by 400 and a raster of 1000 by 600 the ratios are 2.0 and 1.5, so 1.5 is used; 2.0 would
  // need 800 rows.
  return std::min(static_cast<float>(r.width) / kAreaWidth, static_cast<float>(r.height) / kAreaHeight);
}

void CMiniZoomMapQ::TargetXY(int x, int y) {
  TRACE_SCOPE("CMiniZoomMapQ::TargetXY");
  const Raster r = CurrentRaster();
  if (r.mapWidth == 0 || r.mapHeight == 0) return;
  m_ptCentre = {static_cast<LONG>(static_cast<double>(x) / r.mapWidth * r.width),
                static_cast<LONG>(static_cast<double>(y) / r.mapHeight * r.height)};
  m_ptDragCentre = m_ptCentre;
  m_fScale = FitScale();
  UpdateViewRect();
}

void CMiniZoomMapQ::UpdateViewRect() {
  TRACE_SCOPE("CMiniZoomMapQ::UpdateViewRect");
  const Raster r = CurrentRaster();
  const int w = static_cast<int>(kAreaWidth * m_fScale);
  const int h = static_cast<int>(kAreaHeight * m_fScale);
  // One axis: the view keeps inside the raster, the centre following it.
  const auto clampAxis = [](LONG& centre, LONG& low, LONG& high, int size, int extent) {
    // Near an edge the view is pushed back and the centre is moved with it, so a later drag starts
    // from what is shown. With size 100 and extent 300, centre 30 gives 0 to 100 and centre 50,
    // while centre 280 gives 200 to 300 and centre 250. This needs a size no larger than the
    // extent, as it is while m_fScale is at most FitScale().
    low = centre - size / 2;
    if (low < 0) {
      low = 0;
      centre = size / 2;
    }
    high = low + size;
    if (high >= extent) {
      high = extent;
      low = extent - size;
      centre = extent + size / 2 - size;
    }
  };
  clampAxis(m_ptCentre.x, m_rcView.left, m_rcView.right, w, r.width);
  clampAxis(m_ptCentre.y, m_rcView.top, m_rcView.bottom, h, r.height);
}

void CMiniZoomMapQ::Zoom(float factor) {
  TRACE_SCOPE("CMiniZoomMapQ::Zoom");
  // A factor below 1 zooms in. With FitScale at 1.5, the factor 0.5 gives 0.75 and 2.0 brings back
  // 1.5; a further 2.0 would give 3.0 and is cut back to 1.5.
  m_fScale = std::max(kMinScale, std::min(m_fScale * factor, FitScale()));
  // Zooming goes back to the player, not to the place the user had panned to.
  m_ptCentre = OwnRasterPoint();
  UpdateViewRect();
}

bool CMiniZoomMapQ::PointToTile(int x, int y, int& tileX, int& tileY) const {
  const Raster r = CurrentRaster();
  const int ax = x - kAreaX - m_ptAreaOffset.x;
  const int ay = y - kAreaY - m_ptAreaOffset.y;
  // At the far edge the result could be mapWidth, one past the last tile, so ax and ay have to
  // stay below the area's size. The outputs are left alone on false.
  if (ax < 0 || ax >= kAreaWidth || ay < 0 || ay >= kAreaHeight || r.width == 0 || r.height == 0) return false;
  // The point is taken as a share of the view, moved by the view's corner and then scaled to
  // tiles. With a view from 100 to 300, an area 400 wide and a raster of 400 for 800 tiles, ax =
  // 200 gives pixel 200 and tile 400.
  tileX = static_cast<int>((static_cast<double>(m_rcView.right - m_rcView.left) * ax / kAreaWidth + m_rcView.left) *
                           r.mapWidth / r.width);
  tileY = static_cast<int>((static_cast<double>(m_rcView.bottom - m_rcView.top) * ay / kAreaHeight + m_rcView.top) *
                           r.mapHeight / r.height);
  return true;
}

bool CMiniZoomMapQ::TileToArea(int x, int y, int& areaX, int& areaY) const {
  const Raster r = CurrentRaster();
  if (r.mapWidth == 0 || r.mapHeight == 0 || m_fScale <= 0.0f) return false;
  // The reverse of PointToTile: with the same numbers the scale is 0.5, and tile 400 gives (200 -
  // 100) / 0.5 = 200.
  const double d = (static_cast<double>(x) / r.mapWidth * r.width - m_rcView.left) / m_fScale;
  const double e = (static_cast<double>(y) / r.mapHeight * r.height - m_rcView.top) / m_fScale;
  if (d < 0 || d > kAreaWidth || e < 0 || e > kAreaHeight) return false;
  // The result already contains the area's corner and offset, so DrawTileMark uses it as it is,
  // while DrawMark and DrawHalo add the corner themselves.
  areaX = kAreaX + m_ptAreaOffset.x + static_cast<int>(d);
  areaY = kAreaY + m_ptAreaOffset.y + static_cast<int>(e);
  return true;
}

POINT CMiniZoomMapQ::OwnRasterPoint() const {
  const Raster r = CurrentRaster();
  // Without a player or map the present centre is returned, so Zoom keeps the view where it is.
  if (g_pSelfData == nullptr || r.mapWidth == 0 || r.mapHeight == 0) return m_ptCentre;
  const CCharacter& own = g_pSelfData->m_character;
  return {static_cast<LONG>(static_cast<double>(own.GetTileX()) / r.mapWidth * r.width),
          static_cast<LONG>(static_cast<double>(own.GetTileY()) / r.mapHeight * r.height)};
}

void CMiniZoomMapQ::SetFocusIn() {
  TRACE_SCOPE("CMiniZoomMapQ::SetFocusIn");
  if (m_bFocusedIn != 0) return;
  // The zoom-in button's click is replayed, and the flag keeps a second call from zooming in
  // further.
  Msg(kNtClicked, 0, CtrlParam(m_pButtons[0]));
  m_bFocusedIn = 1;
}

void CMiniZoomMapQ::SetMarkMember(int index) {
  TRACE_SCOPE("CMiniZoomMapQ::SetMarkMember");
  const std::vector<TeamMark> team = TeamMarks();
  m_strMarked.clear();
  if (index < 0 || index >= static_cast<int>(team.size())) return;
  const TeamMark& member = team[static_cast<std::size_t>(index)];
  // The name is kept, not the index, so the halo stays with the member when the order of TeamMarks
  // changes. A bad index has already cleared the former mark.
  m_strMarked = member.name;
  if (g_pMapCellGrid != nullptr && member.IsPlacedOn(g_pMapCellGrid->GetMapNumber())) TargetXY(member.x, member.y);
}

void CMiniZoomMapQ::InitFixedMarks() {
  TRACE_SCOPE("CMiniZoomMapQ::InitFixedMarks");
  m_landmarks.clear();
  const Raster r = CurrentRaster();
  if (r.mapWidth == 0 || r.mapHeight == 0) return;
  // The tiles are turned into raster pixels once, whatever the map; DrawFixedMarks checks the map
  // number before it uses them.
  for (const POINT& tile : kLandmarkTiles)
    m_landmarks.push_back({static_cast<LONG>(static_cast<double>(tile.x) / r.mapWidth * r.width),
                           static_cast<LONG>(static_cast<double>(tile.y) / r.mapHeight * r.height)});
}

// ---- Buttons and mouse --------------------------------------------------------------------

bool CMiniZoomMapQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMiniZoomMapQ::Msg");
  if (code == kCmdZoomMap) {
    // 3 zooms in once and 4 marks the team member whose index comes in the second parameter; other
    // values return false without asking the base class.
    if (first == 3) SetFocusIn();
    if (first == 4) SetMarkMember(static_cast<int>(second));
    return first == 3 || first == 4;
  }
  if (code != kNtClicked) return CCtrlWindowS::Msg(code, first, second);
  const CControl* sender = ParamCtrl(second);
  if (sender == nullptr) return CCtrlWindowS::Msg(code, first, second);
  if (sender == m_pButtons[1]) {
    Zoom(2.0f);
  } else if (sender == m_pButtons[0]) {
    Zoom(0.5f);
  } else if (sender == m_pButtons[2]) {
    s_dwRasterColour = s_dwRasterColour == kOpaque ? kTranslucent : kOpaque;
  } else if (sender == m_pButtons[3]) {
    RootWndMsg(kCmdNpcList, 2, 0);
  } else if (sender == m_pButtons[4]) {
    m_pButtons[4]->m_bFlashing = 0;
    if (g_pSelfData != nullptr) {
      // A filled slot with StdMode 161 sends the transport request and ends the click. Without
      // such an item the intro is opened instead, and that click goes on to the base class too.
      const auto bag = g_pSelfData->GetBag();
      for (std::size_t i = 0; i < bag.size() && i < kOwnBagSlots; ++i) {
        if (bag[i].Wire().id != 0 && bag[i].Wire().StdMode == kTransportItemMode) {
          if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kHouseTransport);
          return true;
        }
      }
    }
    RootWndMsg(kCmdTransportIntro, 1, 0);
    return CCtrlWindowS::Msg(code, first, second);
  } else {
    return CCtrlWindowS::Msg(code, first, second);
  }
  return true;
}

bool CMiniZoomMapQ::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CMiniZoomMapQ::OnLeftButtonDown");
  if (IsCtrlDown()) {
    int tileX = 0;
    int tileY = 0;
    if (PointToTile(x, y, tileX, tileY)) {
      if (CPatrolWalker* patrol = GetAutoPlay().GetPatrolWalker()) patrol->AddPoint(g_pMapCellGrid, tileX, tileY);
    }
    // A press with Ctrl is used up here even if it misses the map, so it starts no drag.
    return true;
  }
  if (InArea(x, y, true)) {
    m_ptDragMouse = {x, y};
    m_ptDragCentre = m_ptCentre;
    m_bDragging = 1;
  } else {
    // Set until the release, so a press that began on the frame does not pan or edge-scroll when
    // the mouse comes over the map.
    m_bPressedOutside = 1;
    CCtrlWindowS::OnLeftButtonDown(x, y);
  }
  return true;
}

bool CMiniZoomMapQ::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CMiniZoomMapQ::OnMouseMove");
  if (InArea(x, y, false) && m_bPressedOutside == 0) {
    if (m_ptDragMouse.x >= 0) {
      // The whole way since the press is applied each time, so rounding does not add up. At scale
      // 1.5, a move of 20 pixels to the right shifts the centre 30 raster pixels to the left.
      m_ptCentre.x = m_ptDragCentre.x - static_cast<LONG>((x - m_ptDragMouse.x) * m_fScale);
      m_ptCentre.y = m_ptDragCentre.y - static_cast<LONG>((y - m_ptDragMouse.y) * m_fScale);
      UpdateViewRect();
    }
    return true;
  }
  // -1 marks that there is no drag; after leaving the area, panning needs a new press.
  m_ptDragMouse = {-1, -1};
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CMiniZoomMapQ::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CMiniZoomMapQ::OnLeftButtonUp");
  m_bPressedOutside = 0;
  if (InArea(x, y, true)) {
    m_ptDragMouse = {-1, -1};
    m_bDragging = 0;
    return true;
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CMiniZoomMapQ::WalkTo(int tileX, int tileY) {
  TRACE_SCOPE("CMiniZoomMapQ::WalkTo");
  CRouteWalker* walker = GetAutoPlay().GetRouteWalker();
  if (walker == nullptr || g_pMapCellGrid == nullptr) return;
  g_clickDestination.map = g_pMapCellGrid->GetMapNumber();
  g_clickDestination.x = tileX;
  g_clickDestination.y = tileY;
  // The walker takes a table and a name, so the clicked tile is passed as a table of one record.
  // That record is a static variable, so the pointer stays valid after this call, and a new click
  // overwrites it.
  walker->SetNpcTable(&g_clickDestination, 1);
  walker->SetArriveDistance(kArriveDistance);
  walker->Enable(true);
  walker->GoTo(g_clickDestination.name);
  walker->SetArrivalCallback([](const WalkDest&) {});
  SetWorldViewWalker(walker);
}

bool CMiniZoomMapQ::OnRightButtonDown(int x, int y) {
  TRACE_SCOPE("CMiniZoomMapQ::OnRightButtonDown");
  int tileX = 0;
  int tileY = 0;
  if (!PointToTile(x, y, tileX, tileY)) return true;
  if (IsCtrlDown()) {
    if (CPatrolWalker* patrol = GetAutoPlay().GetPatrolWalker())
      patrol->RemovePointsNear(g_pMapCellGrid, tileX, tileY, kPatrolReach);
  } else {
    WalkTo(tileX, tileY);
  }
  return true;
}

void CMiniZoomMapQ::OnClickCloseButton() {
  TRACE_SCOPE("CMiniZoomMapQ::OnClickCloseButton");
  // 0 is the counterpart of the 1 with which CMiniMapWndQ asks for this window; the second message
  // concerns the minimap, which hid itself at that time.
  RootWndMsg(kCmdZoomMap, 0, CtrlParam(this));
  RootWndMsg(kCmdMiniMap, 1, CtrlParam(this));
}

// ---- Per frame and drawing ----------------------------------------------------------------

void CMiniZoomMapQ::OnDraw() {
  TRACE_SCOPE("CMiniZoomMapQ::OnDraw");
  const Raster r = CurrentRaster();
  if (g_pSelfData == nullptr || r.mapWidth == 0 || r.mapHeight == 0) return;
  m_ptOwnTile = {g_pSelfData->m_character.GetTileX(), g_pSelfData->m_character.GetTileY()};
  const POINT p = OwnRasterPoint();
  if (p.x < 0 || p.y < 0 || p.x > r.width || p.y > r.height) return;
  m_ptOwnMarker = {static_cast<LONG>((p.x - m_rcView.left) / m_fScale),
                   static_cast<LONG>((p.y - m_rcView.top) / m_fScale)};
  // Scrolling at the edge waits while a button is held, so it does not work against a drag.
  if (g_pControl == nullptr || !IsHover() || m_bPressedOutside != 0 || m_bDragging != 0) return;
  const int mx = g_pControl->m_nPointerX - m_nScreenX;
  const int my = g_pControl->m_nPointerY - m_nScreenY;
  if (!InArea(mx, my, false)) return;
  const int ax = mx - kAreaX - m_ptAreaOffset.x;
  const int ay = my - kAreaY - m_ptAreaOffset.y;
  const int dx = ax < kEdge ? -kEdgeStep : ax > kAreaWidth - kEdge ? kEdgeStep : 0;
  const int dy = ay < kEdge ? -kEdgeStep : ay > kAreaHeight - kEdge ? kEdgeStep : 0;
  if (dx == 0 && dy == 0) return;
  // The step is multiplied by the scale so that the picture moves about equally fast at each zoom:
  // at 0.5 and 1.5 a step of 4 area pixels moves 2 and 6 raster pixels.
  m_ptCentre.x += static_cast<LONG>(dx * m_fScale);
  m_ptCentre.y += static_cast<LONG>(dy * m_fScale);
  UpdateViewRect();
  g_nCursorShape = kCursorScroll;
}

void CMiniZoomMapQ::UpdateRasterTexture() {
  if (g_pMapCellGrid == nullptr || !g_pMapCellGrid->HasSmallMap()) return;
  const MapRaster& raster = g_pMapCellGrid->GetSmallMap();
  // The whole raster is uploaded once per raster id; panning and zooming only change the source
  // rectangle and the factor in Draw.
  if (m_pRasterTex != nullptr && m_nRasterId == raster.id) return;
  tk::DeleteTexture(m_pRasterTex);
  m_pRasterTex = tk::NewTexture();
  m_nRasterId = raster.id;
  if (m_pRasterTex != nullptr && m_pRasterTex->CreateTex(raster.width, raster.height, raster.pixels.data()) == 0)
    tk::DeleteTexture(m_pRasterTex);
}

void CMiniZoomMapQ::DrawMark(ITexture* texture, int x, int y) {
  // Centred on the point and standing on it, its foot 6 pixels below.
  DrawTexture(kAreaX + x - texture->GetWidth() / 2 + texture->GetOffsetX(), kAreaY + y - texture->GetHeight() + 6,
              texture, 0xFFFFFFFF);
}

void CMiniZoomMapQ::Draw() {
  TRACE_SCOPE("CMiniZoomMapQ::Draw");
  CCtrlWindowS::Draw();
  if (m_bShow == 0 || IsFolded()) return;
  m_nMarksDrawn = 0;
  const Raster r = CurrentRaster();
  const int mx = g_pControl != nullptr ? g_pControl->m_nPointerX - m_nScreenX : -1;
  const int my = g_pControl != nullptr ? g_pControl->m_nPointerY - m_nScreenY : -1;
  int mouseTileX = 0;
  int mouseTileY = 0;
  const bool mouseOnMap = IsHover() && PointToTile(mx, my, mouseTileX, mouseTileY);
  UpdateRasterTexture();
  if (m_pRasterTex != nullptr && r.width > 0) {
    const RECT source = m_rcView;
    tk::SetDrawMode(20);
    // The view holds area size times m_fScale pixels, so the reciprocal stretches it back to the
    // area: a scale of 0.5 is drawn at 2.0.
    tk::DrawTextureZoom(m_nScreenX + kAreaX + m_ptAreaOffset.x, m_nScreenY + kAreaY + m_ptAreaOffset.y, m_pRasterTex,
                        1.0f / m_fScale, 1.0f / m_fScale, s_dwRasterColour, &source);
    tk::SetDrawMode(21);
  }
  if (g_pGameData != nullptr && !g_pGameData->GetMapName().empty()) {
    const std::string label = g_pGameData->GetMapName() + " ";
    DrawString(102, 20, label.c_str(), GamePalette(0), 0, 0, 0, 1);
    char tile[32];
    std::snprintf(tile, sizeof tile, "%d:%d", mouseOnMap ? mouseTileX : m_ptOwnTile.x,
                  mouseOnMap ? mouseTileY : m_ptOwnTile.y);
    // The label's width is taken as 6 pixels per byte: 9 bytes put the tile at 102 + 54 = 156.
    DrawString(102 + 6 * static_cast<int>(label.size()), 20, tile, GamePalette(251), 0, 0, 0, 1);
  }
  // The name and tile above need no raster; the marks below divide by its map size.
  if (r.width == 0 || r.mapWidth == 0) return;
  DrawTeam(mx, my);
  const std::string own = SelfTextName();
  if (m_pOwnMark != nullptr && m_ptOwnMarker.x >= 0 && m_ptOwnMarker.x <= kAreaWidth && m_ptOwnMarker.y >= 0 &&
      m_ptOwnMarker.y <= kAreaHeight) {
    if (!m_strMarked.empty() && m_strMarked == own) DrawHalo(m_ptOwnMarker.x, m_ptOwnMarker.y);
    DrawMark(m_pOwnMark, m_ptOwnMarker.x, m_ptOwnMarker.y);
  }
  if (g_HousePathGuide.GetTarget() != 0) {
    for (int i = 0; i < 3; ++i) {
      // The shifts of 2 and 21 are in raster pixels and go through the scale like the picture's
      // own size, so the picture keeps its place on the tile at each zoom.
      const double x = (static_cast<double>(kHouseGuideTiles[i].x) * r.width / r.mapWidth - m_rcView.left - 2) / m_fScale;
      const double y = (static_cast<double>(kHouseGuideTiles[i].y) * r.height / r.mapHeight - m_rcView.top - 21) / m_fScale;
      if (x < 0 || x > kAreaWidth || y < 0 || y > kAreaHeight) continue;
      DrawTextureZoom(kAreaX + static_cast<int>(x), kAreaY + static_cast<int>(y), 0.5f / m_fScale, 0.5f / m_fScale,
                      kHouseGuideMarks[i], tk::kInterfacePackage, 0xFFFFFFFF);
    }
  }
  DrawFixedMarks();
  DrawRoute();
}

void CMiniZoomMapQ::DrawTeam(int mouseX, int mouseY) {
  TRACE_SCOPE("CMiniZoomMapQ::DrawTeam");
  if (m_pMemberMark == nullptr || g_pMapCellGrid == nullptr) return;
  const Raster r = CurrentRaster();
  const std::vector<TeamMark> team = TeamMarks();
  const int map = g_pMapCellGrid->GetMapNumber();
  const std::string own = SelfTextName();
  int hovered = -1;
  for (std::size_t i = 0; i < team.size(); ++i) {
    const TeamMark& member = team[i];
    // The player's own entry is left out because Draw paints it with its own mark after the team.
    if (!member.IsPlacedOn(map) || member.name == own) continue;
    const int x = static_cast<int>((member.x * r.width / r.mapWidth - m_rcView.left) / m_fScale);
    const int y = static_cast<int>((member.y * r.height / r.mapHeight - m_rcView.top) / m_fScale);
    if (x < 0 || x > kAreaWidth || y < 0 || y > kAreaHeight) continue;
    if (member.name == m_strMarked) DrawHalo(x, y);
    DrawMark(m_pMemberMark, x, y);
    // Where marks overlap, the last one in the list gives the tip.
    if (std::abs(kAreaX + x - mouseX) <= kHoverReach && std::abs(kAreaY + y - mouseY) <= kHoverReach)
      hovered = static_cast<int>(i);
  }
  if (hovered != m_nHovered) SetTips(hovered >= 0 ? team[static_cast<std::size_t>(hovered)].name.c_str() : nullptr);
  m_nHovered = hovered;
}

void CMiniZoomMapQ::DrawHalo(int x, int y) {
  ITexture* halo = tk::GetTex(tk::kInterfacePackage, kHalo);
  if (halo == nullptr) return;
  DrawTexture(kAreaX + x - halo->GetWidth() / 2, kAreaY + y + 4 - halo->GetHeight() / 2, halo, 0xC0FFFFFF);
}

void CMiniZoomMapQ::DrawFixedMarks() {
  TRACE_SCOPE("CMiniZoomMapQ::DrawFixedMarks");
  if (g_pMapCellGrid == nullptr || g_pMapCellGrid->GetMapNumber() != kLandmarkMap) return;
  for (std::size_t i = 0; i < m_landmarks.size(); ++i) {
    const double x = (m_landmarks[i].x - m_rcView.left) / m_fScale;
    const double y = (m_landmarks[i].y - m_rcView.top) / m_fScale;
    if (x < 0 || x > kAreaWidth || y < 0 || y > kAreaHeight) continue;
    const int ax = kAreaX + static_cast<int>(x);
    const int ay = kAreaY + static_cast<int>(y);
    DrawTextureByNum(ax - 22, ay - 20, kLandmark, tk::kInterfacePackage, 0xFFFFFFFF);
    if (i == 1) DrawTextureByNum(ax - 10, ay - 38, kLandmarkFlag, tk::kInterfacePackage, 0xFFFFFFFF);
    ++m_nMarksDrawn;
  }
}

bool CMiniZoomMapQ::DrawTileMark(int picture, int x, int y) {
  int ax = 0;
  int ay = 0;
  // Points outside the view are left out, so a long route shows just its visible part.
  if (!TileToArea(x, y, ax, ay)) return false;
  ITexture* texture = tk::GetTex(tk::kInterfacePackage, picture);
  if (texture == nullptr) return false;
  DrawTexture(ax - texture->GetWidth() / 2 + texture->GetOffsetX(), ay - texture->GetHeight() / 2 + texture->GetOffsetY(),
              texture, 0xFFFF0000);
  return true;
}

void CMiniZoomMapQ::DrawRoute() {
  TRACE_SCOPE("CMiniZoomMapQ::DrawRoute");
  const CRouteWalker* walker = GetAutoPlay().GetRouteWalker();
  if (walker == nullptr || !walker->IsPathReady()) return;
  const PathPoint current = walker->GetCurrentPoint();
  DrawTileMark(kWaypoint, current.x, current.y);
  for (const PathPoint& point : walker->GetWaypoints()) DrawTileMark(kWaypoint, point.x, point.y);
}
