// NPC talk menus, the NPC exchange forms and their results, the server's small forms, and the
// requests of both, checked byte for byte.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gamedata/ExchangeMenu.h"
#include "housing/FurUpgrade.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "protocol/ExchangeHelpers.h"
#include "render/Stream.h"
#include "support/ProtocolFixture.h"
#include "support/WireBytes.h"
#include "trade/TradeHelperNew.h"
#include "trade/YuanBaoMgr.h"

namespace {

using wirebytes::Bytes;

// The expected twelve header bytes: the value in the first four, then the message id and three
// words at offsets 6, 8 and 10. A body is appended to it for the comparison with a whole request.
std::string Hdr(std::int32_t value, WORD id, WORD p1, WORD p2, WORD p3) {
  const MsgHeader h{value, id, p1, p2, p3};
  return Bytes(&h, sizeof h);
}

// One good as it stands in a message. The record starts zeroed, so fields not set here have a
// known value, and the name is built from the id, "g5" for 5.
std::string ExchangeGood(DWORD id, DWORD price = 0, WORD dura = 0) {
  GoodWire wire{};
  wire.id = id;
  wire.price = price;
  wire.Dura = dura;
  wire.StdMode = 10;
  std::snprintf(wire.name, sizeof wire.name, "g%u", id);
  return Bytes(&wire, sizeof wire);
}

// Feeds server messages to the client and compares what comes out: the requests as raw bytes in
// requests_, and the commands to the root window in commands_. Both grow over a test, so a test
// clears them between its parts when it wants to see one message's effect.
class ExchangeMsgs : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    RecordRequests();
  }
  static CExchangeMenu& Menu() { return g_pGameData->m_exchangeMenus[0]; }
  // The bag's places are reached through the head of pack 47. A place with id 0 is empty.
  static CGoodRecord* Bag() { return CCtrlGoodIcon::FindPackHead(47); }
  static void FillBag() {
    // Ids 1000 to 1042, none of them 0, so no place is left for a good to return to.
    for (int i = 0; i < 43; ++i) Bag()[i].SetId(1000 + static_cast<DWORD>(i));
  }
  // Keeps the id and the word in the order sent. The second parameter is left out; tests that care
  // about it ask FindCommand.
  std::vector<std::pair<int, LPARAM>> Commands() const {
    std::vector<std::pair<int, LPARAM>> seen;
    for (const RootCommandSeen& c : commands_) seen.emplace_back(c.id, static_cast<LPARAM>(c.word));
    return seen;
  }
};

using Cmds = std::vector<std::pair<int, LPARAM>>;

TEST_F(ExchangeMsgs, TextMenusOpenTheTalkWindow) {
  Handle(Message(643, "商人/你好\\<买/@buy>", 77, 0, 5, 0));
  EXPECT_EQ(Menu().GetNpcId(), 77);
  EXPECT_EQ(Menu().m_wPortrait, 5);
  EXPECT_EQ(Menu().GetCommand(1, 0), "@buy");
  // The other windows get word 0 before the talk window opens with 1. The comparison covers the
  // order as well as the set.
  EXPECT_EQ(Commands(), (Cmds{{781, 0}, {782, 0}, {4404, 0}, {780, 1}, {813, 0}}));

  commands_.clear();
  CGoodRecord piece;  // the furniture piece used before the mouse's menu came
  piece.SetId(42);
  g_FurUpgradeState.SetPending(&piece);
  // The last parameter, 8011, makes this the upgrade menu: the talk window gets word 0 and command
  // 4404 opens the upgrade instead.
  Handle(Message(643, "t/x", 77, 0, 0, 8011));
  EXPECT_EQ(g_FurUpgradeState.TargetId(), 42u) << "the upgrade menu makes the pending piece the target";
  EXPECT_EQ(Commands(), (Cmds{{781, 0}, {782, 0}, {780, 0}, {813, 0}, {4404, 1}, {4404, 6}}));
  // The state is global and the piece is a local of this test, so both references are dropped
  // before it ends.
  g_FurUpgradeState.SetPending(nullptr);
  g_FurUpgradeState.SetTarget(nullptr);

  commands_.clear();
  Handle(Message(643, "t/<broken", 77));
  EXPECT_TRUE(commands_.empty()) << "a dialogue line without '>' ends the message";

  // A picture menu by key that is not cached asks for the picture.
  const DWORD key = 0x00450012;
  // With 2 as the first word the body is the key alone, without a picture. The request sends the
  // same four bytes back under the NPC's id.
  Handle(Message(643, Bytes(&key, 4), 78, 2));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0], Hdr(78, 977, 0, 0, 1) + Bytes(&key, 4));
}

// A picture menu by a key not kept asks for the picture; the picture that comes is kept under its
// key and shown; the same menu by key later shows at once, without asking again.
TEST_F(ExchangeMsgs, APictureMenuIsKeptAndShownAgainByItsKey) {
  CStream stream;
  g_pStream = &stream;
  const DWORD key = kFirstMappedId + 0x13;
  Handle(Message(643, Bytes(&key, 4), 78, 2, 3));
  ASSERT_EQ(requests_.size(), 1u) << "the picture is asked for";
  EXPECT_EQ(FindCommand(780), nullptr) << "the talk window waits for the picture";

  commands_.clear();
  // With 1 as the first word the picture's bytes follow the key. The other windows were dealt with
  // when the menu first came, so just the talk window's command is sent now.
  Handle(Message(643, Bytes(&key, 4) + "picture-bytes", 78, 1, 3));
  EXPECT_EQ(stream.FindMappedFile(key), 2) << "the picture is kept under its key";
  EXPECT_EQ(Menu().GetNpcId(), 78);
  EXPECT_EQ(Menu().m_dwPictureKey, key);
  EXPECT_EQ(Menu().m_bPictureFlag, 1);
  EXPECT_EQ(Menu().m_nDisplayMode, 1);
  EXPECT_EQ(Commands(), (Cmds{{780, 1}}));

  commands_.clear();
  requests_.clear();
  // An impossible mode is put in, so that the 1 found below must have been set by the next
  // message. The NPC id changes from 78 to 79 for the same reason.
  Menu().m_nDisplayMode = -1;
  Handle(Message(643, Bytes(&key, 4), 79, 2, 3));
  EXPECT_TRUE(requests_.empty()) << "a kept picture is not asked for";
  EXPECT_EQ(Menu().GetNpcId(), 79);
  EXPECT_EQ(Menu().m_nDisplayMode, 1);
  EXPECT_EQ(Commands(), (Cmds{{781, 0}, {782, 0}, {780, 1}}));
  // The stream is a local object, so the global pointer to it is taken back here.
  g_pStream = nullptr;
}

TEST_F(ExchangeMsgs, BuyMenusFillTheGoodsAndOptionLists) {
  // The third record is cut to 20 bytes. A record counts when it is there in full, so the list
  // ends after two and the cut one leaves no half-filled good.
  Handle(Message(645, ExchangeGood(1, 30) + ExchangeGood(2, 40) + ExchangeGood(3).substr(0, 20), 90, 3, 1, 0x0300));
  ASSERT_EQ(Menu().m_goodsMenu.size(), 2u) << "the third record runs past the message";
  EXPECT_EQ(Menu().GetNpcId(), 90);
  EXPECT_EQ(FindCommand(781)->lParam, 1);
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(18), 2) << "the buy menu is the NPC goods pack";

  // Here the goods become options: the durability of 949 is stored as 9, in hundreds, and the
  // second word parameter, 7, is kept as the option byte.
  Handle(Message(652, ExchangeGood(5, 10, 949), 0, 1, 7));
  ASSERT_EQ(Menu().m_optionList.size(), 1u);
  EXPECT_EQ(Menu().m_optionList[0].value, 9);
  EXPECT_EQ(Menu().m_bOptionByte, 7);

  // This form is text: name, value, price, item id and looks, a slash after each. The list is
  // replaced and not extended, as the entry from the message before is gone.
  Handle(Message(712, "毒药/1/2/3/4/半个/5/"));
  ASSERT_EQ(Menu().m_optionList.size(), 1u) << "an incomplete record ends the list";
  const MenuGoodsEntry& poison = Menu().m_optionList[0];
  EXPECT_EQ(poison.name, "毒药");
  EXPECT_EQ(poison.value, 1);
  EXPECT_EQ(poison.price, 2);
  EXPECT_EQ(poison.itemId, 3);
  EXPECT_EQ(poison.looks, 4);
}

TEST_F(ExchangeMsgs, BuyRequestsInThreeForms) {
  CGoodRecord* basket = CCtrlGoodIcon::FindPackHead(13);
  basket[0].SetId(21);
  basket[0].SetCount(3);
  basket[4].SetId(22);
  // The price uses all four bytes, so that the request below shows where each of them ends up.
  Handle(Message(645, ExchangeGood(31, 0x12345678), 90, 1, 1));
  g_pGameControl->SEND_Exchange_Buy_Ok(90, 8, 2, 0);
  g_pGameControl->SEND_Exchange_Buy_Ok(90, 31, 0, 0xAB);
  // The purchase before cleared the goods, so good 31 can no longer be found. The call returns a
  // negative number and sends nothing, which is why three requests are counted below.
  EXPECT_LT(g_pGameControl->SEND_Exchange_Buy_Ok(90, 31, 0, 0xAB), 0) << "the NPC goods were cleared";
  // The basket is filled again so that the third form starts from known contents, whatever the
  // calls before did to it.
  basket[0].SetId(21);
  basket[0].SetCount(3);
  basket[4].SetId(22);
  // Good id 0 stands for the whole basket.
  g_pGameControl->SEND_Exchange_Buy_Ok(90, 0, 0, 1);
  ASSERT_EQ(requests_.size(), 3u);
  const auto entry = [](DWORD id, WORD count) { return Bytes(&id, 4) + Bytes(&count, 2); };
  EXPECT_EQ(requests_[0], Hdr(90, 1014, 1, 0, 0) + entry(8, 2));
  // The price 0x12345678 is split over two words, 0x5678 and 0x1234, and the last argument
  // replaces the lowest byte: 0x56AB and 0x1234.
  EXPECT_EQ(requests_[1], Hdr(90, 1014, 1, 0x56AB, 0x1234) + entry(31, 0));
  // The first word is the number of goods. The empty places between 0 and 4 are skipped, and the
  // good without a count goes out as 1.
  EXPECT_EQ(requests_[2], Hdr(90, 1014, 2, 1, 0) + entry(21, 3) + entry(22, 1));
  EXPECT_TRUE(basket[0].IsEmpty());
}

// The mall's buy list goes out whole, the receiver and the gift message after it for options
// 1 and 2 only, and the list is emptied once sent.
TEST_F(ExchangeMsgs, BuyListPurchaseTakesTheMallsList) {
  const std::vector<BuyListEntry> list = {{41, 1, 3300, 1}, {42, 1, 3301, 1}};
  const std::string entries = Bytes(list.data(), 2 * sizeof(BuyListEntry));
  struct Case {
    int option;
    const char* text1;
    const char* text2;
    std::string tail;
  };
  // The zero byte separates the two texts, so it is there when a gift message follows; option 2
  // with an empty message ends right after the receiver. Options 0 and 3 leave out both texts even
  // though they are set.
  const Case cases[] = {
      {0, "甲", "hi", ""},
      {1, "甲", "hi", std::string("甲") + '\0' + "hi"},
      {2, "甲", "", "甲"},
      {3, "甲", "hi", ""},
  };
  CTradeHelper& mall = GetActiveMall();
  CGoodRecord* basket = CCtrlGoodIcon::FindPackHead(CTradeHelper::kBasketPack);
  ASSERT_NE(basket, nullptr);
  for (const Case& c : cases) {
    requests_.clear();
    // Filled anew for every case, because a sent purchase empties the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
      basket[i].SetId(list[i].goodId);
      basket[i].SetLooks(list[i].looks);
    }
    mall.SetBuyMode(c.option);
    mall.SetGiftTexts(c.text1, c.text2);
    mall.ConfirmPushcart();
    ASSERT_EQ(requests_.size(), 1u);
    MsgHeader sent;
    std::memcpy(&sent, requests_[0].data(), sizeof sent);
    EXPECT_EQ(sent.id, 1014);
    EXPECT_EQ(sent.at6, 2);
    // The option sits in the high byte above a fixed 1, so option 2 gives 0x0201.
    EXPECT_EQ(sent.at10, static_cast<WORD>(1 | c.option << 8));
    EXPECT_EQ(requests_[0].substr(sizeof sent), entries + c.tail) << c.option;
    EXPECT_EQ(mall.GetBuyListCount(), 0) << "emptied once sent";
  }
  requests_.clear();
  g_pGameControl->SEND_Exchange_Buy_New(90, 0, nullptr, nullptr);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0], Hdr(90, 1014, 0, 0, 1)) << "an empty list sends no goods";
  // Both helpers outlive the test, so the mode, texts and goods set here are cleared.
  GetTradeHelper().Clear();
  GetTradeHelperNew().Clear();
}

TEST_F(ExchangeMsgs, RepairSaleAndTheMoneyTrace) {
  g_pSelfData->m_character.m_record.money = 100;
  Menu().m_slot.SetId(55);
  Menu().m_nSlotValue = 3;
  FillBag();
  // The value is the money left after the repair and the first word the new durability. The money
  // therefore stands at 80 from here on, which is where the trace below starts.
  Handle(Message(669, "", 80, 1200, 1500));
  EXPECT_EQ(Menu().m_slot.Wire().id, 55u) << "a full bag keeps the repaired good in the slot";
  EXPECT_EQ(Menu().m_slot.Wire().Dura, 1200);
  EXPECT_EQ(Menu().m_nSlotValue, 0);
  // One free place is made, and the next message moves the waiting good from the slot into it.
  Bag()[7].SetId(0);
  Handle(Message(36, "", 0));
  EXPECT_EQ(Bag()[7].Wire().id, 55u);
  EXPECT_TRUE(Menu().m_slot.IsEmpty());

  Handle(Message(650, "", 0));
  EXPECT_EQ(g_pSelfData->m_character.m_record.money, 0u);
  EXPECT_EQ(install_.Read("tracegold0.log"), "MSG_Exchange_Buy_Ok: 80 -> 0\n");
  // The money is 0 already, so there is no fall and the log keeps its single line.
  Handle(Message(648, "", 0));
  EXPECT_EQ(install_.Read("tracegold0.log"), "MSG_Exchange_Buy_Ok: 80 -> 0\n") << "only a fall to 0 is traced";

  Handle(Message(651, "", 2));
  Handle(Message(641, "", -3));
  // 12345 carries two numbers: the 10000 selects the words shown, and the remaining 2345 is stored
  // as the forge percentage.
  Handle(Message(641, "", 12345));
  EXPECT_EQ(TakeAlertTexts(), (std::vector<std::string>{"您的武器锻造成功！", "不能携带更多的物品了！", "你的武器持久力不够！"}));
  EXPECT_EQ(Menu().m_nForgePercent, 2345);
}

TEST_F(ExchangeMsgs, FormsStorageAndReturns) {
  Handle(Message(646));
  Handle(Message(613, "", 0, 2));
  Handle(Message(34896, "托盘", 0, 0, 9, 13));
  // Each form empties the talk record's slot first, and an emptied good record refreshes the
  // skill windows.
  const Cmds refresh{{1305, 0}, {1301, 0}, {1306, 0}};
  Cmds forms;
  // The expected list is the three refreshes followed by the form's own command, once for each
  // message in the order sent: 1 for message 646, 5 for 613 and 13 from the last word of 34896.
  for (LPARAM form : {1, 5, 13}) {
    forms.insert(forms.end(), refresh.begin(), refresh.end());
    forms.emplace_back(782, form);
  }
  EXPECT_EQ(Commands(), forms);
  EXPECT_EQ(FindCommand(782)->lParam, reinterpret_cast<LPARAM>(g_pGameControl));
  EXPECT_EQ(Menu().m_trayText, "托盘");
  EXPECT_EQ(Menu().m_nTrayAllowance, 9);

  Handle(Message(704, ExchangeGood(61) + ExchangeGood(62), 0, 0, 0, 5));
  // The stored goods go into pack 9 in the order of the message, so the second record is at index
  // 1.
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(9)[1].Wire().id, 62u);
  EXPECT_EQ(commands_.back().id, 782);
  EXPECT_EQ(commands_.back().word, 7u) << "the storage form of kind 0";

  Bag()[2].SetId(71);
  Bag()[3].SetId(72);
  // Pairs of name and id. The goods are found by id; the names match nothing in the bag. The 0 in
  // the second pair stops the reading before 72 is reached.
  Handle(Message(709, "a/71/b/0/c/72/", 0, 0, 0, 3));
  EXPECT_TRUE(Bag()[2].IsEmpty());
  EXPECT_EQ(Bag()[3].Wire().id, 72u) << "a 0 id ends the list";
}

// The storage, taking-back, sale, repair, blessing and bad-good answers: each says its words and
// leaves the good of the form where it belongs: kept in the form, back in the bag or gone.
TEST_F(ExchangeMsgs, FormAnswersSayTheirWordsAndPlaceTheFormsGood) {
  // The three fates of the good in the form. An empty slot alone does not tell a returned good
  // from a lost one, so the bag is checked too.
  enum class Slot { kKept, kBackInTheBag, kEmptied };
  struct Case {
    const char* name;
    std::string message;
    std::vector<std::string> alerts;
    Slot slot;
  };
  const Case cases[] = {
      {"storage form", Message(700), {}, Slot::kEmptied},
      {"storage full", Message(702), {"您的仓库已满，不能再保管更多物品了。"}, Slot::kKept},
      {"taking back refused", Message(707), {"您不能取回物品"}, Slot::kKept},
      {"sale refused", Message(649), {"你不能卖这个物品！"}, Slot::kBackInTheBag},
      {"repair refused", Message(670), {"你不能修理这个物品！"}, Slot::kBackInTheBag},
      {"blessing failed", Message(37, "", 1), {"您的盔甲祝福失败！"}, Slot::kBackInTheBag},
      {"blessing done", Message(37, "", 0), {"您的盔甲祝福成功！"}, Slot::kBackInTheBag},
      {"bad good", Message(618, "", 0, 1), {}, Slot::kEmptied},
      {"good not bad", Message(618, "", 0, 2), {}, Slot::kKept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    commands_.clear();
    // With the bag empty a returned good lands in place 0, where the check below looks for it.
    for (int i = 0; i < 43; ++i) Bag()[i].SetId(0);
    Menu().m_slot.SetId(55);
    Handle(c.message);
    EXPECT_EQ(TakeAlertTexts(), c.alerts);
    EXPECT_EQ(Menu().m_slot.IsEmpty(), c.slot != Slot::kKept);
    EXPECT_EQ(Bag()[0].Wire().id, c.slot == Slot::kBackInTheBag ? 55u : 0u);
  }
  const RootCommandSeen* form = FindCommand(782);
  EXPECT_EQ(form, nullptr) << "only the storage form opens a form";
  commands_.clear();
  Handle(Message(700));
  ASSERT_NE(FindCommand(782), nullptr);
  EXPECT_EQ(FindCommand(782)->word, 3u) << "the storage form";
}

// Taking back removes the first stored entry of the good; the slot value is stored and a 0 frees
// the slot; the forge's experience notes the time a whole percent is lost.
TEST_F(ExchangeMsgs, TakenBackEntriesSlotValuesAndTheForgesExperience) {
  // Good 5 is stored twice, to show that one message removes one entry and not all that match. The
  // id is kept in values[2].
  for (const std::int32_t id : {5, 6, 5}) {
    StoredGoodEntry entry{};
    std::snprintf(entry.name, sizeof entry.name, "g%d", id);
    entry.values[2] = id;
    Menu().m_storedList.push_back(entry);
  }
  Handle(Message(705, "", 5));
  ASSERT_EQ(Menu().m_storedList.size(), 2u);
  EXPECT_EQ(Menu().m_storedList[0].values[2], 6) << "the first entry of the good went";
  EXPECT_EQ(Menu().m_storedList[1].values[2], 5);
  Handle(Message(705, "", 9));
  EXPECT_EQ(Menu().m_storedList.size(), 2u) << "a good not stored changes nothing";

  // Set by hand, so that the two messages show the difference: a value of 9 leaves the mark alone
  // and a value of 0 clears it.
  Menu().m_bSlotBusy = 1;
  Handle(Message(671, "", 9));
  EXPECT_EQ(Menu().m_nSlotValue, 9);
  EXPECT_EQ(Menu().m_bSlotBusy, 1);
  Handle(Message(671));
  EXPECT_EQ(Menu().m_nSlotValue, 0);
  EXPECT_EQ(Menu().m_bSlotBusy, 0) << "a value of 0 frees the slot";

  CCharacter& self = Self();
  DWORD& fall = g_pGameData->m_simpleData.m_dwForgeFallTick;
  struct Case {
    DWORD before;
    DWORD after;
    bool falls;
  };
  // 1,000 points to the next level: 50 % and 50 %, 50 % and 49 %, a gain.
  for (const Case c : {Case{505, 500, false}, Case{500, 499, true}, Case{500, 700, false}}) {
    SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
    self.m_record.expNext = 1000;
    self.m_record.exp = c.before;
    // The tick doubles as the flag: it is zeroed before the message, and any other value
    // afterwards means that a fall was noted.
    fall = 0;
    Handle(Message(43, "", static_cast<std::int32_t>(c.after)));
    EXPECT_EQ(self.m_record.exp, c.after);
    EXPECT_EQ(fall != 0, c.falls);
  }
  // The percentage cannot be worked out in 32 bits here. Times 100, 0xE0000000 wraps to 0x80000000
  // and 0xC0000000 to 0; both would be 0 % of 0xF0000000 and the fall would go unseen.
  self.m_record.expNext = 0xF0000000u;
  self.m_record.exp = 0xE0000000u;
  fall = 0;
  Handle(Message(43, "", static_cast<std::int32_t>(0xC0000000u)));
  EXPECT_EQ(self.m_record.exp, 0xC0000000u) << "read unsigned";
  EXPECT_NE(fall, 0u) << "93 % down to 80 %";
}

// A put answer prices or takes the good it names: in the NPC's goods for target 10 (0 takes it
// out and refreshes the icons), back from the basket into the bag for 0xFFFF, priced in the basket
// for any other target.
TEST_F(ExchangeMsgs, APutAnswerPricesOrTakesTheGoodOfItsTarget) {
  // Both halves of the id are non-zero, because the message carries it as two words, 0x0031 and
  // 0x0002. An answer that used just the low word would not find the good.
  const DWORD id = 0x00020031;
  const auto put = [&](std::int32_t value, WORD target) {
    Handle(Message(688, "", value, static_cast<WORD>(id & 0xFFFF), static_cast<WORD>(id >> 16), target));
  };
  // The NPC's goods are the goods of its last buy menu.
  CGoodRecord offered;
  offered.SetId(id);
  Menu().m_goodsMenu.push_back(offered);
  put(120, 10);
  EXPECT_EQ(Menu().m_goodsMenu.at(0).Wire().price, 120u);
  commands_.clear();
  put(0, 10);
  EXPECT_TRUE(Menu().m_goodsMenu.empty()) << "0 takes the good out of the NPC's goods";
  // The icons are told at once, since the pack they show has lost an entry.
  EXPECT_NE(FindCommand(CCtrlGoodIcon::kNtIconClick), nullptr);

  CGoodRecord* basket = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackSubmit);
  ASSERT_NE(basket, nullptr);

  basket[0].SetId(id);
  put(75, 3);
  EXPECT_EQ(basket[0].Wire().price, 75u);
  // The place to return to is remembered in the good itself, as pack and slot. It goes back to
  // place 4 although the places before it are empty as well.
  basket[0].SetSrcPack(CCtrlGoodIcon::kPackWholeBag);
  basket[0].SetSrcSlot(4);
  put(0, 0xFFFF);
  EXPECT_TRUE(basket[0].IsEmpty());
  EXPECT_EQ(Bag()[4].Wire().id, id) << "the good is back where it came from";
}

TEST_F(ExchangeMsgs, NpcBoxFunctionCodes) {
  struct Case {
    int code;
    Cmds commands;
  };
  const Case cases[] = {
      {3, {{789, 1}}},   {4, {{789, 5}}},    {5, {{881, 1}}},    {6, {{831, 2}}},    {8, {{834, 0}}},
      {9, {{883, 1}}},   {10, {{835, 1}}},   {11, {{838, 0}}},   {14, {{834, 2}}},   {17, {{834, 5}}},
      {18, {{843, 1}}},  {19, {{851, 1}}},   {20, {{854, 1}}},   {21, {{856, 1}}},   {22, {{860, 4}}},
      {23, {{859, 0}}},  {25, {{834, 6}}},   {26, {{867, 9}}},   {29, {{874, 1}}},   {30, {{854, 2}}},
      {31, {{874, 1}}},  {32, {{883, 1}}},   {33, {{884, 1}}},   {34, {{890, 1}}},   {35, {{893, 9}}},
      {37, {{893, 9}}},  {57, {{893, 9}, {2061, 1}}},           {65, {{893, 9}}},   {100, {{899, 1}}},
      {24, {{800, 1}, {800, 3}}},            {36, {{894, 2}, {894, 3}}},            {101, {{898, 1}}},
      {102, {{907, 1}}}, {103, {{903, 1}}},  {104, {{912, 1}}},  {105, {{4398, 0}, {4397, 1}}},
      {106, {{4397, 0}, {4398, 1}}},         {107, {{4402, 1}}}, {109, {{867, 2}}},  {110, {{4470, 2}}},
      {0, {}},           {111, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    commands_.clear();
    // The low byte is the function code and the high byte an extra number, 9 here; code 26 gives
    // 0x091A. Codes such as 26 and 35 pass the 9 on as the command's word, while the others send a
    // fixed one.
    Handle(Message(4627, "text", 0, static_cast<WORD>(c.code | 9 << 8)));
    EXPECT_EQ(Commands(), c.commands);
  }
  // The codes between 65 and 100 have no form; they are ignored without any command.
  for (int code = 66; code <= 99; ++code) {
    commands_.clear();
    Handle(Message(4627, "text", 0, static_cast<WORD>(code)));
    EXPECT_TRUE(commands_.empty()) << code;
  }
  CYuanBaoMgr& vouchers = GetYuanBaoMgr();
  vouchers.Clear();
  // The fields are separated by zero bytes, so the length is given: 2 + 2 + 3 + 4 + 1 = 12. The
  // literal is split because "\07" in one piece would be read as a single octal character.
  vouchers.InitData("4\0" "7\0" "10\0" "500\0" "0", 12);  // one offer
  ASSERT_EQ(vouchers.GetCount(), 1);
  commands_.clear();
  // Codes 27 and 12 open the same window, 841, in mode 1 and mode 0, and leave the offers alone.
  // Code 28 also sets mode 1 but clears the offers and opens 842.
  Handle(Message(4627, "", 0, 27));
  EXPECT_EQ(vouchers.GetMode(), 1);
  EXPECT_EQ(vouchers.GetCount(), 1) << "the offers stay";
  Handle(Message(4627, "", 0, 12));
  EXPECT_EQ(vouchers.GetMode(), 0);
  EXPECT_EQ(Commands(), (Cmds{{841, 1}, {841, 1}}));
  Handle(Message(4627, "", 0, 28));
  EXPECT_EQ(vouchers.GetMode(), 1);
  EXPECT_EQ(vouchers.GetCount(), 0) << "the list starts over";
  EXPECT_EQ(Commands().back(), (std::pair<int, LPARAM>{842, 1}));
  vouchers.Clear();

  // Codes 1 and 7 ask for text in the NPC's box: 1 for digits, 7 for a golden egg's number.
  Handle(Message(4627, "数量", 0, 1));
  // The text sent along is not shown; this box has its own prompt and a limit of 40.
  Handle(Message(4627, "ignored", 0, 7));
  const std::vector<tagMsgBoxInfo> asked = TakeBoxes();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].nOkCmd, 1571);
  EXPECT_EQ(asked[0].strText, "数量");
  EXPECT_EQ(asked[0].dwFlags, kMsgBoxCancel | kMsgBoxInput | kMsgBoxDigits);
  EXPECT_EQ(asked[1].nOkCmd, 1571);
  EXPECT_EQ(asked[1].strText, "请输入金蛋的序列号");
  EXPECT_EQ(asked[1].dwFlags, kMsgBoxCancel | kMsgBoxInput | kMsgBoxInputLimit);
  EXPECT_EQ(asked[1].nInputLimit, 40);
  // Here the high byte is the length limit of the input: 2 | 6 << 8 is 0x0602, code 2 with at most
  // 6.
  Handle(Message(4627, "金额", 0, 2 | 6 << 8));
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].nOkCmd, 1571);
  EXPECT_EQ(boxes[0].nInputLimit, 6);
  EXPECT_EQ(boxes[0].strText, "金额");
  commands_.clear();
  // 1,013 bytes of text and the 12 of the header make 1,025, one too many. Code 3 would otherwise
  // send command 789.
  Handle(Message(4627, std::string(1024 - 12 + 1, 'x'), 0, 3));
  EXPECT_TRUE(commands_.empty()) << "over 1,024 bytes is dropped";
}

TEST_F(ExchangeMsgs, ReturnResultsAndTheCommonDialog) {
  Handle(Message(38288, "无尾", 2, 255));
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"无尾"}) << "the text is shown from a terminated copy";
  Menu().m_slot.SetId(91);
  // Value 1 without the 255 empties the slot and the good is not put into the bag: the next good,
  // 92, still finds place 0 free.
  Handle(Message(38288, "", 1));
  EXPECT_TRUE(Menu().m_slot.IsEmpty());
  Menu().m_slot.SetId(92);
  Handle(Message(38288, "ok", 1, 255));
  EXPECT_TRUE(Menu().m_slot.IsEmpty());
  EXPECT_EQ(Bag()[0].Wire().id, 92u);

  CommonDlgHandOver seen{};
  std::string body;
  // The command passes the address of a hand-over record, so the record and its bytes are copied
  // while the command runs and compared afterwards.
  root_->SetCommandObserver([&](int id, WPARAM wParam, LPARAM) {
    if (id != kCmdCommonDlg) return;
    seen = *reinterpret_cast<const CommonDlgHandOver*>(wParam);
    body.assign(reinterpret_cast<const char*>(seen.data), static_cast<std::size_t>(seen.length));
  });
  Handle(Message(2812, "dlg", 44));
  EXPECT_EQ(seen.dialogId, 44);
  EXPECT_EQ(body, "dlg");
}

TEST_F(ExchangeMsgs, FormAnswers) {
  g_pGameControl->SEND_Npc_Msgbox(5, "abc", 0);
  g_pGameControl->SEND_Message_Submit(5, 2, 0, "hi");
  // Both refusals, the text of 8,192 bytes and the result of length 0, return a negative number
  // and send nothing: eight calls make six requests.
  EXPECT_LT(g_pGameControl->SEND_Message_Submit(5, 2, 0, std::string(8192, 'x').c_str()), 0);
  EXPECT_LT(g_pGameControl->SEND_Common_Dlg_Result(1, "x", 0), 0);
  g_pGameControl->SEND_Common_Dlg_Result(1, "xy", 2);
  g_pGameControl->SEND_Image_Check_Result(3);
  g_pGameControl->SEND_Select_Player(4, "n", 0);
  g_pGameControl->SEND_Exchange_Buy_Kind_Ok(6, 1, 2, 3, 4);
  ASSERT_EQ(requests_.size(), 6u);
  const DWORD three = 3;
  EXPECT_EQ(requests_[0], Hdr(5, 26769, 0, 0, 0) + "abc");
  EXPECT_EQ(requests_[1], Hdr(5, 26737, 0, 2, 0) + "hi");
  EXPECT_EQ(requests_[2], Hdr(1, 2015, 0, 0, 0) + "xy");
  // The answer travels as a four-byte number in the body; the header's value stays 0.
  EXPECT_EQ(requests_[3], Hdr(0, 1301, 0, 0, 0) + Bytes(&three, 4));
  EXPECT_EQ(requests_[4], Hdr(0, 833, 4, 0, 0) + "n");
  // The third and fourth arguments share a word, 2 in the low byte and 3 in the high byte, which
  // gives 0x0302.
  EXPECT_EQ(requests_[5], Hdr(6, 1015, 1, 0x0302, 4));
}

}  // namespace

namespace {

TEST_F(ExchangeMsgs, BoxAnswersTalkToTheCurrentNpc) {
  Menu().SetNpcId(5);
  // Plays the player's answer to a message box: the id says which box it was, the kind which way
  // the answer takes. The receiver is the menu's current NPC, set to 5 above.
  const auto answer = [&](int id, BoxAnswerKind kind, const char* input = "") {
    BoxAnswer a;
    a.id = id;
    a.input = input;
    RunBoxAnswer(*root_, kind, a);
  };
  root_->SetBlessText("祝福");
  answer(1556, BoxAnswerKind::kRootOk);
  answer(1571, BoxAnswerKind::kQueued, "77");
  // An empty input to box 1573 sends nothing, so the six answers make five requests.
  answer(1573, BoxAnswerKind::kRootInput, "");
  answer(1573, BoxAnswerKind::kRootInput, "88");
  answer(1584, BoxAnswerKind::kRootOk);
  answer(1589, BoxAnswerKind::kQueued);
  ASSERT_EQ(requests_.size(), 5u);
  EXPECT_EQ(requests_[0], Hdr(5, 26737, 0, 2, 0) + "祝福");
  EXPECT_EQ(requests_[1], Hdr(5, 26769, 0, 0, 0) + "77");
  EXPECT_EQ(requests_[2], Hdr(5, 26769, 0, 0, 0) + "88") << "1573 sends only what was typed";
  // What was typed into box 1573 also replaces the blessing text set at the start.
  EXPECT_EQ(root_->GetBlessText(), "88");
  EXPECT_EQ(requests_[3], Hdr(5, 1011, 0, 0, 0) + "@@guildcancel\r");
  EXPECT_EQ(requests_[4], Hdr(5, 1014, 0, 0, 0)) << "the basket, empty here";
}

}  // namespace
