// The scene light: grid size, the scene's push and pop of the switch and the ambient colour,
// the key cells of a render with lights and the cells interpolated between them, and the
// distances of the three light shapes.
#include "world/Light.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<CLight> MakeLight(int width = 800, int height = 600, int step = 16) {
  auto light = std::make_unique<CLight>();
  light->Resize(width, height, step);
  return light;
}

TEST(LightGrid, SizeFollowsTheScreenWithinItsLimits) {
  const struct {
    int width, height, step, columns, rows;
  } cases[] = {
      {800, 600, 16, 103, 155},
      {1024, 768, 16, 131, 173},  // rows capped
      {1024, 768, 8, 130, 173},
      {2000, 100, 16, 132, 30},  // columns capped
  };
  for (const auto& c : cases) {
    auto light = MakeLight(c.width, c.height, c.step);
    EXPECT_EQ(light->GetColumns(), c.columns) << c.width << "x" << c.height;
    EXPECT_EQ(light->GetRows(), c.rows) << c.width << "x" << c.height;
  }
}

TEST(LightSwitch, TwoPushesAndTwoPopsRestoreTheFirstValue) {
  auto light = MakeLight();
  light->Enable(false);
  light->PushEnable(true, false);
  light->PushEnable(false, false);
  light->PopEnable(false);
  light->PopEnable(false);
  EXPECT_EQ(light->m_bEnable, 0) << "the value before the first push";
  light->PushEnable(true, false);  // a later push keeps the first saved value
  light->PopEnable(false);
  EXPECT_EQ(light->m_bEnable, 0);

  // A forced push locks out plain calls and unforced pops until a forced pop.
  light->PushEnable(true, true);
  light->Enable(false);
  light->PopEnable(false);
  EXPECT_EQ(light->m_bEnable, 1);
  light->PopEnable(true);
  EXPECT_EQ(light->m_bEnable, 0);
}

TEST(LightSwitch, AmbientWhileASceneHoldsItChangesNothing) {
  auto light = MakeLight();
  light->SetAmbient(0xFF404040);
  light->PushAmbient(0xFF102030, true);
  light->SetAmbient(0xFF808080);
  EXPECT_EQ(light->m_dwAmbient, 0xFF102030u);
  light->PopAmbient(true);
  EXPECT_EQ(light->m_dwAmbient, 0xFF404040u);
  light->SetAmbient(0xFF808080);
  EXPECT_EQ(light->m_dwAmbient, 0xFF808080u);
}

TEST(LightRender, KeyCellsAddTheLightsAndTheCellsBetweenAreInterpolated) {
  auto light = MakeLight();
  LightSource point;
  point.kind = 1;
  point.x1 = 160;
  point.y1 = 160;
  point.inner = 32;
  point.outer[0] = point.outer[1] = 64;
  point.colour = 0x00800000;
  ASSERT_EQ(light->AddLight(point), 0);
  light->SetAmbient(0xFF202020);
  light->Render();
  EXPECT_FALSE(light->IsDirty());
  // Inside the inner radius: the full colour added; beyond the reach: the ambient alone.
  EXPECT_EQ(light->GetLightAt(160, 160), 0xFFA02020u);
  EXPECT_EQ(light->GetLightAt(600, 400), 0xFF202020u);
  // Half way through the fade (distance 64 of 32 + 64): half the colour.
  EXPECT_EQ(light->GetLightAt(224, 160), 0xFF602020u);
  // Cell row 41 (y 164) lies a quarter of the way from key row 40 to key row 44.
  const DWORD top = light->GetLightAt(224, 160), bottom = light->GetLightAt(224, 176);
  const DWORD between = light->GetLightAt(224, 164);
  EXPECT_EQ((between >> 16) & 0xFF, (((top >> 16) & 0xFF) * 3 + ((bottom >> 16) & 0xFF)) / 4);
  EXPECT_TRUE(light->IsComputed(28, 41));

  // Switching off leaves every cell at the ambient colour.
  light->Enable(false);
  EXPECT_EQ(light->GetLightAt(160, 160), 0xFF202020u);
}

TEST(LightRender, AWhiteAmbientOrNoLightsFillsTheAmbient) {
  auto light = MakeLight();
  light->SetAmbient(0xFF336699);
  light->Render();
  EXPECT_EQ(light->GetLightAt(10, 10), 0xFF336699u);
  EXPECT_TRUE(light->IsComputed(50, 50));
}

TEST(LightRender, DirtyRectanglesBeyondTheLimitMarkTheWholeGrid) {
  auto light = MakeLight();
  const RECT rect = {16, 16, 32, 32};
  for (int i = 0; i < CLight::kMaxDirtyRects - 1; ++i) light->AddDirtyRect(&rect);
  EXPECT_FALSE(light->IsAllDirty());
  light->AddDirtyRect(&rect);
  EXPECT_TRUE(light->IsAllDirty());
  EXPECT_EQ(light->GetDirtyRectCount(), 1);
}

TEST(LightDistance, ShapesAndSquareRoots) {
  LightSource point;
  point.kind = 1;
  point.x1 = 10;
  point.y1 = 10;
  EXPECT_EQ(CLight::LightDistance(13, 14, point), 5);
  LightSource segment;
  segment.kind = 2;
  segment.x1 = 0;
  segment.y1 = 0;
  segment.x2 = 100;
  segment.y2 = 0;
  EXPECT_EQ(CLight::LightDistance(50, 30, segment), 30) << "between the end normals";
  EXPECT_EQ(CLight::LightDistance(130, 40, segment), 50) << "beyond an end point";
  LightSource stadium;
  stadium.kind = 3;
  stadium.x1 = 100;
  stadium.y1 = 100;
  stadium.x2 = 50;  // a core line of half-length 30 along x, radius 20
  stadium.y2 = 20;
  EXPECT_EQ(CLight::LightDistance(100, 100, stadium), -20);
  EXPECT_EQ(CLight::LightDistance(100, 150, stadium), 30);
  EXPECT_EQ(CLight::LightDistance(0, 0, LightSource{}), CLight::kFar);
  // Past the table the root is still in range.
  EXPECT_EQ(CLight::TableSqrt(int64_t{1} << 40), 1 << 20);
  EXPECT_EQ(CLight::TableSqrt(250000), 2 * 250);
}

}  // namespace
