// The root window's hotkeys and commands against the scripted game server: a Ctrl emotion
// and its spacing, the accelerator query, the NPC dialogue's "@exit" and the log-out.
#include "ProtocolFixture.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/Input.h"
#include "mainwnd/RootKeyServices.h"
#include "platform/Time.h"
#include "ui/WindowS.h"

namespace {

// The NPC dialogue's stand-in while its class is not part of this program.
class CTestNpcDialogue : public CCtrlWindowS {
  DECLARE_TAGCLASS(CTestNpcDialogue);
};
IMPLEMENT_TAGCLASS_TAG(CTestNpcDialogue, CCtrlWindowS, "CNpcWndQ")

class RootKeysEndToEnd : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    g_pMainInput = &input_;
    platform::SetTickSource([this] { return now_; });
  }
  void TearDown() override {
    platform::InjectKey(nullptr, VK_CONTROL, false);
    platform::SetTickSource(nullptr);
    g_pMainInput = nullptr;
    FeatureWndServices().currentNpcId = nullptr;
    ProtocolTest::TearDown();
  }
  void CtrlKey(int vk) {
    platform::InjectKey(nullptr, VK_CONTROL, true);
    root_->Msg(kEvKeyDown, static_cast<WPARAM>(vk), 0);
    platform::InjectKey(nullptr, VK_CONTROL, false);
  }
  std::string Errors() const {
    std::string all;
    for (const std::string& e : server_->Errors()) all += e + "\n";
    return all;
  }

  CInput input_;
  std::uint64_t now_ = 500000;
};

TEST_F(RootKeysEndToEnd, HotkeysAndCommandsReachTheServer) {
  StartServer(LoadScript("root_keys.script"));
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << Errors();
  root_->Msg(kCmdStageInGame, 0, 0);

  CtrlKey('3');
  now_ += 1500;
  CtrlKey('3');
  CtrlKey('Z');
  ASSERT_TRUE(Pump([&] { return server_->Received().size() >= 2; })) << Errors();

  FeatureWndServices().currentNpcId = [] { return DWORD{4711}; };
  root_->Msg(780, 1, 0);
  root_->Msg(780, 0, 0);
  ASSERT_TRUE(Pump([&] { return server_->Received().size() >= 3; })) << Errors();

  root_->Msg(1290, 0, 0);
  ASSERT_TRUE(server_->WaitDone(8000)) << Errors();
  EXPECT_TRUE(server_->Errors().empty()) << Errors();
}

}  // namespace
