// Conversations with the scripted game server about the side features: two trades with a
// scripted partner (one that succeeds, one that fails), a player shop and a mall prompt on the
// replaceable clock, arena lists with and without the arena flag, house, garden and restaurant
// messages, the messenger and a token challenge answered through its message box, and event
// messages. Every request is checked byte for byte by the server; the shop and the arena lists
// land in their managers, the other managers' slots hold recorders.
#include <algorithm>
#include <cstring>

#include "support/ProtocolFixture.h"
#include "garden/GardenMgr.h"
#include "gamedata/PKMgr.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "platform/Time.h"
#include "restaurant/RestaurantData.h"
#include "support/ScriptSteps.h"
#include "trade/ShopMgr.h"
#include "world/SelfHelper.h"

using namespace testserver;

namespace {

using wirebytes::Bytes;
using scriptsteps::ExpectFrame;
using scriptsteps::SendHdr;

std::string CountedGood(DWORD id) {
  GoodWire wire{};
  wire.id = id;
  wire.count = 1;
  std::snprintf(wire.name, sizeof wire.name, "g%u", id);
  return Bytes(&wire, sizeof wire);
}

class SideGamesEndToEnd : public ProtocolTest {
 protected:
  void TearDown() override {
    platform::SetTickSource(nullptr);
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    ProtocolTest::TearDown();
  }
  static CGoodRecord* Pack(int pack) { return CCtrlGoodIcon::FindPackHead(pack); }
  static CTradeData& Trade() { return g_pGameData->m_tradeData; }
  bool Until(const std::function<bool()>& done) { return PumpPastHold(done); }
  int Count(int id) const {
    int n = 0;
    for (const RootCommandSeen& seen : commands_) n += seen.id == id;
    return n;
  }
  void Connect(Script script) {
    StartServer(std::move(script));
    g_pGameNet->Connect(0, false);
    ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << ServerErrors();
  }
  // Offers the bag good of a slot: held as the submit, then asked for.
  static void Offer(int bagSlot) {
    CGoodRecord good;
    good.Copy(Pack(47)[bagSlot]);
    good.SetSrcPack(47);
    good.SetSrcSlot(static_cast<DWORD>(bagSlot));
    Pack(47)[bagSlot].SetId(0);
    g_pSelfData->m_helper.Submit(&good, 47, bagSlot, 11, 0, false);
    g_pGameControl->SEND_Trade_Object_Tackin(&good);
  }
};

TEST_F(SideGamesEndToEnd, TradeThatSucceedsAndTradeThatFails) {
  g_pSelfData->m_character.m_record.money = 1000;
  Connect({
      Accept(),
      SendHdr(0, 201, 0, 0, 0,
              std::string{1, 3, 0} + CountedGood(101) + '\x01' + CountedGood(102) + '\x02' + CountedGood(103)),
      // The first trade: invitation, the good, the gold, the partner's good and gold, both
      // confirmations and the success.
      ExpectFrame(700, 1025, 0, 0, 0),
      SendHdr(0, 673, 0, 0, 0, "partner"),
      ExpectFrame(101, 1026, 0, 0, 1, "g101"),
      SendHdr(0, 675, 0, 0, 0),
      ExpectFrame(300, 1029, 0, 0, 0),
      SendHdr(300, 684, 700, 0, 0),
      SendHdr(0, 682, 0, 0, 0, CountedGood(201)),
      SendHdr(50, 686, 0, 0, 0),
      ExpectFrame(0, 1030, 0, 0, 1),
      SendHdr(0, 912, 0, 0, 1),
      SendHdr(1, 912, 0, 0, 2),
      ExpectFrame(0, 1030, 0, 0, 2),
      SendHdr(0, 687, 0, 0, 0),
      // The second: a good offered, gold, one good held back for a renewed confirmation, and
      // the server calls it off.
      ExpectFrame(701, 1025, 0, 0, 0),
      SendHdr(0, 673, 0, 0, 0, "second"),
      ExpectFrame(102, 1026, 0, 0, 1, "g102"),
      SendHdr(0, 675, 0, 0, 0),
      ExpectFrame(100, 1029, 0, 0, 0),
      SendHdr(100, 684, 600, 0, 0),
      ExpectFrame(0, 1030, 0, 0, 1),
      SendHdr(0, 681, 0, 0, 0),
      WaitClose(),
  });
  ASSERT_TRUE(Until([] { return Pack(47)[2].Wire().id == 103; })) << ServerErrors();

  g_pGameControl->SEND_Trade_Goin(700);
  EXPECT_EQ(Trade().m_nInviteFree, 0);
  ASSERT_TRUE(Until([&] { return FindCommand(776) != nullptr; })) << ServerErrors();
  EXPECT_EQ(Trade().m_nInviteFree, 1);
  EXPECT_STREQ(Trade().GetPartnerName(), "partner");
  EXPECT_EQ(FindCommand(776)->word, 1u);
  Offer(0);
  ASSERT_TRUE(Until([] { return Pack(11)[0].Wire().id == 101; })) << ServerErrors();
  EXPECT_TRUE(Pack(47)[0].IsEmpty());
  g_pGameControl->SEND_Trade_Money_Tackin(300, 0);
  ASSERT_TRUE(Until([] { return Trade().m_nPartnerGold == 50; })) << ServerErrors();
  EXPECT_EQ(Trade().m_nOwnGold, 300);
  EXPECT_EQ(g_pSelfData->m_character.m_record.money, 700u);
  EXPECT_EQ(Pack(12)[0].Wire().id, 201u);
  g_pGameControl->SEND_Trade_Ok(1);
  ASSERT_TRUE(Until([] { return Trade().m_nPartnerState == 2; })) << ServerErrors();
  EXPECT_EQ(Trade().m_nOwnState, 1);
  EXPECT_NE(Trade().m_dwTimeLineTick, 0u);
  g_pGameControl->SEND_Trade_Ok(2);
  ASSERT_TRUE(Until([&] { return commands_.back().id == 776 && commands_.back().word == 0; })) << ServerErrors();
  EXPECT_TRUE(Pack(11)[0].IsEmpty());
  EXPECT_TRUE(Pack(12)[0].IsEmpty());
  EXPECT_EQ(Trade().m_nOwnGold, 0);
  EXPECT_EQ(Trade().m_nPartnerState, 0);

  commands_.clear();
  g_pGameControl->SEND_Trade_Goin(701);
  ASSERT_TRUE(Until([&] { return FindCommand(776) != nullptr; })) << ServerErrors();
  Offer(1);
  ASSERT_TRUE(Until([] { return Pack(11)[0].Wire().id == 102; })) << ServerErrors();
  g_pGameControl->SEND_Trade_Money_Tackin(100, 0);
  ASSERT_TRUE(Until([] { return Trade().m_nOwnGold == 100; })) << ServerErrors();
  EXPECT_EQ(g_pSelfData->m_character.m_record.money, 600u);
  Trade().HoldBack(Pack(47)[2]);
  Pack(47)[2].SetId(0);
  g_pGameControl->SEND_Trade_Ok(1);
  ASSERT_TRUE(Until([&] { return commands_.back().id == 776 && commands_.back().word == 0; })) << ServerErrors();
  EXPECT_EQ(g_pSelfData->m_character.m_record.money, 700u);
  EXPECT_EQ(Pack(47)[0].Wire().id, 103u);  // the held-back good takes the first free record
  EXPECT_EQ(Pack(47)[1].Wire().id, 102u);  // the offered good goes back to its source
  EXPECT_TRUE(Pack(11)[0].IsEmpty());
  EXPECT_TRUE(Trade().GetHeldBack()[0].IsEmpty());
  EXPECT_EQ(Trade().m_nOwnGold, 0);
  FinishConversation();
}

TEST_F(SideGamesEndToEnd, ShopMallArenaHouseAndSideGames) {
  GetShopMgr().Clear();
  const auto shopName = [] {
    const ShopData& data = GetShopMgr().m_shopData.Get();
    return std::string(data.name, strnlen(data.name, sizeof data.name));
  };
  CPKMgr& arena = g_pSelfData->m_pkMgr;
  arena.Clear();
  g_RestaurantData.Clear();
  std::uint64_t now = 100000;
  platform::SetTickSource([&] { return now; });
  std::string shop(214, '\0');
  shop += '\0' + CountedGood(301) + '\0' + CountedGood(302);
  Connect({
      Accept(),
      // A player's shop and its name.
      SendHdr(0, 693, 2, 0, 0, shop),
      SendHdr(0, 949, 0, 0, 0x0106, "my shop"),
      // A mall prompt; the same item again 10 s and then 16 s later.
      SendHdr(0, 849, 5, 0, 0, "buy"),
      ExpectFrame(0, 1159, 0, 0, 0),
      SendHdr(0, 849, 5, 0, 0, "buy"),
      SendHdr(0, 1352, 1, 0, 0, "page"),
      ExpectFrame(0, 1159, 0, 0, 0),
      SendHdr(0, 849, 5, 0, 0, "buy"),
      // Arena lists with the arena flag, a query, then without it (each with its NPC number).
      SendHdr(0, 278, 2, 5, 0, "groups"),
      ExpectFrame(0, 279, 0x0201, 9, 0, "q"),
      ExpectFrame(0, 1304, 0, 0, 0),
      SendHdr(0, 278, 1, 6, 0, "singles"),
      SendHdr(0, 1303, 0, 0, 0, "info"),
      // House sub-codes, a garden and a restaurant message.
      SendHdr(0, 1428, 22, 0, 0, std::string("\x07\0\0\0", 4)),
      SendHdr(0, 1428, 37, 0, 0),
      SendHdr(0, 884, 501, 0, 0, "garden"),
      SendHdr(0, 886, 3, 0, 0, TlvItem(1, "kitchen")),  // the own restaurant's information
      ExpectFrame(0, 1428, 0, 0, 45),
      // Events.
      SendHdr(0, 837, 6, 0, 0),
      SendHdr(0, 1430, 3, 4, 1),
      SendHdr(0, 841, 8, 0, 0),
      ExpectFrame(0, 834, 3, 0, 0),
      WaitClose(),
  });
  ASSERT_TRUE(Until([&] { return shopName() == "my shop"; })) << ServerErrors();
  EXPECT_EQ(Pack(8)[1].Wire().id, 302u);
  EXPECT_EQ(CCtrlGoodIcon::PackMode(8), 2);
  ASSERT_TRUE(Until([&] { return Count(4414) == 1; })) << ServerErrors();
  now += 10000;
  g_pGameControl->SEND_DianQuan_Confirm();
  ASSERT_TRUE(Until([&] { return FindCommand(1318) != nullptr; })) << ServerErrors();
  EXPECT_EQ(Count(4414), 1);
  now += 6000;
  g_pGameControl->SEND_DianQuan_Confirm();
  ASSERT_TRUE(Until([&] { return Count(4414) == 2; })) << ServerErrors();

  ASSERT_TRUE(Until([&] { return FindCommand(870) != nullptr; })) << ServerErrors();
  g_pGameControl->SEND_QueryArena(1, 2, 9, "q", 1);
  g_pSelfData->m_helper.SetStatus(8, false);
  EXPECT_EQ(g_pGameControl->SEND_QueryArena(1, 2, 9, "q", 1), -1);
  g_pGameControl->SEND_Arena_Info(0, 0, 0);  // first not below last: nothing
  g_pGameControl->SEND_Arena_Info(0, 0, 0);
  MsgHeader bare{};
  bare.id = 1304;
  g_pGameControl->SendRequest(bare);
  ASSERT_TRUE(Until([&] { return FindCommand(3082) != nullptr; })) << ServerErrors();
  EXPECT_EQ(arena.m_group.m_wNpcNumber, 5);
  EXPECT_EQ(arena.m_single.m_wNpcNumber, 0);
  EXPECT_EQ(Count(869), 1);  // sub-code 2 closed the single-arena window; sub-code 1 was not taken

  ASSERT_TRUE(Until([] { return g_RestaurantData.GetRestaurant(true).m_bInfoReceived != 0; })) << ServerErrors();
  EXPECT_EQ(FindCommand(4368)->lParam, 7);
  EXPECT_EQ(FindCommand(4376)->word, 0u);
  g_pGameControl->SEND_HouseOper(45);

  g_pGameControl->SEND_Progress_Step(3, nullptr, 0);
  ASSERT_TRUE(Until([&] { return FindCommand(4413) != nullptr; })) << ServerErrors();
  EXPECT_EQ(FindCommand(4413)->lParam, 0x34010A);
  EXPECT_EQ(FindCommand(4388)->word, 1u);
  FinishConversation();
  g_RestaurantData.Clear();
}

TEST_F(SideGamesEndToEnd, MessengerAndATokenChallengeAnsweredThroughItsBox) {
  g_pGameData->SetCharName("Me");
  std::string challenge = "8765";
  const std::string bob = std::string("Bob") + std::string(13, '\0');
  const std::string kindOne("\x01\x00", 2);
  const std::string zeroWord(2, '\0');
  // Without the messenger library the state query goes unanswered; a relayed friend request is
  // answered at once with "not logged in", back to its sender.
  Connect({
      Accept(),
      SendHdr(0, 2827, 0, 0, 0),
      SendHdr(0, 2570, 0, 0, 0, bob + kindOne + kindOne + zeroWord + bob),
      ExpectFrame(0, 2570, 0, 0, 0, bob + kindOne + zeroWord + zeroWord + "Me" + std::string(14, '\0')),
      ExpectFrame(0, 2570, 0, 0, 0, std::string("friend") + std::string(10, '\0') + "hello"),
      SendHdr(0x100, 897, 0, 0, 0, challenge),
      ExpectFrame(0, 898, 0, 0, 0, "5678"),
      WaitClose(),
  });
  // The player's messenger message goes out after the client answered the relayed request.
  ASSERT_TRUE(Until([&] {
    const std::vector<ReceivedMessage> received = server_->Received();
    return std::any_of(received.begin(), received.end(), [](const ReceivedMessage& m) { return m.header.id == 2570; });
  })) << ServerErrors();
  g_pGameControl->SEND_Kebo_Msg("friend", "hello", 5);
  std::vector<tagMsgBoxInfo> boxes;
  ASSERT_TRUE(Until([&] {
    boxes = TakeBoxes();
    return !boxes.empty();
  })) << ServerErrors();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].strText.find("(8765)"), std::string::npos);
  // The box's OK (1606) hands the typed answer on as the word of its value, 1627, which sends it.
  EXPECT_EQ(boxes[0].nOkCmd, 1606);
  ASSERT_EQ(boxes[0].nOkValue, 1627);
  BoxAnswer ok;
  ok.id = boxes[0].nOkValue;
  ok.word = reinterpret_cast<WPARAM>("5678");
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, ok);
  EXPECT_NE(FindCommand(923), nullptr);
  FinishConversation();
}

}  // namespace
