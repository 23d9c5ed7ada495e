/*
 * Drives the global message box queue with no window behind it. The fixture sets a callback where
 * the root window would be, so a pop-up call does two things a test can see: it queues a request,
 * taken out again with PopMsg, and it sends a command word, kept in commands_. Open boxes are a
 * separate list, tracked by pointer and emptied through close commands. The queue is one shared
 * object, so each test leaves it cleared and without a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/InputWindow.h"
#include "mainwnd/MsgBoxMgr.h"

namespace {

// Boxes are only compared and handed back here, never used.
CCtrlMsgBoxS* FakeBox(int& storage) { return reinterpret_cast<CCtrlMsgBoxS*>(&storage); }

class MsgBoxMgrQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    g_MsgBoxMgr.SetRootCommand([this](int word, CCtrlMsgBoxS* box) {
      commands_.push_back({word, box});
      if (word == CMsgBoxMgr::kCloseBox) g_MsgBoxMgr.RemoveMsgBoxTrack(box);  // the box goes
    });
  }
  void TearDown() override {
    // Cleared while the callback is still set, because closing tracked boxes goes through it. The
    // callback holds this fixture and has to be removed before the fixture is destroyed.
    g_MsgBoxMgr.Clear();
    g_MsgBoxMgr.SetRootCommand(nullptr);
  }
  tagMsgBoxInfo PopOne() {
    tagMsgBoxInfo request;
    EXPECT_TRUE(g_MsgBoxMgr.PopMsg(request));
    return request;
  }

  struct Command {
    int word;
    CCtrlMsgBoxS* box;
  };
  std::vector<Command> commands_;
};

TEST_F(MsgBoxMgrQueue, IsTheToolkitsQueue) { EXPECT_EQ(GetMsgBoxQueue(), &g_MsgBoxMgr); }

TEST_F(MsgBoxMgrQueue, AlertsQueueOldestFirstAndEachAsksForABox) {
  // The clock is set by hand, so the tick stored with a request is exact: 5000 for the first, 5010
  // after the advance. A null text is queued as an empty one, and popping an empty queue returns
  // false.
  CManualClock clock(5000);
  g_MsgBoxMgr.PopSimpleAlert("一", 0, 0, nullptr, false);
  clock.Advance(10);
  g_MsgBoxMgr.PopSimpleAlert("二", 1290, 1, nullptr, false);
  g_MsgBoxMgr.PopSimpleAlert(nullptr, 0, 0, nullptr, true);
  ASSERT_EQ(commands_.size(), 3u);
  EXPECT_EQ(commands_[0].word, 1);
  EXPECT_EQ(commands_[1].word, 1);
  EXPECT_EQ(commands_[2].word, 3);  // newbie style
  EXPECT_EQ(commands_[2].box, nullptr);

  const tagMsgBoxInfo first = PopOne();
  EXPECT_EQ(first.strText, "一");
  EXPECT_EQ(first.dwQueuedTick, 5000u);
  EXPECT_EQ(first.dwFlags, 0u);
  const tagMsgBoxInfo second = PopOne();
  EXPECT_EQ(second.strText, "二");
  EXPECT_EQ(second.nOkCmd, 1290);
  EXPECT_EQ(second.nOkValue, 1);
  EXPECT_EQ(second.dwQueuedTick, 5010u);
  const tagMsgBoxInfo third = PopOne();
  EXPECT_TRUE(third.strText.empty());
  EXPECT_EQ(third.dwFlags, static_cast<DWORD>(kMsgBoxNewbie));
  tagMsgBoxInfo none;
  EXPECT_FALSE(g_MsgBoxMgr.PopMsg(none));
}

// Requests come back in the order queued. Flag 0x20 is on all of them but the custom box without a
// cancel command or timeout; the true passed to the second confirmation adds 0x80, giving 0xA0.
TEST_F(MsgBoxMgrQueue, EachKindOfRequestIsFilledForItsBox) {
  int sender = 0;
  void* const object = &sender;
  g_MsgBoxMgr.PopSimpleComfirm("c", 1547, 2, object, false, 4, 5);
  g_MsgBoxMgr.PopSimpleComfirm("c", 1547, 2, object, true, 7, 8);
  g_MsgBoxMgr.PopCheckedBox("k", 1578, 1, nullptr, "不再提示", 1578, 0, object);
  g_MsgBoxMgr.PopEditBox("e", 1558, 3, object, true, 7, 0, 0, nullptr);
  g_MsgBoxMgr.PopEditBox("e", 1581, 0, nullptr, false, 0, 9, 1, nullptr);
  g_MsgBoxMgr.PopCustomBox("u", 1606, 1, nullptr, 0, 0, nullptr, 0, 4, 5);
  g_MsgBoxMgr.PopCustomBox("u", 1606, 1, nullptr, 1618, 2, object, 3000, 6, 7);

  tagMsgBoxInfo r = PopOne();
  EXPECT_EQ(r.dwFlags, 0x20u);
  EXPECT_EQ(r.nOkCmd, 1547);
  EXPECT_EQ(r.pOkObject, object);
  EXPECT_EQ(r.nOkButtonType, 4);
  EXPECT_EQ(r.nCancelButtonType, 5);
  r = PopOne();
  EXPECT_EQ(r.dwFlags, 0xA0u);
  EXPECT_EQ(r.nOkButtonType, 7);
  EXPECT_EQ(r.nCancelButtonType, 8);
  r = PopOne();
  EXPECT_EQ(r.dwFlags, 0x24u);
  EXPECT_EQ(r.strCheckCaption, "不再提示");
  EXPECT_EQ(r.nCancelCmd, 1578);
  EXPECT_EQ(r.nCancelValue, 0);
  EXPECT_EQ(r.pCancelObject, object);
  r = PopOne();
  EXPECT_EQ(r.dwFlags, 0x22u | 0x08u | 0x10u);
  EXPECT_EQ(r.nInputLimit, 7);
  EXPECT_EQ(r.nOkValue, 3);
  r = PopOne();
  EXPECT_EQ(r.dwFlags, 0x22u);
  EXPECT_EQ(r.nInputLimit, 0);
  EXPECT_EQ(r.nCancelCmd, 9);
  EXPECT_EQ(r.nCancelValue, 1);
  r = PopOne();
  EXPECT_EQ(r.dwFlags, 0u);
  r = PopOne();
  EXPECT_EQ(r.dwFlags, 0x21u);
  EXPECT_EQ(r.dwTimeout, 3000u);
  EXPECT_EQ(r.nCancelCmd, 1618);
  EXPECT_EQ(r.nOkButtonType, 6);
  EXPECT_EQ(r.nCancelButtonType, 7);
}

TEST_F(MsgBoxMgrQueue, OpenBoxesAreTrackedOnceAndClosedFromACopy) {
  int a = 0, b = 0, c = 0;
  g_MsgBoxMgr.AddMsgBoxTrack(FakeBox(a));
  g_MsgBoxMgr.AddMsgBoxTrack(FakeBox(b));
  // Adding a second time neither duplicates the box nor moves it: the order stays a, b, c, and the
  // top box is the first of them.
  g_MsgBoxMgr.AddMsgBoxTrack(FakeBox(a));
  g_MsgBoxMgr.AddMsgBoxTrack(FakeBox(c));
  EXPECT_EQ(g_MsgBoxMgr.GetOpenBoxes().size(), 3u);
  EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox(), FakeBox(a));

  // Every box removes itself while it is closed; each still gets exactly one close.
  g_MsgBoxMgr.ClearAllExistMsgBox();
  ASSERT_EQ(commands_.size(), 3u);
  EXPECT_EQ(commands_[0].box, FakeBox(a));
  EXPECT_EQ(commands_[1].box, FakeBox(b));
  EXPECT_EQ(commands_[2].box, FakeBox(c));
  for (const Command& command : commands_) EXPECT_EQ(command.word, 0);
  EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
  EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox(), nullptr);
}

TEST_F(MsgBoxMgrQueue, ClearForgetsRequestsAnswerAndBoxes) {
  int a = 0;
  g_MsgBoxMgr.PopSimpleAlert("x", 0, 0, nullptr, false);
  g_MsgBoxMgr.AddMsgBoxTrack(FakeBox(a));
  g_MsgBoxMgr.SetAnsweredBox(FakeBox(a));
  // Drops the command that asked for the alert's box, so the one command counted below is the
  // close that Clear sends for the tracked box; the queued request goes without one.
  commands_.clear();
  g_MsgBoxMgr.Clear();
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 0u);
  EXPECT_EQ(g_MsgBoxMgr.GetAnsweredBox(), nullptr);
  EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
  ASSERT_EQ(commands_.size(), 1u);
  EXPECT_EQ(commands_[0].box, FakeBox(a));
}

TEST_F(MsgBoxMgrQueue, WithoutARootWindowRequestsOnlyQueue) {
  g_MsgBoxMgr.SetRootCommand(nullptr);
  g_MsgBoxMgr.PopSimpleAlert("x", 0, 0, nullptr, false);
  EXPECT_TRUE(commands_.empty());
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 1u);
}

}  // namespace
