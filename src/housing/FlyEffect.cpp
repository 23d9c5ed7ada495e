#include "housing/FlyEffect.h"

#include <algorithm>
#include <cmath>

#include "core/Audio.h"
#include "core/Trace.h"
#include "housing/HouseScene.h"
#include "quests/NewbieGuide.h"
#include "ui/ToolkitRender.h"

CFlyEffectList g_FlyEffectList;

namespace {

constexpr int kPicturePackage = 5;
constexpr int kFlyArrivalSound = 39;
constexpr int kEndPasses = 3;

}  // namespace

CFlyEffect::CFlyEffect(int kind, int startX, int startY, int endX, int endY, int picture)
    : m_kind(kind),
      m_x(static_cast<float>(startX)),
      m_y(static_cast<float>(startY)),
      m_endX(static_cast<float>(endX)),
      m_endY(static_cast<float>(endY)),
      m_speed(kind <= 1 ? kMaxSpeed : kind == 4 ? 0.1f : 1.0f),
      m_accel(kind == 4 ? 0.2f : 1.0f),
      m_picture(picture) {
  const float dx = m_endX - m_x;
  const float dy = m_endY - m_y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length > 0) {
    m_vx = dx / length * m_speed;
    m_vy = dy / length * m_speed;
  }
}

void CFlyEffect::MoveStraight() {
  m_x += m_vx;
  m_y += m_vy;
}

void CFlyEffect::Home(float targetX, float targetY) {
  m_speed = std::min(m_speed + m_accel, kMaxSpeed);
  const float dx = targetX - m_x;
  const float dy = targetY - m_y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length > 0) {
    m_vx = dx / length * m_speed;
    m_vy = dy / length * m_speed;
  }
  // The last step lands on the target rather than past it.
  if (length <= m_speed) {
    m_x = targetX;
    m_y = targetY;
    return;
  }
  MoveStraight();
}

void CFlyEffect::Tick(int x0, int y0, int ox, int oy) {
  if (m_finished) return;
  // Kinds 1-3 aim at a screen point that stays put while the view scrolls.
  const float worldEndX = m_endX + static_cast<float>(x0 * 64 - ox);
  const float worldEndY = m_endY + static_cast<float>(y0 * 32 - oy);
  switch (m_kind) {
    case 0:
      if (m_phase == 0) {
        MoveStraight();
        const bool passedX = m_vx > 0 ? m_x >= m_endX : m_vx < 0 && m_x <= m_endX;
        const bool passedY = m_vy > 0 ? m_y >= m_endY : m_vy < 0 && m_y <= m_endY;
        if (passedX || passedY || (m_vx == 0 && m_vy == 0)) {
          m_x = m_endX;
          m_y = m_endY;
          m_phase = 2;
        }
      } else if (m_show.Advance()) {
        m_finished = true;
      }
      break;
    case 1:
      if (m_phase == 0) {
        if (m_show.Advance()) m_phase = 2;
      } else {
        m_speed = kMaxSpeed;
        m_accel = 0;
        Home(worldEndX, worldEndY);
        if (m_x == worldEndX && m_y == worldEndY) m_finished = true;
      }
      break;
    case 2:
    case 3:
      if (m_phase == 0) {
        if (m_show.Advance()) m_phase = 1;
      } else if (m_phase == 1) {
        Home(worldEndX, worldEndY);
        if (m_x == worldEndX && m_y == worldEndY) {
          PlayGroupSound(1, kFlyArrivalSound);
          m_phase = 2;
          m_show = ShowPass{};
        }
      } else if (m_show.Advance()) {
        m_finished = true;
      }
      break;
    case 4:
      if (m_phase == 0) {
        if (m_show.Advance()) m_phase = 1;
      } else if (m_phase == 1) {
        m_speed = std::min(m_speed + m_accel, kMaxSpeed);
        const float dx = m_endX - m_x;
        const float dy = m_endY - m_y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= m_speed) {
          m_x = m_endX;
          m_y = m_endY;
          m_phase = 2;
          m_show = ShowPass{};
        } else {
          m_x += dx / length * m_speed;
          m_y += dy / length * m_speed;
        }
      } else if (m_show.Advance()) {
        m_show = ShowPass{};
        if (++m_repeat >= kEndPasses) m_finished = true;
      }
      break;
    default:
      m_finished = true;
      break;
  }
  Draw(x0, y0, ox, oy);
}

void CFlyEffect::Draw(int x0, int y0, int ox, int oy) const {
  const bool pictureShown = (m_kind == 0 && m_phase == 0) || (m_kind == 1 && m_phase == 2);
  if (!pictureShown || m_picture == 0) return;
  ITexture* texture = tk::GetTex(kPicturePackage, m_picture);
  if (texture == nullptr) return;
  tk::DrawTextureNL(static_cast<int>(m_x) - x0 * 64 + ox, static_cast<int>(m_y) - y0 * 32 + oy, texture, 0xFFFFFFFF);
}

void CFlyEffectList::AddFlyEffect(int endX, int endY, int startX, int startY, int kind, int picture) {
  TRACE_SCOPE("CFlyEffectList::AddFlyEffect");
  m_effects.push_back(std::make_unique<CFlyEffect>(kind, startX, startY, endX, endY, picture));
}

void CFlyEffectList::Tick(int x0, int y0, int ox, int oy) {
  for (auto it = m_effects.begin(); it != m_effects.end(); ++it) {
    if ((*it)->IsFinished()) {
      m_effects.erase(it);
      return;
    }
    (*it)->Tick(x0, y0, ox, oy);
  }
}

bool CFlyEffectList::DoodadFly(unsigned id, int mode, int x0, int y0, int ox, int oy) {
  TRACE_SCOPE("CFlyEffectList::DoodadFly");
  CDoodad* doodad = g_HouseScene.FindHouseElement(id);
  if (doodad == nullptr) return false;
  const int category = GetFurnitureKind(std::max(doodad->GetKind(), 0)).category;
  if (g_HomeGuide.IsRunning() && (category == CHouseScene::kFloorCategory || category == CHouseScene::kWallCategory))
    return true;
  const DoodadRecord& record = doodad->Record();
  const int pieceX = record.cellX * 64 + record.subX - 16;
  const int pieceY = record.cellY * 32 + record.subY - 48;
  if (mode == 0)
    AddFlyEffect(pieceX, pieceY, m_editX + x0 * 64 - ox, m_editY + y0 * 32 - oy, 0, record.looks);
  else
    AddFlyEffect(m_editX, m_editY, pieceX, pieceY, 1, record.looks);
  return true;
}

bool CFlyEffectList::DoodadFlyInSceneView(unsigned id, int mode) {
  const HouseViewOrigin& view = g_HouseScene.GetViewOrigin();
  return DoodadFly(id, mode, view.x0, view.y0, view.ox, view.oy);
}
