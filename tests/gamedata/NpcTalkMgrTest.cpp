/*
 * Exercises the NPC talk table: text sections are parsed into entries, a lookup by NPC name picks
 * the entry whose conditions hold, and that entry steps through the lines it says. Character
 * conditions are judged against a subject the fixture supplies in place of the own character.
 * Goods conditions are judged against the records of the own player's data block, and the goods
 * test calls RefreshGoodsState after changing them and before it asks again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "gamedata/NpcTalkMgr.h"
#include "platform/Time.h"
#include "support/TempDir.h"
#include "world/Character.h"

namespace {

// The source installed in SetUp returns a copy of this object at each call, so a test changes the
// conditions by assigning here.
NpcTalkSubject g_subject;

class NpcTalkMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_subject = NpcTalkSubject{};
    // The setter hands back the source it replaces, and TearDown installs that one again so later
    // tests do not read this subject.
    ownCharacter_ = SetNpcTalkSubjectSource([] { return g_subject; });
    g_pSelfData = new CSelfData;
  }
  void TearDown() override {
    SetNpcTalkSubjectSource(ownCharacter_);
    delete g_pSelfData;
    g_pSelfData = nullptr;
  }
  // The single entry of a one-section text.
  const NpcTalkEntry& Only(const std::string& keys) {
    // Parse replaces the whole table, so a reference from an earlier call must not be used after
    // the next one.
    mgr_.Parse("[npc\n" + keys);
    return mgr_.GetTalks().at("npc").at(0);
  }
  void Hold(int pack, int slot, WORD looks) {
    CGoodRecord& good = g_pSelfData->GetGoodsPack(pack)[static_cast<std::size_t>(slot)];
    // A non-zero id makes the record count as occupied; goods lists are compared with the looks
    // number.
    good.SetId(100 + static_cast<DWORD>(slot));
    good.SetLooks(looks);
  }
  CNpcTalkMgr mgr_;
  NpcTalkSubjectSource ownCharacter_ = nullptr;
};

TEST_F(NpcTalkMgrTest, RangesAndNumbers) {
  // A missing or non-numeric low reads as 0 and a missing high as 2147483647. Numbers may be
  // decimal or hexadecimal, so 0x10~0X20 gives 16 and 32.
  struct Case {
    const char* line;
    int64_t low, high;
  } const cases[] = {
      {"lvl=10~20", 10, 20},
      {"lvl=20~10", 20, 21},           // high below low becomes low + 1
      {"lvl=~15", 0, 15},
      {"lvl=30", 30, 2147483647},       // a bare number is the range from it up
      {"lvl=5~", 5, 2147483647},
      {"lvl=0x10~0X20", 16, 32},
      {"lvl=99999999999~", 2147483647, 2147483647},  // past 32 bits it saturates
      {"lvl=abc~7", 0, 7},
  };
  for (const Case& c : cases) {
    const NpcTalkEntry& entry = Only(c.line);
    EXPECT_TRUE(entry.level.present) << c.line;
    EXPECT_EQ(entry.level.low, c.low) << c.line;
    EXPECT_EQ(entry.level.high, c.high) << c.line;
  }
  // A top byte of FF comes out as C0 with the other bytes kept, while 0x123 stays as written. Key
  // names match in either case.
  EXPECT_EQ(Only("color=0xFFFF0000").color, 0xC0FF0000u);
  EXPECT_EQ(Only("COLOR=0x123").color, 0x123u);
  EXPECT_EQ(Only("job=1").color, NpcTalkEntry::kDefaultColor);
  EXPECT_EQ(Only("start=700").start, 700);
  // The fixed seed makes the drawn start value repeatable.
  SRand(1);
  EXPECT_LT(Only("job=1").start, 4000);  // drawn when the file is read
  // Zero and non-numeric items are dropped from the list.
  EXPECT_EQ(Only("goods=1201, 0,1305,x").goods, (std::vector<int32_t>{1201, 1305}));
  const NpcTalkEntry& missions = Only("non_mission=3\ncur_mission=4\nend_mission=5");
  // Index 2 belongs to end_mission. The mission keys do not keep this entry from holding for a
  // blank subject.
  EXPECT_EQ(missions.missions[2].id, 5);
  EXPECT_TRUE(missions.Holds(g_subject));
}

TEST_F(NpcTalkMgrTest, LinesCycleAtTheEntrysInterval) {
  // The text after the semicolon is dropped and the rest splits at the bars into three lines, so
  // five steps wrap round to a and b.
  const NpcTalkEntry& entry = Only("STR=a|b|c; the rest is ignored\ntime=5000~8000");
  NpcTalkEntry* talk = mgr_.FindTalk("npc");
  ASSERT_EQ(talk, &entry);
  std::string said;
  for (int i = 0; i < 5; ++i, talk->Advance()) said += talk->GetText();
  EXPECT_EQ(said, "abcab");
  // The range is half-open: 5000 may come out, 8000 may not. That is why 5000~5000 below is empty
  // and gives 0, like an entry with no time key.
  for (int i = 0; i < 50; ++i) {
    const DWORD interval = talk->NextInterval();
    EXPECT_GE(interval, 5000u);
    EXPECT_LT(interval, 8000u);
  }
  EXPECT_EQ(Only("time=5000~5000").NextInterval(), 0u);
  EXPECT_EQ(Only("job=1").NextInterval(), 0u);
  EXPECT_EQ(Only("job=1").GetText(), nullptr);
  EXPECT_EQ(Only("str=a||c").lines.size(), 3u);
  // Copied because Only returns a const reference and Advance changes the entry.
  NpcTalkEntry gap = Only("str=a||c");
  gap.Advance();
  EXPECT_EQ(gap.GetText(), nullptr);  // an empty line says nothing
}

TEST_F(NpcTalkMgrTest, TheFirstEntryWhoseConditionsHoldIsUsed) {
  mgr_.Parse(
      "[村长\nsex=1\nstr=first|again\n"
      "[村长\nlvl=10~20\nmoney=100~200\njob=2\nstr=second\n"
      "[村长\nstr=last\n");
  auto say = [this] {
    NpcTalkEntry* talk = mgr_.FindTalk("村长");
    return talk && talk->GetText() ? std::string(talk->GetText()) : std::string();
  };
  // The order is job, sex, level, money. Level 15 and money 150 lie in the second entry's ranges,
  // while the first entry wants sex 1.
  g_subject = {2, 0, 15, 150};
  EXPECT_EQ(say(), "second");
  g_subject.level = 21;
  EXPECT_EQ(say(), "last");
  // Level goes back into its range so that money, one below 100, is the only condition that fails.
  g_subject.money = 99;
  g_subject.level = 10;
  EXPECT_EQ(say(), "last");
  g_subject.sex = 1;
  mgr_.FindTalk("村长")->Advance();
  EXPECT_EQ(say(), "again");
  g_subject.sex = 0;  // the first entry fails and starts over when it holds again
  // This lookup has to stand between the two changes of sex: the manager notices that the entry
  // fails, and rewinds it, only when it is asked.
  EXPECT_EQ(say(), "last");
  g_subject.sex = 1;
  EXPECT_EQ(say(), "first");
  EXPECT_EQ(mgr_.FindTalk("铁匠"), nullptr);
  EXPECT_EQ(mgr_.FindTalk(nullptr), nullptr);
}

TEST_F(NpcTalkMgrTest, TheConditionsReadTheOwnCharactersRecord) {
  // With the replaced source back, the conditions read g_pSelfData, whose fresh record does not
  // meet them yet.
  SetNpcTalkSubjectSource(ownCharacter_);
  ASSERT_NE(ownCharacter_, nullptr);
  mgr_.Parse("[村长\njob=1\nsex=1\nlvl=10~20\nmoney=100~200\nstr=hello\n");
  EXPECT_EQ(mgr_.FindTalk("村长"), nullptr);
  CharacterRecord& record = g_pSelfData->m_character.m_record;
  record.classId = 1;  // byte 15
  record.sex = 1;      // byte 5
  record.level = 15;   // byte 6
  record.money = 150;  // the 32-bit value at byte 172
  EXPECT_NE(mgr_.FindTalk("村长"), nullptr);
  record.money = 201;
  EXPECT_EQ(mgr_.FindTalk("村长"), nullptr);
}

TEST_F(NpcTalkMgrTest, GoodsAreLookedForInTheBagPetSlotsAndEquipment) {
  // Every non-zero number of a list must be held, so the first section needs both 1201 and 1305.
  mgr_.Parse("[a\ngoods=1201,0,1305\n[b\ngoods=1201,1201\n[c\ngoods=77\n");
  auto held = [this](const char* name) { return mgr_.FindTalk(name) != nullptr; };
  EXPECT_FALSE(held("a"));
  Hold(CSelfData::kBagPack, 42, 1201);  // the last bag record counts: the whole bag
  mgr_.RefreshGoodsState();
  EXPECT_FALSE(held("a"));
  EXPECT_TRUE(held("b"));  // one item satisfies a number listed twice
  Hold(CSelfData::kEquipPack, 18, 1305);
  Hold(CSelfData::kPetSlotPack, 1, 77);
  mgr_.RefreshGoodsState();
  EXPECT_TRUE(held("a"));
  EXPECT_TRUE(held("c"));
  g_pSelfData->GetGoodsPack(CSelfData::kEquipPack)[18].SetId(0);
  Hold(2, 0, 1305);  // the pet bag is not searched
  mgr_.RefreshGoodsState();
  EXPECT_FALSE(held("a"));
}

TEST_F(NpcTalkMgrTest, SectionsAndLinesOfTheFile) {
  TempInstall install;
  const std::string longValue(1500, 'x');
  install.Write("data/help/NpcTalk.txt",
                "ignored before the first section\r\n"
                "[村长=rest of the header\r\n"
                "  \r\n   str=一\r\n"
                "no equals sign\r\n"
                "job=3\r\n"
                "[\r\nstr=nameless\r\n"
                "[村长]\r\nstr=" + std::string(1022, 'y') + "二\r\n"
                "[铁匠\nstr=" + longValue + std::string(1, '\0') + "lost\n");
  // In the [村长] section 1,022 bytes plus one multibyte character overrun the 1,023-byte limit, so
  // the whole character goes and 1,022 bytes stay.
  mgr_.LoadFile("../data/help/NpcTalk.txt");
  const auto& talks = mgr_.GetTalks();
  ASSERT_EQ(talks.size(), 3u);  // the nameless section is skipped
  // A section name ends at an equals sign or the line end, so the closing bracket of [村长] is part
  // of its name and makes it a separate section.
  const NpcTalkEntry& first = talks.at("村长").at(0);
  EXPECT_EQ(first.lines, std::vector<std::string>{"一"});
  EXPECT_TRUE(first.jobPresent);  // the line after a line without "=" is kept
  EXPECT_EQ(first.job, 3);
  // A value longer than 1,023 bytes is cut, never inside a character.
  EXPECT_EQ(talks.at("村长]").at(0).lines.at(0), std::string(1022, 'y'));
  // Each 1,024-byte piece of the file ends at its first zero byte.
  const std::string& cut = talks.at("铁匠").at(0).lines.at(0);
  EXPECT_EQ(cut.find("lost"), std::string::npos);
  EXPECT_LE(cut.size(), CNpcTalkMgr::kMaxValueBytes);

  mgr_.LoadFile("../data/help/missing.txt");  // a missing file changes nothing
  EXPECT_EQ(mgr_.GetTalks().size(), 3u);
  // Unlike a missing file, an empty text replaces the table with an empty one.
  mgr_.Parse("");
  EXPECT_TRUE(mgr_.GetTalks().empty());
}

}  // namespace
