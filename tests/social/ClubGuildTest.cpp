// The guild club: the tree built from the guild model, the header buttons by role, and every
// command that ends in a guild request, checked byte for byte; picks that went stale are not
// used.
#include <string>
#include <vector>

#include "ClubFixture.h"
#include "social/ClubGuildItem.h"
#include "social/ClubWnds.h"
#include "social/GuildMgr.h"
#include "ui/ButtonS.h"

namespace clubtest {
namespace {

// The tests fill the guild model and the own character's texts first and open the window
// afterwards, since the tree is built from the model. The helpers then find the folders by their
// type under the guild folder, and the commands are judged by the boxes they queue and the
// requests they send.
class GuildClub : public ClubWorld {
 protected:
  // The guild window with its item open (as the player finds it).
  CClubGuildItem* OpenGuildItem() {
    // Opening again builds a new item from the model as it is then. Pointers to folders or buttons
    // taken from an earlier item belong to that earlier one, so the tests fetch them anew.
    window_ = Open<CClubWndS_Guild>();
    auto* item = dynamic_cast<CClubGuildItem*>(window_->GetItem());
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns something.
    EXPECT_NE(item, nullptr);
    return item;
  }
  // Indexes here count the shown groups. With Leader() the reserved group is first in the model
  // but has no folder, so Groups(item)[0] is 甲组, which is groups[1] in the model.
  std::vector<CFolderTeamQ*> Groups(CClubGuildItem* item) { return FoldersOf<CFolderTeamQ>(item->GetGuildFolder()); }
  // Null means that the tree has no folder for applicants, which is the expected state for a plain
  // member.
  CFolderProposerQ* Applicants(CClubGuildItem* item) {
    auto found = FoldersOf<CFolderProposerQ>(item->GetGuildFolder());
    return found.empty() ? nullptr : found.front();
  }
  // Kind 1 holds the friendly guilds and kind 2 the hostile ones; the result is null when the tree
  // has no folder of that kind.
  CFolderAllyQ* Allies(CClubGuildItem* item, int kind) {
    for (CFolderAllyQ* folder : FoldersOf<CFolderAllyQ>(item->GetGuildFolder()))
      if (folder->GetKind() == kind) return folder;
    return nullptr;
  }
  // The guild commands checked here share request 883 and differ in at6, for example 103 for
  // leaving and expelling or 107 for moving a member, so the tests look at both.
  std::vector<Request> Guild883() const { return SocialWindows::Sent(883); }
  // The own character becomes leader in two places, the title in his text 6 and the leader's name
  // in the model. The reserved group comes first on purpose, so that code mixing up model indexes
  // and shown indexes would act on the wrong group.
  void Leader() {
    SetOwnText(6, "<团长>");
    MakeGuild(kOwnName, {{"<XXX>", {"阿明"}}, {"甲组", {"小红", "小蓝"}}, {"乙组", {"小绿"}}});
  }
  CClubWndBase* window_ = nullptr;
};

TEST_F(GuildClub, TheTreeShowsGroupsButNeverTheReservedOne) {
  struct Case {
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    std::vector<std::string> shown;
  };
  // The second case holds nothing but the reserved group, and the tree then has no group folder at
  // all, although two members are in the guild.
  const Case cases[] = {
      {{{"<XXX>", {"阿明"}}, {"甲组", {"小红"}}, {"新星组", {"小白"}}}, {"甲组", "新星组"}},
      {{{"<XXX>", {"阿明", "小红"}}}, {}},
  };
  for (const Case& c : cases) {
    MakeGuild("团长甲", c.groups);
    CClubGuildItem* item = OpenGuildItem();
    const std::vector<CFolderTeamQ*> teams = Groups(item);
    // Captions takes folders of the base type, and a vector of derived pointers does not convert
    // by itself, so the pointers are copied over.
    const std::vector<CCtrlFolderR*> folders(teams.begin(), teams.end());
    EXPECT_EQ(Captions(folders), c.shown);
    // The guild folder's own three rows do not depend on the groups: their count is the same in
    // both cases, and the first gives the guild's name.
    EXPECT_EQ(item->GetGuildFolder()->RowCount(), 3);
    EXPECT_EQ(item->GetGuildFolder()->RowText(0), "名称： 玫瑰");
  }
}

// The open leader's header shows its buttons beside the title, which stays readable: the
// "create a group" button is a small button of its own, not the open folder's caption band.
TEST_F(GuildClub, TheLeadersHeaderReadsItsTitleBesideTheCreateGroupButton) {
  Leader();
  CClubGuildItem* item = OpenGuildItem();
  DrawnPixels(window_);
  // 11 is 8 + 2 + 1, the bits of buttons 0, 1 and 3. Button 3 is the one that creates a group, so
  // the rest of the test needs it to be shown.
  ASSERT_EQ(item->GetButtonMask(), 11);
  const CCtrlClubItem::Band& header = item->GetBand(item->GetHeaderBand());
  const CCtrlButtonS* create = item->GetMainBT(3);
  ASSERT_NE(create, nullptr);
  EXPECT_LE(create->m_nWidth, 24);
  EXPECT_GE(create->m_nX, header.x + header.width / 2) << "the button stays clear of the centred title";
  // The title's ink (white) in the middle of the header band.
  const int left = item->m_nScreenX + header.x + header.width / 2 - 20;
  // The band's place is relative to the item, so the item's screen position is added before pixels
  // are read.
  const int top = item->m_nScreenY + header.y;
  // Counts the pure white pixels in a strip 40 wide around the middle of the band, over its full
  // height. A title covered by the button's picture would leave too few of them.
  int ink = 0;
  for (int y = top; y < top + header.height; ++y)
    for (int x = left; x < left + 40; ++x) ink += Pixel(x, y) == 0xFFFFFFFFu ? 1 : 0;
  EXPECT_GT(ink, 20) << "the header's title is drawn over";
}

TEST_F(GuildClub, MembersSeeNoApplicantsAndNoCaptionCommands) {
  MakeGuild("团长甲", {{"甲组", {"阿明", "小红"}}});
  CClubGuildItem* item = OpenGuildItem();
  EXPECT_EQ(Applicants(item), nullptr);
  ASSERT_FALSE(Groups(item).empty());
  // The caption takes no right click, so a member cannot reach the commands that rename or delete
  // a group.
  EXPECT_EQ(Groups(item)[0]->GetSwitch()->m_bRightClick, 0);
  // Both folders for other guilds are there even though this test puts no guild into either list.
  EXPECT_NE(Allies(item, 1), nullptr);
  EXPECT_NE(Allies(item, 2), nullptr);
  DrawnPixels(window_);
  // Status and mask are read after a frame has been drawn, while the folders above are already
  // there once the item is open.
  EXPECT_EQ(item->GetStatus(), CClubGuildItem::kMember);
  EXPECT_EQ(item->GetButtonMask(), 2) << "a member sees only the leave button";
  EXPECT_EQ(item->GetGroupButton(), nullptr);
}

TEST_F(GuildClub, TheMaskFollowsTheRoleEveryFrame) {
  struct Case {
    const char* guild;
    const char* leader;
    bool open;
    int mask;
  };
  // The role follows from two values: an empty guild name means no guild, and a leader's name
  // equal to the own name means leader. The masks are 5 without a guild, 2 for a member and 11 for
  // the leader.
  for (const Case& c : {Case{"", "", false, 5}, Case{"玫瑰", "团长甲", true, 2}, Case{"玫瑰", kOwnName, true, 11}}) {
    SetOwnText(5, c.guild);
    Guild().leader = c.leader;
    CClubGuildItem* item = OpenGuildItem();
    DrawnPixels(window_);
    EXPECT_EQ(item->GetButtonMask(), c.mask) << c.guild << c.leader;
    // Only a character with a guild name can open the item, whatever his role.
    EXPECT_EQ(item->IsOpenable(), c.guild[0] != '\0');
  }
  // The loop ends with the leader's case, so this item is a leader's too. Closing it changes the
  // mask from 11 to 4, which shows that the mask depends on the open state and not on the role
  // alone.
  CClubGuildItem* item = OpenGuildItem();
  item->OpenItem(false);
  DrawnPixels(window_);
  EXPECT_EQ(item->GetButtonMask(), 4) << "the closed leader's item shows the lock";
}

// One button and one request number serve both acts. Without a pick a member leaves and the body
// is empty; with a member picked the leader expels him and the body is his name.
TEST_F(GuildClub, LeavingAndExpellingAskFirstAndSend103) {
  MakeGuild("团长甲", {{"甲组", {"阿明"}}});
  CClubGuildItem* item = OpenGuildItem();
  DrawnPixels(window_);
  // Sends the click notice that the button would give its item, with the button itself as the
  // parameter, so no pointer is needed.
  item->Msg(kNtClicked, 0, CtrlParam(item->GetMainBT(1)));
  std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "你真的要退出旅团吗？");
  item->Msg(boxes[0].nOkCmd, 0, 0);
  ASSERT_EQ(Guild883().size(), 1u);
  EXPECT_EQ(Guild883()[0].header.at6, 103);
  EXPECT_EQ(Guild883()[0].body, "") << "a member leaves without a name";

  requests_.clear();
  Leader();
  item = OpenGuildItem();
  DrawnPixels(window_);
  // Row 1 of the first shown group, 甲组, is 小蓝: the rows follow the members' keys, which MakeGuild
  // counts from 0.
  Pick(Groups(item)[0], 1);
  item->Msg(kNtClicked, 0, CtrlParam(item->GetMainBT(1)));
  boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "你真的要开除小蓝吗？");
  item->Msg(boxes[0].nOkCmd, 0, 0);
  ASSERT_EQ(Guild883().size(), 1u);
  EXPECT_EQ(Guild883()[0].body, "小蓝");
  EXPECT_EQ(item->GetRoot()->GetCurPick().kind, -1) << "the pick is cleared";
}

TEST_F(GuildClub, TheLeaveButtonActsByThePickKind) {
  Leader();
  // The lists are filled before the window opens, because the folders for allies and applicants
  // take their rows from the model when the tree is built.
  Guild().friendlyGuilds = {"蔷薇"};
  Guild().hostileGuilds = {"荆棘"};
  Guild().proposers = {GuildProposer{"新人", 0, 0, "想加入"}};
  CClubGuildItem* item = OpenGuildItem();
  DrawnPixels(window_);
  struct Case {
    CNameRowsFolder* folder;
    const char* text;
    int result;
    WORD second;
  };
  // The cases hold pointers to folders of the open item, so they can only be made after it. A null
  // text marks the case in which no box may appear.
  for (const Case& c : {Case{Allies(item, 1), "你真的要与蔷薇终止外交关系吗？", CClubGuildItem::kEndFriendly, 0},
                        Case{Allies(item, 2), "你真的要与荆棘终止外交关系吗？", CClubGuildItem::kEndHostile, 1},
                        Case{Applicants(item), nullptr, 0, 0}}) {
    ASSERT_NE(c.folder, nullptr);
    requests_.clear();
    Pick(c.folder, 0);
    item->Msg(kNtClicked, 0, CtrlParam(item->GetMainBT(1)));
    const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
    if (c.text == nullptr) {
      EXPECT_TRUE(boxes.empty()) << "an applicant pick does nothing";
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, c.text);
    EXPECT_EQ(boxes[0].nOkCmd, c.result);
    // The command comes back with 1 as its first parameter. What tells the two kinds of relation
    // apart in the request is at8: 0 for the friendly guild, 1 for the hostile one.
    item->Msg(c.result, 1, 0);
    ASSERT_EQ(Guild883().size(), 1u);
    EXPECT_EQ(Guild883()[0].header.at6, 123);
    EXPECT_EQ(Guild883()[0].header.at8, c.second);
    EXPECT_EQ(Guild883()[0].header.at10, 1);
  }
}

TEST_F(GuildClub, ApplicantsAreAcceptedRefusedAndRead) {
  Leader();
  Guild().proposers = {GuildProposer{"新人", 0, 0, "想加入"}};
  CClubGuildItem* item = OpenGuildItem();
  ASSERT_NE(Applicants(item), nullptr);
  EXPECT_EQ(Applicants(item)->GetSwitch() != nullptr, true);
  // One pick serves all three commands below. Accepting and refusing leave it in place, unlike
  // expelling, which clears it.
  Pick(Applicants(item), 0);
  item->Msg(CClubGuildItem::kAcceptApplicant, 1, 0);
  item->Msg(CClubGuildItem::kRefuseApplicant, 2, 0);
  ASSERT_EQ(Guild883().size(), 2u);
  EXPECT_EQ(Guild883()[0].header.at6, 102);
  EXPECT_EQ(Guild883()[0].body, "新人");
  EXPECT_EQ(Guild883()[1].header.at6, 110);
  // Reading the reason sends nothing; it queues a box with the text that came with the
  // application.
  item->Msg(CClubGuildItem::kReadReason, 3, 0);
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "想加入");
}

TEST_F(GuildClub, AStalePickIsNeverUsed) {
  Leader();
  CClubGuildItem* item = OpenGuildItem();
  Pick(Groups(item)[0], 1);
  // The member leaves the group while the pick still names his row.
  auto& members = Guild().groups[1].members;
  // The reserved group is groups[0], so groups[1] is 甲组, and its last member is 小蓝 at the picked
  // row 1. The item is not told of the change, so the pick still points past the end of the group.
  members.erase(std::prev(members.end()));
  // Each command has to check the pick against the model before using it. Otherwise the invitation
  // (1021) or the expulsion (883) would name somebody who is no longer in that row.
  item->Msg(CClubGuildItem::kInviteMember, 2, 0);
  item->Msg(CClubGuildItem::kLeaveConfirmed, 0, 0);
  EXPECT_TRUE(SocialWindows::Sent(1021).empty());
  EXPECT_TRUE(Guild883().empty());
}

TEST_F(GuildClub, TheGroupMenuSkipsTheReservedGroupAndMovesAMember) {
  Leader();
  CClubGuildItem* item = OpenGuildItem();
  DrawnPixels(window_);
  ASSERT_NE(item->GetGroupButton(), nullptr) << "the leader's title gives the group button";
  Pick(Groups(item)[0], 0);
  item->Msg(kNtClicked, 0, CtrlParam(item->GetGroupButton()));
  // The menu has its own numbering, which leaves out the reserved group: entry 0 is 甲组 and entry 1
  // is 乙组, one less than their places in the model.
  ASSERT_EQ(item->GetGroupMenu().size(), 2u);
  EXPECT_EQ(item->GetGroupMenu().at(0), "甲组");
  EXPECT_EQ(item->GetGroupMenu().at(1), "乙组");
  // The last parameter is an entry of that menu, so 1 must give 乙组. Taken as an index into the
  // model it would give 甲组, the group the member is already in.
  item->Msg(CClubGuildItem::kMoveToGroup, 1, 1);
  ASSERT_EQ(Guild883().size(), 1u);
  EXPECT_EQ(Guild883()[0].header.at6, 107);
  // The body holds the member and the group with a zero byte between them. The expected text is
  // joined from pieces because a literal with a zero inside would be cut off there.
  EXPECT_EQ(Guild883()[0].body, std::string("小红") + '\0' + "乙组");
}

TEST_F(GuildClub, ARightClickOnAMemberOpensTheMenuAtThePointer) {
  Leader();
  CClubGuildItem* item = OpenGuildItem();
  CFolderTeamQ* group = Groups(item)[0];
  group->SetOpen(true);
  DrawFrame();
  // MenuAt also checks that the menu stands at the clicked point, so this line tests the menu's
  // place as well as its having items.
  EXPECT_FALSE(MenuAt(RightClickRow(*group, 1)).empty());
}

TEST_F(GuildClub, TheAnnouncementCaptionNoLongerFlipsParticipation) {
  MakeGuild("团长甲", {{"甲组", {"阿明"}}});
  CClubGuildItem* item = OpenGuildItem();
  // Editing the notice and switching participation are two commands, and only the second may send
  // request 1019.
  item->Msg(CClubGuildItem::kEditNotice, 0, 0);
  EXPECT_TRUE(SocialWindows::Sent(1019).empty());
  item->Msg(CClubGuildItem::kSwitchParticipation, 0, 0);
  ASSERT_EQ(SocialWindows::Sent(1019).size(), 1u);
  EXPECT_EQ(SocialWindows::Sent(1019)[0].Byte(6), 1) << "the switch was off: turn it on";
  EXPECT_EQ(SocialWindows::Sent(1019)[0].Byte(11), 2);
}

TEST_F(GuildClub, GuildDataRefreshTheTreeAndRemovalClosesTheFunctions) {
  MakeGuild("团长甲", {{"甲组", {"阿明"}}});
  auto* window = Open<CMMClubWndS>();
  // Message 3629 with the guild's kind opens that item within the window that holds the several
  // items, as the assertion below confirms.
  window->Msg(3629, CCtrlClubItem::kGuild, 0);
  auto* item = dynamic_cast<CClubGuildItem*>(window->GetItem(CCtrlClubItem::kGuild));
  ASSERT_TRUE(item->IsItemOpen());
  // Changing the model alone does not touch the tree. It is the kGuildChanged message, sent to the
  // window and passed on to the item, that has it built again.
  Guild().groups.push_back(GuildGroup{"丙组", {}});
  window->Msg(CClubGuildItem::kGuildChanged, 0, 0);
  EXPECT_EQ(Groups(item).size(), 2u) << "the tree is built again from the model";
  // Removed from the guild: the item toggles (closes) and the functions window closes.
  root_->commands.clear();
  // The guild name is emptied before the message goes out, so that the item meets the state of a
  // character who has already lost his guild.
  SetOwnText(5, "");
  window->Msg(CClubGuildItem::kRemovedFromGuild, 1, 0);
  EXPECT_FALSE(item->IsItemOpen());
  ASSERT_NE(FindCommand(4447), nullptr);
  // Command 4447 closes the functions window with 0 as its first value; the functions button opens
  // it with the same command and 2.
  EXPECT_EQ(FindCommand(4447)->first, 0);
}

// The header's list and create buttons, the functions button and the group button's menu, each
// pressed by pointer: a guildless player's list button looks for a guild to join, a leader's
// invites a player; the create button asks for the new group's name; the functions button opens
// the guild functions window; a member's row clicked and the group button pressed list the
// groups, and a group chosen moves the member there.
TEST_F(GuildClub, TheHeaderFunctionsAndGroupButtonsTakeThePointer) {
  SetOwnText(5, "");
  CClubGuildItem* item = OpenGuildItem();
  DrawnPixels(window_);
  ASSERT_EQ(item->GetButtonMask(), 5);
  Press(item->GetMainBT(0));
  ASSERT_NE(FindCommand(830), nullptr) << "the leader picker to apply to a guild";
  EXPECT_EQ(FindCommand(830)->first, 3);

  // RemoveControl takes the address of a CControl pointer, and window_ is of a derived type, so a
  // local pointer is passed. The guildless window has to go because the presses below go by screen
  // position and must meet the new window.
  CControl* guildless = window_;
  root_->RemoveControl(&guildless);
  root_->commands.clear();
  Leader();
  item = OpenGuildItem();
  DrawnPixels(window_);
  ASSERT_EQ(item->GetButtonMask(), 11);
  // The same button as before, now for a leader: it gives command 820 to invite a player, where
  // the guildless player got 830.
  Press(item->GetMainBT(0));
  ASSERT_NE(FindCommand(820), nullptr) << "the name picker to invite a player";
  EXPECT_EQ(FindCommand(820)->second, 1);
  Press(item->GetMainBT(3));
  std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "请输入你想创建的小组名：");
  EXPECT_EQ(boxes[0].nOkCmd, 1581);
  Press(item->GetFunctionsButton());
  ASSERT_NE(FindCommand(4447), nullptr) << "the guild functions window";
  EXPECT_EQ(FindCommand(4447)->first, 2);

  CFolderTeamQ* group = Groups(item)[0];
  group->SetOpen(true);
  DrawFrame();
  int y = 0;
  while (y < group->m_nHeight && group->RowAt(y) != 1) ++y;
  ASSERT_LT(y, group->m_nHeight) << "小蓝's row is shown";
  // The member is picked by a left click at his row's place on the screen, not through Pick, so
  // the way from the pointer to the pick is covered as well.
  CRootPointer(*root_).ClickAt(group->m_nScreenX + 24, group->m_nScreenY + y + 2);
  Press(item->GetGroupButton());
  const CCtrlMenuWndQ* menu = GetCurMenuWnd();
  ASSERT_NE(menu, nullptr) << "the group menu opens";
  ASSERT_EQ(menu->m_buttons.size(), 2u) << "the reserved group is not offered";
  EXPECT_STREQ(menu->m_buttons[1]->GetText(), "乙组");
  root_->commands.clear();
  // Pressing the menu's button is enough to send the move: the item takes the member from the pick
  // and the group from the pressed entry.
  Press(menu->m_buttons[1]);
  ASSERT_EQ(Guild883().size(), 1u);
  EXPECT_EQ(Guild883()[0].header.at6, 107);
  EXPECT_EQ(Guild883()[0].body, std::string("小蓝") + '\0' + "乙组");
}

// The group is named by its caption control, and each box hands that control on in pOkObject so
// that the answer knows which group is meant.
TEST_F(GuildClub, GroupBoxesNameTheGroupAndMenusPostTheirCommands) {
  Leader();
  CClubGuildItem* item = OpenGuildItem();
  CCtrlButtonS* caption = Groups(item)[0]->GetSwitch();
  ASSERT_EQ(caption->m_bRightClick, 1) << "the leader's group captions have a menu";
  item->Msg(CClubGuildItem::kRenameGroup, 1, CtrlParam(caption));
  item->Msg(CClubGuildItem::kDeleteGroup, 1, CtrlParam(caption));
  // The root is a control but no caption of this item. The command is dropped without a box, which
  // is why three messages give only two boxes.
  item->Msg(CClubGuildItem::kDeleteGroup, 1, CtrlParam(root_.get()));
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u) << "a control not of this item is not used";
  EXPECT_EQ(boxes[0].strText, "你要将甲组改为...");
  EXPECT_EQ(boxes[0].nOkCmd, 1586);
  EXPECT_EQ(boxes[0].pOkObject, caption);
  EXPECT_EQ(boxes[1].strText, "你真的要删除甲组吗？");
  EXPECT_EQ(boxes[1].nOkCmd, 1587);
}

}  // namespace
}  // namespace clubtest

namespace clubtest {
namespace {

// Works on the bare club world without GuildClub's helpers, so its test opens the window and looks
// up the folders itself.
class GuildClubNames : public ClubWorld {};

TEST_F(GuildClubNames, LongAndEmptyNamesDrawAndEmptyOnesAreNeverSent) {
  // The character takes two bytes in GBK, so the loop stops at 127 of them, 254 bytes, and the x
  // makes it 255. The assertion also notices a source compiled in another encoding: with three
  // bytes a character the length would come to 256.
  std::string gbk255;
  while (gbk255.size() + 2 <= 254) gbk255 += "团";
  gbk255 += 'x';
  ASSERT_EQ(gbk255.size(), 255u);
  SetOwnText(6, "<团长>");
  // The lengths are 0, 15, 16 and 255 bytes, as the third name is eight characters of two bytes.
  MakeGuild(kOwnName, {{"甲组", {"", std::string(15, 'a'), "团团团团团团团团", gbk255}}});
  Guild().friendlyGuilds = {gbk255};
  auto* window = Open<CClubWndS_Guild>();
  auto* item = dynamic_cast<CClubGuildItem*>(window->GetItem());
  ASSERT_NE(item, nullptr);
  EXPECT_GT(DrawnPixels(window), 0);
  auto groups = FoldersOf<CFolderTeamQ>(item->GetGuildFolder());
  ASSERT_EQ(groups.size(), 1u);
  groups[0]->SetOpen(true);
  DrawnPixels(window);
  // The empty name still takes a row, so row 0 is the nameless member and row 3 the one with the
  // longest name.
  ASSERT_EQ(groups[0]->RowCount(), 4);
  // Three commands are tried on the nameless member, each ending in a different request: 1021 to
  // invite, 883 to expel and 66 to befriend. None of them may go out.
  groups[0]->PickRow(0);
  item->Msg(CClubGuildItem::kInviteMember, 2, 0);
  item->Msg(CClubGuildItem::kLeaveConfirmed, 0, 0);
  item->Msg(CClubGuildItem::kBefriendMember, 1, 0);
  EXPECT_TRUE(SocialWindows::Sent(883).empty() && SocialWindows::Sent(1021).empty() && SocialWindows::Sent(66).empty())
      << "an empty name is never sent";
  // The same command that was refused for row 0 is sent for row 3, so the refusal came from the
  // empty name and not from the command.
  groups[0]->PickRow(3);
  item->Msg(CClubGuildItem::kLeaveConfirmed, 0, 0);
  ASSERT_EQ(SocialWindows::Sent(883).size(), 1u);
  EXPECT_EQ(SocialWindows::Sent(883)[0].body, gbk255) << "a long name goes whole";
}

}  // namespace
}  // namespace clubtest
