// Back from full screen under a window manager, the real client draws its own pointer where the
// desktop's pointer rests, before the pointer moves: the game's hover and the tip it shows
// follow the window's new place, not the point that full screen last told.
#include <string>

#include "SampleSession.h"

using namespace xsession;

namespace {

constexpr int kPointerScreenMode = 800;
// The game's pointer is a white arrow with a dark rim, its tip at the pointer's point: a pixel
// inside it, below and right of the tip.
constexpr POINT kInsideArrow{2, 6};
constexpr unsigned kArrowWhite = 0xFFFFFF;
constexpr int kAway = 40;

class FullScreenPointer : public SampleSessionTest {
 protected:
  FullScreenPointer() : SampleSessionTest("full-screen-pointer", Desktop::kWindowManager, kPointerScreenMode) {}

  // The desktop pointer's point in the main window's client area, with room for the move away.
  bool PointerInWindow(POINT& point) {
    int x = 0;
    int y = 0;
    Area area;
    if (!driver_->PointerPlace(x, y) || !driver_->Place(area)) return false;
    point = POINT{x - area.x, y - area.y};
    return point.x >= 0 && point.y >= 0 && point.x + kAway + kInsideArrow.x < area.width &&
           point.y + kAway + kInsideArrow.y < area.height;
  }
  unsigned PixelAt(POINT point) {
    Shot shot;
    return driver_->Capture(shot) ? shot.Pixel(point.x, point.y) : 0;
  }
};

TEST_F(FullScreenPointer, BackFromFullScreenTheGamesPointerStandsWhereTheDesktopsRests) {
  ASSERT_TRUE(Step("window", kSlowStepTimeoutMs, [&] { return driver_->FindWindow(client_->Pid(), 2000); }));
  ASSERT_TRUE(SeeDrawn("log-in screen"));
  Area before;
  ASSERT_TRUE(driver_->Place(before));
  ASSERT_TRUE(driver_->KeyWith("alt", "Return"));
  Area screen;
  ASSERT_TRUE(Step("full screen", kStepTimeoutMs, [&] {
    return driver_->Place(screen) && screen.x == 0 && screen.y == 0 && screen.width > kPointerScreenMode;
  }));
  ASSERT_TRUE(SeeDrawn("full screen"));
  ASSERT_TRUE(driver_->Point(screen.width / 3, screen.height / 3));
  ASSERT_TRUE(SeeDrawn("pointer in full screen"));
  ASSERT_TRUE(driver_->KeyWith("alt", "Return"));
  Area back;
  ASSERT_TRUE(Step("windowed again", kStepTimeoutMs, [&] {
    return driver_->Place(back) && back.width == before.width && back.height == before.height;
  }));
  ASSERT_TRUE(SeeDrawn("windowed again"));
  POINT rest{};
  ASSERT_TRUE(PointerInWindow(rest)) << "the pointer rests outside the window";
  const POINT inside{rest.x + kInsideArrow.x, rest.y + kInsideArrow.y};
  const unsigned resting = PixelAt(inside);
  KeepScreenshot("back.png");
  // Moved away, the arrow leaves that pixel to what lies under it.
  // A loaded machine may draw the move some frames later: wait for it up to the step's time.
  ASSERT_TRUE(driver_->Point(rest.x + kAway, rest.y + kAway));
  EXPECT_EQ(resting, kArrowWhite) << std::hex << "the game's pointer stands elsewhere: " << resting;
  EXPECT_TRUE(Step("pointer moved", kStepTimeoutMs, [&] { return PixelAt(inside) != resting; }))
      << "the game's pointer did not follow the resting pointer";
  CloseAndCheckLogs();
}

}  // namespace
