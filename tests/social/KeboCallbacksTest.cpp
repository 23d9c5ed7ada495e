// The messenger library's callbacks, called as a library would: on a thread of its own. A chat
// line waits for the UI thread's frame and then stands in the messenger store with the sender's
// id; a status report waits likewise and is answered once, with the installed state to the
// server and the friends' club asked to rebuild its messenger folders.
#include <thread>

#include "SocialFixture.h"
#include "social/KeboCallbacks.h"

namespace {

using KeboCallbacks = SocialTest;

TEST_F(KeboCallbacks, AFriendsChatLineJoinsTheMessengerStoreAtTheNextFrameWithHisId) {
  CTalkMgr& talk = g_pClientData->m_talkMgr;
  talk.InitTalkCols(80);
  std::thread library([] { RcvChatMsg_CB("Bob", "hello", 0x0000002200000011ull); });
  library.join();
  EXPECT_EQ(talk.GetTalk(3)->GetCount(), 0) << "stored by the UI thread only";
  talk.StorePending();
  ASSERT_EQ(talk.GetTalk(3)->GetCount(), 1);
  const TalkLine* line = talk.GetTalk(3)->GetLine(0);
  EXPECT_EQ(std::string(line->text).rfind("Bob: hello", 0), 0u) << line->text;
  EXPECT_EQ(line->type, 3);
  EXPECT_EQ(line->extra, 1);
  EXPECT_EQ(line->attachment[0], 0x11u);
  EXPECT_EQ(line->attachment[1], 0x22u);
}

TEST_F(KeboCallbacks, ALineWithoutSenderOrTextIsDropped) {
  g_pClientData->m_talkMgr.InitTalkCols(80);
  std::thread library([] {
    RcvChatMsg_CB(nullptr, "hello", 1);
    RcvChatMsg_CB("Bob", nullptr, 1);
  });
  library.join();
  g_pClientData->m_talkMgr.StorePending();
  EXPECT_EQ(g_pClientData->m_talkMgr.GetTalk(3)->GetCount(), 0);
}

TEST_F(KeboCallbacks, TheOwnStatusIsAnsweredOnceAtTheNextFrame) {
  std::thread library([] {
    OnRcvMyIMStatus_CB();
    OnRcvMyIMStatus_CB();
  });
  library.join();
  EXPECT_TRUE(TakeRequests().empty()) << "nothing is sent from the library's thread";
  EXPECT_EQ(FindCommand(3630), nullptr);

  DeliverMessengerStatus();
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(IdOf(sent[0]), 2827);
  EXPECT_EQ(static_cast<unsigned char>(sent[0][6]), 0u) << "the messenger is never installed";
  const SeenCommand* rebuild = FindCommand(3630);
  ASSERT_NE(rebuild, nullptr);
  EXPECT_EQ(rebuild->word, 2u);

  commands_.clear();
  DeliverMessengerStatus();
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(FindCommand(3630), nullptr);
}

}  // namespace
