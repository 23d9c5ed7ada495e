// Relayed messenger requests, partner data, love trees and team rooms against the scripted
// game server (tools/testserver/scripts/messenger.script): the client answers the relayed
// records byte for byte and ignores the answers nobody asked for, the partner and tree bodies
// fill the model, the room lists fill the lobby, and the partner, tree, room and board
// requests arrive byte for byte.
#include <string>

#include "social/KeboVorel.h"
#include "social/LoverData.h"
#include "social/SocialServices.h"
#include "social/TeamRooms.h"
#include "support/ProtocolFixture.h"

namespace {

class MessengerEndToEnd : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    InstallSocialServices();
    g_LoverDataMgr.Clear();
    g_TeamRoomMgr.Clear();
    g_TeamMemberMgr.Clear();
  }
};

TEST_F(MessengerEndToEnd, RelayedRecordsPartnersTreesRoomsAndBoards) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  StartServer(LoadScript("messenger.script"));
  EnterGameStage();
  g_pGameNet->Connect(0, false);

  ASSERT_TRUE(Pump([] { return g_TeamMemberMgr.First() != nullptr; })) << ServerErrors();
  EXPECT_EQ(g_KeboVorel.GetTalkPeer(nullptr), nullptr) << "no answer put the player into a call";
  CLoverData* own = g_LoverDataMgr.FindLover("Hero");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Fields().level, 30);
  EXPECT_EQ(g_LoverDataMgr.GetName(1), "Ann");
  const CLoveTreeData* tree = g_LoverDataMgr.GetTree(1);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->Fields().stage, 2u);
  EXPECT_EQ(tree->Fields().water, 40);
  ASSERT_EQ(g_TeamRoomMgr.Rooms().size(), 2u);
  EXPECT_EQ(g_TeamRoomMgr.Rooms()[1].condition, "40级以上");
  ASSERT_EQ(g_TeamMemberMgr.First()->members.size(), 2u);
  EXPECT_EQ(g_TeamMemberMgr.First()->members[1].job, "猎人");
  EXPECT_EQ(g_TeamMemberMgr.First()->countdown, 125);

  own->PacketAndSendData();
  SearchCondition search;
  search.sex = 2;
  search.ageRange = 0x6312;
  search.playerName = "Ann";
  search.PacketAndSendSearch(1, 0);
  g_pGameControl->SEND_TreeOperation(static_cast<std::int32_t>(tree->Fields().treeId), 5, nullptr, 0);
  g_pGameControl->SEND_TeamRoom_Oper(1, "Ann", 3);
  g_pGameControl->SEND_Query_BBS(77, 1);
  g_pGameControl->SEND_BBS_Post(77, 5, "Hi\x0CHello");
  ASSERT_TRUE(Pump([&] {
    const auto received = server_->Received();
    return !received.empty() && received.back().header.id == 1410;
  })) << ServerErrors();
  g_pGameNet->Close(0);
  server_->WaitDone(2000);
  EXPECT_EQ(ServerErrors(), "");
}

}  // namespace
