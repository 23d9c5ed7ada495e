// The social windows opened by their commands on the game stage, at either screen width: each
// stands at the right edge, clear of the shortcut bar below the feature buttons. A friend
// circle's caption menu deletes and renames the circle by the caption the player reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "hud/AccelWndQ.h"
#include "hud/GamePanelWndQ.h"
#include "mainwnd/MsgBoxMgr.h"
#include "social/ClubWnds.h"
#include "support/GameStageRig.h"
#include "ui/CtrlClubItem.h"
#include "ui/CtrlFolderR.h"
#include "ui/Edit.h"
#include "ui/MsgBoxS.h"
#include "ui/richtext/PanelEdit.h"

namespace {

class ClubWindowsOnStage : public stagetest::GameStageRig, public ::testing::WithParamInterface<SIZE> {
 protected:
  ClubWindowsOnStage() { screen_ = GetParam(); }

  template <typename Window>
  void ExpectClearOf(const CControl& bar, int command) {
    auto* window = OpenBy<Window>(command, 2);
    ASSERT_NE(window, nullptr) << command;
    EXPECT_GT(window->m_nWidth, 0) << command;
    EXPECT_LE(window->m_nScreenX + window->m_nWidth, bar.m_nScreenX)
        << command << " covers the shortcut bar on the " << screen_.cx << "-wide screen";
    EXPECT_GE(window->m_nScreenX, 0) << command;
    root_->Msg(command, 0, 0);
    Frame();
  }

  template <typename Window>
  void ExpectClosedByItsButton(int command) {
    auto* window = OpenBy<Window>(command, 2);
    ASSERT_NE(window, nullptr) << command;
    EXPECT_EQ(OpenBy<Window>(command, 2), window) << command << " with 2 only opens";
    ASSERT_NE(window->m_pCloseBtn, nullptr) << command;
    ClickOn(window->m_pCloseBtn);
    Frame();
    EXPECT_EQ(Find<Window>(), nullptr) << command << " stays open after its close button";
    ASSERT_NE(OpenBy<Window>(command, 1), nullptr) << command;
    EXPECT_EQ(OpenBy<Window>(command, 1), nullptr) << command << " with 1 toggles";
  }
};

TEST_P(ClubWindowsOnStage, EachStandsClearOfTheShortcutBar) {
  const auto* bar = OpenBy<CAccelWndQ>(kCmdAccelBarWnd, 2);
  ASSERT_NE(bar, nullptr);
  ExpectClearOf<CMMClubWndS>(*bar, 806);
  ExpectClearOf<CClubWndS_Friend>(*bar, 807);
  ExpectClearOf<CClubWndS_Lover>(*bar, 808);
  ExpectClearOf<CClubWndS_Group>(*bar, 809);
  ExpectClearOf<CClubWndS_Guild>(*bar, 810);
}

// Each window's close button closes it by its own command; the command opens only (2) or
// toggles (1) the window, and the club commands reach the open windows through the root.
TEST_P(ClubWindowsOnStage, CommandsOpenAndTheCloseButtonClosesEach) {
  ExpectClosedByItsButton<CMMClubWndS>(806);
  ExpectClosedByItsButton<CClubWndS_Friend>(807);
  ExpectClosedByItsButton<CClubWndS_Lover>(808);
  ExpectClosedByItsButton<CClubWndS_Group>(809);
  ExpectClosedByItsButton<CClubWndS_Guild>(810);

  auto* combined = OpenBy<CMMClubWndS>(806, 2);
  ASSERT_NE(combined, nullptr);
  root_->Msg(3629, CCtrlClubItem::kFriends, 0);
  EXPECT_TRUE(combined->GetItem(CCtrlClubItem::kFriends)->IsItemOpen());
  EXPECT_EQ(combined->m_nCurPage, 1);
  root_->Msg(3629, CCtrlClubItem::kFriends, 0);
  EXPECT_FALSE(combined->GetItem(CCtrlClubItem::kFriends)->IsItemOpen()) << "the combined window toggles";
  EXPECT_EQ(combined->m_nCurPage, 0);
  auto* friends = OpenBy<CClubWndS_Friend>(807, 2);
  ASSERT_NE(friends, nullptr);
  ASSERT_NE(friends->GetItem(), nullptr);
  friends->GetItem()->OpenItem(false);
  root_->Msg(3630, CCtrlClubItem::kFriends, 0);
  ASSERT_NE(friends->GetItem(), nullptr);
  EXPECT_TRUE(friends->GetItem()->IsItemOpen()) << "the friends window is offered the rebuild first: its item is new, open";
  EXPECT_FALSE(combined->GetItem(CCtrlClubItem::kFriends)->IsItemOpen());
}

INSTANTIATE_TEST_SUITE_P(BothScreens, ClubWindowsOnStage, ::testing::Values(SIZE{800, 600}, SIZE{1024, 768}),
                         [](const auto& info) { return std::to_string(info.param.cx); });

class FriendCirclesOnStage : public stagetest::GameStageRig {
 protected:
  FriendCirclesOnStage() { openBoxes_ = true; }
  void TearDown() override {
    g_pClientData->m_nameGroups[0].Clear();
    GameStageRig::TearDown();
  }
  // The caption button of the friends window's only circle.
  CControl* OpenCircleCaption() {
    g_pClientData->m_nameGroups[0].AddTeam()->SetName("游戏圈");
    auto* window = OpenBy<CClubWndS_Friend>(807, 2);
    if (window == nullptr || window->GetItem() == nullptr || window->GetItem()->GetRoot() == nullptr) return nullptr;
    for (CControl* child = window->GetItem()->GetRoot()->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (auto* folder = dynamic_cast<CCtrlFolderR*>(child)) return folder->GetSwitch();
    return nullptr;
  }
  CCtrlMsgBoxS* OnlyBox() {
    const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
    return boxes.size() == 1 ? boxes[0] : nullptr;
  }
};

TEST_F(FriendCirclesOnStage, TheCaptionMenuDeletesAndRenamesTheCircleByItsShownCaption) {
  CControl* caption = OpenCircleCaption();
  ASSERT_NE(caption, nullptr);
  ASSERT_STREQ(caption->GetText(), "本服好友");
  RightClickOn(caption);
  Frame();
  PickMenuEntry("删除小组");
  CCtrlMsgBoxS* box = OnlyBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetRequest().strText, "你真的要删除本服好友吗？");
  ClickOn(box->m_pOkButton);
  Frame();
  ASSERT_EQ(SentOf(71).size(), 1u);
  EXPECT_EQ(SentOf(71)[0].body, "本服好友");

  RightClickOn(caption);
  Frame();
  PickMenuEntry("修改小组名");
  box = OnlyBox();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->m_pInputEdit, nullptr);
  ClickOn(box->m_pInputEdit);
  TypeText(u8"老友");
  ClickOn(box->m_pOkButton);

  Frame();
  ASSERT_EQ(SentOf(72).size(), 1u);
  EXPECT_EQ(SentOf(72)[0].body, "本服好友/老友");
}

// A friend's row double-clicked in an open circle makes the friend the whisper target: the chat
// line then starts the private line to that friend. A double click on the circle's caption
// whispers to nobody.
TEST_F(FriendCirclesOnStage, AFriendsRowDoubleClickedStartsThePrivateLineToTheFriend) {
  CControl* caption = OpenCircleCaption();
  ASSERT_NE(caption, nullptr);
  CNameBase* circle = g_pClientData->m_nameGroups[0].GetTeam(0);
  circle->AddMemberName("Ann", "", 1, 0, 0, 0);
  auto* folder = dynamic_cast<CCtrlFolderR*>(caption->m_pParent);
  ASSERT_NE(folder, nullptr);
  if (!folder->IsOpen()) ClickOn(caption);
  Frame();
  ASSERT_TRUE(folder->IsOpen());
  CTalkMgr& talk = g_pClientData->m_talkMgr;
  talk.SetPrivateName("");
  DoubleClickOn(caption);
  Frame();
  EXPECT_STREQ(talk.GetPrivateName(), "") << "the caption names nobody";
  if (!folder->IsOpen()) ClickOn(caption);  // the double click switched the circle twice
  Frame();
  ASSERT_TRUE(folder->IsOpen());
  DoubleClickAt(folder->m_nScreenX + 20, caption->m_nScreenY + caption->m_nHeight + folder->GetRowHeight() / 2);
  Frame();
  EXPECT_STREQ(talk.GetPrivateName(), "Ann");
  auto* panel = dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd);
  ASSERT_NE(panel, nullptr);
  const std::string line = panel->GetEdit()->GetText();
  EXPECT_NE(line.find("Ann "), std::string::npos) << "the chat line reads \"" << line << "\"";
}

}  // namespace
