// The quest log on the game stage: Q opens it, the server lists the quests, and a click on a
// quest's name opens the detail pop-up beside the log with the quest's text in it, whether the
// quest offers a link (stop) or none.
#include <gtest/gtest.h>

#include <string>

#include "hud/TraceList.h"
#include "quests/MissionWndQ.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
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
  static void Quest(WORD id, int stop, const std::string& detail) {
    Handle(kQuestInfo, "3\x0c" "1\x0c" "7\x0c" + std::to_string(stop) + "\x0c" "going\x0c" "找铃铛\x0c" + detail, 0, id, 1);
  }
  static void EndOfList() { Handle(kQuestInfo); }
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

}  // namespace
