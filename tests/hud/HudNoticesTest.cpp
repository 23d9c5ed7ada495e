// The trace lists and panels, the newbie prompt, the health notice, the quit page, the
// microphone, the window help and the web bar.
#include <algorithm>
#include <string>
#include <vector>

#include "SmallWndFixture.h"
#include "core/ConfigData.h"
#include "gamedata/WindowHelpMgr.h"
#include "hud/HealthNoticeWnd.h"
#include "hud/MicVolWndQ.h"
#include "hud/NewbiePromptMsgMgr.h"
#include "hud/QuestionBarWnd.h"
#include "hud/SmallWndServices.h"
#include "hud/SystemYesNoWndQ.h"
#include "hud/TraceList.h"
#include "hud/WndHelpWnd.h"
#include "quests/NewbieGuide.h"
#include "social/KeboVorel.h"
#include "support/FakePageLibrary.h"
#include "ui/ButtonS.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"
#include "ui/richtext/TextContext.h"
#include "world/Character.h"

namespace hudtest {
namespace {

std::vector<std::string> Names(CTraceList& list) {
  std::vector<std::string> names;
  for (const auto& child : list.GetRoot().GetChildren())
    names.push_back(static_cast<const CTreeFolderNode&>(*child).GetCaption().m_strText);
  return names;
}
std::string FirstLine(CTraceList& list, std::size_t entry) {
  const auto& folder = static_cast<const CTreeFolderNode&>(*list.GetRoot().GetChildren()[entry]);
  return folder.GetChildren().empty() ? std::string() : folder.GetChildren()[0]->m_strText;
}

TEST(TraceLists, UpdatesByNameKeepingTheOrder) {
  CTraceList list("任务追踪");
  list.Update({{"a", "one\ntwo"}, {"b", "x"}, {"c", "y"}});
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(list.GetRoot().GetChildren()[0]->m_strText, "one\ntwo");
  // The same names in another order: the old order, the new texts.
  list.Update({{"c", "y2"}, {"a", "one"}, {"b", "x2"}});
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(FirstLine(list, 2), "y2");
  // A name that is gone leaves; a new one goes to the end.
  list.Update({{"d", "new"}, {"b", "x3"}});
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b", "d"}));
  // An empty update leaves the root alone.
  list.Update({});
  EXPECT_TRUE(list.GetRoot().GetChildren().empty());
  EXPECT_EQ(list.GetRoot().GetCaption().m_strText, "任务追踪");
  // The body splits at line feeds; a final line feed adds nothing.
  list.Update({{"e", "l1\nl2\n"}});
  EXPECT_EQ(static_cast<const CTreeFolderNode&>(*list.GetRoot().GetChildren()[0]).GetChildren().size(), 2u);
}

class Panels : public SmallWndTest {
 protected:
  void TearDown() override {
    g_TaskTraceList.Clear();
    g_NewbiePromptMsgMgr = CNewbiePromptMsgMgr{};
    SmallWndTest::TearDown();
  }
};

TEST_F(Panels, TheTracePanelGrowsAScrollBarForLongLists) {
  g_TaskTraceList.Update({{"task", "1\n2\n3"}});
  auto* panel = Open(new CTaskTraceWnd);
  EXPECT_FALSE(panel->GetScroll()->m_bShow);
  EXPECT_EQ(panel->m_nHeight, 5 * 18);
  g_TaskTraceList.Update({{"task", "1\n2\n3\n4\n5\n6\n7\n8"}});
  panel->Msg(4473, CTraceWnd::kRelayout, 0);
  EXPECT_TRUE(panel->GetScroll()->m_bShow);
  EXPECT_EQ(panel->GetScroll()->GetRange(), 10 - 6 - 1);
  EXPECT_EQ(panel->m_nHeight, 7 * 18);
  DrawFrame();
  EXPECT_GT(Changed(panel->m_nScreenX, panel->m_nScreenY, panel->m_nScreenX + panel->m_nWidth,
                    panel->m_nScreenY + panel->m_nHeight),
            50);
}

TEST_F(Panels, ThePromptOpensAndLeavesWithItsGuideStep) {
  ToolkitServices& services = GetToolkitServices();
  int houseKey = 0;
  services.getGuideStep = [&houseKey](int guide, GuideStepRef& step) {
    if (guide != kGuideHouse || houseKey == 0) return false;
    step.key = houseKey;
    return true;
  };
  houseKey = 4;
  g_NewbiePromptMsgMgr.SetMsg(CNewbiePromptMsgMgr::kHouseGuide, 2, 4, "go on#n", 5);
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_strText, "go on");
  const auto commands = RootCommands(CNewbiePromptMsgMgr::kWndId);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].first, 1);
  EXPECT_EQ(commands[1].first, 3);
  EXPECT_EQ(commands[1].second, CNewbiePromptMsgMgr::kPlace);
  // A step change of another guide keeps it while the house guide stands at the target.
  g_NewbiePromptMsgMgr.CheckMsg();
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_wStep, 4);
  houseKey = 5;
  g_NewbiePromptMsgMgr.CheckMsg();
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_byKind, 0);
  EXPECT_TRUE(g_NewbiePromptMsgMgr.m_strText.empty());
  EXPECT_EQ(RootCommands(CNewbiePromptMsgMgr::kWndId).back().first, 0);
  // Kind 0 goes at the first check; so does a prompt whose guide does not run.
  for (const int kind : {0, 1}) {
    g_NewbiePromptMsgMgr.SetMsg(kind, 0, 4, "x", 1);
    g_NewbiePromptMsgMgr.CheckMsg();
    EXPECT_TRUE(g_NewbiePromptMsgMgr.m_strText.empty()) << kind;
  }
  // An empty prompt of no guide still opened its window: the check closes it.
  g_NewbiePromptMsgMgr.SetMsg(0, 0, 4, nullptr, 0);
  g_NewbiePromptMsgMgr.CheckMsg();
  EXPECT_EQ(RootCommands(CNewbiePromptMsgMgr::kWndId).back().first, 0);
  // A guide's step change reaches the prompt.
  InstallSmallWndServices();
  g_NewbiePromptMsgMgr.SetMsg(CNewbiePromptMsgMgr::kMainGuide, 0, 4, "x", 1);
  g_GardenGuide.Clear();
  EXPECT_TRUE(g_NewbiePromptMsgMgr.m_strText.empty());
  // A guide that is cleared drops the prompt, even one whose own guide still stands at its step.
  houseKey = 4;
  g_NewbiePromptMsgMgr.SetMsg(CNewbiePromptMsgMgr::kHouseGuide, 0, 4, "x", 1);
  g_GardenGuide.Clear();
  EXPECT_TRUE(g_NewbiePromptMsgMgr.m_strText.empty());
  EXPECT_EQ(RootCommands(CNewbiePromptMsgMgr::kWndId).back().first, 0);
}

TEST_F(Panels, ThePromptWindowShowsTheTextAndThePictureLeftOfIt) {
  g_NewbiePromptMsgMgr.m_strText = "hello";
  g_NewbiePromptMsgMgr.m_wPicture = 1;
  auto* window = Open(new CNewbiePromptMsgWnd);
  window->MoveScreen(200, 100);
  EXPECT_NE(window->GetPane().GetContext().GetParagraphCount(), 0);
  Preload({7501});
  DrawFrame();
  DrawFrame();
  EXPECT_GT(Changed(200 - 64, 100, 200, 196), 1000);
  window->Msg(CNewbiePromptMsgMgr::kWndId, CNewbiePromptMsgWnd::kTakeFocus, 0);
}

TEST_F(Panels, TheNoticeCopiesItsCallbackAndReleasesTheHoldAfterASecond) {
  static int called = 0;
  called = 0;
  CHealthNoticeWnd::ResetFirstDraw();
  auto* notice = Open(new CHealthNoticeWnd);
  {
    HealthNoticeCallback callback{[](int value) { called = value; }, 42};
    notice->Msg(kCmdHealthNotice, reinterpret_cast<WPARAM>("be healthy"), reinterpret_cast<LPARAM>(&callback));
  }  // the record is gone; the notice kept a copy
  EXPECT_EQ(notice->m_nWidth, CHealthNoticeWnd::kWidth);
  EXPECT_STREQ(notice->GetTextBox()->GetText(), "be healthy");
  self_->m_character.m_nInputHold = 1;
  DrawFrame();
  now_ += 1000;
  DrawFrame();
  EXPECT_EQ(self_->m_character.m_nInputHold, 1);
  now_ += 1;
  DrawFrame();
  EXPECT_EQ(self_->m_character.m_nInputHold, 0);
  root_->ClickOn(notice->GetOkButton());
  EXPECT_EQ(called, 42);
  const auto closes = RootCommands(kCmdHealthNotice);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].first, 0);
}

TEST_F(Panels, TheQuitPageAsksTheRootOrLeaves) {
  self_->m_character.SetDead(1);
  auto* page = Open(new CSystemYesNoWndQ);
  EXPECT_EQ(page->GetButton(CSystemYesNoWndQ::kChoiceSelectChar)->m_nButtonType, 278);
  root_->ClickOn(page->GetButton(CSystemYesNoWndQ::kChoiceSelectChar));
  root_->ClickOn(page->GetButton(CSystemYesNoWndQ::kChoiceLogin));
  EXPECT_EQ(RootCommands(1290).size(), 1u);
  EXPECT_EQ(RootCommands(1291).size(), 1u);
  self_->m_character.SetDead(0);
  auto* alive = Open(new CSystemYesNoWndQ);
  EXPECT_EQ(alive->GetButton(CSystemYesNoWndQ::kChoiceSelectChar)->m_nButtonType, 159);
}

TEST_F(Panels, TheMicrophoneTalksToTheMessengerBridge) {
  // Without the library the switches still reach the settings, and the hang-up ends the call.
  gameData_->GetConfig().m_bIMVoiceTalk = 0;
  gameData_->GetConfig().m_nIMMicVol = 80;
  auto* mic = Open(new CMicVolWndQ);
  EXPECT_EQ(mic->GetVoiceBox()->GetState(), 1);  // ticked while voice talk is off
  EXPECT_EQ(mic->GetVolumeBar()->GetPos(), 20);
  mic->Msg(kNtScrollPos, 30, CtrlParam(mic->GetVolumeBar()));
  EXPECT_EQ(gameData_->GetConfig().m_nIMMicVol, 70);
  root_->ClickOn(mic->GetVoiceBox());
  EXPECT_EQ(gameData_->GetConfig().m_bIMVoiceTalk, 1);
  DrawFrame();
  EXPECT_FALSE(mic->GetHangUpButton()->m_bShow);
  g_KeboVorel.SetTalkPeer("friend", 0, false);
  DrawFrame();
  EXPECT_TRUE(mic->GetHangUpButton()->m_bShow);
  root_->ClickOn(mic->GetHangUpButton());
  EXPECT_EQ(g_KeboVorel.GetTalkPeer(nullptr), nullptr);
}

TEST_F(Panels, TheWindowHelpTakesTheTablesTextAndSize) {
  CWindowHelpMgr& help = g_WindowHelpMgr;
  ASSERT_TRUE(help.LoadXmlText(R"(<help><wnd Name="CMicVolWndQ" Width="240">用法说明</wnd></help>)"));
  auto* target = Open(new CMicVolWndQ);
  auto* window = static_cast<CWndHelpWnd*>(CWndHelpWnd::CreateWithParam(reinterpret_cast<std::uintptr_t>(target)));
  Open(window);
  EXPECT_EQ(window->m_nWidth, 240);
  EXPECT_EQ(window->m_nHeight, target->m_nHeight);
  EXPECT_NE(window->GetPane().GetContext().GetParagraphCount(), 0);
  root_->ClickOn(window->GetCloseButton());
  const auto closes = RootCommands(920);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].first, 0);
  EXPECT_EQ(closes[0].second, CtrlParam(window));
  help.Clear();
}

TEST_F(Panels, TheWebBarNavigatesToItsSettingOrTheDefaultPage) {
  // Without the browser control the bar stays an empty window.
  auto* empty = Open(new CQuestionBarWnd);
  EXPECT_EQ(empty->GetPage(), nullptr);
  root_->RemoveControl(reinterpret_cast<CControl**>(&empty));

  FakePageLibrary pages(*install_);
  struct Case {
    const char* setting;
    std::string page;
  };
  for (const Case& c : {Case{"abcd", CQuestionBarWnd::kDefaultPage}, Case{"abcdef", "abcdef"},
                        Case{"", CQuestionBarWnd::kDefaultPage}}) {
    install_->Write("data/game.ini", std::string("[Config]\nVorelCharge=") + c.setting + "\n");
    auto* bar = Open(new CQuestionBarWnd);
    EXPECT_EQ(CQuestionBarWnd::s_pOpen, bar);
    EXPECT_NE(bar->GetPage(), nullptr);
    const std::vector<std::string> ops = pages.Ops(pages.Made());
    EXPECT_NE(std::find(ops.begin(), ops.end(), "navigate(" + c.page + ",0)"), ops.end()) << c.setting;
    root_->RemoveControl(reinterpret_cast<CControl**>(&bar));
    EXPECT_EQ(CQuestionBarWnd::s_pOpen, nullptr);
  }
  EXPECT_EQ(pages.Made(), 3);
}

}  // namespace
}  // namespace hudtest
