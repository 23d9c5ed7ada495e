// The received-message queue and the dispatcher, driven through the handler table the game
// enters: 41 is accepted and ignored, 44 raises the own experience and says so in the chat, and
// 65533 (the connection error) puts up its alert.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "gamedata/TalkMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/ProtocolValues.h"
#include "support/CharacterData.h"
#include "support/QueuedBoxes.h"
#include "world/Character.h"

namespace {

constexpr WORD kIgnored = 41;
constexpr WORD kExperience = 44;

std::string Message(WORD id, std::size_t length, std::int32_t value = 0, std::int32_t gain = 0) {
  std::string m(length, '\0');
  if (length >= sizeof(MsgHeader)) {
    WriteMsgHeader(m.data(), MsgHeader{value, id, static_cast<WORD>(gain), static_cast<WORD>(gain >> 16), 0});
  } else if (length >= 6) {
    m[4] = static_cast<char>(id & 0xFF);
    m[5] = static_cast<char>(id >> 8);
  }
  return m;
}

void Push(CGameControl& control, const std::string& m) { control.PushMsg(m.data(), static_cast<int>(m.size())); }

// The own character's blocks with the chat's lines followed, and the alerts left queued.
class MsgDispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pSelfData = new CSelfData;
    g_pClientData = new CClientData;
    g_pClientData->m_talkMgr.SetLineObserver([this](const tagTalkLineInfo& line) {
      lines_.push_back(line.text != nullptr ? line.text : "");
      if (onLine_) onLine_(lines_.back());
    });
    g_MsgBoxMgr.Clear();
  }
  void TearDown() override {
    g_MsgBoxMgr.Clear();
    FreeCharacterData();
  }

  CGameControl control_;
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> onLine_;
};

TEST(MsgQueue, HoldsExactly8196Messages) {
  CGameControl control;
  const std::string m = Message(kIgnored, 12);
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
    const std::string first = Message(kIgnored, 1000);
    ASSERT_TRUE(control.PushMsg(first.data(), 1000));
    const std::string second = Message(kIgnored, static_cast<std::size_t>(end - 1000));
    EXPECT_EQ(control.PushMsg(second.data(), end - 1000), end == 131070);
    EXPECT_EQ(control.QueuedMsgCount(), end == 131070 ? 2 : 1);
  }
}

TEST_F(MsgDispatcher, CallsEachHandlerOnceInArrivalOrderIncludingMessagesQueuedMeanwhile) {
  // The second message's chat line brings a message of its own, as a handler that queues one would.
  onLine_ = [this](const std::string& line) {
    if (line.rfind("2", 0) == 0) Push(control_, Message(kExperience, 12, 1099, 99));
  };
  for (std::int32_t v = 1; v <= 3; ++v) Push(control_, Message(kExperience, 12, 1000 + v, v));
  control_.DispatchQueuedMsgs();
  EXPECT_EQ(lines_, (std::vector<std::string>{"1经验值增加", "2经验值增加", "3经验值增加", "99经验值增加"}));
  EXPECT_EQ(g_pSelfData->m_character.m_record.exp, 1099u) << "the message queued meanwhile came last";
  control_.DispatchQueuedMsgs();
  EXPECT_EQ(lines_.size(), 4u) << "the drain emptied the queue";
}

TEST_F(MsgDispatcher, IgnoresShortMessagesIdZeroAndUnknownIds) {
  for (const std::string& m : {Message(netproto::kMsgConnectError, 5), Message(0, 12), Message(12345, 12),
                               Message(netproto::kMsgConnectError, 6)})
    Push(control_, m);
  control_.DispatchQueuedMsgs();
  // Only the six-byte connection error was handled.
  EXPECT_EQ(TakeQueuedTexts(), (std::vector<std::string>{"连接服务器失败！"}));
}

TEST_F(MsgDispatcher, ClearQueueDropsEverything) {
  Push(control_, Message(kExperience, 12, 5, 5));
  Push(control_, Message(netproto::kMsgConnectError, 12));
  control_.ClearQueue();
  control_.DispatchQueuedMsgs();
  EXPECT_TRUE(lines_.empty());
  EXPECT_TRUE(TakeQueuedTexts().empty());
}

}  // namespace
