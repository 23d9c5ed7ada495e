// The map view of the magic fireplace: a map picture shown in a 493 × 375 view of the window at
// a zoom (picture pixels per view pixel) around a centre in picture pixels, and the mapping
// between window points and world points. While no picture or map size is known nothing maps
// and nothing moves.
#pragma once

#include <optional>

#include "platform/Types.h"

class CFireplaceView {
 public:
  static constexpr int kLeft = 27;
  static constexpr int kTop = 95;
  static constexpr int kWidth = 493;
  static constexpr int kHeight = 375;
  static constexpr float kMinZoom = 0.3f;
  static constexpr int kEdge = 64;
  static constexpr int kEdgeStep = 4;

  struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
  };

  void SetSizes(int picWidth, int picHeight, int mapWidth, int mapHeight);
  bool HasPicture() const { return m_picWidth > 0 && m_picHeight > 0; }
  bool CanMap() const { return HasPicture() && m_mapWidth > 0 && m_mapHeight > 0; }
  // The zoom that shows the whole picture.
  float WholeZoom() const;
  // The whole picture in view, centred on a world point.
  void TargetXY(int worldX, int worldY);
  // Zoom out (× 2) or in (× 0.5), at most the whole picture and at least 0.3; the point under the
  // window position before the change becomes the centre.
  void Zoom(bool out, int windowX, int windowY);
  void SetCentre(float x, float y);
  // A drag: the centre at the press moved against the pointer's travel.
  void Drag(float pressCentreX, float pressCentreY, int dx, int dy);
  // A pointer within 64 pixels of a view edge moves the centre 4 × zoom toward that edge; true
  // when the pointer stands in such a band.
  bool EdgeScroll(int windowX, int windowY);

  static bool InView(int windowX, int windowY);
  // The world point under a window point; none outside the view or without a picture.
  std::optional<POINT> WindowToWorld(int windowX, int windowY) const;
  // The window point of a world point (it may lie outside the view).
  std::optional<POINT> WorldToWindow(int worldX, int worldY) const;
  // Whether a world point lies on the picture.
  bool OnPicture(int worldX, int worldY) const;

  float GetZoom() const { return m_zoom; }
  float GetCentreX() const { return m_centreX; }
  float GetCentreY() const { return m_centreY; }
  const Rect& GetRect() const { return m_rect; }
  int GetPicWidth() const { return m_picWidth; }
  int GetPicHeight() const { return m_picHeight; }

 private:
  void Clamp();

  int m_picWidth = 0;
  int m_picHeight = 0;
  int m_mapWidth = 0;
  int m_mapHeight = 0;
  float m_zoom = 1.0f;
  float m_centreX = 0;
  float m_centreY = 0;
  Rect m_rect;
};

// One step of the marker toward a goal: a sixteenth of the distance, truncated, at least one.
int FollowStep(int from, int to);
