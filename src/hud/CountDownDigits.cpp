/*
 * Draws one frame of a count-down number; the caller works out the number and the part of the
 * second left, and the object remembers just the last number, so the sound plays once per change.
 */
#include "hud/CountDownDigits.h"

#include <string>

#include "core/Audio.h"
#include "core/Trace.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"


int CCountDownDigits::ShownNumber(DWORD remainingMs, bool countLastSecond) {
  return static_cast<int>(remainingMs / 1000) + (countLastSecond ? 1 : 0);
}

void CCountDownDigits::Draw(int x, int y, int number, int pitch, float secondLeft) {
  TRACE_SCOPE("CCountDownDigits::Draw");
  if (number != m_nLastShown) {
    m_nLastShown = number;
    PlayInterfaceSound(kSound);
  }
  // With half a second left the scale is 0.8 and the alpha 127.
  const float scale = kSmallest + (1.0f - kSmallest) * secondLeft;
  const DWORD alpha = static_cast<DWORD>(255.0f * secondLeft) & 0xFF;
  const DWORD colour = alpha << 24 | 0x00FFFFFF;
  const std::string digits = std::to_string(number);
  const float step = static_cast<float>(pitch) * scale;
  // The step shrinks with the scale, so the row stays centred: two digits start one step left of
  // x.
  float left = static_cast<float>(x) - step * static_cast<float>(digits.size()) / 2.0f;
  for (const char digit : digits) {
    ITexture* texture = tk::GetTex(kInterfacePackage, kFirstDigit + (digit - '0'));
    if (texture != nullptr) {
      const float top = static_cast<float>(y) - static_cast<float>(texture->GetHeight()) * scale / 2.0f;
      tk::DrawTextureZoom(static_cast<int>(left), static_cast<int>(top), texture, scale, scale, colour);
    }
    left += step;
  }
}
