#include <gtest/gtest.h>

#include "support/GraphicD3DnTestRig.h"

namespace {

using rendertest::Expand4444;
using rendertest::kBackground;
using rendertest::Near;

constexpr WORD kFlake = 0xFFFF;

class WeatherDraws : public rendertest::RendererRig {};

TEST_F(WeatherDraws, ParticlesScaleWithTheirOffsetAndCullOnlyRightAndBottom) {
  ITexture* flake = MakeTexture(16, 16, kFlake);
  flake->SetOffset(-8, -8);
  // Half size: 8 x 8 pixels, the offset halved to -4.
  graphic_->DrawTextureWeather(100, 100, flake, 50, 50, 0xFFFFFFFF);
  EXPECT_TRUE(Near(Pixel(96, 96), Expand4444(kFlake)));
  EXPECT_TRUE(Near(Pixel(103, 103), Expand4444(kFlake)));
  EXPECT_EQ(Pixel(104, 100), kBackground);
  EXPECT_EQ(Pixel(95, 100), kBackground);

  flake->SetOffset(0, 0);
  graphic_->DrawTextureWeather(800, 200, flake, 100, 100, 0xFFFFFFFF);  // X = screen width: culled
  graphic_->DrawTextureWeather(300, 600, flake, 100, 100, 0xFFFFFFFF);  // Y = view height: culled
  graphic_->DrawTextureWeather(-10, 300, flake, 100, 100, 0xFFFFFFFF);  // partly left of the screen: drawn
  EXPECT_EQ(Changed(790, 195, 800, 215), 0);
  EXPECT_TRUE(Near(Pixel(5, 305), Expand4444(kFlake)));

  // The colour is taken as it stands, without the screen brightness.
  graphic_->DrawTextureWeather(400, 400, flake, 100, 100, 0xFF808080);
  EXPECT_TRUE(Near(Pixel(405, 405), 0xFF808080));
}

TEST_F(WeatherDraws, RainLinesAreCappedAtEighty) {
  std::vector<DWORD> colours(200, 0xFFFFFFFF);
  std::vector<int> xs(200), ys(200);
  for (int i = 0; i < 100; ++i) {
    xs[2 * i] = xs[2 * i + 1] = 5 * i;
    ys[2 * i] = 10;
    ys[2 * i + 1] = 30;
  }
  graphic_->DrawLines(colours.data(), xs.data(), ys.data(), 100);
  EXPECT_NE(Pixel(5 * 79, 20), kBackground);
  EXPECT_EQ(Pixel(5 * 80, 20), kBackground);
}

TEST_F(WeatherDraws, SeaTideDrawsTheUpperHalfAroundItsCentre) {
  std::vector<WORD> pixels(32 * 32, 0);
  for (int i = 0; i < 32 * 16; ++i) pixels[i] = 0xFFFF;  // only the upper half is drawn
  ITexture* tide = MakeTexture(32, 32, 0, pixels);
  // Direction 0: a quad 2h wide and h high around (x, y); grey 255 added to the scene.
  graphic_->DrawSeaTideTexture(200.0f, 200.0f, tide, 255, 40, 0, 0xFFFFFFFF);
  EXPECT_NE(Pixel(200, 200), kBackground);
  EXPECT_NE(Pixel(185, 195), kBackground);
  EXPECT_EQ(Pixel(200, 215), kBackground);
  EXPECT_EQ(Pixel(225, 200), kBackground);
  // Grey 0 adds nothing.
  graphic_->DrawSeaTideTexture(500.0f, 200.0f, tide, 0, 40, 2, 0xFFFFFFFF);
  EXPECT_EQ(Changed(480, 180, 520, 220), 0);
}

TEST_F(WeatherDraws, CloudsCoverTheScreenWithTheNoise) {
  ITexture* noise[4];
  const int sides[4] = {32, 64, 128, 256};
  for (int k = 0; k < 4; ++k) {
    std::vector<WORD> pixels(static_cast<size_t>(sides[k]) * sides[k]);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i / 7) % 2 ? 0xFFFF : 0xF888;
    noise[k] = MakeTexture(sides[k], sides[k], 0, pixels);
  }
  graphic_->GenerateCloudTexture(noise, 0xFFFFFFFF, 100, 0, 0, 0, 0, 150);
  EXPECT_GT(Changed(0, 0, 40, 40) + Changed(400, 300, 440, 340), 0);

  // Without all four noise textures nothing is drawn.
  graphic_->ClearScreen(nullptr, kBackground);
  ITexture* missing[4] = {noise[0], noise[1], nullptr, noise[3]};
  graphic_->GenerateSandStormTexture(missing, 0xFFFFFFFF, 100, 0, 0, 0, 0);
  EXPECT_EQ(Changed(0, 0, 20, 20), 0);
}

TEST_F(WeatherDraws, EffectWrappersKeepTheCurrentVertexShader) {
  ITexture* tide = MakeTexture(32, 32, 0xFFFF);
  graphic_->GetDevice()->SetVertexShader(D3DFVF_TLVERTEX);
  graphic_->DrawSeaTideTexture(100.0f, 100.0f, tide, 128, 32, 4, 0xFFFFFFFF);
  DWORD shader = 0;
  graphic_->GetDevice()->GetVertexShader(&shader);
  EXPECT_EQ(shader, D3DFVF_TLVERTEX);
}

}  // namespace
