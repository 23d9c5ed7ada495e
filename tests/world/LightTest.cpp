#include "world/Light.h"

#include <gtest/gtest.h>

namespace {

TEST(LightGrid, SizeFollowsTheScreenWithinItsLimits) {
  const struct {
    int width, height, cell, columns, rows;
  } cases[] = {
      {800, 600, 16, 103, 155},
      {1024, 768, 16, 131, 173},  // rows capped
      {1024, 768, 8, 130, 173},
      {2000, 100, 16, 132, 30},  // columns capped
  };
  for (const auto& c : cases) {
    CLight light;
    EXPECT_TRUE(light.Init(c.width, c.height, c.cell));
    EXPECT_EQ(light.GetColumns(), c.columns) << c.width << "x" << c.height;
    EXPECT_EQ(light.GetRows(), c.rows) << c.width << "x" << c.height;
    EXPECT_EQ(light.GetCell(0, 0), 0u);
  }
}

TEST(LightGrid, MarkedRegionsAreRecomputedFromTheAmbientWhileOn) {
  CLight light;
  light.Init(800, 600, 16);
  light.Enable(true);
  light.SetAmbient(0xFF404040);  // marks the whole map
  EXPECT_TRUE(light.IsWholeMapMarked());
  light.Render();
  EXPECT_FALSE(light.IsWholeMapMarked());
  EXPECT_EQ(light.GetCell(0, 0), 0xFF404040u);
  EXPECT_EQ(light.GetCell(102, 154), 0xFF404040u);

  // A region is recomputed alone; the rest keeps its cells.
  light.m_dwAmbient = 0xFF808080;
  const RECT rect = {0, 0, 32, 16};
  light.Invalidate(&rect);
  EXPECT_EQ(light.GetMarkedRegionCount(), 1);
  light.Render();
  EXPECT_EQ(light.GetCell(1, 0), 0xFF808080u);
  EXPECT_EQ(light.GetCell(2, 0), 0xFF404040u);
}

TEST(LightGrid, TooManyRegionsOrNoneMarkTheWholeMap) {
  CLight light;
  light.Init(800, 600, 16);
  const RECT rect = {16, 16, 32, 32};
  for (int i = 0; i < CLight::kMaxRegions - 1; ++i) light.Invalidate(&rect);
  EXPECT_FALSE(light.IsWholeMapMarked());
  light.Invalidate(&rect);  // the 128th
  EXPECT_TRUE(light.IsWholeMapMarked());
  EXPECT_EQ(light.GetMarkedRegionCount(), 0);
  light.Invalidate(&rect);  // nothing more while the whole map is marked
  EXPECT_EQ(light.GetMarkedRegionCount(), 0);
}

TEST(LightGrid, OffMeansAmbientEverywhereAndNoRecomputation) {
  CLight light;
  light.Init(800, 600, 16);
  light.SetAmbient(0xFF202020);
  light.Enable(false);
  EXPECT_EQ(light.GetCell(50, 50), 0xFF202020u);
  light.Render();  // off: the marks stay for when it is switched on
  EXPECT_TRUE(light.IsWholeMapMarked());
  EXPECT_EQ(light.GetCell(500, 500), 0u);  // outside the grid
}

}  // namespace
