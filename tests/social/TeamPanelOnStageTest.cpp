// The team panel under the player's pointer on the game stage, opened by its root command where
// it opens: a right click on a member's row opens the member menu at the pointer, every entry
// picked by pointer acts on that member, and afterwards the pointer still works everywhere (the
// game panel's package button opens the package).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/TextHelpers.h"
#include "gamedata/GameData.h"
#include "hud/GamePanelWndQ.h"
#include "items/NewPackWnd.h"
#include "items/PackStyleHelper.h"
#include "social/TeamWndQ.h"
#include "support/GameStageRig.h"
#include "support/QueuedBoxes.h"
#include "ui/MenuWndQ.h"
#include "ui/MsgBoxS.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kCmdTeamPanel = 775;
constexpr DWORD kAnnId = 7001;
constexpr int kPackageButton = 1;
constexpr WORD kTeamMembers = 667;
constexpr int kAddMembers = 2;
constexpr int kDissolve = 0;
constexpr int kRemoveMembers = 3;
constexpr WORD kRemoveRequest = 1022;

class TeamPanelOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    g_PackStyleHelper.SetClassic(false);
    g_pGameData->SetCharName("Me");
    // The team's members from the server, the leader first.
    Handle(kTeamMembers, Member("Me", 1) + Member("Ann", 0), kAddMembers);
    // Ann stands on the map, where she can be followed and asked to trade.
    CSimpleCharacter* ann = g_pClientData->m_mapArray.AddCharacter(12, 12, kAnnId, 0);
    std::strcpy(ann->m_record.texts.name, "Ann");
    ann->m_record.looks.kind = kNodePlayer;
  }
  void TearDown() override {
    Handle(kTeamMembers, {}, kDissolve);
    GameStageRig::TearDown();
  }
  static std::string Member(const char* name, WORD leader) {
    TeamMemberRecord record{1, leader, 100, {}};
    std::strncpy(record.name, name, sizeof record.name - 1);
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
  }
  // The right click on Ann's row, the second, over her name.
  POINT RightClickAnn(const CTeamWndQ& panel) {
    const POINT at{panel.m_nScreenX + 12, panel.m_nScreenY + CTeamWndQ::kRowHeight + 8};
    PointAt(at.x, at.y);
    RightClickAt(at.x, at.y);
    Frame();
    return at;
  }
};

TEST_F(TeamPanelOnStage, EveryEntryOfTheMemberMenuActsAndThePointerWorksAfterwards) {
  auto* panel = OpenBy<CTeamWndQ>(kCmdTeamPanel, 2);
  ASSERT_NE(panel, nullptr);
  Frame();
  ASSERT_TRUE(AwayFromTheCorner(panel));
  struct Case {
    const char* text;
    std::function<bool()> acted;
  };
  const Case cases[] = {
      {"悄悄话", [] { return std::string(g_pClientData->m_talkMgr.GetPrivateName()) == "Ann"; }},
      {"寻找",
       [this] {
         const auto finds = RootCommands(814);
         return !finds.empty() && finds.back().first == 4 && finds.back().second == 1;
       }},
      {"跟随",
       [this] {
         const auto follows = RootCommands(2319);
         return !follows.empty() && follows.back().first == static_cast<int>(kAnnId);
       }},
      {"交易", [this] { return !SentOf(1025).empty() && static_cast<DWORD>(SentOf(1025).back().header.value) == kAnnId; }},
      {"驱逐成员", [] { return TakeQueuedTexts() == std::vector<std::string>{"你真的想从编组中删除Ann这个成员吗？"}; }},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.text);
    const POINT at = RightClickAnn(*panel);
    const CCtrlMenuWndQ* menu = GetCurMenuWnd();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_nScreenX, at.x) << "the menu stands at the pointer";
    EXPECT_EQ(menu->m_nScreenY, at.y);
    PickMenuEntry(entry.text);
    EXPECT_EQ(GetCurMenuWnd(), nullptr) << "the menu closes";
    EXPECT_TRUE(entry.acted());
  }

  // The pointer still works away from the panel: the package button opens the package.
  auto* gamePanel = Find<CGamePanelWndQ>();
  ASSERT_NE(gamePanel, nullptr);
  ASSERT_EQ(Find<CNewPackWnd>(), nullptr);
  ClickOn(gamePanel->GetMenuButton(kPackageButton));
  Frame();
  EXPECT_NE(Find<CNewPackWnd>(), nullptr);
}

// Each member's name is written with the dark rim of text kind 6, which keeps it readable over
// the world and over the kick mode's fill.
TEST_F(TeamPanelOnStage, TheMembersNamesWearTheRimOfTheirTextKind) {
  auto* panel = OpenBy<CTeamWndQ>(kCmdTeamPanel, 2);
  ASSERT_NE(panel, nullptr);
  PointAt(799, 599);
  Frame();
  for (const int row : {0, 1}) {
    const int top = panel->m_nScreenY + row * CTeamWndQ::kRowHeight + 4;
    int rim = 0;
    for (int y = top - 1; y < top + 14; ++y)
      for (int x = panel->m_nScreenX; x < panel->m_nScreenX + STRLEN(row == 0 ? "Me" : "Ann", 1) + 2; ++x)
        rim += Pixel(x, y) == 0xFF000000u ? 1 : 0;
    EXPECT_GT(rim, 0) << "row " << row << ": a rim round the letters";
  }
}

// The leader's kick question names a member; while its box stands open the team changes under
// it. Its OK removes the member it named, wherever that member's row now is, or nobody when
// that member has gone: never the member who now sits on the row that was pressed.
class TeamKickOnStage : public TeamPanelOnStage {
 protected:
  TeamKickOnStage() { openBoxes_ = true; }  // the question opens as the player sees it
};

TEST_F(TeamKickOnStage, TheAnswerRemovesTheMemberTheQuestionNamedOrNobody) {
  auto* panel = OpenBy<CTeamWndQ>(kCmdTeamPanel, 2);
  ASSERT_NE(panel, nullptr);
  Frame();
  ASSERT_TRUE(AwayFromTheCorner(panel));
  const auto removed = [this](std::size_t from) {
    std::vector<std::string> names;
    const std::vector<Sent> sent = SentOf(kRemoveRequest);
    for (std::size_t i = from; i < sent.size(); ++i) names.emplace_back(sent[i].body.c_str());
    return names;
  };
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::vector<std::string> removed;
  };
  const Case cases[] = {
      {"nothing changed", [] {}, {"Ann"}},
      {"Ann left and Bob joined on her row",
       [this] {
         Handle(kTeamMembers, Member("Ann", 0), kRemoveMembers);
         Handle(kTeamMembers, Member("Bob", 0), kAddMembers);
       },
       {}},
      {"Ann left and joined again behind Bob, who took her row",
       [this] {
         Handle(kTeamMembers, Member("Ann", 0), kRemoveMembers);
         Handle(kTeamMembers, Member("Bob", 0) + Member("Ann", 0), kAddMembers);
       },
       {"Ann"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Handle(kTeamMembers, {}, kDissolve);
    Handle(kTeamMembers, Member("Me", 1) + Member("Ann", 0), kAddMembers);
    Frame();
    // The leader's kick mode, a press on Ann's row, the question on the screen.
    if (panel->GetKickButton()->GetState() == 0) ClickOn(panel->GetKickButton());
    Frame();
    ASSERT_NE(panel->GetKickButton()->GetState(), 0);
    ClickAt(panel->m_nScreenX + 12, panel->m_nScreenY + CTeamWndQ::kRowHeight + 8);
    Frame();
    const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(boxes[0]->GetRequest().strText, "你真的想从编组中删除Ann这个成员吗？");
    c.apply();
    Frame();
    const std::size_t before = SentOf(kRemoveRequest).size();
    ClickOn(boxes[0]->m_pOkButton);
    Frame();
    EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
    EXPECT_EQ(removed(before), c.removed);
  }
}

}  // namespace
