// The wardrobe and the pet windows against the scripted game server: the wardrobe asked for,
// its menu, compressed items and opening; a bag item put in; a pet trade reply opening the
// trade window whose OK sends its body; another player's pet shown; and a pet stall bought from.
#include <cstring>

#include "gamedata/ExchangeMenu.h"
#include "items/ClothesMgr.h"
#include "items/ClothesWnd.h"
#include "items/PetServiceWnds.h"
#include "items/PetStallWnds.h"
#include "protocol/WardrobePetLink.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "support/WireBytes.h"
#include "ui/ButtonS.h"

using namespace testserver;

namespace {

using wirebytes::U16;
using wirebytes::U32;

constexpr DWORD kPetId = 900;
constexpr DWORD kStallPet = 901;

std::string WardrobeGood(DWORD id, WORD stdMode, const char* name = "", WORD count = 0, DWORD kind = 0) {
  GoodWire wire{};
  wire.id = id;
  wire.kind = kind;
  wire.StdMode = stdMode;
  wire.count = count;
  std::strncpy(wire.name, name, sizeof wire.name - 1);
  return std::string(reinterpret_cast<const char*>(&wire), sizeof wire);
}

Step SendWith(WORD id, std::int32_t value, WORD p1, WORD p2, std::string body = {}) {
  MsgHeader header{};
  header.value = value;
  header.id = id;
  header.at6 = p1;
  header.at8 = p2;
  return SendMessage(header, std::move(body));
}

Step ExpectWith(WORD id, std::optional<std::string> body, HeaderCheck check) {
  Step step = Expect(id, std::move(body));
  step.check = std::move(check);
  return step;
}

class PetWardrobeEndToEnd : public KitScreenFixture<ProtocolTest> {
 protected:
  static constexpr const char* kConnectText = "**acc/Hero/12/20031111/0";
  static constexpr std::int32_t kOwnId = 4242;
  void SetUp() override {
    KitScreenFixture::SetUp();
    InstallWardrobePetLink();  // the fixture's tear-down empties the services table
    g_pSelfData->m_character.m_record.id = kOwnId;
    g_pGameData->SetAccountName("acc");
    g_pGameData->SetCharName("Hero");
    g_pGameData->SetLoginTicket(12);
  }
  void TearDown() override {
    KitScreenFixture::TearDown();
    g_ClothesMgr.ParseMenu(nullptr, 0);
  }
  std::string Errors() const { return ServerErrors(); }
  // The first message the server received with this id and first two parameters, or null.
  const ReceivedMessage* Received(WORD id, WORD p1, WORD p2) const {
    for (const ReceivedMessage& message : server_->Received())
      if (message.header.id == id && message.header.at6 == p1 && message.header.at8 == p2) return &message;
    return nullptr;
  }
};

TEST_F(PetWardrobeEndToEnd, WardrobeOpensAndTakesABagItem) {
  const std::string menu = TlvItem(10, U32(1)) + TlvItem(12, "上衣");
  const std::string items = TlvItem(10, U32(1)) + TlvItem(13, U16(2)) + TlvItem(1, WardrobeGood(51, 28, "衣")) +
                            TlvItem(1, WardrobeGood(52, 28, "裙"));
  StartServer({Accept(),
               ExpectConnect(kConnectText),
               ExpectWith(291, std::nullopt, {kOwnId, 0, 0, {}, {}}),
               SendWith(291, 0, 64, 0, menu),
               SendWith(291, 0, 65, 0, Deflated(items)),
               SendWith(291, kOwnId, 66, 0),
               ExpectWith(1000, std::nullopt, {7, {}, {}, {}, {}}),
               WaitClose()});
  EnterGameStage();
  CGoodRecord& bagItem = CCtrlGoodIcon::FindPackHead(1)[3];
  bagItem.SetId(7);
  bagItem.SetStdMode(29);
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << Errors();
  g_pGameControl->SEND_ClothesWndOper(kOwnId, 0, 0);
  ASSERT_TRUE(Pump([&] { return Find<CClothesWnd>() != nullptr; })) << Errors();
  CClothesWnd* window = Find<CClothesWnd>();
  EXPECT_EQ(g_ClothesMgr.GetItemCount(), 2);
  EXPECT_EQ(g_ClothesMgr.GetOwnerId(), 0u);  // the own id opens the own wardrobe
  ASSERT_NE(window->GetShelf(1)->GetGood(), nullptr);
  EXPECT_EQ(window->GetBagCount(), 1);
  screen_->ClickOn(window->GetPutIn(0));
  ASSERT_TRUE(Pump([&] { return Received(1000, 0x2001, 3) != nullptr; })) << Errors();  // packs 1 and 32, slot 3
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << Errors();
}

TEST_F(PetWardrobeEndToEnd, PetTradeOtherPetAndStallFollowTheServer) {
  CGoodRecord& pet = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackPetSlot)[0];
  pet.SetId(kPetId);
  pet.SetKind(1);
  pet.SetPetState(1);
  g_pSelfData->m_character.m_record.petId = kPetId;
  g_pSelfData->m_character.m_record.money = 1000;
  g_pSelfData->m_character.m_record.petLoadLimit = 10;
  std::string otherPet = WardrobeGood(77, 0, "旺财", 0, 1);
  otherPet[78] = 5;  // a pet kind
  otherPet += std::string("Owner\0\0\0\0\0\0\0\0\0\0\0", 16) + std::string(16, '\0');
  const std::string tradeBody = U32(0) + std::string("药水", 4) + std::string(12, '\0') + U32(2);
  const std::string buyBody = U32(301) + U32(1);
  std::string stallNote(24, '\0');
  stallNote[20] = 9;
  StartServer({Accept(),
               ExpectConnect(kConnectText),
               // The bag that opens beside the trade window reports itself and asks for its grid.
               On(1538, Send(172)),
               On(1799, Send(172)),
               SendWith(3603, 0, 0, 4, WardrobeGood(300, 10, "药水")),
               // The pack skill is not active yet: the trade window asks for it first.
               ExpectWith(1299, std::nullopt, {kPetId, 1, 1, {}, {}}),
               ExpectWith(1299, tradeBody, {kPetId, 5, 4, {}, {}}),
               SendWith(26712, 0, 0, 0, otherPet),
               SendWith(3603, static_cast<std::int32_t>(kStallPet), 0, 251, stallNote),
               ExpectWith(1299, buyBody, {static_cast<std::int32_t>(kStallPet), 4, 252, 9, {}}),
               WaitClose()});
  EnterGameStage();
  // Two frames before the trade window opens: the pet monitor notes the pet as the current one,
  // and the change it saw is taken (a change closes the pet service window).
  for (int frame = 0; frame < 2; ++frame) root_->Draw();
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << Errors();

  // The trade reply: the NPC list holds its good and the trade window opens.
  ASSERT_TRUE(Pump([&] { return root_->m_pPetMiscWnd != nullptr; })) << Errors();
  auto* trade = dynamic_cast<CPetTradeWndQ*>(root_->m_pPetMiscWnd);
  ASSERT_NE(trade, nullptr);
  ASSERT_EQ(g_pGameData->m_exchangeMenus[0].m_goodsMenu.size(), 1u);
  CGoodRecord& wanted = CCtrlGoodIcon::FindPackHead(13)[0];
  wanted.SetId(300);
  wanted.SetStdMode(10);
  wanted.SetCount(2);
  wanted.SetName("药水");
  CCtrlGoodIcon::PackCount(13) = 1;
  trade->TrackPet();
  screen_->ClickOn(trade->GetOkButton());

  // Another player's pet.
  ASSERT_TRUE(Pump([&] { return Find<COtherPetWndQ>() != nullptr; })) << Errors();
  EXPECT_STREQ(g_pClientData->GetSingleGood().Wire().name, "旺财");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_pClientData->m_viewedPetDetail)), "Owner");

  // The stall of another pet: a good bought from it.
  ASSERT_TRUE(Pump([&] { return Find<COPetSaleWndS>() != nullptr; })) << Errors();
  COPetSaleWndS* stall = Find<COPetSaleWndS>();
  EXPECT_EQ(stall->GetSellerWord(), 9);
  root_->Draw();  // the trade window its OK closed leaves, emptying the list pack the stall shares
  CGoodRecord& bought = CCtrlGoodIcon::FindPackHead(13)[0];
  bought.SetId(301);
  bought.SetCount(0);
  bought.SetSrcPack(19);
  CCtrlGoodIcon::PackCount(13) = 1;
  screen_->ClickOn(stall->GetOkButton());

  ASSERT_TRUE(Pump([&] { return Received(1299, 4, 252) != nullptr; })) << Errors();
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << Errors();
}

}  // namespace
