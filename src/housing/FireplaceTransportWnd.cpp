/*
 * Runs a map window in which the player drags and zooms a picture, then picks a target or a point
 * to search around. The global target store holds the map, targets and destinations, while m_view
 * converts between window and world points. OnCreate loads the picture and centres it; after that
 * OnDraw moves the marker and records the target under the pointer, and the next left press acts
 * on that record. Both kinds of pick go through Confirm, which stops the marker from following
 * until Msg receives the cancel. A second tab switches to other maps, chosen from a list.
 */
#include "housing/FireplaceTransportWnd.h"

#include <string>

#include "core/Colours.h"
#include "core/Trace.h"
#include "housing/HouseHelpers.h"
#include "items/FeatureWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"
#include "world/MapCellGrid.h"

IMPLEMENT_TAGCLASS(CFireplaceTransportWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CFireplaceTransportWnd, CFireplaceTransportWnd::kSkin)

using feature::IsClick;

namespace {

constexpr DWORD kCoordColour = 0xFFFFFF00;
constexpr int kListRequest = 38;
constexpr int kMarkerAnim = 3879;
constexpr int kTargetWithOwner = 7317;
constexpr int kTargetPlace = 2609;
constexpr int kLinearFilter = 20;
constexpr int kPointFilter = 21;
constexpr int kOpaquePixel = 2;
// Drawing starts this far up and left of the marker's point: a marker at (100, 100) is drawn from
// (92, 92).
constexpr int kMarkerHalf = 8;
constexpr int kEdgeCursor = 3;
constexpr int kVillageCode = 9;
constexpr int kHomeCode = 1;
constexpr POINT kVillageCentre{546, 480};
constexpr const char kMapChoice[] = "地图选择";

bool s_bFollowDefault = false;

CHouseTargetData& Store() { return g_HouseTargetData; }

}  // namespace

bool* CTransportFollow::s_pFlag = &s_bFollowDefault;

// The caller keeps ownership of the flag, which must outlive its use here. Null goes back to the
// file's own flag, so the pointer stays usable.
void CTransportFollow::Install(bool* flag) { s_pFlag = flag != nullptr ? flag : &s_bFollowDefault; }

CFireplaceTransportWnd::CFireplaceTransportWnd() { CTransportFollow::Set(true); }

// The store and the map grid are globals that outlive the window, so its target data and preview
// map are released here along with its own texture.
CFireplaceTransportWnd::~CFireplaceTransportWnd() {
  Store().Clear();
  if (g_pMapCellGrid != nullptr) g_pMapCellGrid->FreePreviewMap();
  tk::DeleteTexture(m_pPicture);
  CTransportFollow::Set(false);
}

// Replaces the picture and tells the view its new sizes. A zero map word, a missing grid or a
// failed texture leaves both sizes at 0, and OnDraw then stops before the map.
void CFireplaceTransportWnd::LoadPicture(int picture) {
  TRACE_SCOPE("CFireplaceTransportWnd::LoadPicture");
  tk::DeleteTexture(m_pPicture);
  // The map info is loaded before mapWord, pointX and pointY are read below, so the picture and
  // the view get the values of the new map.
  Store().LoadMapInfo(picture);
  int pictureWidth = 0;
  int pictureHeight = 0;
  if (Store().mapWord != 0 && g_pMapCellGrid != nullptr) {
    const MapRaster& raster = g_pMapCellGrid->GetPreviewMap();
    m_pPicture = tk::NewTexture();
    if (m_pPicture != nullptr && m_pPicture->CreateTex(raster.width, raster.height, raster.pixels.data()) != 0) {
      pictureWidth = raster.width;
      pictureHeight = raster.height;
    } else {
      tk::DeleteTexture(m_pPicture);
    }
  }
  m_view.SetSizes(pictureWidth, pictureHeight, static_cast<int>(Store().pointX), static_cast<int>(Store().pointY));
}

void CFireplaceTransportWnd::TargetXY(int worldX, int worldY) { m_view.TargetXY(worldX, worldY); }

// Centres on the player's own cell, except on picture 1 of the village map, which has a fixed
// centre. There a false keepEdgeScroll also turns edge scrolling off; no path here turns it on.
void CFireplaceTransportWnd::CentreOnOwn(int mapCode, int picture, bool keepEdgeScroll) {
  if (picture == 1 && mapCode == kVillageCode) {
    TargetXY(kVillageCentre.x, kVillageCentre.y);
    if (!keepEdgeScroll) m_bEdgeScroll = false;
    return;
  }
  int x = 0;
  int y = 0;
  housing::OwnCell(x, y);
  TargetXY(x, y);
}

void CFireplaceTransportWnd::OnCreate() {
  TRACE_SCOPE("CFireplaceTransportWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  if (m_markerAnim.LoadTex(kMarkerAnim, tk::kInterfacePackage) != nullptr) m_markerAnim.Start(1, 1);
  const CHouseTargetData& store = Store();
  // Loading comes before the centring below, so the view already has its sizes when TargetXY is
  // called.
  LoadPicture(store.fireplaceSecond);
  SetCloseButton(506, 7, 1);
  m_pZoomIn = CCtrlButtonS::AddTo(this, 30, 72, 111);
  m_pZoomOut = CCtrlButtonS::AddTo(this, 52, 72, 112);
  // At opening, the village map takes its fixed centre whatever the picture number. The home map
  // is centred through CentreOnOwn, but it too goes without edge scrolling.
  if (store.fireplace == kVillageCode) {
    TargetXY(kVillageCentre.x, kVillageCentre.y);
    m_bEdgeScroll = false;
  } else {
    CentreOnOwn(store.fireplace, store.fireplaceSecond, true);
    if (store.fireplace == kHomeCode) m_bEdgeScroll = false;
  }
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->m_bPacked = 1;
  m_pTabs->Create(this, 8, 7, 686, 2, 0, 0, true);
  m_pTabs->SetRadioByttonType(685, 1);
  m_pTabs->ArrangeTabs();
  m_pTabs->SetRadioTips("进行跨地图传送需要消耗一个竹蜻蜓", 1);
  m_pMapEdit = new CChoiceEdit;
  AddControl(m_pMapEdit, -1);
  m_pMapEdit->Create(this, 0, -1, kWhite, 0, 338, 43, 173, 14);
  // With typing off, the text changes through the map list or the code, so ChooseMap can match it
  // against the transports' names.
  m_pMapEdit->m_bTypingAllowed = 0;
  m_pMapEdit->SetText(kMapChoice);
  m_pMapArrow = CCtrlButtonS::AddTo(this, 338 + 173, 43, 405);
}

void CFireplaceTransportWnd::Zoom(bool out) {
  TRACE_SCOPE("CFireplaceTransportWnd::Zoom");
  m_view.Zoom(out, kZoomPoint.x, kZoomPoint.y);
}

// Old targets are dropped in both directions. Going cross-map requests the list and starts with
// the fireplace's own map as destination, until ChooseMap sets another; going back reloads that
// map's picture and empties the list.
void CFireplaceTransportWnd::SetCrossMap(bool cross) {
  TRACE_SCOPE("CFireplaceTransportWnd::SetCrossMap");
  CHouseTargetData& store = Store();
  store.ClearTargets();
  m_bCrossMap = cross;
  m_nTab = cross ? 1 : 0;
  if (cross) {
    const char selector = 0;
    if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kListRequest, &selector, 1);
    store.SetDestination(store.fireplace, store.fireplaceSecond, store.fireplaceName.c_str());
    store.mapSearch = 1;
    return;
  }
  if (m_pMapEdit != nullptr) m_pMapEdit->SetText(kMapChoice);
  LoadPicture(store.fireplaceSecond);
  CentreOnOwn(store.fireplace, store.fireplaceSecond, true);
  store.ClearTransports();
  store.mapSearch = 0;
}

void CFireplaceTransportWnd::OpenMapList(bool fromArrow) {
  TRACE_SCOPE("CFireplaceTransportWnd::OpenMapList");
  if (!m_bCrossMap) {
    g_MsgBoxMgr.PopSimpleAlert(fromArrow ? "只有跨地图传送才能拥有该功能" : "只有跨地图搜索才能拥有该功能", 0, 0, nullptr,
                               false);
    return;
  }
  // The choices are static and shared, so they are cleared first; otherwise entries of an earlier
  // list would stay in this one. The pick comes back to Msg as kNtChoiceTaken.
  CEditPoper::ClearChoice();
  for (const CHouseTargetData::Transport& map : Store().GetTransports()) CEditPoper::PushChoice(map.text.c_str());
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(m_pMapEdit));
}

void CFireplaceTransportWnd::ChooseMap(const char* name) {
  TRACE_SCOPE("CFireplaceTransportWnd::ChooseMap");
  if (name == nullptr) return;
  for (const CHouseTargetData::Transport& map : Store().GetTransports()) {
    if (map.text != name) continue;
    // Only the low 16 bits are kept as the map code and picture number: 0x10009 would give 9.
    const int code = static_cast<WORD>(map.first);
    const int picture = static_cast<WORD>(map.second);
    Store().SetDestination(code, picture, map.text.c_str());
    LoadPicture(picture);
    // Edge scrolling is turned on before the centring because CentreOnOwn may turn it off again.
    // Code 9 with picture 1 ends with it off, code 9 with picture 2 with it on.
    m_bEdgeScroll = true;
    CentreOnOwn(code, picture, false);
    if (picture == 1 && code == kHomeCode) m_bEdgeScroll = false;
    return;
  }
}

POINT CFireplaceTransportWnd::Pointer() const {
  // Without a root window the result lies far outside the window, so no target counts as hovered.
  if (m_pRootWnd == nullptr) return POINT{-10000, -10000};
  return POINT{m_pRootWnd->m_nPointerX - m_nScreenX, m_pRootWnd->m_nPointerY - m_nScreenY};
}

void CFireplaceTransportWnd::Confirm(const std::string& text, int okId) {
  // The marker stands still while the question is open; the kCancel branch of Msg lets it follow
  // again.
  CTransportFollow::Set(false);
  g_MsgBoxMgr.PopCustomBox(text.c_str(), okId, 0, nullptr, kCancel, 0, nullptr, kConfirmMs, 4, 5);
}

void CFireplaceTransportWnd::AskSearchAt(int x, int y) {
  // A point that maps to no world position asks nothing and leaves the marker and the stored
  // search point as they were.
  const std::optional<POINT> world = m_view.WindowToWorld(x, y);
  if (!world) return;
  m_marker = *world;
  Store().valueX = static_cast<DWORD>(world->x);
  Store().valueY = static_cast<DWORD>(world->y);
  Confirm("是否以该点为中心进行搜索？", kSearchOk);
}

// A press is tried in a fixed order: a hovered target, then a search at the marker, then a block
// on dragging if it fell outside the view, and last the start of a drag. The first two record no
// press point, so they can't begin a drag.
bool CFireplaceTransportWnd::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CFireplaceTransportWnd::OnLeftButtonDown");
  if (m_bHovered) {
    Store().chosen = m_hovered;
    const std::string text = m_hovered.hasSecond == 0 ? "你当前选择的是" + m_hovered.text + "，是否跟踪传送？"
                                                      : "你当前选择的是" + m_hovered.second + "的小屋，是否确定进入？";
    Confirm(text, kTargetOk);
  } else if (m_bMarker) {
    AskSearchAt(x, y);
  } else if (!CFireplaceView::InView(x, y)) {
    m_bNoDrag = true;
  } else {
    // Press point and view centre are kept together because OnMouseMove measures the whole way
    // from the press, not from the last move. A press at (300, 200) and a move to (310, 195) pass
    // 10 and -5.
    m_press = POINT{x, y};
    m_pressCentreX = m_view.GetCentreX();
    m_pressCentreY = m_view.GetCentreY();
    // The borders of the hint don't count as hits. Clicking inside swaps the hint for the marker,
    // and from then on presses ask for a search.
    if (m_bHint && kHint.left < x && x < kHint.right && kHint.top < y && y < kHint.bottom) {
      m_bHint = false;
      m_bMarker = true;
      CTransportFollow::Set(true);
    }
  }
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

bool CFireplaceTransportWnd::OnRightButtonDown(int x, int y) {
  if (m_bMarker) AskSearchAt(x, y);
  return CCtrlWindowSAuto::OnRightButtonDown(x, y);
}

bool CFireplaceTransportWnd::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CFireplaceTransportWnd::OnMouseMove");
  if (CFireplaceView::InView(x, y) && !m_bNoDrag && m_press) {
    m_view.Drag(m_pressCentreX, m_pressCentreY, x - m_press->x, y - m_press->y);
    return true;
  }
  // Leaving the view forgets the press, so coming back with the button still down doesn't resume
  // the drag.
  m_press.reset();
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CFireplaceTransportWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CFireplaceTransportWnd::OnLeftButtonUp");
  m_bNoDrag = false;
  if (x >= CFireplaceView::kLeft && x <= CFireplaceView::kLeft + CFireplaceView::kWidth &&
      y >= CFireplaceView::kTop && y <= CFireplaceView::kTop + CFireplaceView::kHeight) {
    m_press.reset();
    // A release over the view skips the base handler, so the held flag is cleared here; left set,
    // it would keep OnDraw from edge scrolling.
    m_bLButtonHeld = 0;
    return true;
  }
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

// Moves the marker one FollowStep on each axis per draw. When the pointer maps to no world point,
// the marker heads for the idle point instead.
void CFireplaceTransportWnd::FollowMarker(POINT pointer) {
  TRACE_SCOPE("CFireplaceTransportWnd::FollowMarker");
  if (!m_bMarker || !CTransportFollow::Get()) return;
  std::optional<POINT> goal = m_view.WindowToWorld(pointer.x, pointer.y);
  if (!goal) goal = m_view.WindowToWorld(kIdlePoint.x, kIdlePoint.y);
  if (!goal) return;
  m_marker.x = FollowStep(m_marker.x, goal->x);
  m_marker.y = FollowStep(m_marker.y, goal->y);
}

void CFireplaceTransportWnd::DrawTargets(POINT pointer) {
  TRACE_SCOPE("CFireplaceTransportWnd::DrawTargets");
  // The hover is worked out afresh on each pass. Where icons overlap, the later target overwrites
  // the earlier one and is the one a press takes.
  m_bHovered = false;
  for (const CHouseTargetData::Target& target : Store().GetTargets()) {
    if (!m_view.OnPicture(target.first, target.other)) break;
    const std::optional<POINT> at = m_view.WorldToWindow(target.first, target.other);
    if (!at || !CFireplaceView::InView(at->x, at->y)) continue;
    ITexture* icon = tk::GetTex(tk::kInterfacePackage, target.hasSecond != 0 ? kTargetWithOwner : kTargetPlace);
    if (icon == nullptr) continue;
    const int left = at->x - icon->GetWidth() / 2;
    const int top = at->y - icon->GetHeight() / 2;
    // The pointer must be on an opaque pixel, not just within the icon's rectangle. A 20 by 16
    // icon at (200, 150) starts at (190, 142), so a pointer at (195, 150) tests pixel (5, 8).
    const bool over = icon->IsPointInTex(pointer.x - left, pointer.y - top) == kOpaquePixel;
    if (over) {
      m_hovered = target;
      m_bHovered = true;
      tk::SetDrawMode(housing::kAdditive);
    }
    DrawTexture(left, top, icon, kWhite);
    // The blend mode is put back at once so that the next icon isn't drawn highlighted.
    if (over) tk::SetDrawMode(housing::kAlphaBlend);
  }
}

void CFireplaceTransportWnd::OnDraw() {
  TRACE_SCOPE("CFireplaceTransportWnd::OnDraw");
  const POINT pointer = Pointer();
  if (const std::optional<POINT> world = m_view.WindowToWorld(pointer.x, pointer.y))
    DrawString(91, 78, Fmt("%d:%d", static_cast<int>(world->x), static_cast<int>(world->y)).c_str(),
               kCoordColour, 0, 0, 0, 0);
  // Nothing is mapped or drawn until a picture is there.
  if (Store().mapWord == 0 || !m_view.HasPicture()) return;
  if (m_pPicture != nullptr) {
    const CFireplaceView::Rect& rect = m_view.GetRect();
    const RECT source{static_cast<LONG>(rect.left), static_cast<LONG>(rect.top), static_cast<LONG>(rect.right),
                      static_cast<LONG>(rect.bottom)};
    // Scale is the inverse of the zoom value: a zoom of 2 draws the source rectangle at half size,
    // so a larger value shows more of the map.
    const float scale = 1.0f / m_view.GetZoom();
    tk::SetDrawMode(kLinearFilter);
    tk::DrawTextureZoom(m_nScreenX + CFireplaceView::kLeft, m_nScreenY + CFireplaceView::kTop, m_pPicture, scale, scale,
                        kWhite, &source);
    tk::SetDrawMode(kPointFilter);
  }
  FollowMarker(pointer);
  if (m_bHint) {
    DrawTextureByNum(kHint.left, kHint.top, kFriendFinderHintPicture, tk::kInterfacePackage, kWhite);
    DrawArrowTips("请单击这里开始找朋友", 0, m_nScreenX + 291, m_nScreenY + 212);
  }
  if (m_bMarker && m_markerAnim.GetTexture() != nullptr) {
    if (const std::optional<POINT> at = m_view.WorldToWindow(m_marker.x, m_marker.y)) {
      // A result of 2 or more from Draw restarts the animation, which keeps the marker moving.
      if (m_markerAnim.Draw(m_nScreenX + at->x - kMarkerHalf, m_nScreenY + at->y - kMarkerHalf) >= 2) m_markerAnim.Start(1, 1);
    }
  }
  // On the cross-map tab targets wait until the store marks them as shown; on the own map they are
  // drawn regardless.
  if (!m_bCrossMap || Store().targetsShown != 0) DrawTargets(pointer);
  // EdgeScroll stands last because it may move the view: it must not run during a press, without
  // the marker or where edge scrolling is off. The cursor changes only when it reports a scroll.
  if (!m_bNoDrag && m_bLButtonHeld == 0 && m_bMarker && m_bEdgeScroll && m_view.EdgeScroll(pointer.x, pointer.y))
    if (m_pRootWnd != nullptr) m_pRootWnd->SetCursorKind(kEdgeCursor, this);
}

bool CFireplaceTransportWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CFireplaceTransportWnd::Msg");
  if (code == kCancel) {
    CTransportFollow::Set(true);
    return true;
  }
  if (code == kNtClicked && second == CtrlParam(m_pTabs)) {
    // Clicking the current tab again is ignored, which avoids clearing the targets and repeating
    // the list request.
    if (static_cast<int>(first) != m_nTab) SetCrossMap(first == 1);
    return true;
  }
  if (IsClick(code, second, m_pZoomIn) || IsClick(code, second, m_pZoomOut)) {
    Zoom(IsClick(code, second, m_pZoomOut));
    return true;
  }
  if (IsClick(code, second, m_pMapArrow) || (code == kNtChoiceFill && second == CtrlParam(m_pMapEdit))) {
    // The flag tells a click on the arrow from a fill request by the edit, and so picks the
    // alert's wording.
    OpenMapList(code == kNtClicked);
    return true;
  }
  if (code == kNtChoiceTaken && second == CtrlParam(m_pMapEdit)) {
    ChooseMap(m_pMapEdit->GetText());
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CFireplaceTransportWnd::OnClickCloseButton() { RootWndMsg(kId, 0, 0); }
