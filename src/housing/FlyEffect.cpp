/*
 * Moves pictures and animated shows across the house scene, one step per frame. AddFlyEffect
 * queues an effect if its shows exist; the frame hook calls MoveAndDraw, which passes the current
 * view origin to Tick, and the list ticks its effects until they report themselves finished. Kinds
 * 0 and 1 carry a picture along with several shows at once, while kinds 2 to 4 run a start, a
 * flight and an end stage in turn. Speed is counted per tick, not by the clock.
 */
#include "housing/FlyEffect.h"

#include <algorithm>
#include <cmath>

#include "core/Audio.h"
#include "core/FatalError.h"
#include "core/Trace.h"
#include "housing/HouseScene.h"
#include "mainwnd/MainWnd.h"
#include "quests/NewbieGuide.h"
#include "ui/ToolkitRender.h"

CFlyEffectList g_FlyEffectList;

namespace {

constexpr int kPicturePackage = 5;
constexpr int kFlyArrivalSound = 39;
constexpr int kEndPasses = 3;

// Kinds 0 and 1: texture shows 1-5; kinds 2-4: the start, flight and end stages.
constexpr int kFlyShowIds[CFlyEffect::kKinds][CFlyEffect::kShowSlots] = {
    {3800, 3792, 3793, 3794, 3795},
    {3800, 3796, 3797, 3798, 3799},
    {3948, 3939, 3955, 0, 0},
    {3947, 3940, 3954, 0, 0},
    {3955, 3939, 3956, 0, 0},
};
constexpr int kStartStage = 0;
constexpr int kFlightStage = 1;
constexpr int kEndStage = 2;

}  // namespace

// Slots holding 0 are unused and count as present. The kind indexes the table unchecked, so
// AddFlyEffect tests its range first.
bool CFlyEffect::HasShows(int kind) {
  const int* ids = kFlyShowIds[kind];
  return std::all_of(ids, ids + kShowSlots, [](int id) { return id == 0 || CFlyShow::Exists(id); });
}

CFlyEffect::CFlyEffect(int kind, int startX, int startY, int endX, int endY, int picture)
    : m_kind(kind),
      m_x(static_cast<float>(startX)),
      m_y(static_cast<float>(startY)),
      m_endX(static_cast<float>(endX)),
      m_endY(static_cast<float>(endY)),
      m_speed(kind <= 1 ? kMaxSpeed : kind == 4 ? 0.1f : 1.0f),
      m_accel(kind == 4 ? 0.2f : 1.0f),
      m_picture(picture) {
  // Aim needs m_speed already set. Kind 0 is not aimed again and flies its whole way on this
  // velocity.
  Aim(m_endX, m_endY);
  if (kind == 0) {
    for (int number = 1; number <= 3; ++number) StartShow(number, true);
  } else if (kind == 1) {
    StartShow(2, false);
    StartShow(3, false);
  } else {
    StartStage(kStartStage, false);
  }
}

void CFlyEffect::StartShow(int number, bool loop) {
  // Show numbers count from 1 and slots from 0: show 4 of kind 1 sits in m_shows[3] and plays
  // 3798.
  m_shows[number - 1].Start(kFlyShowIds[m_kind][number - 1], CFlyShow::Look::kTexture, loop);
}

void CFlyEffect::StartStage(int phase, bool loop) {
  for (CFlyShow& show : m_shows) show.Stop();
  m_shows[phase].Start(kFlyShowIds[m_kind][phase], CFlyShow::Look::kStage, loop);
}

void CFlyEffect::PlayShows(float x, float y, const View& view) {
  const int sx = static_cast<int>(view.ScreenX(x));
  const int sy = static_cast<int>(view.ScreenY(y));
  for (CFlyShow& show : m_shows)
    if (show.IsPlaying()) show.Play(sx, sy);
}

void CFlyEffect::DrawPicture(const View& view) const {
  if (m_picture == 0) return;
  ITexture* texture = tk::GetTex(kPicturePackage, m_picture);
  if (texture == nullptr) return;
  tk::DrawTextureNL(static_cast<int>(view.ScreenX(m_x)), static_cast<int>(view.ScreenY(m_y)), texture, 0xFFFFFFFF);
}

void CFlyEffect::Aim(float targetX, float targetY) {
  const float dx = targetX - m_x;
  const float dy = targetY - m_y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // An offset of (30, 40) at speed 10 gives (6, 8); a length of 0 gives no velocity instead of a
  // division by zero.
  m_vx = length > 0 ? dx / length * m_speed : 0;
  m_vy = length > 0 ? dy / length * m_speed : 0;
}

bool CFlyEffect::HasArrived(float targetX, float targetY) const {
  const auto passed = [](float at, float velocity, float target) {
    // An axis at rest counts only when exactly on target, which works because the flights using
    // this test aim anew before each move.
    return velocity > 0 ? at >= target : velocity < 0 ? at <= target : at == target;
  };
  return passed(m_x, m_vx, targetX) && passed(m_y, m_vy, targetY);
}

bool CFlyEffect::HasPassed(float targetX, float targetY) const {
  const auto passed = [](float at, float velocity, float target) {
    // An axis at rest is ignored here, or a purely horizontal flight would end on its first step.
    return (velocity > 0 && at >= target) || (velocity < 0 && at <= target);
  };
  // An effect that starts on its end point has nowhere to go.
  return passed(m_x, m_vx, targetX) || passed(m_y, m_vy, targetY) || (m_vx == 0 && m_vy == 0);
}

void CFlyEffect::Tick(int x0, int y0, int ox, int oy) {
  if (m_finished) return;
  // Kind 4 gets the same zero view on each tick, so scrolling does not shift it.
  if (m_kind <= 1)
    TickPiece({x0, y0, ox, oy});
  else
    TickStages(m_kind == 4 ? View{0, 0, 0, 0} : View{x0, y0, ox, oy});
}

bool CFlyEffect::MoveOn(float targetX, float targetY, bool eitherAxis) {
  m_x += m_vx;
  m_y += m_vy;
  if (!(eitherAxis ? HasPassed(targetX, targetY) : HasArrived(targetX, targetY))) return false;
  m_x = targetX;
  m_y = targetY;
  return true;
}

void CFlyEffect::SwitchShows(std::initializer_list<int> numbers, bool loop) {
  // Phase 2 means the ending for kind 0 but the flight for kind 1.
  m_phase = 2;
  for (CFlyShow& show : m_shows) show.Stop();
  for (int number : numbers) StartShow(number, loop);
}

void CFlyEffect::TickPiece(const View& view) {
  if (m_phase == 2 && m_kind == 0) {
    PlayShows(m_x, m_y, view);
    m_finished = m_shows[3].HasPlayedThrough() || m_shows[4].HasPlayedThrough();
    return;
  }
  if (m_phase == 0 && m_kind == 1) {
    PlayShows(m_x, m_y, view);
    if (m_shows[1].HasPlayedThrough() || m_shows[2].HasPlayedThrough()) SwitchShows({1, 4, 5}, true);
    return;
  }
  // Kind 1 heads for a point that stays put on the screen while the view scrolls.
  const float targetX = m_kind == 0 ? m_endX : view.WorldX(m_endX);
  const float targetY = m_kind == 0 ? m_endY : view.WorldY(m_endY);
  if (m_kind == 1) Aim(targetX, targetY);
  DrawPicture(view);
  PlayShows(m_x, m_y, view);
  if (!MoveOn(targetX, targetY, m_kind == 0)) return;
  if (m_kind == 0)
    SwitchShows({4, 5}, false);
  else
    m_finished = true;
}

void CFlyEffect::TickStages(const View& view) {
  if (m_phase == 0) {
    PlayShows(m_x, m_y, view);
    if (m_shows[kStartStage].HasPlayedThrough()) {
      m_phase = 1;
      StartStage(kFlightStage, true);
    }
  } else if (m_phase == 1) {
    const float targetX = view.WorldX(m_endX);
    const float targetY = view.WorldY(m_endY);
    // Aim turns m_speed into a velocity, so Accelerate comes first for its effect to count in this
    // tick.
    Accelerate();
    Aim(targetX, targetY);
    if (MoveOn(targetX, targetY, false)) {
      if (m_kind != 4) PlayGroupSound(1, kFlyArrivalSound);
      m_phase = 2;
      StartStage(kEndStage, false);
    }
    PlayShows(m_x, m_y, view);
  } else {
    // The end stage stands on the end point of the screen.
    PlayShows(view.WorldX(m_endX), view.WorldY(m_endY), view);
    if (!m_shows[kEndStage].HasPlayedThrough()) return;
    // Kind 4 repeats its end stage: the counter includes the pass just ended, so counting from 0,
    // passes 1 and 2 lead to a restart and pass 3 to the finish.
    if (m_kind == 4 && ++m_repeat < kEndPasses)
      StartStage(kEndStage, false);
    else
      m_finished = true;
  }
}

// The end point comes before the start point here, the reverse of the CFlyEffect constructor.
void CFlyEffectList::AddFlyEffect(int endX, int endY, int startX, int startY, int kind, int picture) {
  TRACE_SCOPE("CFlyEffectList::AddFlyEffect");
  if (kind < 0 || kind >= CFlyEffect::kKinds) {
    DebugPrintf("AddFlyEffect: kind %d is no moving effect\n", kind);
    return;
  }
  if (!CFlyEffect::HasShows(kind)) return;
  m_effects.push_back(std::make_unique<CFlyEffect>(kind, startX, startY, endX, endY, picture));
}

void CFlyEffectList::Tick(int x0, int y0, int ox, int oy) {
  TRACE_SCOPE("CFlyEffectList::Tick");
  for (auto it = m_effects.begin(); it != m_effects.end(); ++it) {
    if ((*it)->IsFinished()) {
      // Erasing invalidates the iterator, so the pass stops here: one call removes at most one
      // effect, and those behind it wait for the next tick.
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
  // True tells that the piece was found, even when the running guide keeps floor and wall pieces
  // from flying.
  if (g_HomeGuide.IsRunning() && (category == CHouseScene::kFloorCategory || category == CHouseScene::kWallCategory))
    return true;
  const DoodadRecord& record = doodad->Record();
  // Cells are 64 × 32 pixels: cellX 10 with subX 5 gives 640 + 5 - 16 = 629.
  const int pieceX = record.cellX * 64 + record.subX - 16;
  const int pieceY = record.cellY * 32 + record.subY - 48;
  // Mode 0 flies from the edit position to the piece, so the start is shifted into the scene: 100
  // with x0 3 and ox 20 gives 272. The other mode passes the edit position unshifted as the end,
  // because kind 1 converts its end through the view on each tick of its flight.
  if (mode == 0)
    AddFlyEffect(pieceX, pieceY, m_editX + x0 * 64 - ox, m_editY + y0 * 32 - oy, 0, record.looks);
  else
    AddFlyEffect(m_editX, m_editY, pieceX, pieceY, 1, record.looks);
  return true;
}

void CFlyEffectList::MoveAndDraw() {
  const HouseViewOrigin view = g_HouseScene.CurrentViewOrigin();
  Tick(view.x0, view.y0, view.ox, view.oy);
}

void InstallFlyEffectFrame() {
  GetRootServices().flyEffectsFrame = [] { g_FlyEffectList.MoveAndDraw(); };
}

bool CFlyEffectList::DoodadFlyInSceneView(unsigned id, int mode) {
  const HouseViewOrigin view = g_HouseScene.CurrentViewOrigin();
  return DoodadFly(id, mode, view.x0, view.y0, view.ox, view.oy);
}
