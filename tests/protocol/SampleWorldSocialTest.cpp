// The sample world's friends, team and guild with the real client: the friend list arrives at
// the start and Ann, added from the invitation list, shows in the friends club until she is
// deleted there; Ann invited into a team joins it a moment later and the party club lists her
// until the leader dismisses the team; the player's record names his guild, the guild club
// asks for it and shows it, and a notice the leader changes is kept by the world, as is a group
// he creates.
#include <algorithm>
#include <cstring>

#include "gamedata/NameGroup.h"
#include "quests/ActivityBulletinWnds.h"
#include "gamedata/TeamList.h"
#include "social/ClubFolders.h"
#include "social/ClubFriendItem.h"
#include "social/ClubGuildItem.h"
#include "social/ClubPartyItems.h"
#include "social/ClubWnds.h"
#include "social/GuildFunWnds.h"
#include "social/GuildMgr.h"
#include "social/NameCircles.h"
#include "social/NameLists.h"
#include "social/SocialServices.h"
#include "support/KitScreenFixture.h"
#include "support/SampleWorldFixture.h"
#include "ui/ButtonR.h"
#include "ui/ButtonS.h"
#include "ui/CtrlFolderR.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"

using namespace testserver;

namespace {

constexpr int kOpenClubKind = 3629;

class SampleWorldSocial : public KitScreenFixture<SampleWorld> {
 protected:
  static constexpr DWORD kOwnId = 4242;
  void SetUp() override {
    KitScreenFixture::SetUp();
    InstallSocialServices();
    g_pSelfData->m_character.m_record.id = kOwnId;
    std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
    g_pGameData->SetCharName("Hero");
  }
  void Enter() {
    world_ = LoadWorld();
    ASSERT_NE(world_, nullptr);
    StartServer({Accept(), World(), WaitClose()}, world_);
    EnterGameStage();
    g_pGameNet->Connect(0, false);
  }
  void Leave() {
    g_pGameNet->Close(0);
    ASSERT_TRUE(server_->WaitDone(3000));
    EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
  }
  // The names of the in-server friends' circle, in its order.
  static std::vector<std::string> GameFriends() {
    std::vector<std::string> names;
    const CNameBase* circle = MessengerCircles()->FindTeam(kGameCircle);
    for (int i = 0; circle != nullptr && i < circle->GetMemberCount(); ++i) names.emplace_back(circle->GetDisplayName(i));
    return names;
  }
  static bool Online(const std::string& name) {
    const CNameBase* circle = MessengerCircles()->FindTeam(kGameCircle);
    const int at = circle != nullptr ? circle->FindMember(nullptr, name.c_str(), 0, 0) : -1;
    return at >= 0 && (circle->GetMemberFlags(at) & CNameBase::kOnline) != 0;
  }
  static std::vector<std::string> Rows(const CNameRowsFolder& folder) {
    std::vector<std::string> rows;
    for (int row = 0; row < folder.RowCount(); ++row) rows.push_back(folder.RowText(row));
    return rows;
  }
  // The folder of that caption under a folder.
  template <typename Folder>
  static Folder* FolderNamed(const CCtrlFolderR& parent, const std::string& name) {
    for (CControl* child = parent.m_pFirstChild; child != nullptr; child = child->m_pNext) {
      auto* folder = dynamic_cast<Folder*>(child);
      if (folder != nullptr && folder->GetText() != nullptr && folder->GetText() == name) return folder;
    }
    return nullptr;
  }
  // Answers the queued confirmation box with OK, as the root window does.
  void ConfirmBox() {
    tagMsgBoxInfo box;
    ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
    root_->Msg(box.nOkCmd, static_cast<WPARAM>(box.nOkValue), 0);
  }
  void Press(const CControl* button) { screen_->ClickOn(button); }
  // A button pressed as a player presses it while notices come and go: a notice at rest over
  // it is first closed by its own close button; one fading in or leaving is waited for.
  void PressUncovered(const CControl* button) {
    for (;;) {
      CActivityBulletinWndQ* notice = nullptr;
      ASSERT_TRUE(Pump([&] {
        root_->Draw();
        notice = Find<CActivityBulletinWndQ>();
        return notice == nullptr || notice->GetLifeState() == CActivityBulletinWndQ::kShown;
      })) << "a notice stays on its way";
      if (notice == nullptr || !Overlap(*notice, *button)) break;
      const CControl* close = nullptr;
      for (const CControl* child = notice->m_pFirstChild; child != nullptr; child = child->m_pNext)
        if (dynamic_cast<const CCtrlButtonR*>(child) != nullptr) close = child;
      ASSERT_NE(close, nullptr);
      Press(close);
      ASSERT_TRUE(Pump([&] {
        root_->Draw();
        return Find<CActivityBulletinWndQ>() == nullptr;
      })) << "the close button leaves the notice up";
    }
    Press(button);
  }
  static bool Overlap(const CControl& a, const CControl& b) {
    return a.m_nScreenX < b.m_nScreenX + b.m_nWidth && b.m_nScreenX < a.m_nScreenX + a.m_nWidth &&
           a.m_nScreenY < b.m_nScreenY + b.m_nHeight && b.m_nScreenY < a.m_nScreenY + a.m_nHeight;
  }
  static CGuildMgr& Guild() { return g_pSelfData->m_guildMgr; }
  std::shared_ptr<CWorld> world_;
};

TEST_F(SampleWorldSocial, TheFriendListArrivesAndAnnIsAddedAndDeletedInTheClub) {
  Enter();
  ASSERT_TRUE(Pump([] { return GameFriends().size() == 2 && Online("Cid"); })) << ServerErrors();
  EXPECT_EQ(GameFriends(), (std::vector<std::string>{"Cid", "Bob"})) << "the online friend first";
  EXPECT_FALSE(Online("Bob"));

  // The friends club (Y) offers the invitation list; Ann's name typed there is sent on OK.
  root_->Msg(806, 1, 0);
  root_->Msg(kOpenClubKind, CCtrlClubItem::kFriends, 0);
  auto* club = WaitFor<CMMClubWndS>();
  ASSERT_NE(club, nullptr);
  CCtrlClubItem* friends = club->GetItem(CCtrlClubItem::kFriends);
  ASSERT_TRUE(friends != nullptr && friends->IsItemOpen());
  Press(friends->GetMainBT(0));
  auto* list = WaitFor<CNameListWndQ>();
  ASSERT_TRUE(list != nullptr && list->GetKind() == CNameListWndQ::kFriend);
  list->GetNameEdit()->SetText("Ann");
  Press(list->GetConfirmButton());
  ASSERT_TRUE(Pump([] { return Online("Ann"); })) << ServerErrors();

  root_->Draw();
  auto* circle = FolderNamed<CFolderFriendQ>(*club->GetItem(CCtrlClubItem::kFriends)->GetRoot(), kGameCircle);
  ASSERT_NE(circle, nullptr);
  const std::vector<std::string> rows = Rows(*circle);
  ASSERT_EQ(rows.size(), 3u);
  const int ann = static_cast<int>(std::find(rows.begin(), rows.end(), "Ann") - rows.begin());
  ASSERT_LT(ann, 3);

  // Ann picked and deleted with the club's delete button, confirmed.
  circle->PickRow(ann);
  friends = club->GetItem(CCtrlClubItem::kFriends);
  Press(friends->GetMainBT(1));
  ConfirmBox();
  EXPECT_TRUE(Pump([] { return GameFriends().size() == 2; })) << ServerErrors();
  EXPECT_EQ(GameFriends(), (std::vector<std::string>{"Cid", "Bob"}));
  Leave();
}

TEST_F(SampleWorldSocial, AFriendRequestTheWorldCannotGrantIsRefusedWithItsReason) {
  Enter();
  ASSERT_TRUE(Pump([] { return GameFriends().size() == 2; })) << ServerErrors();
  const struct {
    bool add;
    const char* name;
    const char* alert;
  } cases[] = {
      {true, "Bob", "Bob已经是你的好友。"},
      {true, "Zed", "Zed不存在或不在线。"},
      {true, "Hero", "添加好友出错。"},
      {false, "Ann", "删除好友出错。"},
  };
  for (const auto& c : cases) {
    if (c.add) {
      g_pGameControl->SEND_Add_Friend(c.name);
    } else {
      g_pGameControl->SEND_Del_Friend(c.name);
    }
    std::vector<std::string> alerts;
    EXPECT_TRUE(Pump([&] {
      for (const std::string& text : TakeAlertTexts()) alerts.push_back(text);
      return !alerts.empty();
    })) << c.name;
    EXPECT_EQ(alerts, std::vector<std::string>{Gbk(c.alert)}) << c.name;
  }
  EXPECT_EQ(GameFriends().size(), 2u);
  Leave();
}

TEST_F(SampleWorldSocial, AnnInvitedJoinsTheTeamAMomentLaterUntilTheLeaderDismissesIt) {
  Enter();
  root_->Msg(809, 1, 0);
  auto* window = WaitFor<CClubWndS_Group>();
  ASSERT_NE(window, nullptr);
  auto* party = dynamic_cast<CClubGroupItem*>(window->GetItem());
  ASSERT_TRUE(party != nullptr && party->GetFolder() != nullptr);

  // Offline Bob cannot be invited; Ann can, once: the second invitation is refused.
  g_pGameControl->SEND_Group_Add("Bob");
  g_pGameControl->SEND_Group_Add("Ann");
  g_pGameControl->SEND_Group_Add("Ann");
  std::vector<std::string> alerts;
  ASSERT_TRUE(Pump([&] {
    for (const std::string& text : TakeAlertTexts()) alerts.push_back(text);
    return alerts.size() == 2;
  })) << ServerErrors();
  EXPECT_EQ(alerts, (std::vector<std::string>{Gbk("被加入人不存在！"), Gbk("重复加入或被加入人已经加入别的队伍！")}));
  EXPECT_TRUE(g_pGameData->m_teamList.IsEmpty()) << "Ann has not answered yet";

  ASSERT_TRUE(Pump([] { return !g_pGameData->m_teamList.IsEmpty(); })) << ServerErrors();
  EXPECT_EQ(g_pGameData->m_simpleData.m_teamMemberNames, (std::vector<std::string>{"Hero", "Ann"}));
  EXPECT_EQ(g_pGameData->m_teamList.Members()[0].role, 1) << "the player leads";
  root_->Draw();
  EXPECT_EQ(Rows(*party->GetFolder()), (std::vector<std::string>{"Hero", "Ann"}));
  EXPECT_EQ(party->GetStatus(), CClubGroupItem::kLeader);

  // The leader's leave button dismisses the team, with the world's greeting notice, which may
  // lie over it, closed first.
  PressUncovered(party->GetMainBT(1));
  EXPECT_TRUE(Pump([] { return g_pGameData->m_teamList.IsEmpty(); })) << ServerErrors();
  root_->Draw();
  EXPECT_TRUE(Rows(*party->GetFolder()).empty());
  Leave();
}

// The guild window opened straight after entering, before any guild window asked: the world has
// sent the guild at the start, so the leader finds his notice button and the guild's size.
TEST_F(SampleWorldSocial, TheLeaderOpeningTheGuildWindowFirstMayChangeTheNotice) {
  Enter();
  ASSERT_TRUE(Pump([] { return !Guild().leader.empty(); })) << ServerErrors();
  EXPECT_EQ(Guild().GetMaxMembers(), 50);
  root_->Msg(CGuildFunWnd::kId, 2, 0);
  auto* main = WaitFor<CGuildFunWnd>();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->GetNoticeButton(), nullptr);
  EXPECT_NE(main->GetNoticeButton()->m_bShow, 0) << "the leader's 修改 button is hidden";
  EXPECT_NE(main->GetNoticeButton()->m_bEnable, 0);
  Leave();
}

TEST_F(SampleWorldSocial, TheGuildClubShowsThePlayersGuildAndTheWorldKeepsANewNotice) {
  Enter();
  const CharacterTexts& texts = g_pSelfData->m_character.m_record.texts;
  ASSERT_TRUE(Pump([&] { return texts.guildName[0] != '\0'; })) << ServerErrors();
  EXPECT_STREQ(texts.guildName, Gbk("蔷薇").c_str());
  EXPECT_STREQ(texts.guildTitle, Gbk("<团长>").c_str());

  // Opening the guild club asks for the guild.
  root_->Msg(806, 1, 0);
  auto* club = WaitFor<CMMClubWndS>();
  ASSERT_NE(club, nullptr);
  root_->Msg(kOpenClubKind, CCtrlClubItem::kGuild, 0);
  ASSERT_TRUE(Pump([] { return Guild().groups.size() == 2; })) << ServerErrors();
  EXPECT_EQ(Guild().name, Gbk("蔷薇"));
  EXPECT_TRUE(Guild().IsHeader());
  EXPECT_EQ(Guild().notice, Gbk("每周六晚八点在广场集合。"));
  EXPECT_EQ(Guild().memberCount, 4);
  const GuildMember* ann = Guild().FindMember("Ann");
  const GuildMember* bob = Guild().FindMember("Bob");
  ASSERT_TRUE(ann != nullptr && bob != nullptr);
  EXPECT_EQ(ann->online, 1);
  EXPECT_EQ(ann->level, 20);
  EXPECT_EQ(bob->online, 0);
  root_->Draw();
  auto* item = dynamic_cast<CClubGuildItem*>(club->GetItem(CCtrlClubItem::kGuild));
  ASSERT_TRUE(item != nullptr && item->GetGuildFolder() != nullptr);
  EXPECT_EQ(Rows(*item->GetGuildFolder()),
            (std::vector<std::string>{Gbk("名称： 蔷薇"), Gbk("团长： Hero"), Gbk("人数： 4")}));
  auto* hunters = FolderNamed<CFolderTeamQ>(*item->GetGuildFolder(), Gbk("猎手组"));
  ASSERT_NE(hunters, nullptr);
  EXPECT_EQ(Rows(*hunters), (std::vector<std::string>{"Hero", "Ann"}));

  // The leader changes the notice in the guild window; the world sends it back and keeps it.
  const std::string notice = Gbk("周日休息。");
  root_->Msg(CGuildFunWnd::kId, 2, 0);
  auto* main = WaitFor<CGuildFunWnd>();
  ASSERT_NE(main, nullptr);
  main->GetNoticeEdit()->SetText(notice.c_str());
  Press(main->GetNoticeButton());
  ConfirmBox();
  ASSERT_TRUE(Pump([&] { return Guild().notice == notice; })) << ServerErrors();
  Guild().Clear();
  MsgHeader ask{};
  ask.at6 = 100;
  g_pGameControl->SEND_Guild(ask, nullptr, 0);
  ASSERT_TRUE(Pump([] { return !Guild().groups.empty(); })) << ServerErrors();
  EXPECT_EQ(Guild().notice, notice);

  // The leader creates a group (the group menu's 添加小组, whose input box sends its name): the
  // world announces it, and the club shows its folder.
  const std::string group = Gbk("后勤组");
  MsgHeader create{};
  create.at6 = 104;
  g_pGameControl->SEND_Guild(create, group.data(), static_cast<int>(group.size()));
  ASSERT_TRUE(Pump([] { return Guild().groups.size() == 3; })) << ServerErrors();
  root_->Draw();
  EXPECT_NE(FolderNamed<CFolderTeamQ>(*item->GetGuildFolder(), group), nullptr);
  Leave();
}

}  // namespace
