// The own-character helper's item services over the real pack table and the recorded game
// connection: item use by id, marble counting and automatic use, the review after a patch of
// the own record, and the timed statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ItemsFixture.h"
#include "support/WorldFixture.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

using namespace itemstest;

constexpr WORD kDrug = 0;     // a usable category
constexpr WORD kPlain = 100;  // an unusable one
constexpr DWORD kMarbleOption = 0x08;

class SelfHelperItems : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    client_->m_talkMgr.SetLineObserver([this](const tagTalkLineInfo& line) { notices.push_back(line.text); });
    Record().classId = 0;
    Record().level = 45;
  }
  CharacterRecord& Record() { return self_->m_character.m_record; }
  CSelfHelper& Helper() { return self_->m_helper; }
  // A marble stack of a kind in a bag record.
  CGoodRecord& Marble(int slot, DWORD id, WORD kind, WORD count, WORD value) {
    CGoodRecord& good = Put(CCtrlGoodIcon::kPackWholeBag, slot, {id, CSelfHelper::kMarbleType, count, 100, kind});
    good.SetAC1(value);
    return good;
  }

  std::vector<std::string> notices;  // the chat lines pushed
};

TEST_F(SelfHelperItems, UseItemFindsTheFirstUsableMatchPackByPack) {
  EXPECT_FALSE(Helper().UseItem(0));
  EXPECT_FALSE(Helper().UseItem(77));  // nowhere

  // An unusable record ends the search of its pack (and of the whole bag that holds it too);
  // a usable one further on in the same pack is not reached.
  Put(CCtrlGoodIcon::kPackBag, 2, {77, kPlain, 1});
  Put(CCtrlGoodIcon::kPackBag, 4, {77, kDrug, 1});
  EXPECT_FALSE(Helper().UseItem(77));
  EXPECT_TRUE(requests_.empty());

  // The next pack holding it is searched: the safe box's usable copy is used.
  self_->m_bySafeBoxSize = 5;
  Put(CCtrlGoodIcon::kPackSafeBox, 1, {77, kDrug, 1});
  ASSERT_TRUE(Helper().UseItem(77));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 1000);
  EXPECT_EQ(requests_[0].Dword(0), 77u);
  EXPECT_EQ(requests_[0].Byte(6), CCtrlGoodIcon::kPackSafeBox);
  EXPECT_EQ(requests_[0].Byte(7), 253);

  // The use is now pending: nothing more goes out until it ends.
  Put(CCtrlGoodIcon::kPackBag, 6, {78, kDrug, 1});
  EXPECT_FALSE(Helper().UseItem(78));
  NextMove();
  ASSERT_TRUE(Helper().UseItem(78));
  EXPECT_EQ(requests_.back().Byte(6), CCtrlGoodIcon::kPackBag);
}

TEST_F(SelfHelperItems, UseItemSkipsAnIdleMouseAndReportsARefusedRequest) {
  Mouse().state = 0;
  Make(Mouse().good, {90, kDrug, 1});
  EXPECT_FALSE(Helper().UseItem(90));  // a stale copy on an idle mouse is no container
  Put(CCtrlGoodIcon::kPackBag, 0, {91, kDrug, 1});
  Record().busyByte = 1;
  EXPECT_FALSE(Helper().UseItem(91));  // the request builder refuses while busy
  EXPECT_TRUE(requests_.empty());
}

TEST_F(SelfHelperItems, MarbleFitsItsClassAndLevelRange) {
  struct Case {
    WORD kind;
    int classId;
    int level;
    bool usable;
  };
  const Case cases[] = {
      {1, 0, 1, true},   {1, 0, 40, true},  {1, 0, 41, false}, {1, 9, 20, true},  {1, 1, 20, false},
      {2, 0, 41, true},  {2, 0, 56, true},  {4, 1, 40, true},  {4, 0, 40, false}, {7, 0, 99, true},
      {8, 1, 81, true},  {8, 9, 81, false}, {9, 0, 45, false},
  };
  for (const Case& c : cases) {
    Record().classId = static_cast<BYTE>(c.classId);
    Record().level = static_cast<BYTE>(c.level);
    const CGoodRecord& good = Marble(0, 5, c.kind, 1, 1);
    EXPECT_EQ(CSelfHelper::IsUsableHoodle(good), c.usable) << c.kind << " " << c.classId << " " << c.level;
  }
  CGoodRecord drug;
  Make(drug, {6, kDrug, 1, 100, 1});
  EXPECT_FALSE(CSelfHelper::IsUsableHoodle(drug));

  std::vector<int> levels;
  for (int level = 0; level < 100; ++level)
    if (CSelfHelper::IsHoodleLevel(level)) levels.push_back(level);
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 41, 57, 81}));
}

TEST_F(SelfHelperItems, MarbleCountFollowsTheOptionTheBagAndAMovedStack) {
  Marble(3, 30, 2, 5, 10);   // usable at level 45: 5 x 10
  Marble(4, 31, 1, 7, 10);   // level 1-40: not usable
  Marble(6, 32, 5, 2, 10);   // class 1: not usable
  Marble(8, 33, 2, 0, 4);    // a record without a count counts once
  Record().marbleCount = 3;
  Helper().UpdateHoodleNum();
  EXPECT_EQ(Helper().GetHoodleCount(), 0);  // the option is off
  EXPECT_EQ(Helper().GetHoodleValue(), 0);

  Record().statusMask2 |= kMarbleOption;
  Helper().UpdateHoodleNum();
  EXPECT_EQ(Helper().GetHoodleCount(), 6);
  EXPECT_EQ(Helper().GetHoodleValue(), 3 + 50 + 4);
  EXPECT_EQ(Helper().GetLastHoodleType(), 2);

  // A stack on the mouse counts while it is being moved (states 1 and 3), not in other states.
  Make(Mouse().good, {34, CSelfHelper::kMarbleType, 2, 100, 1});
  Mouse().good.SetAC1(20);
  Mouse().state = 2;
  Record().level = 40;  // kind 1 only
  Helper().UpdateHoodleNum();
  EXPECT_EQ(Helper().GetHoodleCount(), 7);
  Mouse().state = 3;
  Helper().UpdateHoodleNum();
  EXPECT_EQ(Helper().GetHoodleCount(), 7 + 2);
  EXPECT_EQ(Helper().GetHoodleValue(), 3 + 70 + 40);
  EXPECT_EQ(Helper().GetLastHoodleType(), 1);

  // A changed bag record recounts through the record's refresh.
  At(CCtrlGoodIcon::kPackWholeBag, 4).SetId(0);
  EXPECT_EQ(Helper().GetHoodleCount(), 2);
}

TEST_F(SelfHelperItems, MarbleCheckOfTheHandsFreeTick) {
  // Option off: nothing to do, the pending flag is left for the assistant to clear.
  Helper().SetAutoUseFlag(true);
  Helper().SetMarblePending(false);
  EXPECT_TRUE(Helper().CallUseHoodle());
  EXPECT_FALSE(Helper().IsMarblePending());

  Record().statusMask2 |= kMarbleOption;
  Marble(5, 40, 2, 3, 10);
  Helper().UpdateHoodleNum();

  // Marbles still counting down on the record: nothing used.
  Record().marbleCount = 2;
  EXPECT_TRUE(Helper().CallUseHoodle());
  EXPECT_TRUE(Helper().IsMarblePending());
  EXPECT_TRUE(requests_.empty());
  Record().marbleCount = 0;

  // A pending move, then a held input, leave the flag set for the next check.
  Put(CCtrlGoodIcon::kPackBag, 0, {41, kDrug, 1});
  ASSERT_TRUE(Helper().UseItem(41));
  requests_.clear();
  EXPECT_FALSE(Helper().CallUseHoodle());
  NextMove();
  self_->m_character.m_nInputHold = 1;
  EXPECT_FALSE(Helper().CallUseHoodle());
  EXPECT_TRUE(Helper().IsMarblePending());
  EXPECT_TRUE(requests_.empty());
  self_->m_character.m_nInputHold = 0;

  // The first usable marble of the bag is used and the flag cleared.
  ASSERT_TRUE(Helper().CallUseHoodle());
  EXPECT_FALSE(Helper().IsMarblePending());
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Dword(0), 40u);
  EXPECT_EQ(requests_[0].Byte(6), CCtrlGoodIcon::kPackBag);
  EXPECT_EQ(requests_[0].Byte(7), 253);

  // Automatic use off: no marble is used, the flag stays.
  NextMove();
  Helper().SetAutoUseFlag(false);
  Helper().SetMarblePending(true);
  EXPECT_FALSE(Helper().CallUseHoodle());
  EXPECT_TRUE(Helper().IsMarblePending());
  EXPECT_EQ(requests_.size(), 1u);
}

TEST_F(SelfHelperItems, PatchOfTheOwnRecordReviewsAutomaticUse) {
  Record().statusMask2 |= kMarbleOption;
  Marble(5, 50, 2, 3, 10);
  Helper().UpdateHoodleNum();
  Helper().SetAutoUseFlag(true);

  // The marble count falls to 0 with marbles in the bag: the next one is used.
  std::vector<BYTE> countRun;
  AddPatch(countRun, 2, 298, {0, 0});
  Record().marbleCount = 1;
  self_->m_character.ApplyFieldPatch(countRun.data(), countRun.size());
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Dword(0), 50u);
  EXPECT_TRUE(notices.empty());

  // The level leaves the chosen kind's range: automatic use goes off with its notice.
  std::vector<BYTE> levelRun;
  AddPatch(levelRun, 1, 6, {60});
  self_->m_character.ApplyFieldPatch(levelRun.data(), levelRun.size());
  EXPECT_FALSE(Helper().GetAutoUseFlag());
  EXPECT_EQ(notices, (std::vector<std::string>{"当前自动使用的弹珠不符合当前角色级别，自动使用弹珠功能被关闭。"}));

  // No usable marble left when the count runs out: off with the other notice.
  notices.clear();
  Helper().SetAutoUseFlag(true);
  Record().marbleCount = 1;
  self_->m_character.ApplyFieldPatch(countRun.data(), countRun.size());
  EXPECT_FALSE(Helper().GetAutoUseFlag());
  EXPECT_EQ(notices, (std::vector<std::string>{"弹珠数量不够，自动使用弹珠功能被关闭。"}));
}

TEST_F(SelfHelperItems, TimedStatusesCountDownFromTheirStamp) {
  Helper().SetServerTime(1000000);
  Record().blessingTime = 120;
  Record().killExpTime = 30;
  Helper().StampTimedStatus(0);
  Helper().SetAutoFightValue(600);
  // Through the patch of the own record: kill-exp time at 336 is status 5.
  std::vector<BYTE> run;
  AddPatch(run, 4, 336, {90, 0, 0, 0});
  self_->m_character.ApplyFieldPatch(run.data(), run.size());
  EXPECT_EQ(Helper().GetStatusTimeLeft(0), 120u);
  EXPECT_EQ(Helper().GetStatusTimeLeft(2), 600u);
  EXPECT_EQ(Helper().GetStatusTimeLeft(5), 90u);
  EXPECT_EQ(Helper().GetStatusTimeLeft(1), 0u);  // never stamped
  now_ += 100500;
  EXPECT_EQ(Helper().GetStatusTimeLeft(0), 20u);
  EXPECT_EQ(Helper().GetStatusTimeLeft(5), 0u);  // over
  EXPECT_EQ(Helper().GetStatusTimeLeft(-1), 0u);
  EXPECT_EQ(Helper().GetStatusTimeLeft(6), 0u);
  Helper().SetAutoFightValue(0);
  EXPECT_EQ(Helper().GetStatusTimeLeft(2), 0u);
  Helper().Clear();
  EXPECT_EQ(Helper().GetStatusTimeLeft(0), 0u);
}

}  // namespace
