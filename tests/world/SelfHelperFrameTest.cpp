/*
 * Drives the helper's queue of delayed messages and its server clock by hand. Each ExecuteFrameMsg
 * call stands for one frame, and time moves only when the test changes m_now.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"
#include "ui/Control.h"
#include "world/SelfHelper.h"

namespace {

class CIdRecorder : public CControl {
 public:
  bool Msg(int id, WPARAM, LPARAM) override {
    ids.push_back(id);
    return true;
  }
  std::vector<int> ids;
};

using SelfHelperFrameTest = WorldFixture;

// Delays 0 and 1 both fire in the first frame and delay 3 in the third. The overload without a
// delay fires in the first, and equal messages are not merged.
TEST_F(SelfHelperFrameTest, FrameMessagesByDelayAndTheirCount) {
  CSelfHelper& helper = g_pSelfData->m_helper;
  CIdRecorder target;
  helper.PushFrameMsg(0, 10, 0, 0, &target);
  helper.PushFrameMsg(1, 11, 0, 0, &target);
  helper.PushFrameMsg(3, 13, 0, 0, &target);
  helper.PushFrameMsg(12, 5, 6, &target);
  helper.PushFrameMsg(12, 5, 6, &target);
  EXPECT_EQ(helper.CountFrameMsg(12, 5, 6), 2);
  EXPECT_EQ(helper.CountFrameMsg(12, 5, 7), 0);
  std::vector<std::vector<int>> frames;
  for (int frame = 0; frame < 3; ++frame) {
    target.ids.clear();
    helper.ExecuteFrameMsg();
    frames.push_back(target.ids);
  }
  EXPECT_EQ(frames, (std::vector<std::vector<int>>{{10, 11, 12, 12}, {}, {13}}));
  helper.PushFrameMsg(14, 0, 0, &target);
  helper.ForgetFrameMsgTarget(&target);
  helper.PushFrameMsg(15, 0, 0, &target);
  helper.Clear();
  EXPECT_EQ(helper.GetFrameMsgCount(), 0u);
}

TEST_F(SelfHelperFrameTest, ServerTimeRunsOnFromItsArrival) {
  CSelfHelper& helper = g_pSelfData->m_helper;
  EXPECT_EQ(helper.GetServerTime(), 0u);
  helper.SetServerTime(1000000);
  // 2500 ms adds two whole seconds; the remainder is dropped.
  m_now += 2500;
  EXPECT_EQ(helper.GetServerTime(), 1000002u);
  helper.SetServerTime(0);  // the local clock
  // A billion seconds after the Unix epoch falls in 2001, so a correctly set clock passes.
  EXPECT_GT(helper.GetServerTime(), 1000000000u);
}

}  // namespace
