// The large map window: the whole minimap raster of the current map, zoomable and scrollable
// in a 493 x 375 area, with the player, the team members, the planned walk route and fixed
// landmarks marked. A right click walks the player to the point; with Ctrl held, left and right
// clicks add and remove points of the hands-free patrol.
#pragma once

#include <string>
#include <vector>

#include "ui/WindowS.h"

class CCtrlButtonS;
class ITexture;

class CMiniZoomMapQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMiniZoomMapQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kAreaX = 22;
  static constexpr int kAreaY = 38;
  static constexpr int kAreaWidth = 493;
  static constexpr int kAreaHeight = 375;
  static constexpr float kMinScale = 0.3f;
  static constexpr int kEdge = 64;
  static constexpr int kEdgeStep = 4;
  static constexpr int kSkin = 431;
  static constexpr DWORD kOpaque = 0xFFFFFFFF;
  static constexpr DWORD kTranslucent = 0xB0FFFFFF;
  enum Picture : int {
    kZoomIn = 111,
    kZoomOut = 112,
    kTranslucency = 212,
    kNpcList = 775,
    kTransport = 697,
  };

  CMiniZoomMapQ();
  ~CMiniZoomMapQ() override;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  void OnClickCloseButton() override;

  void TargetXY(int x, int y);
  void SetFocusIn();
  // Marks the team member of a list index and centres the view on his tile when he is placed
  // on the current map; an index outside the list only clears the mark.
  void SetMarkMember(int index);
  void Zoom(float factor);
  void UpdateViewRect();
  bool PointToTile(int x, int y, int& tileX, int& tileY) const;
  bool TileToArea(int x, int y, int& areaX, int& areaY) const;
  bool DrawTileMark(int picture, int x, int y);
  void DrawHalo(int x, int y);
  void DrawFixedMarks();
  void InitFixedMarks();

  float GetScale() const { return m_fScale; }
  POINT GetCentre() const { return m_ptCentre; }
  const RECT& GetViewRect() const { return m_rcView; }
  const std::vector<POINT>& GetLandmarks() const { return m_landmarks; }
  CCtrlButtonS* GetButton(int i) const { return i >= 0 && i < kButtons ? m_pButtons[i] : nullptr; }
  const std::string& GetMarkedName() const { return m_strMarked; }
  bool IsFocusedIn() const { return m_bFocusedIn != 0; }
  int GetMarksDrawn() const { return m_nMarksDrawn; }

  static DWORD s_dwRasterColour;
  static bool s_bCentreOnOpen;
  static constexpr int kButtons = 5;

 private:
  struct Raster {
    int width = 0;
    int height = 0;
    int mapWidth = 0;
    int mapHeight = 0;
  };
  Raster CurrentRaster() const;
  float FitScale() const;
  void UpdateRasterTexture();
  POINT OwnRasterPoint() const;
  void DrawTeam(int mouseX, int mouseY);
  void DrawMark(ITexture* texture, int x, int y);
  void DrawRoute();
  void WalkTo(int tileX, int tileY);
  bool InArea(int x, int y, bool edges) const;

  POINT m_ptAreaOffset{0, 0};
  float m_fScale = 1.0f;
  POINT m_ptCentre{-1, -1};
  RECT m_rcView{-1, -1, -1, -1};
  POINT m_ptDragMouse{-1, -1};
  POINT m_ptDragCentre{-1, -1};
  BYTE m_bDragging = 0;
  BYTE m_bPressedOutside = 0;
  POINT m_ptOwnMarker{-1, -1};
  POINT m_ptOwnTile{-1, -1};
  int m_nHovered = -1;
  std::string m_strMarked;
  CCtrlButtonS* m_pButtons[kButtons] = {};
  ITexture* m_pMemberMark = nullptr;
  ITexture* m_pOwnMark = nullptr;
  BYTE m_bFocusedIn = 0;
  std::vector<POINT> m_landmarks;
  ITexture* m_pRasterTex = nullptr;
  int m_nRasterId = -1;
  int m_nMarksDrawn = 0;
};
