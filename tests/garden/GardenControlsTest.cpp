// The garden window's controls: the plots' places, soils, pulses, function buttons and
// labels; the land tips; the plant cards of every kind; the seed strip and the barn; the
// market's limits and requests; the sub-operation panel with the picking status; the yield
// estimate's time line; the nursery and plant status pages and the seed level panel.
#include <cstdlib>

#include "GardenFixture.h"
#include "garden/GardenCardPages.h"
#include "garden/GardenPlantItem.h"
#include "garden/GardenProductEstimate.h"
#include "garden/GardenSeedInfoWnd.h"
#include "garden/GardenSeedRankWnd.h"
#include "garden/GardenSeedWnd.h"
#include "garden/GardenSubOperWnd.h"
#include "garden/GardenTipsWnd.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"

namespace gardentest {
namespace {

using Wnd = CGardenWnd;

// The fixture starts each test in the player's own garden at level 3 with the kit's tables loaded,
// so a test states just what differs from that. Controls are driven in two ways here: by handing a
// window the message a click would send, with the clicked control as its parameter, or through the
// stage's pointer, which also checks that the control can be reached on screen.
class GardenControls : public GardenTest {
 protected:
  // Puts a page window into one of the garden's slots by class name and hands it back typed. The
  // cast gives null both for an empty slot and for a window of another class, so callers check the
  // result before using it.
  template <typename Window>
  Window* Child(CGardenWnd* garden, int slot, const char* className, LPARAM param = 0) {
    garden->DoSwitchFuncWnd(slot, className, param);
    return dynamic_cast<Window*>(garden->GetSlot(slot));
  }
  // Drops everything but the wording from the tip lines, so a test compares text and order and is
  // untouched by the lines' other attributes.
  static std::vector<std::string> Texts(const std::vector<CGardenTipsWnd::Line>& lines) {
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line.text);
    return texts;
  }
  // Matches a whole line, not a part of one: a line with the expected words plus anything else
  // counts as missing.
  static bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

// The four samples fix the whole grid. Plot 5 is four steps from plot 1, (360, 192) in all, so a
// step along a row is (90, 48); plot 6 shows that a new row shifts by (-86, 47). Plot 15 combines
// both: 210 + 4*90 - 2*86 = 398 and 30 + 4*48 + 2*47 = 316.
TEST_F(GardenControls, PlotsLieInThreeSlantedRowsOfFive) {
  struct Case {
    int plot;
    POINT at;
  };
  for (const Case c : {Case{1, {210, 30}}, Case{5, {570, 222}}, Case{6, {124, 77}}, Case{15, {398, 316}}}) {
    const POINT at = CGardenLandItem::PlotPosition(c.plot);
    EXPECT_EQ(at.x, c.at.x) << c.plot;
    EXPECT_EQ(at.y, c.at.y) << c.plot;
  }
}

TEST_F(GardenControls, SoilVariantFollowsTheWaterAndClosedSoilsPulseUpToTheGardenLevel) {
  struct Case {
    bool land;
    int state;
    int water;
    int variant;
  };
  // No land or state 0 gives variant 0 whatever the water. For the other rows the variant is
  // mostly water + 1, as water 3 gives 4, but counts past 3 fall back to variant 3, and state 3
  // with no water gives 2 where state 1 gives 1.
  const Case cases[] = {{false, 1, 2, 0}, {true, 0, 2, 0}, {true, 1, 0, 1}, {true, 1, 3, 4},
                        {true, 2, 2, 3},  {true, 1, 4, 3}, {true, 1, 9, 3}, {true, 3, 0, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(CGardenLandItem::WaterVariant(c.land, c.state, c.water, 2), c.variant) << c.state << " " << c.water;
  // At garden level 2 the first two plots of each row of five may be opened, hence 1, 2, 6, 7, 11
  // and 12. The records are left zeroed except for the plot number, so their state is 0, that of a
  // closed plot.
  Own(2);
  std::vector<int> openable;
  for (int plot = 1; plot <= 15; ++plot) {
    CLandItem soil;
    GardenLandRecord land{};
    land.plot = static_cast<BYTE>(plot);
    soil.SetLand(land);
    if (soil.IsOpenable()) openable.push_back(plot);
  }
  EXPECT_EQ(openable, (std::vector<int>{1, 2, 6, 7, 11, 12}));
  // The pulse repeats every 2500 ticks. It stands at 159 on the last tick and drops straight back
  // to 0 on the next one, so it jumps at the end of a period instead of fading out.
  EXPECT_EQ(CLandItem::PulseAlpha(0), 0);
  EXPECT_EQ(CLandItem::PulseAlpha(2499), 159);
  EXPECT_EQ(CLandItem::PulseAlpha(2500), 0);
}

// Land levels are stored from 0, which matters for the upgrade rule: full experience offers the
// upgrade while level + 1 is below the garden level. Plot 2 has 1 + 1 = 2 against 3 and gets the
// button; plot 3 has 2 + 1 = 3 and gets none.
TEST_F(GardenControls, ClickingTheSoilOffersTheFunctionsThePlotAllows) {
  Own(3);
  Land(1, 0);                        // openable
  GardenLandRecord& ready = Land(2);  // level-up ready: level 1 of garden 3
  ready.level = 1;
  ready.exp = ready.expNext = 50;
  GardenLandRecord& top = Land(3);    // level + 1 equals the garden level
  top.level = 2;
  top.exp = top.expNext = 50;
  Land(4);
  Crop(4, 1, 100);
  CGardenWnd* garden = OpenGarden();
  struct Case {
    int plot;
    std::vector<int> funcs;
  };
  const Case cases[] = {{1, {849}}, {2, {850}}, {3, {}}, {4, {851, 1016}}};
  for (const Case& c : cases) {
    CGardenLandItem* plot = garden->GetLand(c.plot);
    // The soil is passed as the sender because the plot receives the clicks of its soil and of its
    // function buttons through the same message and tells them apart by this parameter.
    plot->Msg(kNtClicked, 0, CtrlParam(plot->GetSoil()));
    EXPECT_EQ(plot->GetFuncs(), c.funcs) << c.plot;
  }
  // A second click takes the buttons away without offering new ones.
  CGardenLandItem* plot = garden->GetLand(4);
  // Plot 4 still shows its two buttons from the last round of the loop, so this click is the
  // second half of a toggle.
  plot->Msg(kNtClicked, 0, CtrlParam(plot->GetSoil()));
  EXPECT_TRUE(plot->GetFuncs().empty());
  // The open function asks with the price of the garden level.
  CGardenLandItem* closed = garden->GetLand(1);
  closed->Msg(kNtClicked, 0, CtrlParam(closed->GetSoil()));
  closed->Msg(kNtClicked, 0, CtrlParam(closed->GetFuncButton(CGardenLandItem::kOpen)));
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "开启本块土地需要1500点财富，确定开启吗？");
  EXPECT_EQ(boxes[0].nOkValue, 24);
  // The object field of the box is no pointer here. It carries the plot number, 1, cast to pointer
  // width, so it must not be dereferenced.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(boxes[0].pOkObject), 1u);
  EXPECT_TRUE(closed->GetFuncs().empty());
}

// The request list is empty once the garden is open, because the fixture clears it there. Whatever
// the list holds afterwards was therefore sent by the fertiliser buttons.
TEST_F(GardenControls, FertiliserNeedsItsItemInTheBag) {
  Land(4);
  Crop(4, 1, 100);
  CGardenWnd* garden = OpenGarden();
  CGardenLandItem* plot = garden->GetLand(4);
  // Fertilising takes two clicks: the first on the soil offers the function buttons, the second
  // presses one of them.
  const auto use = [&](int func) {
    plot->Msg(kNtClicked, 0, CtrlParam(plot->GetSoil()));
    plot->Msg(kNtClicked, 0, CtrlParam(plot->GetFuncButton(func)));
  };
  use(CGardenLandItem::kShifei);
  EXPECT_TRUE(requests_.empty());
  BagItem(5, 7583);
  use(CGardenLandItem::kShifei);
  use(CGardenLandItem::kShifeiSuper);  // no super fertiliser
  // Three attempts leave one request. The first had an empty bag, and the last asks for the super
  // fertiliser, for which the ordinary item 7583 does not count. The request names the plot, 4.
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 23);
  EXPECT_EQ(requests_[0].P8(), 4);
}

TEST_F(GardenControls, PickLabelOnlyOnAFriendsRipeUnpickedCropPastItsGuard) {
  // Plant 1 grows 5 hours; at seed level 0 its guard time is 10 minutes.
  g_GardenMgr.m_seedList = {{1, 0}};
  struct Case {
    const char* name;
    bool visiting;
    DWORD seconds;
    BYTE flags;
    WORD state;
    bool label;
  };
  // The guard runs from the moment of ripeness and includes its last second: 5 * 3600 + 600
  // seconds is still guarded, one second more is not. Each later row changes a single condition of
  // the first one. The last row keeps Bob as the sower, which shows that the visit decides and not
  // the name on the crop.
  const Case cases[] = {{"visiting, past the guard", true, 5 * 3600 + 601, 0, 1, true},
                        {"inside the guard", true, 5 * 3600 + 600, 0, 1, false},
                        {"picked", true, 5 * 3600 + 601, 1, 1, false},
                        {"love land", true, 5 * 3600 + 601, 0, 0x11, false},
                        {"own garden", false, 5 * 3600 + 601, 0, 1, false}};
  // The rows share the global garden manager, so each one resets it and builds its garden again;
  // otherwise a visit or a picked crop would leak into the next row.
  for (const Case& c : cases) {
    g_GardenMgr.ResetGarden();
    Own(3);
    if (c.visiting) Visit("Bob");
    g_GardenMgr.m_seedList = {{1, 0}};
    Land(3, c.state);
    Crop(3, 1, c.seconds, "Bob").flags = c.flags;
    // This plot item stands alone without a garden window. It takes its land and crop from the
    // manager when UpdateData runs, so both records have to be in place before that call.
    CGardenLandItem plot(3);
    plot.UpdateData();
    EXPECT_EQ(plot.ShowsPickLabel(), c.label) << c.name;
  }
}

TEST_F(GardenControls, LandTipsDescribeTheCropAndTheLand) {
  // Ripe(5) is 60 seconds past the five hours, so one of the 30 guard minutes is used up and the
  // tip must say 29.
  g_GardenMgr.m_seedList = {{1, 20}};  // guard of a 5-hour crop at level 20: 30 minutes
  // State 0x0D together with water 1, instead of the fixture's usual state 1 and water 3, brings
  // up all three needs in the land state line: water, weeds and bugs.
  GardenLandRecord& land = Land(3, 0x0D, 1);
  land.level = 1;
  Crop(3, 1, Ripe(5));
  CGardenWnd* garden = OpenGarden();
  CGardenLandItem* plot = garden->GetLand(3);
  // Message parameter 7 with a soil shows the tips beside that soil; the same message without a
  // control hides them, as the end of this test checks.
  plot->Msg(CGardenLandItem::kLandMsg, 7, CtrlParam(plot->GetSoil()));
  std::vector<std::string> texts = Texts(plot->GetTipsWnd()->BuildLines());
  EXPECT_EQ(texts.front(), "萝卜");
  EXPECT_TRUE(Contains(texts, "产量：20"));
  EXPECT_TRUE(Contains(texts, "29分后保护时间结束"));
  EXPECT_TRUE(Contains(texts, "土地状态：需浇水/需锄草/需抓虫"));
  // The stored level is 1 and the panel shows 2, since stored levels count from 0.
  EXPECT_TRUE(Contains(texts, "土地等级：2级"));
  // Both experience values are 0 here, so this line also covers the percentage with nothing to
  // divide by: it has to read 0%.
  EXPECT_TRUE(Contains(texts, "土地经验：0/0(0%)"));
  EXPECT_TRUE(Contains(texts, "成长中"));
  // A withered crop on a plot levelling up shows the upgrade.
  Land(3, 0x22).levelUpSeconds = 3600;
  plot->UpdateData();
  plot->Msg(CGardenLandItem::kLandMsg, 7, CtrlParam(plot->GetSoil()));
  texts = Texts(plot->GetTipsWnd()->BuildLines());
  EXPECT_EQ(texts, (std::vector<std::string>{"LV1 --> LV2", "升级中……", "离升级完成还需：1小时"}));
  // A soil near the right edge gets the panel on its left.
  CGardenLandItem* right = garden->GetLand(5);
  // Plot 5 has the largest x of the grid, 570, which makes it the plot where a panel on the right
  // has the least room.
  right->Msg(CGardenLandItem::kLandMsg, 7, CtrlParam(right->GetSoil()));
  EXPECT_LT(right->GetTipsWnd()->m_nX, right->GetSoil()->m_nX);
  right->Msg(CGardenLandItem::kLandMsg, 7, 0);
  EXPECT_FALSE(right->GetTipsWnd()->m_bShow);
}

// The land tips' last lines in the own garden of level 3: how the land grows, and what an
// unopened plot says (the first three plots of each row may be opened).
TEST_F(GardenControls, LandTipsTellHowTheLandGrowsAndHowAPlotOpens) {
  struct Case {
    const char* name;
    int plot;
    WORD state;
    BYTE level;
    DWORD exp;
    DWORD expNext;
    std::vector<std::string> tail;  // the last lines of the panel
  };
  // The first four rows vary one rule in a garden of level 3. Level 1 with 50 of 50 can be
  // upgraded, level 2 cannot because 2 + 1 reaches the garden level, 49 of 50 is short, and level
  // 5 is the end of growth. The last two rows lie in columns 5 and 4, past the three columns open
  // at this level; state bit 0x10 switches the wording to love land.
  const Case cases[] = {
      {"full experience below the garden level", 3, 1, 1, 50, 50, {"可升级", "（点击土地进行升级操作）"}},
      {"full experience at the garden level", 3, 1, 2, 50, 50, {"土地状态：健康", "成长中"}},
      {"experience short of the next level", 3, 1, 0, 49, 50, {"土地状态：健康", "成长中"}},
      {"top land level", 3, 1, 5, 50, 50, {"土地状态：健康", "成长达到上限"}},
      {"upgrade running under a crop", 3, 0x21, 1, 0, 0, {"土地状态：健康", "升级中"}},
      {"openable", 2, 0, 0, 0, 0, {"可开启", "（点击土地进行开启操作）"}},
      {"beyond the garden level", 5, 0, 0, 0, 0, {"未开发土地,花园到达相应等级", "可以用财富来购买"}},
      {"love land beyond the garden level", 14, 0x10, 0, 0, 0, {"未开发爱心地，花园到达相应等级", "可以用财富来购买"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_GardenMgr.ResetGarden();
    Own(3);
    GardenLandRecord& land = Land(c.plot, c.state);
    land.level = c.level;
    land.exp = c.exp;
    land.expNext = c.expNext;
    // State bit 0x20 marks a running upgrade. With a young crop on the plot the panel keeps the
    // usual land lines and just ends with the upgrade notice, unlike the three-line upgrade panel
    // of the test above.
    if ((c.state & 0x20) != 0) Crop(c.plot, 1, 60);
    CGardenWnd* garden = OpenGarden();
    CGardenLandItem* plot = garden->GetLand(c.plot);
    plot->Msg(CGardenLandItem::kLandMsg, 7, CtrlParam(plot->GetSoil()));
    const std::vector<std::string> texts = Texts(plot->GetTipsWnd()->BuildLines());
    // This must stop the test when the panel is too short, because the next line steps back from
    // the end by the length of the tail and would otherwise leave the vector.
    ASSERT_GE(texts.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(texts.end() - static_cast<std::ptrdiff_t>(c.tail.size()), texts.end()), c.tail);
    // Closes the garden so that the next row opens a new one from its own records.
    Root().Msg(garden::kGardenWndId, 0, 0);
  }
}

// A card joins two lists: the own seed list says whether the player knows the plant and at what
// level, and the store supplies the count. Plant 9 is in the store alone and is refused; plant 1
// is in both and shows the store's 5, not its level 47.
TEST_F(GardenControls, PlantCardsHideWhenTheirPlantIsMissingAndShowUnknownsForSpecialPlants) {
  g_GardenMgr.m_ownSeedList = {{1, 47}, {7, 3}, {4, 45}};
  g_GardenMgr.m_seedStore = {{9, 1}, {1, 5}};
  auto* made = new CGardenPlantItem();
  Root().AddControl(made, -1);
  CGardenPlantItem& card = *made;
  card.Create(&Root(), 0, 0, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
  card.SetItemType(0, CGardenPlantItem::kSeed);
  EXPECT_FALSE(card.SetSeed(9));  // in the store, not in the own seed list
  EXPECT_FALSE(card.m_bShow);
  EXPECT_TRUE(card.SetSeed(1));
  EXPECT_EQ(card.GetSeed().count, 5);
  card.SetItemType(0, CGardenPlantItem::kShop);
  EXPECT_TRUE(card.m_pBuy->m_bShow);
  EXPECT_EQ(card.m_pBuy->m_nGardenGuideAim, CGardenPlantItem::kBuyGuideAim);
  ASSERT_TRUE(card.SetShop(4));  // needs garden level 3: the own garden has it
  EXPECT_TRUE(card.HasDetails());
  EXPECT_FALSE(card.ShowsBadge());  // level 45
  ASSERT_TRUE(card.SetShop(1));
  EXPECT_TRUE(card.ShowsBadge());  // level 47
  EXPECT_EQ(card.FrameTex(), 7825);
  // Plant 4 needs garden level 3. At level 1 the shop card still accepts the plant and stays in
  // use, but it loses its details and its buy button and takes the plain frame 7820.
  Own(1);
  ASSERT_TRUE(card.SetShop(4));
  EXPECT_FALSE(card.HasDetails());
  EXPECT_FALSE(card.m_pBuy->m_bShow);
  EXPECT_EQ(card.FrameTex(), 7820);
  Own(6);
  ASSERT_TRUE(card.SetShop(7));
  EXPECT_EQ(card.FrameTex(), 7825);  // special plant
  struct Light {
    int value;
    int full;
    bool half;
  };
  // A value counts half icons: 7 is three full ones and a half, 12 is six halves pairs short of
  // nothing beyond its cap.
  for (const Light l : {Light{7, 3, true}, Light{11, 5, true}, Light{12, 5, false}, Light{0, 0, false}}) {
    const CGardenPlantItem::IconRun run = CGardenPlantItem::HalfIcons(l.value);
    EXPECT_EQ(run.full, l.full) << l.value;
    EXPECT_EQ(run.half, l.half) << l.value;
  }
  DrawFrame();
}

TEST_F(GardenControls, SellEverythingSendsTwoRequestsAndNoBox) {
  g_GardenMgr.m_seedList = {{2, 1}};
  auto* made = new CGardenPlantItem();
  Root().AddControl(made, -1);
  CGardenPlantItem& card = *made;
  card.Create(&Root(), 0, 0, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
  card.SetItemType(0, CGardenPlantItem::kFruit);
  // The entry is plant 2 with a stock of 33. The sale request carries the full stock as its header
  // value and the plant in P8, with no quantity asked for and no confirmation in between.
  ASSERT_TRUE(card.SetFruit({2, 33, 4}));
  card.Msg(kNtClicked, 0, CtrlParam(card.m_pSaleAll));
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[0].Code(), 12);
  EXPECT_EQ(requests_[0].header.value, 33);
  EXPECT_EQ(requests_[0].P8(), 2);
  EXPECT_EQ(requests_[1].Code(), 17);
  EXPECT_TRUE(TakeBoxes().empty());
}

// A card's buttons, pressed as a player presses them, open the market on their own page with
// their own plant: its confirm button then sends that page's request for that plant.
TEST_F(GardenControls, CardButtonsOpenTheMarketOnTheirOwnPage) {
  Own(6);
  g_GardenMgr.m_shownInfo.wealth = 100000;
  g_GardenMgr.m_ownInfo = g_GardenMgr.m_shownInfo;
  // The lists are arranged so that the pressed card is not the first: card 1 of the barn is plant
  // 2, behind plant 5, and card 2 of the shop is plant 3. A market that took the first entry by
  // mistake would send the wrong plant.
  g_GardenMgr.m_ownSeedList = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
  g_GardenMgr.m_seedList = g_GardenMgr.m_ownSeedList;
  g_GardenMgr.m_fruitStore = {{5, 30, 4}, {2, 33, 4}};
  struct Case {
    const char* name;
    int slot;
    int card;
    // A pointer to member names the button, so one loop can press a different button of the card
    // in each row.
    CCtrlButtonS* CGardenPlantItem::*button;
    int page;
    int request;
    int plant;
  };
  const Case cases[] = {
      {"present", Wnd::kFruitSlot, 1, &CGardenPlantItem::m_pPresent, CGardenExchangeWnd::kPresent, 14, 2},
      {"sale", Wnd::kFruitSlot, 1, &CGardenPlantItem::m_pSale, CGardenExchangeWnd::kSale, 12, 2},
      {"buy", Wnd::kShopSlot, 2, &CGardenPlantItem::m_pBuy, CGardenExchangeWnd::kBuy, 1, 3},
  };
  // Clicks the middle of the button through the stage. The width check catches a button that was
  // never laid out; since it sits in a lambda, its failure leaves the lambda and not the test.
  const auto press = [this](const CControl* button) {
    ASSERT_GT(button->m_nWidth, 0);
    stage_->ClickIn(*button, button->m_nWidth / 2, button->m_nHeight / 2);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGardenWnd* garden = OpenGarden();
    garden->DoSwitchFuncWnd(c.slot, c.slot == Wnd::kFruitSlot ? "CGardenFruitWnd" : "CGardenShopWnd", 0);
    const CGardenCardPages* pages = c.slot == Wnd::kFruitSlot
                                        ? &dynamic_cast<CGardenFruitWnd*>(garden->GetSlot(c.slot))->GetPages()
                                        : &dynamic_cast<CGardenShopWnd*>(garden->GetSlot(c.slot))->GetPages();
    const CGardenPlantItem* card = pages->GetCard(c.card);
    ASSERT_TRUE(card->m_bShow);
    press(card->*c.button);
    CGardenExchangeWnd* market = Market();
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->GetPage(), c.page);
    // Opening the market sends a request of its own, so the list is cleared to make the confirm
    // button's request the first entry.
    requests_.clear();
    press(market->m_pConfirm);
    ASSERT_FALSE(requests_.empty());
    EXPECT_EQ(requests_[0].Code(), c.request);
    EXPECT_EQ(requests_[0].P8(), c.plant);
    Root().Msg(CGardenExchangeWnd::kId, 0, 0);
    Root().Msg(garden::kGardenWndId, 0, 0);
  }
}

TEST_F(GardenControls, SeedStripPagesByFiveAndAsksForEachHoveredSeed) {
  g_GardenMgr.m_ownSeedList = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
  // The store runs from plant 5 down to plant 1, so each seed id tells its position. Once plant 6
  // is put in front, the order is 6, 5, 4, 3, 2, 1 and the second page holds plant 1 alone.
  g_GardenMgr.m_seedStore = {{5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}};
  CGardenWnd* garden = OpenGarden();
  auto* seeds = Child<CGardenSeedWnd>(garden, Wnd::kSeedSlot, "CGardenSeedWnd");
  ASSERT_NE(seeds, nullptr);
  EXPECT_EQ(requests_.back().Code(), 16);
  seeds->Msg(kNtClicked, 0, CtrlParam(seeds->m_pRight));
  EXPECT_EQ(seeds->GetFirst(), 0);  // five entries: one page
  g_GardenMgr.m_seedStore.insert(g_GardenMgr.m_seedStore.begin(), GardenSeedEntry{6, 2});
  seeds->Msg(CGardenSeedWnd::kId, 6, 0);
  seeds->Msg(kNtClicked, 0, CtrlParam(seeds->m_pRight));
  EXPECT_EQ(seeds->GetFirst(), 5);
  EXPECT_EQ(seeds->GetCell(0)->GetSeed().seedId, 1);
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(seeds->GetCell(i)->m_bShow) << i;
  // The strip stands at entry 5 when the store shrinks to three entries, so its first index points
  // past the end. The update has to bring it back to 0.
  g_GardenMgr.m_seedStore.resize(3);
  seeds->UpdateSeed();
  EXPECT_EQ(seeds->GetFirst(), 0);
  requests_.clear();
  seeds->OnMouseEnterChild(seeds->GetCell(0));
  seeds->OnMouseEnterChild(seeds->GetCell(1));
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[0].Code(), 30);
  EXPECT_EQ(requests_[0].P8(), 6);
  EXPECT_EQ(requests_[1].P8(), 5);
  EXPECT_TRUE(seeds->GetHoverCard()->m_bShow);
  // A click on a cell asks the garden window for the estimate at the next frame.
  seeds->GetCell(1)->OnClick(0);
  ASSERT_FALSE(frames_.empty());
  EXPECT_EQ(frames_.back().code, garden::kGardenWndId);
  EXPECT_EQ(frames_.back().first, static_cast<WPARAM>(garden::kTypeEstimate));
  EXPECT_EQ(frames_.back().second, 5);
}

TEST_F(GardenControls, BarnPagesThirteenFruitsOnThreePages) {
  // The counts run from 10 to 22, which makes each entry recognisable although the plants repeat.
  // Three pages with one card on the last mean six cards a page: entry 12, with count 22, comes
  // first on page 2.
  for (WORD i = 0; i < 13; ++i) {
    g_GardenMgr.m_fruitStore.push_back({static_cast<WORD>(1 + i % 5), 10u + i, 3});
  }
  g_GardenMgr.m_seedList = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
  CGardenWnd* garden = OpenGarden();
  auto* barn = Child<CGardenFruitWnd>(garden, Wnd::kFruitSlot, "CGardenFruitWnd");
  ASSERT_NE(barn, nullptr);
  EXPECT_EQ(barn->GetPages().GetPageCount(), 3);
  // Two clicks reach the last page; the third checks that the button stops there.
  for (int i = 0; i < 3; ++i) barn->Msg(kNtClicked, 0, CtrlParam(barn->GetPages().m_pNext));
  EXPECT_EQ(barn->GetPages().GetPage(), 2);
  EXPECT_TRUE(barn->GetPages().GetCard(0)->m_bShow);
  EXPECT_EQ(static_cast<DWORD>(barn->GetPages().GetCard(0)->GetFruit().count), 22u);
  EXPECT_FALSE(barn->GetPages().GetCard(1)->m_bShow);
  // With an empty store there are no pages at all, yet the page index must stay at 0, also after a
  // click on the next button.
  g_GardenMgr.m_fruitStore.clear();
  barn->Msg(CGardenFruitWnd::kId, 6, 0);
  EXPECT_EQ(barn->GetPages().GetPageCount(), 0);
  barn->Msg(kNtClicked, 0, CtrlParam(barn->GetPages().m_pNext));
  EXPECT_EQ(barn->GetPages().GetPage(), 0);
  DrawFrame();
}

TEST_F(GardenControls, NurseryAndPlantStatusPageTheirLists) {
  g_GardenMgr.m_ownSeedList = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}};
  g_GardenMgr.m_seedList = g_GardenMgr.m_ownSeedList;
  EXPECT_EQ(CGardenShopWnd::ShopPlants(), (std::vector<WORD>{1, 2, 3, 4, 5, 6}));  // types 2 and 3 left out
  CGardenWnd* garden = OpenGarden();
  auto* shop = Child<CGardenShopWnd>(garden, Wnd::kShopSlot, "CGardenShopWnd");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(requests_.back().Code(), 15);
  EXPECT_EQ(shop->GetPages().GetPageCount(), 1);
  // The slot parameter 4 arrives as the page's list kind. Unlike the nursery, this list keeps
  // plants 7 and 8, so its eight plants need a second page with two cards.
  auto* status = Child<CGardenSeedInfoWnd>(garden, Wnd::kSeedInfoSlot, "CGardenSeedInfoWnd", 4);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->GetListKind(), 4);
  EXPECT_EQ(status->GetPages().GetPageCount(), 2);
  status->Msg(kNtClicked, 0, CtrlParam(status->GetPages().m_pNext));
  EXPECT_TRUE(status->GetPages().GetCard(1)->m_bShow);
  EXPECT_FALSE(status->GetPages().GetCard(2)->m_bShow);
  // Three plants fit on one page, so the refresh has to leave the second page, which no longer
  // exists.
  g_GardenMgr.m_seedList.resize(3);
  status->Msg(CGardenSeedInfoWnd::kId, 6, 0);
  EXPECT_EQ(status->GetPages().GetPage(), 0);
}

// The sale page needs no switch: an opening after a purchase or a present is the sale page again,
// of its own size and in its own place, not the last page's.
TEST_F(GardenControls, EveryOpeningOfTheMarketIsTheSalePage) {
  Root().Msg(CGardenExchangeWnd::kId, 1, 0);
  CGardenExchangeWnd* market = Market();
  ASSERT_NE(market, nullptr);
  // The rectangle is used as plain storage for position and size: right and bottom hold the width
  // and height, not the far edges.
  const RECT first{market->m_nX, market->m_nY, market->m_nWidth, market->m_nHeight};
  for (const int page : {CGardenExchangeWnd::kBuy, CGardenExchangeWnd::kPresent}) {
    SCOPED_TRACE(page);
    Root().Msg(CGardenExchangeWnd::kId, 7, page);
    Root().Msg(CGardenExchangeWnd::kId, 0, 0);
    Root().Msg(CGardenExchangeWnd::kId, 1, 0);
    // The window was closed and opened again, so the earlier pointer may no longer be used and the
    // market is looked up anew.
    market = Market();
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->GetPage(), CGardenExchangeWnd::kSale);
    EXPECT_EQ(market->m_nWidth, first.right);
    EXPECT_EQ(market->m_nHeight, first.bottom);
    EXPECT_EQ(market->m_nX, first.left);
    EXPECT_EQ(market->m_nY, first.top);
  }
}

TEST_F(GardenControls, MarketHoldsTheQuantityBetweenThePagesLimits) {
  g_GardenMgr.m_ownSeedList = {{2, 5}, {7, 1}};
  GardenFruitEntry fruit{2, 1200, 3};
  Root().Msg(CGardenExchangeWnd::kId, 1, 0);
  CGardenExchangeWnd* market = Market();
  ASSERT_NE(market, nullptr);
  EXPECT_EQ(requests_.back().Code(), 28);
  // Message 8 sets the goods, and its parameter depends on the page: the sale and present pages
  // take a pointer to a fruit entry, the purchase page takes the plant id as a number. The page
  // must therefore be chosen with message 7 first.
  Root().Msg(CGardenExchangeWnd::kId, 8, reinterpret_cast<LPARAM>(&fruit));
  // The stock is 1200, but one sale is capped at 600, so here the cap decides and not the stock.
  EXPECT_EQ(market->GetMaximum(), 600);
  market->m_pEdit->SetText("0");
  market->UpdateEditInput();
  EXPECT_STREQ(market->m_pEdit->GetText(), "1");
  market->m_pEdit->SetText("999");
  market->UpdateEditInput();
  EXPECT_EQ(market->GetQuantity(), 600);
  market->Msg(kNtClicked, 0, CtrlParam(market->m_pConfirm));
  ASSERT_GE(requests_.size(), 2u);
  // The list still begins with the request sent on opening, so the sale and its follow-up are
  // counted from the end.
  EXPECT_EQ(requests_[requests_.size() - 2].Code(), 12);
  EXPECT_EQ(requests_[requests_.size() - 2].header.value, 600);
  EXPECT_EQ(requests_.back().Code(), 17);
  // The gift page never passes ten.
  Root().Msg(CGardenExchangeWnd::kId, 7, CGardenExchangeWnd::kPresent);
  Root().Msg(CGardenExchangeWnd::kId, 8, reinterpret_cast<LPARAM>(&fruit));
  market->m_pEdit->SetText("999");
  market->UpdateEditInput();
  EXPECT_EQ(market->GetQuantity(), 10);
  market->Msg(kNtClicked, 0, CtrlParam(market->m_pPlus));
  EXPECT_EQ(market->GetQuantity(), 10);
  // Three seeds of a special plant priced 300 ask for 900 gene points first.
  Root().Msg(CGardenExchangeWnd::kId, 7, CGardenExchangeWnd::kBuy);
  Root().Msg(CGardenExchangeWnd::kId, 8, 7);
  market->m_pEdit->SetText("3");
  market->UpdateEditInput();
  requests_.clear();
  market->Msg(kNtClicked, 0, CtrlParam(market->m_pConfirm));
  EXPECT_TRUE(requests_.empty());
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "购买3个摇钱树种子需要900基因点，确认购买吗？");
  // Plays the box's OK button by sending its command and value to the root window. The purchase
  // request leaves at this point and not at the confirm click.
  Root().Msg(boxes[0].nOkCmd, static_cast<WPARAM>(boxes[0].nOkValue), 0);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 1);
  EXPECT_EQ(requests_[0].P8(), 7);
  EXPECT_EQ(requests_[0].P10(), 3);
  DrawFrame();
}

TEST_F(GardenControls, MarketRefusesAPurchaseBeyondTheWealthAndClosesForAnUnknownPlant) {
  g_GardenMgr.m_ownSeedList = {{4, 0}};
  g_GardenMgr.m_shownInfo.wealth = 100;
  Root().Msg(CGardenExchangeWnd::kId, 1, 0);
  CGardenExchangeWnd* market = Market();
  Root().Msg(CGardenExchangeWnd::kId, 7, CGardenExchangeWnd::kBuy);
  Root().Msg(CGardenExchangeWnd::kId, 8, 4);  // 80 a seed
  // Two seeds cost 160 against a wealth of 100, while a single one would be affordable, so the
  // refusal has to come from the total.
  market->m_pEdit->SetText("2");
  market->UpdateEditInput();
  requests_.clear();
  market->Msg(kNtClicked, 0, CtrlParam(market->m_pConfirm));
  EXPECT_TRUE(requests_.empty());
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "您当前财富不足，不能购买");
  frames_.clear();
  // An unknown plant does not close the market inside its own message handler. It queues a frame
  // message with parameter 0, the same one that closes the window when sent directly.
  Root().Msg(CGardenExchangeWnd::kId, 8, 99);
  ASSERT_EQ(frames_.size(), 1u);
  EXPECT_EQ(frames_[0].code, CGardenExchangeWnd::kId);
  EXPECT_EQ(frames_[0].first, 0u);
}

TEST_F(GardenControls, SubOperationsOfferPickingOnlyWhileVisiting) {
  CGardenWnd* garden = OpenGarden();
  CGardenSubOperWnd* panel = garden->GetSubOper();
  CControl* pick = garden->GetOperButton(Wnd::kSteal);
  panel->SetOperType(CGardenSubOperWnd::kPicking, pick);
  EXPECT_EQ(panel->GetFuncs(), std::vector<int>{CGardenSubOperWnd::kStealStatus});
  EXPECT_EQ(panel->m_nWidth, 40);
  // The panel is centred on the button that opened it: 20 is half of its width of 40 with one
  // function.
  EXPECT_EQ(panel->m_nX, pick->m_nX + pick->m_nWidth / 2 - 20);
  CControl* first = panel->GetButton(CGardenSubOperWnd::kStealStatus);
  panel->SetOperType(CGardenSubOperWnd::kPicking, pick);
  EXPECT_EQ(panel->GetButton(CGardenSubOperWnd::kStealStatus), first);  // kept
  // Setting the same type again keeps the existing buttons, so the panel is first set to none; the
  // visit can then show up in a newly built set.
  panel->SetOperType(CGardenSubOperWnd::kNone, nullptr);
  Visit("Bob");
  panel->SetOperType(CGardenSubOperWnd::kPicking, pick);
  EXPECT_EQ(panel->GetFuncs(), (std::vector<int>{CGardenSubOperWnd::kSteal, CGardenSubOperWnd::kStealStatus}));
  panel->Msg(kNtClicked, 0, CtrlParam(panel->GetButton(CGardenSubOperWnd::kSteal)));
  EXPECT_EQ(garden->GetOper(), Wnd::kToolSteal);
  EXPECT_FALSE(panel->m_bShow);
}

// The pointer rests on 务农 or 采摘 and a player clicks a button of the panel that pops up:
// the garden takes that button's tool and the panel goes.
TEST_F(GardenControls, SubOperationButtonsPickTheirToolsWhenClicked) {
  struct Case {
    const char* name;
    int operButton;
    int func;
    int tool;
  };
  const Case cases[] = {
      {"water", Wnd::kFarm, CGardenSubOperWnd::kWater, Wnd::kToolWater},
      {"weed", Wnd::kFarm, CGardenSubOperWnd::kWeed, Wnd::kToolWeed},
      {"bugs", Wnd::kFarm, CGardenSubOperWnd::kBugs, Wnd::kToolBugs},
      {"pick", Wnd::kSteal, CGardenSubOperWnd::kSteal, Wnd::kToolSteal},
  };
  Visit("Bob");
  CGardenWnd* garden = OpenGarden();
  CGardenSubOperWnd* panel = garden->GetSubOper();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the tool of the previous row, so the tool found after the click was chosen by that
    // click.
    garden->SelectOper(Wnd::kToolNone);
    const CControl* oper = garden->GetOperButton(c.operButton);
    stage_->PointIn(*oper, oper->m_nWidth / 2, oper->m_nHeight / 2);
    ASSERT_TRUE(panel->m_bShow);
    const CControl* button = panel->GetButton(c.func);
    ASSERT_NE(button, nullptr);
    ASSERT_GT(button->m_nWidth, 0);
    stage_->ClickIn(*button, button->m_nWidth / 2, button->m_nHeight / 2);
    EXPECT_EQ(garden->GetOper(), c.tool);
    EXPECT_FALSE(panel->m_bShow);
    // Moves the pointer off the controls so that the next row enters the operation button afresh
    // and the panel pops up again.
    stage_->PointAt(5, 300);
  }
}

TEST_F(GardenControls, PickingStatusLeavesTheRecoveryOutForALevelWithoutDailyStamina) {
  g_GardenMgr.m_ownInfo.stealLevel = 0;
  g_GardenMgr.m_ownInfo.stamina = 7;
  // The recovery line is 24 hours divided by the daily stamina: 24 / 10 gives 2.4 hours a point,
  // and with the doubling active 24 / 20 gives 1.2.
  std::vector<std::string> lines = CGardenSubOperWnd::StealStatusLines();
  // Level 1 regains 10 a day, level 2 12.
  EXPECT_EQ(lines[4], "体力恢复速度：100%(2.4小时恢复1点)");
  EXPECT_EQ(lines.back(), "采摘2级以下土地作物成功率极高");
  g_GardenMgr.m_ownInfo.doubleStaminaSeconds = 60;
  lines = CGardenSubOperWnd::StealStatusLines();
  EXPECT_EQ(lines[4], "体力恢复速度：200%(1.2小时恢复1点)");
  g_GardenMgr.m_ownInfo.stealLevel = static_cast<BYTE>(datakit::garden::kStealLevels - 1);  // the top
  lines = CGardenSubOperWnd::StealStatusLines();
  EXPECT_EQ(lines[2], "采摘经验值：0");
  EXPECT_EQ(lines.back(), "采摘15级以下土地作物成功率极高");
  // Replaces the garden tables with two levels whose daily stamina is 0, for which hours per point
  // cannot be computed. The line must be absent, so all lines are searched instead of one index.
  // The fixture loads the kit's tables again before the next test.
  ASSERT_TRUE(g_XmlGardenMgr.LoadXmlText("<g><steal strength_daily=\"0\"/><steal strength_daily=\"0\"/></g>"));
  g_GardenMgr.m_ownInfo.stealLevel = 0;
  lines = CGardenSubOperWnd::StealStatusLines();
  for (const std::string& line : lines) EXPECT_EQ(line.find("体力恢复速度"), std::string::npos) << line;
}

TEST_F(GardenControls, EstimatePlacesTheForecastsTwentyPixelsAnHour) {
  // The tips name local clock times and say today or tomorrow, so the time zone is fixed for the
  // expected texts to hold on any machine.
  setenv("TZ", "UTC", 1);
  tzset();
  // The axis starts at x = 60: three hours give 60 + 3 * 20 = 120, nineteen give 60 + 19 * 20 =
  // 440.
  EXPECT_EQ(CGardenProductEstimate::ForecastX(0, 3 * 3600), 120);
  EXPECT_EQ(CGardenProductEstimate::ForecastX(0, 19 * 3600), 440);
  g_GardenMgr.m_wEstimateLevel = 3;
  CGardenWnd* garden = OpenGarden();
  Root().Msg(garden::kGardenWndId, garden::kTypeEstimate, 2);
  auto* estimate = dynamic_cast<CGardenProductEstimate*>(garden->GetSlot(Wnd::kEstimateSlot));
  ASSERT_NE(estimate, nullptr);
  EXPECT_EQ(Codes(), (std::vector<int>{29, 30}));
  // 2026-12-13 21:00 UTC: the next period starts at 22:00 today.
  g_GardenMgr.SetWeatherTimes(1797195600);
  EXPECT_EQ(estimate->TipAt(30, 50), "当前至今日22:00天气为晴");
  const int x1 = CGardenProductEstimate::ForecastX(g_GardenMgr.m_weather[0].m_startTime, g_GardenMgr.m_weather[1].m_startTime);
  // The next period begins one hour after the current time, hence 60 + 20 = 80.
  EXPECT_EQ(x1, 80);
  EXPECT_EQ(estimate->TipAt(x1, 150), "今日22:00至明日06:00天气为晴");
  EXPECT_EQ(estimate->TipAt(61, 231), "该植物生长时间段");
  frames_.clear();
  estimate->Msg(kNtClicked, 0, CtrlParam(estimate->m_pConfirm));
  // Confirming goes through two queued frame messages, and their order is checked: the estimate's
  // own message comes first, then the selection of plant 2 as the seed.
  ASSERT_EQ(frames_.size(), 2u);
  EXPECT_EQ(frames_[0].first, static_cast<WPARAM>(garden::kTypeEstimate));
  EXPECT_EQ(frames_[1].first, static_cast<WPARAM>(garden::kTypeSelectSeed));
  EXPECT_EQ(frames_[1].second, 2);
  DrawFrame();
  // The time zone belongs to the whole process, so the setting is removed before other tests run.
  unsetenv("TZ");
  tzset();
}

// A player clicks the seed level panel, on one of its plant cells or beside them: the own
// garden's nursery, or the visited garden's plant status, opens once.
TEST_F(GardenControls, ClickingTheSeedLevelPanelOpensTheNurseryOrThePlantStatus) {
  struct Case {
    const char* name;
    bool visiting;
    bool onCard;
    int slot;
  };
  const Case cases[] = {
      {"own, on a cell", false, true, Wnd::kShopSlot},
      {"own, beside the cells", false, false, Wnd::kShopSlot},
      {"visiting, on a cell", true, true, Wnd::kSeedInfoSlot},
      {"visiting, beside the cells", true, false, Wnd::kSeedInfoSlot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_GardenMgr.ResetGarden();
    Own(3);
    if (c.visiting) Visit("Bob");
    g_GardenMgr.m_seedList = {{1, 4}, {2, 9}};
    g_GardenMgr.m_ownSeedList = g_GardenMgr.m_seedList;
    CGardenWnd* garden = OpenGarden();
    CGardenSeedRankWnd* panel = garden->GetSeedRank();
    const CControl* card = panel->GetCard(0);
    ASSERT_GT(card->m_nWidth, 0);
    // Clicking a cell checks that the plant card lying on the panel does not swallow the click.
    // The other branch aims 20 pixels below the panel's top edge, beside the cells.
    if (c.onCard)
      stage_->ClickIn(*card, card->m_nWidth / 2, card->m_nHeight / 2);
    else
      stage_->ClickIn(*panel, panel->m_nWidth / 2, 20);
    EXPECT_NE(garden->GetSlot(c.slot), nullptr);
    Root().Msg(garden::kGardenWndId, 0, 0);
  }
}

TEST_F(GardenControls, SeedLevelPanelShowsThreePlantsAndStaysInsideTheGarden) {
  g_GardenMgr.m_seedList = {{1, 4}, {2, 9}};
  CGardenWnd* garden = OpenGarden();
  CGardenSeedRankWnd* panel = garden->GetSeedRank();
  EXPECT_TRUE(panel->GetCard(0)->m_bShow);
  EXPECT_TRUE(panel->GetCard(1)->m_bShow);
  EXPECT_EQ(panel->GetCard(1)->GetSeedListEntry().value, 9);
  // Both coordinates lie outside the garden on purpose: x is pulled back until the panel's right
  // edge meets the garden's, and y is raised to 0.
  panel->Move(5000, -40);
  EXPECT_EQ(panel->m_nX, garden->m_nWidth - panel->m_nWidth);
  EXPECT_EQ(panel->m_nY, 0);
  for (int i = 0; i < 20; ++i) panel->UpdateHint();
  EXPECT_FALSE(panel->IsHintOn());  // never in the own garden
  panel->DoClickWnd();  // the nursery
  EXPECT_NE(garden->GetSlot(Wnd::kShopSlot), nullptr);
  Visit("Bob");
  // The hint comes on at random, so the generator is seeded to make the run repeatable. It may
  // also go off again between updates, which is why the loop remembers whether it was seen at all.
  SRand(1);
  bool seen = false;
  for (int i = 0; i < 20; ++i) {
    panel->UpdateHint();
    seen = seen || panel->IsHintOn();
  }
  EXPECT_TRUE(seen);
  panel->DoClickWnd();
  EXPECT_FALSE(panel->IsHintOn());
  EXPECT_NE(garden->GetSlot(Wnd::kSeedInfoSlot), nullptr);
}

}  // namespace
}  // namespace gardentest
