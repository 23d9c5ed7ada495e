#include <gtest/gtest.h>

#include <vector>

#include "world/FrameMsgQueue.h"
#include "ui/Control.h"

namespace {

// Records the ids it is sent; may queue one more message while it handles one.
class CFrameRecorder : public CControl {
 public:
  bool Msg(int id, WPARAM, LPARAM) override {
    ids.push_back(id);
    if (id == queueOnReceive && queue != nullptr) queue->PushFrameMsg(id + 1, 0, 0, nullptr);
    return true;
  }
  std::vector<int> ids;
  int queueOnReceive = 0;
  CFrameMsgQueue* queue = nullptr;
};

TEST(FrameMsgQueueTest, DelaysOrderTargetsAndMessagesQueuedDuringThePass) {
  CFrameMsgQueue queue;
  CFrameRecorder main;
  CFrameRecorder target;
  main.queue = &queue;
  main.queueOnReceive = 1;
  queue.PushFrameMsg(3, 0, 0, nullptr, 3);
  queue.PushFrameMsg(1, 0, 0, nullptr);
  queue.PushFrameMsg(7, 0, 0, &target);
  queue.PushFrameMsg(0, 0, 0, nullptr, 0);  // no delay counts as one frame

  queue.ExecuteFrameMsg(&main);
  EXPECT_EQ(main.ids, (std::vector<int>{1, 0, 2}));  // 2 was queued by 1 and runs in the same pass
  EXPECT_EQ(target.ids, std::vector<int>{7});
  queue.ExecuteFrameMsg(&main);
  EXPECT_EQ(main.ids.size(), 3u);
  queue.ExecuteFrameMsg(&main);
  EXPECT_EQ(main.ids.back(), 3);
  EXPECT_EQ(queue.GetCount(), 0u);
}

TEST(FrameMsgQueueTest, ForgottenTargetGetsNothing) {
  CFrameMsgQueue queue;
  CFrameRecorder main;
  CFrameRecorder gone;
  queue.PushFrameMsg(5, 0, 0, &gone);
  queue.PushFrameMsg(6, 0, 0, nullptr);
  queue.ForgetTarget(&gone);
  queue.ExecuteFrameMsg(&main);
  EXPECT_TRUE(gone.ids.empty());
  EXPECT_EQ(main.ids, std::vector<int>{6});
}

}  // namespace
