// The partner model: partner records and the partner list with their announcements, search
// results, love trees and their notices, the requests, constellations and zodiac years.
#include <cstring>
#include <string>
#include <vector>

#include "SocialFixture.h"
#include "social/LoverData.h"
#include "world/Character.h"

namespace {

// Feeds hand-built record streams to a partner manager and checks the partners, announcements,
// trees, search results, requests and texts that come of them. A stream is a chain of typed
// fields: field 0 opens a record, the fields behind it fill that record, and field 5 carries the
// partner list. Feed and FeedTrees hand the bytes to the manager, which keeps what it read, so
// later feeds in a test build on earlier ones. New partners are seen through the name history in
// g_pSelfData, lines and commands through the fixture.
std::string Name(const std::string& name) { return Field(0, name); }
std::string List(const std::string& names) { return Field(5, names); }

class LoverData : public SocialTest {
 protected:
  bool Feed(const std::string& body) {
    return manager_.InitialData(reinterpret_cast<const BYTE*>(body.data()), body.size());
  }
  bool FeedTrees(const std::string& body) {
    return manager_.InitialTreeData(reinterpret_cast<const BYTE*>(body.data()), body.size());
  }
  std::vector<std::string> History() const {
    std::vector<std::string> names;
    const CNameHistory& history = g_pSelfData->m_nameHistories[0];
    for (int i = 0; i < history.GetCount(); ++i) names.emplace_back(history.GetName(i));
    return names;
  }
  // A manager of the test's own rather than the global one: GoogleTest builds a new fixture for
  // each test, so none starts with another's partners.
  CLoverDataMgr manager_;
};

TEST_F(LoverData, PartnerListsAnnounceNewPartnersAndDropLostOnes) {
  // The names in the list are parted by zero bytes, so the length 8 must be given or the string
  // would end after Ann. Slot 0 is the player's own, and partners count from slot 1.
  ASSERT_TRUE(Feed(Name("Me") + FieldValue<BYTE>(1, 30) + Name("Ann") + Name("Bob") + List(std::string("Ann\0Bob\0", 8))));
  EXPECT_EQ(manager_.GetName(0), "Me");
  EXPECT_EQ(manager_.GetName(1), "Ann");
  EXPECT_EQ(manager_.FindLover("Me")->Fields().level, 30);
  EXPECT_EQ(History(), (std::vector<std::string>{"Ann", "Bob"}));

  // Only Cid's record is sent, as Ann and Bob are kept from before. They change places in this
  // list without being announced again, so new partners are told by name and not by slot. Three
  // slots are filled, Bob, Ann and Cid.
  ASSERT_TRUE(Feed(Name("Cid") + List(std::string("Bob\0Ann\0Cid\0Dan\0", 16))));
  EXPECT_EQ(History(), (std::vector<std::string>{"Ann", "Bob", "Cid"})) << "only the new name is announced";
  EXPECT_EQ(manager_.GetName(3), "Cid");
  EXPECT_FALSE(manager_.IsPartner("Dan")) << "a fourth name is dropped";

  // A list that is present but empty is an order to remove: records, slots and history entries of
  // the partners go, and the player's own record stays.
  ASSERT_TRUE(Feed(List("")));
  EXPECT_EQ(manager_.FindLover("Ann"), nullptr) << "an empty list removes every partner";
  EXPECT_EQ(manager_.FindLover("Cid"), nullptr);
  EXPECT_NE(manager_.FindLover("Me"), nullptr);
  EXPECT_TRUE(History().empty());
  EXPECT_EQ(manager_.GetName(1), "");
}

TEST_F(LoverData, AForeignTopLevelRecordStopsAndDropsTheListsEvents) {
  // Field 9 at this level ends the reading with false. Ann's record was stored on the way, but the
  // list takes effect only after a complete read, so slot 1 stays empty.
  EXPECT_FALSE(Feed(Name("Ann") + List(std::string("Ann", 3)) + Field(9, "x")));
  EXPECT_NE(manager_.FindLover("Ann"), nullptr) << "what was read stays";
  EXPECT_EQ(manager_.GetName(1), "");
  EXPECT_TRUE(manager_.IsReceived());
  // The header announces 9 bytes and 2 follow, so the length has to be checked against the end of
  // the data before anything is copied.
  EXPECT_FALSE(Feed(Name("Bob") + std::string("\x05\x00\x09\x00" "ab", 6))) << "a value past the end is not read";
  EXPECT_TRUE(History().empty());
}

TEST_F(LoverData, TheNoPartnerReminderComesOnceForARegisteredPlayer) {
  // The reminder needs level 10 and a filled field 103. Feeding the player again does not repeat
  // it.
  g_pSelfData->m_character.m_record.level = 10;
  ASSERT_TRUE(Feed(Name("Me") + Field(103, "hello")));
  ASSERT_NE(FindCommand(853), nullptr);
  EXPECT_EQ(FindCommand(853)->word, 6u);
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"您还没有结交晴岚宝贝！"});
  commands_.clear();
  ASSERT_TRUE(Feed(Name("Me")));
  EXPECT_EQ(FindCommand(853), nullptr);
  // Clearing first makes the last check meaningful: without it, the silence at level 9 could come
  // from the reminder having been given already.
  manager_.Clear();
  g_pSelfData->m_character.m_record.level = 9;
  ASSERT_TRUE(Feed(Name("Me") + Field(103, "hello")));
  EXPECT_EQ(FindCommand(853), nullptr);
}

TEST_F(LoverData, ATreeIdChangeDropsTheOldTreeAndARelationChangeIsAnnounced) {
  ASSERT_TRUE(Feed(Name("Me") + Name("Ann") + FieldValue<DWORD>(306, 7) + List(std::string("Ann", 3))));
  ASSERT_TRUE(FeedTrees(FieldValue<DWORD>(0, 7) + FieldValue<WORD>(5, 40)));
  ASSERT_NE(manager_.GetTree(1), nullptr);
  // The tree is reached through the partner: slot 1 is Ann, her field 306 says 7, and tree 7 holds
  // 40 water.
  EXPECT_EQ(manager_.GetTree(1)->Fields().water, 40);
  EXPECT_EQ(manager_.GetTree(4), nullptr);
  // Emptied because Ann was announced when she first became a partner; what stands here afterwards
  // comes from the relation change alone.
  g_pSelfData->m_nameHistories[0].Clear();
  // No list is sent, so field 305 going to 1 causes the announcement, while field 306 going from 7
  // to 8 drops tree 7.
  ASSERT_TRUE(Feed(Name("Ann") + FieldValue<DWORD>(306, 8) + FieldValue<DWORD>(305, 1)));
  EXPECT_EQ(manager_.FindTree(7), nullptr);
  EXPECT_EQ(History(), std::vector<std::string>{"Ann"}) << "the new lovers are announced";
}

TEST_F(LoverData, FieldsAreCutToTheirWidthAndZeroPadded) {
  // The short text is written over forty letters and must read as "bc", with nothing left of the
  // longer one.
  ASSERT_TRUE(Feed(Name("Ann") + Field(2, std::string(40, 'a')) + Field(2, "bc") + FieldValue<DWORD>(250, 1)));
  const LoverFields& fields = manager_.FindLover("Ann")->Fields();
  EXPECT_STREQ(fields.text2, "bc");
  CLoverData data;
  // SetField answers the number of bytes stored, or -1 for a type it does not hold. A length of -1
  // means that the text's own length is used.
  EXPECT_EQ(data.SetField(5, "x", -1), -1);
  EXPECT_EQ(data.SetField(307, "x", -1), -1);
  EXPECT_EQ(data.SetField(103, "", -1), 0);
  // Of 20 bytes 15 are kept, and the field still ends in a zero, as the comparison on the next
  // line relies on.
  EXPECT_EQ(data.SetField(100, std::string(20, 'x').c_str(), -1), 15);
  EXPECT_EQ(std::string(data.Fields().info100), std::string(15, 'x'));
  EXPECT_EQ(data.SetField(100, "", 0), 0);
  EXPECT_EQ(std::string(data.Fields().info100), std::string(15, 'x')) << "an empty value keeps the field";
  EXPECT_FALSE(data.IsInfoEmpty());
  CLoverData birthdayOnly;
  // A birthday alone does not count as information, while the text in field 100 above does.
  birthdayOnly.SetField(203, "20000101", -1);
  EXPECT_TRUE(birthdayOnly.IsInfoEmpty());
}

TEST_F(LoverData, SearchResultsAskForTheSecondPassBelowSix) {
  std::string four;
  // Four results are below six, so command 3084 asks for the second pass and carries the count, 4.
  for (const char* name : {"a", "b", "c", "d"}) four += Name(name) + FieldValue<BYTE>(8, 1);
  ASSERT_TRUE(manager_.AddSearchData(1, reinterpret_cast<const BYTE*>(four.data()), four.size()));
  ASSERT_NE(FindCommand(3084), nullptr);
  EXPECT_EQ(FindCommand(3084)->word, 4u);
  EXPECT_STREQ(manager_.GetSearchRow(1, 3)->Fields().name, "d");
  EXPECT_EQ(manager_.GetSearchRow(1, 4), nullptr);
  commands_.clear();
  std::string six;
  for (const char* name : {"e", "f", "g", "h", "i", "j"}) six += Name(name);
  // Results are added behind the earlier ones, 4 + 6 = 10, until ClearSearchData empties that
  // list.
  ASSERT_TRUE(manager_.AddSearchData(1, reinterpret_cast<const BYTE*>(six.data()), six.size()));
  EXPECT_EQ(FindCommand(3084), nullptr);
  EXPECT_EQ(manager_.GetSearchList(1).size(), 10u);
  // The record k is read before the list field, which does not belong in a search result, makes
  // the call fail. That is why 11 results remain.
  const std::string bad = Name("k") + List("x");
  EXPECT_FALSE(manager_.AddSearchData(1, reinterpret_cast<const BYTE*>(bad.data()), bad.size()));
  EXPECT_EQ(manager_.GetSearchList(1).size(), 11u) << "the result read before stays";
  manager_.ClearSearchData(1);
  EXPECT_TRUE(manager_.GetSearchList(1).empty());
}

TEST_F(LoverData, RequestsCarryTheirRecords) {
  CLoverData empty;
  empty.PacketAndSendData();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(IdOf(requests_[0]), 1095);
  // Empty fields are not left out: each of the 18 goes as a 4-byte header of type and length, 18 *
  // 4 = 72, beginning with types 100 and 101.
  EXPECT_EQ(BodyOf(requests_[0]).size(), 72u) << "18 records of length 0";
  EXPECT_EQ(BodyOf(requests_[0]).substr(0, 8), std::string("\x64\x00\x00\x00\x65\x00\x00\x00", 8));
  requests_.clear();

  SearchCondition search;
  search.textA = "tea";
  search.playerName = "Ann";
  search.PacketAndSendSearch(1, 150);
  const std::string body = BodyOf(requests_.at(0));
  // 71 bytes are there whatever is searched for, and the two texts add their 3 letters each.
  EXPECT_EQ(body.size(), 71u + 3 + 3);
  EXPECT_EQ(body.substr(0, 8), std::string("\x00\x00\x04\x00\x96\x00\x00\x00", 8));
  EXPECT_EQ(body.substr(35, 4), std::string("\x07\x00\x02\x00", 4)) << "types 7 and 8 come before 6";
  requests_.clear();
  // Texts too long for the request area are cut on a character boundary.
  search.textA.clear();
  // 600 characters of two bytes make 1200, more than a request holds. 940 is even, so the cut
  // falls between characters. Only textA was emptied above, so the name Ann is still in the search
  // and the texts share what room there is.
  for (int i = 0; i < 600; ++i) search.textA += "一";
  search.PacketAndSendSearch(3, 0);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_LE(requests_[0].size(), 1024u);
  EXPECT_EQ(BodyOf(requests_[0]).size(), 71u + 940 + 1);
}

TEST(LoverTexts, ConstellationsAndZodiacYears) {
  // The constellation goes by month and day alone, so 30 February is accepted, and one range runs
  // over the turn of the year. Seven digits give no constellation, though the year can still be
  // read. The animal follows the calendar year, counted from 1900 as rat: 2000 is 100 years on,
  // 100 % 12 = 4, the dragon. Years before 1900 give an empty text.
  struct Case {
    const char* birthday;
    const char* constellation;
    const char* animal;
  } cases[] = {
      {"20000230", "双鱼座 02.19-03.20", "龙"}, {"20001231", "魔羯座 12.22-01.19", "龙"},
      {"19000120", "水瓶座 01.20-02.18", "鼠"}, {"20080218", "水瓶座 01.20-02.18", "鼠"},
      {"18991122", "射手座 11.22-12.21", ""},  {"2000123", "", "龙"},
      {"19850923", "天秤座 09.23-10.22", "牛"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(CLoverData::GetConstellation(c.birthday), c.constellation) << c.birthday;
    EXPECT_STREQ(CLoverData::GetYearProp(c.birthday), c.animal) << c.birthday;
  }
  EXPECT_STREQ(CLoverData::GetYearProp(nullptr), "");
  EXPECT_STREQ(CLoverData::SexText(1), "女");
  EXPECT_STREQ(CLoverData::JobText(9), "初心者");
  EXPECT_STREQ(CLoverData::JobText(3), "未知");
}

TEST_F(LoverData, TreesRaiseTheirNoticeOnceAndCutTheirTexts) {
  const std::string owners = Field(13, "Ann") + Field(14, "Me");
  // Three trees in one stream, each opened by its field 0: the first has no water, the second has
  // water and disaster 2, the third disaster 9. The order of the lines below is the order of the
  // trees.
  ASSERT_TRUE(FeedTrees(FieldValue<DWORD>(0, 1) + owners + FieldValue<WORD>(5, 0) + FieldValue<DWORD>(0, 2) + owners +
                        FieldValue<WORD>(5, 9) + FieldValue<DWORD>(11, 2) + FieldValue<DWORD>(0, 3) + owners +
                        FieldValue<WORD>(5, 9) + FieldValue<DWORD>(11, 9) + Field(20, std::string(80, 's'))));
  EXPECT_EQ(TakeLines(),
            (std::vector<std::string>{
                "Ann和Me的树宝宝由于生命耗尽，已经枯萎，你们的树宝宝已离你们而去，目前只能找龙隐村门口的凯罗尔(157,144)将其砍伐",
                "Ann和Me的树宝宝碰到了严寒，正遭受霜冻，赶快去太极平原龙隐村西南口，找柏伦(153,144)谈谈吧。"}))
      << "disaster 9 raises nothing";
  EXPECT_EQ(std::strlen(manager_.FindTree(3)->Fields().status), 63u);
  // Tree 3 raised no line and is marked all the same, so the mark does not prove that a text was
  // shown.
  EXPECT_TRUE(manager_.FindTree(3)->NoticeShown());
  // Still without water, so only the mark keeps the withering notice from coming again.
  ASSERT_TRUE(FeedTrees(FieldValue<DWORD>(0, 1) + FieldValue<WORD>(5, 0)));
  EXPECT_TRUE(TakeLines().empty()) << "once per tree until the next log-in";
  // A field that comes before any field 0 has no tree to go to, so the stream is refused.
  EXPECT_FALSE(FeedTrees(Field(3, "x")));
  EXPECT_STREQ(CLoveTreeData::DamageText(9), "");
  EXPECT_STREQ(CLoveTreeData::StageName(6), "爱情之树");
}

}  // namespace
