/*
 * Pins down the configuration's defaults, the interface shades it derives from a colour, and the
 * temporary overrides of screen brightness and light. The shade tests set a scheme and compare the
 * resulting ARGB values, exactly or within one unit for each channel. The override tests are
 * tables of steps that Apply carries out on a fresh configuration, with the answer and the current
 * value checked after each step. One Apply serves both kinds of override, but their rules differ:
 * brightness pushes are counted, while a single pop ends any number of light pushes.
 */
#include "core/ConfigData.h"

#include <gtest/gtest.h>

#include "core/HsvColor.h"

TEST(CConfigData, StartsWithTheDefaults) {
  const CConfigData config;
  EXPECT_EQ(config.m_nSoundVol, 80);
  EXPECT_EQ(config.m_nMusicVol, 80);
  EXPECT_EQ(config.m_nLight, 1);
  EXPECT_EQ(config.m_nSavedLight, CConfigData::kNoSavedValue);
  EXPECT_EQ(config.m_nSavedScrSaver, CConfigData::kNoSavedValue);
  EXPECT_EQ(config.m_nTrans, 25);
  // 4004 is 0xFA4, the colour that the scheme tests below start from.
  EXPECT_EQ(config.m_wInterfaceColor, 4004);
  EXPECT_EQ(config.m_bAutoPath, 0);
  EXPECT_EQ(config.m_bChase, 1);
  for (int i = 0; i < CConfigData::kControlColorCount; ++i) EXPECT_EQ(config.GetControlColor(i), -1);
  // No scheme is set: the shades are the default scheme's, every one opaque enough to see.
  CConfigData scheme0;
  scheme0.SetCurColor(0);
  for (int i = 0; i < CConfigData::kShadeCount; ++i) {
    EXPECT_EQ(config.m_dwCurColor[i], scheme0.m_dwCurColor[i]) << i;
    EXPECT_EQ(config.m_dwCurColor[i] >> 24, 0xF0u) << i;
  }
}

TEST(CConfigData, ControlColoursOutsideTheRangeAreIgnored) {
  CConfigData config;
  config.SetControlColor(2, 7);
  config.SetControlColor(9, 3);
  config.SetControlColor(-1, 3);
  // Reading outside the range gives -1, the same answer as for an index that was never set.
  EXPECT_EQ(config.GetControlColor(2), 7);
  EXPECT_EQ(config.GetControlColor(9), -1);
  EXPECT_EQ(config.GetControlColor(-1), -1);
  EXPECT_EQ(config.m_dwCurColor[0], CConfigData().m_dwCurColor[0]) << "only index 4 recomputes the shades";
}

namespace {

// Channels come back from HSV truncated, so they may be one unit below the exact value.
void ExpectArgbNear(DWORD actual, DWORD expected) {
  // Each byte is compared by itself, because a difference of one in red is 0x10000 in the whole
  // word: 0xF0EFA040 is still near 0xF0F0A040.
  for (int shift = 0; shift < 32; shift += 8) {
    EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), 1) << std::hex << actual << " vs " << expected;
  }
}

}  // namespace

TEST(CConfigData, SchemeZeroDerivesTheShadesFromTheInterfaceColour) {
  CConfigData config;
  config.SetCurColor(0);
  // 0xFA4 with alpha 15: every channel is its nibble in the high half of the byte.
  ExpectArgbNear(config.m_dwCurColor[0], 0xF0F0A040u);
  // Shade 3 turns the hue half round: orange becomes blue with the same value and saturation.
  ExpectArgbNear(config.m_dwCurColor[3], 0xF04090F0u);  // hue 32.7 + 180 = 212.7 degrees
  // Shade 1 darkens (value ^ 10), shade 2 lightens and pales; alpha stays 0xF0 everywhere.
  for (DWORD shade : config.m_dwCurColor) EXPECT_EQ(shade >> 24, 0xF0u);
  // Red is the largest channel of this colour and therefore equals its HSV value. Darkening takes
  // 240/255 to the tenth power, about 0.55, so red falls to roughly 139; the test only asks that
  // it drops below 240.
  EXPECT_LT((config.m_dwCurColor[1] >> 16) & 0xFF, 0xF0u);
  EXPECT_NEAR(static_cast<int>((config.m_dwCurColor[2] >> 16) & 0xFF), 0xF5, 1);  // 240/255 ^ (1/1.5) of 255
}

TEST(CConfigData, ASchemeRecoloursThroughItsPaletteAndBadSchemesChangeNothing) {
  CConfigData config;
  config.SetControlColor(4, 3);  // index 4 recomputes with scheme 3, i.e. palette 2
  EXPECT_EQ(config.GetControlColor(4), 3);
  // The expected shade takes the same way through HSV and back, so both sides lose the same
  // fractions and can be compared exactly. The 0xF000 adds the alpha nibble to the palette's
  // colour.
  CHsvColor expected;
  expected.SetRGB444(static_cast<WORD>(GetPaletteColor(2, 0xFA4) | 0xF000));
  expected.RGBToHSV();
  expected.HSVToRGB();
  EXPECT_EQ(config.m_dwCurColor[0], expected.GetARGB());

  // The copy holds the shades of scheme 3, not the defaults, so a bad scheme that fell back to the
  // default colours would be noticed.
  const CConfigData before = config;
  for (int scheme : {-1, 9, 100}) {
    config.SetCurColor(scheme);
    for (int i = 0; i < CConfigData::kShadeCount; ++i) EXPECT_EQ(config.m_dwCurColor[i], before.m_dwCurColor[i]) << scheme;
  }
}

namespace {

enum class Op { Push, PushLocked, Pop, PopForced, Set, Force };

// One action on an override and the state it must leave behind; the steps of a case build on each
// other.
struct OverrideStep {
  Op op;
  int value;
  bool answer;   // result of push/pop (ignored for Set/Force)
  int current;   // brightness / light after the step
};

struct OverrideCase {
  const char* name;
  std::vector<OverrideStep> steps;
};

// Runs one step on the light or on the brightness. Set and Force have no result to compare, so
// they hand back the expected answer and are judged by the current value alone. Force goes to the
// brightness whatever `light` says, so a light table must not use it.
bool Apply(CConfigData& config, bool light, const OverrideStep& step) {
  switch (step.op) {
    case Op::Push: return light ? config.PushLight(step.value, false) : config.PushScrSaver(step.value, false);
    case Op::PushLocked: return light ? config.PushLight(step.value, true) : config.PushScrSaver(step.value, true);
    case Op::Pop: return light ? config.PopLight(false) : config.PopScrSaver(false);
    case Op::PopForced: return light ? config.PopLight(true) : config.PopScrSaver(true);
    case Op::Set:
      light ? config.SetLight(step.value) : config.SetScrSaver(step.value);
      return step.answer;
    case Op::Force:
      config.ForceScrSaver(step.value);
      return step.answer;
  }
  return false;
}

}  // namespace

TEST(CConfigData, ScreenBrightnessOverrides) {
  // The brightness starts at 100. The first push saves it, and later pushes only raise the count:
  // after -100 and 50, the first pop leaves 50 standing rather than going back to -100, and the
  // second restores 100.
  const OverrideCase cases[] = {
      {"nested pushes restore only after the last pop",
       {{Op::Push, -100, true, -100}, {Op::Push, 50, true, 50}, {Op::Pop, 0, true, 50}, {Op::Pop, 0, true, 100}, {Op::Pop, 0, false, 100}}},
      {"a pop without a push is refused", {{Op::Pop, 0, false, 100}, {Op::PopForced, 0, false, 100}}},
      {"a locked push refuses ordinary pushes, pops and sets",
       {{Op::PushLocked, -100, true, -100}, {Op::Push, 30, false, -100}, {Op::Set, 70, true, -100}, {Op::Pop, 0, false, -100}, {Op::PopForced, 0, true, 100}, {Op::Set, 70, true, 70}}},
      {"force ignores the lock", {{Op::PushLocked, 10, true, 10}, {Op::Force, 60, true, 60}, {Op::PopForced, 0, true, 100}}},
      {"set between pushes does not change what the last pop restores",
       {{Op::Push, -100, true, -100}, {Op::Set, 100, true, 100}, {Op::Set, -100, true, -100}, {Op::Pop, 0, true, 100}}},
  };
  for (const OverrideCase& c : cases) {
    SCOPED_TRACE(c.name);
    CConfigData config;
    for (const OverrideStep& step : c.steps) {
      EXPECT_EQ(Apply(config, false, step), step.answer);
      EXPECT_EQ(config.m_nScrSaver, step.current);
    }
  }
  // The saved value, the lock and the count must all be cleared by the last pop; a leftover in one
  // of them would spoil the next push, so the fields are read directly.
  CConfigData config;
  config.PushScrSaver(5, true);
  config.PopScrSaver(true);
  EXPECT_EQ(config.m_nSavedScrSaver, CConfigData::kNoSavedValue);
  EXPECT_EQ(config.m_bScrSaverLocked, 0);
  EXPECT_EQ(config.m_nScrSaverCount, 0);
}

TEST(CConfigData, LightOverrides) {
  // The light starts at 1 and its pushes are not counted: after pushes of 0 and 5, one pop already
  // restores 1. A locked push over another keeps that first saved value too.
  const OverrideCase cases[] = {
      {"push and pop restore the light", {{Op::Push, 0, true, 0}, {Op::Pop, 0, true, 1}, {Op::Pop, 0, false, 1}}},
      {"a second push keeps the first saved value", {{Op::Push, 0, true, 0}, {Op::Push, 5, true, 5}, {Op::Pop, 0, true, 1}}},
      {"locked light refuses sets and ordinary pops",
       {{Op::PushLocked, 0, true, 0}, {Op::Set, 1, true, 0}, {Op::Push, 3, false, 0}, {Op::Pop, 0, false, 0}, {Op::PopForced, 0, true, 1}, {Op::Set, 0, true, 0}}},
      {"a locked push may replace a locked push", {{Op::PushLocked, 0, true, 0}, {Op::PushLocked, 2, true, 2}, {Op::PopForced, 0, true, 1}}},
  };
  for (const OverrideCase& c : cases) {
    SCOPED_TRACE(c.name);
    CConfigData config;
    for (const OverrideStep& step : c.steps) {
      EXPECT_EQ(Apply(config, true, step), step.answer);
      EXPECT_EQ(config.m_nLight, step.current);
    }
  }
}
