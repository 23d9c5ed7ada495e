// The tutorial guides: the server-driven main and home guides, the window-driven garden and
// restaurant guides, the checks that finish steps and the aims that controls and icons read.
#include <gtest/gtest.h>

#include "quests/NewbieGuide.h"
#include "support/ItemsFixture.h"
#include "ui/Control.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"

namespace {

// The guides are global objects that keep their steps and current key between tests, so they are
// cleared both before and after each one.
class Guide : public itemstest::ItemsTest {
 protected:
  void SetUp() override {
    itemstest::ItemsTest::SetUp();
    // Installed before the guides are used, since their steps send requests and commands.
    InstallGuideServices();
    ClearAll();
  }
  void TearDown() override {
    // Cleared while the base fixture is still up, before its teardown takes away what the guides
    // work with.
    ClearAll();
    itemstest::ItemsTest::TearDown();
  }
  static void ClearAll() {
    for (int guide = 0; guide < kGuideCount; ++guide) FindGuide(guide)->Clear();
  }
  // The steps the server was told of, as (id, key).
  std::vector<std::pair<int, int>> Reports() const {
    // Keeps the order of sending. Id 834 is used by the main guide and 838 by the home guide; in
    // the reports checked below the key is that of the finished step plus one.
    std::vector<std::pair<int, int>> out;
    for (const itemstest::Request& r : requests_) out.emplace_back(r.header.id, r.header.at6);
    return out;
  }
  std::vector<int> GuideCommands() const {
    // Other root commands are left out, so a test sees only the keys announced to the guide
    // panels, in order.
    std::vector<int> keys;
    for (const itemstest::Command& c : root_->commands)
      if (c.code == CNewbieGuide::kGuideWindowCmd) keys.push_back(c.first);
    return keys;
  }
};

using Reported = std::vector<std::pair<int, int>>;

TEST_F(Guide, ScriptsHoldTheirStepsWithinTheLimit) {
  struct Case {
    CNewbieGuide* guide;
    std::size_t steps;
    int firstKey;
  };
  // CMainGuide is an object like the other three, in spite of its class-like name. Its 47 steps
  // have the keys 0 to 46, while the restaurant's 17 start at 1, which matters wherever key 0 is
  // used.
  for (const Case& c : {Case{&CMainGuide, 47, 0}, Case{&g_HomeGuide, 27, 0}, Case{&g_GardenGuide, 21, 0},
                        Case{&g_RestaurantGuide, 17, 1}}) {
    c.guide->BuildSteps();
    EXPECT_EQ(c.guide->GetStepCount(), c.steps);
    EXPECT_LE(c.guide->GetStepCount(), CNewbieGuide::kMaxSteps);
    EXPECT_NE(c.guide->FindStep(c.firstKey), nullptr);
    c.guide->Clear();
  }
  // A refused key answers 0 and leaves the guide stopped, not on some nearby step.
  EXPECT_EQ(g_RestaurantGuide.GotoStep(0), 0) << "the restaurant has no step 0";
  EXPECT_FALSE(g_RestaurantGuide.IsRunning());
}

TEST_F(Guide, TheServerShowsAStepAndTheFinishedOneIsReported) {
  CMainGuide.SetStep(4);
  EXPECT_EQ(GuideCommands(), std::vector<int>{4}) << "the panels learn the key";
  // The second argument is 1 for opening and 0 for closing. Step 4 waits for window 4380 to open,
  // so neither its closing nor the opening of 4394 may count.
  CMainGuide.CheckWindowStep(4380, 0);
  CMainGuide.CheckWindowStep(4394, 1);
  EXPECT_TRUE(requests_.empty()) << "a close or another window does not finish an opening step";
  CMainGuide.CheckWindowStep(4380, 1);
  EXPECT_EQ(Reports(), (Reported{{834, 5}}));
  EXPECT_EQ(CMainGuide.GetKey(), 4) << "a kind-2 step stays current until the server answers";

  requests_.clear();
  // The reverse of step 4: opening window 876 does nothing, and closing it finishes the step.
  CMainGuide.SetStep(36);
  CMainGuide.CheckWindowStep(876, 1);
  EXPECT_TRUE(requests_.empty());
  CMainGuide.CheckWindowStep(876, 0);
  EXPECT_EQ(Reports(), (Reported{{834, 37}})) << "the mall step waits for the mall to close";
}

TEST_F(Guide, KeyTwoRebuildsTheTableAndOtherKeysKeepIt) {
  CMainGuide.SetStep(4);
  CGuideStep* before = CMainGuide.FindStep(6);
  // Marks the step by hand. The same pointer after SetStep(6) shows that the table was kept, and a
  // state of 0 after SetStep(2) shows that it was built anew.
  before->state = 1;
  CMainGuide.SetStep(6);
  EXPECT_EQ(CMainGuide.FindStep(6), before);
  CRouteWalker* walker = CMainGuide.GetWalker();
  ASSERT_NE(walker, nullptr);
  CMainGuide.SetStep(2);
  EXPECT_EQ(CMainGuide.GetKey(), 2);
  // The step is looked up again because the rebuild may have freed the one that the earlier
  // pointer names.
  EXPECT_EQ(CMainGuide.FindStep(6)->state, 0) << "fresh steps";
  EXPECT_NE(CMainGuide.GetWalker(), nullptr);
}

TEST_F(Guide, AKeyNoStepBearsOrTheLastNextStepEndsTheGuide) {
  // 46 is the last key. NextStep reports the step first, as 47, and then clears the table, so a
  // later key finds nothing and the guide stays stopped.
  CMainGuide.SetStep(46);
  EXPECT_TRUE(CMainGuide.IsRunning());
  CMainGuide.NextStep();
  EXPECT_EQ(Reports(), (Reported{{834, 47}})) << "the last step is finished first";
  EXPECT_FALSE(CMainGuide.IsRunning());
  EXPECT_EQ(CMainGuide.GetStepCount(), 0u);
  EXPECT_EQ(CMainGuide.SetStep(47), 0) << "a server key beyond the table";
  EXPECT_FALSE(CMainGuide.IsRunning());
  EXPECT_EQ(CMainGuide.GetWalker(), nullptr);
}

TEST_F(Guide, TheGuideItemFollowsTheCharacterClassAtEveryBuild) {
  self_->m_character.m_record.classId = 0;
  CMainGuide.SetStep(2);
  EXPECT_EQ(CNewbieGuide::GetGuideItem(), 533);
  EXPECT_EQ(CMainGuide.FindStep(6)->value, 533);
  // The class changes while the guide runs. Key 4 keeps the old table and with it item 533; only
  // key 2 builds the steps again and picks 558.
  self_->m_character.m_record.classId = 1;
  CMainGuide.SetStep(4);
  EXPECT_EQ(CNewbieGuide::GetGuideItem(), 533) << "not rebuilt";
  CMainGuide.SetStep(2);
  EXPECT_EQ(CNewbieGuide::GetGuideItem(), 558);
  EXPECT_EQ(CMainGuide.FindStep(12)->value, 558);
  CMainGuide.SetStep(10);
  // Each refused call has one thing wrong: first the package with the right item, then the item
  // with the right package. Only package 4 with item 558 finishes step 10.
  EXPECT_EQ(CMainGuide.CheckTackStep(1, 558, 0), 0) << "only package 4 picks the item up";
  EXPECT_EQ(CMainGuide.CheckTackStep(4, 533, 0), 0);
  EXPECT_EQ(CMainGuide.CheckTackStep(4, 558, 0), 1);
  EXPECT_EQ(Reports(), (Reported{{834, 11}}));
}

TEST_F(Guide, IconTargets) {
  struct Case {
    CNewbieGuide* guide;
    int key;
    GuideItem item;
    int pack;
    int slot;
    bool aimed;
  };
  // Step 17 goes by picture: 2022 matches in slot 5 of package 1, 2021 does not. Step 12 goes by
  // place, so slot 0 matches with an unrelated picture. Home step 5 compares the second value of
  // the item, 37, and wants package 47. Home step 7 stays false even with matching numbers,
  // because its target is not an icon.
  const Case cases[] = {
      {&CMainGuide, 17, {2022}, 1, 5, true},     // any slot: by picture
      {&CMainGuide, 17, {2021}, 1, 5, false},    // another picture
      {&CMainGuide, 17, {2022}, 3, 5, false},    // another package
      {&CMainGuide, 12, {1}, 1, 0, true},        // a fixed slot: any item there
      {&CMainGuide, 12, {1}, 1, 1, false},
      {&CMainGuide, 10, {7}, 4, 1, true},        // the pick-up step aims too
      {&CMainGuide, 4, {7}, 4, 1, false},        // a window step aims at no icon
      {&g_HomeGuide, 5, {9, 37}, 47, 3, true},    // furniture: by element kind
      {&g_HomeGuide, 5, {9, 36}, 47, 3, false},
      {&g_HomeGuide, 5, {9, 37}, 1, 3, false},    // only the furniture package
      {&g_HomeGuide, 7, {9, 37}, 47, 37, false},  // the placement aims at the scene
  };
  // Each row starts its guide and clears it again, so no row depends on the one before. A null
  // item is no target even where the place would match.
  for (const Case& c : cases) {
    c.guide->SetStep(c.key);
    EXPECT_EQ(c.guide->IsIconTarget(&c.item, c.pack, c.slot), c.aimed) << "key " << c.key << " pack " << c.pack;
    EXPECT_FALSE(c.guide->IsIconTarget(nullptr, c.pack, c.slot));
    c.guide->Clear();
  }
  // The first row was a target while step 17 was current; with the guides cleared the same item is
  // none.
  EXPECT_FALSE(CMainGuide.IsIconTarget(&cases[0].item, 1, 5)) << "no current step";
}

TEST_F(Guide, ControlsAimAtTheCurrentKeyButNeverAtKeyZero) {
  CControl control;
  // Step 0 is current and a new control has the aim key 0. The two are equal, so without a special
  // rule each control without an aim would light up.
  CMainGuide.GotoStep(0);
  ASSERT_TRUE(CMainGuide.IsRunning());
  EXPECT_FALSE(control.AnalyseNewbieAim()) << "an aim key of 0 is no aim";
  control.m_nNewbieAim = 4;
  EXPECT_FALSE(control.AnalyseNewbieAim());
  CMainGuide.SetStep(4);
  EXPECT_TRUE(control.AnalyseNewbieAim());
  // The home guide is not running, and the key of the main guide must not count for it.
  EXPECT_FALSE(control.AnalyseHomeGuideNewbieAim());
}

TEST_F(Guide, TheWalkFinishesOnArrivalAtTheNamedNpcInAnyCase) {
  CMainGuide.SetStep(14);
  ASSERT_NE(CMainGuide.GetWalker(), nullptr);
  // The result says that the step has a link to walk to, not that it is finished: another NPC also
  // gives 1, but only the named one causes a report. Step 15 has no link and gives 0.
  EXPECT_EQ(CMainGuide.OnWalkerArrived("龙九威"), 1);
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(CMainGuide.OnWalkerArrived("考拉"), 1);
  EXPECT_EQ(Reports(), (Reported{{834, 15}}));
  CMainGuide.SetStep(15);
  EXPECT_EQ(CMainGuide.OnWalkerArrived("考拉"), 0) << "a step without a link";
}

TEST_F(Guide, ANumberedLinkJumpsAndOneBeyondTheTableRestarts) {
  CMainGuide.SetStep(4);
  CNewbieGuide::FollowLink("9");
  EXPECT_EQ(CMainGuide.GetKey(), 9);
  // 48 lies beyond the table. A link then starts again at key 0 and the guide runs on, unlike a
  // server key beyond the table, which ends it.
  CNewbieGuide::FollowLink("48");
  EXPECT_EQ(CMainGuide.GetKey(), 0);
  EXPECT_TRUE(CMainGuide.IsRunning());
}

TEST_F(Guide, TheHomeGuideGoesFromTheBookmarkStepOnItsOwn) {
  g_HomeGuide.SetStep(12);
  // Item 1379 leaves step 12 as it is, and 2089 moves on to 13 at once. Here the guide steps
  // forward itself, without a report and without waiting for the server.
  g_HomeGuide.CheckItemStep(40, 1379);
  EXPECT_EQ(g_HomeGuide.GetKey(), 12);
  g_HomeGuide.CheckItemStep(40, 2089);
  EXPECT_EQ(g_HomeGuide.GetKey(), 13);
  EXPECT_TRUE(requests_.empty()) << "no report for the bookmark";
  g_HomeGuide.SetStep(7);
  // The two calls differ only in the second argument, 35 against 37, so that value alone decides
  // whether the placement counts.
  EXPECT_EQ(g_HomeGuide.CheckPlaceStep(2, 35, 3, 0x2E14), 0) << "another panel kind";
  EXPECT_EQ(g_HomeGuide.CheckPlaceStep(2, 37, 3, 0x2E14), 1);
  EXPECT_EQ(Reports(), (Reported{{838, 8}}));
}

TEST_F(Guide, GardenAndRestaurantStepsRunTheirStartActions) {
  g_GardenGuide.GotoStep(1);
  tagMsgBoxInfo box;
  // Entering step 1 queues a message box; it is taken off the queue here so that its flags and
  // picture can be read.
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.dwFlags, 0x380u);
  EXPECT_EQ(box.wPicture, 4);
  g_GardenGuide.GotoStep(9);
  EXPECT_EQ(g_GardenGuide.GetCurStep()->state, 2);
  g_GardenGuide.GotoStep(18);
  // The single request comes from entering step 18. The count is still 1 after NextStep, so
  // neither finishing 18 nor entering 19 sent another.
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.at6, 33);
  g_GardenGuide.NextStep();
  EXPECT_EQ(g_GardenGuide.GetKey(), 19);
  EXPECT_EQ(requests_.size(), 1u) << "window-driven guides report nothing";

  // Emptied so that the count below holds only what the restaurant guide sends on entering its
  // step 1.
  requests_.clear();
  g_RestaurantGuide.GotoStep(1);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.at6, 15);
  EXPECT_EQ(requests_[0].header.at8, 2);
  // The table lists 16 right after 14, so going on by position would give 16; NextStep looks for
  // the next key and reaches 15.
  g_RestaurantGuide.GotoStep(14);
  g_RestaurantGuide.NextStep();
  EXPECT_EQ(g_RestaurantGuide.GetKey(), 15) << "key order 14, 16, 15, 17 is by key";
  // No key follows 17, so NextStep ends the guide instead of going round to the first step.
  g_RestaurantGuide.GotoStep(17);
  g_RestaurantGuide.NextStep();
  EXPECT_FALSE(g_RestaurantGuide.IsRunning());
}

}  // namespace
