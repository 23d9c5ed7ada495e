// The team panel drawn headless: the rows and their size, the leader's kick mode and its
// question, the member menu's commands and the member positions the volcano island asks for.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "SocialWindowsFixture.h"
#include "social/TeamWndQ.h"
#include "support/OpenMenu.h"
#include "support/RootPointer.h"
#include "ui/ButtonS.h"
#include "ui/MenuManager.h"

namespace {

// Fills the team list directly, without a server message, and works the panel with pointer clicks
// and menu messages. The order of the Member calls gives the rows, counted from 0, and those row
// numbers are what RowAt answers and the menu commands carry. The kick question instead carries a
// value that TakeKickAnswer turns back into a name.
class TeamPanel : public SocialWindowsTest {
 protected:
  void SetUp() override {
    SocialWindowsTest::SetUp();
    gameData_->SetCharName("Me");
    gameData_->m_teamList.Clear();
  }
  void Member(const char* name, WORD leader, DWORD percentage) {
    TeamMemberRecord record{1, leader, percentage, {}};
    // Copies at most one byte less than the field, which was zeroed above, so a long name is cut
    // but still ends with a zero.
    std::strncpy(record.name, name, sizeof record.name - 1);
    gameData_->m_teamList.Add(record);
  }
};

TEST_F(TeamPanel, TheLeaderKicksThroughTheQuestionAndTheMenu) {
  Member("Me", 1, 80);
  Member("Bob", 0, 40);
  auto* panel = Open<CTeamWndQ>();
  DrawFrame();
  EXPECT_TRUE(panel->IsOwnLeader());
  EXPECT_TRUE(panel->GetKickButton()->m_bShow);
  EXPECT_FALSE(panel->GetVoiceButton()->m_bShow) << "the messenger has no user";
  EXPECT_EQ(panel->m_nHeight, 2 * CTeamWndQ::kRowHeight + panel->GetKickButton()->m_nHeight + 12);
  EXPECT_EQ(panel->RowAt(10, 40), 1);
  // Only two rows are filled, so a point below them belongs to no member; x 230 below misses the
  // rows sideways.
  EXPECT_EQ(panel->RowAt(10, 80), -1);
  EXPECT_EQ(panel->RowAt(230, 10), -1);

  // In kick mode a left press on a member's row asks the question; y 45 lies on Bob's row.
  panel->GetKickButton()->SetState(1);
  CRootPointer pointer(*root_);
  pointer.ClickIn(*panel, 10, 45);
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "你真的想从编组中删除Bob这个成员吗？");
  EXPECT_EQ(box.nOkCmd, 1553);
  EXPECT_EQ(CTeamWndQ::TakeKickAnswer(static_cast<std::uintptr_t>(box.nOkValue)), "Bob")
      << "the question names Bob, not his row";

  // Y 5 lies on row 0, the player's own, which leaves whisper, find and kick.
  pointer.RightClickIn(*panel, 10, 5);
  const std::vector<MenuItem> menu = menutest::OpenMenuItems();
  ASSERT_EQ(menu.size(), 3u) << "no follow or trade for the own row";
  EXPECT_STREQ(menu[2].text, "驱逐成员");
  EXPECT_EQ(menu[2].command, 3102);
  panel->Msg(CTeamWndQ::kMenuCommand, CTeamWndQ::kWhisper, 1);
  EXPECT_STREQ(g_pClientData->m_talkMgr.GetPrivateName(), "Bob");
  // Row 7 has no member; the call only has to return without harm.
  panel->Msg(CTeamWndQ::kMenuCommand, CTeamWndQ::kWhisper, 7);
  int x = 0;
  int y = 0;
  ASSERT_TRUE(CTeamWndQ::GetMemberScreenPos("Bob", x, y));
  EXPECT_EQ(x, panel->m_nScreenX + 40);
  // Bob is on row 1, so his point lies one row of 38 down plus 17.
  EXPECT_EQ(y, panel->m_nScreenY + 38 + 17);
  EXPECT_FALSE(CTeamWndQ::GetMemberScreenPos("Zed", x, y));
}

TEST_F(TeamPanel, OtherMembersSeeNoKickButton) {
  Member("Ann", 1, 100);
  Member("Me", 0, 10);
  auto* panel = Open<CTeamWndQ>();
  DrawFrame();
  EXPECT_FALSE(panel->IsOwnLeader());
  EXPECT_FALSE(panel->GetKickButton()->m_bShow);
  CRootPointer pointer(*root_);
  // Row 0 is Ann here, so follow and trade appear, but the kick entry is missing because "Me" does
  // not lead.
  pointer.RightClickIn(*panel, 10, 5);
  EXPECT_EQ(menutest::OpenMenuItems().size(), 4u) << "whisper, find, follow and trade";
  EXPECT_EQ(CTeamWndQ::GetHoveredMember(), -1) << "without skill 70 nothing is tracked";
}

}  // namespace
