// The magic fireplace (4376): a map picture on which the player marks a point around which the
// server searches for targets, then picks one of the targets found to be carried to it or to
// enter it. The map is the fireplace's home map or, in cross-map mode, any map of the server's
// list.
#pragma once

#include <optional>

#include "housing/FireplaceView.h"
#include "housing/HouseMiscMgr.h"
#include "platform/Types.h"
#include "render/TexAnimPlayer.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CChoiceEdit;
class ITexture;

// Whether the map marker follows the pointer: one flag for the process, shared with the
// fixed-point teleporter, which installs its own flag here at start-up.
class CTransportFollow {
 public:
  static bool Get() { return *s_pFlag; }
  static void Set(bool on) { *s_pFlag = on; }
  static void Install(bool* flag);

 private:
  static bool* s_pFlag;
};

class CFireplaceTransportWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CFireplaceTransportWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4376;
  // The map's skin draws the pictures 9982 and 9983 (skin numbers from 456 on draw the picture
  // 436 below them): 458, where skin 229 would draw, is the player monitor portrait's third look.
  static constexpr int kSkin = 10418;
  static constexpr int kTargetOk = 1614;
  static constexpr int kSearchOk = 1616;
  static constexpr int kCancel = 1618;
  static constexpr DWORD kConfirmMs = 30000;
  static constexpr RECT kHint{264, 231, 306, 273};
  static constexpr POINT kZoomPoint{247, 284};
  static constexpr POINT kIdlePoint{260, 235};

  CFireplaceTransportWnd();
  ~CFireplaceTransportWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  // The view on a world point with the whole picture shown.
  void TargetXY(int worldX, int worldY);
  void Zoom(bool out);
  void SetCrossMap(bool cross);
  void OpenMapList(bool fromArrow);
  void ChooseMap(const char* name);
  // One draw's move of the marker toward the pointer's world point.
  void FollowMarker(POINT pointer);
  // Draws the targets; the hovered one is remembered.
  void DrawTargets(POINT pointer);

  const CFireplaceView& View() const { return m_view; }
  CFireplaceView& View() { return m_view; }
  bool IsCrossMap() const { return m_bCrossMap; }
  bool IsMarkerOn() const { return m_bMarker; }
  POINT GetMarker() const { return m_marker; }
  void SetMarker(POINT marker) { m_marker = marker; }
  bool IsHintOn() const { return m_bHint; }
  bool IsEdgeScroll() const { return m_bEdgeScroll; }
  bool HasHovered() const { return m_bHovered; }
  const CHouseTargetData::Target& Hovered() const { return m_hovered; }
  CChoiceEdit* GetMapEdit() const { return m_pMapEdit; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }

 private:
  void LoadPicture(int picture);
  void CentreOnOwn(int mapCode, int picture, bool keepEdgeScroll);
  void AskSearchAt(int x, int y);
  void Confirm(const std::string& text, int okId);
  POINT Pointer() const;

  CFireplaceView m_view;
  ITexture* m_pPicture = nullptr;
  std::optional<POINT> m_press;
  float m_pressCentreX = 0;
  float m_pressCentreY = 0;
  bool m_bNoDrag = false;
  bool m_bMarker = false;
  POINT m_marker{0, 0};
  bool m_bHint = true;
  bool m_bEdgeScroll = true;
  bool m_bCrossMap = false;
  int m_nTab = 0;
  CHouseTargetData::Target m_hovered;
  bool m_bHovered = false;
  CCtrlButtonS* m_pZoomIn = nullptr;
  CCtrlButtonS* m_pZoomOut = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CChoiceEdit* m_pMapEdit = nullptr;
  CCtrlButtonS* m_pMapArrow = nullptr;
  CTexAnimPlayer m_markerAnim;
};
