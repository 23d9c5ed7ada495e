// The quest log on the game stage: Q opens it, the server lists the quests, and a click on a
// quest's name opens the detail pop-up beside the log with the quest's text in it, whether the
// quest offers a link (stop) or none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/TraceList.h"
#include "quests/MissionWndQ.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxQ.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitServices.h"
#include "ui/richtext/TextContext.h"

namespace {

constexpr WORD kQuestInfo = 274;
constexpr BYTE kDetailColour = 251;

class QuestLogOnStage : public stagetest::GameStageRig {
 protected:
  void TearDown() override {
    root_->Msg(832, 0, 0);
    GameStageRig::TearDown();
  }
  // One quest of the first category (kind 1) as the server sends it.
  static void Quest(WORD id, int stop, const std::string& detail, const std::string& name = "找铃铛", int kind = 1) {
    Handle(kQuestInfo,
           "3\x0c" + std::to_string(kind) + "\x0c" "7\x0c" + std::to_string(stop) + "\x0c" "going\x0c" + name + "\x0c" + detail,
           0, id, 1);
  }
  // The quest on a line stopped by pointer: its name, the pop-up's <停止任务>, OK.
  void StopByPointer(CMissionWndQ* log, int line) {
    ClickOn(log->GetLineButton(line, 1));
    FrameWithPicturesLoaded();
    auto* popup = Find<CMissionWndQPlus>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetLinkText(), "<停止任务>");
    ClickIn(*popup, 130, 112);
    Frame();
    CCtrlMsgBoxQ* box = root_->GetRootMsgBox();
    ASSERT_NE(box, nullptr);
    ClickOn(box->m_pOkButton);
    Frame();
  }
  static void EndOfList() { Handle(kQuestInfo); }
  // The log opened by Q and put on its general tab, whichever tab it showed last.
  CMissionWndQ* OpenOnGeneralTab() {
    PressKey('Q');
    auto* log = Find<CMissionWndQ>();
    if (log != nullptr && CMissionWndQ::GetCategory() != 0) {
      EndOfList();
      Frame();
      ClickOn(log->GetTabs()->GetRadio(0));
      Frame();
    }
    return log;
  }
};

TEST_F(QuestLogOnStage, TheDetailPopupShowsTheQuestsTextWithOrWithoutALink) {
  struct Case {
    const char* name;
    int stop;  // the quest's stop flag: a stop link in the pop-up
    const char* link;
  };
  const Case cases[] = {{"a normal quest", 0, ""}, {"a quest the player may stop", 1, "<停止任务>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressKey('Q');
    auto* log = Find<CMissionWndQ>();
    ASSERT_NE(log, nullptr);
    Quest(1, c.stop, "去村口找到丢失的铃铛");
    EndOfList();
    FrameWithPicturesLoaded();

    ClickOn(log->GetLineButton(0, 1));
    FrameWithPicturesLoaded();
    auto* popup = Find<CMissionWndQPlus>();
    ASSERT_NE(popup, nullptr) << "the quest's name opens its detail";
    EXPECT_EQ(popup->GetLinkText(), c.link);
    EXPECT_EQ(popup->GetDoc().GetParagraphCount(), 1) << "the detail text is in the pop-up";
    // The text is drawn in the detail colour inside the pop-up.
    EXPECT_GT(CountColour(popup->m_nScreenX, popup->m_nScreenY, popup->m_nScreenX + popup->m_nWidth,
                          popup->m_nScreenY + popup->m_nHeight, GetPaletteColor(kDetailColour)),
              20);
    PressKey('Q');
    ASSERT_EQ(Find<CMissionWndQ>(), nullptr);
  }
}

// The log's 追踪 button opens the quest trace and the activity trace beside the screen's edge.
TEST_F(QuestLogOnStage, TheTraceButtonOpensBothTraces) {
  PressKey('Q');
  auto* log = Find<CMissionWndQ>();
  ASSERT_NE(log, nullptr);
  Quest(1, 0, "去村口找到丢失的铃铛");
  EndOfList();
  for (const int trace : {4473, 4474}) root_->Msg(trace, 0, 0);  // closed by the player before
  FrameWithPicturesLoaded();
  ASSERT_EQ(stage_->AutoWnd<CTaskTraceWnd>(4473), nullptr);
  ClickOn(log->GetTraceButton());
  FrameWithPicturesLoaded();
  EXPECT_NE(stage_->AutoWnd<CTaskTraceWnd>(4473), nullptr);
  EXPECT_NE(stage_->AutoWnd<CActivityTraceWnd>(4474), nullptr);
}

// The pop-up's links by pointer: <怪物信息> opens the help on the monsters' page; <停止任务>
// asks in the root's own box, whose Cancel stops nothing.
TEST_F(QuestLogOnStage, ThePopupsStopAndMonsterLinksTakeThePointer) {
  PressKey('Q');
  auto* log = Find<CMissionWndQ>();
  ASSERT_NE(log, nullptr);
  Quest(41, 0, "打败村外的史莱姆", "圣火令任务");  // the holy-fire quest links to the monsters
  Quest(40, 1, "去村口找到丢失的铃铛");           // a quest the player may stop
  EndOfList();
  FrameWithPicturesLoaded();
  // The link stands at (100-162, 106-118) in the pop-up.
  const auto pressLink = [this, log](int row, const char* link) -> CMissionWndQPlus* {
    ClickOn(log->GetLineButton(row, 1));
    FrameWithPicturesLoaded();
    auto* popup = Find<CMissionWndQPlus>();
    if (popup == nullptr || popup->GetLinkText() != link) return nullptr;
    ClickIn(*popup, 130, 112);
    Frame();
    return popup;
  };
  stage_->commands.clear();
  ASSERT_NE(pressLink(0, "<怪物信息>"), nullptr);
  const auto help = RootCommands(800);  // the help window
  ASSERT_FALSE(help.empty()) << "the monster link opens the help";
  EXPECT_EQ(help.back().first, 3) << "on its page";
  PressKey(VK_ESCAPE);  // the help leaves the log in view
  Frame();

  ASSERT_NE(pressLink(1, "<停止任务>"), nullptr);
  CCtrlMsgBoxQ* box = root_->GetRootMsgBox();
  ASSERT_NE(box, nullptr) << "the stop asks first";
  EXPECT_TRUE(box->m_pOkButton != nullptr && box->m_pOkButton->m_bShow != 0);
  sent_.clear();
  ClickOn(box->m_pCancelButton);
  Frame();
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr) << "Cancel closes the question";
  EXPECT_TRUE(SentOf(272).empty()) << "and stops nothing";
}

// The page buttons by pointer: 下页 asks the server for the quests after the last held, a
// complete list has no page beyond, and 上页 shows the first page again from the list.
TEST_F(QuestLogOnStage, ThePageButtonsTurnThePagesOfElevenQuests) {
  auto* log = OpenOnGeneralTab();
  ASSERT_NE(log, nullptr);
  ASSERT_EQ(CMissionWndQ::GetCategory(), 0);
  for (WORD id = 1; id <= 10; ++id) Quest(id, 0, "详情", "任务" + std::to_string(id));
  FrameWithPicturesLoaded();
  const auto nameOn = [log](int line) {
    const char* text = log->GetLineButton(line, 1)->GetText();
    return std::string(text != nullptr ? text : "");
  };
  ASSERT_EQ(nameOn(9), "任务10");
  sent_.clear();
  ClickOn(log->GetNextButton());
  Frame();
  auto asks = SentOf(273);
  ASSERT_EQ(asks.size(), 1u) << "the second page is asked";
  EXPECT_EQ(asks[0].header.at6, 10) << "after the last quest held";
  Quest(11, 0, "详情", "任务11");
  EndOfList();
  Frame();
  EXPECT_EQ(nameOn(0), "任务11");
  EXPECT_EQ(nameOn(1), "");

  ClickOn(log->GetNextButton());
  Frame();
  EXPECT_EQ(SentOf(273).size(), 1u) << "no page beyond a complete list";
  EXPECT_EQ(nameOn(0), "任务11");
  ClickOn(log->GetPrevButton());
  Frame();
  EXPECT_EQ(nameOn(0), "任务1");
  EXPECT_EQ(nameOn(9), "任务10");
  EXPECT_EQ(SentOf(273).size(), 1u) << "the first page comes from the list";
  ClickOn(log->GetPrevButton());
  Frame();
  EXPECT_EQ(nameOn(0), "任务1") << "no page before the first";
}

// The stop acts on the quest whose detail the player opened, on whichever tab the log shows:
// the log opens on the tab it showed last, and a server may answer a tab with quests of another
// kind, which the log files under their own list.
TEST_F(QuestLogOnStage, TheStopsOkStopsTheQuestOnItsLineOnTheRememberedTab) {
  PressKey('Q');
  auto* log = Find<CMissionWndQ>();
  ASSERT_NE(log, nullptr);
  EndOfList();
  FrameWithPicturesLoaded();
  ClickOn(log->GetTabs()->GetRadio(1));  // 职业
  Frame();
  ASSERT_EQ(CMissionWndQ::GetCategory(), 1);
  EndOfList();
  PressKey('Q');
  ASSERT_EQ(Find<CMissionWndQ>(), nullptr);

  struct Listed {
    WORD id;
    int kind;
    const char* name;
  };
  struct Case {
    const char* name;
    std::vector<Listed> quests;  // the server's answer to the job tab
    int line;                   // the line stopped
    const char* stopText;
  };
  const Case cases[] = {
      {"a general quest alone", {{60, 1, "找铃铛"}}, 0, "taskinfo60"},
      {"a general quest after the tab's own", {{50, 2, "伐木"}, {61, 1, "送信"}}, 1, "taskinfo61"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent_.clear();
    PressKey('Q');
    log = Find<CMissionWndQ>();
    ASSERT_NE(log, nullptr);
    ASSERT_FALSE(SentOf(273).empty());
    EXPECT_EQ(SentOf(273).back().body, "jobinfo") << "the log opens on the tab it showed last";
    for (const Listed& q : c.quests) Quest(q.id, 1, "详情", q.name, q.kind);
    EndOfList();
    FrameWithPicturesLoaded();
    StopByPointer(log, c.line);
    const auto stops = SentOf(272);
    ASSERT_EQ(stops.size(), 1u) << "OK stops the quest";
    EXPECT_EQ(stops[0].header.at8, c.quests[static_cast<std::size_t>(c.line)].id);
    EXPECT_EQ(stops[0].body, c.stopText);

    Handle(400, "ok", 0, 0, 0, 1);  // the server's answer, then the quest is gone
    EndOfList();
    Frame();
    EXPECT_STREQ(log->GetLineButton(c.line, 2)->GetText(), "已删除");
    if (c.line > 0) {
      EXPECT_STREQ(log->GetLineButton(0, 2)->GetText(), "going") << "the other quest stays";
    }
    PressKey('Q');
    ASSERT_EQ(Find<CMissionWndQ>(), nullptr);
  }
}

}  // namespace
