// The sample world's garden with the real client: asking for the garden opens it on the
// world's plots, the ripe radishes harvested land in the bag and leave their plot, and a
// cabbage seed sown from the seed strip leaves the store and stands on its plot; seeds bought
// in the market are paid from the garden's wealth and sown; the forecast shows the world's
// weather, and a seed's yield estimate the world's level for it.
#include "GardenScript.h"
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

using SampleWorldGarden = gardenscript::GardenProtocolTest;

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
  std::shared_ptr<CWorld> world = LoadSampleWorld();
  ASSERT_NE(world, nullptr);
  StartServer({Accept(), World(), WaitClose()}, world);
  EnterGameStage();
  g_pGameNet->Connect(0, false);
  GardenRequest(4);
  ASSERT_TRUE(Pump([&] { return Garden() != nullptr; })) << ServerErrors();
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

}  // namespace
