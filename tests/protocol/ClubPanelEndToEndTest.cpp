// The social panel against the scripted game server: a guild of two groups and a party arrive
// on the in-game prelude; from the guild club the player creates a group, expels and moves a
// member, ends a relation and flips participation; the party club leaves the party with the
// lock pair; the invitation list invites two players standing in the world; the leader picker
// proposes a relation. Every request reaches the server byte for byte.
#include <cstring>
#include <string>
#include <vector>

#include "gamedata/TeamList.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/Tlv.h"
#include "social/ClubFolders.h"
#include "social/ClubGuildItem.h"
#include "social/ClubPartyItems.h"
#include "social/ClubWnds.h"
#include "social/GuildMgr.h"
#include "social/NameLists.h"
#include "support/GuildSteps.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "ui/ButtonS.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

using namespace testserver;

namespace {

using guildsteps::GuildExpect;
using guildsteps::Head;
using guildsteps::Tlvs;

std::string ClubMember(bool online) {
  GuildMemberData data{};
  data.flags = online ? 2 : 0;
  data.level = 30;
  return std::string(reinterpret_cast<const char*>(&data), sizeof data);
}

Step LockExpect(int state) {
  Step step = Expect(1019, std::string());
  std::string header(12, '\0');
  const WORD id = 1019;
  std::memcpy(header.data() + 4, &id, 2);
  header[6] = static_cast<char>(state);
  header[8] = 2;
  step.check.header = header;
  return step;
}

class ClubPanelEndToEnd : public KitScreenFixture<ProtocolTest> {
 protected:
  void SetUp() override {
    KitScreenFixture::SetUp();
    std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
    std::strcpy(g_pSelfData->m_character.m_record.texts.guildName, "Rose");
    std::strcpy(g_pSelfData->m_character.m_record.texts.guildTitle, "<团长>");
  }
  CSimpleCharacter* Player(DWORD id, const char* name, int x, int y, const char* title = "") {
    CSimpleCharacter* node = g_pClientData->m_mapArray.AddCharacter(x, y, id, 0);
    node->SetTile(x, y);
    node->SetPosition(x, y);
    std::strcpy(node->m_record.texts.name, name);
    std::strcpy(node->m_record.texts.guildTitle, title);
    node->m_record.looks.kind = kNodePlayer;
    return node;
  }
  CGuildMgr& Guild() { return g_pSelfData->m_guildMgr; }
  static CCharacter& self() { return g_pSelfData->m_character; }
};

TEST_F(ClubPanelEndToEnd, TheGuildPartyAndInvitationsReachTheServer) {
  const Script script = {
      Accept(),
      ExpectConnect("**acc/Hero/12/20031111/0"),
      On(1538, SendMessage(Head(1, 0))),
      SendMessage(Head(CGuildMgr::kMsgId, 200), Tlvs({{1, "Hero"}, {12, "Rose"}})),
      SendMessage(Head(CGuildMgr::kMsgId, 201),
                  Tlvs({{6, "Hunters"}, {7, "Hero"}, {8, ClubMember(true)}, {7, "Ann"}, {8, ClubMember(false)},
                        {6, "<XXX>"}, {7, "Bob"}, {8, ClubMember(true)}})),
      // The guild club: a group renamed (old name, a zero byte, the new name), Ann expelled,
      // Ann moved to the renamed group, participation switched on.
      GuildExpect(106, std::string("Hunters") + '\0' + "Cubs"),
      GuildExpect(103, "Ann"),
      GuildExpect(107, std::string("Hero") + '\0' + "Hunters"),
      Expect(1019),
      // The party club: leaving is the lock pair.
      LockExpect(0),
      LockExpect(1),
      // The invitation list: one team request with both names.
      Expect(1021, "Cy\x0C" "Di"),
      // The leader picker proposes a friendly relation to the nearby leader.
      GuildExpect(123, "Eve", 0, 4),
      WaitClose(),
  };
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  StartServer(script);
  EnterGameStage();
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([&] { return Guild().groups.size() == 2; })) << ServerErrors();

  root_->Msg(810, 1, 0);
  auto* window = WaitFor<CClubWndS_Guild>();
  ASSERT_NE(window, nullptr);
  auto* item = dynamic_cast<CClubGuildItem*>(window->GetItem());
  ASSERT_NE(item, nullptr);
  std::vector<CFolderTeamQ*> groups;
  for (CControl* child = item->GetGuildFolder()->m_pFirstChild; child != nullptr; child = child->m_pNext)
    if (auto* group = dynamic_cast<CFolderTeamQ*>(child)) groups.push_back(group);
  ASSERT_EQ(groups.size(), 1u) << "the reserved group has no folder";

  // A box answer naming a control that is not (or no longer) in the window tree sends nothing.
  CControl stranger;
  stranger.SetText("Hunters");
  BoxAnswer stale;
  stale.id = 1587;
  stale.param = CtrlParam(&stranger);
  RunBoxAnswer(*root_, BoxAnswerKind::kRootOk, stale);

  // Renaming the group: the root window's box answer sends the caption and the typed name.
  root_->Msg(CClubGuildItem::kRenameGroup, 1, CtrlParam(groups[0]->GetSwitch()));
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.nOkCmd, 1586);
  BoxAnswer answer;
  answer.id = box.nOkCmd;
  answer.param = reinterpret_cast<LPARAM>(box.pOkObject);
  answer.input = "Cubs";
  RunBoxAnswer(*root_, BoxAnswerKind::kRootInput, answer);

  groups[0]->PickRow(1);
  root_->Msg(CClubGuildItem::kExpelMember, 3, 0);
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  root_->Msg(box.nOkCmd, static_cast<WPARAM>(box.nOkValue), 0);

  groups[0]->PickRow(0);
  screen_->ClickOn(item->GetGroupButton());
  root_->Msg(CClubGuildItem::kMoveToGroup, 1, 0);
  root_->Msg(CClubGuildItem::kSwitchParticipation, 0, 0);

  // The party: a member leaves.
  TeamMemberRecord leader{};
  leader.role = 1;
  std::strcpy(leader.name, "Lead");
  TeamMemberRecord own{};
  std::strcpy(own.name, "Hero");
  g_pGameData->m_teamList.Add(leader);
  g_pGameData->m_teamList.Add(own);
  root_->Msg(809, 1, 0);
  auto* partyWindow = WaitFor<CClubWndS_Group>();
  ASSERT_NE(partyWindow, nullptr);
  auto* party = dynamic_cast<CClubGroupItem*>(partyWindow->GetItem());
  screen_->ClickOn(party->GetMainBT(1));

  // Invitations: two players clicked in the world join the team list.
  self().SetTile(40, 40);
  Player(501, "Cy", 41, 41);
  Player(502, "Di", 42, 40);
  Player(503, "Eve", 40, 44, "<团长>");
  root_->Msg(CNameListWndQ::kCommand, 0, CNameListWndQ::kTeam);
  auto* list = WaitFor<CNameListWndQ>();
  ASSERT_NE(list, nullptr);
  root_->Msg(CNameListWndQ::kCommand, 501, 0);
  root_->Msg(CNameListWndQ::kCommand, 502, 0);
  list->Confirm();

  root_->Msg(830, 1, 0);
  auto* leaders = WaitFor<CLeaderListWnd>();
  ASSERT_NE(leaders, nullptr);
  ASSERT_EQ(leaders->GetEntries().size(), 1u);
  leaders->SelectRow(0);
  leaders->OnOk();

  Pump([&] { return false; }, 500);
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000)) << ServerErrors();
  EXPECT_EQ(ServerErrors(), "");
}

}  // namespace
