// A conversation with the scripted game server about goods: the package snapshot fills every
// pack, a move and a use go out as 1000 and come back as 601, 200, 202 and 945; the player
// addresses an NPC, follows a menu link, buys, sells and repairs; the server's forms (an edit
// box, a guide code, a result text) and the forge and storage forms run through their replies.
// Every request is checked byte for byte by the server.
#include <cstring>

#include "gamedata/ExchangeMenu.h"
#include "items/CtrlGoodIcon.h"
#include "platform/Time.h"
#include "support/ProtocolFixture.h"
#include "support/ScriptSteps.h"
#include "world/SelfHelper.h"

using namespace testserver;

namespace {

using wirebytes::Bytes;
using wirebytes::U16;
using wirebytes::U32;
using scriptsteps::ExpectFrame;
using scriptsteps::SendHdr;

std::string DurableGood(DWORD id, WORD stdMode, WORD count, DWORD price = 0, DWORD kind = 0) {
  GoodWire wire{};
  wire.kind = kind;
  wire.id = id;
  wire.StdMode = stdMode;
  wire.count = count;
  wire.price = price;
  wire.Dura = 1000;
  wire.DuraMax = 5000;
  std::snprintf(wire.name, sizeof wire.name, "g%u", id);
  return Bytes(&wire, sizeof wire);
}

std::string Group(int code, int slot, const std::string& wire) {
  return std::string{static_cast<char>(code), 1, static_cast<char>(slot)} + wire;
}

class NpcTradeEndToEnd : public ProtocolTest {
 protected:
  static constexpr std::int32_t kNpc = 900;
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    ProtocolTest::TearDown();
  }
  static CGoodRecord* Pack(int pack) { return CCtrlGoodIcon::FindPackHead(pack); }
  static CExchangeMenu& Menu() { return g_pGameData->m_exchangeMenus[0]; }
  static int BagSlotOf(DWORD id) {
    for (int i = 0; i < 43; ++i)
      if (Pack(47)[i].Wire().id == id) return i;
    return -1;
  }
  bool Until(const std::function<bool()>& done) { return PumpPastHold(done); }
  std::string Errors() const { return ServerErrors(); }
};

TEST_F(NpcTradeEndToEnd, PacksMovesTalkTradeAndForms) {
  g_pSelfData->m_character.m_record.money = 1000;
  const std::string snapshot = Group(1, 0, DurableGood(101, 255, 5)) + Group(1, 1, DurableGood(102, 10, 1)) +
                               Group(4, 0, DurableGood(201, 10, 1)) + Group(2, 0, DurableGood(301, 10, 1)) +
                               Group(3, 0, DurableGood(401, 0, 0, 0, 1)) + Group(5, 0, DurableGood(501, 10, 1)) +
                               Group(7, 0, DurableGood(701, 10, 1)) + Group(8, 0, DurableGood(801, 10, 1)) +
                               Group(30, 0, DurableGood(3001, 10, 1)) + Group(31, 0, DurableGood(3101, 10, 1));
  const WORD countPatch[3] = {2, static_cast<WORD>(offsetof(GoodWire, count)), 4};
  const DWORD price = 0x00000150;
  Script script = {
      Accept(),
      SendHdr(0, 201, 0, 0, 0, snapshot),
      // The bag's sword onto equipment slot 1: the server agrees and places it.
      ExpectFrame(102, 1000, 0x0401, 0x0101, 0),
      SendHdr(102, 601, 0x0401, 0, 0),
      SendHdr(0, 200, 4, 0, 1, DurableGood(102, 10, 1)),
      // One use of the stack: refused, the stack stays where it lies; then pack 7's good leaves and the
      // stack is patched.
      ExpectFrame(101, 1000, 0xFD01, 1, 0, U32(1) + U16(1) + U32(0)),
      SendHdr(101, 601, 0xFD01, 0, 2),
      SendHdr(701, 202, 0, 0, 0),
      SendHdr(101, 945, 1, 0, 0, Bytes(countPatch, sizeof countPatch)),
      // The NPC: its menu, a link, its buy menu and a purchase.
      ExpectFrame(kNpc, 1010, 0, 0, 0),
      SendHdr(kNpc, 643, 0, 0, 0, "商人/欢迎光临\\<买东西/@buy>\\<修理/@repair>"),
      ExpectFrame(kNpc, 1011, 0, 0, 0, "@buy"),
      SendHdr(kNpc, 645, 1, 1, 0, DurableGood(1001, 10, 1, price)),
      ExpectFrame(kNpc, 1014, 1, 0x0100, 0, U32(1001) + U16(0)),
      SendHdr(950, 650, 0, 0, 0),
      SendHdr(0, 200, 1, 1, 0, DurableGood(1001, 10, 1)),
      // Selling it: the sale form, the good put in, the money and the good's removal.
      ExpectFrame(kNpc, 1011, 0, 0, 0, "@sell"),
      SendHdr(0, 646, 0, 0, 0),
      ExpectFrame(kNpc, 1056, 0, 0, 1, U32(1001) + U16(1)),
      SendHdr(30, 647, 0, 0, 0),
      SendHdr(980, 648, 0, 0, 0),
      // Repairing the sword: the repaired good goes back into the bag.
      ExpectFrame(kNpc, 1011, 0, 0, 0, "@repair"),
      SendHdr(0, 668, 0, 0, 0),
      ExpectFrame(kNpc, 1056, 0, 0, 2, U32(102) + U16(1)),
      SendHdr(900, 669, 5000, 5000, 0),
      // The server's forms: an edit box answered, a guide code and a result text.
      SendHdr(kNpc, 4627, 1, 0, 0, "请输入数量"),
      ExpectFrame(kNpc, 26769, 0, 0, 0, "12"),
      SendHdr(0, 4627, 57 | 3 << 8, 0, 0),
      SendHdr(2, 38288, 255, 0, 0, "完成了"),
      // Forging: the forge form, the percent and the result that gives the good back.
      SendHdr(0, 613, 1, 0, 0),
      ExpectFrame(kNpc, 1056, 0, 0, 4, U32(201) + U16(1)),
      SendHdr(75, 641, 0, 0, 0),
      SendHdr(0, 36, 0, 0, 0),
      // Taking back from storage.
      SendHdr(0, 704, 0, 0, 1, DurableGood(6001, 10, 1)),
      WaitClose(),
  };
  StartServer(std::move(script));
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << Errors();

  ASSERT_TRUE(Until([] { return Pack(47)[1].Wire().id == 102; })) << Errors();
  EXPECT_EQ(Pack(4)[0].Wire().id, 201u);
  EXPECT_EQ(Pack(2)[0].Wire().id, 301u);
  EXPECT_EQ(Pack(3)[0].Wire().id, 401u);
  EXPECT_EQ(Pack(5)[0].Wire().id, 501u);
  EXPECT_EQ(Pack(7)[0].Wire().id, 701u);
  EXPECT_EQ(Pack(8)[0].Wire().id, 801u);
  EXPECT_EQ(g_pSelfData->GetGoodsPack(7)[0].Wire().id, 3001u);
  EXPECT_EQ(Pack(31)[0].Wire().id, 3101u);

  // The icons take a moved good off its cell before they ask.
  CGoodRecord moved;
  moved.Copy(Pack(47)[1]);
  Pack(47)[1].SetId(0);
  g_pGameControl->SEND_Use_Item(&moved, 47, 1, 4, 1, 0, 0, 0);
  ASSERT_TRUE(Until([] { return Pack(4)[1].Wire().id == 102 && !g_pSelfData->m_helper.CheckSubmit(); })) << Errors();

  g_pGameControl->SEND_Use_Item(&Pack(47)[0], 47, 0, CGameControl::kPackUse, 0, 1, 1, 0);
  ASSERT_TRUE(Until([] { return Pack(47)[0].Wire().count == 4; })) << Errors();
  EXPECT_TRUE(Pack(7)[0].IsEmpty());

  g_pGameControl->SEND_Exchange_Goin(kNpc);
  ASSERT_TRUE(Until([] { return Menu().GetCommand(1, 0) == "@buy"; })) << Errors();
  EXPECT_EQ(Menu().m_title, "商人");
  g_pGameControl->SEND_Exchange_Menu_Click(kNpc, Menu().GetCommand(1, 0).c_str());
  ASSERT_TRUE(Until([] { return Menu().m_goodsMenu.size() == 1; })) << Errors();
  g_pGameControl->SEND_Exchange_Buy_Ok(kNpc, 1001, 0, 0);
  ASSERT_TRUE(Until([] { return BagSlotOf(1001) >= 0; })) << Errors();
  EXPECT_EQ(g_pSelfData->m_character.m_record.money, 950u);

  g_pGameControl->SEND_Exchange_Menu_Click(kNpc, "@sell");
  ASSERT_TRUE(Until([&] { return FindCommand(782) != nullptr; })) << Errors();
  CGoodRecord& sold = Pack(47)[BagSlotOf(1001)];
  Menu().m_slot.Copy(sold);
  sold.SetId(0);
  g_pGameControl->SEND_Exchange_Put_Good(kNpc, 1, 1001, 1);
  ASSERT_TRUE(Until([] { return g_pSelfData->m_character.m_record.money == 980; })) << Errors();
  EXPECT_TRUE(Menu().m_slot.IsEmpty());
  EXPECT_EQ(BagSlotOf(1001), -1);

  g_pGameControl->SEND_Exchange_Menu_Click(kNpc, Menu().GetCommand(2, 0).c_str());
  ASSERT_TRUE(Until([&] { return commands_.back().id == 782 && commands_.back().word == 2; })) << Errors();
  Menu().m_slot.Copy(Pack(4)[1]);
  Pack(4)[1].SetId(0);
  g_pGameControl->SEND_Exchange_Put_Good(kNpc, 2, 102, 1);
  ASSERT_TRUE(Until([] { return BagSlotOf(102) >= 0; })) << Errors();
  EXPECT_EQ(Pack(47)[BagSlotOf(102)].Wire().Dura, 5000);
  EXPECT_EQ(g_pSelfData->m_character.m_record.money, 900u);

  ASSERT_TRUE(Until([&] { return !TakeBoxes().empty(); })) << Errors();
  g_pGameControl->SEND_Npc_Msgbox(Menu().GetNpcId(), "12", 0);
  ASSERT_TRUE(Until([&] { return FindCommand(2061) != nullptr && commands_.back().id == 782; })) << Errors();
  EXPECT_NE(FindCommand(893), nullptr);
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"完成了"});
  Menu().m_slot.Copy(Pack(4)[0]);
  Pack(4)[0].SetId(0);
  g_pGameControl->SEND_Exchange_Put_Good(kNpc, 4, 201, 1);
  ASSERT_TRUE(Until([] { return BagSlotOf(201) >= 0 && CCtrlGoodIcon::FindPackHead(9)[0].Wire().id == 6001; }))
      << Errors();
  EXPECT_EQ(Menu().m_nForgePercent, 75);
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"您的武器锻造成功！"});

  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << Errors();
}

}  // namespace
