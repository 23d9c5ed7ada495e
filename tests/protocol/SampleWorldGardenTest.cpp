// The sample world's garden with the real client: asking for the garden opens it on the
// world's plots, the ripe radishes harvested land in the bag and leave their plot, and a
// cabbage seed sown from the seed strip leaves the store and stands on its plot; seeds bought
// in the market are paid from the garden's wealth and sown; the forecast shows the world's
// weather, and a seed's yield estimate the world's level for it. The beehive opens on the
// world's cells; a sealed cell is opened with the garden's honey and an open one activated.
#include "GardenScript.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenExchangeWnd.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenWeatherReport.h"
#include "garden/GardenRequest.h"
#include "items/CtrlGoodIcon.h"
#include "support/SampleWorldFixture.h"

using namespace testserver;

namespace {

constexpr int kRipePlot = 1;  // garden.world
constexpr int kFreePlot = 3;
constexpr WORD kRadish = 1;
constexpr WORD kCabbage = 2;
constexpr int kFirstFreeBagSlot = 3;  // bag.world

class SampleWorldGarden : public gardenscript::GardenProtocolTest {
 protected:
  // The own garden opened on the sample world, as the garden button asks for it.
  void OpenOwnGarden() {
    std::shared_ptr<CWorld> world = LoadSampleWorld();
    ASSERT_NE(world, nullptr);
    StartServer({Accept(), World(), WaitClose()}, world);
    EnterGameStage();
    g_pGameNet->Connect(0, false);
    GardenRequest(4);
    ASSERT_TRUE(Pump([&] { return Garden() != nullptr; })) << ServerErrors();
  }
};

TEST_F(SampleWorldGarden, ACropIsHarvestedIntoTheBagAndASeedSown) {
  std::shared_ptr<CWorld> world = LoadSampleWorld();
  ASSERT_NE(world, nullptr);
  StartServer({Accept(), World(), WaitClose()}, world);
  EnterGameStage();
  g_pGameNet->Connect(0, false);
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  ASSERT_NE(bag, nullptr);

  GardenRequest(4);  // the garden button
  ASSERT_TRUE(Pump([&] { return Garden() != nullptr; })) << ServerErrors();
  CGardenWnd* garden = Garden();
  EXPECT_TRUE(g_GardenMgr.IsOwnGarden());
  for (int plot = 1; plot <= 6; ++plot) EXPECT_TRUE(g_GardenMgr.IsLandOpen(plot)) << plot;
  EXPECT_FALSE(g_GardenMgr.IsLandOpen(7));
  EXPECT_TRUE(garden->GetLand(kRipePlot)->IsRipe());

  garden->SelectOper(CGardenWnd::kToolReap);
  root_->Msg(garden::kGardenWndId, garden::kTypeLandClick, kRipePlot);
  ASSERT_TRUE(Pump([&] { return !g_GardenMgr.HasCrop(kRipePlot); })) << ServerErrors();
  EXPECT_STREQ(bag[kFirstFreeBagSlot].Wire().name, Gbk("萝卜").c_str());
  EXPECT_EQ(bag[kFirstFreeBagSlot].Wire().count, 3);

  root_->Msg(garden::kGardenWndId, garden::kTypeOpenSeeds, 0);
  GardenSeedEntry seeds{};
  ASSERT_TRUE(Pump([&] { return g_GardenMgr.GetSeedStoreEntry(kCabbage, seeds); })) << ServerErrors();
  EXPECT_EQ(seeds.count, 3);
  root_->Msg(garden::kGardenWndId, garden::kTypeSelectSeed, kCabbage);
  root_->Msg(garden::kGardenWndId, garden::kTypeLandClick, kFreePlot);
  ASSERT_TRUE(Pump([&] { return g_GardenMgr.HasCrop(kFreePlot); })) << ServerErrors();
  EXPECT_FALSE(g_GardenMgr.IsPlantMature(kFreePlot));
  ASSERT_TRUE(Pump([&] { return g_GardenMgr.GetSeedStoreEntry(kCabbage, seeds) && seeds.count == 2; }))
      << ServerErrors();

  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

TEST_F(SampleWorldGarden, SeedsBoughtInTheMarketArePaidFromTheWealthAndSownAndTheForecastShowsTheWeather) {
  ASSERT_NO_FATAL_FAILURE(OpenOwnGarden());
  EXPECT_EQ(g_GardenMgr.m_shownInfo.wealth, 500u);

  // What a plant card's 购买 does: the market on its buy page for the radish.
  constexpr int kMarketOpen = 1, kMarketPage = 7, kMarketData = 8, kBuyPage = 2;
  root_->Msg(CGardenExchangeWnd::kId, kMarketOpen, 0);
  root_->Msg(CGardenExchangeWnd::kId, kMarketPage, kBuyPage);
  root_->Msg(CGardenExchangeWnd::kId, kMarketData, kRadish);
  auto* market = dynamic_cast<CGardenExchangeWnd*>(*root_->FindAutoWndSlot(CGardenExchangeWnd::kId));
  ASSERT_NE(market, nullptr);
  ASSERT_EQ(market->GetQuantity(), 1);
  market->OnConfirm();
  ASSERT_TRUE(Pump([&] { return g_GardenMgr.m_shownInfo.wealth == 490u; })) << ServerErrors();
  GardenSeedEntry seeds{};
  ASSERT_TRUE(Pump([&] { return g_GardenMgr.GetSeedStoreEntry(kRadish, seeds) && seeds.count == 6; })) << ServerErrors();

  root_->Msg(garden::kGardenWndId, garden::kTypeOpenSeeds, 0);
  root_->Msg(garden::kGardenWndId, garden::kTypeSelectSeed, kRadish);
  root_->Msg(garden::kGardenWndId, garden::kTypeLandClick, kFreePlot);
  ASSERT_TRUE(Pump([&] { return g_GardenMgr.HasCrop(kFreePlot); })) << ServerErrors();

  // The minimap's weather button toggles the stand-alone forecast, which asks as it opens.
  root_->Msg(CGardenWeatherReportQ::kAutoId, 2, 0);
  ASSERT_TRUE(Pump([&] { return g_GardenMgr.m_weather[0].m_temperature == 24; })) << ServerErrors();
  EXPECT_EQ(g_GardenMgr.m_weather[0].m_light, 7);
  EXPECT_EQ(g_GardenMgr.m_weather[2].m_kind, 2);
  EXPECT_EQ(g_GardenMgr.m_weather[3].m_humidity, 2);
  EXPECT_GT(g_GardenMgr.m_weather[1].m_startTime, g_GardenMgr.m_weather[0].m_startTime);

  // Choosing a seed to sow opens its yield estimate, which asks for the seed's details: the
  // world's estimate for the cabbage (the state starts at 2, radishes would give 4).
  root_->Msg(garden::kGardenWndId, garden::kTypeEstimate, kCabbage);
  ASSERT_TRUE(Pump([&] { return g_GardenMgr.m_wEstimateLevel == 3; })) << ServerErrors();

  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

// garden.world: 80 honey; cell 0 activated, 1 open, 2 sealed (50 honey), 3 sealed.
TEST_F(SampleWorldGarden, TheBeehiveOpensOnTheWorldsCellsWhichHoneyOpensAndActivationActivates) {
  ASSERT_NO_FATAL_FAILURE(OpenOwnGarden());
  EXPECT_EQ(g_GardenMgr.m_shownInfo.honey, 80u);

  // What the beehive button asks for.
  constexpr WORD kFruitStore = 17, kBeehive = 43, kCellOperation = 44, kOpen = 2, kActivate = 3;
  GardenRequest(kFruitStore);
  GardenRequest(kBeehive);
  ASSERT_TRUE(Pump([&] { return Garden()->GetSlot(CGardenWnd::kCellSlot) != nullptr; })) << ServerErrors();
  const int states[] = {2, 1, 0, 0};
  for (int index = 0; index < 4; ++index) EXPECT_EQ(g_GardenCellMgr.GetCellState(index), states[index]) << index;

  GardenRequest(kCellOperation, kOpen, 2);
  ASSERT_TRUE(Pump([] { return g_GardenCellMgr.GetCellState(2) == 1; })) << ServerErrors();
  ASSERT_TRUE(Pump([] { return g_GardenMgr.m_shownInfo.honey == 30u; })) << "the honey is spent";
  GardenRequest(kCellOperation, kOpen, 3);  // 30 honey do not open it
  GardenRequest(kCellOperation, kActivate, 1);
  ASSERT_TRUE(Pump([] { return g_GardenCellMgr.GetCellState(1) == 3; })) << "activating";
  EXPECT_EQ(g_GardenCellMgr.GetCellState(3), 0);

  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
