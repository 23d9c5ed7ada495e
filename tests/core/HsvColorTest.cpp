/*
 * Checks colour conversion between RGB and hue, saturation and value, the adjustments made in that
 * space, and the palette table built from them. A colour is loaded from 4 bits a channel or from
 * 32-bit ARGB, converted, changed and converted back, with alpha carried along unchanged. The
 * palette table is global state, so its test frees it before and after use.
 */
#include "core/HsvColor.h"

#include <gtest/gtest.h>

namespace {

struct HsvCase {
  WORD rgb444;
  float hue;
  float saturation;
  float value;
};

}  // namespace

TEST(CHsvColor, ConvertsPrimaryAndMixedColoursBothWays) {
  // Each 4-bit channel fills the high half of a byte, so F becomes 0xF0, or 240, and the brightest
  // value here is 240/255. For pale red the channels are 240, 128 and 128, which gives a
  // saturation of (240 - 128) / 240.
  const HsvCase cases[] = {
      {0x0F00, 0.0f, 1.0f, 240.0f / 255.0f},    // red
      {0x00F0, 120.0f, 1.0f, 240.0f / 255.0f},  // green
      {0x000F, 240.0f, 1.0f, 240.0f / 255.0f},  // blue
      {0x0F0F, 300.0f, 1.0f, 240.0f / 255.0f},  // magenta: red is the maximum, hue wraps from -60
      {0x0FF0, 60.0f, 1.0f, 240.0f / 255.0f},   // yellow
      {0x0F88, 0.0f, 112.0f / 240.0f, 240.0f / 255.0f},  // pale red
      {0x0000, 0.0f, 0.0f, 0.0f},               // black: everything zero
  };
  for (const HsvCase& c : cases) {
    SCOPED_TRACE(c.rgb444);
    CHsvColor hsv;
    // Alpha A is added to show that it reaches 0xA0 and survives both conversions.
    hsv.SetRGB444(static_cast<WORD>(c.rgb444 | 0xA000));
    hsv.RGBToHSV();
    EXPECT_NEAR(hsv.m_fHue, c.hue, 0.01f);
    EXPECT_NEAR(hsv.m_fSaturation, c.saturation, 0.001f);
    EXPECT_NEAR(hsv.m_fValue, c.value, 0.001f);
    const CHsvColor before = hsv;
    hsv.HSVToRGB();
    // Channels are truncated on the way back, so a round trip may lose one unit, never more.
    EXPECT_NEAR(hsv.m_byRed, before.m_byRed, 1);
    EXPECT_NEAR(hsv.m_byGreen, before.m_byGreen, 1);
    EXPECT_NEAR(hsv.m_byBlue, before.m_byBlue, 1);
    EXPECT_EQ(hsv.m_byAlpha, 0xA0);
  }
}

TEST(CHsvColor, LoadsSixteenAndThirtyTwoBitColours) {
  CHsvColor hsv;
  hsv.SetRGB444(0x9A4C);
  EXPECT_EQ(hsv.GetARGB(), 0x90A040C0u);
  hsv.SetARGB(0x12345678);
  EXPECT_EQ(hsv.m_byAlpha, 0x12);
  EXPECT_EQ(hsv.m_byRed, 0x34);
  EXPECT_EQ(hsv.m_byGreen, 0x56);
  EXPECT_EQ(hsv.m_byBlue, 0x78);
  EXPECT_EQ(hsv.GetARGB(), 0x12345678u);
}

TEST(CHsvColor, HueWrapsSaturationClampsGammaZeroIsNeutral) {
  CHsvColor hsv;
  hsv.m_fHue = 350.0f;
  hsv.AddHue(35.0f);
  EXPECT_NEAR(hsv.m_fHue, 25.0f, 0.001f);
  hsv.AddHue(-50.0f);
  EXPECT_NEAR(hsv.m_fHue, 335.0f, 0.001f);
  // One added turn is not enough here: 335 - 720 is -385, which needs two turns to come back to
  // 335.
  hsv.AddHue(-720.0f);
  EXPECT_NEAR(hsv.m_fHue, 335.0f, 0.001f);

  hsv.m_fSaturation = 0.8f;
  hsv.AddSaturation(0.5f);
  EXPECT_FLOAT_EQ(hsv.m_fSaturation, 1.0f);
  hsv.AddSaturation(-3.0f);
  EXPECT_FLOAT_EQ(hsv.m_fSaturation, 0.0f);

  hsv.m_fValue = 0.25f;
  hsv.ApplyGamma(0.0f);
  EXPECT_FLOAT_EQ(hsv.m_fValue, 0.25f);
  hsv.ApplyGamma(1.0f);  // value ^ (1 / 2)
  EXPECT_NEAR(hsv.m_fValue, 0.5f, 0.0001f);
  hsv.ApplyGamma(-0.5f);  // value ^ 2
  EXPECT_NEAR(hsv.m_fValue, 0.25f, 0.0001f);
}

TEST(CHsvColor, HueJustBelowAFullTurnStaysInTheFirstSector) {
  CHsvColor hsv;
  // Floats near 360 lie about 0.00003 apart, so this literal is stored as exactly 360, and the
  // conversion must treat a full turn like hue 0.
  hsv.m_fHue = 359.99999f;
  hsv.m_fSaturation = 1.0f;
  hsv.m_fValue = 1.0f;
  hsv.HSVToRGB();
  EXPECT_EQ(hsv.m_byRed, 255);
  EXPECT_EQ(hsv.m_byBlue, 0);
}

TEST(CHsvColor, AdjustShiftsHueKeepsAlphaAndLeavesGreysAlone) {
  EXPECT_EQ(CHsvColor::AdjustRGB444(0x5F00, 120.0f, 0.0f, 0.0f), 0x50F0);  // red becomes green
  EXPECT_EQ(CHsvColor::AdjustRGB444(0x00F0, -240.0f, 0.0f, 0.0f), 0x000F);  // green becomes blue
  EXPECT_EQ(CHsvColor::AdjustRGB444(0x0F00, 0.0f, -1.0f, 0.0f), 0x0FFF);    // no saturation: grey
  // With no saturation there is no hue to shift, and a grey also ignores the value change of 0.3.
  EXPECT_EQ(CHsvColor::AdjustRGB444(0x7777, 90.0f, -0.5f, 0.3f), 0x7777);
}

TEST(ColorTable, GreysAreIdenticalInEveryPaletteAndLookupsMatchTheTable) {
  FreeColorTable();
  ASSERT_EQ(GetColorTable(), nullptr);
  // Without the table the entries are computed; they must agree with the built table.
  WORD computed[kColorPaletteCount][3];
  const WORD samples[3] = {0x0FA4, 0x0123, 0x0F0F};
  for (int p = 0; p < kColorPaletteCount; ++p) {
    // These are taken while no table exists, to be compared later with the same lookups once it is
    // built.
    for (int i = 0; i < 3; ++i) computed[p][i] = GetPaletteColor(p, samples[i]);
  }

  BuildColorTable();
  const WORD* table = GetColorTable();
  ASSERT_NE(table, nullptr);
  for (int p = 0; p < kColorPaletteCount; ++p) {
    for (int level = 0; level < 16; ++level) {
      // Multiplying by 0x111 repeats the level in all three channels: level 5 gives 0x555.
      const WORD grey = static_cast<WORD>(level * 0x111);
      EXPECT_EQ(table[p * kColorPaletteSize + grey], grey) << "palette " << p;
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(GetPaletteColor(p, samples[i]), computed[p][i]);
      EXPECT_EQ(table[p * kColorPaletteSize + samples[i]], computed[p][i]);
    }
  }
  // A palette number outside the range returns the colour itself with its alpha bits cleared, so
  // 0xFFA4 becomes 0xFA4.
  EXPECT_EQ(GetPaletteColor(-1, 0xFFA4), 0xFA4);
  EXPECT_EQ(GetPaletteColor(kColorPaletteCount, 0x0123), 0x123);
  // A colour that is not grey really moves, and every entry keeps alpha 0.
  EXPECT_NE(table[0 * kColorPaletteSize + 0xF00], 0xF00);
  for (int i = 0; i < kColorTableSize; ++i) ASSERT_EQ(table[i] & 0xF000, 0) << i;
  FreeColorTable();
  EXPECT_EQ(GetColorTable(), nullptr);
}
