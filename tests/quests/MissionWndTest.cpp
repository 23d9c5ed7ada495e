// The quest log on the renderer: pages fetched from the server and kept, the next-page rule at
// 10 and 11 quests, the detail popup, the stop of a quest with its refresh, and the busy rule.
#include <gtest/gtest.h>

#include <cstring>

#include "QuestsFixture.h"
#include "mainwnd/FeatureWndCommands.h"
#include "quests/MissionWndQ.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"

namespace {

using queststest::EndOfList;
using queststest::QuestMessage;
using queststest::QuestWindowsTest;

// Plays the server's part for the quest log: tests click the window, read the requests it sent and
// feed quest messages back in. A list request (273) names the last quest held and how many more
// are wanted; quests are filed into the list of their kind, and an end message marks the awaited
// list complete. Pages already held are then shown without asking again. A stop request (272) is
// followed by a one-quest refresh, whose answer shows whether the quest is gone.
class MissionWnd : public QuestWindowsTest {
 protected:
  // The window gets a bare pointer and a length, so the string has to live until Msg returns.
  void Feed(CMissionWndQ* window, const std::string& message) {
    window->Msg(CMissionWndQ::kQuestMsg, reinterpret_cast<WPARAM>(message.data()), static_cast<LPARAM>(message.size()));
  }
  // A list request's fields: last id (+6), count (+8), flag (+10) and the category name.
  struct ListAsk {
    int lastId, count, flag;
    std::string name;
    // Lets a test compare a whole request at once, so a wrong id, count, flag or category shows in
    // one failure.
    bool operator==(const ListAsk&) const = default;
  };
  std::vector<ListAsk> ListAsks() const {
    std::vector<ListAsk> asks;
    for (const itemstest::Request& r : Sent(273)) asks.push_back({r.header.at6, r.header.at8, r.Byte(10), r.body});
    return asks;
  }
  // Answers the last list request with `count` quests from `first` on, and the end of the list
  // when the server has no more.
  void Answer(CMissionWndQ* window, int first, int count, bool end) {
    for (int i = 0; i < count; ++i) Feed(window, QuestMessage(static_cast<WORD>(first + i), 1, "detail " + std::to_string(first + i)));
    if (end) Feed(window, EndOfList());
  }
  // Counts filled lines by their middle button, where null text means that no quest is shown
  // there.
  static int LinesWithText(CMissionWndQ* window) {
    int n = 0;
    for (int line = 0; line < CMissionWndQ::kLines; ++line) n += window->GetLineButton(line, 1)->GetText() != nullptr ? 1 : 0;
    return n;
  }
};

TEST_F(MissionWnd, TenQuestsMakeOnePageElevenMakeTwo) {
  for (const int total : {10, 11}) {
    SCOPED_TRACE(total);
    // Drops the requests of the previous total, so the count of one below belongs to this window's
    // opening.
    requests_.clear();
    auto* window = Open<CMissionWndQ>();
    EXPECT_EQ(ListAsks().size(), 1u);
    Click(window, window->GetTabs(), 0);
    // Choosing the tab asks from the start again: last id 0, ten quests wanted.
    EXPECT_EQ(ListAsks().back(), (ListAsk{0, 10, 1, "taskinfo"}));
    EXPECT_EQ(Sent(1011).size(), 0u);
    EXPECT_FALSE(window->GetNextButton()->IsEnabled()) << "disabled while quests are awaited";
    // No end message is sent here, so ten quests look the same whether or not an eleventh exists.
    // A full page is enough to enable the button again.
    Answer(window, 1, 10, false);
    EXPECT_EQ(LinesWithText(window), 10);
    EXPECT_TRUE(window->GetNextButton()->IsEnabled());
    EXPECT_TRUE(window->GetLineButton(9, 1)->IsEnabled());

    Click(window, window->GetNextButton());
    EXPECT_EQ(ListAsks().back(), (ListAsk{10, 10, 1, "taskinfo"})) << "the rest after the last quest held";
    // For a total of 10 this feeds no quests, just the end, and the second page stands empty. For
    // 11 it holds quest 11 alone.
    Answer(window, 11, total - 10, true);
    EXPECT_EQ(LinesWithText(window), total - 10);
    EXPECT_TRUE(window->CurrentList().complete);

    const std::size_t asked = ListAsks().size();
    Click(window, window->GetNextButton());
    EXPECT_EQ(ListAsks().size(), asked) << "a complete list has no further page";
    EXPECT_EQ(window->CurrentList().page, 1u);
    Click(window, window->GetPrevButton());
    EXPECT_EQ(LinesWithText(window), 10) << "the first page again, from the list";
    EXPECT_EQ(ListAsks().size(), asked);
    Click(window, window->GetNextButton());
    // Now that the list is known to be complete, ten quests fill page 0 exactly and the click
    // stays there, while eleven lead on to page 1. The first visit to the empty page was possible
    // because the end was not yet known.
    EXPECT_EQ(window->CurrentList().page, total == 10 ? 0u : 1u) << "ten complete quests have no second page";
    EXPECT_EQ(LinesWithText(window), total == 10 ? 10 : 1);
    root_->DestroyChildren();
  }
}

TEST_F(MissionWnd, LinesPopupAndColours) {
  auto* window = Open<CMissionWndQ>(CMissionWndQ::kHintParam);
  EXPECT_TRUE(window->HasHint());
  Feed(window, QuestMessage(1, 1, "find the bell", 1, "旅行"));
  Feed(window, QuestMessage(2, 1, "", 0, "空"));
  Feed(window, EndOfList());
  EXPECT_TRUE(window->GetLineButton(0, 1)->IsEnabled());
  EXPECT_FALSE(window->GetLineButton(1, 1)->IsEnabled()) << "a quest without detail keeps its line disabled";
  EXPECT_EQ(window->GetLineButton(0, 0)->GetText(), std::string("3"));
  EXPECT_STREQ(window->GetLineButton(1, 1)->GetTips(), "点击查询任务信息，点击NPC可自动寻路");
  DrawFrame();
  SaveScreen("quest-log");

  // The line answers in its third column as well as in the middle one, so a click on either
  // selects the quest.
  Click(window, window->GetLineButton(0, 2));
  EXPECT_FALSE(window->HasHint());
  EXPECT_EQ(window->GetSelected(), 0);
  const itemstest::Command* popup = FindCommand(CMissionWndQ::kPopupCmd);
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup->first, 0);
  // Forgets the command that opened the popup, so the search below can find just the one that
  // closes it.
  root_->commands.clear();
  Click(window, window->GetLineButton(0, 1));
  EXPECT_EQ(window->GetSelected(), -1) << "the selected line again closes the popup";
  ASSERT_NE(FindCommand(CMissionWndQ::kPopupCmd), nullptr);
  EXPECT_EQ(FindCommand(CMissionWndQ::kPopupCmd)->first, 0);

  CMissionData stop;
  stop.m_wStopFlag = 1;
  EXPECT_EQ(CMissionWndQ::SetTaskDetailDemand(stop), CMissionWndQPlus::kStopLink);
  // With the stop flag at 0 the quest's name picks the link, so the two names that follow give
  // different ones.
  stop.m_wStopFlag = 0;
  stop.m_strName = "圣火令任务";
  EXPECT_EQ(CMissionWndQ::SetTaskDetailDemand(stop), CMissionWndQPlus::kMonsterLink);
  stop.m_strName = "荣誉任务";
  EXPECT_EQ(CMissionWndQ::SetTaskDetailDemand(stop), CMissionWndQPlus::kHonourLink);
}

TEST_F(MissionWnd, StoppingAQuestAsksAgainAndMarksItDeleted) {
  auto* window = Open<CMissionWndQ>();
  // Kind 2 belongs to list 1, so the quest is stored there before its tab has been opened.
  Feed(window, QuestMessage(40, 2, "bring wood", 1, "木头"));
  Feed(window, EndOfList());
  Click(window, window->GetTabs(), 1);
  EXPECT_EQ(CMissionWndQ::GetCategory(), 1);
  EXPECT_EQ(ListAsks().back().name, "jobinfo");
  Feed(window, EndOfList());
  ASSERT_EQ(window->CurrentList().quests.size(), 1u) << "the kind-2 quest was filed under its own list";
  // The job list shows it after a fresh look.
  Click(window, window->GetTabs(), 1);
  Click(window, window->GetLineButton(0, 1));

  window->Msg(CMissionWndQ::kStopConfirmed, 0, 0);
  const auto stops = Sent(272);
  ASSERT_EQ(stops.size(), 1u);
  // The body joins the category name and the quest id without a separator, and the header carries
  // the id once more.
  EXPECT_EQ(stops[0].body, "jobinfo40");
  EXPECT_EQ(stops[0].header.at8, 40);
  EXPECT_EQ(stops[0].header.at10, 7);
  EXPECT_TRUE(window->IsBusy());

  window->Msg(CMissionWndQ::kStopResult, 1, reinterpret_cast<LPARAM>("成功"));
  // Asking for one quest after id 40 - 1 = 39 brings back quest 40 itself if it still exists.
  EXPECT_EQ(ListAsks().back(), (ListAsk{39, 1, 1, "jobinfo"}));
  // Quest 41 comes instead, which means 40 is gone. Its entry stays in the list but is marked
  // deleted, loses its detail and is no longer selected.
  Feed(window, QuestMessage(41, 2, "other"));
  EXPECT_EQ(window->CurrentList().quests[0].m_strState, "已删除");
  EXPECT_TRUE(window->CurrentList().quests[0].m_strDetail.empty());
  EXPECT_EQ(window->GetLineButton(0, 2)->GetText(), std::string("已删除"));
  EXPECT_EQ(window->GetSelected(), -1);
}

TEST_F(MissionWnd, APendingRequestKeepsTheLogOpenForTenSeconds) {
  auto* window = Open<CMissionWndQ>();
  const auto busy = [window] { return FeatureWndCalls().missionBusy(window); };
  EXPECT_TRUE(busy()) << "the root keeps it open";
  // Time counts from the request sent on opening: 9999 ms later the log is still busy, and 10001
  // ms later it is not.
  now_ += 9999;
  EXPECT_TRUE(busy());
  now_ += 2;
  EXPECT_FALSE(busy()) << "an answer older than ten seconds no longer holds it";
  Feed(window, EndOfList());
  // Steps back to 5001 ms after the request, inside the ten seconds, so the log can be free just
  // because the end message settled the request.
  now_ -= 5000;
  EXPECT_FALSE(busy()) << "nothing awaited";
}

TEST(MissionWndPlus, MonsterHelpByLevel) {
  // The honour link changes file at levels 30 and 50, so go by these boundaries and not by the
  // numbers in the file names.
  const std::pair<int, const char*> cases[] = {{29, "help/1-20.txt"}, {30, "help/21-40.txt"}, {49, "help/21-40.txt"}, {50, "help/41-60.txt"}};
  for (const auto& [level, file] : cases) EXPECT_STREQ(CMissionWndQPlus::MonsterHelpFile(CMissionWndQPlus::kHonourLink, level), file) << level;
  EXPECT_STREQ(CMissionWndQPlus::MonsterHelpFile(CMissionWndQPlus::kMonsterLink, 55), "help/taskmon.txt");
}

TEST_F(MissionWnd, PopupTakesItsLinkFromTheFirstByte) {
  auto* popup = Open<CMissionWndQPlus>();
  // The first byte picks the link and the rest is the text. The literal is split because the d and
  // e of "detail" are hex digits and would join the escape.
  const char stopText[] = "\x01" "detail";
  popup->Msg(CMissionWndQ::kPopupCmd, 1, reinterpret_cast<LPARAM>(stopText));
  EXPECT_EQ(popup->GetLinkText(), "<停止任务>");
  popup->SetEditText("\x03" "x");
  EXPECT_EQ(popup->GetLinkText(), "<怪物信息>");
  // A zero first byte names no link, and the link left by the text before it must be cleared.
  popup->SetEditText("\0");
  EXPECT_TRUE(popup->GetLinkText().empty());
}

}  // namespace
