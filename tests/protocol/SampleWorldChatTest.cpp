// The sample world behind the test server: a line the player says on a channel comes back
// under his name, and the second sample player answers it a moment later.
#include "ProtocolFixture.h"

using namespace testserver;

namespace {

class SampleWorldChat : public ProtocolTest {};

TEST_F(SampleWorldChat, ASaidLineIsEchoedAndAnswered) {
  std::string error;
  std::shared_ptr<CWorld> world = CWorld::Load(std::string(VOREL_SOURCE_DIR) + "/tools/testserver/world", &error);
  ASSERT_NE(world, nullptr) << error;
  std::vector<std::string> lines;
  g_pClientData->m_talkMgr.SetLineObserver([&](const tagTalkLineInfo& info) { lines.push_back(info.text); });
  StartServer({Accept(), World(), WaitClose()}, world);
  g_pGameNet->Connect(0, false);
  const std::string said = Gbk("!!你好");
  ASSERT_GE(g_pGameControl->SEND_Message_Send(said.c_str(), static_cast<int>(said.size())), 0);
  EXPECT_TRUE(Pump([&] { return lines.size() >= 2; })) << ServerErrors();
  g_pClientData->m_talkMgr.SetLineObserver(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Gbk("Hero: 你好"));
  EXPECT_EQ(lines[1], Gbk("Ann: 你好！欢迎来到小镇。"));
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
