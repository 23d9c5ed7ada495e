// The skill tables: character, arena (with the passive cost table) and guild skills, and the
// pet skill table with the current pet's skill state and the availability gate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "gamedata/SkillServices.h"
#include "gamedata/XmlGuildSkillMgr.h"
#include "gamedata/XmlMagicMgr.h"
#include "gamedata/XmlPKMagicMgr.h"
#include "gamedata/XmlPetSkillMgr.h"
#include "support/HookOverride.h"
#include "support/TempDir.h"
#include "world/Character.h"

namespace {

// Attribute names match in any case, as ID and need show, but elements must be spelled exactly
// magic and level.
TEST(SkillTables, CharacterSkillsKeepTheFirstIdAndMatchElementNamesExactly) {
  CXmlMagicMgr table;
  ASSERT_TRUE(table.LoadXmlText(
      "<root>"
      "<magic ID=\"3\" name=\"冰晶\" job=\"2\" PosX=\"40\" PosY=\"x\">Ice<level Need=\"5\">one</level>"
      "<Level Need=\"9\"/><level need=\"12\"/>tail</magic>"
      "<magic Id=\"3\" Name=\"second\"/>"
      "<Magic Id=\"4\" Name=\"case\"/>"
      "<magic Job=\"1\"/>"
      "<other Id=\"5\"/>"
      "</root>"));
  // Five children give two skills, ids 3 and 0: one repeats id 3, Magic has the wrong case and
  // other is a different element.
  EXPECT_EQ(table.GetCount(), 2);
  const CXmlMagic* ice = table.FindMagic(3);
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(ice->m_name, "冰晶");
  EXPECT_EQ(ice->m_job, 2);
  EXPECT_EQ(ice->m_posX, 40);
  EXPECT_EQ(ice->m_posY, 0);       // a value that does not convert
  EXPECT_EQ(ice->m_desc, "tail");  // the last text run
  // The capitalised Level is not counted, so the one that needs 12 becomes level 1.
  ASSERT_EQ(ice->GetLevelCount(), 2);
  EXPECT_EQ(ice->GetLevel(0)->m_need, 5);
  EXPECT_EQ(ice->GetLevel(0)->m_desc, "one");
  EXPECT_EQ(ice->GetLevel(1)->m_need, 12);
  EXPECT_EQ(ice->GetLevel(-1), nullptr);
  EXPECT_EQ(ice->GetLevel(2), nullptr);
  EXPECT_EQ(table.FindMagic(4), nullptr);
  ASSERT_NE(table.FindMagic(0), nullptr);  // no "Id": stored under 0
  EXPECT_EQ(table.FindMagic(0)->m_name, "");
}

TEST(SkillTables, MissingOrMalformedFilesGiveEmptyTables) {
  TempInstall install;
  // The magic element is never closed, so the text is malformed although an entry with id 1 stands
  // in it; nothing of it may be kept.
  install.Write("data/help/bad.xml", "<root><magic Id=\"1\"></root>");
  const std::string bad = (install.Root() / "data/help/bad.xml").string();
  const std::string missing = (install.Root() / "data/help/none.xml").string();
  for (const std::string& path : {bad, missing}) {
    CXmlMagicMgr magic;
    magic.LoadFile(path.c_str());
    EXPECT_EQ(magic.GetCount(), 0) << path;
    CXmlGuildSkillMgr guild;
    guild.LoadFile(path.c_str());
    EXPECT_EQ(guild.FindSkill(1), nullptr);
    CXmlPetSkillMgr pet;
    pet.LoadFile(path.c_str());
    EXPECT_EQ(pet.FindSkill(1), nullptr);
    // A skill the table does not know counts as available, so an empty pet table blocks nothing.
    EXPECT_TRUE(pet.CheckAvailable(1));
  }
}

TEST(SkillTables, GuildAndArenaAttributes) {
  CXmlGuildSkillMgr guild;
  // CONTRIBUTION and time show that attribute case does not matter in this table either.
  ASSERT_TRUE(guild.LoadXmlText("<r><magic Id=\"7\" Tex=\"900\" Name=\"g\"><level Lvl=\"2\" Attack=\"30\" "
                                "CONTRIBUTION=\"40\" time=\"50\"/></magic></r>"));
  const CXmlGuildSkillLevel* level = guild.FindSkill(7)->GetLevel(0);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(guild.FindSkill(7)->m_tex, 900);
  EXPECT_EQ(level->m_lvl, 2);
  EXPECT_EQ(level->m_attack, 30);
  EXPECT_EQ(level->m_contribution, 40);
  EXPECT_EQ(level->m_time, 50);
  CXmlPKMagicMgr arena;
  ASSERT_TRUE(arena.LoadXmlText("<r><magic Id=\"63\" Icon=\"4000\" Natrue=\"1\" Passive=\"1\"><level Lvl=\"30\" "
                                "Money=\"100\" Reputation=\"7\"/></magic></r>"));
  const CXmlPKMagic* skill = arena.FindMagic(63);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->m_icon, 4000);
  EXPECT_EQ(skill->m_natrue, 1);
  EXPECT_EQ(skill->GetLevel(0)->m_money, 100);
  EXPECT_EQ(skill->GetLevel(0)->m_reputation, 7);
}

TEST(SkillTables, PassiveCostsByLevelDifference) {
  // 80 lines, line i holding reputation i + 1 and money 100 * (i + 1).
  std::string text;
  // Eighty lines run past row 69, the last one that Index gives. The row comes from the line's
  // position and not from its first number: the second text below starts lines with 1, 4 and 8,
  // and they land in rows 0, 2 and 4.
  for (int i = 0; i < 80; ++i) text += std::to_string(29 + i) + " " + std::to_string(i + 1) + " " + std::to_string(100 * (i + 1)) + "\r\n";
  PKSkillConsume costs;
  costs.ReadText(text);
  EXPECT_EQ(costs.passiveReputation[0], 1);
  EXPECT_EQ(costs.passiveMoney[69], 7000);
  // The row is level minus points minus 29: 40 - 11 - 29 = 0 and 127 - 29 - 29 = 69. A difference
  // below 29 or above 98 has no row and gives -1.
  EXPECT_EQ(PKSkillConsume::Index(40, 11), 0);
  EXPECT_EQ(PKSkillConsume::Index(40, 12), -1);
  EXPECT_EQ(PKSkillConsume::Index(128, 0), -1);  // a difference of 99 and more
  EXPECT_EQ(PKSkillConsume::Index(127, 29), 69);
  // A line longer than 1,023 characters is one line: the next keeps its difference.
  costs.ReadText("1 2 3\n" + std::string(1500, '9') + "\n4 5 6\nx 7\n8 9\n");
  EXPECT_EQ(costs.passiveReputation[0], 2);
  EXPECT_EQ(costs.passiveMoney[0], 3);
  EXPECT_EQ(costs.passiveReputation[2], 5);
  EXPECT_EQ(costs.passiveMoney[2], 6);
  // Row 3 held 4 after the first text, so this 0 also shows that ReadText clears the old values.
  EXPECT_EQ(costs.passiveReputation[3], 0);  // not three integers: what is missing stays 0
  EXPECT_EQ(costs.passiveReputation[4], 9);
  EXPECT_EQ(costs.passiveMoney[4], 0);
}

TEST(SkillTables, OwnCostsAndAMissingArenaTableStillReadTheCostFile) {
  TempInstall install;
  install.Write("data/help/PKSkillConsume.txt", "29 11 1000\n30 12 2000\n");
  CSelfData self;
  // The cost getters take level and points from the own character through this pointer. It is
  // cleared at the end because self is a local object.
  g_pSelfData = &self;
  CXmlPKMagicMgr arena;
  arena.LoadFile("../data/help/pkmagic.xml");  // missing: the cost file is still read
  // Level 40 with 11 points is a difference of 29, row 0, which costs 1000 and 11. With 10 points
  // it is 30, row 1, and with 12 points it is 28, which has no row and costs 0.
  self.m_character.m_record.level = 40;
  self.m_character.m_record.passivePoints = 11;
  EXPECT_EQ(arena.GetPassiveMoney(), 1000);
  EXPECT_EQ(arena.GetPassiveReputation(), 11);
  self.m_character.m_record.passivePoints = 10;
  EXPECT_EQ(arena.GetPassiveMoney(), 2000);
  self.m_character.m_record.passivePoints = 12;
  EXPECT_EQ(arena.GetPassiveMoney(), 0);
  // A missing cost file empties the costs: the level and points that gave 1000 above now give 0.
  arena.LoadCostFile("../data/help/none.txt");
  self.m_character.m_record.passivePoints = 11;
  EXPECT_EQ(arena.GetPassiveMoney(), 0);
  g_pSelfData = nullptr;
}

// Supplies a pet skill table with a repeated id, a skill without levels and one with five, and
// replaces the two services the availability gate uses: the notice shown to the player and the
// fill of the pet's bag.
class PetSkillTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(table_.LoadXmlText(
        "<r>"
        "<petskill Id=\"1\" Name=\"背包\"><level Need=\"a\"/></petskill>"
        "<petskill Id=\"2\" Name=\"捡取\"><level/><level/></petskill>"
        "<petskill Id=\"3\" Name=\"上交\"><level Fee=\"9\"/></petskill>"
        "<petskill Id=\"4\" Name=\"交易\"><level/><level/><level/><level/><level/></petskill>"
        "<petskill Id=\"5\" Name=\"邮包\"/>"
        "<petskill Id=\"3\" Name=\"again\"/>"
        "<passivepetskill Id=\"8\" Name=\"p\" HiddenId=\"3\">text</passivepetskill>"
        "<passivepetitem Id=\"8\" Name=\"item\"/>"
        "<PetSkill Id=\"6\"/>"
        "</r>"));
  }
  // Builds a skill word: the id in the low bits, the level from bit 10 up and the flag bits
  // between them. Word(3, 3, 0x20) is 0x0C23, the value used in the state test below.
  static WORD Word(int id, int level, WORD bits = 0) { return static_cast<WORD>(id | (level << 10) | bits); }

  CXmlPetSkillMgr table_;
  // Declared before the hooks that write to or read them: members are destroyed in reverse order,
  // so the hooks go first.
  std::vector<std::string> alerts_;
  int bagCount_ = 0;
  HookOverride<void(const char*)> alert_{SkillServices().alert, [this](const char* text) { alerts_.emplace_back(text); }};
  HookOverride<bool(int&, int&)> bagFill_{SkillServices().petBagFill, [this](int& count, int& capacity) {
                                            // With the capacity fixed at 20, a count of 20 is a
                                            // full bag and 19 leaves one place.
                                            count = bagCount_;
                                            capacity = 20;
                                            return true;
                                          }};
};

TEST_F(PetSkillTable, TablesAndTheIdList) {
  // The id list follows the file and repeats a duplicate id, although FindSkill gives the first
  // entry of that id. The passive entries are not in it.
  EXPECT_EQ(table_.GetSkillIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 3}));
  EXPECT_EQ(table_.FindSkill(3)->m_name, "上交");
  EXPECT_EQ(table_.FindSkill(6), nullptr);
  EXPECT_EQ(table_.FindSkill(1)->m_byLearn, 1);
  EXPECT_EQ(table_.FindSkill(1)->GetDetail(0)->m_need, "a");
  // A level without a Fee attribute holds -1 until SetSkillFee supplies a fee.
  EXPECT_EQ(table_.FindSkill(1)->GetDetail(0)->m_fee, -1);
  EXPECT_EQ(table_.FindSkill(3)->GetDetail(0)->m_fee, 9);
  EXPECT_EQ(table_.FindSkill(1)->GetDetail(1), nullptr);
  // Passive skills and passive items are looked up apart, so both can use id 8.
  EXPECT_EQ(table_.FindPassiveSkill(8)->m_hiddenId, 3);
  EXPECT_EQ(table_.FindPassiveSkill(8)->m_desc, "text");
  EXPECT_EQ(table_.FindPassiveItem(8)->m_name, "item");
}

TEST_F(PetSkillTable, ServerStateFeesAndRestore) {
  EXPECT_TRUE(table_.UpdateSkill(0x0C23));
  EXPECT_EQ(table_.FindSkill(3)->m_wSkill, 0x0C23);
  EXPECT_EQ(table_.FindSkill(3)->GetSkillLevel(), 3);
  // The word carries id 6, which the table lacks because its element was spelled PetSkill.
  EXPECT_FALSE(table_.UpdateSkill(0x0C26));
  const int32_t fees[] = {100, 200, 300};
  // Three fees for a skill of five levels fill levels 0 to 2 and leave level 3 at -1.
  table_.SetSkillFee(4, fees, 3);
  const CXmlPetSkill* trade = table_.FindSkill(4);
  EXPECT_EQ(trade->GetDetail(2)->m_fee, 300);
  EXPECT_EQ(trade->GetDetail(3)->m_fee, -1);
  const int32_t many[] = {1, 2, 3, 4, 5, 6, 7};
  table_.SetSkillFee(2, many, 7);  // past the skill's levels: skipped
  EXPECT_EQ(table_.FindSkill(2)->GetDetail(1)->m_fee, 2);
  // No skill has id 9, so the call must have no effect.
  table_.SetSkillFee(9, many, 7);
  table_.SetSkillState(4, 0);
  EXPECT_EQ(trade->m_byLearn, 0);
  table_.RestoreSkill();
  EXPECT_EQ(table_.FindSkill(3)->m_wSkill, 0);
  EXPECT_EQ(trade->GetDetail(0)->m_fee, -1);
  // Once the server's words are gone, each skill passes the gate again without a notice.
  for (int id : {1, 2, 3, 4, 5}) EXPECT_TRUE(table_.CheckAvailable(id));
  EXPECT_TRUE(alerts_.empty());
}

TEST_F(PetSkillTable, Availability) {
  struct Case {
    const char* what;
    std::vector<WORD> words;
    int bag;
    int id;
    bool available;
    const char* notice;
  };
  // A skill without a word, or with 0x20 in it, passes. Otherwise the reason picks the notice, and
  // a skill refused because another has 0x40 set gets none; skill 2 does not count as that other
  // skill. The rows for skill 3 never learn skill 1 and still get no bag notice, so not every
  // skill needs the bag.
  const Case cases[] = {
      {"not learnt", {}, 0, 4, true, nullptr},
      {"usable now", {Word(4, 1, 0x20)}, 0, 4, true, nullptr},
      {"needs the bag skill", {Word(4, 1)}, 0, 4, false, "你的宠物宝宝必须先学习背包技能！"},
      {"bag full", {Word(1, 1), Word(2, 1)}, 20, 2, false, "你的宠物宝宝包裹已满！"},
      {"bag not full", {Word(1, 1), Word(2, 1)}, 19, 2, false, "你的宠物宝宝需要补充活力！"},
      {"another skill in use", {Word(3, 1), Word(5, 1, 0x40)}, 0, 3, false, nullptr},
      {"only skill 2 in use", {Word(3, 1), Word(2, 1, 0x40)}, 0, 3, false, "你的宠物宝宝需要补充活力！"},
      {"unknown skill", {}, 0, 17, true, nullptr},
  };
  for (const Case& c : cases) {
    // Clears the words of the previous case, which would otherwise still count as learnt or in
    // use.
    table_.RestoreSkill();
    alerts_.clear();
    for (WORD word : c.words) table_.UpdateSkill(word);
    bagCount_ = c.bag;
    EXPECT_EQ(table_.CheckAvailable(c.id), c.available) << c.what;
    // A null notice means that no alert may appear, even where the skill is refused; otherwise
    // exactly one is expected.
    if (c.notice == nullptr)
      EXPECT_TRUE(alerts_.empty()) << c.what;
    else
      EXPECT_EQ(alerts_, std::vector<std::string>{c.notice}) << c.what;
  }
}

}  // namespace
