// The fixed-point teleporter (on-demand window 4378): a map chosen from the server's list is
// shown as its preview picture with zoom and drag; the player points at a target spot, or
// picks a recently used point, and asks the server to teleport there, alone or (in a team,
// through the question window 4385) with the whole team.
#pragma once

#include <optional>

#include "platform/Types.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CChoiceEdit;

// The map view's geometry: a picture of picture-width x picture-height pixels shown in a
// 493 x 375 view at a zoom (picture pixels per view pixel), around a picture centre; the map
// behind it is map-width x map-height cells. Without a picture or map size no cell lies
// anywhere.
class CTransportView {
 public:
  static constexpr int kWidth = 493;
  static constexpr int kHeight = 375;
  static constexpr float kMinZoom = 0.3f;

  void SetSizes(int picWidth, int picHeight, int mapWidth, int mapHeight);
  bool HasCells() const { return m_nPicWidth > 0 && m_nPicHeight > 0 && m_nMapWidth > 0 && m_nMapHeight > 0; }
  // The zoom that shows the whole picture.
  float WholeZoom() const;
  // Centres on a map cell with the whole picture shown.
  void CentreOnCell(int x, int y);
  // Centres on a map cell keeping the zoom.
  void MoveToCell(int x, int y);
  // Zoom x 2 (out) or x 0.5 (in), kept between 0.3 and the whole-picture zoom, then centred on
  // the cell under the view point.
  void Zoom(bool out, int viewX, int viewY);
  // Moves the picture centre and recomputes the visible rectangle.
  void SetCentre(float x, float y);
  // The cell under a view point (0,0 = the view's top-left corner); none outside the view.
  std::optional<POINT> CellAt(int viewX, int viewY) const;
  // The view point of a cell.
  POINT PointOfCell(int x, int y) const;

  float GetZoom() const { return m_fZoom; }
  float GetCentreX() const { return m_fCentreX; }
  float GetCentreY() const { return m_fCentreY; }
  // The visible rectangle of the picture (left, top, right, bottom).
  const float* GetRect() const { return m_fRect; }

 private:
  void UpdateRect();

  int m_nPicWidth = 0;
  int m_nPicHeight = 0;
  int m_nMapWidth = 0;
  int m_nMapHeight = 0;
  float m_fZoom = 1.0f;
  float m_fCentreX = 0.0f;
  float m_fCentreY = 0.0f;
  float m_fRect[4] = {};
};

class CPointingTransportWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CPointingTransportWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4378;
  static constexpr int kSkin = 346;
  static constexpr int kLeaderId = 4385;
  enum Command : WPARAM { kSendPointAlone = 6, kSendRecentAlone = 7, kChooseAt = 8 };
  static constexpr POINT kViewOrigin{20, 64};
  static constexpr int kRows = 10;
  static constexpr int kCmdConfirmOk = 1619;
  static constexpr int kCmdConfirmCancel = 1618;

  CPointingTransportWnd();
  ~CPointingTransportWnd() override;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  // Chooses the map whose display text this is.
  void ChooseMap(const char* text);
  // The target mode: a click on the map chooses the target.
  void StartTargetMode();
  // Chooses the target at a window point (as a click on the map in target mode).
  void ChooseTargetAt(int x, int y);
  // One frame of the following marker: it moves 1/16 of the way (at least one cell, never
  // past the goal) on each axis.
  static int FollowStep(int from, int to);

  const CTransportView& GetView() const { return m_view; }
  bool IsTargetMode() const { return m_bTargetMode; }
  bool IsTargetChosen() const { return m_bTargetChosen; }
  POINT GetMarker() const { return m_marker; }
  int GetSelectedRow() const { return m_nSelectedRow; }
  CCtrlButtonS* GetZoomOut() const { return m_pZoomOut; }
  CCtrlButtonS* GetZoomIn() const { return m_pZoomIn; }
  CCtrlButtonS* GetTeleport() const { return m_pTeleport; }
  CChoiceEdit* GetMapChoice() const { return m_pMapChoice; }
  CCtrlButtonS* GetDropButton() const { return m_pDrop; }
  bool IsHintShown() const { return m_bHint; }
  bool IsMapHintShown() const { return m_bMapHint; }

 private:
  void ChooseEntry(int preview, int mapId, const char* text, bool opening);
  void OpenMapList();
  void OnTeleportButton();
  int RowAt(int x, int y) const;
  std::optional<POINT> CellAtWindow(int x, int y) const;
  void FollowPointer();
  void ScrollAtEdges();
  void DrawRows();

  CTransportView m_view;
  CCtrlButtonS* m_pZoomOut = nullptr;
  CCtrlButtonS* m_pZoomIn = nullptr;
  CCtrlButtonS* m_pTeleport = nullptr;
  CChoiceEdit* m_pMapChoice = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;
  POINT m_dragMouse{-1, -1};
  float m_fDragCentreX = 0.0f;
  float m_fDragCentreY = 0.0f;
  bool m_bPressedOutside = false;
  bool m_bTargetMode = false;
  bool m_bTargetChosen = false;
  POINT m_marker{0, 0};
  int m_nSelectedRow = -1;
  bool m_bHint = true;
  bool m_bMapHint = true;
  bool m_bEdgeScroll = true;
  POINT m_mouse{-1, -1};
};

// The question whether to teleport alone or with the team (on-demand window 4385).
class CPTLearderWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CPTLearderWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4385;
  static constexpr int kSkin = 347;
  enum Command : WPARAM { kSendAlone = 6, kSendTeam = 7 };

  ~CPTLearderWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  CCtrlButtonS* GetChoice(int team) const { return m_pChoices[team != 0 ? 1 : 0]; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  void OnOk();

  CCtrlButtonS* m_pChoices[2] = {};
  CCtrlButtonS* m_pOk = nullptr;
};

// The picture page that introduces the teleporter (on-demand window 4383).
class CPTIntroduceWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CPTIntroduceWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4383;
  static constexpr int kSkin = 348;
  void OnCreate() override;
  void OnDraw() override;
  void OnClickCloseButton() override;
};
