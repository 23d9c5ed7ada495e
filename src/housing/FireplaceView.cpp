/*
 * Converts between window points, picture pixels and world points for a zoomable map picture. The
 * state is a zoom and a centre in picture pixels; SetCentre and SetSizes go through Clamp, which
 * derives m_rect, and the conversions read that rectangle. Code that changes m_zoom must therefore
 * call SetCentre afterwards, as TargetXY and Zoom do, or the rectangle stays at the old scale.
 * FollowStep stands apart and holds no state.
 */
#include "housing/FireplaceView.h"

#include <algorithm>
#include <cstdlib>

#include "core/Trace.h"

void CFireplaceView::SetSizes(int picWidth, int picHeight, int mapWidth, int mapHeight) {
  TRACE_SCOPE("CFireplaceView::SetSizes");
  m_picWidth = std::max(picWidth, 0);
  m_picHeight = std::max(picHeight, 0);
  m_mapWidth = std::max(mapWidth, 0);
  m_mapHeight = std::max(mapHeight, 0);
  Clamp();
}

// The smaller ratio is taken so that at this zoom the view does not reach past the picture on
// either axis: a 986 × 1125 picture gives min(2, 3) = 2.
float CFireplaceView::WholeZoom() const {
  if (!HasPicture()) return 1.0f;
  return std::min(static_cast<float>(m_picWidth) / kWidth, static_cast<float>(m_picHeight) / kHeight);
}

void CFireplaceView::TargetXY(int worldX, int worldY) {
  TRACE_SCOPE("CFireplaceView::TargetXY");
  if (!CanMap()) return;
  m_zoom = WholeZoom();
  SetCentre(static_cast<float>(worldX) / m_mapWidth * m_picWidth, static_cast<float>(worldY) / m_mapHeight * m_picHeight);
}

void CFireplaceView::Zoom(bool out, int windowX, int windowY) {
  TRACE_SCOPE("CFireplaceView::Zoom");
  if (!HasPicture()) return;
  const float pointX = m_rect.left + (m_rect.right - m_rect.left) * (windowX - kLeft) / kWidth;
  const float pointY = m_rect.top + (m_rect.bottom - m_rect.top) * (windowY - kTop) / kHeight;
  // The cap is applied before the floor, so kMinZoom wins for a picture whose whole zoom is below
  // it. Zooming in from 0.5 gives 0.25, raised to 0.3.
  m_zoom = std::max(std::min(m_zoom * (out ? 2.0f : 0.5f), WholeZoom()), kMinZoom);
  SetCentre(pointX, pointY);
}

void CFireplaceView::SetCentre(float x, float y) {
  m_centreX = x;
  m_centreY = y;
  Clamp();
}

void CFireplaceView::Drag(float pressCentreX, float pressCentreY, int dx, int dy) {
  TRACE_SCOPE("CFireplaceView::Drag");
  if (!HasPicture()) return;
  // Working from the centre at the press and the total travel keeps clamping from adding up over a
  // drag: 10 pixels right at zoom 2 puts the centre 20 picture pixels left of where it began.
  SetCentre(pressCentreX - dx * m_zoom, pressCentreY - dy * m_zoom);
}

bool CFireplaceView::EdgeScroll(int windowX, int windowY) {
  TRACE_SCOPE("CFireplaceView::EdgeScroll");
  if (!HasPicture() || !InView(windowX, windowY)) return false;
  const float step = kEdgeStep * m_zoom;
  float dx = 0;
  float dy = 0;
  if (windowX - kLeft < kEdge) dx = -step;
  if (kLeft + kWidth - windowX < kEdge) dx = step;
  if (windowY - kTop < kEdge) dy = -step;
  if (kTop + kHeight - windowY < kEdge) dy = step;
  if (dx == 0 && dy == 0) return false;
  SetCentre(m_centreX + dx, m_centreY + dy);
  return true;
}

void CFireplaceView::Clamp() {
  if (!HasPicture()) {
    m_rect = Rect{};
    return;
  }
  const float width = m_zoom * kWidth;
  const float height = m_zoom * kHeight;
  // The centre keeps the visible rectangle inside the picture.
  m_centreX = std::max(std::min(m_centreX, m_picWidth - width / 2), width / 2);
  // The lower bound is applied last: when the view spans more than the picture, the rectangle
  // starts at 0 and runs past the far edge.
  m_centreY = std::max(std::min(m_centreY, m_picHeight - height / 2), height / 2);
  m_rect.left = std::max(m_centreX - width / 2, 0.0f);
  m_rect.top = std::max(m_centreY - height / 2, 0.0f);
  m_rect.right = m_rect.left + width;
  m_rect.bottom = m_rect.top + height;
}

bool CFireplaceView::InView(int windowX, int windowY) {
  return windowX >= kLeft && windowX < kLeft + kWidth && windowY >= kTop && windowY < kTop + kHeight;
}

std::optional<POINT> CFireplaceView::WindowToWorld(int windowX, int windowY) const {
  if (!CanMap() || !InView(windowX, windowY)) return std::nullopt;
  const float pictureX = (m_rect.right - m_rect.left) * (windowX - kLeft) / kWidth + m_rect.left;
  const float pictureY = (m_rect.bottom - m_rect.top) * (windowY - kTop) / kHeight + m_rect.top;
  return POINT{static_cast<LONG>(pictureX * m_mapWidth / m_picWidth),
               static_cast<LONG>(pictureY * m_mapHeight / m_picHeight)};
}

std::optional<POINT> CFireplaceView::WorldToWindow(int worldX, int worldY) const {
  if (!CanMap()) return std::nullopt;
  const float pictureX = static_cast<float>(worldX) / m_mapWidth * m_picWidth;
  const float pictureY = static_cast<float>(worldY) / m_mapHeight * m_picHeight;
  return POINT{static_cast<LONG>((pictureX - m_rect.left) / m_zoom) + kLeft,
               static_cast<LONG>((pictureY - m_rect.top) / m_zoom) + kTop};
}

bool CFireplaceView::OnPicture(int worldX, int worldY) const {
  if (!CanMap()) return false;
  const float pictureX = static_cast<float>(worldX) / m_mapWidth * m_picWidth;
  const float pictureY = static_cast<float>(worldY) / m_mapHeight * m_picHeight;
  return pictureX >= 0 && pictureY >= 0 && pictureX <= m_picWidth && pictureY <= m_picHeight;
}

int FollowStep(int from, int to) {
  const int distance = to - from;
  if (distance == 0) return from;
  // Below 16 the division gives 0, so the floor of 1 lets the marker reach its goal: a distance of
  // 100 moves 6, a distance of -10 moves -1.
  const int step = std::min(std::max(std::abs(distance) / 16, 1), std::abs(distance));
  return from + (distance > 0 ? step : -step);
}
