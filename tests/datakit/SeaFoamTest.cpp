// The sea tide's picture: the renderer adds its upper half to the water across a quad up to some
// 330 pixels wide, so only a thin, faint crest may show; a bright or filled picture reads as a
// white box flickering on the sea.
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneArt.h"

namespace {

TEST(SeaFoam, TheTidePictureIsAFaintThinCrest) {
  const datakit::KitImage foam = datakit::world::TideFoam();
  ASSERT_GT(foam.width, 0);
  const int drawnRows = foam.height / 2;  // the renderer draws the upper half
  int shown = 0;
  int strongest = 0;
  for (int y = 0; y < drawnRows; ++y) {
    for (int x = 0; x < foam.width; ++x) {
      const int alpha = foam.At(x, y) >> 12;
      strongest = std::max(strongest, alpha);
      shown += alpha > 0 ? 1 : 0;
    }
  }
  EXPECT_GT(shown, 0) << "some foam shows";
  EXPECT_LE(shown * 5, foam.width * drawnRows) << "at most a fifth of the drawn half";
  EXPECT_LE(strongest, 6) << "faint: at most six sixteenths of the light added";
  // Thin toward the ends: the outer columns carry no foam.
  for (int y = 0; y < drawnRows; ++y) {
    EXPECT_EQ(foam.At(0, y) >> 12, 0);
    EXPECT_EQ(foam.At(foam.width - 1, y) >> 12, 0);
  }
}

}  // namespace
