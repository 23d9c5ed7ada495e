// The game stage as the pointer tests see it: the NPC dialogue's companion, which lays out its
// links while it is drawn, answers a link clicked by pointer; a window shown without a size,
// and a click on a control that has none, fail the test by the control's class.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/GameData.h"
#include "gamedata/NpcTable.h"
#include "items/QueryResourceSendWnd.h"
#include "quests/JumpItemWnd.h"
#include "quests/NpcWndQ.h"
#include "support/GameStageRig.h"
#include "support/UiTestSupport.h"
#include "ui/ButtonS.h"

namespace {

class StageClicks : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    g_NpcTable.Clear();
  }
  void TearDown() override {
    GameStageRig::TearDown();
    g_NpcTable.Clear();
  }
  // The talk menu of a text, with the dialogue (and its companion) open as the server opens them.
  void OpenTalk(const std::string& text) {
    CExchangeMenu& menu = TalkRecord();
    menu.SetNpcId(7001);
    ASSERT_TRUE(menu.ParseTextMenu(text));
    root_->Msg(780, 1, 0);
    FrameWithPicturesLoaded();
    Frame();
  }
  // A link of a window's first text row pressed and the button let go one row lower, on the
  // next row's link: nothing is sent and the window stays where it was. Answers the screen
  // point of the release.
  template <typename Window>
  POINT PressALinkAndLetGoOnTheNext(POINT text) {
    Window* window = Find<Window>();
    EXPECT_NE(window, nullptr);
    if (window == nullptr) return {};
    const POINT at{window->m_nScreenX, window->m_nScreenY};
    const POINT press{at.x + text.x + 10, at.y + text.y + 6};
    const POINT release{press.x, press.y + npcwnd::kLineHeight};
    DragFromTo(press.x, press.y, release.x, release.y);
    Frame();
    EXPECT_EQ(ClickBodies(), std::vector<std::string>{}) << "released on the next row's link";
    window = Find<Window>();
    EXPECT_NE(window, nullptr);
    if (window == nullptr) return release;
    EXPECT_EQ(window->m_nScreenX, at.x);
    EXPECT_EQ(window->m_nScreenY, at.y) << "the window stays put";
    return release;
  }
  std::vector<std::string> ClickBodies() const {
    std::vector<std::string> bodies;
    for (const Sent& sent : sent_)
      if (sent.header.id == 1011) bodies.push_back(sent.body);
    return bodies;
  }
};

TEST_F(StageClicks, TheNpcCompanionAnswersALinkClickedByPointer) {
  CExchangeMenu& menu = TalkRecord();
  menu.SetNpcId(7001);
  ASSERT_TRUE(menu.ParseTextMenu("t/x$$<再见/@exit> <留下/@stay>"));
  auto* companion = new CNpcWndQ2;
  root_->AddControl(companion, -1);
  ASSERT_TRUE(companion->Create(root_, 0));
  companion->Reset();
  companion->m_bFixedPos = 1;
  Frame();
  // 留下 starts 81 pixels into the window.
  ClickAt(companion->m_nScreenX + 85, companion->m_nScreenY + CNpcWndQ2::kTextY + 6);
  EXPECT_EQ(ClickBodies(), std::vector<std::string>{"@stay"});
  EXPECT_TRUE(menu.m_optionRows.empty());
}

// The dialogue as the server opens it: a press on a link holds the link and not the window, so
// that a release on the next row's link lets both go and the window stays put; a press on the
// window beside the links drags it.
TEST_F(StageClicks, ALinkPressedInTheDialogueIsLetGoOffItAndDragsNothing) {
  OpenTalk("t/<竞技场/@arena>\\<答题竞赛/@quiz>");
  const POINT next = PressALinkAndLetGoOnTheNext<CNpcWndQ>({CNpcWndQ::kTextX, CNpcWndQ::kTextY});
  ClickAt(next.x, next.y);
  EXPECT_EQ(ClickBodies(), std::vector<std::string>{"@quiz"}) << "a click on a link follows it";
  auto* dialogue = Find<CNpcWndQ>();
  ASSERT_NE(dialogue, nullptr);
  const int startX = dialogue->m_nScreenX;
  const int besideX = startX + CNpcWndQ::kTextX + 200;
  DragFromTo(besideX, next.y, besideX + 30, next.y + 20);
  Frame();
  EXPECT_EQ(dialogue->m_nScreenX, startX + 30) << "a press beside the links drags the dialogue";
  EXPECT_EQ(ClickBodies(), std::vector<std::string>{"@quiz"});
}

// The companion, which the dialogue's last page calls, holds its option links alike.
TEST_F(StageClicks, ALinkPressedInTheCompanionIsLetGoOffItAndDragsNothing) {
  OpenTalk("t/x$$<再见/@exit>\\<留下/@stay>");
  const POINT next = PressALinkAndLetGoOnTheNext<CNpcWndQ2>({CNpcWndQ2::kTextX, CNpcWndQ2::kTextY});
  ClickAt(next.x, next.y);
  EXPECT_EQ(ClickBodies(), std::vector<std::string>{"@stay"});
}

TEST_F(StageClicks, AWindowOrAControlWithoutASizeFailsTheTest) {
  CControl* empty = uitest::AddChild<CControl>(root_, 100, 100, 0, 0);
  EXPECT_NONFATAL_FAILURE(Frame(), "CControl is shown under the root with a size of 0 x 0");
  EXPECT_NONFATAL_FAILURE(ClickOn(empty), "CControl is not shown with a size (0 x 0)");
  CControl* gone = empty;
  root_->RemoveControl(&gone);
}

// The teleport list the server offers, by pointer: OK without a choice sends nothing, the next
// page shows the destinations after the ninth, and OK sends the chosen one's code with the
// server's request id and closes the list.
TEST_F(StageClicks, TheTeleportListSendsTheDestinationChosenOnItsSecondPage) {
  std::string destinations;
  for (WORD code = 101; code <= 111; ++code) {
    std::string record(CJumpItemWnd::kRecordBytes, '\0');
    record[0] = static_cast<char>(code);
    const std::string name = "D" + std::to_string(code - 100);
    record.replace(4, name.size(), name);
    destinations += record;
  }
  Handle(1154, destinations, 77);
  FrameWithPicturesLoaded();
  auto* list = Find<CJumpItemWnd>();
  ASSERT_NE(list, nullptr) << "the server's offer opens the list";
  sent_.clear();
  ClickOn(list->GetOkButton());
  Frame();
  EXPECT_TRUE(SentOf(1155).empty()) << "no destination chosen yet";
  ClickOn(list->GetNextButton());
  Frame();
  ASSERT_EQ(list->GetPage(), 1);
  ClickOn(list->GetButton(1));
  ClickOn(list->GetOkButton());
  Frame();
  const auto moves = SentOf(1155);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].header.value, 77) << "the server's request id";
  EXPECT_EQ(moves[0].header.at6, 111) << "the eleventh destination";
  EXPECT_EQ(Find<CJumpItemWnd>(), nullptr) << "the list closes";
}

// The item services' OK and Cancel by pointer: the recipe query sends the typed name and stays
// open for the next query; the rename window with no name typed closes on OK without a request;
// every Cancel closes its window and sends nothing.
TEST_F(StageClicks, TheItemServicesOkAndCancelTakeThePointer) {
  constexpr WORD kQueryResource = 1091;
  constexpr WORD kJewelOperate = 4113;
  root_->Msg(838, 0, 1);
  FrameWithPicturesLoaded();
  auto* query = Find<CQueryResourceSendWnd>();
  ASSERT_NE(query, nullptr);
  sent_.clear();
  ClickOn(query->GetInput());
  TypeText(u8"iron");
  ClickOn(query->GetOkButton());
  Frame();
  const auto asks = SentOf(kQueryResource);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].body, "iron") << "asked by the typed name";
  EXPECT_EQ(Find<CQueryResourceSendWnd>(), query) << "the query stays open";

  struct Case {
    const char* name;
    int command;
    bool ok;  // OK pressed, else Cancel
  };
  const Case cases[] = {
      {"the query's Cancel", 838, false}, {"the rename's OK without a name", 902, true},
      {"the rename's Cancel", 902, false}, {"the repair's Cancel", 886, false},
      {"the curse removal's Cancel", 901, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.command == 838) {
      root_->Msg(838, 0, 1);
    } else {
      root_->Msg(c.command, 1, 0);
    }
    FrameWithPicturesLoaded();
    auto* window = Find<CQueryResourceSendWnd>();
    ASSERT_NE(window, nullptr);
    sent_.clear();
    ClickOn(c.ok ? window->GetOkButton() : window->GetCancelButton());
    Frame();
    EXPECT_EQ(Find<CQueryResourceSendWnd>(), nullptr) << "it closes";
    EXPECT_TRUE(SentOf(kQueryResource).empty() && SentOf(kJewelOperate).empty()) << "and sends nothing";
  }
}

}  // namespace
