/*
 * Checks how CWishMgr loads wishes from XML and finds them by id, position and name, decodes
 * current wish ids from bytes, draws a random list of open wishes, and formats minutes as text.
 * The lookups and the draw work on the loaded list, so loading comes first there; the current ids
 * and the formatting need no table. Positions out of range give null for wishes and effects, and 0
 * for ids.
 */
#include <gtest/gtest.h>

#include <set>

#include "gamedata/WishMgr.h"
#include "platform/Time.h"

namespace {

const char* const kWishes = R"(<wishes>每座小屋三个愿望
  <wish Name="丰收" WishId="1" WishTex="10" Open="1" Tips="更快">生长加快
    <lvl Effect="10%" EffectNum="10" PowerCost="5" Dura="60" NeedGeoIndex="1"/>
    <LVL Effect="20%" EffectNum="20"/>
  </wish>
  <WISH Name="好运" WishId="2"/>
  <wish Name="新丰收" WishId="1"/>
  <other Name="x" WishId="3"/>
</wishes>)";

TEST(WishMgrTest, WishesByIdPositionAndName) {
  CWishMgr mgr;
  ASSERT_TRUE(mgr.LoadXmlText(kWishes));
  EXPECT_EQ(mgr.GetGeneralText(), "每座小屋三个愿望");
  // Both elements with id 1 stay in the list, at positions 0 and 2. The element named "other" is
  // skipped, which is why id 3 finds nothing below.
  ASSERT_EQ(mgr.GetWishCount(), 3);
  EXPECT_EQ(mgr.FindWish(1)->m_name, "新丰收");  // the last of a duplicated id
  EXPECT_EQ(mgr.FindWishByName("丰收"), mgr.GetWish(0));
  EXPECT_EQ(mgr.FindWishByName("新丰收"), mgr.GetWish(2));
  EXPECT_EQ(mgr.FindWishByName("丰"), nullptr);
  EXPECT_EQ(mgr.FindWish(3), nullptr);
  EXPECT_EQ(mgr.GetWish(3), nullptr);
  EXPECT_EQ(mgr.GetWish(-1), nullptr);
  const CMagicWish& harvest = *mgr.GetWish(0);
  EXPECT_EQ(harvest.m_wishTex, 10);
  EXPECT_EQ(harvest.m_tips, "更快");
  EXPECT_EQ(harvest.m_desc, "生长加快");
  ASSERT_EQ(harvest.GetEffectCount(), 2);
  EXPECT_EQ(harvest.GetEffect(0)->m_effect, "10%");
  EXPECT_EQ(harvest.GetEffect(0)->m_powerCost, 5);
  EXPECT_EQ(harvest.GetEffect(0)->m_dura, 60);
  EXPECT_EQ(harvest.GetEffect(0)->m_needGeoIndex, 1);
  EXPECT_EQ(harvest.GetEffect(1)->m_effectNum, 20);
  EXPECT_EQ(harvest.GetEffect(2), nullptr);
  EXPECT_EQ(harvest.GetEffect(-1), nullptr);
}

TEST(WishMgrTest, CurrentWishes) {
  CWishMgr mgr;
  const BYTE data[] = {1, 0, 2, 1, 0xFF, 0xFF, 9};
  mgr.SetCurrentWishes(data, 7);  // six bytes: three ids
  // Each id is two bytes, low byte first: 1, 0 gives 1 and 2, 1 gives 0x102. The seventh byte has
  // no partner and is ignored.
  EXPECT_EQ(mgr.GetCurrentWish(0), 1);
  EXPECT_EQ(mgr.GetCurrentWish(1), 0x102);
  EXPECT_EQ(mgr.GetCurrentWish(2), 0xFFFF);
  EXPECT_EQ(mgr.GetCurrentWish(3), 0);
  mgr.SetCurrentWishes(data, 3);  // one id
  EXPECT_EQ(mgr.GetCurrentWish(0), 1);
  // The shorter message replaces the whole list, so 0x102 from the first one must not remain.
  EXPECT_EQ(mgr.GetCurrentWish(1), 0);
  EXPECT_EQ(mgr.GetCurrentWish(-1), 0);
  mgr.SetCurrentWishes(nullptr, 6);
  EXPECT_EQ(mgr.GetCurrentWish(0), 0);
}

TEST(WishMgrTest, TheRandomListHoldsOnlyOpenWishes) {
  CWishMgr mgr;
  ASSERT_TRUE(mgr.LoadXmlText(R"(<w><wish WishId="4"/><wish WishId="5" Open="2"/><wish WishId="6"/></w>)"));
  // A fixed seed makes the draws repeat from run to run.
  SRand(7);
  int drawn = 0;
  constexpr int kRounds = 300;
  for (int round = 0; round < kRounds; ++round) {
    mgr.GenerateRandomId();
    ASSERT_LE(mgr.GetRandomIdCount(), CWishMgr::kRandomDraws);
    for (int i = 0; i < mgr.GetRandomIdCount(); ++i) ASSERT_EQ(mgr.GetRandomId(i), 5);
    drawn += mgr.GetRandomIdCount();
  }
  // One wish in three is open, so 20 draws keep 6.67 on average. Over 300 rounds the standard
  // deviation of that mean is about 0.12, which leaves the limits of 5.5 and 7.8 far from chance.
  const double perRound = static_cast<double>(drawn) / kRounds;  // about a third of 20
  EXPECT_GT(perRound, 5.5);
  EXPECT_LT(perRound, 7.8);
  const int count = mgr.GetRandomIdCount();
  mgr.PopRandomId();
  EXPECT_EQ(mgr.GetRandomIdCount(), count - 1);
  EXPECT_EQ(mgr.GetRandomId(count), 0);
  EXPECT_EQ(mgr.GetRandomId(-1), 0);

  CWishMgr empty;
  empty.GenerateRandomId();
  EXPECT_EQ(empty.GetRandomIdCount(), 0);
  empty.PopRandomId();
  EXPECT_EQ(empty.GetRandomIdCount(), 0);
}

TEST(WishMgrTest, FormatMinutes) {
  const struct {
    int minutes;
    const char* text;
  } cases[] = {{125, "2小时5分钟"}, {120, "2小时"}, {59, "59分钟"}, {0, ""}, {60, "1小时"}};
  for (const auto& c : cases) EXPECT_EQ(CWishMgr::FormatMinutes(c.minutes), c.text) << c.minutes;
}

}  // namespace
