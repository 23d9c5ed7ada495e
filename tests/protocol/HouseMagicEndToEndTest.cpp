// The house magic against the scripted game server (tools/testserver/scripts/house_magic.script):
// an energy upgrade from the mouse's menu, a mouse game played by pointer on the kit's figures
// to its doubled result, a fireplace search and trip, a wish used and a candy reward changed.
#include <memory>
#include <string>

#include "HouseMagicArt.h"
#include "WorldKit.h"
#include "gamedata/ExchangeMenu.h"
#include "housing/FireplaceTransportWnd.h"
#include "housing/FurUpgrade.h"
#include "housing/FurUpgradeWnds.h"
#include "housing/HouseLink.h"
#include "housing/HouseMagicLink.h"
#include "housing/HousePopularityWnd.h"
#include "housing/MagicWish.h"
#include "housing/MagicWishWnds.h"
#include "housing/MouseGameData.h"
#include "housing/MouseGameWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "render/Stream.h"
#include "support/KitFigures.h"
#include "support/MouseGamePlay.h"
#include "support/ProtocolFixture.h"
#include "support/RootPointer.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "world/MapCellGrid.h"

namespace {

// Map 7: a 493 × 375 picture over a 493 × 375 map.
constexpr int kMap = 7;

class HouseMagicEndToEnd : public ProtocolTest {
 protected:
  static constexpr int kSide = 493;
  void SetUp() override {
    ProtocolTest::SetUp();
    InstallHouseLink();
    InstallHouseMagicLink();
    ASSERT_TRUE(datakit::WriteFireplaceMap(install_.Root(), kMap, kSide, 375, kSide, 375));
    ASSERT_TRUE(datakit::WriteHouseMagicArt(install_.Root()));
    ASSERT_TRUE(datakit::world::WriteFigurePackages(install_.Root()));
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    screen_ = std::make_unique<KitFigureScreen>();
    mousegame::PreloadMousePieces(screen_->Textures());
    grid_ = std::make_unique<CMapCellGrid>();
    g_pMapCellGrid = grid_.get();
  }
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    ProtocolTest::TearDown();
    screen_.reset();
    g_FurUpgradeState.SetTarget(nullptr);
    g_FurUpgradeState.ClearResult();
    g_MouseGameData = CMouseGameData{};
    g_HouseTargetData.Clear();
    g_pMapCellGrid = nullptr;
    grid_.reset();
    g_pStream = nullptr;
    stream_.reset();
  }
  void Answer(int id) {
    BoxAnswer answer;
    answer.id = id;
    RunBoxAnswer(*root_, BoxAnswerKind::kQueued, answer);
  }
  std::unique_ptr<CStream> stream_;
  std::unique_ptr<CMapCellGrid> grid_;
  std::unique_ptr<KitFigureScreen> screen_;
};

TEST_F(HouseMagicEndToEnd, UpgradeMouseGameFireplaceWishAndCandy) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  StartServer(LoadScript("house_magic.script"));
  EnterGameStage();
  // The player uses a furniture piece from the bag.
  GoodWire wire{};
  wire.id = 42;
  wire.StdMode = 209;
  wire.growth = 1000;
  CGoodRecord used;
  used.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  g_FurUpgradeState.SetPending(&used);
  g_pGameNet->Connect(0, false);

  // The mouse's menu: its link goes to the server.
  auto* menu = WaitFor<CFurUpgradeMainWnd>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(g_FurUpgradeState.TargetId(), 42u);
  // "hello" (5 bytes × 6 pixels) and the link after it on the first row.
  CRootPointer pointer(*root_);
  pointer.ClickIn(*menu, 260 + 30 + 5, 94 + 8);
  root_->Msg(CPowerUpgradeWnd::kId, 1, 0);
  auto* power = WaitFor<CPowerUpgradeWnd>();
  ASSERT_NE(power, nullptr);
  power->GetEdit()->SetText("500");
  power->Msg(kNtEditChanged, 0, CtrlParam(power->GetEdit()));
  ASSERT_TRUE(Pump([&] { return power->GetPredicted() == 250; })) << ServerErrors();
  power->Msg(kNtClicked, 0, CtrlParam(power->GetOk()));

  // The mouse game: the player clicks piece 0, which meets the mouse's piece 2; the mouse falls
  // below ten.
  auto* game = WaitFor<CMouseGameWnd>();
  ASSERT_NE(game, nullptr);
  mousegame::ClickAt(*root_, mousegame::PointOnPiece(*game, 0));
  auto* result = WaitFor<CFurUpgradeResultWnd>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(g_MouseGameData.mousePoints, 9u);
  EXPECT_EQ(g_FurUpgradeState.GetGain(), 250);
  EXPECT_EQ(g_FurUpgradeState.GetResultMode(), CFurUpgradeState::kDoubledResult);

  // The result stands above the fireplace until the player closes it with a right click.
  pointer.RightClickIn(*result, result->m_nWidth / 2, result->m_nHeight / 2);
  root_->Draw();
  EXPECT_EQ(Find<CFurUpgradeResultWnd>(), nullptr);

  // The fireplace: the start hint, a point, the search, the house found and followed.
  auto* fireplace = WaitFor<CFireplaceTransportWnd>();
  ASSERT_NE(fireplace, nullptr);
  ASSERT_TRUE(fireplace->View().HasPicture());
  pointer.ClickIn(*fireplace, 285, 250);
  ASSERT_TRUE(fireplace->IsMarkerOn());
  pointer.ClickIn(*fireplace, 127, 195);
  EXPECT_FALSE(CTransportFollow::Get());
  Answer(CFireplaceTransportWnd::kSearchOk);
  ASSERT_TRUE(Pump([&] { return !g_HouseTargetData.GetTargets().empty(); })) << ServerErrors();
  g_HouseTargetData.chosen = g_HouseTargetData.GetTargets()[0];
  Answer(CFireplaceTransportWnd::kTargetOk);

  // The wish window, opened for house value 77, uses the house's wish.
  auto* wish = WaitFor<CMagicWishWnd>();
  ASSERT_NE(wish, nullptr);
  EXPECT_EQ(wish->GetIcon()->GetWishId(), 1);
  root_->Draw();
  pointer.ClickOn(wish->GetIcon());

  // The popularity window: candy "2".
  auto* popularity = WaitFor<CHousePopularityWnd>();
  ASSERT_NE(popularity, nullptr);
  popularity->SetTab(1);
  popularity->Msg(kNtChoiceTaken, 1, CtrlParam(popularity->GetCandyEdit()));
  Pump([] { return false; }, 300);
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
