/*
 * Parses guild card XML from a string and checks the maps it fills, one for each kind of card and
 * keyed by id, then checks look-ups of ids that were not loaded. Both tests build their own
 * CGuildCardData, so no card carries over between them.
 */
#include <gtest/gtest.h>

#include "gamedata/GuildCardData.h"

namespace {

TEST(GuildCardDataTest, CardsByKindAndId) {
  CGuildCardData cards;
  ASSERT_TRUE(cards.LoadXmlText(R"(<cards>
    <Skill Name="old" ID="4"/>
    <Skill name="团结" id="4" MCrystalSpend="50" MaxUse="3">提高防御
      <Level MCrystalSpend="1" CastlelvlNeed="2" SchoolLvlNeed="3" MCrystalSpend1="4" HonorNeed="5" LevelNeed="6">一级</Level>
      <level MCrystalSpend="9"/>
      <Level MCrystalSpend="7"/>
      <Level MCrystalSpend="8"/>
    </Skill>
    <Building Name="议事厅" ID="4"/>
    <Power Name="号召" ID="-2"/>
    <building Name="lower case" ID="9"/>
  </cards>)"));
  // Attributes are read as Name/ID or name/id, but element names are case-sensitive: the
  // lower-case building with id 9 is not stored, so one remains.
  EXPECT_EQ(cards.GetBuildings().size(), 1u);
  EXPECT_EQ(cards.GetSkills().size(), 1u);
  EXPECT_EQ(cards.GetBuilding(4).m_name, "议事厅");  // another kind, another card
  EXPECT_EQ(cards.GetPower(-2).m_name, "号召");
  const CCommenCard& skill = cards.GetSkill(4);  // the later card of an id wins
  EXPECT_EQ(skill.m_name, "团结");
  EXPECT_EQ(skill.m_mCrystalSpend, 50);
  EXPECT_EQ(skill.m_maxUse, 3);
  EXPECT_EQ(skill.m_desc, "提高防御");
  ASSERT_EQ(skill.GetLevelCount(), 3);  // "level" is not a level
  const CLvlDetail* first = skill.GetLevel(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_desc, "一级");
  // The six attributes hold 1 to 6 in this order, so two swapped fields would fail.
  const int values[] = {first->m_mCrystalSpend, first->m_castleLvlNeed, first->m_schoolLvlNeed,
                        first->m_mCrystalSpend1, first->m_honorNeed, first->m_levelNeed};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(values[i], i + 1);
  EXPECT_EQ(skill.GetLevel(2)->m_mCrystalSpend, 8);
  EXPECT_EQ(skill.GetLevel(3), nullptr);
  EXPECT_EQ(skill.GetLevel(-1), nullptr);
}

TEST(GuildCardDataTest, AbsentIdsGiveAnEmptyCardThatStays) {
  CGuildCardData cards;
  cards.AutoLoadFile("../data/help/no-such-table");
  const CCommenCard& card = cards.GetPower(12);
  EXPECT_EQ(card.m_name, "");
  EXPECT_EQ(card.m_mCrystalSpend, 0);
  EXPECT_EQ(card.GetLevel(0), nullptr);
  // The look-up itself stored the empty card under 12, so reading an absent id makes the map grow.
  EXPECT_EQ(cards.GetPowers().count(12), 1u);
  EXPECT_TRUE(cards.GetSkills().empty());
}

}  // namespace
