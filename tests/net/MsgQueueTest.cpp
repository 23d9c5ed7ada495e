#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/GameControl.h"
#include "net/ProtocolValues.h"

namespace {

std::string Message(WORD id, std::size_t length, std::int32_t value = 0) {
  std::string m(length, '\0');
  if (length >= sizeof(MsgHeader)) {
    WriteMsgHeader(m.data(), MsgHeader{value, id, 0, 0, 0});
  } else if (length >= 6) {
    m[4] = static_cast<char>(id & 0xFF);
    m[5] = static_cast<char>(id >> 8);
  }
  return m;
}

}  // namespace

TEST(MsgQueue, HoldsExactly8196Messages) {
  CGameControl control;
  const std::string m = Message(40, 12);
  for (int i = 0; i < CGameControl::kMaxQueuedMsgs; ++i) ASSERT_TRUE(control.PushMsg(m.data(), 12)) << i;
  EXPECT_FALSE(control.PushMsg(m.data(), 12));
  EXPECT_EQ(control.QueuedMsgCount(), CGameControl::kMaxQueuedMsgs);
  control.DispatchQueuedMsgs();
  EXPECT_EQ(control.QueuedMsgCount(), 0);
  EXPECT_TRUE(control.PushMsg(m.data(), 12));  // queueing works again after the drain
}

TEST(MsgQueue, PoolTakesMessagesEndingAt131070AndRefuses131071) {
  for (int end : {131070, 131071}) {
    SCOPED_TRACE(end);
    CGameControl control;
    const std::string first = Message(40, 1000);
    ASSERT_TRUE(control.PushMsg(first.data(), 1000));
    const std::string second = Message(41, static_cast<std::size_t>(end - 1000));
    EXPECT_EQ(control.PushMsg(second.data(), end - 1000), end == 131070);
    EXPECT_EQ(control.QueuedMsgCount(), end == 131070 ? 2 : 1);
  }
}

TEST(MsgDispatcher, CallsEachHandlerOnceInArrivalOrderIncludingMessagesQueuedMeanwhile) {
  CGameControl control;
  std::vector<std::int32_t> seen;
  control.SetHandlerOverride(40, [&](const char* msg, int) {
    const std::int32_t value = ReadMsgHeader(msg).value;
    seen.push_back(value);
    if (value == 2) {
      const std::string late = Message(40, 12, 99);
      control.PushMsg(late.data(), 12);
    }
  });
  for (std::int32_t v = 1; v <= 3; ++v) {
    const std::string m = Message(40, 12, v);
    control.PushMsg(m.data(), 12);
  }
  control.DispatchQueuedMsgs();
  EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 3, 99}));
  control.DispatchQueuedMsgs();
  EXPECT_EQ(seen.size(), 4u);
}

TEST(MsgDispatcher, IgnoresShortMessagesIdZeroAndUnknownIds) {
  CGameControl control;
  int calls = 0;
  for (WORD id : {WORD{0}, WORD{40}, WORD{12345}}) control.SetHandlerOverride(id, [&](const char*, int) { ++calls; });
  control.SetHandlerOverride(12345, nullptr);  // back to the table, which does not know it
  const std::string shortMsg = Message(40, 5);
  const std::string idZero = Message(0, 12);
  const std::string unknown = Message(12345, 12);
  const std::string sixBytes = Message(40, 6);
  for (const std::string* m : {&shortMsg, &idZero, &unknown, &sixBytes}) {
    control.PushMsg(m->data(), static_cast<int>(m->size()));
  }
  control.DispatchQueuedMsgs();
  EXPECT_EQ(calls, 1);  // only the six-byte message with id 40
}

TEST(MsgQueue, ClearQueueDropsEverything) {
  CGameControl control;
  int calls = 0;
  control.SetHandlerOverride(40, [&](const char*, int) { ++calls; });
  const std::string m = Message(40, 12);
  control.PushMsg(m.data(), 12);
  control.ClearQueue();
  control.DispatchQueuedMsgs();
  EXPECT_EQ(calls, 0);
}
