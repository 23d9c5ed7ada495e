// Activity notices from the test server (message 276) open the real notice windows one after
// another: each shows its text, fades out on its own clock and closes itself, and the next one
// follows.
#include <gtest/gtest.h>

#include "events/ActivityBulletinMgr.h"
#include "events/VolcanoLink.h"
#include "platform/Time.h"
#include "quests/ActivityBulletinWnds.h"
#include "support/ProtocolFixture.h"

using namespace testserver;

namespace {

class BulletinEndToEnd : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    InstallVolcanoLink();
    platform::SetTickSource([this] { return now_; });
    g_pGameData->SetAccountName("acc");
    g_pGameData->SetCharName("Hero");
    g_pGameData->SetLoginTicket(12);
  }
  void TearDown() override {
    root_->DestroyChildren();
    g_ActivityBulletinMgr.Clear();
    platform::SetTickSource(nullptr);
    ProtocolTest::TearDown();
  }
  std::uint64_t now_ = 1000000;
};

TEST_F(BulletinEndToEnd, NoticesOpenTheirWindowsOneAfterAnotherAndCloseThemselves) {
  StartServer({Accept(), ExpectConnect("**acc/Hero/12/20031111/0"), SendMessage(MsgHeader{0, 276, 255, 0, 0}, "第一条"),
               SendMessage(MsgHeader{0, 276, 255, 4, 0}, "第二条"), WaitClose()});
  g_pGameNet->Connect(0, false);
  EnterGameStage();
  CActivityBulletinWndQ* first = nullptr;
  ASSERT_TRUE(Pump([&] {
    root_->Draw();
    first = Find<CActivityBulletinWndQ>();
    return first != nullptr && g_ActivityBulletinMgr.QueueSize() == 1;
  })) << ServerErrors();
  EXPECT_EQ(first->GetNotice().m_strWords, "第一条");
  EXPECT_EQ(first->GetRuntimeClass(), TAGCLASS(CActivityBulletinWndQ)) << "a text notice";

  // Its 32 seconds run out: it asks to close, goes, and the picture notice follows.
  CActivityBulletinPicWndQ* second = nullptr;
  int seconds = 0;
  for (; seconds < 40 && second == nullptr; ++seconds) {
    now_ += 1000;
    root_->Draw();
    second = Find<CActivityBulletinPicWndQ>();
  }
  ASSERT_NE(second, nullptr);
  EXPECT_GE(seconds, 32) << "not before the text notice's time";
  EXPECT_EQ(Find<CActivityBulletinWndQ>(), second) << "the text notice is gone";
  EXPECT_EQ(second->GetNotice().m_strWords, "第二条");
  EXPECT_EQ(g_ActivityBulletinMgr.WindowCount(), 1u);
  EXPECT_EQ(g_ActivityBulletinMgr.QueueSize(), 0u);
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
