/*
 * Runs short series of mouse presses through CDoubleClickCounter and checks after each one whether
 * it counts as the second of a double click. The counter is given the window, button, time and
 * position of every press and judges it against what it kept from earlier ones. Times come from
 * the table and not from a clock, so the results do not depend on the machine's speed.
 */
#include "platform/DoubleClick.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Win32.h"

using platform::win32::CDoubleClickCounter;

namespace {

// Makes distinct handle values from small numbers; no real window stands behind them.
HWND Window(int n) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(n)); }

// One press and, in doubleClick, the answer expected for it.
struct Press {
  int window;
  BYTE button;
  std::uint32_t timeMs;
  int x;
  int y;
  bool doubleClick;
};

struct Case {
  const char* name;
  std::vector<Press> presses;
};

}  // namespace

TEST(DoubleClickCounter, CountsByTheTimesOfThePresses) {
  constexpr std::uint32_t kLimit = CDoubleClickCounter::kTimeMs;
  constexpr int kFar = CDoubleClickCounter::kRadius + 1;
  // The limit itself still counts and one millisecond more does not. After a pair at 0 and 80, the
  // press at 160 is a first one again, so 240 completes a second pair. Across the clock's wrap,
  // 0x20 minus 0xFFFFFFC0 is 0x60 in 32-bit unsigned arithmetic, 96 ms. Two pixels off in both
  // directions is near enough; three is not.
  const Case cases[] = {
      {"two quick presses", {{1, VK_LBUTTON, 1000, 10, 10, false}, {1, VK_LBUTTON, 1080, 10, 10, true}}},
      {"at the limit", {{1, VK_LBUTTON, 1000, 10, 10, false}, {1, VK_LBUTTON, 1000 + kLimit, 10, 10, true}}},
      {"too slow", {{1, VK_LBUTTON, 1000, 10, 10, false}, {1, VK_LBUTTON, 1001 + kLimit, 10, 10, false}}},
      {"a third press starts anew",
       {{1, VK_LBUTTON, 0, 5, 5, false}, {1, VK_LBUTTON, 80, 5, 5, true}, {1, VK_LBUTTON, 160, 5, 5, false},
        {1, VK_LBUTTON, 240, 5, 5, true}}},
      {"another button", {{1, VK_LBUTTON, 1000, 10, 10, false}, {1, VK_RBUTTON, 1080, 10, 10, false}}},
      {"the right button", {{1, VK_RBUTTON, 1000, 10, 10, false}, {1, VK_RBUTTON, 1080, 10, 10, true}}},
      {"another window", {{1, VK_LBUTTON, 1000, 10, 10, false}, {2, VK_LBUTTON, 1080, 10, 10, false}}},
      {"moved away", {{1, VK_LBUTTON, 1000, 10, 10, false}, {1, VK_LBUTTON, 1080, 10 + kFar, 10, false}}},
      {"moved a little", {{1, VK_LBUTTON, 1000, 10, 10, false}, {1, VK_LBUTTON, 1080, 12, 8, true}}},
      {"a neighbouring key", {{1, VK_LBUTTON, 1000, 10, 10, false}, {1, VK_LBUTTON, 1080, 36, 10, false}}},
      {"a few pixels away", {{1, VK_LBUTTON, 1000, 10, 10, false}, {1, VK_LBUTTON, 1080, 10, 13, false}}},
      {"the clock wraps", {{1, VK_LBUTTON, 0xFFFFFFC0u, 10, 10, false}, {1, VK_LBUTTON, 0x20, 10, 10, true}}},
      {"a slow pair after a quick one",
       {{1, VK_LBUTTON, 0, 5, 5, false}, {1, VK_LBUTTON, 80, 5, 5, true}, {1, VK_LBUTTON, 2000, 5, 5, false},
        {1, VK_LBUTTON, 2100, 5, 5, true}}},
  };
  for (const Case& c : cases) {
    CDoubleClickCounter counter;
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      const Press& p = c.presses[i];
      // The call also updates the counter, so it must be made exactly once per press and in order.
      EXPECT_EQ(counter.Press(Window(p.window), p.button, p.timeMs, p.x, p.y), p.doubleClick) << c.name << ", press " << i;
    }
  }
}
