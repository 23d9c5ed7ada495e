// The garden replies as the dispatcher hands them to the garden state, the beehive's cells,
// the state's lookups, and the garden requests on the wire.
#include <cstring>

#include "GardenTables.h"
#include "support/ProtocolFixture.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "garden/XmlGardenMgr.h"
#include "hud/MonitorWndQ.h"
#include "gamedata/StaticData.h"
#include "quests/NewbieGuide.h"
#include "support/WireBytes.h"
#include "ui/AutoTip.h"

using namespace testserver;

namespace {

using wirebytes::Bytes;
using wirebytes::U16;
using wirebytes::U32;
using wirebytes::V;

// What the garden state told the garden window (4453), with a copy of what a pointer named.
struct GardenSeen {
  // The WPARAM of the command, used as the message type. The tests compare these in sequence to
  // check which notices were sent and in what order.
  int type;
  // Filled for types 16 and 21 only; for other types it stays zeroed, so a test must not read it
  // there.
  GardenWindowMsg message;
  std::string text;
};

// Drives the global garden state with replies and records what it sends to the root window.
// Because g_GardenMgr, g_XmlGardenMgr and g_AutoTip are globals that outlive a test, SetUp and
// TearDown put back what a test may have changed.
class GardenMsgs : public ProtocolTest {
 protected:
  // A garden whose owner item carries this name counts as the player's own, so the tests use
  // "Alice" for the own garden and "Bob" or "Carol" for others.
  static constexpr char kOwnName[] = "Alice";
  void SetUp() override {
    ProtocolTest::SetUp();
    g_GardenMgr.ResetGarden();
    // A reset is not relied on to empty these stores: the fruit store, for one, survives leaving
    // the game. Without the clearing, entries of an earlier test could reach the size checks of
    // the next.
    g_GardenMgr.m_fruitStore.clear();
    g_GardenMgr.m_ownSeedList.clear();
    g_GardenMgr.m_presentFriends.clear();
    g_GardenMgr.m_backgrounds.clear();
    g_GardenMgr.m_bStealCard = false;
    std::ranges::fill(g_GardenMgr.m_weather, CGardenWeather{});
    // Reloaded for each test because some tests load their own XML, and a 536 reply changes the
    // loaded levels in place.
    ASSERT_TRUE(g_XmlGardenMgr.LoadXmlText(datakit::BuildGardenMgrXml()));
    std::strcpy(g_pSelfData->m_character.m_record.characterName, kOwnName);
    // Every command goes into commands_, where FindCommand looks for notices to other windows.
    // Only those for the garden window go into garden_ as well.
    root_->SetCommandObserver([this](int id, WPARAM word, LPARAM lParam) {
      commands_.push_back(RootCommandSeen{id, word, lParam, {}});
      if (id != CGardenMgr::kGardenWnd) return;
      GardenSeen seen{static_cast<int>(word), {}, {}};
      if ((word == 16 || word == 21) && lParam != 0) {
        // The message is copied during the call, since the pointer need not stay valid after it.
        // Other types are not dereferenced, as their lParam may be a plain number.
        seen.message = *reinterpret_cast<const GardenWindowMsg*>(lParam);
        // For type 21 the data field holds the address of a text, while in a type 16 message it
        // can be a number. The text is copied for the same reason as the message.
        if (word == 21) seen.text = reinterpret_cast<const char*>(seen.message.data);
      }
      garden_.push_back(seen);
    });
  }
  // Tips are removed so that a test counting them, such as the picking skill one, starts from
  // none.
  void TearDown() override {
    g_AutoTip.RemoveAll();
    ProtocolTest::TearDown();
  }
  // Builds one reply with its code at byte 6, p8 at byte 8 and p10 at byte 10, followed by the
  // body at byte 12. What p8 and p10 mean depends on the code: 506 has the record count in p8 and
  // the record size in p10, while 534 has them the other way round.
  void Reply(WORD code, const std::string& body = {}, std::int32_t value = 0, WORD p8 = 0, WORD p10 = 0) {
    Handle(Message(CGameControl::kGardenMsgId, body, value, code, p8, p10));
  }
  std::vector<int> Types() const {
    std::vector<int> types;
    for (const GardenSeen& seen : garden_) types.push_back(seen.type);
    return types;
  }
  static std::string Info(WORD level, DWORD wealth) {
    GardenInfo info{};
    info.level = level;
    info.wealth = wealth;
    return Bytes(info);
  }
  // The default state 1 is open land; 2 is ploughed land and 0 is land not yet open. Water 3 is
  // the one value the tests accept as full.
  static std::string Land(BYTE plot, BYTE water, WORD state = 1, BYTE level = 0) {
    GardenLandRecord land{};
    land.plot = plot;
    land.water = water;
    land.state = state;
    land.level = level;
    return Bytes(land);
  }
  // Fields that are not set stay zero. Whether the crop is mature depends on growSeconds against
  // the plant's time in the loaded tables.
  static std::string Crop(BYTE plot, WORD plant, DWORD seconds) {
    GardenCropRecord crop{};
    crop.plot = plot;
    crop.plantId = plant;
    crop.growSeconds = seconds;
    return Bytes(crop);
  }
  static std::string Item(WORD type, const std::string& data) { return TlvItem(type, data); }

  std::vector<GardenSeen> garden_;
};

TEST_F(GardenMsgs, AWholeGardenNamesItsOwnerAndFillsTheInfos) {
  struct Case {
    const char* owner;
    WORD p8;
    bool own;
    std::vector<int> types;
  };
  const Case cases[] = {{kOwnName, 0, true, {1, 14, 6}}, {"Bob", 1, false, {14, 6}}};
  for (const Case& c : cases) {
    // Clears the 900 that the first round stored as own wealth. Otherwise Bob's round could not
    // show that his info leaves m_ownInfo at 0.
    g_GardenMgr.ResetGarden();
    garden_.clear();
    Reply(501, Item(11, c.owner) + Item(7, Info(3, 900)), 0, c.p8);
    EXPECT_EQ(g_GardenMgr.IsOwnGarden(), c.own) << c.owner;
    EXPECT_STREQ(g_GardenMgr.GetOwnerName(), c.owner);
    EXPECT_EQ(V(g_GardenMgr.m_shownInfo.wealth), 900u);
    EXPECT_EQ(V(g_GardenMgr.m_ownInfo.wealth), c.own ? 900u : 0u) << c.owner;
    EXPECT_EQ(Types(), c.types) << c.owner;
  }
  // Another garden shown: later infos reach the shown garden only.
  Reply(502, Item(7, Info(5, 77)));
  // 77 replaces the 900 in the shown info, while the own info stays 0 because Bob's garden is
  // still the one on show.
  EXPECT_EQ(V(g_GardenMgr.m_shownInfo.wealth), 77u);
  EXPECT_EQ(V(g_GardenMgr.m_ownInfo.wealth), 0u);
}

TEST_F(GardenMsgs, LandAndCropListsAreReadWholeAndStopAtACutItem) {
  // The list item names its own record size, 17 here, and the reader steps by that size.
  const std::string lands = RecordListItem(5, 17, {Land(1, 3), Land(2, 2)});
  const std::string shortCrops = RecordListItem(8, 10, {Crop(4, 1, 100)});  // records of 10 bytes
  Reply(501, lands + shortCrops);
  EXPECT_EQ(g_GardenMgr.m_lands.size(), 2u);
  // Plot 1 has water 3 and plot 2 has water 2, one below full.
  EXPECT_TRUE(g_GardenMgr.IsLandWaterFull(1));
  EXPECT_FALSE(g_GardenMgr.IsLandWaterFull(2));
  GardenCropRecord crop{};
  ASSERT_TRUE(g_GardenMgr.GetCrop(4, crop));
  // growSeconds lies within the 10 bytes sent, so it arrives even though the record is cut.
  EXPECT_EQ(V(crop.growSeconds), 100u);
  EXPECT_EQ(V(crop.sower[0]), 0);  // the short record's rest is zero
  // A list of size 0 empties and adds nothing; an item running past the end ends the walk.
  std::string cut = Item(7, Info(2, 5));
  // The item still declares its full length but the body now has one byte less, so it runs past
  // the end. Had it been read, the wealth would be 5 and not 0.
  cut.resize(cut.size() - 1);
  Reply(501, RecordListItem(5, 0, {Land(1, 3)}) + cut);
  // The two lands of the first reply are gone too, so the list item replaces the old list even
  // when it adds no record.
  EXPECT_TRUE(g_GardenMgr.m_lands.empty());
  EXPECT_EQ(V(g_GardenMgr.m_shownInfo.wealth), 0u);
}

TEST_F(GardenMsgs, TheSeedListPutsReachablePlantsFirst) {
  // Kit plants: need level 1 (1, 2), 2 (3, 5), 3 (4), 4 (6), 5 (7), 6 (8).
  std::string seeds;
  // Each pair is a plant id and its seed level. With the garden at level 2, plants 1, 2 and 3 are
  // within reach and 4 and 7 are not.
  for (const auto& [plant, level] : std::vector<std::pair<WORD, WORD>>{{0, 9}, {4, 1}, {1, 5}, {7, 2}, {2, 7}, {3, 5}})
    seeds += U16(plant) + U16(level);
  Reply(501, Item(11, kOwnName) + Item(7, Info(2, 0)) + Item(24, seeds));
  const auto& list = g_GardenMgr.m_seedList;
  ASSERT_EQ(list.size(), 5u);  // plant 0 is dropped
  // List A (levels up to 2) by descending seed level, then B by ascending need.
  EXPECT_EQ(V(list[0].plantId), 2);
  // Plants 1 and 3 both have seed level 5, and their order between themselves is not fixed.
  // Sorting the pair first keeps the test from depending on it.
  std::vector<WORD> tied = {list[1].plantId, list[2].plantId};
  std::sort(tied.begin(), tied.end());
  EXPECT_EQ(tied, (std::vector<WORD>{1, 3}));
  EXPECT_EQ(V(list[3].plantId), 4);
  EXPECT_EQ(V(list[4].plantId), 7);
  // The owner is the player, so the list is stored as the own seed list as well. A plant that is
  // not in the list gives 0, as the last check shows.
  EXPECT_EQ(g_GardenMgr.m_ownSeedList.size(), 5u);
  EXPECT_EQ(g_GardenMgr.GetOwnSeedListValue(2), 7);
  EXPECT_EQ(g_GardenMgr.GetSeedListValue(9), 0);
}

TEST_F(GardenMsgs, GardenInfoItemsAndPlotTexts) {
  // The land item holds only the first 5 bytes of its record, enough for plot and water. Item 21
  // names plot 9, which has no crop, so the crop on plot 3 must survive it.
  Reply(502, Item(12, Land(3, 3).substr(0, 5)) + Item(13, Crop(3, 2, 28800)) + Item(15, "hello") + Item(21, U16(9)),
        0, 3);
  GardenLandRecord land{};
  ASSERT_TRUE(g_GardenMgr.GetLand(3, land));
  EXPECT_EQ(V(land.water), 3);
  EXPECT_EQ(V(land.exp), 0u);
  EXPECT_TRUE(g_GardenMgr.IsPlantMature(3));  // an 8-hour crop after 28,800 s
  ASSERT_EQ(garden_.size(), 2u);
  EXPECT_EQ(garden_[0].type, 21);
  EXPECT_EQ(garden_[0].text, "hello");
  EXPECT_EQ(V(garden_[0].message.target), 4463);
  // The 3 comes from p10 of the reply, and the length below is the 5 bytes of "hello".
  EXPECT_EQ(V(garden_[0].message.value), 3);
  EXPECT_EQ(V(garden_[0].message.length), 5);
  EXPECT_EQ(garden_[1].type, 6);
  Reply(502, Item(21, U16(3)));
  // This time item 21 names plot 3, and its crop is taken away.
  EXPECT_FALSE(g_GardenMgr.HasCrop(3));
}

TEST_F(GardenMsgs, CountedRecordsAreReadWholeInsideTheBody) {
  struct Case {
    WORD count;
    WORD size;
    int records;  // records in the body
    std::size_t stored;
  };
  // In order: a full list; a count of 3 with only 2 records present, so 2 are stored; size 0,
  // which stores nothing and leaves the store empty; a record shorter than the struct; and records
  // of 14 bytes, whose extra 4 bytes are stepped over.
  const Case cases[] = {{3, 10, 3, 3}, {3, 10, 2, 2}, {2, 0, 2, 0}, {1, 4, 1, 1}, {2, 14, 2, 2}};
  for (const Case& c : cases) {
    std::vector<std::string> records;
    for (int i = 0; i < c.records; ++i) {
      GardenFruitEntry fruit{static_cast<WORD>(i + 1), 10u * (i + 1), 3};
      records.push_back(Bytes(fruit));
    }
    Reply(506, Records(c.size, records), 0, c.count, c.size);
    // The store must hold this reply's records alone. After the second case left 2 entries, the
    // size 0 case has to bring it down to 0.
    ASSERT_EQ(g_GardenMgr.m_fruitStore.size(), c.stored) << c.count << "x" << c.size;
    if (c.stored == 0) continue;
    EXPECT_EQ(V(g_GardenMgr.m_fruitStore[0].plantId), 1);
    // A 4-byte record fills the plant id and half the count; the rest is zero.
    EXPECT_EQ(V(g_GardenMgr.m_fruitStore[0].price), c.size >= 10 ? 3u : 0u);
  }
}

TEST_F(GardenMsgs, SeedStoreFriendsCardsAndBackgrounds) {
  Reply(505, Records(4, {U16(3) + U16(1), U16(9) + U16(2), U16(5) + U16(3)}), 0, 3, 4);
  ASSERT_EQ(g_GardenMgr.m_seedStore.size(), 3u);
  // The stored order is not the wire order: seed 3 was sent first and ends up last, and 9 comes to
  // the front.
  EXPECT_EQ(V(g_GardenMgr.m_seedStore[0].seedId), 9);
  EXPECT_EQ(V(g_GardenMgr.m_seedStore[2].seedId), 3);
  GardenSeedEntry seed{};
  EXPECT_TRUE(g_GardenMgr.GetSeedStoreEntry(5, seed));
  EXPECT_EQ(V(seed.count), 3);
  EXPECT_EQ(Types(), std::vector<int>{});  // the garden window is closed
  EXPECT_NE(FindCommand(4454), nullptr);

  // Copies at most 16 bytes, so a name of 16 characters fills the field and has no terminator. The
  // last friend in the list below is such a case.
  const auto friendRecord = [](const char* name, BYTE flags) {
    GardenFriendEntry entry{};
    std::memcpy(entry.name, name, std::min(std::strlen(name), sizeof entry.name));
    entry.flags = flags;
    return Bytes(entry);
  };
  Reply(523, Records(17, {friendRecord("a", 0), friendRecord("b", 1), friendRecord("c", 2), friendRecord("d", 3),
                          friendRecord("0123456789abcdef", 0)}),
        0, 5, 17);
  const auto& friends = g_GardenMgr.m_friends[1];
  ASSERT_EQ(friends.size(), 5u);
  // Bit 2 of the flags outranks bit 1, so "d" with flags 3 belongs in the first group together
  // with "c". Then comes "b", and those with neither bit are last.
  const auto group = [](const GardenFriendEntry& e) { return (e.flags & 2) ? 0 : (e.flags & 1) ? 1 : 2; };
  // Only the order of the groups is checked; the order of friends inside a group is left open.
  for (std::size_t i = 1; i < friends.size(); ++i) EXPECT_LE(group(friends[i - 1]), group(friends[i]));
  for (const auto& entry : friends) EXPECT_LT(strnlen(entry.name, 16), 16u);
  ASSERT_FALSE(garden_.empty());
  EXPECT_EQ(V(garden_.back().message.target), 43);
  EXPECT_EQ(V(garden_.back().message.type), 1);

  GardenToolCardEntry card{77, 500, 0};
  Reply(517, Bytes(card), 0, 1, 10);
  Reply(513, Bytes(GardenToolCardEntry{78, 0, 30}), 0, 1, 10);
  ASSERT_EQ(g_GardenMgr.m_toolCardShop.size(), 1u);
  EXPECT_EQ(V(g_GardenMgr.m_toolCardShop[0].price), 500u);
  ASSERT_EQ(g_GardenMgr.m_toolCardExchange.size(), 1u);
  EXPECT_EQ(V(g_GardenMgr.m_toolCardExchange[0].lovePrice), 30);

  // A background record is 6 bytes, an id and a 4-byte value. The size is not taken from the
  // header, as p10 is 0 here. The body is 14 bytes, so two records fit and 2 bytes are left.
  Reply(530, U16(1) + "\xFF\xFF\xFF\xFF" + U16(2) + std::string("\x05\0\0\0", 4) + U16(3), 0, 3);
  ASSERT_EQ(g_GardenMgr.m_backgrounds.size(), 2u);  // the third record is cut
  EXPECT_EQ(V(g_GardenMgr.m_backgrounds[1].id), 2);
}

// A friend whose name fills its field, with flags set, alone in the list (so its record ends
// the list's heap block): the name is cut inside its field.
TEST_F(GardenMsgs, AFullFriendNameIsCutWithinItsRecord) {
  // The three codes fill three separate lists, so each is checked with the same record.
  for (const auto& [code, list] : {std::pair<WORD, int>{512, 0}, {523, 1}, {524, 2}}) {
    SCOPED_TRACE(code);
    GardenFriendEntry entry{};
    std::memcpy(entry.name, "0123456789abcdef", sizeof entry.name);
    entry.flags = 3;
    Reply(code, Bytes(entry), 0, 1, 17);
    ASSERT_EQ(g_GardenMgr.m_friends[list].size(), 1u);
    EXPECT_EQ(std::string(g_GardenMgr.m_friends[list][0].name), "0123456789abcde");
    // The flags byte directly follows the 16-byte name. A terminator written one place too far, at
    // index 16, would turn this 3 into 0.
    EXPECT_EQ(g_GardenMgr.m_friends[list][0].flags, 3);
  }
}

TEST_F(GardenMsgs, PickingTexts) {
  struct Case {
    std::string body;
    bool stealCard;
    const char* text;
  };
  // p10 gives 6 fruits. The first body byte is 0 when the picker was noticed and had to run, the
  // second is 1 when the card took effect. With both bytes 1 and the card flag set, the text shows
  // half, 6 / 2 = 3, and then the 6 gained. A missing byte counts as 0, and being noticed wins
  // over the card text.
  const Case cases[] = {{"\x01\x01", true, "采摘数量：3，由于使用幻影助收卡，获得了6个果实"},
                        {"\x01\x01", false, "采摘数量：6"},
                        {"\x01", true, "采摘数量：6"},
                        {std::string("\0\x01", 2), true, "采摘时被人发现后逃跑，采摘数量：6"},
                        {"", true, "采摘时被人发现后逃跑，采摘数量：6"}};
  for (const Case& c : cases) {
    garden_.clear();
    g_GardenMgr.m_bStealCard = c.stealCard;
    Reply(508, c.body, 0, 4, 6);
    ASSERT_EQ(garden_.size(), 1u);
    EXPECT_EQ(garden_[0].text, c.text);
    EXPECT_EQ(V(garden_[0].message.value), 4);
  }
}

TEST_F(GardenMsgs, FruitCountChanges) {
  Reply(506, Bytes(GardenFruitEntry{5, 10, 1}) + Bytes(GardenFruitEntry{6, 20, 1}), 0, 2, 10);
  struct Case {
    WORD code;
    WORD plant;
    DWORD count;
    std::size_t bodyBytes;
    std::vector<DWORD> counts;
  };
  // The new count is split over the message, with the low word in p10 and the high word in the
  // body: 0x00030002 travels as 2 and 3. The cases build on one another. Plant 9 is not in the
  // store, so nothing is added for it, and a count of 0 removes the entry.
  const Case cases[] = {{509, 5, 0x00030002, 2, {0x00030002, 20}},
                        {510, 9, 44, 2, {0x00030002, 20}},
                        {509, 6, 99, 1, {0x00030002, 20}},  // 13 bytes: refused
                        {510, 6, 0, 2, {0x00030002}}};
  for (const Case& c : cases) {
    // bodyBytes cuts the high word to one byte in the third case, which leaves the count
    // incomplete and the store unchanged.
    Reply(c.code, U16(static_cast<WORD>(c.count >> 16)).substr(0, c.bodyBytes), 0, c.plant,
          static_cast<WORD>(c.count & 0xFFFF));
    std::vector<DWORD> counts;
    for (const auto& fruit : g_GardenMgr.m_fruitStore) counts.push_back(V(fruit.count));
    EXPECT_EQ(counts, c.counts) << c.code << " " << c.plant;
  }
}

TEST_F(GardenMsgs, TextRunsAndTipTexts) {
  const std::string longNews(1500, 'n');
  // Three texts: "one", an empty one that still counts as an entry, and 1500 characters with no
  // terminator.
  Reply(515, std::string("one\0", 4) + std::string("\0", 1) + longNews);
  ASSERT_EQ(g_GardenMgr.m_news.size(), 3u);
  EXPECT_EQ(g_GardenMgr.m_news[0], "one");
  EXPECT_EQ(g_GardenMgr.m_news[1], "");
  EXPECT_EQ(g_GardenMgr.m_news[2].size(), 1023u);  // cut, and ended by the message end
  EXPECT_EQ(V(garden_.back().message.target), 4456);
  // The byte counts here depend on two bytes for each Chinese character: 短名 with its terminator is
  // 5 bytes, and ten x with five characters is 20. Saving this source in an encoding with another
  // width would break them.
  Reply(519, std::string("短名\0", 5) + std::string(10, 'x') + "好好好好好");  // 20 bytes
  ASSERT_EQ(g_GardenMgr.m_presentFriends.size(), 2u);
  EXPECT_EQ(g_GardenMgr.m_presentFriends[1], std::string(10, 'x') + "好好好好");  // 18: no half character
  // Item 14 sets the slot for the texts that come after it, and may be 1 byte or 4 bytes long.
  // "first" is therefore filed under slot 2 and "third" under slot 4.
  Reply(511, Item(14, std::string("\x02", 1)) + Item(15, "first") + Item(15, "second") +
                 Item(14, U32(4)) + Item(15, "third"));
  ASSERT_EQ(g_GardenMgr.m_tipTexts.size(), 3u);
  EXPECT_EQ(g_GardenMgr.m_tipTexts.front().slot, 2u);
  EXPECT_EQ(g_GardenMgr.m_tipTexts.back().slot, 4u);
  EXPECT_NE(FindCommand(3130), nullptr);
}

TEST_F(GardenMsgs, RanksAreInflatedAndSplitByEntrySize) {
  // A plant rank entry is 84 bytes with the plant's name at byte 18. The name becomes the key in
  // m_plantRanks.
  std::string plant(84, '\0');
  std::memcpy(&plant[18], "南瓜", 4);
  plant[1] = 7;  // level 0 at byte 68 takes byte 1
  std::string levelled = plant;
  // This entry has its own level, so it must keep 3 and not take the 7 from byte 1.
  levelled[68] = 3;
  // Wealth entries are 73 bytes, and steal and help entries 75, so 150 bytes give two steal
  // entries. The plant ranks are deflated by themselves and then once more with the whole body, so
  // they have to be inflated twice.
  const std::string ranks = Item(16, std::string(73, 'w')) + Item(17, std::string(150, 's')) +
                            Item(18, std::string(151, 'h')) + Item(23, Deflated(plant + levelled));
  Reply(516, Deflated(ranks));
  EXPECT_EQ(g_GardenMgr.m_wealthRank.size(), 1u);
  EXPECT_EQ(g_GardenMgr.m_stealRank.size(), 2u);
  EXPECT_TRUE(g_GardenMgr.m_helpRank.empty());  // 151 is no multiple of 75
  ASSERT_EQ(g_GardenMgr.m_plantRanks.count("南瓜"), 1u);
  const auto& entries = g_GardenMgr.m_plantRanks["南瓜"];
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0][68], 7);
  EXPECT_EQ(entries[1][68], 3);
  // A body that does not inflate changes nothing.
  Reply(516, "not zlib");
  EXPECT_EQ(g_GardenMgr.m_stealRank.size(), 2u);
}

TEST_F(GardenMsgs, WeatherNeedsExactlyFortyEightBytes) {
  // One entry is 8 bytes, and the temperature is signed so that -3 survives the trip.
  const auto entry = [](WORD kind, WORD light, WORD humidity, std::int16_t temperature) {
    return U16(kind) + U16(light) + U16(humidity) + Bytes(temperature);
  };
  const std::string entries = entry(1, 5, 2, -3) + entry(2, 0, 0, 10) + entry(3, 1, 1, 20) + entry(9, 2, 2, 30);
  // Gives the periods a known start, so the reply with time 0 can be seen to leave it alone.
  g_GardenMgr.SetWeatherTimes(1000);
  // The right body is 4 + 4 x 8 = 36 bytes, or 48 with the 12-byte header. These two make 47 and
  // 56, one too short and one too long, and both must leave the forecast untouched.
  for (const std::size_t size : {35u, 44u}) {
    Reply(521, (U32(1700000000) + entries + std::string(8, '\0')).substr(0, size));
    EXPECT_EQ(V(g_GardenMgr.m_weather[0].m_kind), 0) << size + 12;
  }
  Reply(521, U32(0) + entries);
  EXPECT_EQ(V(g_GardenMgr.m_weather[0].m_kind), 1);
  EXPECT_EQ(V(g_GardenMgr.m_weather[0].m_temperature), -3);
  // The index comes from the entry's position, not from its kind, which is 9 here.
  EXPECT_EQ(V(g_GardenMgr.m_weather[3].m_index), 3);
  EXPECT_EQ(V(g_GardenMgr.m_weather[0].m_startTime), 1000);  // time 0 keeps the periods
  Reply(521, U32(1700000000) + entries);
  EXPECT_EQ(V(g_GardenMgr.m_weather[0].m_startTime), 1700000000);
  // The second period starts 28,000 seconds after the first.
  EXPECT_EQ(V(g_GardenMgr.m_weather[1].m_startTime), 1700028000);
  // Leaving the game keeps the forecast.
  g_GardenMgr.OutGame();
  EXPECT_EQ(V(g_GardenMgr.m_weather[0].m_kind), 1);
}

TEST_F(GardenMsgs, BackgroundCardsAndTheOwnGardenInfo) {
  Reply(501, Item(11, "Bob") + Item(7, Info(2, 10)));
  Reply(520, Item(11, "Carol") + Item(7, Info(3, 30)));
  // Carol's garden is not the one on show, so her info goes to the own info alone and Bob's 10
  // stays. The next reply names Bob, the owner on show, and does reach the shown info.
  EXPECT_EQ(V(g_GardenMgr.m_ownInfo.wealth), 30u);
  EXPECT_EQ(V(g_GardenMgr.m_shownInfo.wealth), 10u);
  garden_.clear();
  Reply(520, Item(11, "Bob") + Item(7, Info(3, 40)));
  EXPECT_EQ(V(g_GardenMgr.m_shownInfo.wealth), 40u);
  EXPECT_EQ(Types(), std::vector<int>{6});
  // 525 steps over a land list whole, then reads the info.
  Reply(525, Item(11, "Bob") + RecordListItem(5, 17, {Land(1, 1), Land(2, 1)}) + Item(7, Info(4, 55)));
  EXPECT_EQ(V(g_GardenMgr.m_ownInfo.wealth), 55u);
  EXPECT_EQ(g_GardenMgr.m_lands.size(), 0u);
}

TEST_F(GardenMsgs, ResultsTasksAndFlags) {
  Reply(501, Item(11, kOwnName) + Item(7, Info(6, 0)) + Item(24, U16(3) + U16(1)));
  Reply(526, std::string(25, '\x07'));
  EXPECT_EQ(g_GardenMgr.m_research[19], 7);
  // Seed 3 was listed with level 1 above and now goes to 9.
  Reply(527, U16(3) + "\x01" + U16(9) + U32(5));
  EXPECT_EQ(g_GardenMgr.GetOwnSeedListValue(3), 9);
  // A task starts with 6 fixed bytes, and the rest of the item is its text. "short" has only 5
  // bytes and is skipped, while the last item has exactly 6 and gives a task with an empty text.
  Reply(528, Item(25, U16(1) + U16(5) + U16(0) + "water") + Item(25, "short") + Item(25, U16(2) + U16(1) + U16(1)));
  ASSERT_EQ(g_GardenMgr.m_tasks.size(), 2u);
  EXPECT_EQ(g_GardenMgr.m_tasks[0].text, "water");
  EXPECT_EQ(g_GardenMgr.m_tasks[1].text, "");
  EXPECT_EQ(V(garden_.back().message.target), 4464);
  Reply(522, {}, 0, 4);
  EXPECT_EQ(g_GardenMgr.m_wEstimateLevel, 4);
  // 0x0100 puts 0 in byte 8 and 1 in byte 9, which tells a read of one byte from a read of the
  // whole word.
  Reply(537, {}, 0, 0x0100);  // byte 8 is 0
  Reply(539, {}, 0, 1);
  Reply(540, {}, 0, 2);
  Reply(538);
  EXPECT_FALSE(g_GardenMgr.m_bSkinB);
  EXPECT_TRUE(g_GardenMgr.m_bSkinC);
  EXPECT_TRUE(g_GardenMgr.m_bSkinA);
  EXPECT_TRUE(g_GardenMgr.m_bChristmasTreeHint);
  EXPECT_FALSE(g_GardenMgr.m_bMoneyTreeHint);
  {
    CMonitorWndQ monitor;  // the game screen's monitor panel shows the hint
    // The panel is set as the current instance by hand, since this test opens no game screen.
    CMonitorWndQ::s_pInstance = &monitor;
    Reply(531, {}, 0, 3);
    EXPECT_EQ(monitor.GetGardenHint(), 3u);
    // The hint value spans p8 and p10 as one 32-bit number, so this is 0x00010003 = 65539 although
    // p8 is still 3.
    Reply(531, {}, 0, 3, 1);
    EXPECT_EQ(monitor.GetGardenHint(), 0u) << "a value of 5 or more clears the hint";
  }
  Reply(531, {}, 0, 4);  // without the panel the value goes nowhere
  garden_.clear();
  Reply(535, {}, 42, 2, 8);
  Reply(542, "love", 0, 12);
  ASSERT_EQ(garden_.size(), 2u);
  EXPECT_EQ(V(garden_[0].message.data), 42);
  EXPECT_EQ(V(garden_[0].message.type), 9);
  EXPECT_EQ(garden_[1].text, "love");
  CLevel level;
  ASSERT_TRUE(g_XmlGardenMgr.GetLevel(1, level));
  // The kit's value must be nonzero beforehand, or the zero after the 536 reply would prove
  // nothing.
  EXPECT_NE(level.m_guardTime5, 0);
  Reply(536);
  ASSERT_TRUE(g_XmlGardenMgr.GetLevel(1, level));
  EXPECT_EQ(level.m_guardTime5, 0);
}

TEST_F(GardenMsgs, PickingSkillTipNeedsBothLevelsAndARecoverySpeed) {
  // p8 counts from 0, so 2 means level 3. The recovery speed is its daily strength against that of
  // level 1, 14 / 10 = 140%, and one point takes 24 / 14 = 1.7 hours.
  Reply(529, {}, 0, 2);  // level 3 of the kit: strength 16, daily 14; level 1: daily 10
  ASSERT_EQ(g_AutoTip.GetTips().size(), 1u);
  const auto& lines = g_AutoTip.GetTips().front().lines;
  std::string all;
  for (const AutoTipLine& line : lines) all += line.text + "|";
  EXPECT_NE(all.find("采摘术升至3级!"), std::string::npos);
  EXPECT_NE(all.find("最大体力值提升至：16"), std::string::npos);
  EXPECT_NE(all.find("体力恢复速度：140%(1.7小时恢复1点)"), std::string::npos);
  Reply(529, {}, 0, 40);  // no such level
  // Two levels, of which the second recovers nothing in a day. Hours for each point would be 24 /
  // 0, so no tip may be made, and the count below stays at 1.
  ASSERT_TRUE(g_XmlGardenMgr.LoadXmlText("<r><steal strength_daily=\"10\"/><steal strength_daily=\"0\"/></r>"));
  Reply(529, {}, 0, 1);
  EXPECT_EQ(g_AutoTip.GetTips().size(), 1u);
}

TEST_F(GardenMsgs, LookupsOfTheState) {
  struct PileCase {
    int value;
    int tex;
  };
  // The bands are ten wide with the upper bound included: 10 still gives 7821 and 11 gives 7822.
  // Values of 0 and below share the first band, and everything above 50 gets 7820.
  const PileCase piles[] = {{-5, 7821}, {0, 7821}, {10, 7821}, {11, 7822}, {30, 7823},
                            {40, 7824}, {41, 7825}, {50, 7825}, {51, 7820}};
  for (const PileCase& c : piles) EXPECT_EQ(CGardenMgr::GetFruitPileTex(c.value), c.tex) << c.value;
  // Three plots for the lookups below: water 4, which is over full and so not full, ploughed land,
  // and land that is not open.
  Reply(502, Item(12, Land(1, 4)) + Item(12, Land(2, 3, 2)) + Item(12, Land(3, 0, 0)));
  EXPECT_FALSE(g_GardenMgr.IsLandWaterFull(1));  // water 4
  EXPECT_FALSE(g_GardenMgr.IsLandWaterFull(7));  // no land
  EXPECT_TRUE(g_GardenMgr.IsLandPlough(2));
  EXPECT_TRUE(g_GardenMgr.IsLandOpen(1));
  EXPECT_FALSE(g_GardenMgr.IsLandOpen(3));
  EXPECT_FALSE(CGardenMgr::HasStealCard());
  std::span<CGoodRecord> bag = g_pSelfData->GetGoodsPack(CSelfData::kBagPack);
  BYTE wire[CGoodRecord::kWireSize] = {};
  GoodWire& good = *reinterpret_cast<GoodWire*>(wire);
  // The template index alone must not count as a card. Only the kind changes between the two
  // checks, from 1 to 0, so the kind is what decides.
  good.kind = 1;  // a pet with a card's template index
  good.id = 5;
  good.Index = 8087;
  bag[42].SetWire(wire, true);
  EXPECT_FALSE(CGardenMgr::HasStealCard());
  good.kind = 0;
  bag[42].SetWire(wire, true);
  EXPECT_TRUE(CGardenMgr::HasStealCard());
}

TEST_F(GardenMsgs, LeavingTheGameResetsTheGardenAndStopsItsGuide) {
  Reply(501, Item(11, "Bob") + RecordListItem(5, 17, {Land(1, 1)}));
  Reply(506, Bytes(GardenFruitEntry{5, 10, 1}), 0, 1, 10);
  g_GardenGuide.GotoStep(1);
  ASSERT_TRUE(g_GardenGuide.IsRunning());
  root_->CleanGameData();
  EXPECT_FALSE(g_GardenGuide.IsRunning());
  // Bob's garden was on show, but after the reset the state counts as the player's own garden
  // again.
  EXPECT_TRUE(g_GardenMgr.IsOwnGarden());
  EXPECT_TRUE(g_GardenMgr.m_lands.empty());
  EXPECT_EQ(g_GardenMgr.m_fruitStore.size(), 1u);  // kept
}

// ---- The beehive -----------------------------------------------------------------------------

class BeehiveMsgs : public GardenMsgs {
 protected:
  // Builds a 44-byte cell record. The same honeyNeed goes into each, so that a record cut short
  // can be told by its 0.
  static std::string Cell(WORD index, WORD state) {
    GardenCellRecord record{};
    record.index = index;
    record.state = state;
    record.honeyNeed = 50;
    return Bytes(record);
  }
  // 12 level-1 slots (numbers 0-11), cell indexes 0-32 on level 1.
  void SetUp() override {
    // The base loads the kit tables first; the small table below then replaces them, so slot
    // numbers and index ranges are known exactly.
    GardenMsgs::SetUp();
    std::string xml = "<r><celllevel level=\"1\" min_id=\"0\" max_id=\"32\"/>";
    for (int n = 0; n < 12; ++n) xml += "<cell number=\"" + std::to_string(n) + "\" level=\"1\"/>";
    xml += "<cell number=\"120\" level=\"1\"/></r>";
    ASSERT_TRUE(g_XmlGardenMgr.LoadXmlText(xml));
  }
};

TEST_F(BeehiveMsgs, AllCellsBindToTheFirstFreeSlotsOfTheirLevel) {
  std::vector<std::string> cells;
  // The states run 0, 1, 2 in turn, so cell 20 has 0, 21 has 1 and 22 has 2.
  for (WORD i = 0; i < 10; ++i) cells.push_back(Cell(static_cast<WORD>(20 + i), i % 3));
  cells.push_back(Cell(0xFFFF, 0));
  cells.push_back(Cell(40, 2));  // no level holds 40
  // For this code p8 is the record size and p10 the count, the reverse of 506. After the records
  // come one byte for the style and then the hive's text.
  Reply(534, Records(44, cells) + "\x01" + "hive", 0, 44, static_cast<WORD>(cells.size()));
  for (int n = 0; n < 12; ++n) {
    CCellItem slot;
    ASSERT_TRUE(g_XmlGardenMgr.GetCell(n, slot));
    // Ten cells take slots 0 to 9 in list order, so cell 23 sits in slot 3. Slots 10 and 11 keep
    // -1, as neither index 0xFFFF nor 40 belongs to level 1's range.
    EXPECT_EQ(slot.m_id, n < 10 ? 20 + n : -1) << n;
  }
  EXPECT_EQ(g_GardenCellMgr.GetCellState(21), 1);
  EXPECT_EQ(g_GardenCellMgr.GetCellState(40), 0);  // stored, but bound to no slot
  // 4 is the answer for an index that is not known at all, unlike the 0 of a stored cell without a
  // slot.
  EXPECT_EQ(g_GardenCellMgr.GetCellState(99), 4);
  EXPECT_EQ(g_GardenCellMgr.GetCellState(-1), 4);
  EXPECT_EQ(g_GardenCellMgr.GetHiveStyle(), 1);
  EXPECT_EQ(g_GardenCellMgr.GetHiveText(), "hive");
  // The total is a record of its own and not a sum: adding up the twelve records would give 600.
  EXPECT_EQ(V(g_GardenCellMgr.GetTotal().honeyNeed), 50);
  EXPECT_EQ(garden_.back().type, 42);
  EXPECT_FALSE(g_GardenCellMgr.IsAllCellActive());

  // An update of a listed cell reaches its slot; of an unlisted one changes nothing.
  garden_.clear();
  // Cell 31 is within level 1's range of 0 to 32 but was not in the list, so it must neither be
  // added nor announced.
  Reply(533, Cell(22, 2) + Cell(31, 2), 0, 44, 2);
  EXPECT_EQ(g_GardenCellMgr.GetCellState(22), 2);
  EXPECT_EQ(g_GardenCellMgr.GetCellState(31), 0);
  ASSERT_EQ(garden_.size(), 1u);
  // Cells 20, 21 and 22 were bound to slots 0, 1 and 2, so the window is told slot 2 and not index
  // 22.
  EXPECT_EQ(V(garden_[0].message.data), 2);  // slot number
  EXPECT_EQ(V(garden_[0].message.target), 4469);
  EXPECT_EQ(V(garden_[0].message.type), 7);

  // Short records are zero-filled; a 534 ending after its records keeps the style.
  Reply(534, Cell(23, 2).substr(0, 4) + Cell(98, 0).substr(0, 4), 0, 4, 2);
  EXPECT_EQ(g_GardenCellMgr.GetHiveStyle(), 1);
  GardenCellRecord record{};
  ASSERT_TRUE(g_GardenCellMgr.GetCellRecord(23, record));
  EXPECT_EQ(V(record.honeyNeed), 0);
  EXPECT_TRUE(g_GardenCellMgr.IsAllCellActive());  // 23 activated, 98 the final cell
  // A body shorter than count x size reads only its whole records.
  Reply(534, Cell(24, 1), 0, 44, 3);
  // A 534 reply replaces the whole list, so cell 23 from the reply before is gone.
  EXPECT_FALSE(g_GardenCellMgr.GetCellRecord(23, record));
  EXPECT_TRUE(g_GardenCellMgr.GetCellRecord(24, record));
}

// ---- Requests on the wire --------------------------------------------------------------------

TEST_F(GardenMsgs, EveryRequestLeavesWithItsHeaderAndBody) {
  struct Case {
    WORD code;
    WORD p8;
    WORD p10;
    std::int32_t value;
    std::string body;
  };
  std::vector<Case> cases;
  // Each code gets its own p8 and p10, for example 104 and 12 for code 4, so a swapped or stale
  // header field shows up. The value is 40 for code 12 alone, and even codes carry a body.
  for (WORD code = 1; code <= 47; ++code) {
    if (code == 2 || code == 3 || code == 10 || code == 18 || code == 37) continue;
    cases.push_back(Case{code, static_cast<WORD>(code + 100), static_cast<WORD>(code * 3), code == 12 ? 40 : 0,
                         code % 2 == 0 ? "Bob" : ""});
  }
  // The server checks its steps in order, so the requests below must leave in the same order as
  // the cases.
  Script script{Accept()};
  for (const Case& c : cases) {
    Step expect = Expect(CGameControl::kGardenMsgId, c.body);
    expect.check.value = c.value;
    expect.check.at6 = c.code;
    expect.check.at8 = c.p8;
    expect.check.at10 = c.p10;
    script.push_back(expect);
  }
  script.push_back(WaitClose());
  StartServer(script);
  g_pGameNet->Connect(0, false);
  for (const Case& c : cases) EXPECT_GE(GardenRequest(c.code, c.p8, c.p10, c.value, c.body), 0) << c.code;
  // The connection is closed only after the server has received every request; closing sooner
  // could lose the last ones.
  ASSERT_TRUE(Pump([&] { return server_->Received().size() == cases.size(); }));
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(2000));
  // The text after << is evaluated only when the check fails, so [0] is not reached on an empty
  // list.
  EXPECT_TRUE(server_->Errors().empty()) << server_->Errors()[0];
}

TEST_F(GardenMsgs, AScriptedVisitFillsTheState) {
  std::string error;
  // The request the server waits for matches the GardenRequest call below. The weather body is 36
  // bytes and starts with the time in little-endian order: 00 F1 53 65 is 0x6553F100 = 1700000000.
  // The first entry ends in FD FF, which is -3.
  auto script = ParseScript(
      "accept\n"
      "expect 884 p1=4 p2=1 text=Bob\n"
      "send 884 p1=521 body=\"\\x00\\xF1\\x53\\x65\\x03\\x00\\x05\\x00\\x04\\x00\\xFD\\xFF"
      "\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x00\\x00\\x00\\x00\\x00\\x00"
      "\\x04\\x00\\x00\\x00\\x00\\x00\\x00\\x00\"\n",
      &error);
  ASSERT_TRUE(script.has_value()) << error;
  GardenInfo info{};
  info.level = 2;
  info.love = 321;
  std::string seeds = U16(1) + U16(4);
  GardenFruitEntry fruit{3, 12, 5};
  std::string plant(84, '\0');
  std::memcpy(&plant[18], "西瓜", 4);
  const std::string ranks = TlvItem(17, std::string(75, 's')) + TlvItem(23, Deflated(plant));
  // Each record gives only its index and state, cell 5 with state 2 and cell 6 with state 1.
  // Records brings them to 44 bytes.
  std::string cells = Records(44, {std::string("\x05\0\x02\0", 4), std::string("\x06\0\x01\0", 4)});
  // The header fields are the value, the message id, the code, p8 and p10, in the order of the
  // wire.
  script->push_back(SendMessage(MsgHeader{0, 884, 501, 1, 0},
                                TlvItem(11, "Bob") + TlvItem(7, Bytes(info)) +
                                    RecordListItem(5, 17, {Land(1, 3), Land(11, 1)}) +
                                    RecordListItem(8, 30, {Crop(1, 2, 500)}) + TlvItem(24, seeds)));
  script->push_back(SendMessage(MsgHeader{0, 884, 505, 1, 4}, U16(2) + U16(8)));
  script->push_back(SendMessage(MsgHeader{0, 884, 506, 1, 10}, Bytes(fruit)));
  script->push_back(SendMessage(MsgHeader{0, 884, 516, 0, 0}, Deflated(ranks)));
  script->push_back(SendMessage(MsgHeader{0, 884, 534, 44, 2}, cells));
  script->push_back(WaitClose());
  ASSERT_TRUE(g_XmlGardenMgr.LoadXmlText(datakit::BuildGardenMgrXml()));
  StartServer(*script);
  g_pGameNet->Connect(0, false);
  GardenRequest(4, 1, 0, 0, "Bob");
  // Cell 6 is in the last reply sent, and replies arrive in order. Once its state is 1, all the
  // earlier ones have been handled and the checks below can run.
  ASSERT_TRUE(Pump([&] { return g_GardenCellMgr.GetCellState(6) == 1; })) << server_->Errors().size();
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(2000));
  EXPECT_TRUE(server_->Errors().empty()) << server_->Errors()[0];
  EXPECT_FALSE(g_GardenMgr.IsOwnGarden());
  EXPECT_EQ(V(g_GardenMgr.m_shownInfo.love), 321u);
  EXPECT_EQ(g_GardenMgr.m_lands.size(), 2u);
  EXPECT_TRUE(g_GardenMgr.HasCrop(1));
  EXPECT_EQ(g_GardenMgr.m_seedList.size(), 1u);
  EXPECT_EQ(g_GardenMgr.m_seedStore.size(), 1u);
  EXPECT_EQ(g_GardenMgr.m_fruitStore.size(), 1u);
  EXPECT_EQ(g_GardenMgr.m_stealRank.size(), 1u);
  EXPECT_EQ(g_GardenMgr.m_plantRanks.count("西瓜"), 1u);
  EXPECT_EQ(V(g_GardenMgr.m_weather[0].m_kind), 3);
  EXPECT_EQ(V(g_GardenMgr.m_weather[0].m_temperature), -3);
  EXPECT_EQ(V(g_GardenMgr.m_weather[1].m_startTime), 1700028000);
  EXPECT_EQ(g_GardenCellMgr.GetCellState(5), 2);
  // Plot 1 is ordinary land, 11 love land; row and level choose the texture entry.
  EXPECT_EQ(g_GardenMgr.GetLandTex(g_GardenMgr.m_lands[1], 0), nullptr);  // no textures outside the window
}

}  // namespace
