// The interface colour model: 16-bit A4R4G4B4 colours converted to hue, saturation and value
// and back, and the table of eight recoloured palettes that recolouring reads at draw time.
#pragma once

#include "platform/Types.h"

class CHsvColor {
 public:
  CHsvColor() = default;

  // Loads the channels from A4R4G4B4 (each nibble kept as the high half of its byte).
  void SetRGB444(WORD colour);
  void SetARGB(DWORD colour);
  DWORD GetARGB() const;

  void RGBToHSV();
  void HSVToRGB();
  void AddHue(float degrees);
  void AddSaturation(float amount);
  void ApplyGamma(float gamma);

  // A colour shifted in hue, saturation and gamma; greys come back unchanged.
  static WORD AdjustRGB444(WORD colour, float hueShift, float saturationChange, float gamma);

  float m_fHue = 0.0f;         // degrees, [0, 360)
  float m_fSaturation = 0.0f;  // 0..1
  float m_fValue = 0.0f;       // 0..1
  BYTE m_byRed = 0;
  BYTE m_byGreen = 0;
  BYTE m_byBlue = 0;
  BYTE m_byAlpha = 0;
};

constexpr int kColorPaletteCount = 8;
constexpr int kColorPaletteSize = 4096;  // every 12-bit R4G4B4 colour
constexpr int kColorTableSize = kColorPaletteCount * kColorPaletteSize;

// The table of kColorTableSize entries indexed [palette * 4096 + colour], built once at
// start-up and freed at shutdown. GetColorTable is null while it is not built.
void BuildColorTable();
void FreeColorTable();
const WORD* GetColorTable();

// Entry [palette * 4096 + (colour & 0xFFF)]: from the table when it is built, computed
// otherwise, so callers never depend on the table's lifetime. Another palette number leaves
// the colour as it is.
WORD GetPaletteColor(int palette, WORD colour);
