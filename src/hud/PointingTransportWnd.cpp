/*
 * Lets the player point at a spot on a map picture, or pick a recent point, and turns that into a
 * teleport request. CTransportView converts between view pixels, picture pixels and map cells; the
 * window feeds it mouse positions and stores the chosen cell in the shared g_TransportPointList. A
 * player without a team gets a confirmation box, whose answer returns through kTransportAnswers;
 * with a team the question window takes over, reading the mode and selection from the same list.
 * The list's m_bChoosingAllowed blocks new targets while a map point is being confirmed.
 */
#include "hud/PointingTransportWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Trace.h"
#include "hud/HudRoot.h"
#include "hud/TransportPointList.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "render/Packages.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/MapCellGrid.h"
#include "hud/Wiring.h"

IMPLEMENT_TAGCLASS(CPointingTransportWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CPointingTransportWnd, CPointingTransportWnd::kSkin)
IMPLEMENT_TAGCLASS(CPTLearderWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CPTLearderWnd, CPTLearderWnd::kSkin)
IMPLEMENT_TAGCLASS(CPTIntroduceWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CPTIntroduceWnd, CPTIntroduceWnd::kSkin)

namespace {

constexpr int kZoomOutType = 112;
constexpr int kZoomInType = 111;
constexpr int kTeleportType = 657;
constexpr int kMapDropType = 405;
constexpr RECT kHintRect{264, 231, 306, 273};
constexpr int kMarker = 3879;
constexpr POINT kMarkerShift{-8, -8};
constexpr RECT kMapChoiceBox{320, 40, 493, 54};
constexpr POINT kZoomPoint{247, 284};
constexpr POINT kFirstRow{522, 67};
constexpr int kPointRowStep = 34;
constexpr int kPointRowWidth = 125;
constexpr int kPointRowHeight = 14;
constexpr DWORD kPointRowText = 0xFFDEDED6;
constexpr POINT kVillage{546, 480};
constexpr int kVillageMap = 9;
constexpr int kHomeMap = 1;
// The preview picture that shows the village and the home map.
constexpr int kOwnMapsPreview = 1;
constexpr int kEdgeMargin = 64;
constexpr float kEdgeStep = 4.0f;
constexpr int kEdgeScrollCursor = 3;
constexpr int kFollowDivisor = 16;
constexpr DWORD kConfirmMs = 30000;
constexpr char kConfirmPoint[] = "是否传送到这个点，传送将消耗1个竹蜻蜓？";

CTransportPointList& List() { return g_TransportPointList; }

// Takes window coordinates. The right and bottom edges are excluded, so x runs from 20 to 512 and
// y from 64 to 438, the same range that CellAt accepts after the origin is subtracted.
bool InView(int x, int y) {
  return x >= CPointingTransportWnd::kViewOrigin.x && y >= CPointingTransportWnd::kViewOrigin.y &&
         x < CPointingTransportWnd::kViewOrigin.x + CTransportView::kWidth &&
         y < CPointingTransportWnd::kViewOrigin.y + CTransportView::kHeight;
}

// The box answers that reach the teleporter windows: OK of the alone teleport to a point, its
// Cancel (choosing again), and the confirmations that send the windows their own commands.
void SendPointAlone(CMainWnd&, const BoxAnswer&) { List().SendPointTeleport(false); }
void AllowChoosing(CMainWnd&, const BoxAnswer&) { List().m_bChoosingAllowed = true; }
// Hands the answer back to the root under the window's own id, so the OK of a box arrives in that
// window's Msg with the command word given to ConfirmTransport.
void ToOwnWindow(CMainWnd& root, const BoxAnswer& answer) { root.Msg(answer.id, answer.word, answer.param); }
constexpr BoxAnswerEntry kTransportAnswers[] = {
    {CPointingTransportWnd::kCmdConfirmOk, BoxAnswerKind::kQueued, SendPointAlone},
    {CPointingTransportWnd::kCmdConfirmCancel, BoxAnswerKind::kQueued, AllowChoosing},
    {CPointingTransportWnd::kId, BoxAnswerKind::kQueued, ToOwnWindow},
    {CPTLearderWnd::kId, BoxAnswerKind::kQueued, ToOwnWindow},
};

// okId selects the entry of kTransportAnswers that handles OK, and okWord travels with it as the
// command. Cancel has the same id for every caller, so each cancelled box leads to choosing being
// allowed again.
void ConfirmTransport(const std::string& text, int okId, WPARAM okWord) {
  g_MsgBoxMgr.PopCustomBox(text.c_str(), okId, static_cast<int>(okWord), nullptr,
                           CPointingTransportWnd::kCmdConfirmCancel, 0, nullptr, kConfirmMs, tk::kOkButtonType,
                           tk::kCancelButtonType);
}

}  // namespace

// ---- The map view ----

void CTransportView::SetSizes(int picWidth, int picHeight, int mapWidth, int mapHeight) {
  m_nPicWidth = picWidth;
  m_nPicHeight = picHeight;
  m_nMapWidth = mapWidth;
  m_nMapHeight = mapHeight;
}

// The smaller ratio keeps the visible rectangle inside the picture on both axes. A 986 x 1125
// picture gives ratios 2 and 3, so the zoom is 2 and the view covers 986 x 750 picture pixels.
float CTransportView::WholeZoom() const {
  return std::min(static_cast<float>(m_nPicWidth) / kWidth, static_cast<float>(m_nPicHeight) / kHeight);
}

void CTransportView::CentreOnCell(int x, int y) {
  // Set before the move, because UpdateRect derives the size of the visible rectangle from the
  // zoom.
  m_fZoom = WholeZoom();
  MoveToCell(x, y);
}

void CTransportView::MoveToCell(int x, int y) {
  // Guards the divisions by the map size below.
  if (!HasCells()) {
    SetCentre(0.0f, 0.0f);
    return;
  }
  // Scales the cell by its share of the map: cell 100 of a 400-cell map lies at pixel 200 of an
  // 800-pixel picture.
  SetCentre(static_cast<float>(x) / static_cast<float>(m_nMapWidth) * static_cast<float>(m_nPicWidth),
            static_cast<float>(y) / static_cast<float>(m_nMapHeight) * static_cast<float>(m_nPicHeight));
}

void CTransportView::Zoom(bool out, int viewX, int viewY) {
  // Read before the zoom changes, since CellAt works from the current rectangle. The cell found
  // here ends up in the middle of the view, as far as the picture's edges allow.
  const std::optional<POINT> cell = CellAt(viewX, viewY);
  // With a whole zoom of 2, zooming out from 1.5 gives 3 and is cut to 2; zooming in from 0.5
  // gives 0.25 and is raised to 0.3. The lower limit is applied last, so it wins for a picture
  // whose whole zoom is below 0.3.
  m_fZoom = std::max(std::min(m_fZoom * (out ? 2.0f : 0.5f), WholeZoom()), kMinZoom);
  if (cell)
    MoveToCell(cell->x, cell->y);
  else
    UpdateRect();
}

void CTransportView::SetCentre(float x, float y) {
  m_fCentreX = x;
  m_fCentreY = y;
  UpdateRect();
}

// Keeps the rectangle inside the picture and writes the corrected centre back, so that repeated
// scrolling against an edge does not build up an offset. With a 1000-pixel picture at zoom 1, a
// centre of 900 would show 653.5 to 1146.5; it becomes 507 to 1000 with the centre at 753.5.
void CTransportView::UpdateRect() {
  const float sizes[2] = {kWidth * m_fZoom, kHeight * m_fZoom};
  const float limits[2] = {static_cast<float>(m_nPicWidth), static_cast<float>(m_nPicHeight)};
  float* centres[2] = {&m_fCentreX, &m_fCentreY};
  for (int axis = 0; axis < 2; ++axis) {
    float low = *centres[axis] - sizes[axis] / 2.0f;
    if (low + sizes[axis] >= limits[axis]) low = limits[axis] - sizes[axis];
    // Comes after the far-edge correction, which goes negative when the visible size exceeds the
    // picture. The rectangle then starts at 0 and reaches past the picture's end.
    low = std::max(low, 0.0f);
    *centres[axis] = low + sizes[axis] / 2.0f;
    // Index 0 and 1 hold left and top, 2 and 3 right and bottom, as GetRect promises.
    m_fRect[axis] = low;
    m_fRect[axis + 2] = low + sizes[axis];
  }
}

// Goes from view to picture through the visible rectangle, then from picture to map by the size
// ratio, dropping fractions. With a rectangle from 100 to 593, an 800-pixel picture and a 400-cell
// map, view x 50 is picture pixel 150 and cell 75.
std::optional<POINT> CTransportView::CellAt(int viewX, int viewY) const {
  if (!HasCells() || viewX < 0 || viewY < 0 || viewX >= kWidth || viewY >= kHeight) return std::nullopt;
  const float px = (m_fRect[2] - m_fRect[0]) * static_cast<float>(viewX) / kWidth + m_fRect[0];
  const float py = (m_fRect[3] - m_fRect[1]) * static_cast<float>(viewY) / kHeight + m_fRect[1];
  return POINT{static_cast<LONG>(px * static_cast<float>(m_nMapWidth) / static_cast<float>(m_nPicWidth)),
               static_cast<LONG>(py * static_cast<float>(m_nMapHeight) / static_cast<float>(m_nPicHeight))};
}

// The reverse of CellAt: cell 75 of the same example gives pixel 150 and view x 50. The result is
// not limited to the view, so a caller that draws there has to test it; without cells it is -1,
// -1, which fails such a test.
POINT CTransportView::PointOfCell(int x, int y) const {
  if (!HasCells()) return POINT{-1, -1};
  const float px = static_cast<float>(x) * static_cast<float>(m_nPicWidth) / static_cast<float>(m_nMapWidth);
  const float py = static_cast<float>(y) * static_cast<float>(m_nPicHeight) / static_cast<float>(m_nMapHeight);
  return POINT{static_cast<LONG>((px - m_fRect[0]) / m_fZoom), static_cast<LONG>((py - m_fRect[1]) / m_fZoom)};
}

// ---- The teleporter ----

CPointingTransportWnd::CPointingTransportWnd() { m_dwAutoFlags = 0; }

// The list and the preview outlive the window, so they are emptied here. Choosing stays off until
// OnCreate of the next teleporter, or the end of a team question, turns it on.
CPointingTransportWnd::~CPointingTransportWnd() {
  List().Clear();
  if (g_pMapCellGrid != nullptr) g_pMapCellGrid->FreePreviewMap();
  List().m_bChoosingAllowed = false;
}

void CPointingTransportWnd::OnCreate() {
  TRACE_SCOPE("CPointingTransportWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  List().m_bChoosingAllowed = true;
  m_pZoomOut = CCtrlButtonS::AddTo(this, 39, 43, kZoomOutType);
  m_pZoomIn = CCtrlButtonS::AddTo(this, 17, 43, kZoomInType);
  m_pTeleport = CCtrlButtonS::AddTo(this, 554, 414, kTeleportType);
  m_pMapChoice = new CChoiceEdit;
  AddControl(m_pMapChoice, -1);
  m_pMapChoice->Create(this, 1, -1, 0xFFFFFFFF, 1, kMapChoiceBox.left, kMapChoiceBox.top, kMapChoiceBox.right - kMapChoiceBox.left,
                       kMapChoiceBox.bottom - kMapChoiceBox.top);
  // The text has to equal an entry of the map list, because ChooseMap finds the map by comparing
  // it.
  m_pMapChoice->m_bTypingAllowed = 0;
  m_pMapChoice->SetTips("地图选择");
  m_pDrop = CCtrlButtonS::AddTo(this, kMapChoiceBox.right, kMapChoiceBox.top, kMapDropType);
  // The window opens on the player's current map if the list names it, otherwise on the village
  // with an empty caption. The list therefore has to be filled before the window is created. The
  // choice box already exists here, so ChooseEntry can set its text.
  const auto& maps = List().m_maps;
  const auto current = std::find_if(maps.begin(), maps.end(), [](const CTransportPointList::MapEntry& entry) {
    return entry.mapId == List().m_nCurrentMap;
  });
  if (current != maps.end())
    ChooseEntry(current->preview, current->mapId, current->text.c_str(), true);
  else
    ChooseEntry(kOwnMapsPreview, kVillageMap, "", true);
}

// On opening the village and the home map are known by their ids; a map chosen from the list
// only while it shows the first preview picture, theirs.
void CPointingTransportWnd::ChooseEntry(int preview, int mapId, const char* text, bool opening) {
  TRACE_SCOPE("CPointingTransportWnd::ChooseEntry");
  CTransportPointList& list = List();
  list.m_chosen = CTransportPointList::MapEntry{preview, mapId, text};
  // Loads first, because the picture and map sizes on the next line are read from the list
  // afterwards. The view in turn needs those sizes before it is centred.
  list.LoadPreview(preview);
  m_view.SetSizes(list.m_wPicWidth, list.m_wPicHeight, list.m_nMapWidth, list.m_nMapHeight);
  const bool ownPicture = opening || preview == kOwnMapsPreview;
  // Edge scrolling is off only for the village and the home map when they count as shown by their
  // own picture. Opening on map 9 turns it off; picking map 9 from the list with preview 5 leaves
  // it on.
  m_bEdgeScroll = !ownPicture || (mapId != kVillageMap && mapId != kHomeMap);
  // Other maps ask for cell 0, 0, which the edge correction turns into the picture's top-left
  // corner.
  if (ownPicture && mapId == kVillageMap)
    m_view.CentreOnCell(kVillage.x, kVillage.y);
  else
    m_view.CentreOnCell(0, 0);
  if (m_pMapChoice != nullptr) m_pMapChoice->SetText(text);
}

// The first entry whose text matches exactly is taken, so of two maps with equal texts only the
// earlier can be reached. An unknown text leaves the current map as it is.
void CPointingTransportWnd::ChooseMap(const char* text) {
  TRACE_SCOPE("CPointingTransportWnd::ChooseMap");
  for (const CTransportPointList::MapEntry& entry : List().m_maps) {
    if (entry.text != text) continue;
    ChooseEntry(entry.preview, entry.mapId, entry.text.c_str(), false);
    return;
  }
}

// Reached from the drop button and from the box's own fill request. The choices are static to
// CEditPoper, so they are cleared before the maps are pushed. The map hint goes away with the
// first opening and is not set again.
void CPointingTransportWnd::OpenMapList() {
  m_bMapHint = false;
  CEditPoper::ClearChoice();
  for (const CTransportPointList::MapEntry& entry : List().m_maps) CEditPoper::PushChoice(entry.text.c_str());
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(m_pMapChoice));
}

// Clearing m_bTargetChosen lets the marker follow the pointer again. The hint does not come back
// for the life of the window.
void CPointingTransportWnd::StartTargetMode() {
  m_bHint = false;
  m_bTargetMode = true;
  m_bTargetChosen = false;
}

std::optional<POINT> CPointingTransportWnd::CellAtWindow(int x, int y) const {
  return m_view.CellAt(x - kViewOrigin.x, y - kViewOrigin.y);
}

// Does nothing outside target mode, while choosing is blocked, or for a point without a cell. The
// target goes into the shared list before either route starts, because the request is sent later,
// from a box answer or from the question window.
void CPointingTransportWnd::ChooseTargetAt(int x, int y) {
  TRACE_SCOPE("CPointingTransportWnd::ChooseTargetAt");
  CTransportPointList& list = List();
  if (!m_bTargetMode || !list.m_bChoosingAllowed) return;
  const std::optional<POINT> cell = CellAtWindow(x, y);
  if (!cell) return;
  list.m_nTargetX = cell->x;
  list.m_nTargetY = cell->y;
  m_marker = *cell;
  m_bTargetChosen = true;
  list.m_nSelected = m_nSelectedRow;
  if (OwnTeamSize() > 0) {
    // Tells the question window to send the map target rather than a recent point.
    list.m_nMode = CTransportPointList::kModePoint;
    RootWndMsg(kLeaderId, 1, 0);
    return;
  }
  // Blocked before the box appears, so that further clicks cannot change the target being
  // confirmed. Cancel lifts the block.
  list.m_bChoosingAllowed = false;
  ConfirmTransport(kConfirmPoint, kCmdConfirmOk, 0);
}

// A recent point needs neither target mode nor a map click. The selection is copied to the list
// because the confirmation, or the question window, reads it from there when it sends; -1 means
// that nothing is selected.
void CPointingTransportWnd::OnTeleportButton() {
  TRACE_SCOPE("CPointingTransportWnd::OnTeleportButton");
  if (m_nSelectedRow < 0) return;
  CTransportPointList& list = List();
  list.m_nSelected = m_nSelectedRow;
  if (OwnTeamSize() > 0) {
    list.m_nMode = CTransportPointList::kModeRecent;
    RootWndMsg(kLeaderId, 1, 0);
    return;
  }
  ConfirmTransport(kConfirmPoint, kId, kSendRecentAlone);
}

// From 0 to 160 the step is 10, from 100 to 36 it is 4 downwards. From 0 to 5 the division gives
// 0, and the minimum of 1 keeps the marker from stalling short of its goal.
int CPointingTransportWnd::FollowStep(int from, int to) {
  const int distance = to - from;
  if (distance == 0) return from;
  const int step = std::min(std::max(std::abs(distance) / kFollowDivisor, 1), std::abs(distance));
  return from + (distance > 0 ? step : -step);
}

// Moves the marker until a target is chosen, after which it stays on the chosen cell. While the
// pointer is outside the view the marker heads for the cell in the middle; without cells it stays
// put.
void CPointingTransportWnd::FollowPointer() {
  if (!m_bTargetMode || m_bTargetChosen || !List().m_bChoosingAllowed) return;
  std::optional<POINT> goal = CellAtWindow(m_mouse.x, m_mouse.y);
  if (!goal) goal = m_view.CellAt(CTransportView::kWidth / 2, CTransportView::kHeight / 2);
  if (!goal) return;
  m_marker.x = FollowStep(m_marker.x, goal->x);
  m_marker.y = FollowStep(m_marker.y, goal->y);
}

void CPointingTransportWnd::ScrollAtEdges() {
  if (!m_bTargetMode || !m_bEdgeScroll || !InView(m_mouse.x, m_mouse.y)) return;
  const int x = m_mouse.x - kViewOrigin.x;
  const int y = m_mouse.y - kViewOrigin.y;
  // Multiplying by the zoom makes the picture slide 4 view pixels a frame at every zoom: at zoom 2
  // the centre moves 8 picture pixels.
  const float step = kEdgeStep * m_view.GetZoom();
  float dx = 0.0f;
  float dy = 0.0f;
  // The margins are x below 64 or from 429, and y below 64 or from 311. The axes are tested
  // separately, so a corner scrolls diagonally.
  if (x < kEdgeMargin) dx = -step;
  if (x >= CTransportView::kWidth - kEdgeMargin) dx = step;
  if (y < kEdgeMargin) dy = -step;
  if (y >= CTransportView::kHeight - kEdgeMargin) dy = step;
  if (dx == 0.0f && dy == 0.0f) return;
  // SetCentre stops the movement at the picture's edge; the scroll cursor is still requested
  // there.
  m_view.SetCentre(m_view.GetCentreX() + dx, m_view.GetCentreY() + dy);
  if (m_pRootWnd != nullptr) m_pRootWnd->SetCursorKind(kEdgeScrollCursor, this);
}

// Rows are 34 pixels apart but only 14 high, so the gaps count as no row: y 67 to 80 is row 0, 81
// to 100 gives -1, and row 1 starts at 101.
int CPointingTransportWnd::RowAt(int x, int y) const {
  for (int row = 0; row < kRows; ++row) {
    const int top = kFirstRow.y + kPointRowStep * row;
    if (x >= kFirstRow.x && x < kFirstRow.x + kPointRowWidth && y >= top && y < top + kPointRowHeight) return row;
  }
  return -1;
}

bool CPointingTransportWnd::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CPointingTransportWnd::OnMouseMove");
  m_mouse = POINT{x, y};
  // A non-negative x marks a running drag. Leaving the view ends it, and coming back needs a new
  // press.
  if (m_dragMouse.x >= 0) {
    if (!InView(x, y)) {
      m_dragMouse = POINT{-1, -1};
    } else {
      const float zoom = m_view.GetZoom();
      // Works from the centre and pointer saved at the press, so steps do not add up errors. The
      // sign is reversed so the picture follows the hand: at zoom 2, dragging 10 pixels right
      // moves the centre 20 picture pixels left.
      m_view.SetCentre(m_fDragCentreX - static_cast<float>(x - m_dragMouse.x) * zoom,
                       m_fDragCentreY - static_cast<float>(y - m_dragMouse.y) * zoom);
    }
  }
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CPointingTransportWnd::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CPointingTransportWnd::OnLeftButtonDown");
  // After a press outside the view, no drag can start until a release reaches this window.
  if (InView(x, y) && !m_bPressedOutside) {
    m_dragMouse = POINT{x, y};
    m_fDragCentreX = m_view.GetCentreX();
    m_fDragCentreY = m_view.GetCentreY();
  } else {
    m_bPressedOutside = true;
  }
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

bool CPointingTransportWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CPointingTransportWnd::OnLeftButtonUp");
  m_dragMouse = POINT{-1, -1};
  m_bPressedOutside = false;
  // The hint lies inside the view, so it is tested first. The else keeps the click that starts
  // target mode from also choosing a target.
  if (m_bHint && x >= kHintRect.left && x < kHintRect.right && y >= kHintRect.top && y < kHintRect.bottom) {
    StartTargetMode();
  } else if (InView(x, y)) {
    ChooseTargetAt(x, y);
  }
  const int row = RowAt(x, y);
  const auto& recent = List().m_recent;
  // Rows past the list's end and points without a name cannot be selected, and such a click keeps
  // the old selection. What is stored is the point's own index, which need not equal the row.
  if (row >= 0 && static_cast<std::size_t>(row) < recent.size() && !recent[static_cast<std::size_t>(row)].name.empty())
    m_nSelectedRow = recent[static_cast<std::size_t>(row)].index;
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

bool CPointingTransportWnd::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CPointingTransportWnd::OnRightButtonUp");
  if (InView(x, y)) ChooseTargetAt(x, y);
  return CCtrlWindowSAuto::OnRightButtonUp(x, y);
}

// Receives button and choice notifications as well as the window's own commands. The sender has
// meaning only for the notifications; under kId the second parameter can be a packed point, so it
// is not used as a control there.
bool CPointingTransportWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPointingTransportWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pZoomOut || sender == m_pZoomIn) {
      // The buttons zoom around a fixed view point, 247 - 20 = 227 across and 284 - 64 = 220 down.
      m_view.Zoom(sender == m_pZoomOut, kZoomPoint.x - kViewOrigin.x, kZoomPoint.y - kViewOrigin.y);
      return true;
    }
    if (sender == m_pDrop) {
      OpenMapList();
      return true;
    }
    if (sender == m_pTeleport) {
      OnTeleportButton();
      return true;
    }
  }
  if (code == kNtChoiceTaken && sender == m_pMapChoice) {
    ChooseMap(m_pMapChoice->GetText());
    return true;
  }
  if (code == kNtChoiceFill && sender == m_pMapChoice) {
    OpenMapList();
    return true;
  }
  if (code == kCmdConfirmCancel) {
    List().m_bChoosingAllowed = true;
    return true;
  }
  if (code == kId) {
    if (first == kSendPointAlone) List().SendPointTeleport(false);
    // Uses the index stored when the button was pressed, so a row clicked while the box is open
    // does not change the request.
    if (first == kSendRecentAlone) List().SendRecentTeleport(List().m_nSelected, false);
    if (first == kChooseAt) {
      const auto where = static_cast<std::uintptr_t>(second);
      // The low 16 bits are x and the next 16 are y, in window coordinates: 0x00C80064 means 100,
      // 200.
      ChooseTargetAt(static_cast<int>(where & 0xFFFF), static_cast<int>((where >> 16) & 0xFFFF));
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CPointingTransportWnd::OnClickCloseButton() {
  TRACE_SCOPE("CPointingTransportWnd::OnClickCloseButton");
  RootWndMsg(kId, 0, 0);
}

// Draws a bar for all ten rows, even when fewer points exist. The fills take screen positions,
// hence the added m_nScreenX and m_nScreenY, while the text takes window positions.
void CPointingTransportWnd::DrawRows() {
  const auto& recent = List().m_recent;
  const int hover = RowAt(m_mouse.x, m_mouse.y);
  const DWORD highlight = GetLiveShade(1);
  for (int row = 0; row < kRows; ++row) {
    const int top = kFirstRow.y + kPointRowStep * row;
    DrawRowBar(RowBar{kFirstRow.x, top, kPointRowWidth}, 0);
    if (static_cast<std::size_t>(row) >= recent.size()) continue;
    const CTransportPointList::RecentPoint& point = recent[static_cast<std::size_t>(row)];
    // The shade's alpha tells selection from hover: 0xFF204060 becomes 0x7F204060 for the selected
    // point and 0x3F204060 under the pointer. Selection wins when both apply, and it compares the
    // point's index, not the row.
    if (point.index == m_nSelectedRow)
      tk::FillRect((highlight & 0x3FFFFFFF) | 0x70000000, m_nScreenX + kFirstRow.x, m_nScreenY + top, m_nScreenX + kFirstRow.x + kPointRowWidth,
                   m_nScreenY + top + kPointRowHeight);
    else if (row == hover)
      tk::FillRect(highlight & 0x3FFFFFFF, m_nScreenX + kFirstRow.x, m_nScreenY + top,
                   m_nScreenX + kFirstRow.x + kPointRowWidth, m_nScreenY + top + kPointRowHeight);
    DrawString(kFirstRow.x + 2, top + 1, point.name.c_str(), kPointRowText, 0, 0, 0, 1);
  }
}

void CPointingTransportWnd::OnDraw() {
  TRACE_SCOPE("CPointingTransportWnd::OnDraw");
  // Marker and scrolling advance once per draw, so their speed depends on the frame rate. They run
  // before the drawing so that the picture and the marker use the same rectangle.
  FollowPointer();
  ScrollAtEdges();
  const CTransportPointList& list = List();
  DrawStringAlign(280, 13, 0, "定点传送仪", 1, 0xFFFFFFFF, 0, 0, 0, 1);
  DrawStringAlign(585, 42, 0, "最近传送过的点", 1, 0xFFFFFFFF, 0, 0, 0, 1);
  if (const std::optional<POINT> cell = CellAtWindow(m_mouse.x, m_mouse.y)) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%d", static_cast<int>(cell->x), static_cast<int>(cell->y));
    DrawString(77, 47, text, 0xFFFFFFFF, 0, 0, 0, 1);
  }
  // The zoom is tested because the scale divides by it. The scale is the inverse of the zoom: at 2
  // picture pixels per view pixel the texture is drawn at 0.5.
  if (list.m_pPreview != nullptr && m_view.GetZoom() > 0.0f) {
    const float* rect = m_view.GetRect();
    const RECT source{static_cast<LONG>(rect[0]), static_cast<LONG>(rect[1]), static_cast<LONG>(rect[2]),
                      static_cast<LONG>(rect[3])};
    tk::DrawTextureZoom(m_nScreenX + kViewOrigin.x, m_nScreenY + kViewOrigin.y, list.m_pPreview,
                        1.0f / m_view.GetZoom(), 1.0f / m_view.GetZoom(), 0xFFFFFFFF, &source);
  }
  if (m_bHint) {
    DrawTextureByNum(kHintRect.left, kHintRect.top, kFriendFinderHintPicture, kInterfacePackage, 0xFFFFFFFF);
    DrawString(291, 212, "请选择目标地点", 0xFFFFFFFF, 0, 0, 0, 1);
  }
  DrawRows();
  if (m_bTargetMode) {
    // The marker is kept as a cell and converted on each draw, so it stays on its spot of the map
    // while the view scrolls or zooms. It is skipped when that spot is out of view.
    const POINT at = m_view.PointOfCell(m_marker.x, m_marker.y);
    if (at.x >= 0 && at.y >= 0 && at.x < CTransportView::kWidth && at.y < CTransportView::kHeight)
      DrawTextureByNum(kViewOrigin.x + at.x + kMarkerShift.x, kViewOrigin.y + at.y + kMarkerShift.y, kMarker,
                       kInterfacePackage, 0xFFFFFFFF);
  }
  if (m_bMapHint) DrawString(477, 39, "请选择要到达的地图", 0xFFFFFFFF, 0, 0, 0, 1);
  if (m_pTeleport != nullptr) m_pTeleport->SetShow(list.m_bHasRecent != 0);
}

// ---- The team question ----

namespace {

constexpr int kQuestionOkType = 4;
constexpr int kQuestionButtonRow = 103;
constexpr int kButtonSpread = 50;

}  // namespace

// However the question ends, the map accepts a target again.
CPTLearderWnd::~CPTLearderWnd() { List().m_bChoosingAllowed = true; }

void CPTLearderWnd::OnCreate() {
  TRACE_SCOPE("CPTLearderWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  // The order is fixed: index 0 is alone and 1 is the team, as OnOk and GetChoice expect.
  const char* captions[2] = {"单人传送", "团队传送"};
  for (int i = 0; i < 2; ++i) {
    m_pChoices[i] = new CCtrlButtonS;
    AddControl(m_pChoices[i], -1);
    m_pChoices[i]->Create(this, 40 + 85 * i, 64, tk::kCheckBoxType, 2);
    m_pChoices[i]->SetText(captions[i]);
    m_pChoices[i]->PlaceCaptionAt(m_pChoices[i]->m_nWidth + 4);
  }
  // OK and close stand centred the same distance left and right of the middle.
  const auto centreAt = [this](CControl* button, int centre) {
    // Needs the button's real width, so the buttons are created first and moved afterwards. In a
    // 300-pixel window a 40-pixel OK button lands at 150 - 50 - 20 = 80.
    if (button != nullptr) button->Move(m_nWidth / 2 + centre - button->m_nWidth / 2, kQuestionButtonRow);
  };
  m_pOk = CCtrlButtonS::AddTo(this, 0, kQuestionButtonRow, kQuestionOkType);
  centreAt(m_pOk, -kButtonSpread);
  SetCloseButton(0, kQuestionButtonRow, 1);
  centreAt(m_pCloseBtn, kButtonSpread);
}

// Nothing is sent here; both ways first ask for confirmation, and OK comes back to Msg as
// kSendAlone or kSendTeam.
void CPTLearderWnd::OnOk() {
  TRACE_SCOPE("CPTLearderWnd::OnOk");
  if (m_pChoices[0]->GetState() != 0) {
    ConfirmTransport("你是否要传送到这个目标点？传送将消耗1个竹蜻蜓。", kId, kSendAlone);
  } else if (m_pChoices[1]->GetState() != 0) {
    // The team size is read again for the price in the text, so three members show 3. If the team
    // has gone in the meantime, no box opens.
    const int members = OwnTeamSize();
    if (members > 0) ConfirmTransport("如果要进行团队传送,将向你收取" + std::to_string(members) + "个竹蜻蜓。", kId, kSendTeam);
  } else {
    g_MsgBoxMgr.PopSimpleAlert("您还没有选择传送方式！", 0, 0, nullptr, false);
  }
}

bool CPTLearderWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPTLearderWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    for (int i = 0; i < 2; ++i) {
      // At most one way is ticked.
      if (sender == m_pChoices[i] && m_pChoices[i]->GetState() != 0) m_pChoices[1 - i]->SetState(0);
    }
    if (sender == m_pOk) {
      OnOk();
      return true;
    }
  }
  // These words have the same values, 6 and 7, as two commands of the teleporter window; only the
  // id in code tells them apart.
  if (code == kId && (first == kSendAlone || first == kSendTeam)) {
    const bool team = first == kSendTeam;
    const CTransportPointList& list = List();
    // The mode was stored by the teleporter when it opened this question, and it decides between
    // the map target and the recent point.
    if (list.m_nMode == CTransportPointList::kModePoint) list.SendPointTeleport(team);
    if (list.m_nMode == CTransportPointList::kModeRecent) list.SendRecentTeleport(list.m_nSelected, team);
    HudFrameMsg(kId, 0, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CPTLearderWnd::OnDraw() {
  TRACE_SCOPE("CPTLearderWnd::OnDraw");
  DrawString(32, 28, "你想进行哪种传送方式？", 0xFFFFFFFF, 0, 0, 0, 1);
}

void CPTLearderWnd::OnClickCloseButton() { RootWndMsg(kId, 0, 0); }

// ---- The introduction ----

void CPTIntroduceWnd::OnCreate() {
  TRACE_SCOPE("CPTIntroduceWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(m_nWidth - 32, 4, tk::kCloseButtonType);
}

void CPTIntroduceWnd::OnDraw() {
  TRACE_SCOPE("CPTIntroduceWnd::OnDraw");
  DrawStringAlign(122, 11, 0, "定点传送仪", 1, 0xFFFFFFFF, 0, 0, 0, 1);
  DrawTextureByNum(117, 110, 3205, 3, 0xFFFFFFFF);
  // Drawn at the same place as the picture before it, so it lies on top and the order matters.
  DrawTextureByNum(117, 110, 2103, 5, 0xFFFFFFFF);
}

void CPTIntroduceWnd::OnClickCloseButton() { RootWndMsg(kId, 0, 0); }

// Connects the box ids to the handlers at the top, so it has to run before a confirmation is
// answered.
void InstallPointingTransportAnswers() { EnterBoxAnswers(kTransportAnswers); }
