// The restaurant replies as the message handler hands them to the restaurant state (through
// the protocol services slot), the restaurant requests on the wire, and a scripted visit of
// the test server through the game's handler of 886.
#include <algorithm>
#include <cstring>

#include "RestaurantEndToEnd.h"
#include "RestaurantTables.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantServices.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "support/ProtocolFixture.h"
#include "support/WireBytes.h"
#include "ui/AutoTip.h"
#include "ui/TimerMsg.h"

using namespace testserver;

namespace {

using restaurant_script::kRestaurantMsg;
// The server jump's success: the client changes maps.
constexpr WORD kMapJumpSuccess = 708;

using wirebytes::Bytes;
using wirebytes::U16;
using wirebytes::U32;
using wirebytes::V;

// An employee record: id, name, position, talent, attributes (选料, 刀工, 调味, 火候, 体力),
// stamina, recipe slots.
std::string Employee(DWORD id, const char* name, BYTE position, DWORD stamina = 100,
                     std::vector<WORD> recipes = {}) {
  std::string record(309, '\0');
  std::memcpy(&record[0], &id, 4);
  std::memcpy(&record[4], name, std::strlen(name));
  std::memcpy(&record[31], &stamina, 4);
  for (int i = 0; i < 5; ++i) record[static_cast<std::size_t>(36 + 4 * i)] = 40;
  for (std::size_t i = 0; i < recipes.size(); ++i) std::memcpy(&record[66 + 2 * i], &recipes[i], 2);
  record[94] = static_cast<char>(position);
  record[95] = 30;
  return record;
}

std::string MenuEntry(WORD dish, WORD percent, DWORD chef, BYTE onOffer, BYTE forPlayers) {
  MenuEntryWire entry{dish, percent, chef, 1, onOffer, 0, forPlayers};
  return Bytes(entry);
}

std::string Stock(std::vector<std::pair<WORD, DWORD>> entries) {
  std::string body;
  for (const auto& [id, count] : entries) body += Bytes(StockEntry{id, count});
  return body;
}

// The table body of the sample restaurant: table 1 with NPC 1 eating dishes 1001 and 1002.
const std::string kTableBody("\x01\x01\x00\x02\x58\x02\x00\x00\x96\x00\xE9\x03\xEA\x03\x01\x00", 16);

class RestaurantMsgs : public ProtocolTest {
 protected:
  static constexpr char kOwnName[] = "Alice";
  void SetUp() override {
    ProtocolTest::SetUp();
    InstallRestaurantServices();  // the fixture empties the services after every test
    ASSERT_TRUE(g_XmlRestaurantMgr.LoadXmlText(datakit::BuildRestaurantMgrXml()));
    std::strcpy(g_pSelfData->m_character.m_record.characterName, kOwnName);
    g_RestaurantData.Clear();
    g_RestaurantEmloyeeEquipMgr.Clear();
    root_->SetCommandObserver([this](int id, WPARAM word, LPARAM lParam) {
      if (id == CRestaurantData::kRestaurantWnd) notices_.push_back(static_cast<int>(word));
      commands_.push_back(RootCommandSeen{id, word, lParam, {}});
    });
  }
  void TearDown() override {
    g_AutoTip.RemoveAll();
    while (g_TimerMsgMgr.GetCount() != 0) g_TimerMsgMgr.Update();
    // What the session keeps beside the restaurants themselves, for the tests after this one.
    g_RestaurantData.m_bSeatRequested = g_RestaurantData.m_bLeftSeat = g_RestaurantData.m_bOrdered = 0;
    for (std::vector<RankEntry>& ranks : g_RestaurantData.m_ranks) ranks.clear();
    g_RestaurantData.m_champions.clear();
    g_RestaurantData.m_friends.clear();
    g_RestaurantEmloyeeEquipMgr.Clear();
    ProtocolTest::TearDown();
  }
  // A reply: sub-type at +6, first parameter at +8, second at +10, through the message handler.
  void Reply(WORD sub, const std::string& body = {}, std::int32_t value = 0, WORD p8 = 0, WORD p10 = 0) {
    Handle(Message(kRestaurantMsg, body, value, sub, p8, p10));
  }
  void OwnRestaurant(const std::string& items) {
    Reply(1, kOwnName);
    Reply(3, items);
  }
  CRestaurant& Own() { return g_RestaurantData.GetRestaurant(true); }

  std::vector<int> notices_;
};

TEST_F(RestaurantMsgs, EnteringDecidesWhichRestaurantIsShown) {
  Own().m_info.level = 5;
  Reply(1, "Bob");
  EXPECT_FALSE(g_RestaurantData.IsOwnShown());
  EXPECT_EQ(V(Own().GetInfo().level), 5);  // the own record stays while visiting
  EXPECT_EQ(notices_, (std::vector<int>{1, 100}));
  Reply(1, kOwnName);
  EXPECT_TRUE(g_RestaurantData.IsOwnShown());
  EXPECT_EQ(V(Own().GetInfo().level), 0);  // cleared before the new data arrives
  // An empty body leaves the decision as it was; the window still opens and rebuilds.
  Reply(1, "Bob");
  notices_.clear();
  Reply(1);
  EXPECT_FALSE(g_RestaurantData.IsOwnShown());
  EXPECT_EQ(notices_, (std::vector<int>{1, 100}));
  // No restaurant: a tip, nothing else.
  notices_.clear();
  Reply(1, {}, 0, 1);
  EXPECT_TRUE(notices_.empty());
  EXPECT_FALSE(g_RestaurantData.IsOwnShown());
}

TEST_F(RestaurantMsgs, AWholeRestaurantFillsInfoEmployeesAndTables) {
  RestaurantInfo info{};
  info.level = 3;
  info.npcCounters[1] = 7;
  std::strcpy(info.name, "小馆");
  const std::string items = TlvItem(1, Bytes(info)) + TlvItem(2, Employee(9, "厨子", 1)) + TlvItem(2, "\x05\0\0") +
                            TlvItem(3, kTableBody) + TlvItem(3, std::string("\x0A", 1) + kTableBody.substr(1)) +
                            TlvItem(3, "");
  OwnRestaurant(items);
  EXPECT_EQ(V(Own().GetInfo().level), 3);
  EXPECT_STREQ(Own().GetInfo().name, "小馆");
  ASSERT_EQ(Own().m_employees.size(), 1u);  // the 3-byte item names no employee
  EXPECT_EQ(Own().FindEmployee(9)->GetName(), "厨子");
  EXPECT_EQ(Own().CountChefs(), 1);
  const CRestaurantTable* table = Own().GetTable(1);
  ASSERT_TRUE(table->IsOpened());
  EXPECT_TRUE(table->HasNpcGuest());
  EXPECT_EQ(table->GetOrders(), (std::map<WORD, WORD>{{1001, 1}, {1002, 1}}));
  EXPECT_EQ(V(table->GetGuest().m_wNpcPosition), 1);
  EXPECT_EQ(table->GetGuest().GetName(), "书生");
  EXPECT_EQ(Own().CountOpenTables(), 1);
  EXPECT_EQ(g_XmlRestaurantMgr.m_npcTimes.at(2).m_num, 7u);
  // The chef figures rebuild (102) because the shown restaurant gained a chef; 131 always.
  EXPECT_EQ(notices_, (std::vector<int>{1, 100, 102, 131}));
  // The good lists come from the static goods: the garden's fruit and the ingredients.
  EXPECT_EQ(Own().m_fruitGoods.size(), static_cast<std::size_t>(datakit::restaurant::kFruitGoods));
  EXPECT_EQ(Own().m_ingredientGoods.size(), static_cast<std::size_t>(datakit::restaurant::kIngredientGoods));
}

TEST_F(RestaurantMsgs, TheMenuListKeepsTheFirstEntryOfADishAndOrdersServableFirst) {
  OwnRestaurant(TlvItem(2, Employee(9, "厨子", 1, 100, {2001})) + TlvItem(2, Employee(4, "跑堂", 2)));
  const std::string entries = MenuEntry(2004, 100, 0, 1, 1) + MenuEntry(2001, 95, 9, 1, 0) +
                              MenuEntry(2001, 50, 0, 0, 0) + MenuEntry(1001, 100, 9, 1, 1) +
                              MenuEntry(2002, 100, 5, 1, 0) + MenuEntry(777, 100, 0, 0, 0);
  notices_.clear();
  Reply(4, entries, 0, 0, 12);
  std::vector<WORD> order;
  for (const MenuEntryWire& entry : Own().m_menuEntries) order.push_back(entry.dishId);
  // Servable (1001, 2001), then for players (2004), then by dish id, larger first.
  EXPECT_EQ(order, (std::vector<WORD>{1001, 2001, 2004, 2002, 777}));
  EXPECT_EQ(V(Own().m_menuEntries[1].pricePercent), 95);  // the first entry of dish 2001 stays
  ASSERT_EQ(Own().m_fullMenu.size(), 4u);  // dish 777 is not in the tables
  const RestaurantMenuItem& known = Own().m_fullMenu[1];
  EXPECT_EQ(known.dish.m_id, 2001);
  EXPECT_EQ(known.chefName, "厨子");
  const RestaurantMenuItem& unknownChef = Own().m_fullMenu[3];
  EXPECT_EQ(unknownChef.dish.m_id, 2002);
  EXPECT_EQ(unknownChef.chefName, "无");  // dish 2002 is known by no employee
  EXPECT_EQ(notices_, (std::vector<int>{115}));
  EXPECT_EQ(Own().m_knownDishes.size(), 1u);

  // Price and chef updates reach both menus; the shown one recomputes its flags.
  Own().FilterMenu(0);
  Reply(4, {}, 120, 6, 2001);
  Reply(4, {}, 4, 4, 1001);
  const auto item = [&](WORD dish) {
    return *std::find_if(Own().m_shownMenu.begin(), Own().m_shownMenu.end(),
                         [dish](const auto& i) { return i.dish.m_id == dish; });
  };
  EXPECT_EQ(V(item(2001).pricePercent), 120);
  EXPECT_EQ(item(1001).chefName, "跑堂");
  // 2001: no stock (8); 2002 and 2004 also known by no chef (2) and without chef (4): a dish
  // no employee knows takes no chef from its entry.
  constexpr DWORD kUnknown = RestaurantMenuItem::kNoServings | RestaurantMenuItem::kNoCook | RestaurantMenuItem::kNoChef;
  EXPECT_EQ(item(2001).stateFlags, RestaurantMenuItem::kNoServings);
  EXPECT_EQ(item(2002).stateFlags, kUnknown);
  EXPECT_EQ(item(2004).stateFlags, kUnknown);
  EXPECT_EQ(item(1001).stateFlags, 0u);  // free dishes need no stock and every chef knows them
  // An entry size of 0 reads nothing.
  Reply(4, entries, 0, 0, 0);
  EXPECT_TRUE(Own().m_menuEntries.empty());
}

TEST_F(RestaurantMsgs, StockListsServingsAndGardenAmounts) {
  OwnRestaurant("");
  Reply(5, Stock({{101, 5}, {1, 8}, {100, 2}, {501, 9}}), 777, 0);
  EXPECT_EQ(V(Own().GetInfo().foodStamps), 777u);
  EXPECT_EQ(Own().m_ingredientStock.size(), 1u);
  EXPECT_EQ(Own().m_fruitStock.size(), 2u);  // ids 1 and 100 by a full list; 501 nowhere
  // Updates take fruit ids 2-99 only.
  Reply(5, Stock({{1, 20}, {100, 20}, {2, 4}, {101, 7}}), 5, 2);
  EXPECT_EQ(Own().m_fruitStock.size(), 3u);
  EXPECT_EQ(V(Own().m_fruitStock[0].count), 8u);
  EXPECT_EQ(V(Own().m_ingredientStock[0].count), 7u);
  // Servings: 萝卜炖肉 needs 2 of fruit 1 and 1 of ingredient 101.
  EXPECT_EQ(Own().CountServings(2001), 4u);
  EXPECT_EQ(Own().CountServings(2002), 0u);  // no 豆腐
  EXPECT_EQ(Own().CountServings(1001), 0u);  // no materials
  Reply(5, {}, 5, 1, 101);
  EXPECT_TRUE(Own().m_ingredientStock.empty());
  EXPECT_EQ(Own().m_ingredientGoods[0].count, 0u);
  Reply(5, Stock({{3, 12}}), 0, 3);
  EXPECT_EQ(Own().m_fruitGoods[2].valueA, 12u);
  EXPECT_EQ(Own().m_fruitGoods[0].valueA, 0u);
  Reply(5, {}, 0, 4);
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"导入成功!"});
}

TEST_F(RestaurantMsgs, CandidatesDismissalAndControl) {
  OwnRestaurant(TlvItem(2, Employee(9, "厨子", 1)));
  g_RestaurantEmloyeeEquipMgr.SubmitCurEmployeeId(9);
  RecordRequests();
  // Seconds below 1 ask for a new offer at once; a candidate item needs its mark byte.
  Reply(8, U32(0) + TlvItem(2, "\x01" + Employee(21, "新人", 0)) + TlvItem(2, "") + TlvItem(5, "x"), 0, 0);
  ASSERT_EQ(Own().m_candidates.size(), 1u);
  EXPECT_EQ(Own().m_candidates[0].GetName(), "新人");
  EXPECT_EQ(Own().m_candidateMarks.at(21), 1);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].substr(6, 2), U16(10));
  EXPECT_NE(FindCommand(CRestaurantData::kEmployeeCmd), nullptr);
  // A body without its seconds changes nothing.
  Reply(8, "\x01\x02", 0, 0);
  EXPECT_EQ(Own().m_candidates.size(), 1u);
  Reply(8, {}, 9, 3);
  EXPECT_EQ(Own().FindEmployee(9), nullptr);
  EXPECT_EQ(g_RestaurantEmloyeeEquipMgr.GetEmployeeChujuById(9), nullptr);
  Reply(8, {}, 21, 5);
  EXPECT_EQ(Own().m_dwControlledEmployee, 21u);
}

TEST_F(RestaurantMsgs, RecordLinesAreCutOnACharacterAndTheLastEndsAtTheMessage) {
  OwnRestaurant("");
  notices_.clear();
  std::string longLine(1022, 'a');
  longLine += "汉字";  // a pair that would straddle byte 1023
  Reply(11, longLine + std::string(1, '\0') + "last");
  ASSERT_EQ(Own().m_recordLines.size(), 2u);
  EXPECT_EQ(Own().m_recordLines[0], std::string(1022, 'a'));
  EXPECT_EQ(Own().m_recordLines[1], "last");
  Reply(18, {});
  EXPECT_TRUE(Own().m_eventLines.empty());
  EXPECT_EQ(notices_, (std::vector<int>{126, 126}));  // 11: lines (35) and always (12); 18 without lines: none
}

TEST_F(RestaurantMsgs, RanksChampionsFriendsAndTheContest) {
  RankEntry dishRank{};
  dishRank[0] = static_cast<BYTE>(2001 & 0xFF);
  RankEntry allRank{};
  const std::string ranks = TlvItem(0, std::string(284, 'r')) + TlvItem(4, std::string(141, 'x')) +
                            TlvItem(3, Bytes(allRank) + Bytes(dishRank));
  Reply(34, Deflated(ranks));
  EXPECT_EQ(g_RestaurantData.m_ranks[0].size(), 2u);
  EXPECT_TRUE(g_RestaurantData.m_ranks[1].empty());  // kind 4: not a multiple of 142
  EXPECT_EQ(g_RestaurantData.m_rankByDish.count("所有菜"), 1u);
  Reply(34, "not zlib");
  EXPECT_EQ(g_RestaurantData.m_ranks[0].size(), 2u);  // a failed inflate keeps the lists

  ChampionEntry champion{};
  champion.category = 2;
  champion.value = 99;
  Reply(1000, Bytes(champion) + Bytes(champion).substr(0, 30), 0, 56);
  ChampionEntry found{};
  ASSERT_TRUE(g_RestaurantData.FindChampion(2, found));
  EXPECT_EQ(V(found.value), 99u);
  EXPECT_FALSE(g_RestaurantData.FindChampion(1, found));
  Reply(1000, Bytes(champion), 0, 0);  // an entry size of 0 reads nothing
  EXPECT_TRUE(g_RestaurantData.m_champions.empty());

  Reply(31, std::string(34, 'f'), 0, 0, 17);
  EXPECT_EQ(g_RestaurantData.m_friends.size(), 2u);
  Reply(31, std::string(34, 'f'), 0, 0, 0);
  EXPECT_TRUE(g_RestaurantData.m_friends.empty());

  Reply(33, "abc", 0, 400);  // at most the body
  EXPECT_EQ(g_RestaurantData.m_championInfo[2], 'c');
  EXPECT_EQ(g_RestaurantData.m_championInfo[3], 0);
}

TEST_F(RestaurantMsgs, KitchenwareOffersKeepFiveAndPadShortRecords) {
  std::string items;
  for (int i = 0; i < 7; ++i) items += TlvItem(1, i == 1 ? std::string("\x01") : "\x01" + std::string(40, '\x07'));
  Reply(60, items, 1234, 0, 9);
  ASSERT_EQ(g_RestaurantData.m_kitchenwareOffers.size(), 4u);  // five items taken, one of 1 byte
  EXPECT_EQ(g_RestaurantData.m_kitchenwareOffers[0].bought, 1);
  EXPECT_EQ(V(g_RestaurantData.m_kitchenwareOffers[0].good.Wire().id), 0x07070707u);
  EXPECT_EQ(V(g_RestaurantData.m_kitchenwareOffers[0].good.Wire().Index), 0);  // past the 40 bytes: zero
  const RootCommandSeen* notice = FindCommand(CRestaurantData::kRestaurantWnd);
  ASSERT_NE(notice, nullptr);
  const auto* header = reinterpret_cast<const MsgHeader*>(notice->lParam);
  EXPECT_EQ(V(header->value), 1234);
  EXPECT_EQ(V(header->at10), 9);
  Reply(60, items, 0, 1);  // only a list of the first parameter 0
  EXPECT_EQ(g_RestaurantData.m_kitchenwareOffers.size(), 4u);
}

TEST_F(RestaurantMsgs, SeatRepliesOfAChefSentToEat) {
  struct Case {
    WORD p8;
    WORD p10;
    BYTE requested, left, ordered;
    std::size_t tips;
  };
  const Case cases[] = {{0, 1, 0, 0, 0, 0}, {1, 0, 1, 1, 0, 1}, {2, 0, 1, 0, 1, 0},
                        {2, 13, 1, 0, 0, 1}, {2, 14, 1, 0, 0, 0}, {3, 0, 1, 1, 0, 1}};
  for (const Case& c : cases) {
    g_RestaurantData.m_bSeatRequested = 1;
    g_RestaurantData.m_bLeftSeat = g_RestaurantData.m_bOrdered = 0;
    g_AutoTip.RemoveAll();
    Reply(10, {}, 0, c.p8, c.p10);
    EXPECT_EQ(g_RestaurantData.m_bSeatRequested, c.requested) << c.p8 << "/" << c.p10;
    EXPECT_EQ(g_RestaurantData.m_bLeftSeat, c.left) << c.p8 << "/" << c.p10;
    EXPECT_EQ(g_RestaurantData.m_bOrdered, c.ordered) << c.p8 << "/" << c.p10;
    EXPECT_EQ(g_AutoTip.GetTips().size(), c.tips) << c.p8 << "/" << c.p10;
  }
}

TEST_F(RestaurantMsgs, RequestsCarryTheirHeaderAndBody) {
  RecordRequests();
  g_RestaurantData.SendEnter("Bob");
  g_RestaurantData.SendVisit("Carol");
  g_RestaurantData.SendLeave();
  g_RestaurantData.RequestFriendList(2);
  g_RestaurantData.RequestFriendList(3);  // no such kind
  const auto answer = [&](int id, const char* text, WPARAM word) {
    BoxAnswer box;
    box.id = id;
    box.word = word;
    box.input = text;
    RunBoxAnswer(*root_, BoxAnswerKind::kQueued, box);
  };
  answer(1628, "阿福", 33);
  answer(1628, "", 33);
  answer(1629, "12345678901234", 0);
  answer(1629, "123456789012345", 0);
  const std::vector<std::string> expected = {
      Message(kRestaurantMsg, "Bob", 0, 1),           Message(kRestaurantMsg, "Carol", 0, 5),
      Message(kRestaurantMsg, {}, 0, 6),              Message(kRestaurantMsg, kOwnName, 0, 31, 2),
      Message(kRestaurantMsg, "阿福", 33, 10, 5),     Message(kRestaurantMsg, "12345678901234", 0, 14)};
  EXPECT_EQ(requests_, expected);
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"餐厅名字太长!"});
}

TEST_F(RestaurantMsgs, WardrobeRepliesAndTheHeldItem) {
  std::string cell = U16(5) + std::string(156, '\x02');
  Reply(57, Deflated(TlvItem(0, cell) + TlvItem(0, U16(432) + std::string(156, '\x02')) +
                     TlvItem(0, U16(6) + std::string(100, '\x02'))),
        0, 2);
  EXPECT_FALSE(g_RestaurantEmloyeeEquipMgr.GetCell(5).IsEmpty());
  EXPECT_EQ(V(g_RestaurantEmloyeeEquipMgr.GetCell(5).GetSrcPack()), 48u);
  EXPECT_TRUE(g_RestaurantEmloyeeEquipMgr.GetCell(6).IsEmpty());  // a cut record is refused
  EXPECT_TRUE(g_RestaurantEmloyeeEquipMgr.IsHaveEquipData());
  // A refused move puts the held item back into its wardrobe cell and frees the mouse.
  MouseGood& held = g_pSelfData->m_mouseGood;
  held.state = 1;
  held.srcPack = 48;
  held.srcSlot = 7;
  held.good.Copy(g_RestaurantEmloyeeEquipMgr.GetCell(5));
  Reply(13);
  EXPECT_FALSE(g_RestaurantEmloyeeEquipMgr.GetCell(7).IsEmpty());
  EXPECT_EQ(held.state, 0);
  held.state = 1;
  Reply(55, {}, 0, 5);
  EXPECT_TRUE(g_RestaurantEmloyeeEquipMgr.GetCell(5).IsEmpty());
  EXPECT_EQ(held.state, 0);
  // Employee slots: ids and slot records under 4 bytes and slots above 6 are ignored.
  Reply(57, TlvItem(0, U32(9)) + TlvItem(1, U32(4)) + TlvItem(2, std::string(156, '\x03')) + TlvItem(1, "\x01") +
                TlvItem(1, U32(7)) + TlvItem(2, std::string(156, '\x04')),
        0, 1);
  g_RestaurantEmloyeeEquipMgr.SubmitCurEmployeeId(9);
  const CGoodRecord* kitchenware = g_RestaurantEmloyeeEquipMgr.GetEmployeeChujuHead();
  ASSERT_NE(kitchenware, nullptr);
  EXPECT_EQ(V(kitchenware[1].Wire().id), 0x03030303u);
  EXPECT_EQ(V(kitchenware[0].Wire().id), 0u);
  // The map change empties the store; leaving the world empties it and the restaurants.
  Handle(Message(kMapJumpSuccess));
  EXPECT_FALSE(g_RestaurantEmloyeeEquipMgr.IsHaveEquipData());
  EXPECT_EQ(g_RestaurantEmloyeeEquipMgr.GetEmployeeChujuHead(), nullptr);  // the slots go, the choice stays
  EXPECT_EQ(g_RestaurantEmloyeeEquipMgr.m_dwCurEmployee, 9u);
  Reply(57, TlvItem(0, cell), 0, 0);
  Reply(1, "Bob");
  root_->CleanGameData();
  EXPECT_FALSE(g_RestaurantEmloyeeEquipMgr.IsHaveEquipData());
  EXPECT_TRUE(g_RestaurantData.IsOwnShown());
}

TEST_F(RestaurantMsgs, AScriptedVisitFillsTheState) {
  std::string error;
  auto script = ParseScript(
      "accept\n"
      "expect 886 p1=1 text=Alice\n"
      "send 886 p1=1 body=Alice\n",
      &error);
  ASSERT_TRUE(script.has_value()) << error;
  RestaurantInfo info{};
  info.level = 2;
  info.funds = 100;
  const std::string menu = MenuEntry(2001, 100, 9, 1, 1) + MenuEntry(2001, 80, 9, 1, 1);
  std::string cell = U16(3) + std::string(156, '\x05');
  RankEntry rank{};
  ChampionEntry champion{};
  champion.category = 1;
  script->push_back(SendMessage(MsgHeader{0, 886, 3, 0, 0}, TlvItem(1, Bytes(info)) +
                                                                TlvItem(2, Employee(9, "厨子", 1, 100, {2001})) +
                                                                TlvItem(3, kTableBody)));
  script->push_back(SendMessage(MsgHeader{0, 886, 4, 0, 12}, menu));
  script->push_back(SendMessage(MsgHeader{9, 886, 5, 0, 0}, Stock({{101, 4}, {1, 6}})));
  script->push_back(SendMessage(MsgHeader{0, 886, 57, 2, 0}, Deflated(TlvItem(0, cell))));
  script->push_back(SendMessage(MsgHeader{0, 886, 34, 0, 0}, Deflated(TlvItem(1, Bytes(rank)))));
  script->push_back(SendMessage(MsgHeader{0, 886, 1000, 56, 0}, Bytes(champion)));
  script->push_back(WaitClose());
  StartServer(*script);
  g_pGameNet->Connect(0, false);
  g_RestaurantData.SendEnter(kOwnName);
  ASSERT_TRUE(Pump([&] { return !g_RestaurantData.m_champions.empty(); })) << ServerErrors();
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(2000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
  EXPECT_TRUE(g_RestaurantData.IsOwnShown());
  EXPECT_EQ(V(Own().GetInfo().funds), 100u);
  EXPECT_TRUE(Own().GetTable(1)->HasNpcGuest());
  ASSERT_EQ(Own().m_menuEntries.size(), 1u);
  EXPECT_EQ(Own().m_menuEntries[0].GetPrice(), 119);
  EXPECT_EQ(V(Own().GetInfo().foodStamps), 9u);
  EXPECT_EQ(Own().CountServings(2001), 3u);
  EXPECT_FALSE(g_RestaurantEmloyeeEquipMgr.GetCell(3).IsEmpty());
  EXPECT_EQ(g_RestaurantData.m_ranks[2].size(), 1u);  // kind 1
}

}  // namespace
