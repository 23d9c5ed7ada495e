// The team-room windows drawn headless: paging the room list, joining a room, the joined
// room's buttons for the leader and the others, folding, the confirmations and the countdown.
#include <string>

#include "SocialWindowsFixture.h"
#include "net/Tlv.h"
#include "social/TeamRoomWnd.h"
#include "social/TeamRooms.h"
#include "ui/ButtonS.h"

namespace {

// Drives the room list and the joined-room window by clicks and checks the requests, root commands
// and queued boxes that follow. Rooms and Joined write message bodies and feed them to the two
// global managers, from which the windows take their content, so a test calls them before it opens
// a window. Whether the player leads depends on the owner's name being "Me", the name set in
// SetUp.
class TeamRoomWindows : public SocialWindowsTest {
 protected:
  void SetUp() override {
    SocialWindowsTest::SetUp();
    gameData_->SetCharName("Me");
    // The managers are global and outlive a test, so both are emptied before and after each one.
    g_TeamRoomMgr.Clear();
    g_TeamMemberMgr.Clear();
  }
  void TearDown() override {
    g_TeamRoomMgr.Clear();
    g_TeamMemberMgr.Clear();
    SocialWindowsTest::TearDown();
  }
  static void Rooms(int count) {
    std::string body;
    for (int i = 0; i < count; ++i) {
      // Each zero is added as a char, because a zero inside a literal would end the text. Room 0
      // becomes "1", "L0", "30" and "1/5", each closed by a zero.
      const std::string room = std::to_string(i + 1) + '\0' + "L" + std::to_string(i) + '\0' + "30" + '\0' + "1/5" + '\0';
      body += room;
    }
    g_TeamRoomMgr.ParseData(body.data(), body.size());
  }
  // Item 0 names the owner and opens the room, so it must come before the countdown and the
  // members.
  static void Joined(const std::string& owner, const std::string& members, WORD countdown) {
    std::string body;
    TlvAppend(body, 0, owner.data(), owner.size());
    TlvAppend(body, 4, &countdown, sizeof countdown);
    TlvAppend(body, 3, members.data(), members.size());
    g_TeamMemberMgr.ParseData(body.data(), body.size());
  }
  int ShownJoinButtons(const CTeamRoomWnd& window) const {
    int shown = 0;
    for (int row = 0; row < CTeamRoomWnd::kRows; ++row) shown += window.GetJoinButton(row)->m_bShow ? 1 : 0;
    return shown;
  }
};

TEST_F(TeamRoomWindows, NineRoomsMakeTwoPagesAndAJoinClosesTheList) {
  Rooms(9);
  auto* list = Open<CTeamRoomWnd>();
  EXPECT_EQ(list->GetPageCount(), 2);
  DrawFrame();
  EXPECT_EQ(ShownJoinButtons(*list), 8);
  root_->ClickOn(list->GetPrevButton());
  EXPECT_EQ(list->GetPage(), 0);
  // Two clicks from page 0 would reach page 2; the list stops at 1, its last page.
  root_->ClickOn(list->GetNextButton());
  root_->ClickOn(list->GetNextButton());
  EXPECT_EQ(list->GetPage(), 1) << "no page past the last";
  DrawFrame();
  EXPECT_EQ(ShownJoinButtons(*list), 1) << "page 2 shows one room and hides seven buttons";
  const CCtrlButtonS* hidden = list->GetJoinButton(1);
  // Presses the spot where the hidden button lies, to show that it takes no click.
  root_->Click(hidden->m_nScreenX + hidden->m_nWidth / 2, hidden->m_nScreenY + hidden->m_nHeight / 2);
  EXPECT_TRUE(requests_.empty()) << "an empty row joins nothing";
  root_->ClickOn(list->GetJoinButton(0));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 1044);
  EXPECT_EQ(requests_[0].header.at10, 1);
  // Row 0 of page 1 is room 8 counted from 0 (1 * 8 + 0), whose leader is "L8".
  EXPECT_EQ(requests_[0].body, "L8");
  ASSERT_FALSE(root_->commands.empty());
  EXPECT_EQ(root_->commands.back().code, 921);
  EXPECT_EQ(root_->commands.back().first, 0);
}

TEST_F(TeamRoomWindows, TheLeaderSeesStartDissolveAndKicksForTheOthers) {
  // The length is given because the text holds zeros, and the last text has none. The literals are
  // split since "\0" followed by "30" would read as one octal escape.
  Joined("Me", std::string("Me\0" "30\0" "2\0" "Bob\0" "31\0" "3", 16), 1);
  auto* room = Open<CTeamMemberWnd>();
  ASSERT_TRUE(room->IsLeader());
  EXPECT_EQ(room->GetLeaveButton(), nullptr);
  DrawFrame();
  EXPECT_FALSE(room->GetKickButton(0)->m_bShow) << "not for the owner";
  EXPECT_TRUE(room->GetKickButton(1)->m_bShow);
  EXPECT_FALSE(room->GetKickButton(2)->m_bShow);
  root_->ClickOn(room->GetKickButton(1));
  root_->ClickOn(room->GetStartButton());
  tagMsgBoxInfo box;
  // Boxes come out in the order of the clicks: the kick's question first, then the start button's.
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "你确定要请该队员离开房间吗？");
  EXPECT_EQ(box.nOkCmd, 922);
  EXPECT_EQ(box.nOkValue, 11);
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.nOkValue, 7);
  now_ += 6000;
  // The countdown began at 1 and 6000 ms have passed: 1 - 6 = -5.
  EXPECT_EQ(room->SecondsLeft(), -5) << "the countdown runs on below zero";
  DrawFrame();
}

TEST_F(TeamRoomWindows, OthersLeaveAndTheWindowFolds) {
  Joined("Ann", std::string("Ann\0" "30\0" "2", 8), 90);
  auto* room = Open<CTeamMemberWnd>();
  EXPECT_FALSE(room->IsLeader());
  ASSERT_NE(room->GetLeaveButton(), nullptr);
  // Kick buttons are not merely hidden for a non-leader, they do not exist.
  EXPECT_EQ(room->GetKickButton(0), nullptr);
  root_->ClickOn(room->GetLeaveButton());
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "你确定要离开房间吗？");
  EXPECT_EQ(box.nOkValue, 9);
  root_->ClickOn(room->GetCollapseButton());
  EXPECT_EQ(room->m_nScreenX, -150);
  EXPECT_TRUE(room->GetExpandButton()->m_bShow);
  root_->ClickOn(room->GetExpandButton());
  EXPECT_EQ(room->m_nScreenX, 10);
  DrawFrame();
}

}  // namespace
