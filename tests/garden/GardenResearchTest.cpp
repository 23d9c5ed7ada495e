// Gene research and plant upgrades: the integration thresholds, the discount texts, the reel
// symbols drawn from the process's random sequence (which the window no longer reseeds), a
// research turn from the start button to the result, the upgrade price table with its
// confirmation above level 41, the upgrade request, clicks refused while the success plays,
// and the fragment display that moves toward its target without running away.
#include "GardenFixture.h"
#include "garden/GardenPlantUpgradeWnd.h"
#include "garden/GardenResearchWnd.h"
#include "ui/ButtonS.h"

namespace gardentest {
namespace {

using Research = CGardenResearchWnd;
using Upgrade = CGardenPlantUpgradeWnd;

// Fills the raw research result as the window reads it: the words go in order into two-byte slots
// from byte 0, and the 32-bit fragment count goes at byte 16. At most eight words fit, since a
// ninth would start at byte 16 and be overwritten by the count. The buffer is zeroed first, so
// slots not given read as 0 and nothing carries over from an earlier call.
void SetResearch(std::initializer_list<WORD> words, std::int32_t fragments = 0) {
  std::memset(g_GardenMgr.m_research, 0, sizeof g_GardenMgr.m_research);
  std::size_t at = 0;
  for (const WORD w : words) {
    std::memcpy(g_GardenMgr.m_research + at, &w, sizeof w);
    at += 2;
  }
  std::memcpy(g_GardenMgr.m_research + 16, &fragments, sizeof fragments);
}

// Builds the packed upgrade answer: plant at bytes 0-1, outcome at 2, level at 3-4, signed
// fragment change at 5-8. Level and change start at odd offsets, which is why they are copied with
// memcpy and not stored through a typed pointer.
void SetLvlup(WORD plant, BYTE outcome, WORD level, std::int32_t change) {
  std::memcpy(g_GardenMgr.m_plantLvlup, &plant, 2);
  g_GardenMgr.m_plantLvlup[2] = outcome;
  std::memcpy(g_GardenMgr.m_plantLvlup + 3, &level, 2);
  std::memcpy(g_GardenMgr.m_plantLvlup + 5, &change, 4);
}

class GardenResearch : public GardenTest {
 protected:
  void SetUp() override {
    GardenTest::SetUp();
    // 100 points at 10 per research leave enough for a turn, so a test that wants a refusal must
    // lower genePoints itself.
    g_GardenMgr.m_ownInfo.genePoints = 100;
    g_GardenMgr.m_ownInfo.genePointsPerResearch = 10;
  }
  // Reuses an open garden or opens one, then clicks its research button as a player would. The
  // cast gives null when the slot is empty or holds another window type, so callers assert on the
  // result first.
  Research* OpenResearch() {
    CGardenWnd* garden = Garden() != nullptr ? Garden() : OpenGarden();
    garden->Msg(kNtClicked, 0, CtrlParam(garden->GetOperButton(CGardenWnd::kResearch)));
    return dynamic_cast<Research*>(garden->GetSlot(CGardenWnd::kResearchSlot));
  }
};

TEST_F(GardenResearch, IntegrationButtonsNeedTwentyAndThirtyFragments) {
  struct Case {
    DWORD fragments;
    bool basic;
    bool middle;
  };
  // The cases sit on both sides of each limit: 19/20 for the basic button and 29/30 for the middle
  // one. The count is set before the windows open in each round.
  for (const Case c : {Case{19, false, false}, Case{20, true, false}, Case{29, true, false}, Case{30, true, true}}) {
    g_GardenMgr.m_ownInfo.geneFragments = c.fragments;
    OpenGarden();
    Research* wnd = OpenResearch();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetIntegration(Research::kBasic)->m_bEnable != 0, c.basic) << c.fragments;
    EXPECT_EQ(wnd->GetIntegration(Research::kMiddle)->m_bEnable != 0, c.middle) << c.fragments;
    Root().Msg(garden::kGardenWndId, 0, 0);
  }
}

TEST_F(GardenResearch, DiscountFollowsTheResearchesDoneToday) {
  // 折 names the share of the price still paid, so 二五折 is a quarter and 五折 is half. Zero researches
  // give the quarter price, 1 to 29 the half price, and from 30 there is no discount.
  EXPECT_STREQ(Research::DiscountText(0), "折扣：二五折");
  EXPECT_STREQ(Research::DiscountText(1), "折扣：五折");
  EXPECT_STREQ(Research::DiscountText(29), "折扣：五折");
  EXPECT_STREQ(Research::DiscountText(30), "折扣：无");
}

TEST_F(GardenResearch, SymbolsShowTheResultKindAndFailuresNeverRepeat) {
  // Failure symbols are drawn at random, so many fixed seeds are tried; a failing one is printed
  // and can be replayed.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SRand(seed);
    const auto s = Research::PickSymbols(Research::kFailure, 0);
    EXPECT_TRUE(s[0] != s[1] && s[1] != s[2] && s[0] != s[2]) << seed;
    for (const int symbol : s) EXPECT_TRUE(symbol >= 7939 && symbol <= 7944);
    // A pair of 15 shows two 7940 and a different third symbol.
    const auto pair = Research::PickSymbols(Research::kPlants, 15);
    EXPECT_EQ(std::count(pair.begin(), pair.end(), 7940), 2) << seed;
  }
  SRand(5);
  EXPECT_EQ(Research::PickSymbols(Research::kPlants, 20), (std::array<int, 3>{7939, 7939, 7939}));
  EXPECT_EQ(Research::PickSymbols(Research::kPlants, 50), (std::array<int, 3>{7941, 7941, 7941}));
  // A plants value without a symbol, such as 12, gives three zeros and not a random draw.
  EXPECT_EQ(Research::PickSymbols(Research::kPlants, 12), (std::array<int, 3>{0, 0, 0}));
  for (int kind = 2; kind <= 4; ++kind) {
    // Kinds 2, 3 and 4 map to 7942, 7943 and 7944.
    const int symbol = 7942 + kind - 2;
    EXPECT_EQ(Research::PickSymbols(kind, 0), (std::array<int, 3>{symbol, symbol, symbol}));
  }
  for (int kind = 5; kind <= 7; ++kind) EXPECT_EQ(Research::PickSymbols(kind, 20), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(GardenResearch, OpeningTheWindowLeavesTheRandomSequenceAlone) {
  // The garden is opened before seeding, so only the research window's own opening lies between
  // the second SRand and the comparison. One extra draw there would shift all three values.
  OpenGarden();
  SRand(77);
  const int expected[3] = {Rand(), Rand(), Rand()};
  SRand(77);
  ASSERT_NE(OpenResearch(), nullptr);
  for (const int value : expected) EXPECT_EQ(Rand(), value);
}

TEST_F(GardenResearch, ATurnSendsItsRequestAndTheResultStopsTheReelsOnItsSymbols) {
  // 5 points are below the cost of 10, so the click must send nothing. Raising the points later
  // works without reopening the window, because the check is made at click time.
  g_GardenMgr.m_ownInfo.genePoints = 5;
  Research* wnd = OpenResearch();
  ASSERT_NE(wnd, nullptr);
  requests_.clear();
  wnd->Msg(kNtClicked, 0, CtrlParam(wnd->GetStart()));
  EXPECT_TRUE(requests_.empty());  // too few gene points
  g_GardenMgr.m_ownInfo.genePoints = 100;
  // With the setting off the start button asks first; OK researches.
  g_pGameData->GetConfig().m_bAutoUseGenePoint = 0;
  wnd->Msg(kNtClicked, 0, CtrlParam(wnd->GetStart()));
  ASSERT_EQ(TakeBoxes().size(), 1u);
  EXPECT_TRUE(requests_.empty());
  // Message 32 stands in for the OK of the box, and only then does request 38 go out.
  Root().Msg(garden::kGardenWndId, 32, 0);
  EXPECT_EQ(Codes(), std::vector<int>{38});
  EXPECT_FALSE(wnd->GetStart()->m_bEnable);

  // The result must be in the buffer before message 34 announces it. The value 20 leads to 7939 on
  // all three reels.
  SetResearch({1, 3, 20});
  wnd->GetAuto()->SetState(1);
  Root().Msg(garden::kGardenWndId, 34, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(wnd->GetReelState(i), 1);
    EXPECT_EQ(wnd->GetReelSymbol(i), 7939);
  }
  // The cap of 400 frames keeps a reel that never stops from hanging the test.
  for (int frame = 0; frame < 400 && wnd->GetReelState(0) != 6; ++frame) wnd->OnDraw();
  EXPECT_EQ(wnd->GetReelState(2), 6);
  requests_.clear();
  wnd->Msg(kNtClicked, 0, CtrlParam(wnd->GetIntegration(Research::kMiddle)));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 46);
  EXPECT_EQ(requests_[0].P8(), 1);
  DrawFrame();
}

TEST_F(GardenResearch, UpgradePricesAndTheConfirmationAboveLevel41) {
  EXPECT_EQ(Upgrade::GetUpgradePrice(0, 7), 20);
  EXPECT_EQ(Upgrade::GetUpgradePrice(41, 7), 250);
  EXPECT_EQ(Upgrade::GetUpgradePrice(42, 7), 282);
  EXPECT_EQ(Upgrade::GetUpgradePrice(49, 7), 6754);
  EXPECT_EQ(Upgrade::GetUpgradePrice(50, 7), 0);
  EXPECT_EQ(Upgrade::GetUpgradePrice(52, 7), 7);

  g_GardenMgr.m_ownInfo.level = 6;
  g_GardenMgr.m_ownSeedList = {{1, 41}, {2, 42}, {3, 5}};
  g_GardenMgr.m_ownInfo.geneFragments = 500;
  Research* wnd = OpenResearch();
  ASSERT_NE(wnd, nullptr);
  // The first word, 2, comes back as P10 of the upgrade request, and words 3 to 5 name the plants
  // of the three entries. They must be set before OpenUpgrade builds the panel.
  SetResearch({2, 0, 0, 1, 2, 3});
  wnd->OpenUpgrade(246, 102, 0, 0);
  Upgrade* panel = wnd->GetUpgrade();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetEntries().size(), 3u);
  requests_.clear();
  panel->Msg(kNtClicked, 0, CtrlParam(panel->GetEntries()[0]));  // level 41: no question
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 39);
  EXPECT_EQ(requests_[0].P8(), 1);
  EXPECT_EQ(requests_[0].P10(), 2);
  EXPECT_TRUE(TakeBoxes().empty());
  panel->Msg(kNtClicked, 0, CtrlParam(panel->GetEntries()[1]));  // level 42: asked first
  EXPECT_EQ(requests_.size(), 1u);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].nOkValue, 35);
  Root().Msg(garden::kGardenWndId, 35, 2);
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].P8(), 2);
  // A level-up plays the success animation; clicks wait until it has lingered 100 frames.
  SetLvlup(3, 1, 6, -20);
  Root().Msg(garden::kGardenWndId, 37, 0);
  EXPECT_TRUE(panel->GetSuccess().IsRunning());
  // This entry is plant 3, far below level 42, so without the running animation the click would
  // send a request at once.
  panel->Msg(kNtClicked, 0, CtrlParam(panel->GetEntries()[2]));
  EXPECT_EQ(requests_.size(), 2u);
  // The target is 500 fragments plus the change of -20.
  EXPECT_EQ(panel->GetTargetFragments(), 480);
  DrawFrame();
}

TEST_F(GardenResearch, AllPlantsModeShowsSixteenEntriesAndAsksNothingAboveLevel41) {
  g_GardenMgr.m_ownInfo.level = 6;
  g_GardenMgr.m_ownSeedList = {{2, 45}};
  Research* wnd = OpenResearch();
  ASSERT_NE(wnd, nullptr);
  wnd->Msg(kNtClicked, 0, CtrlParam(wnd->GetIntegration(Research::kAdvanced)));
  Upgrade* panel = wnd->GetUpgrade();
  ASSERT_NE(panel, nullptr);
  // The mode is read from the class, not from a panel, so it isn't tied to one instance.
  EXPECT_EQ(Upgrade::GetMode(), 7);
  ASSERT_EQ(panel->GetEntries().size(), 16u);
  EXPECT_NE(panel->GetCloseButton(), nullptr);
  EXPECT_FALSE(panel->GetEntries()[9]->HasPlant());  // plant 10 is not in the tables
  requests_.clear();
  // Entry 1 is plant 2 at level 45, which would bring up the question in the other mode; here
  // request mode 7 goes out directly.
  panel->Msg(kNtClicked, 0, CtrlParam(panel->GetEntries()[1]));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].P10(), 7);
  EXPECT_TRUE(TakeBoxes().empty());
  // The first row slides left into place.
  for (int frame = 0; frame < 40; ++frame) panel->Draw();
  // Entries are 82 pixels apart, so the fourth rests at 246. Entry 8 is back at 0 because a row
  // holds eight.
  EXPECT_EQ(panel->GetEntries()[3]->m_nX, 3 * 82);
  EXPECT_EQ(panel->GetEntries()[8]->m_nX, 0);
}

TEST_F(GardenResearch, TheFragmentDisplayMovesTowardItsTargetAndStopsOnIt) {
  struct Case {
    int change;
    std::vector<int> frames;
  };
  // The step per frame grows with the size of the change: 30 moves by 1, while -100 moves by 4 and
  // gets from 100 to 0 in 25 frames.
  const Case cases[] = {
      {-30, {99, 98, 97}},
      {-100, {96, 92, 88}},
      {30, {101, 102, 103}},
  };
  for (const Case& c : cases) {
    int shown = 100;
    const int target = 100 + c.change;
    for (const int expected : c.frames) {
      shown = Upgrade::StepFragments(shown, target, c.change);
      EXPECT_EQ(shown, expected) << c.change;
    }
    // 200 more frames are far more than needed, so a display that overshot or kept running would
    // miss the target here.
    for (int i = 0; i < 200; ++i) shown = Upgrade::StepFragments(shown, target, c.change);
    EXPECT_EQ(shown, target) << c.change;
  }
  // A gain while the display is still above the target comes down, never up past it.
  EXPECT_EQ(Upgrade::StepFragments(150, 120, 30), 149);
  // Only 1 is left to go, so the step is cut to the remaining distance; a full step of 4 would
  // land on 117.
  EXPECT_EQ(Upgrade::StepFragments(121, 120, 100), 120);
}

}  // namespace
}  // namespace gardentest
