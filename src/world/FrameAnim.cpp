/*
 * Plays a list of effects by counting Draw calls and draws the image that matches the ticks gone
 * by. AddFrame fills the list and asks for the images ahead of time. Draw first leaves an effect
 * that has run out, then applies the end mode, and only then draws, sounds and counts the tick.
 * The position is kept between calls, so the speed follows how often the owner calls Draw.
 */
#include "world/FrameAnim.h"

#include "core/Audio.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "world/Character.h"
#include "world/FigureDraw.h"
#include "world/MagicShowControl.h"

namespace {


DWORD ImageKey(const EffectRecord& effect, int image) {
  // File 2, base 100 and image 3 give 82 in the upper half and 103 in the lower; the WORD cast
  // keeps a large sum out of the upper half.
  return (static_cast<DWORD>(effect.file + 80u) << 16) | static_cast<WORD>(effect.base + image);
}

}  // namespace

int CFrameAnim::AddFrame(DWORD effectId) {
  TRACE_SCOPE("CFrameAnim::AddFrame");
  m_effects.push_back(effectId);
  const EffectRecord* effect = GetMagicShowControl().GetEffectEntry(static_cast<int>(effectId));
  if (effect != nullptr && g_pTexManage != nullptr) {
    for (int image = 1; image <= effect->frames; ++image) g_pTexManage->GetTex2(kWorldTexPool, ImageKey(*effect, image), 0, kLowPriority);
  }
  return static_cast<int>(m_effects.size());
}

void CFrameAnim::Rewind() { m_nIndex = m_nElapsed = m_nPrevious = 0; }

void CFrameAnim::Clear() {
  m_effects.clear();
  m_nIndex = m_nElapsed = m_nPrevious = m_nSound = 0;
  m_dwMode = 0;
}

bool PlayEffectSoundAtSelf(int effect) {
  const CCharacter* self = g_pSelfData != nullptr ? &g_pSelfData->m_character : nullptr;
  if (self == nullptr || (self->GetTileX() == 0 && self->GetTileY() == 0)) return false;
  PlayPositionedSound(6, effect, self->GetTileX(), self->GetTileY(), self->GetTileX(), self->GetTileY());
  return true;
}

bool CFrameAnim::Draw(int x, int y) {
  TRACE_SCOPE("CFrameAnim::Draw");
  const CMagicShowControl& control = GetMagicShowControl();
  const int count = static_cast<int>(m_effects.size());
  const int factor = EffectFactor();
  const auto current = [&]() -> const EffectRecord* {
    // An id without a record also gives null, so Draw returns false there and the list does not
    // move past it.
    return m_nIndex >= 0 && m_nIndex < count ? control.GetEffectEntry(static_cast<int>(m_effects[m_nIndex])) : nullptr;
  };
  // An effect of length 8 is drawn at elapsed 0 to 7; the next call moves on.
  if (const EffectRecord* effect = current(); effect != nullptr && m_nElapsed >= effect->duration * factor) {
    ++m_nIndex;
    m_nElapsed = 0;
    m_nSound = 0;
  }
  if (m_nIndex >= count && count > 0) {
    if (m_dwMode == 1) {
      m_nIndex = m_nElapsed = m_nSound = 0;
    } else if (m_dwMode == 2) {
      m_nIndex = count - 1;
      // The last tick drawn, so the final image is picked again instead of the first.
      m_nElapsed = m_nPrevious;
    }
  }
  const EffectRecord* effect = current();
  if (effect == nullptr) return false;
  const int length = effect->duration * factor;
  // An effect without frames or length draws nothing.
  if (effect->frames > 0 && length > 0 && g_pTexManage != nullptr && g_pGraphic != nullptr) {
    // With 4 images over 8 ticks, elapsed 5 gives 20 / 8 = 2, which is image 3.
    const int frame = (m_nElapsed * effect->frames / length) % effect->frames;
    if (ITexture* texture = g_pTexManage->GetTexImm2(kWorldTexPool, ImageKey(*effect, 1 + frame), 1)) {
      g_pGraphic->SetDrawMode(effect->blend);
      g_pGraphic->DrawTex(x + effect->dx, y + effect->dy, texture, 0xFFFFFFFF);
      g_pGraphic->SetDrawMode(0);
    }
  }
  // The flag is set only once the sound was played, so a call without an own character tries again
  // next tick.
  if (m_nSound == 0 && PlayEffectSoundAtSelf(effect->id)) m_nSound = 1;
  m_nPrevious = m_nElapsed;
  if (m_dwPaused == 0) ++m_nElapsed;
  return true;
}
