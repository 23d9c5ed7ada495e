/*
 * Plays one effect record as a run of pictures driven by calls rather than by a clock. Start looks
 * the record up and resets the counters, then each Play call advances one tick, picks the frame
 * from the tick count and draws it. Without a record or frames, Play does nothing.
 */
#include "housing/FlyShow.h"

#include <algorithm>

#include "ui/ToolkitRender.h"
#include "world/FrameAnim.h"
#include "world/MagicShowControl.h"

namespace {

constexpr int kTextureShowPackage = 81;
constexpr int kStagePackageBase = 80;
constexpr int kStageAnchorX = 128;  // a stage's pictures stand on (128, 152) of their frame
constexpr int kStageAnchorY = 152;

}  // namespace

bool CFlyShow::Exists(int effect) { return GetMagicShowControl().GetEffectEntry(effect) != nullptr; }

void CFlyShow::Start(int effect, Look look, bool loop) {
  m_effect = GetMagicShowControl().GetEffectEntry(effect);
  m_look = look;
  m_loop = loop;
  m_playedThrough = false;
  m_sounded = false;
  m_ticks = 0;
  m_frameTime = m_effect != nullptr ? std::max(1, static_cast<int>(m_effect->duration)) * EffectFactor() : 1;
}

int CFlyShow::Frame() const {
  if (m_playedThrough) return m_effect->frames - 1;
  // Ticks are spread evenly over the frames: with 8 frames and a frame time of 16, tick 2 gives
  // frame 1 and tick 16 gives 8, one past the end, which Play catches. The wide product avoids
  // overflow.
  return static_cast<int>(static_cast<long long>(m_effect->frames) * m_ticks / m_frameTime);
}

void CFlyShow::Play(int x, int y) {
  if (m_effect == nullptr || m_effect->frames == 0) return;
  ++m_ticks;
  if (!m_sounded) {
    m_sounded = true;
    PlayEffectSoundAtSelf(m_effect->id);
  }
  if (!m_playedThrough && Frame() >= m_effect->frames) {
    if (m_loop)
      m_ticks = 0;
    else
      m_playedThrough = true;
  }
  const int frame = Frame();
  const EffectRecord& effect = *m_effect;
  const bool stage = m_look == Look::kStage;
  const int package = stage ? kStagePackageBase + effect.file : kTextureShowPackage;
  // A stage with a stride wraps its frame number inside that stride.
  const int inVariant = stage && effect.stride > 0 ? frame % effect.stride : frame;
  ITexture* texture = tk::GetTex(package, effect.base + 1 + inVariant);
  if (texture == nullptr) return;
  const int left = x + effect.dx - (stage ? kStageAnchorX : 0);
  const int top = y + effect.dy - (stage ? kStageAnchorY : 0);
  tk::SetDrawMode(effect.blend);
  tk::DrawTextureNL(left, top, texture, 0xFFFFFFFF);
  tk::SetDrawMode(0);
}
