// A server-driven tutorial step, the house tutorial's bookmark step, an imported help and a
// system notice against the scripted game server, through the real root window.
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkMgr.h"
#include "quests/AssTipMgr.h"
#include "quests/ImportHelpMgr.h"
#include "quests/ImportHelpQ.h"
#include "quests/NewbieGuide.h"
#include "support/ProtocolFixture.h"
#include "ui/ScriptBox.h"

namespace {

class HelpGuidesEndToEnd : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    g_pClientData->m_importHelpMgr.InitText("<importhelp 22 1 tutorial>教程结束后的帮助</importhelp>");
    g_AssTipMgr.InitText("");
    g_pGameData->GetConfig().m_bElfOn = 1;  // the assistant takes notices
    g_pClientData->m_talkMgr.SetLineObserver([this](const tagTalkLineInfo& line) {
      if (line.type == 4) noticeLines_.push_back(line.text);
    });
  }
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    CMainGuide.Clear();
    g_HomeGuide.Clear();
    g_AssTipMgr.InitText("");
    ProtocolTest::TearDown();
  }
  std::vector<std::string> noticeLines_;
  int Count(int id) const {
    int count = 0;
    for (int seen : CommandIds()) count += seen == id ? 1 : 0;
    return count;
  }
};

TEST_F(HelpGuidesEndToEnd, GuideStepsImportedHelpAndANotice) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  StartServer(LoadScript("help_guides.script"));
  EnterGameStage();
  g_pGameNet->Connect(0, false);

  ASSERT_TRUE(Pump([] { return CMainGuide.GetKey() == 4; })) << ServerErrors();
  EXPECT_GE(Count(CNewbieGuide::kGuideWindowCmd), 1) << "the panels learn the step";
  root_->Msg(4380, 1, 0);  // the package window opens and reports itself
  ASSERT_TRUE(Pump([] { return CMainGuide.GetKey() == 5; })) << ServerErrors();

  ASSERT_TRUE(Pump([] { return g_HomeGuide.GetKey() == 12; })) << ServerErrors();
  g_HomeGuide.CheckItemStep(40, 2089);
  EXPECT_EQ(g_HomeGuide.GetKey(), 13);

  CImportHelpQ* help = WaitFor<CImportHelpQ>();
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->GetScriptBox(), nullptr);
  EXPECT_EQ(help->GetScriptBox()->GetScript(), g_pClientData->m_importHelpMgr.GetHelpScript(22, 1));

  // The notice goes to the chat and to the assistant, which the HUD shows at once.
  ASSERT_TRUE(Pump([&] { return !noticeLines_.empty(); })) << ServerErrors();
  EXPECT_EQ(noticeLines_[0], "系统通知");
  ASSERT_NE(FindCommand(1312), nullptr);
  EXPECT_EQ(FindCommand(1312)->word, 9u);

  ASSERT_TRUE(Pump([] { return !g_HomeGuide.IsRunning(); })) << ServerErrors();
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
