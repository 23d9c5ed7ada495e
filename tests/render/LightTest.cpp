#include <gtest/gtest.h>

#include <memory>

#include "Packages.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "support/GraphicD3DnTestRig.h"
#include "support/TempDir.h"
#include "world/Light.h"

namespace {

using rendertest::kBackground;
using rendertest::Near;

constexpr WORD kLightEntry = 10;

// The renderer with the scene light object, and an interface package that holds the fixed
// light (entry 2676, 32 x 32 white) and a 16 x 16 white light, read through the texture manager.
class LightMap : public rendertest::RendererRig {
 protected:
  void SetUp() override {
    install_ = std::make_unique<TempInstall>();
    datakit::CSglWriter package;
    datakit::KitTexture fixed;
    fixed.frames.push_back({datakit::KitImage(32, 32, 0xFFFF), 0, 0});
    datakit::KitTexture light;
    light.frames.push_back({datakit::KitImage(16, 16, 0xFFFF), 0, 0});
    package.SetEntry(2676, datakit::EncodeTexPackRecord(fixed));
    package.SetEntry(kLightEntry, datakit::EncodeTexPackRecord(light));
    ASSERT_TRUE(package.WriteTo(install_->Root() / "data" / "interface.sgl"));
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    g_pLight = &light_;
    light_.Enable(true);
    rendertest::RendererRig::SetUp();
  }
  void TearDown() override {
    rendertest::RendererRig::TearDown();
    g_pTexManage = nullptr;
    manager_.reset();
    g_pLight = nullptr;
    g_pStream = nullptr;
    stream_.reset();
    install_.reset();
  }

  void StartTextureManager() {
    manager_ = std::make_unique<CTexManage>();
    g_pTexManage = manager_.get();
    ASSERT_NE(manager_->GetTexImm(0, 3, 2676, 2), nullptr);
  }

  // White over the world area so that the light map's product shows directly.
  void WhiteScene() { graphic_->FillRect(0xFFFFFFFF, 0, 0, graphic_->GetScreenWidth() - 1, graphic_->GetScreenHeight() - 1); }

  std::unique_ptr<TempInstall> install_;
  std::unique_ptr<CStream> stream_;
  std::unique_ptr<CTexManage> manager_;
  CLight light_;
};

TEST_F(LightMap, AmbientMultipliesTheScene) {
  struct Case {
    DWORD ambient;
    bool enabled;
    DWORD expected;
  };
  const Case cases[] = {
      {0xFF808080, true, 0xFF808080},
      {0xFFFFFFFF, true, 0xFFFFFFFF},
      {0xFF000000, true, 0xFF000000},
      {0xFF000000, false, 0xFFFFFFFF},  // lights off: the scene is not darkened
  };
  for (const Case& c : cases) {
    WhiteScene();
    light_.SetAmbient(c.ambient);
    light_.Enable(c.enabled);
    graphic_->RenderLight();
    EXPECT_TRUE(Near(Pixel(400, 300), c.expected, 3)) << std::hex << c.ambient << " " << Pixel(400, 300);
  }
}

TEST_F(LightMap, QueuedLightsBrightenTheirPlaceOnly) {
  StartTextureManager();
  ITexture* texture = manager_->GetTexImm(0, 3, kLightEntry, 2);
  ASSERT_NE(texture, nullptr);
  WhiteScene();
  light_.SetAmbient(0xFF000000);
  // Scale 250: the light covers its own 16 x 16 pixels on the screen.
  graphic_->DrawLight(400, 300, texture, 0xFFFFFFFF, 250, 250);
  EXPECT_EQ(graphic_->GetLightCount(), 1);
  graphic_->RenderLight();
  EXPECT_EQ(graphic_->GetLightCount(), 0);
  EXPECT_TRUE(Near(Pixel(408, 308), 0xFFFFFFFF, 3)) << std::hex << Pixel(408, 308);
  EXPECT_TRUE(Near(Pixel(500, 400), 0xFF000000, 3));
  // The fixed light of an 800-wide screen lies at (-64, 0), four times its 32 pixels.
  EXPECT_TRUE(Near(Pixel(20, 40), 0xFFFFFFFF, 3)) << std::hex << Pixel(20, 40);
  EXPECT_TRUE(Near(Pixel(100, 40), 0xFF000000, 3));
}

TEST_F(LightMap, FixedLightMovesOnWideScreens) {
  Create(1024, 768);
  StartTextureManager();
  WhiteScene();
  light_.SetAmbient(0xFF000000);
  graphic_->RenderLight();
  EXPECT_TRUE(Near(Pixel(100, 150), 0xFFFFFFFF, 3)) << std::hex << Pixel(100, 150);
  EXPECT_TRUE(Near(Pixel(20, 40), 0xFF000000, 3));
}

// The light map covers the world view only: with a view 608 rows high on a 1024 x 768 screen
// rows 0 to 607 are multiplied by it, the rows below (the bottom panel's) keep their colours.
TEST_F(LightMap, TheLightMapCoversTheViewsRowsOnly) {
  Create(1024, 768);
  graphic_->SetViewHeight(608);
  ASSERT_EQ(graphic_->GetViewHeight(), 608);
  WhiteScene();
  light_.SetAmbient(0xFF000000);
  graphic_->RenderLight();
  for (const int y : {300, 600, 607}) {
    EXPECT_TRUE(Near(Pixel(700, y), 0xFF000000, 3)) << "row " << y << ": " << std::hex << Pixel(700, y);
  }
  for (const int y : {608, 700, 767}) {
    EXPECT_TRUE(Near(Pixel(700, y), 0xFFFFFFFF, 3)) << "row " << y << ": " << std::hex << Pixel(700, y);
  }
}

TEST_F(LightMap, ListHoldsAFrameOfLightsAtMost) {
  ITexture* texture = MakeTexture(8, 8, 0xFFFF);
  for (int i = 0; i < 257; ++i) graphic_->DrawLight(i, 2 * i, texture, 0xFF112233, 250, 500);
  ASSERT_EQ(graphic_->GetLightCount(), 256);
  const LightRecord& last = graphic_->GetLights()[255];
  EXPECT_EQ(last.x, 255);
  EXPECT_EQ(last.y, 510);
  EXPECT_EQ(last.scaleY, 500);
  EXPECT_EQ(last.colour, 0xFF112233u);

  // A new frame empties the list; with the light object off RenderLight leaves it alone.
  graphic_->EndFrame(nullptr, nullptr);
  graphic_->BeginFrame(nullptr, kBackground);
  EXPECT_EQ(graphic_->GetLightCount(), 0);
  graphic_->DrawLight(0, 0, texture, 0xFFFFFFFF, 250, 250);
  light_.Enable(false);
  graphic_->RenderLight();
  EXPECT_EQ(graphic_->GetLightCount(), 1);

  // Magic draws queue their light at the draw position when no light position is given.
  graphic_->DrawTextureMagic(30, 40, texture, 0xFFFFFFFF, nullptr, -1000, 0, 250, 250);
  EXPECT_EQ(graphic_->GetLightCount(), 2);
  EXPECT_EQ(graphic_->GetLights()[1].x, 30);
  EXPECT_EQ(graphic_->GetLights()[1].y, 40);
}

}  // namespace
