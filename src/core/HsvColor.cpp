/*
 * Recolours 4-bit-per-channel colours by widening them to bytes, converting to hue, saturation and
 * value, shifting those and converting back. The shifts of the eight palettes are fixed here, and
 * the optional table holds the results of the same AdjustRGB444 that GetPaletteColor calls
 * directly when there is no table, so both ways agree. The table pointer is shared without a lock.
 */
#include "core/HsvColor.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Trace.h"

namespace {

// The shift that palette p applies to every colour.
struct ColorPaletteShift {
  // Degrees added to the hue; saturation is likewise added, while gamma bends the value through a
  // power.
  float hue;
  float saturation;
  float gamma;
};

constexpr ColorPaletteShift kPaletteShifts[kColorPaletteCount] = {
    {35.0f, -0.1f, -0.1f},   {97.0f, -0.25f, -0.1f}, {148.0f, -0.25f, -0.1f}, {-155.0f, -0.28f, 0.1f},
    {-110.0f, -0.3f, 0.1f},  {-37.0f, -0.2f, 0.3f},  {-17.0f, -0.05f, 0.0f},  {-24.0f, -0.7f, -0.2f},
};

std::unique_ptr<WORD[]> g_colorTable;

// The low half stays zero, so a full nibble 0xF becomes 240, not 255.
BYTE Nibble(WORD colour, int shift) { return static_cast<BYTE>(((colour >> shift) & 0xF) << 4); }

BYTE ToChannel(float unit) {
  const float scaled = unit * 255.0f;
  // Written as a negated test so that a NaN also ends up as 0 and never reaches the cast.
  if (!(scaled > 0.0f)) return 0;
  return scaled >= 255.0f ? 255 : static_cast<BYTE>(scaled);
}

// The order of the loops matters: adding 360 to a tiny negative hue can round to exactly 360,
// which the second loop brings back to 0.
float WrapDegrees(float hue) {
  while (hue < 0.0f) hue += 360.0f;
  while (hue >= 360.0f) hue -= 360.0f;
  return hue;
}

}  // namespace

void CHsvColor::SetRGB444(WORD colour) {
  m_byAlpha = Nibble(colour, 12);
  m_byRed = Nibble(colour, 8);
  m_byGreen = Nibble(colour, 4);
  m_byBlue = Nibble(colour, 0);
}

void CHsvColor::SetARGB(DWORD colour) {
  m_byAlpha = static_cast<BYTE>(colour >> 24);
  m_byRed = static_cast<BYTE>(colour >> 16);
  m_byGreen = static_cast<BYTE>(colour >> 8);
  m_byBlue = static_cast<BYTE>(colour);
}

DWORD CHsvColor::GetARGB() const {
  return (static_cast<DWORD>(m_byAlpha) << 24) | (static_cast<DWORD>(m_byRed) << 16) | (static_cast<DWORD>(m_byGreen) << 8) | m_byBlue;
}

void CHsvColor::RGBToHSV() {
  const int maxChannel = std::max({m_byRed, m_byGreen, m_byBlue});
  const int minChannel = std::min({m_byRed, m_byGreen, m_byBlue});
  // Black has no hue or saturation, and returning here avoids dividing by a zero maximum.
  if (maxChannel == 0) {
    m_fHue = m_fSaturation = m_fValue = 0.0f;
    return;
  }
  const float range = static_cast<float>(maxChannel - minChannel);
  m_fValue = maxChannel / 255.0f;
  m_fSaturation = range / maxChannel;
  if (maxChannel == minChannel) {
    m_fHue = 0.0f;
  } else if (m_byRed == maxChannel) {
    m_fHue = 60.0f * (m_byGreen - m_byBlue) / range;
  } else if (m_byGreen == maxChannel) {
    m_fHue = 60.0f * (m_byBlue - m_byRed) / range + 120.0f;
  } else {
    m_fHue = 60.0f * (m_byRed - m_byGreen) / range + 240.0f;
  }
  // Just the red case can go negative: red 240, green 16, blue 128 gives 60 * -112 / 224 = -30,
  // which becomes 330.
  if (m_fHue < 0.0f) m_fHue += 360.0f;
}

void CHsvColor::HSVToRGB() {
  const float hue = WrapDegrees(m_fHue);
  // Rounding can put a hue just below 360 into sector 6; it belongs to sector 0.
  const int sector = static_cast<int>(std::floor(hue / 60.0f)) % 6;
  // How far the hue lies into its 60-degree sector: 330 is sector 5 with f = 0.5, so red is v,
  // green is p and blue is q, halfway down from v to p.
  const float f = hue / 60.0f - std::floor(hue / 60.0f);
  const float v = m_fValue;
  const float s = m_fSaturation;
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  float r = v, g = t, b = p;
  switch (sector) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
  }
  m_byRed = ToChannel(r);
  m_byGreen = ToChannel(g);
  m_byBlue = ToChannel(b);
}

void CHsvColor::AddHue(float degrees) { m_fHue = WrapDegrees(m_fHue + degrees); }

void CHsvColor::AddSaturation(float amount) { m_fSaturation = std::clamp(m_fSaturation + amount, 0.0f, 1.0f); }

// The exponent is 1 / (gamma + 1), so on values between 0 and 1 a positive gamma brightens and a
// negative one darkens: 0.3 gives about 0.77, -0.2 gives 1.25. Gamma has to stay above -1.
void CHsvColor::ApplyGamma(float gamma) {
  if (std::fabs(gamma) < 0.000001f) return;
  m_fValue = std::clamp(std::pow(m_fValue, 1.0f / (gamma + 1.0f)), 0.0f, 1.0f);
}

// With palette 1 (97, -0.25, -0.1), pure red 0xF00 becomes 0x8E3. The alpha nibble passes through
// unchanged.
WORD CHsvColor::AdjustRGB444(WORD colour, float hueShift, float saturationChange, float gamma) {
  const int blue = colour & 0xF, green = (colour >> 4) & 0xF, red = (colour >> 8) & 0xF;
  if (blue == green && green == red) return colour;
  CHsvColor hsv;
  hsv.SetRGB444(colour);
  hsv.RGBToHSV();
  hsv.AddHue(hueShift);
  hsv.AddSaturation(saturationChange);
  hsv.ApplyGamma(gamma);
  hsv.HSVToRGB();
  return static_cast<WORD>((hsv.m_byAlpha >> 4 << 12) | (hsv.m_byRed >> 4 << 8) | (hsv.m_byGreen >> 4 << 4) | (hsv.m_byBlue >> 4));
}

void BuildColorTable() {
  TRACE_SCOPE("BuildColorTable");
  if (g_colorTable) return;
  // Filled through a local pointer and moved into place at the end, so the shared pointer is not
  // set to a half-built table.
  auto table = std::make_unique<WORD[]>(kColorTableSize);
  for (int palette = 0; palette < kColorPaletteCount; ++palette) {
    const ColorPaletteShift& shift = kPaletteShifts[palette];
    for (int colour = 0; colour < kColorPaletteSize; ++colour) {
      table[palette * kColorPaletteSize + colour] = CHsvColor::AdjustRGB444(static_cast<WORD>(colour), shift.hue, shift.saturation, shift.gamma);
    }
  }
  g_colorTable = std::move(table);
}

void FreeColorTable() { g_colorTable.reset(); }

// The pointer dangles after FreeColorTable, so it must not be kept beyond that.
const WORD* GetColorTable() { return g_colorTable.get(); }

WORD GetPaletteColor(int palette, WORD colour) {
  // Alpha is masked off in every result, so a caller that needs it must put it back. Palette 1
  // with 0xFF00 reads entry 4096 + 0xF00 = 7936.
  const WORD rgb = colour & 0xFFF;
  if (palette < 0 || palette >= kColorPaletteCount) return rgb;
  if (g_colorTable) return g_colorTable[palette * kColorPaletteSize + rgb];
  const ColorPaletteShift& shift = kPaletteShifts[palette];
  return CHsvColor::AdjustRGB444(rgb, shift.hue, shift.saturation, shift.gamma);
}
